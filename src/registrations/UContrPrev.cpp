/*
 * Edits one month of an entity's contributions in dm's shared datasets cdsMORVA_CPP and
 * cdsMORVA_CPS, each shown in its own grid through a ModeloDataSet. Filtering needs a month and an
 * entity the database holds. Verifica_Dados then repairs an entity seeded in only one table and
 * offers to seed both tables. While a month is open (estado(true)), the month and entity controls
 * are locked and the grids and delete are enabled. Saving, cancelling and deleting each return to
 * the filter state. Every statement is a section of "UContrPrev" named by an action plus a table
 * suffix.
 */
#include "registrations/UContrPrev.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/CamposCodigo.h"
#include "core/uMeses.h"
#include "core/GuardaAlteracoes.h"
#include "core/uDm.h"
#include "core/uGravacao.h"
#include "platform/errors.h"
#include "platform/typedinput.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"
#include "registrations/ConsultasCadastro.h"
#include "registrations/FrameCadastro.h"
#include "ui_UContrPrev.h"

namespace {

using platform::ui::ColunaGrade;

// The four rows of a table and month, in seeding order.
struct LinhaSemente {
    // Regime code stored in TPREGIME, with its text for DESCREGIME.
    int regime;
    const char* descRegime;
    // Payroll code stored in TPFOLHA, with its text for DESCFOLHA.
    int folha;
    const char* descFolha;
};
// Four rows a month gives 48 rows per table for the 12 months seeded.
const LinhaSemente kSemente[] = {
    {1, "RGPS", 1, "Folha normal"},
    {1, "RGPS", 2, "Folha 13 salário"},
    {2, "RPPS", 1, "Folha normal"},
    {2, "RPPS", 2, "Folha 13 salário"},
};

// The statements of one table: UContrPrev.sql's sections end with its
// suffix ("selecionaCPP", "excluiCPS" ...).
struct Tabela {
    const char* sufixo;
};
const Tabela kCPP = {"CPP"};
const Tabela kCPS = {"CPS"};

QString sqlContribuicao(const QString& secao)
{
    return TextoSqlCadastro(QStringLiteral("UContrPrev"), secao);
}

QString sqlDaTabela(const char* acao, const Tabela& t)
{
    // For example, "exclui" with kCPS selects section "excluiCPS".
    return sqlContribuicao(QLatin1String(acao) + QLatin1String(t.sufixo));
}

// The court's contribution files read each amount as NUMERIC(14,2) and
// write it in 16 characters without a sign: an amount is typed from 0,00 to
// 999.999.999.999,99, with two decimals, although the column would hold more.
const platform::TypedRule kValorContribuicao =
    platform::UnsignedAmount(platform::AmountLimits{-999999999999.99, 999999999999.99, 2});

QList<ColunaGrade> colunasFixas()
{
    // These entries give no editable flag, unlike the amount columns built by colunaValor.
    return {{"TPREGIME", "Tipo"}, {"DESCREGIME", "Regime"}, {"TPFOLHA", "Tipo"}, {"DESCFOLHA", "Folha"}};
}

// An amount column: editable within the file's limits.
ColunaGrade colunaValor(const char* campo, const char* titulo)
{
    // True marks the column editable, and kValorContribuicao limits what is typed.
    return {QLatin1String(campo), QString::fromUtf8(titulo), true, kValorContribuicao};
}

QList<ColunaGrade> colunasCPP()
{
    // The fixed columns come first, then seven amount columns.
    return colunasFixas() + QList<ColunaGrade>{
        colunaValor("VLBASECALC", "Base Calc."),         colunaValor("VLREMUN", "Vl. Remuneratório"),
        colunaValor("VLDEVIDO", "Vl. Devido"),           colunaValor("VLCONTAB", "Vl. Contabilizado"),
        colunaValor("VLBENEFICIO", "Vl. Benef. Direto"), colunaValor("VLRECOLHIDO", "Vl. Recolhido"),
        colunaValor("VLRECOLHIDO_MULTAS", "Valor Recol. Multas/Juros")};
}

QList<ColunaGrade> colunasCPS()
{
    // The same fixed columns, then five amount columns.
    return colunasFixas() + QList<ColunaGrade>{
        colunaValor("VLBASECALC", "Base Calc."),       colunaValor("VLRETIDO", "Vl. Retido"),
        colunaValor("VLCONTAB", "Vl. Contabilizado"), colunaValor("VLRECOPRIN", "Vl. Recol. Principal"),
        colunaValor("VLRECOMTJUROS", "Vl. Recol. Multas/Juros")};
}

void avisaErro(const QString& texto)
{
    // Shown without a parent widget.
    platform::ui::error(QStringLiteral("Erro"), texto);
}

} // namespace

