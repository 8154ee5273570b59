/*
 * Edits records that tie a political agent to a budget unit over a date period, in the table its
 * DefinicaoTermo names. A FrameCadastro owns the list, the navigation and the insert, edit and
 * save cycle. Two CampoCodigo bindings turn typed or picked codes into the agent and unit columns,
 * and PeriodFields judges the dates. This class deletes one record or the whole table, and copies
 * the record on screen to every budget unit of the exercise in one Grava call. Lookups share
 * dm->qrAux and dm->qrCliente, each closed before reuse.
 */
#include "registrations/UAgPoliticoUnidade.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/uDm.h"
#include "core/uGravacao.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/ui/campocodigo.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"
#include "platform/ui/periodfields.h"
#include "registrations/ConsultasCadastro.h"
#include "registrations/PesqAgentePublico.h"
#include "registrations/PesqUnidadeOrc.h"
#include "registrations/UnidadesOrcamentarias.h"
#include "ui_UAgPoliticoUnidade.h"

namespace {

const QString kTitulo = QStringLiteral("ROV-AD");

// An information box under the fixed title, with no parent widget.
void aviso(const QString& texto)
{
    platform::ui::information(kTitulo, texto);
}

// A refused record as the user knows it: the agent and the unit.
QString descreveTermo(const QVariantMap& valores)
{
    // Built from a refused row's values: CODIGO_AG 7 and UNIDADE "02001" give "Agente 7 (<name>),
    // unidade 02001", with the name and unit trimmed by trimWin.
    return QString::fromUtf8("Agente %1 (%2), unidade %3")
        .arg(valores.value(QStringLiteral("CODIGO_AG")).toString(),
             platform::trimWin(valores.value(QStringLiteral("NOME")).toString()),
             platform::trimWin(valores.value(QStringLiteral("UNIDADE")).toString()));
}

QString sqlTermo(const char* secao)
{
    // All SQL comes from the "UAgPoliticoUnidade" sections; several sections take the table name
    // through arg.
    return TextoSqlCadastro(QStringLiteral("UAgPoliticoUnidade"), QLatin1String(secao));
}

using platform::ui::CodigoRegistrado;

std::optional<CodigoRegistrado> buscaAgente(const QString& texto)
{
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    // Only a whole number is looked up: "12" queries CODIGO 12, while "12a" or an empty text
    // returns nullopt without touching the database.
    if (!numero)
        return std::nullopt;
    dm->qrAux.close();
    dm->qrAux.setSql(sqlTermo("agente"));
    dm->qrAux.setParam(QStringLiteral("CODIGO"), codigo);
    dm->qrAux.open();
    std::optional<CodigoRegistrado> agente;
    if (!dm->qrAux.eof())
        agente = CodigoRegistrado{dm->qrAux.value(0).toString().trimmed(), dm->qrAux.value(2).toString().trimmed(),
                                  {{QStringLiteral("CPF"), dm->qrAux.value(1)}}};
    dm->qrAux.close();
    return agente;
}

// The unit whose code is the text, else the first whose code begins with
// the text's first five characters (a typed unit code has at most five; the
// edit shows a chosen unit's whole code).
std::optional<CodigoRegistrado> buscaUnidade(const QString& texto)
{
    dm->qrAux.close();
    dm->qrAux.setSql(sqlTermo("unidade"));
    dm->qrAux.setParam(QStringLiteral("EXATO"), texto);
    // For "020015", EXATO is "020015" and PREFIXO is "02001%".
    dm->qrAux.setParam(QStringLiteral("PREFIXO"), texto.left(5) + QStringLiteral("%"));
    dm->qrAux.open();
    const std::optional<CodigoRegistrado> unidade = platform::ui::RegistroDaConsulta(dm->qrAux);
    // qrAux is closed once the result is taken from it, so the next lookup finds it free.
    dm->qrAux.close();
    return unidade;
}

} // namespace

