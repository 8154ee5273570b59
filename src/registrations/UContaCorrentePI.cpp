/*
 * Lists the DESCON bank accounts through a ListaReferencia bound to DBGrid1, where only DT_INSERIR
 * (titled DATA) is marked editable. Each non-spontaneous show rebuilds the entity combo from the
 * "entidades" query and loads every account. "Aplicar" reloads either all accounts or those of the
 * chosen entity, but only after lista agrees to re-read. A valid date in edData can be applied to
 * all rows at once. Saving and cancelling go through the same lista.
 */
#include "registrations/UContaCorrentePI.h"

#include <QComboBox>
#include <QPushButton>
#include <QShowEvent>

#include "core/uDm.h"
#include "platform/db.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "registrations/ConsultasCadastro.h"
#include "ui_UContaCorrentePI.h"

namespace {
QString sqlContaCorrente(const char* secao)
{
    return TextoSqlCadastro(QStringLiteral("UContaCorrentePI"), QLatin1String(secao));
}
} // namespace

// Delegates to the main constructor with the shared dm->Conexao.
TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget* parent) : TfrmContaCorrentePI(dm->Conexao, parent) {}

TfrmContaCorrentePI::TfrmContaCorrentePI(platform::Connection& conexao, QWidget* parent)
    : QDialog(parent), lista(conexao, QStringLiteral("cdsConta"), QStringLiteral("DT_INSERIR")),
      ui(std::make_unique<Ui::TfrmContaCorrentePI>()), m_conexao(conexao)
{
    ui->setupUi(this);
    lista.dsp.setTableName(QStringLiteral("DESCON"));
    lista.camposDaLinha = {QStringLiteral("CONTA"), QStringLiteral("RECUR")};
    // Each column entry gives the field, its grid title and whether it is editable. Only
    // DT_INSERIR is editable.
    lista.ligaGrade(ui->DBGrid1, {{"DT_INSERIR", "DATA", true},
                                  {"CONTA", "CONTA", false},
                                  {"BANCO", "BC", false},
                                  {"AGENCIA", "AG", false},
                                  {"RECUR", "TITULO", false},
                                  {"BALCO", "PLANO", false},
                                  {"EMPRESA", "EMP", false},
                                  {"NOME", "ENTIDADE", false}});
    connect(ui->btnAplicar, &QPushButton::clicked, this, &TfrmContaCorrentePI::btnAplicarClick);
    connect(ui->BitAlterar, &QPushButton::clicked, this, &TfrmContaCorrentePI::BitAlterarClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmContaCorrentePI::btnOKClick);
    lista.guardaAlteracoes(this, ui->btncancelar);
}

TfrmContaCorrentePI::~TfrmContaCorrentePI() = default;

void TfrmContaCorrentePI::FormShow()
{
    // The combo is cleared and rebuilt on each show, so entities added since the last show appear.
    ui->cboEntidade->clear();
    // The consolidated item carries 0 as its data. Aplicar reads that 0 as "all accounts".
    ui->cboEntidade->addItem(QStringLiteral("00 - CONSOLIDADO"), 0);
    platform::Query q(m_conexao);
    q.setSql(sqlContaCorrente("entidades"));
    for (q.open(); !q.eof(); q.next()) {
        const int empresa = q.value(0).toInt();
        // Code 5 with name " X " becomes "05 - X" and carries 5 as its data. Codes of three or
        // more digits are not cut.
        ui->cboEntidade->addItem(
            QStringLiteral("%1 - ").arg(empresa, 2, 10, QLatin1Char('0')) + q.value(1).toString().trimmed(), empresa);
    }
    ui->cboEntidade->setCurrentIndex(0);
    // Opens the full list regardless of the combo, matching the consolidated item selected above.
    lista.abre(sqlContaCorrente("contas"));
}

void TfrmContaCorrentePI::btnAplicarClick()
{
    // Only reached when the combo has no current item, for example when it is empty.
    if (ui->cboEntidade->currentIndex() < 0) {
        platform::ui::showMessage({QString::fromUtf8("ATENÇÃO"), QString::fromUtf8("Selecione uma Entidade ..."),
                                   platform::ui::Icon::Information, platform::ui::btOk, 0, {}},
                                  this);
        return;
    }
    // The re-read is refused here, before any query runs, so pending edits are not lost silently.
    if (!lista.podeReler(QStringLiteral("aplicar")))
        return;
    const int empresa = ui->cboEntidade->currentData().toInt();
    // Zero, or a negative code, reloads every account. Any positive code binds EMPRESA in the
    // per-entity section.
    if (empresa <= 0)
        lista.abre(sqlContaCorrente("contas"));
    else
        lista.abre(sqlContaCorrente("contasDaEntidade"), {{QStringLiteral("EMPRESA"), empresa}});
}

void TfrmContaCorrentePI::BitAlterarClick()
{
    const QDate data = ui->edData->data();
    if (!data.isValid()) {
        platform::ui::warning(QStringLiteral("ROV-AD"), QString::fromUtf8("Data Inválida!"), this);
        ui->edData->setFocus();
        return;
    }
    lista.alteraTodas(data);
}

bool TfrmContaCorrentePI::btnOKClick()
{
    return lista.salva(this);
}

void TfrmContaCorrentePI::reject()
{
    // Pending grid edits are discarded before the dialog closes as cancelled.
    lista.descarta();
    done(platform::ui::mrCancel);
}

void TfrmContaCorrentePI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows do not reload, so unsaved edits and the chosen entity survive them.
    if (!event->spontaneous())
        FormShow();
}