// m_guarda is parented to the dialog and watches both shared datasets for unsaved changes.
TFrmContrPrev::TFrmContrPrev(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmContrPrev>()),
      m_guarda(new GuardaAlteracoes(this, {&dm->cdsMORVA_CPP, &dm->cdsMORVA_CPS}))
{
    ui->setupUi(this);
    // The entity is a whole number without a sign, and one TABEMPRESA holds.
    platform::ui::declaraDigitacao(ui->edEmpresa, platform::ui::codigoNumerico());
    // Binds the code field, the name label and the picker button to entity lookup over
    // dm->Conexao.
    m_entidade = CampoEntidade(ui->edEmpresa, ui->lblNome, ui->btnEntidade, dm->Conexao);
    ui->cboMesSAGRES->addItems(MesesReferencia());
    // With no item selected, mes() is empty, so the first filter asks for a month.
    ui->cboMesSAGRES->setCurrentIndex(-1);

    m_modeloCPP = new platform::ui::ModeloDataSet(dm->cdsMORVA_CPP, colunasCPP(), this);
    m_modeloCPS = new platform::ui::ModeloDataSet(dm->cdsMORVA_CPS, colunasCPS(), this);
    // One colour scheme is shared by both grids' delegates.
    const auto pinta = platform::ui::CoresAlternadas(QColor(218, 218, 197), QColor(249, 249, 247), QColor(255, 182, 108));
    for (auto [grade, modelo] : {std::pair{ui->gdMORVA_CPP, m_modeloCPP}, std::pair{ui->gdMORVA_CPS, m_modeloCPS}}) {
        modelo->acompanha(true);
        platform::ui::ligaCursor(grade, modelo);
        grade->setItemDelegate(new platform::ui::DelegadoCores(pinta, grade));
        // Editing starts on a double click, the edit key or any typed key.
        grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    }
    connect(ui->btnFiltrar, &QPushButton::clicked, this, &TFrmContrPrev::btnFiltrarClick);
    // The lambda drops btnOKClick's bool result, which a clicked slot cannot use.
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(ui->BitCancelar, &QPushButton::clicked, this, &TFrmContrPrev::BitCancelarClick);
    m_guarda->saidas({ui->btnSair});
    connect(ui->btnDelete, &QPushButton::clicked, this, &TFrmContrPrev::btnDeleteClick);
    // Starts in the filter state, with the grids and delete disabled.
    FormShow();
}

TFrmContrPrev::~TFrmContrPrev() = default;

void TFrmContrPrev::FormShow()
{
    estado(false);
}

void TFrmContrPrev::showEvent(QShowEvent* event)
{
    FixaTamanhoDaTela(this);
    QDialog::showEvent(event);
}

void TFrmContrPrev::estado(bool editando)
{
    m_editando = editando;
    // While editing, the month and entity cannot change, so m_empresa and mes() stay those the
    // rows were loaded for.
    for (QWidget* w : {static_cast<QWidget*>(ui->cboMesSAGRES), static_cast<QWidget*>(ui->edEmpresa),
                       static_cast<QWidget*>(ui->btnEntidade), static_cast<QWidget*>(ui->btnFiltrar)})
        w->setEnabled(!editando);
    ui->btnDelete->setEnabled(editando);
    ui->gdMORVA_CPP->setEnabled(editando);
    ui->gdMORVA_CPS->setEnabled(editando);
}

QString TFrmContrPrev::mes() const
{
    // The first two characters of the chosen item, or empty when none is chosen.
    return ui->cboMesSAGRES->currentIndex() < 0 ? QString() : ui->cboMesSAGRES->currentText().left(2);
}

int TFrmContrPrev::empresa() const
{
    // A code that is not a number gives 0.
    return m_empresa.codigo.toInt();
}