TFrmAgPoliticoUnidade::TFrmAgPoliticoUnidade(platform::ClientDataSet& edicao, const DefinicaoTermo& definicao,
                                             QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmAgPoliticoUnidade>()), m_edicao(edicao), m_def(definicao)
{
    ui->setupUi(this);
    setWindowTitle(m_def.titulo);
    ui->lblTitulo->setText(m_def.cabecalho);
    ui->lblLista->setText(m_def.cabecalhoLista);
    ui->lblAviso->setText(m_def.aviso);
    ui->btnPasta2->setText(m_def.botaoTodas);

    BotoesCadastro b;
    b.BitInsirir = ui->BitInsirir;
    b.BitAlterar = ui->BitAlterar;
    b.BitExcluir = ui->BitExcluir;
    b.BitOk = ui->BitOk;
    b.BitCancelar = ui->BitCancelar;
    b.BitSair = ui->BitSair;
    b.spFirst = ui->spFirst;
    b.spPrior = ui->spPrior;
    b.spNext = ui->spNext;
    b.spLast = ui->spLast;
    // The list shows these columns under these titles, with COD for both codes, and reads its rows
    // from the "termos" section with this table spliced in.
    m_frame = new FrameCadastro(this, edicao, b, ui->DBGrid1,
                                {{"CODIGO", "COD"}, {"CPF", "CPF"}, {"NOME", "NOME"}, {"UNIDADE", "COD"},
                                 {"NOME_UNIDADE", "UNIDADE"}, {"DTINI", "DTINI"}, {"DTFIM", "DTFIM"}},
                                sqlTermo("termos").arg(m_def.tabela));
    // The agent and the unit are codes written without a sign.
    platform::ui::ligaCampo(ui->DBEdit1, edicao, QStringLiteral("CODIGO_AG"), platform::CodeRule());
    platform::ui::ligaCampo(ui->DBEdit2, edicao, QStringLiteral("UNIDADE"), platform::CodeRule());
    platform::ui::ligaCampo(ui->EvDBDateEdit1, edicao, QStringLiteral("DTINI"));
    platform::ui::ligaCampo(ui->EvDBDateEdit2, edicao, QStringLiteral("DTFIM"));
    platform::ui::ligaRotulo(ui->lblCpf, edicao, QStringLiteral("CPF"));
    platform::ui::ligaRotulo(ui->lblNome, edicao, QStringLiteral("NOME"));
    platform::ui::ligaRotulo(ui->lblNomeUnidade, edicao, QStringLiteral("NOME_UNIDADE"));
    m_frame->setEdicaoSegueLista();
    m_frame->setPrimeiroCampo(ui->DBEdit1);
    m_frame->setTeclado({ui->DBEdit1, ui->DBEdit2, ui->EvDBDateEdit1, ui->EvDBDateEdit2});
    m_frame->setDescricaoRegistro(descreveTermo);
    // Without an agent, a unit or a start date a record is never exported
    // and a manager without a unit is taken for a broken list.
    m_frame->setObrigatorios({{ui->DBEdit1, QString::fromUtf8("Agente Político")},
                              {ui->DBEdit2, QString::fromUtf8("Unidade Orçamentária")},
                              {ui->EvDBDateEdit1, QString::fromUtf8("Data Início")}});
    // The period is judged on "&Ok", once both dates are typed.
    m_periodo = new platform::ui::PeriodFields(ui->EvDBDateEdit1, ui->EvDBDateEdit2, this);
    // The end-date rule asks PeriodFields only for a complete value, so a half-typed date raises
    // no refusal.
    m_frame->setRegras({{ui->EvDBDateEdit2, [this](const QString&, bool completo) {
                             return completo ? m_periodo->refusal() : QString();
                         }}});
    for (QPushButton* p : {ui->btnPasta, ui->btnPasta1, ui->btnPasta2})
        p->setProperty("tag", 55);

    // The agent and the unit: a registered code with its name, or nothing.
    m_agente = new platform::ui::CampoCodigo(ui->DBEdit1, ui->lblNome, ui->btnPasta, buscaAgente,
                                             [this]() -> std::optional<CodigoRegistrado> {
                                                 TFrmPesqAgentePublico dialogo(this);
                                                 if (!platform::ui::EscolheuNaLista(platform::ui::MostraModal(&dialogo),
                                                                                    dialogo.Query1))
                                                     return std::nullopt;
                                                 // The picked agent is looked up again by its code,
                                                 // so its CPF arrives with it just as for a typed
                                                 // code.
                                                 return buscaAgente(
                                                     dialogo.Query1.FieldByName(QStringLiteral("CODIGO")).AsString());
                                             });
    // A unit the dialog lists is taken as listed, also one whose name no
    // registration gives (a unit of commitments still to pay).
    m_unidade = new platform::ui::CampoCodigo(ui->DBEdit2, ui->lblNomeUnidade, ui->btnPasta1, buscaUnidade,
                                              [this]() -> std::optional<CodigoRegistrado> {
                                                  TFrmPesqUnidadeOrc dialogo(this);
                                                  if (!platform::ui::EscolheuNaLista(platform::ui::MostraModal(&dialogo),
                                                                                     dialogo.Query1))
                                                      return std::nullopt;
                                                  return CodigoRegistrado{
                                                      dialogo.Query1.FieldByName(QStringLiteral("CODLO")).AsString().trimmed(),
                                                      dialogo.Query1.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                                                      {}};
                                              });
    m_agente->setAntesDaEscolha([](const QString&) {
        aviso(QString::fromUtf8("Código do Agente Político não Encontrada!"));
        return true;
    });
    m_unidade->setAntesDaEscolha([](const QString&) {
        aviso(QString::fromUtf8("Unidade Orçamentária não Encontrada!"));
        return true;
    });
    // An accepted agent writes its code as an integer, its CPF and its name into the record;
    // emptying the field writes null to all three.
    connect(m_agente, &platform::ui::CampoCodigo::aceito, this, [this](const CodigoRegistrado& agente) {
        mostraAgente(agente.codigo.toInt(), agente.colunas.value(QStringLiteral("CPF")), agente.nome);
    });
    connect(m_agente, &platform::ui::CampoCodigo::esvaziado, this, [this] { mostraAgente({}, {}, {}); });
    connect(m_unidade, &platform::ui::CampoCodigo::aceito, this,
            [this](const CodigoRegistrado& unidade) { mostraUnidade(unidade.codigo, unidade.nome); });
    connect(m_unidade, &platform::ui::CampoCodigo::esvaziado, this, [this] { mostraUnidade({}, {}); });
    m_frame->setCamposCodigo({m_agente, m_unidade});

    connect(ui->BitExcluir, &QPushButton::clicked, this, &TFrmAgPoliticoUnidade::BitExcluirClick);
    connect(ui->BitExcluirTodos, &QPushButton::clicked, this, &TFrmAgPoliticoUnidade::BitExcluirTodosClick);
    connect(ui->btnPasta2, &QPushButton::clicked, this, [this] { btnPasta2Click(); });
}

