/*
 * Shows tenders and contracts from `dmLicon`'s two client datasets in two grids, each through a
 * `ModeloDataSet` that is reloaded after every step that changes its dataset. The constructor
 * fills the combos, pairs the date fields into periods, wires both grids the same way and filters
 * keys on the listed widgets. The first non-spontaneous show opens the tables. Search buttons hand
 * the filter fields to `dmLicon`'s searches, a cell click passes the column's field to the status
 * update, a header click sorts by that field, and the "Desbloquear" action releases the record.
 * Number fields are rewritten to number/year when left.
 */
#include "court_exports/USelecaoLicit.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "core/uDm.h"
#include "court_exports/uDm_Licon.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/periodfields.h"
#include "platform/ui/saidas.h"
#include "ui_USelecaoLicit.h"

namespace {

namespace ui = platform::ui;

// Field and header of each tender column; the list order is the column order, so ENVIOU_TCE must
// stay first because the status delegate is set on column 0.
const QList<ui::ColunaGrade> kColunasLicitacao = {
    {"ENVIOU_TCE", "Status"},
    {"DTENVIO_TCE", "Dt.Envio"},
    {"CODTCE", "Cód. Licitação (TC)"},
    {"PROCLIC", "Proc. Licitatório"},
    {"EMPRESA", "Ent."},
    {"LICIT", "Modalidade"},
    {"NUMPRO", "Nº"},
    {"SITUACAO", "Situação"},
    {"VALORCOT", "Total Cotado (Valor Previsto)"},
    {"VALORLIC", "Total da Licitação"},
    {"PROCESSO", "Proc. Administrativo"},
    {"PROCESSO_ANO", "Ano Proc. Adm."},
    {"DISCR", "Objeto"},
    {"DATAE", "Dt. Edital / Ratificação"},
    {"HORABE", "Hr. Edital / Ratificação"},
    {"DTREAL", "Dt.Realização"},
    {"HORREAL", "Hr.Realiz."},
    {"TIPOLIC", "Tipo"},
    {"DTENC", "Dt. Encerramento"},
    {"HORENC", "Hr. Encerramento"},
    {"REGPRECO", "Reg. Preço"},
    {"DTPRAZO", "Prazo de Validade"},
    {"CONTROLE_ATA_RP", "Nº Controle Ata Reg. Preço"},
    {"DESC_CHAMADAPUB", "Chamamento Público"},
    {"DESC_CARONA", "Carona"},
    {"NOME_ORGAO_CARONA_RP", "Nome do Órgão Detentor (Carona)"},
    {"DTAUTORIZA_CARONA_RP", "Data da Autorização (Carona)"},
};
// Looked up by field name in preparaGrades, so reordering the columns does not change which ones
// are hidden.
const QStringList kColunasOcultas = {"PROCESSO", "PROCESSO_ANO"};

// Contract columns, again with ENVIOU_TCE first for the column-0 status delegate.
const QList<ui::ColunaGrade> kColunasContrato = {
    {"ENVIOU_TCE", "Status"},
    {"DTENVIO_TCE", "Dt.Envio"},
    {"CODIGO", "Contrato"},
    {"PROCLIC", "Proc. Licitatório"},
    {"VALCON", "Valor Contrato"},
    {"ADITADO", "Aditamento"},
    {"EMPENHADO", "Empenhado (Exercicio)"},
    {"EMPENHADOANT", "Empenhado (Exercicio Ant)"},
    {"LIQUIDADO", "Liquidado (Exercicio)"},
    {"LIQUIDADOANT", "Liquidado (Exercicio Ant)"},
    {"SALDOEMPENHAR", "Saldo a Empenhar"},
    {"SALDOLIQUIDAR", "Saldo a Liquidar"},
    {"OBJETO", "Descrição"},
};

// The chosen item's text, not its index, is what the search receives; read as UTF-8 because
// several items hold accented letters.
const char* const kModalidades[] = {"",
                                    "DISPENSA",
                                    "MAT / SERV - CONVITE",
                                    "MAT / SERV - TOMADA",
                                    "MAT / SERV - CONCORRENCIA",
                                    "OBRA DISPENSA",
                                    "OBRA CONVITE",
                                    "OBRA TOMADA",
                                    "OBRA CONCORRENCIA",
                                    "INEXIGIBILIDADE",
                                    "LEILÃO",
                                    "CONCURSO",
                                    "PREGÃO PRESENCIAL",
                                    "PREGÃO ELETRÔNICO"};
// The last, empty entry is the one selected when the dialog is built.
const char* const kSituacoes[] = {"ENCERRADA", "ANULADA", "DESERTA", "FRACASSADA", "REVOGADA", ""};

// The status column: an image by the value ('S' sent, 'X' released by a
// click, empty or 'N' not sent), drawn 5 pixels right and 1 below the corner.
class DelegadoStatus : public ui::DelegadoCores {
public:
    // Keeps the model so each painted cell can read its row's ENVIOU_TCE, whatever the column
    // shows.
    DelegadoStatus(ui::PintaCelula pinta, ui::ModeloDataSet* modelo, QObject* parent)
        : ui::DelegadoCores(std::move(pinta), parent), m_modelo(modelo)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A copy filled by initStyleOption and then stripped of its text, so the background and
        // selection are drawn but the raw value is not.
        QStyleOptionViewItem semTexto = option;
        initStyleOption(&semTexto, index);
        semTexto.text.clear();
        const QWidget* w = option.widget;
        QStyle* estilo = w ? w->style() : nullptr;
        if (estilo)
            estilo->drawControl(QStyle::CE_ItemViewItem, &semTexto, painter, w);
        // The model counts records from 1: view row 0 reads record 1.
        const QString valor = m_modelo->valor(index.row() + 1, QStringLiteral("ENVIOU_TCE")).toString().trimmed();
        QStyle::StandardPixmap imagem;
        // Any other value leaves the background alone, with no icon.
        if (valor == QLatin1String("S"))
            imagem = QStyle::SP_DialogApplyButton;
        else if (valor == QLatin1String("X"))
            imagem = QStyle::SP_BrowserReload;
        else if (valor.isEmpty() || valor == QLatin1String("N"))
            imagem = QStyle::SP_DialogCancelButton;
        else
            return;
        // Without a widget style neither background nor icon is drawn.
        if (estilo)
            painter->drawPixmap(option.rect.topLeft() + QPoint(5, 1), estilo->standardIcon(imagem).pixmap(14, 14));
    }

private:
    ui::ModeloDataSet* m_modelo;
};