int TFrmContrPrev::executa(const QString& sql, const QVariantMap& parametros)
{
    // The shared qrAtualiza is closed before it is reused. Each entry of the map binds the
    // parameter of the same name.
    dm->qrAtualiza.close();
    dm->qrAtualiza.setSql(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        dm->qrAtualiza.setParam(it.key(), it.value());
    return dm->qrAtualiza.exec();
}

void TFrmContrPrev::carrega()
{
    const int codigo = empresa();
    // Both tables are reloaded with the same month and entity.
    for (auto [ds, tabela] : {std::pair{&dm->cdsMORVA_CPP, &kCPP}, std::pair{&dm->cdsMORVA_CPS, &kCPS}}) {
        ds->Close();
        ds->setCommandText(sqlDaTabela("seleciona", *tabela));
        ds->setParam(QStringLiteral("MES"), mes());
        ds->setParam(QStringLiteral("EMPRESA"), codigo);
        ds->Open();
    }
}

void TFrmContrPrev::btnFiltrarClick()
{
    // The month is checked before the entity, so both controls are never looked up needlessly.
    if (mes().isEmpty()) {
        avisaErro(QString::fromUtf8("Antes de filtrar um registro é necessário informar o MÊS!"));
        ui->cboMesSAGRES->setFocus();
        return;
    }
    // Only an entity the database holds is filtered, seeded or deleted: a
    // code typed and not yet left is looked up first, and one no entity has
    // brings the picker instead of the filter.
    const platform::ui::CodigoLido lido = m_entidade->le();
    // Returns without a message while the lookup or picker has not finished.
    if (!lido.pronto)
        return;
    if (!lido.registro) {
        avisaErro(QString::fromUtf8("Antes de filtrar um registro é necessário informar a ENTIDADE!"));
        ui->edEmpresa->setFocus();
        return;
    }
    // Stored before Verifica_Dados and carrega, which both read m_empresa.
    m_empresa = *lido.registro;
    Verifica_Dados();
    carrega();
    // Editing opens only when both tables have rows for this month. After a declined seeding, or a
    // month without rows, the filter state remains.
    if (dm->cdsMORVA_CPP.IsEmpty() || dm->cdsMORVA_CPS.IsEmpty())
        return;
    estado(true);
}

void TFrmContrPrev::Verifica_Dados()
{
    // Nothing is checked until an entity has been filtered.
    if (m_empresa.codigo.isEmpty())
        return;
    const int codigo = empresa();
    // Presence is judged for the selected month only, yet "exclui" binds only EMPRESA. Example:
    // CPP has rows for the month and CPS has none, so every CPP row of the entity is deleted and
    // both tables are then found empty.
    carrega();
    const bool temCPP = !dm->cdsMORVA_CPP.IsEmpty();
    const bool temCPS = !dm->cdsMORVA_CPS.IsEmpty();
    const QVariantMap entidade = {{QStringLiteral("EMPRESA"), codigo}};
    if (temCPP && !temCPS)
        executa(sqlDaTabela("exclui", kCPP), entidade);
    if (!temCPP && temCPS)
        executa(sqlDaTabela("exclui", kCPS), entidade);
    // Reloads after any deletion so the emptiness test below sees the result.
    carrega();
    if (!dm->cdsMORVA_CPP.IsEmpty() || !dm->cdsMORVA_CPS.IsEmpty())
        return;
    const QString pergunta = QString::fromUtf8("Não existem informações cadastradas para a entidade: ")
        + QString::number(codigo) + QStringLiteral(" - ") + m_empresa.nome + QStringLiteral(", Deseja incluir?");
    if (platform::ui::question(QString::fromUtf8("Atenção"), pergunta, this) != platform::ui::mrYes)
        return;
    // Closed before seeding so the next carrega reads the new rows.
    dm->cdsMORVA_CPP.Close();
    dm->cdsMORVA_CPS.Close();
    Insere_Dados();
}

void TFrmContrPrev::Insere_Dados()
{
    if (m_empresa.codigo.isEmpty())
        return;
    const int codigo = empresa();
    platform::Connection& conexao = dm->Conexao;
    // The connection must be open before its transaction state is checked.
    conexao.ensureOpen();
    // A transaction is started and committed here only when none is already open. A caller's
    // transaction is left to the caller.
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.startTransaction();
    try {
        for (const Tabela* t : {&kCPP, &kCPS}) {
            const QString sql = sqlDaTabela("semeia", *t);
            // Months are bound as two digits, so 3 becomes "03". The loops run 2 tables × 12
            // months × 4 rows = 96 statements.
            for (int mes = 1; mes <= 12; ++mes)
                for (const LinhaSemente& l : kSemente)
                    executa(sql, {{"TPREGIME", l.regime}, {"DESCREGIME", QString::fromUtf8(l.descRegime)},
                                  {"TPFOLHA", l.folha}, {"DESCFOLHA", QString::fromUtf8(l.descFolha)},
                                  {"MES", QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))},
                                  {"EMPRESA", codigo}});
        }
        if (propria)
            conexao.commit();
    } catch (...) {
        // Only a transaction started here is rolled back. The rethrow passes the failure on to the
        // caller.
        if (propria && conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

// A refused row as the user sees it: the table, the month, the regime and
// the payroll.
QString TFrmContrPrev::descreveLinha(const platform::RefusedRow& r)
{
    const QVariantMap& v = r.error.values;
    // Any row not from cdsMORVA_CPP is labelled Segurado.
    const QString tabela = r.dataset == dm->cdsMORVA_CPP.Name() ? QStringLiteral("Patronal") : QStringLiteral("Segurado");
    return QString::fromUtf8("%1, mês %2, %3, %4")
        .arg(tabela, v.value(QStringLiteral("MES")).toString().trimmed(),
             v.value(QStringLiteral("DESCREGIME")).toString().trimmed(),
             v.value(QStringLiteral("DESCFOLHA")).toString().trimmed());
}

bool TFrmContrPrev::btnOKClick()
{
    AvisoGravacao aviso;
    aviso.titulo = QStringLiteral("ROV-AD");
    aviso.sucesso = QString::fromUtf8("Alteração Salva Com Sucesso!");
    aviso.cabecalho = QString::fromUtf8("Erro ao salvar a alteração. Entre em contato com o suporte do sistema!");
    aviso.registro = &TFrmContrPrev::descreveLinha;
    // Nothing is written unless both tables are: a refusal leaves every
    // change pending on screen.
    const Salvamento salvamento = Salva(dm->Conexao, {&dm->cdsMORVA_CPP, &dm->cdsMORVA_CPS});
    // Returns false whenever MostraSalvamento reports the save as not done. The month then stays
    // open.
    if (!MostraSalvamento(salvamento, aviso, PedidoSalvar::Usuario, this))
        return false;
    // With nothing to save the month stays open for typing.
    if (salvamento.havia)
        estado(false);
    return true;
}

void TFrmContrPrev::BitCancelarClick()
{
    for (platform::ClientDataSet* ds : {&dm->cdsMORVA_CPP, &dm->cdsMORVA_CPS}) {
        // Only an open dataset has a pending post and cached changes to drop. Both datasets are
        // closed either way.
        if (ds->Active()) {
            ds->Cancel();
            ds->CancelUpdates();
        }
        ds->Close();
    }
    estado(false);
}

// Amounts typed and not saved are dropped only after the guard's question;
// a month only read closes at once.
void TFrmContrPrev::btnSairClick()
{
    close();
}

void TFrmContrPrev::done(int resultado)
{
    // Closes dm's shared datasets on every result, so the next opening starts with empty grids.
    dm->cdsMORVA_CPP.Close();
    dm->cdsMORVA_CPS.Close();
    QDialog::done(resultado);
}

// The delete takes every month of the entity from both tables: the question
// says so, names the entity as the database holds it, and "Não" is its
// default.
void TFrmContrPrev::btnDeleteClick()
{
    // Deletion requires an open month and a filtered entity.
    if (!m_editando || m_empresa.codigo.isEmpty())
        return;
    const int codigo = empresa();
    const QString nome = m_empresa.nome;
    // The \r\r pair separates the entity line from the explanation. %3 is the month text as shown
    // in the combo.
    const QString pergunta = QString::fromUtf8("Deseja excluir informações da entidade: %1 - %2?\r\r"
                                               "Serão excluídas as contribuições de todos os meses (Janeiro a "
                                               "Dezembro) das duas tabelas, Patronal e Segurado, e não somente as "
                                               "de %3.")
                                 .arg(QString::number(codigo), nome, ui->cboMesSAGRES->currentText());
    if (platform::ui::question(QString::fromUtf8("Atenção"), pergunta, this, platform::ui::btNo) != platform::ui::mrYes)
        return;
    const QVariantMap entidade = {{QStringLiteral("EMPRESA"), codigo}};
    // The entity's rows in both tables are deleted, one statement per table, through qrAtualiza.
    executa(sqlDaTabela("exclui", kCPP), entidade);
    executa(sqlDaTabela("exclui", kCPS), entidade);
    // Returns to the filter state. Closing the datasets empties the grids.
    estado(false);
    dm->cdsMORVA_CPP.Close();
    dm->cdsMORVA_CPS.Close();
}

void TFrmContrPrev::edEmpresaExit()
{
    // Looks up the typed code when the field is left, as the binding defines.
    m_entidade->confere();
}

void TFrmContrPrev::btnEntidadeClick()
{
    // Opens the entity picker for the code field.
    m_entidade->escolhe();
}