TFrmAgPoliticoUnidade::~TFrmAgPoliticoUnidade() = default;

void TFrmAgPoliticoUnidade::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only, so hiding and showing again keeps the current record
    // and list.
    if (!m_mostrado) {
        m_mostrado = true;
        m_frame->FormShow();
    }
}

void TFrmAgPoliticoUnidade::done(int resultado)
{
    // accept and reject both end in done, so FormClose runs on every close before the result is
    // set.
    m_frame->FormClose();
    QDialog::done(resultado);
}

void TFrmAgPoliticoUnidade::defineCampo(const QString& campo, const QVariant& valor)
{
    // Values are written only while the frame is editing an open dataset; while browsing, nothing
    // is written.
    if (m_frame->editando() && m_edicao.Active())
        m_edicao.FieldByName(campo).setValue(valor);
}

void TFrmAgPoliticoUnidade::mostraAgente(const QVariant& codigo, const QVariant& cpf, const QVariant& nome)
{
    defineCampo(QStringLiteral("CODIGO_AG"), codigo);
    defineCampo(QStringLiteral("CPF"), cpf);
    defineCampo(QStringLiteral("NOME"), nome);
}

void TFrmAgPoliticoUnidade::mostraUnidade(const QVariant& codlo, const QVariant& nome)
{
    defineCampo(QStringLiteral("UNIDADE"), codlo);
    defineCampo(QStringLiteral("NOME_UNIDADE"), nome);
}