// Background by record number; selected or focused cells in light blue.
QColor Fundo(int recNo, bool selecionada)
{
    // Selection wins over the alternating colours.
    if (selecionada)
        return ui::CorRef(0x9CDEF7);
    // Odd records take 0xE6EFEF, even ones 0xEFF7F7; record 3 gives 3 % 2 = 1, the first colour.
    return ui::CorRef(recNo % 2 ? 0xE6EFEF : 0xEFF7F7);
}

} // namespace

TFrmSelecaoLicit::TFrmSelecaoLicit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmSelecaoLicit>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Each search checks its period with accept() before querying.
    periodoLicitacoes = new ui::PeriodFields(ui->DtEnvioDe, ui->DtEnvioAte, this);
    periodoContratos = new ui::PeriodFields(ui->DtEnvioDe1, ui->DtEnvioAte1, this);
    for (const char* m : kModalidades)
        ui->cboModalidade->addItem(QString::fromUtf8(m));
    for (const char* s : kSituacoes)
        ui->cboSituacao->addItem(QString::fromLatin1(s));
    // Starts on the last, empty situation entry.
    ui->cboSituacao->setCurrentIndex(ui->cboSituacao->count() - 1);
    preparaGrades();

    connect(ui->btnPesquisa, &QPushButton::clicked, this, [this] { btnPesquisaClick(); });
    connect(ui->btnPesquisaC, &QPushButton::clicked, this, [this] { btnPesquisaCClick(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    platform::ui::declaraSaidas({ui->BitBtn2});
    // Both tender-number fields share the handler and its six-digit/two-digit form.
    connect(ui->edtlicitacao, &QLineEdit::editingFinished, this, [this] { edtlicitacaoExit(ui->edtlicitacao); });
    connect(ui->MaskEdit4, &QLineEdit::editingFinished, this, [this] { edtlicitacaoExit(ui->MaskEdit4); });
    connect(ui->edContrato, &QLineEdit::editingFinished, this, [this] { edContratoExit(); });
    // Every field and both grids pass their key presses through eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->edCodTCE, ui->edtlicitacao, ui->edAno, ui->edModalidade, ui->edProcAdm, ui->MaskEdit1, ui->edDesc,
             ui->DtEnvioDe, ui->DtEnvioAte, ui->edContrato, ui->MaskEdit4, ui->MaskEdit9, ui->DtEnvioDe1,
             ui->DtEnvioAte1, ui->DBGrid3, ui->DBGrid1})
        w->installEventFilter(this);
}

