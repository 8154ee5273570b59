/*
 * Lists the CONPLA_ZUNK accounts through a ListaReferencia bound to DBGrid1, where only the
 * DT_INSERIR column is marked editable. Each non-spontaneous show reloads the list from the
 * "contas" section. Filtering happens in memory on the loaded rows, so nothing is re-read.
 * "Corrigir" runs CorrigeDatasContas on the same connection, reloads and then shows the text it
 * returned. Cancel drops pending edits through lista.descarta before the dialog closes.
 */
#include "registrations/UContaContabilPI.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/uDm.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "registrations/AcertoReferencia.h"
#include "registrations/ConsultasCadastro.h"
#include "ui_UContaContabilPI.h"

namespace {
QString sqlContaContabil(const char* secao)
{
    return TextoSqlCadastro(QStringLiteral("UContaContabilPI"), QLatin1String(secao));
}
} // namespace

// Delegates to the main constructor with the shared dm->Conexao.
TfrmContaContabilPI::TfrmContaContabilPI(QWidget* parent) : TfrmContaContabilPI(dm->Conexao, parent) {}

TfrmContaContabilPI::TfrmContaContabilPI(platform::Connection& conexao, QWidget* parent)
    : QDialog(parent), lista(conexao, QStringLiteral("cdsConta"), QStringLiteral("DT_INSERIR")),
      ui(std::make_unique<Ui::TfrmContaContabilPI>()), m_conexao(conexao)
{
    ui->setupUi(this);
    lista.dsp.setTableName(QStringLiteral("CONPLA_ZUNK"));
    lista.camposDaLinha = {QStringLiteral("CONTA"), QStringLiteral("TITCO")};
    // The third value is true only for DT_INSERIR, the single column flagged editable.
    lista.ligaGrade(ui->DBGrid1, {{"EMPRESA", "EMPRESA", false},
                                  {"BALCO", "BALCO", false},
                                  {"TITCO", "TITCO", false},
                                  {"D_C", "D_C", false},
                                  {"DT_INSERIR", "DT_INSERIR", true},
                                  {"CONTA", "CONTA", false}});
    connect(ui->btnFiltrar, &QPushButton::clicked, this, &TfrmContaContabilPI::btnFiltrarClick);
    // Enter in the account field filters exactly as the button does.
    connect(ui->edConta, &QLineEdit::returnPressed, this, &TfrmContaContabilPI::btnFiltrarClick);
    connect(ui->btnCorrigir, &QPushButton::clicked, this, &TfrmContaContabilPI::btnCorrigirClick);
    connect(ui->BitAlterar, &QPushButton::clicked, this, &TfrmContaContabilPI::BitAlterarClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmContaContabilPI::btnOKClick);
    lista.guardaAlteracoes(this, ui->btncancelar);
}

TfrmContaContabilPI::~TfrmContaContabilPI() = default;

void TfrmContaContabilPI::FormShow()
{
    // Drops any earlier filter so that a reload always shows every account. edConta and
    // edDataMaior keep their text.
    lista.cds.setFiltered(false);
    lista.abre(sqlContaContabil("contas"));
}

void TfrmContaContabilPI::btnFiltrarClick()
{
    const QString conta = ui->edConta->text().trimmed();
    const QDate data = ui->edDataMaior->data();
    // An empty account together with an invalid date means no filter at all.
    if (conta.isEmpty() && !data.isValid()) {
        lista.cds.setFiltered(false);
    } else {
        // Captures conta and data by value, so the predicate keeps working after this method
        // returns. Example: conta "1.1" keeps "1.1.02" and drops "2.1". With data 31/01, a row
        // dated 31/01 at 15:00 is dropped because only the date part is compared and the test is
        // strict.
        lista.cds.setFilter([conta, data](platform::ClientDataSet& ds) {
            if (!conta.isEmpty() && !ds.FieldByName(QStringLiteral("CONTA")).AsString().startsWith(conta))
                return false;
            // An invalid date makes this test pass, so only the prefix counts.
            return !data.isValid() || ds.FieldByName(QStringLiteral("DT_INSERIR")).AsDateTime().date() > data;
        });
        lista.cds.setFiltered(true);
    }
    lista.atualiza();
}

void TfrmContaContabilPI::BitAlterarClick()
{
    const QDate data = ui->edData->data();
    if (!data.isValid()) {
        platform::ui::warning(QStringLiteral("ROV-AD"), QString::fromUtf8("Data Inválida!"), this);
        ui->edData->setFocus();
        return;
    }
    lista.alteraTodas(data);
}

bool TfrmContaContabilPI::btnOKClick()
{
    return lista.salva(this);
}

void TfrmContaContabilPI::btnCorrigirClick()
{
    // Stops when lista refuses to re-read. The text passed in names the action.
    if (!lista.podeReler(QStringLiteral("corrigir as datas")))
        return;
    const QString aviso = CorrigeDatasContas(m_conexao);
    // Reloads first so that the grid already shows the corrected dates when the message appears.
    FormShow();
    platform::ui::information(QStringLiteral("ROV-AD"), aviso, this);
}

void TfrmContaContabilPI::reject()
{
    // Pending grid edits are discarded before the dialog closes as cancelled.
    lista.descarta();
    done(platform::ui::mrCancel);
}

void TfrmContaContabilPI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore by the window system, do not reload, so unsaved edits
    // survive them.
    if (!event->spontaneous())
        FormShow();
}