// The delete question names the record that will go: the agent, the unit
// and the period, as the fields show them.
QString TFrmAgPoliticoUnidade::perguntaExcluir()
{
    const auto texto = [this](const char* campo) {
        return platform::trimWin(m_edicao.FieldByName(QLatin1String(campo)).AsString());
    };
    const auto data = [this](const char* campo) {
        const platform::Field& f = m_edicao.FieldByName(QLatin1String(campo));
        // A null date gives an empty text, which the wording below turns into "sem datas" or "(sem
        // data inicial)".
        return f.IsNull() ? QString() : platform::DateToStr(f.AsDate());
    };
    const QString inicio = data("DTINI");
    const QString fim = data("DTFIM");
    QString periodo;
    // No dates give "sem datas"; only a start gives "a partir de <start>, sem data final"; an end
    // gives "<start> a <end>", with "(sem data inicial)" in place of a missing start.
    if (fim.isEmpty())
        periodo = inicio.isEmpty() ? QString::fromUtf8("sem datas")
                                   : QString::fromUtf8("a partir de %1, sem data final").arg(inicio);
    else
        periodo = QString::fromUtf8("%1 a %2").arg(inicio.isEmpty() ? QString::fromUtf8("(sem data inicial)") : inicio, fim);
    return PerguntaExclusao(m_def.perguntaExcluir,
                            {{QString::fromUtf8("Agente Político"), CodigoENome(texto("CODIGO_AG"), texto("NOME"))},
                             {QString::fromUtf8("Unidade Orçamentária"),
                              CodigoENome(texto("UNIDADE"), texto("NOME_UNIDADE"))},
                             {QString::fromUtf8("Período"), periodo}});
}

// What goes is the record the fields show, which follow the list's
// highlighted row; "Não" deletes nothing.
void TFrmAgPoliticoUnidade::BitExcluirClick()
{
    // An inactive or empty dataset has no record to ask about, so nothing happens.
    if (!m_edicao.Active() || m_edicao.IsEmpty())
        return;
    m_frame->Exclui(perguntaExcluir());
}

// Every record of the table goes, listed or not: the question says how
// many, and "Não" is its default.
void TFrmAgPoliticoUnidade::BitExcluirTodosClick()
{
    // The count covers the whole table, listed or not, and is taken before the question so that
    // the user sees the number the delete is about to remove.
    dm->qrAux.close();
    dm->qrAux.setSql(sqlTermo("contaTodos").arg(m_def.tabela));
    dm->qrAux.open();
    const int registros = dm->qrAux.value(0).toInt();
    dm->qrAux.close();
    const QString pergunta = m_def.perguntaExcluirTodos + QStringLiteral("\r\r")
        + QString::fromUtf8("Registros que serão excluídos: %1, de todas as unidades e períodos.").arg(registros);
    if (platform::ui::question(kTitulo, pergunta, this, platform::ui::btNo) != platform::ui::mrYes)
        return;
    dm->qrAux.close();
    dm->qrAux.setSql(sqlTermo("excluiTodos").arg(m_def.tabela));
    // The delete runs directly, outside the frame's save cycle; the list is then read again so it
    // shows the emptied table.
    dm->qrAux.exec();
    m_frame->AbreLista();
    aviso(QString::fromUtf8("Operação Realizada com Sucesso!"));
}

void TFrmAgPoliticoUnidade::DBEdit1Exit()
{
    m_agente->confere();
}

void TFrmAgPoliticoUnidade::DBEdit2Exit()
{
    m_unidade->confere();
}

void TFrmAgPoliticoUnidade::btnPastaClick()
{
    m_agente->escolhe();
}

void TFrmAgPoliticoUnidade::btnPasta1Click()
{
    m_unidade->escolhe();
}

