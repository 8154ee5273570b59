/*
 * Lets the user attach a SAGRES code to each entity in an editable grid, where every posted row is
 * saved at once. The path runs from showEvent to FormShow, which reopens cdsEntidade and reloads
 * the grid model. An edit then posts, AfterPost calls btnOKClick(PedidoSalvar::Tela), and that
 * hands the pending changes to Salva. The before and after steps of that save read, clear and then
 * write back the lock dates of the current row's EMPRESA. m_salvando is shared between AfterPost
 * and btnOKClick so that a save cannot start another. MostraSalvamento reports the outcome, naming
 * the saved or refused entities.
 */
#include "registrations/USagreEntidade.h"

#include <QDate>
#include <QPushButton>

#include "core/GuardaAlteracoes.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uGravacao.h"
#include "core/uTrataErroBanco.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "registrations/ConsultasCadastro.h"
#include "sagres/CodigoUnidade.h"
#include "ui_USagreEntidade.h"

using platform::ui::CorLinha;
using platform::ui::CorRef;
using platform::ui::ModeloDataSet;

const QString kRelacionamentoSalvo = QString::fromUtf8("Relacionamento Salvo Com Sucesso!");

namespace {

// Position of CODAUDESP in the model's column list (EMPRESA 0, NOME 1, CODAUDESP 2). It must
// follow the order given to ModeloDataSet in the constructor, or the marking delegate paints
// another column.
const int kColunaSagres = 2;

// The jurisdictional unit's code as the court's files name it.
const platform::TypedRule kCodigoSagres = sagres::CampoCodigoUnidade().rule;

QString sqlEntidade(const char* secao)
{
    // Each SQL text of this screen is fetched by its section name under "USagreEntidade".
    return TextoSqlCadastro(QStringLiteral("USagreEntidade"), QLatin1String(secao));
}

// The entity's lock dates, read inside the save's transaction.
struct Travas {
    QVariant trava;
    QVariant travaDiario;
};

// Reads the two lock values of entity `empresa`. With no row, both stay invalid QVariants and are
// later passed as they are to escreveTravas.
Travas leTravas(platform::Connection& conexao, const QVariant& empresa)
{
    platform::Query q(conexao);
    q.setSql(sqlEntidade("leTravas"));
    q.setParam(QStringLiteral("E"), empresa);
    q.open();
    Travas t;
    if (!q.eof()) {
        t.trava = q.value(0);
        t.travaDiario = q.value(1);
    }
    return t;
}

void escreveTravas(platform::Connection& conexao, const QVariant& empresa, const Travas& t)
{
    // Writes back both values under :T and :D for the entity :E, whatever they were when read.
    conexao.execute(sqlEntidade("escreveTravas"),
                    {{QStringLiteral("T"), t.trava}, {QStringLiteral("D"), t.travaDiario}, {QStringLiteral("E"), empresa}});
}

QString entidadeDaLinha(const QVariant& empresa, const QVariant& nome)
{
    // The name is trimmed: EMPRESA 1 with NOME "PREFEITURA  " gives "Entidade 1 - PREFEITURA".
    return QStringLiteral("Entidade %1 - %2").arg(empresa.toString(), nome.toString().trimmed());
}

// "Entidade 1 - PREFEITURA ...: Código SAGRES 1234" for each changed row of
// the list, read through a cursor of its own (the grid's row stays).
QStringList entidadesAlteradas(platform::ClientDataSet& lista)
{
    platform::ClientDataSet cursor;
    cursor.CloneCursor(lista);
    QStringList linhas;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        // Only rows with a pending change are listed, so an untouched entity never appears in the
        // success message.
        if (cursor.GetUpdateStatus() == platform::UpdateStatus::Unmodified)
            continue;
        // A blank or all-space code becomes "sem Código SAGRES" instead of an empty code.
        const QString codigo = cursor.FieldByName(QStringLiteral("CODAUDESP")).AsString().trimmed();
        linhas << entidadeDaLinha(cursor.FieldByName(QStringLiteral("EMPRESA")).Value(),
                                  cursor.FieldByName(QStringLiteral("NOME")).Value())
                      + QStringLiteral(": ")
                      + (codigo.isEmpty() ? QString::fromUtf8("sem Código SAGRES")
                                          : QString::fromUtf8("Código SAGRES %1").arg(codigo));
    }
    return linhas;
}

} // namespace

// Uses the shared connection of dm.
TFSagreEntidade::TFSagreEntidade(QWidget* parent) : TFSagreEntidade(dm->Conexao, parent) {}