TFrmSelecaoLicit::~TFrmSelecaoLicit() = default;

void TFrmSelecaoLicit::preparaGrades()
{
    // Both models are built on `dmLicon`'s datasets, so `dmLicon` must exist before this dialog is
    // constructed.
    modeloLicitacoes = new ui::ModeloDataSet(dmLicon->cdsLic, kColunasLicitacao, this);
    modeloContratos = new ui::ModeloDataSet(dmLicon->cdsContratos, kColunasContrato, this);
    // The painter lambda captures this pointer value, not `this`.
    ui::ModeloDataSet* licitacoes = modeloLicitacoes;
    // Tender rows in navy when closed, black while open, red otherwise.
    auto pintaLicitacao = [licitacoes](int recNo, bool selecionada) {
        const QString comp = licitacoes->valor(recNo, QStringLiteral("COMP")).toString().trimmed();
        // COMP "3" is navy, "0", "1" or "2" black, and any other value, empty included, red.
        const QColor texto = comp == QLatin1String("3")
                                 ? QColor(0, 0, 128)
                                 : (comp == QLatin1String("0") || comp == QLatin1String("1") || comp == QLatin1String("2"))
                                       ? QColor(Qt::black)
                                       : QColor(Qt::red);
        return ui::CorLinha{Fundo(recNo, selecionada), texto};
    };
    auto pintaContrato = [](int recNo, bool selecionada) {
        return ui::CorLinha{Fundo(recNo, selecionada), QColor(0, 0, 128)};
    };
    // Groups each grid with its model, painter and handler member pointers, so the loop below
    // wires both grids identically.
    struct Grade {
        ui::GradeDados* grade;
        ui::ModeloDataSet* modelo;
        ui::PintaCelula pinta;
        void (TFrmSelecaoLicit::*clique)(const QModelIndex&);
        void (TFrmSelecaoLicit::*titulo)(int);
        void (TFrmSelecaoLicit::*libera)();
    };
    for (const Grade& g : {Grade{ui->DBGrid3, modeloLicitacoes, pintaLicitacao, &TFrmSelecaoLicit::DBGrid3CellClick,
                                 &TFrmSelecaoLicit::DBGrid3TitleClick, &TFrmSelecaoLicit::MenuItem3Click},
                           Grade{ui->DBGrid1, modeloContratos, pintaContrato, &TFrmSelecaoLicit::DBGrid1CellClick,
                                 &TFrmSelecaoLicit::DBGrid1TitleClick, &TFrmSelecaoLicit::MenuItem1Click}}) {
        g.grade->setModel(g.modelo);
        g.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The painter delegate covers every column; the next line replaces it on column 0 with the
        // status image.
        g.grade->setItemDelegate(new ui::DelegadoCores(g.pinta, g.grade));
        g.grade->setItemDelegateForColumn(0, new DelegadoStatus(g.pinta, g.modelo, g.grade));
        g.grade->setColumnWidth(0, 50);
        ui::ligaCursor(g.grade, g.modelo);
        // The member pointer is captured per grid, so each grid calls its own handler.
        connect(g.grade, &QTableView::clicked, this, [this, c = g.clique](const QModelIndex& i) { (this->*c)(i); });
        connect(g.grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, t = g.titulo](int coluna) { (this->*t)(coluna); });
        // Right-click shows the grid's actions, here only "Desbloquear".
        g.grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* desbloquear = new QAction(QStringLiteral("Desbloquear"), g.grade);
        connect(desbloquear, &QAction::triggered, this, [this, l = g.libera] { (this->*l)(); });
        g.grade->addAction(desbloquear);
    }
    // Hides by field name, not by position.
    for (int c = 0; c < kColunasLicitacao.size(); ++c)
        ui->DBGrid3->setColumnHidden(c, kColunasOcultas.contains(kColunasLicitacao[c].campo));
}