bool TFrmAgPoliticoUnidade::btnPasta2Click()
{
    // The checks run in order: an agent read and registered, a start date, a period PeriodFields
    // accepts, then the question. A read that is not ready just returns; every other failure shows
    // a message, and nothing is written.
    const platform::ui::CodigoLido agenteLido = m_agente->le();
    if (!agenteLido.pronto)
        return false;
    if (!agenteLido.registro) {
        aviso(QString::fromUtf8("Selecione um Agente Político Antes de Continuar!, Operação Cancelada."));
        return false;
    }
    if (ui->EvDBDateEdit1->vazio()) {
        aviso(QString::fromUtf8("Data Inicial não pode Ser Vázia!, Operação Cancelada."));
        return false;
    }
    // The same refusal the end-date rule gives on "&Ok", checked here before any record is
    // changed.
    if (const QString recusa = m_periodo->refusal(); !recusa.isEmpty()) {
        aviso(recusa);
        ui->EvDBDateEdit2->setFocus();
        return false;
    }
    if (platform::ui::question(kTitulo, m_def.perguntaTodas, this) != platform::ui::mrYes)
        return false;
    // MEXER, read from the reopened client query, selects the exercise whose units are listed;
    // SelecaoUnidades and ParametrosUnidades supply the query and its bound values.
    dm->qrCliente.close();
    dm->qrCliente.open();
    const QString mexer = dm->qrCliente.asString(QStringLiteral("MEXER"));
    platform::ClientDataSet& unidades = dm->cdsAux;
    unidades.Close();
    unidades.setCommandText(SelecaoUnidades({}, false));
    const QVariantMap parametros = ParametrosUnidades(mexer);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        unidades.setParam(it.key(), it.value());
    unidades.Open();
    if (unidades.IsEmpty()) {
        unidades.Close();
        aviso(QString::fromUtf8("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!"));
        return false;
    }
    // The values are copied out before the loop because Append moves the dataset to a new blank
    // record. The end date is null whenever its edit is empty, whatever the field holds.
    const QVariant agente = m_edicao.FieldByName(QStringLiteral("CODIGO_AG")).Value();
    const QVariant cpf = m_edicao.FieldByName(QStringLiteral("CPF")).Value();
    const QVariant nome = m_edicao.FieldByName(QStringLiteral("NOME")).Value();
    const QVariant inicio = m_edicao.FieldByName(QStringLiteral("DTINI")).Value();
    const QVariant fim = ui->EvDBDateEdit2->vazio() ? QVariant() : m_edicao.FieldByName(QStringLiteral("DTFIM")).Value();
    // The record on screen takes the first unit and keeps its key; every
    // other unit is a new record. All of them are written together.
    bool primeiro = true;
    // With units A, B and C, the record on screen becomes the A record, and two appended records
    // take B and C.
    for (unidades.First(); !unidades.Eof(); unidades.Next()) {
        if (!primeiro)
            m_edicao.Append();
        // Edit is called only from Browse; a record already being inserted or edited is written in
        // place.
        if (m_edicao.State() == platform::DataSetState::Browse)
            m_edicao.Edit();
        m_edicao.FieldByName(QStringLiteral("CODIGO_AG")).setValue(agente);
        m_edicao.FieldByName(QStringLiteral("CPF")).setValue(cpf);
        m_edicao.FieldByName(QStringLiteral("NOME")).setValue(nome);
        m_edicao.FieldByName(QStringLiteral("NOME_UNIDADE")).setValue(unidades.FieldByName(QStringLiteral("NOME")).Value());
        m_edicao.FieldByName(QStringLiteral("UNIDADE")).setValue(unidades.FieldByName(QStringLiteral("CODLO")).AsString().trimmed());
        m_edicao.FieldByName(QStringLiteral("DTINI")).setValue(inicio);
        m_edicao.FieldByName(QStringLiteral("DTFIM")).setValue(fim);
        try {
            // Records posted earlier in this loop are not undone when a later Post fails.
            m_edicao.Post();
        } catch (const platform::Error&) {
            unidades.Close();
            return false;   // shown by the dataset's handler; the edit goes on
        }
        primeiro = false;
    }
    unidades.Close();
    AvisoGravacao resultado;
    resultado.titulo = kTitulo;
    resultado.sucesso = m_def.sucessoTodas;
    // Rows that Grava refuses are named by descreveTermo from the values carried in the error.
    resultado.registro = [](const platform::RefusedRow& r) { return descreveTermo(r.error.values); };
    // Refused: nothing is written and every record stays pending for the
    // user to correct or cancel.
    if (!Grava(Transacao->connection(), {&m_edicao}, resultado, this))
        return false;
    // Saved: the list is read again and the screen browses.
    m_frame->Salva(PedidoSalvar::Tela);
    return true;
}