TFSagreEntidade::TFSagreEntidade(platform::Connection& conexao, QWidget* parent)
    : QDialog(parent), dspEntidade(conexao), cdsEntidade(QStringLiteral("cdsEntidade")),
      ui(std::make_unique<Ui::TFSagreEntidade>()), m_conexao(conexao)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    DBGrid1 = ui->DBGrid1;
    btnOK = ui->btnOK;
    btncancelar = ui->btncancelar;

    dspEntidade.setCommandText(sqlEntidade("entidades"));
    dspEntidade.setUpdateMode(platform::UpdateMode::WhereChanged);
    cdsEntidade.setProvider(&dspEntidade);
    // Throwing Abort cancels every insert, so the grid can only change existing entities, never
    // add one.
    cdsEntidade.BeforeInsert = [](platform::ClientDataSet&) { throw platform::Abort(); };
    // Posting a row is what saves it. The m_salvando check keeps a post that happens while a save
    // runs from starting a second save.
    cdsEntidade.AfterPost = [this](platform::ClientDataSet&) {
        if (!m_salvando)
            btnOKClick(PedidoSalvar::Tela);
    };
    cdsEntidade.OnPostError = [](platform::ClientDataSet&, const platform::Error& e, platform::DataAction&) {
        // A post failure is reported through TrataErroBanco with the error text.
        TrataErroBanco(e.message());
    };
    // A refused row stays as edited; the save tells why.
    cdsEntidade.OnReconcileError = [](platform::ClientDataSet&, const platform::Error&, platform::UpdateKind,
                                      platform::ReconcileAction& acao) { acao = platform::ReconcileAction::Correct; };

    // Only the code column has its flag set and carries the typed rule kCodigoSagres; EMPRESA and
    // NOME take neither.
    m_modelo = new ModeloDataSet(cdsEntidade,
                                 {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), false},
                                  {QStringLiteral("NOME"), QString::fromUtf8("Descrição da Unidade"), false},
                                  {QStringLiteral("CODAUDESP"), QString::fromUtf8("Código SAGRES"), true,
                                   kCodigoSagres}},
                                 this);
    DBGrid1->setModel(m_modelo);
    // The painter knows only the record and the selection; the "Código SAGRES"
    // cell of an entity without a code is marked by its own delegate.
    auto pinta = [this](bool celulaSagres) {
        // Example: unselected rows alternate by recNo, 3 getting 0xC5DADA and 4 getting 0xF7F9F9.
        // In the code column, a row with an empty CODAUDESP gets 0x8080FF, or 0x0000FF when
        // selected, instead of 0x6CB6FF.
        return [this, celulaSagres](int recNo, bool selecionada) -> CorLinha {
            const bool semCodigo = celulaSagres && m_modelo->valor(recNo, QStringLiteral("CODAUDESP")).toString().isEmpty();
            if (selecionada)
                return {CorRef(semCodigo ? 0x0000FF : 0x6CB6FF), Qt::black};
            if (semCodigo)
                return {CorRef(0x8080FF), Qt::black};
            return {CorRef(recNo % 2 ? 0xC5DADA : 0xF7F9F9), Qt::black};
        };
    };
    // All columns use the plain painter; only column kColunaSagres gets the one that checks for a
    // missing code.
    DBGrid1->setItemDelegate(new platform::ui::DelegadoCores(pinta(false), DBGrid1));
    DBGrid1->setItemDelegateForColumn(kColunaSagres, new platform::ui::DelegadoCores(pinta(true), DBGrid1));
    connect(ui->spHelp, &QPushButton::clicked, this, [] { AbreAjuda(QStringLiteral("::/IDH_Topic70.htm")); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Each posted row is saved at once: what the guard may find is a value
    // typed and not posted yet.
    auto* guarda = new GuardaAlteracoes(this, {&cdsEntidade}, QStringLiteral("OK"));
    guarda->saidas({btncancelar});
}

TFSagreEntidade::~TFSagreEntidade() = default;

void TFSagreEntidade::atualizaGrade()
{
    m_modelo->recarrega();
}

void TFSagreEntidade::FormShow()
{
    // Close then Open rereads the rows, dropping anything not yet saved; First puts the current
    // row on the first record.
    cdsEntidade.Close();
    cdsEntidade.Open();
    cdsEntidade.First();
    // The model is reloaded after the dataset reopens so the grid shows the new rows.
    atualizaGrade();
}

bool TFSagreEntidade::btnOKClick(PedidoSalvar pedido)
{
    // With no open list or no rows, nothing is saved, no message is shown and false is returned.
    if (!cdsEntidade.Active() || cdsEntidade.IsEmpty())
        return false;
    m_salvando = true;
    // The locks handled are those of the current row's entity, read before the save moves
    // anything.
    const QVariant empresa = cdsEntidade.FieldByName(QStringLiteral("EMPRESA")).Value();
    // Clear, save and restore in one transaction: a refusal rolls back to
    // the locks as they were.
    Travas travas;
    QStringList salvas;
    platform::SaveSteps passos;
    // Changed rows are listed before the changes are applied. The locks are read before they are
    // cleared, so the after step has the old values to restore.
    passos.before = [&] {
        salvas = entidadesAlteradas(cdsEntidade);
        travas = leTravas(m_conexao, empresa);
        m_conexao.execute(sqlEntidade("limpaTravas"),
                          {{QStringLiteral("E"), empresa}});
    };
    // Runs inside the same transaction as the save and puts back exactly the values read in the
    // before step.
    passos.after = [&] { escreveTravas(m_conexao, empresa, travas); };
    const Salvamento salvamento = Salva(m_conexao, {&cdsEntidade}, passos);
    // Reset only after Salva returns, so posts made during the save did not call btnOKClick again.
    m_salvando = false;
    atualizaGrade();
    AvisoGravacao aviso;
    aviso.titulo = QStringLiteral("ROV-AD");
    // "\r\r" leaves a blank line between the message and the list, with one entity per line.
    aviso.sucesso = kRelacionamentoSalvo + QStringLiteral("\r\r") + salvas.join(QLatin1Char('\r'));
    aviso.cabecalho = QString::fromUtf8("Não Foi Possivel Salvar o Relacionamento:");
    // A refused row is named from the values carried by its error, not from the grid's current
    // row.
    aviso.registro = [](const platform::RefusedRow& r) {
        return entidadeDaLinha(r.error.values.value(QStringLiteral("EMPRESA")),
                               r.error.values.value(QStringLiteral("NOME")));
    };
    // The caller gets MostraSalvamento's answer, which also depends on whether the screen or the
    // user asked for the save.
    return MostraSalvamento(salvamento, aviso, pedido, this);
}

void TFSagreEntidade::reject()
{
    // Closing or Esc ends the dialog with the result mrCancel.
    done(platform::ui::mrCancel);
}

void TFSagreEntidade::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, so reopening the dialog always rereads the list.
    FormShow();
}