void TFrmSelecaoLicit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // `mostrado` keeps the load to the first show, and spontaneous shows, such as restoring a
    // minimized window, never trigger it.
    if (!mostrado && !event->spontaneous()) {
        mostrado = true;
        FormShow();
    }
}

void TFrmSelecaoLicit::FormShow()
{
    // The tables are opened first so the reload that follows sees their rows.
    dmLicon->AbreTabela_SelecaoLicit();
    modeloLicitacoes->recarrega();
    modeloContratos->recarrega();
}

namespace {

QString TextoData(const ui::DateEditVazio* campo)
{
    // An empty date edit gives an empty string; otherwise the date is written as dd/MM/yyyy.
    return campo->vazio() ? QString() : campo->data().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void TFrmSelecaoLicit::btnPesquisaClick()
{
    // An invalid period stops the search before the dataset is touched.
    if (!periodoLicitacoes->accept())
        return;
    dmLicon->pesquisa_licitacao(ui->edCodTCE->text(), TextoData(ui->DtEnvioDe), TextoData(ui->DtEnvioAte),
                                ui->edtlicitacao->text(), ui->edAno->text(), ui->cboModalidade->currentText(),
                                ui->edModalidade->text(), ui->edProcAdm->text(), ui->MaskEdit1->text(),
                                ui->edDesc->text(), ui->cboSituacao->currentText());
    modeloLicitacoes->recarrega();
}

void TFrmSelecaoLicit::btnPesquisaCClick()
{
    if (!periodoContratos->accept())
        return;
    dmLicon->pesquisa_contrato(ui->edContrato->text(), TextoData(ui->DtEnvioDe1), TextoData(ui->DtEnvioAte1),
                               ui->MaskEdit4->text(), ui->MaskEdit9->text());
    modeloContratos->recarrega();
}

void TFrmSelecaoLicit::DBGrid3CellClick(const QModelIndex& indice)
{
    // Passes the field name of the clicked column, then reloads so the status image follows the
    // change.
    dmLicon->atualizaStatusLicitacao(modeloLicitacoes->campoDaColuna(indice.column()));
    modeloLicitacoes->recarrega();
}

void TFrmSelecaoLicit::DBGrid1CellClick(const QModelIndex& indice)
{
    dmLicon->atualizaStatusContrato(modeloContratos->campoDaColuna(indice.column()));
}

void TFrmSelecaoLicit::DBGrid3TitleClick(int coluna)
{
    QCoreApplication::processEvents();
    // Sorts the dataset by the clicked column's field, then moves to its first record if it is
    // open, and reloads so the grid shows the new order.
    dmLicon->cdsLic.setIndexFieldNames(modeloLicitacoes->campoDaColuna(coluna));
    if (dmLicon->cdsLic.Active())
        dmLicon->cdsLic.First();
    modeloLicitacoes->recarrega();
}

void TFrmSelecaoLicit::DBGrid1TitleClick(int coluna)
{
    QCoreApplication::processEvents();
    // Same sort-and-rewind for the contracts dataset.
    dmLicon->cdsContratos.setIndexFieldNames(modeloContratos->campoDaColuna(coluna));
    if (dmLicon->cdsContratos.Active())
        dmLicon->cdsContratos.First();
    modeloContratos->recarrega();
}

void TFrmSelecaoLicit::MenuItem3Click()
{
    // On failure, `dmLicon`'s MsgErro is shown; the grid is reloaded either way.
    if (!dmLicon->desbloqueiaLicitacao())
        ui::showMessage({QString(), dmLicon->MsgErro, ui::Icon::None, ui::btOk, 0, {}}, this);
    modeloLicitacoes->recarrega();
}

void TFrmSelecaoLicit::MenuItem1Click()
{
    // Same as the tender release: the error text on failure, and a reload in both cases.
    if (!dmLicon->desbloqueiaContrato())
        ui::showMessage({QString(), dmLicon->MsgErro, ui::Icon::None, ui::btOk, 0, {}}, this);
    modeloContratos->recarrega();
}

void TFrmSelecaoLicit::edtlicitacaoExit(QLineEdit* campo)
{
    const QString texto = campo->text();
    // A lone "/" is left as it is; any other text is rebuilt.
    if (texto.trimmed() != QLatin1String("/")) {
        QString digitos;
        // Digits from the first six characters only; "12    /24" gives "12".
        for (const QChar c : texto.left(6))
            if (c.isDigit())
                digitos += c;
        const int numero = platform::StrToInt(digitos);
        // The year sits at positions 7 and 8, after the slash at 6; when it is empty, the last two
        // digits of the exercise are used, so "2024" gives "24".
        QString ano = texto.mid(7, 2).trimmed();
        if (ano.isEmpty())
            ano = dm->Exercicio.mid(2, 2);
        // Zero-padded to six digits and two: "12    /24" becomes "000012/24".
        campo->setText(QStringLiteral("%1/%2").arg(numero, 6, 10, QLatin1Char('0')).arg(platform::StrToInt(ano), 2, 10, QLatin1Char('0')));
    }
    repaint();
}

void TFrmSelecaoLicit::edContratoExit()
{
    const QString texto = ui->edContrato->text();
    // Empty text and a lone "/" are both left untouched.
    if (!texto.trimmed().isEmpty() && texto.trimmed() != QLatin1String("/")) {
        QString digitos;
        // Four-digit number, slash at 4 and year at 5 and 6: "7   /25" gives 7 and 25, written
        // "0007/25".
        for (const QChar c : texto.left(4))
            if (c.isDigit())
                digitos += c;
        const int numero = platform::StrToInt(digitos);
        QString ano = texto.mid(5, 2).trimmed();
        if (ano.isEmpty())
            ano = dm->Exercicio.mid(2, 2);
        ui->edContrato->setText(QStringLiteral("%1/%2").arg(numero, 4, 10, QLatin1Char('0')).arg(platform::StrToInt(ano), 2, 10, QLatin1Char('0')));
    }
    repaint();
}

bool TFrmSelecaoLicit::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only key presses are handled here; every other event goes to the base class.
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool grade = objeto == ui->DBGrid3 || objeto == ui->DBGrid1;
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Enter advances focus everywhere, grids included; Down and Up move focus only in fields,
    // since the grids need them to move between rows.
    if (enter || (!grade && tecla == Qt::Key_Down)) {
        focusNextChild();
        // Consuming the key keeps the widget from acting on it as well.
        return true;
    }
    if (!grade && tecla == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
