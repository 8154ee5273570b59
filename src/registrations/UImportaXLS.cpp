/*
 * Builds the court's budget-revenue code table from a spreadsheet and writes it as an XML packet
 * file. TabelaReceitasDaPlanilha declares three text fields from kCamposReceita. It then walks the
 * sheet from PRIMEIRA_LINHA_RECEITAS to the last used row, reports each row to an optional
 * callback, and keeps only rows whose first column is not blank. On show, the dialog reads the
 * exercise (MEXER) through dm->qrAux and fills the output folder. BitAgisClick depends on that
 * having run: it checks the path and the exercise, reads the whole workbook, builds the table
 * while the progress bar advances, and only then writes the file whose name comes from Mexer.
 */
#include "registrations/UImportaXLS.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uRetornaCaminho.h"
#include "core/uTabelasTCE.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/workbook.h"
#include "platform/ui/filedialogs.h"
#include "registrations/ConsultasCadastro.h"
#include "ui_UImportaXLS.h"

namespace {

// Name and width of the field for one sheet column; the width sizes the packet field and also cuts
// the cell's text when it is copied.
struct CampoReceita {
    const char* nome;
    int tamanho;
};

// Columns 1, 2 and 3 of the sheet, in this order.
const CampoReceita kCamposReceita[] = {{"CODIGO", 30}, {"DESCRICAO", 255}, {"TIPO", 1}};

} // namespace

platform::DataPacket TabelaReceitasDaPlanilha(const platform::Workbook& planilha,
                                              const std::function<void(int, const QString&)>& aoLer)
{
    platform::DataPacket tabela;
    for (const CampoReceita& c : kCamposReceita) {
        platform::PacketField campo;
        campo.name = QString::fromLatin1(c.nome);
        campo.type = platform::FieldType::String;
        campo.size = c.tamanho;
        tabela.fields.append(campo);
    }
    // Sheet rows are 1-based and the loop includes rowCount(); a sheet with 7 or fewer used rows
    // gives a table with its three fields and no rows.
    for (int linha = PRIMEIRA_LINHA_RECEITAS; linha <= planilha.rowCount(); ++linha) {
        const QString codigo = planilha.text(linha, 1);
        // The callback runs before the blank test, so blank rows are reported too and the caller's
        // progress count matches the number of rows read.
        if (aoLer)
            aoLer(linha, codigo);
        // The blank test trims, so a code of only spaces is skipped, but a kept code is stored
        // untrimmed.
        if (codigo.trimmed().isEmpty())
            continue;
        platform::PacketRow registro;
        for (int coluna = 0; coluna < 3; ++coluna) {
            // Sheet columns are 1-based while kCamposReceita is 0-based; a 40-character code keeps
            // its first 30 characters and a longer TIPO keeps one.
            const QString valor = planilha.text(linha, coluna + 1).left(kCamposReceita[coluna].tamanho);
            // An empty cell is stored as a null value rather than an empty string.
            registro.values << (valor.isEmpty() ? QVariant() : QVariant(valor));
        }
        tabela.rows.append(registro);
    }
    return tabela;
}

TfrmImportaXLS::TfrmImportaXLS(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmImportaXLS>())
{
    ui->setupUi(this);
    edCaminho = ui->edCaminho;
    edSalvar = ui->edSalvar;
    BitLocalizar = ui->BitLocalizar;
    BitAgis = ui->BitAgis;
    lblProgresso = ui->lblProgresso;
    RzProgressBar1 = ui->RzProgressBar1;
    connect(BitLocalizar, &QPushButton::clicked, this, &TfrmImportaXLS::BitLocalizarClick);
    connect(BitAgis, &QPushButton::clicked, this, &TfrmImportaXLS::BitAgisClick);
    connect(ui->btnSair, &QPushButton::clicked, this, &QDialog::close);
}

TfrmImportaXLS::~TfrmImportaXLS() = default;

void TfrmImportaXLS::FormShow()
{
    // Without dm, Mexer keeps its previous value (empty before the first read), and BitAgisClick
    // then refuses it as an invalid exercise.
    if (dm) {
        dm->qrAux.setSql(TextoSqlCadastro(QStringLiteral("UImportaXLS"), QStringLiteral("instalacao")));
        dm->qrAux.open();
        // Trimmed, so a padded stored value still passes the four-digit check in BitAgisClick.
        Mexer = dm->qrAux.asString(QStringLiteral("MEXER")).trimmed();
        dm->qrAux.close();
    }
    // The output folder is filled again on every show, replacing whatever was typed in it.
    edSalvar->setText(RetornaCaminho(QStringLiteral("TD")));
}

void TfrmImportaXLS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs after the base show, so the exercise is read again each time the dialog
    // appears.
    FormShow();
}

void TfrmImportaXLS::BitLocalizarClick()
{
    const QString escolhido = platform::ui::askOpenFileName(this, {}, edCaminho->text(),
                                                            QStringLiteral("Arquivos do Execel (*.xls *.xlsx)"));
    // Cancelling the file dialog leaves the current path untouched.
    if (escolhido.isEmpty())
        return;
    edCaminho->setText(escolhido);
    edCaminho->setFocus();
}

bool TfrmImportaXLS::BitAgisClick()
{
    const QString caminho = edCaminho->text();
    // Only a path where nothing is is not found: anything else that is no
    // workbook (a pipe, a device, a folder) is refused by the reading, which
    // says what it is.
    if (caminho.isEmpty() || !platform::somethingAt(caminho)) {
        Mensagem(QString::fromUtf8("Arquivo Não Localizado, Importação Cancelada!!!"), mtWarning);
        return false;
    }
    // The exercise names the file: four digits only.
    static const QRegularExpression exercicio(QStringLiteral(R"(^\d{4}$)"));
    // Runs after the file check: an exercise such as "23" or "20A3" stops the import before the
    // workbook is opened.
    if (!exercicio.match(Mexer).hasMatch()) {
        Mensagem(QString::fromUtf8("O Exercício (") + Mexer + QString::fromUtf8(") não é Válido!"), mtWarning);
        return false;
    }
    // Read whole before anything is written: a failure leaves the old table.
    const platform::Workbook planilha = platform::Workbook::open(caminho);
    // One step per sheet row from row 8 on: with rowCount 20 the range is 20 - 7 = 13, matching
    // rows 8 to 20. qMax keeps the range at 0 for a shorter sheet.
    RzProgressBar1->setRange(0, qMax(0, planilha.rowCount() - (PRIMEIRA_LINHA_RECEITAS - 1)));
    RzProgressBar1->setValue(0);
    const platform::DataPacket tabela =
        TabelaReceitasDaPlanilha(planilha, [this](int, const QString& codigo) {
            if (!codigo.trimmed().isEmpty())
                lblProgresso->setText(codigo);
            // Advanced for blank rows too, so the bar ends exactly at its maximum.
            RzProgressBar1->setValue(RzProgressBar1->value() + 1);
            // Lets the label and the bar repaint during a long sheet; other pending UI events also
            // run here.
            QCoreApplication::processEvents();
        });
    // Reached only after the whole table was built; an exception from Workbook::open or from the
    // reading skips this write and the message after it.
    platform::writeXmlPacketFile(
        platform::findFileNoCase(edSalvar->text(), QStringLiteral("MORVA_RECEITAORC_") + Mexer + QStringLiteral(".XML")),
        tabela);
    Mensagem(QString::fromUtf8("Arquivos Gerados Com Sucesso!"), mtInformation);
    return true;
}
