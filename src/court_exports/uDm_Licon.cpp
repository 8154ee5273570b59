#include "court_exports/uDm_Licon.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>

#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uRetornaCaminho.h"
#include "core/uTraduzErroBanco.h"
#include "court_exports/LiconArquivos.h"
#include "court_exports/LiconDevidos.h"
#include "court_exports/LiconInstalacao.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/inputfile.h"
#include "platform/outputfolderlock.h"
#include "platform/replacingfile.h"
#include "platform/spreadsheet.h"
#include "platform/text.h"
#include "platform/ui/messagebox.h"

TdmLicon* dmLicon = nullptr;

namespace {

const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso.");
const QString kCancelada = QStringLiteral("Operação Cancelada pelo Usuário.");

// Adds a line and the empty line after it.
void Linha(QStringList& lista, const QString& texto)
{
    lista << texto << QString();
}

// The code as a whole number, or false.
bool CodigoInteiro(const QString& texto, int& numero)
{
    return platform::TryStrToInt(platform::trimWin(texto), numero);
}

QDate DataFim(const QString& texto)
{
    QDate data;
    if (!platform::TryStrToDate(platform::trimWin(texto), data))
        return {};
    return data;
}

// The records of the choice already sent that a run up to the end would
// take were they not marked: closed tenders and signed contracts of released
// tenders, with their sending date.
const char kLicitacoesEnviadas[] =
    "select a.NLICITACAO, l.NUMPRO, l.ANO, a.DTENVIO_TCE from CADLICITACAO a inner join CADLIC l on l.NUMLIC = a.NUMLIC "
    "where a.ENVIOU_TCE = 'S' and l.COMP = '3' and l.DATAE <= :FIM [condicao l.] "
    "order by a.DTENVIO_TCE, l.ANO, l.NUMPRO";
const char kContratosEnviados[] =
    "select a.CODIGO, a.DTENVIO_TCE from CONTRATOS a inner join CADLICITACAO x on x.NLICITACAO = a.NUMLIC "
    "inner join CADLIC z on z.NUMLIC = x.NUMLIC where a.ENVIOU_TCE = 'S' and a.DTASSI <= :FIM "
    "and z.LIBERACOMPRA = 'S' [condicao a.] order by a.DTENVIO_TCE, a.CODIGO";
// How many records a message names; the rest are counted.
constexpr int kEnviadosNomeados = 20;
// How long a run waits for another run of its installation that writes some
// of its workbooks, and how often it looks whether that run is done.
constexpr qint64 kEsperaMaximaMs = 20 * 60 * 1000;
constexpr int kIntervaloMs = 1000;

QString DataEnvio(const QDate& data)
{
    return data.isValid() ? platform::DateToStr(data) : QStringLiteral("data não informada");
}

// The first lines of a list for a message, the rest counted.
QString Nomeados(const QStringList& linhas)
{
    QString texto = linhas.mid(0, kEnviadosNomeados).join(QLatin1Char('\r'));
    if (linhas.size() > kEnviadosNomeados)
        texto += QStringLiteral("\re mais %1.").arg(linhas.size() - kEnviadosNomeados);
    return texto;
}

} // namespace

TdmLicon::TdmLicon(platform::Connection* conexao) : m_conexao(conexao ? conexao : &dm->Conexao)
{
    dspAux = std::make_unique<platform::Provider>(*m_conexao);
    cdsAux.setProvider(dspAux.get());
    PreparaListas();
}

TdmLicon::~TdmLicon() = default;

QString TdmLicon::CaminhoPorTipo(const QString& tipo) const
{
    return RetornaCaminho(tipo);
}

bool TdmLicon::TEM_ERRO(const QString& vdtFim, const QString& vEmpresa, const QString& vGrupo, int vcbGeraLiConPor)
{
    mErroLista.clear();
    const bool porGrupo = vcbGeraLiConPor == 1;
    bool grupoVazio = false;
    int codigo = 0;
    if (porGrupo) {
        if (TextoVazio(vGrupo)) {
            Linha(mErroLista, QStringLiteral("Grupo de Entidade Contábil não Informado."));
        } else if (!CodigoInteiro(vGrupo, codigo)) {
            Linha(mErroLista, QStringLiteral("Grupo de Entidade Contábil Inválido: \"%1\".").arg(vGrupo));
        } else {
            const QString grupo = FiltroGrupoEmpresas(QStringLiteral("TABEMPRESA."), QString::number(codigo));
            if (!grupo.isEmpty()) {
                FILTRO_EMPRESA = QStringLiteral(" AND ") + grupo;
            } else {
                // Nothing is generated for a group without entities.
                MensagemBotoes(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!"),
                               mtInformation, platform::ui::btOk);
                grupoVazio = true;
            }
        }
    } else {
        if (TextoVazio(vEmpresa))
            Linha(mErroLista, QStringLiteral("Entidade Contábil não Informada."));
        else if (!CodigoInteiro(vEmpresa, codigo))
            Linha(mErroLista, QStringLiteral("Entidade Contábil Inválida: \"%1\".").arg(vEmpresa));
        else
            FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '%1' ").arg(codigo);
    }
    if (!DataFim(vdtFim).isValid())
        Linha(mErroLista, QStringLiteral("Data Final não Informada ou Inválida."));

    const QString pasta = CaminhoPorTipo(QStringLiteral("TD"));
    for (const licon::ConfiguracaoLicon& c : licon::ConfiguracoesLicon()) {
        const QString modelo = QString::fromUtf8(c.modelo);
        // A template that is there but cannot be read (a pipe, a device or a
        // folder in its place) is named for what it is, not as missing.
        platform::InputFile leitura;
        QString erro;
        if (!platform::somethingAt(pasta + modelo))
            erro = QStringLiteral("ERRO: Planilha Ecel [ %1 ] não encontrada no diretório: %2.").arg(modelo, pasta);
        else if (leitura.open(pasta + modelo, platform::FileKind::Workbook) != platform::InputFile::Opened)
            erro = QStringLiteral("ERRO: ") + leitura.failureText();
        if (!erro.isEmpty())
            mErroLista << erro << QStringLiteral("SOLUÇÃO: Atualize os Arquivos Auxiliares(AUXTD).") << QString();
    }
    return !mErroLista.isEmpty() || grupoVazio;
}

bool TdmLicon::GERA_LICON(const QString& vdtFim, const QString&, const QString&, const QString& vDir)
{
    ComErro = false;
    Parar = false;
    UltimoResultado = {};
    if (Acompanha)
        Acompanha->inicioRun();
    auto termina = [this] {
        if (Acompanha)
            Acompanha->fimRun();
    };

    m_fim = DataFim(vdtFim);
    sDtFim = vdtFim;
    sDtFim.replace(QLatin1Char('/'), QLatin1Char('.'));
    CaminhoPlanilha = vDir;
    if (!CaminhoPlanilha.isEmpty() && !CaminhoPlanilha.endsWith(QLatin1Char('/')))
        CaminhoPlanilha += QLatin1Char('/');

    int erroPasta = 0;
    if (CaminhoPlanilha.isEmpty() || !platform::canCreateFileIn(CaminhoPlanilha, erroPasta)) {
        MensagemBotoes(QStringLiteral("Não é possível gravar os arquivos do LiCon na pasta \"%1\": %2.\r"
                                      "Verifique se a pasta existe e permite gravação.")
                           .arg(vDir, platform::systemErrorText(CaminhoPlanilha.isEmpty() ? ENOENT : erroPasta)),
                       mtError, platform::ui::btOk);
        termina();
        return false;
    }

    licon::ExecucaoLicon execucao;
    execucao.conexao = m_conexao;
    execucao.fim = m_fim;
    execucao.filtroEmpresa = FILTRO_EMPRESA;
    execucao.pasta = CaminhoPlanilha;
    execucao.pastaModelos = CaminhoPorTipo(QStringLiteral("TD"));
    execucao.calc = &Calc;
    execucao.iniciador = Iniciador;
    execucao.sempreSalvar = SempreSalvar;
    execucao.acompanha = Acompanha;
    execucao.parar = [this] { return Parar; };

    bool completo = false;
    try {
        // One run at a time writes into the folder (held until the run ends).
        const platform::OutputFolderLock trava = platform::lockOutputFolder(CaminhoPlanilha);
        // Who holds each workbook of the folder, what is due and which
        // workbooks it asks for, before anything is written.
        // A database that keeps no identifier and that the folder's list names
        // by its very file on its server and its CNPJs is a backup of that
        // installation, restored.
        licon::DonosDasPlanilhas donos(CaminhoPlanilha,
                                       licon::EstaInstalacao(*m_conexao, [this](const licon::InstalacaoLicon& semId) {
                                           return licon::IdentificadorAnotado(CaminhoPlanilha, semId);
                                       }));
        const QList<licon::RegistroDevido> devidos = licon::RegistrosDevidos(*m_conexao, m_fim, FILTRO_EMPRESA);
        QList<licon::PlanilhaPlanejada> planilhas = licon::PlanejaPlanilhas(licon::ConfiguracoesLicon(), execucao);
        Reserva(donos, planilhas);
        GeraPlanilhas(donos, execucao, planilhas);
        Entrega(donos, devidos, !planilhas.isEmpty());
        UltimoResultado.recusadas = donos.recusadas();
        if (!UltimoResultado.produzidos.isEmpty())
            CaminhoPlanilhaArq = UltimoResultado.produzidos.last();
        completo = Conclui();
    } catch (const platform::Abort&) {
        MensagemBotoes(kCancelada, mtInformation, platform::ui::btOk);
    } catch (const platform::Error& e) {
        ComErro = true;
        MensagemBotoes(QStringLiteral("O seguinte erro ocorreu:\r\r") + TextoErro(e), mtError, platform::ui::btOk);
        termina();
        throw;
    }
    termina();
    return completo;
}

// The workbooks whose names were reserved, then those another run of this
// installation held. A run that stops (cancelled, failed) delivers nothing:
// its own names go back.
void TdmLicon::GeraPlanilhas(licon::DonosDasPlanilhas& donos, licon::ExecucaoLicon& execucao,
                             QList<licon::PlanilhaPlanejada>& planilhas)
{
    try {
        Escreve(execucao, planilhas);
        AguardaOutraExecucao(donos, execucao, planilhas);
        if (Acompanha)
            Acompanha->processa();
        if (Parar)
            throw platform::Abort();
    } catch (...) {
        if (!planilhas.isEmpty())
            donos.desisteDasReservas();
        throw;
    }
}

// Kind by kind.
void TdmLicon::Escreve(licon::ExecucaoLicon& execucao, const QList<licon::PlanilhaPlanejada>& planilhas)
{
    const QList<licon::ConfiguracaoLicon>& tipos = licon::ConfiguracoesLicon();
    for (int i = 0; i < tipos.size(); ++i)
        licon::GeraTipo(tipos[i], execucao, DoTipo(planilhas, i), UltimoResultado, i + 1, int(tipos.size()));
}

// A name another run of this installation reserved is that run's while it
// runs. This run waits for it: once that run has delivered the record it is
// told as delivered by the other; once that run gave the name back or
// stopped, this run reserves and writes it. A name still held after the
// longest wait leaves its record due here, saying so (this run cannot tell
// whether the other will deliver it).
void TdmLicon::AguardaOutraExecucao(licon::DonosDasPlanilhas& donos, licon::ExecucaoLicon& execucao,
                                   QList<licon::PlanilhaPlanejada>& planilhas)
{
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        QList<int> aguardadas;
        for (int i = 0; i < planilhas.size(); ++i)
            if (planilhas[i].emOutraExecucao)
                aguardadas << i;
        if (aguardadas.isEmpty())
            return;
        if (espera.elapsed() >= kEsperaMaximaMs) {
            QList<licon::PlanilhaPlanejada> desistidas;
            for (int i : std::as_const(aguardadas)) {
                planilhas[i].emOutraExecucao = false;
                planilhas[i].recusa += QStringLiteral(", e esta esperou %1 minutos por ela: gere de novo quando ela "
                                                      "terminar")
                                           .arg(kEsperaMaximaMs / 60000);
                desistidas << planilhas[i];
            }
            Escreve(execucao, desistidas);   // each named with its reason, none written
            return;
        }
        if (Acompanha)
            Acompanha->aguarda(QStringLiteral("Aguardando outra execução desta instalação, que grava %1 das planilhas "
                                              "desta nesta pasta...")
                                   .arg(aguardadas.size()));
        Pausa(kIntervaloMs);
        QList<licon::PlanilhaPlanejada> deNovo;
        for (int i : std::as_const(aguardadas))
            deNovo << planilhas[i];
        Reserva(donos, deNovo);
        QList<licon::PlanilhaPlanejada> agora;
        for (int k = 0; k < aguardadas.size(); ++k) {
            planilhas[aguardadas[k]] = deNovo[k];
            if (!deNovo[k].emOutraExecucao)
                agora << deNovo[k];
        }
        if (!agora.isEmpty())
            Escreve(execucao, agora);
    }
}

void TdmLicon::Pausa(int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < ms) {
        if (Acompanha)
            Acompanha->processa();
        if (Parar)
            throw platform::Abort();
        QThread::msleep(50);
    }
}

// The closing message of a run; true when every record due was delivered
// (or nothing was due).
bool TdmLicon::Conclui()
{
    if (UltimoResultado.marcados.isEmpty() && UltimoResultado.pendentes.isEmpty()
        && UltimoResultado.porOutraExecucao.isEmpty()) {
        MensagemBotoes(TextoNadaAEnviar() + TextoRecusadas(), mtInformation, platform::ui::btOk);
        return true;
    }
    if (!UltimoResultado.pendentes.isEmpty()) {
        ComErro = true;
        if (Acompanha)
            Acompanha->pendentes(UltimoResultado.pendentes);
        MensagemBotoes(TextoPendentes(), mtWarning, platform::ui::btOk);
        return false;
    }
    // Everything due was delivered by another run of this installation: this
    // one wrote nothing and says so.
    const QString abertura = UltimoResultado.marcados.isEmpty() && UltimoResultado.salvos.isEmpty()
                                 ? QStringLiteral("Nenhuma planilha foi gerada por esta execução: o que estava pendente "
                                                  "foi entregue por outra execução desta instalação.")
                                 : kSucesso;
    MensagemBotoes(abertura + TextoPorOutraExecucao() + TextoPlanilhas() + TextoRecusadas(), mtInformation,
                   platform::ui::btOk);
    return true;
}

// Every name of the run at once, under the folder's lock: runs into one
// folder at once then give what the same runs give one after the other.
void TdmLicon::Reserva(licon::DonosDasPlanilhas& donos, QList<licon::PlanilhaPlanejada>& planilhas)
{
    QList<licon::PlanilhaDaExecucao> nomes;
    for (const licon::PlanilhaPlanejada& p : std::as_const(planilhas))
        nomes.append({p.registro, p.nome});
    // A record another run delivered since this one read it is not written again.
    const QStringList motivos = donos.reserva(
        nomes, [this](const licon::RegistroLicon& r) { return licon::EnviadoEm(*m_conexao, r).has_value(); });
    for (int i = 0; i < motivos.size(); ++i) {
        planilhas[i].recusa = motivos[i];
        planilhas[i].emOutraExecucao = donos.emOutraExecucao(planilhas[i].nome);
    }
    licon::RecusaNaoSubstituiveis(CaminhoPlanilha, planilhas);
}

QList<licon::PlanilhaPlanejada> TdmLicon::DoTipo(const QList<licon::PlanilhaPlanejada>& planilhas, int tipo)
{
    QList<licon::PlanilhaPlanejada> doTipo;
    for (const licon::PlanilhaPlanejada& p : planilhas)
        if (p.tipo == tipo)
            doTipo << p;
    return doTipo;
}

// Under the folder's lock, from confirming the workbooks written to the
// marks: no other run's change of the list comes between the check that the
// list names each workbook as its record's and the mark of that record, and
// runs of this installation at once mark one after the other (the later one
// then finds what the first marked).
void TdmLicon::Entrega(licon::DonosDasPlanilhas& donos, const QList<licon::RegistroDevido>& devidos, bool naPasta)
{
    if (!naPasta) {
        licon::Apura(devidos, UltimoResultado);
        licon::SeparaEntreguesPorOutra(*m_conexao, UltimoResultado);
        return;
    }
    const licon::ResultadoLicon gerado = UltimoResultado;
    QStringList apagadas;
    donos.emSessao(
        [&] {
            UltimoResultado = gerado;
            licon::ConfirmaPlanilhas(donos, UltimoResultado);
            licon::Apura(devidos, UltimoResultado);
            // A record's workbook under a former name is no longer sent with it.
            UltimoResultado.apagadas = apagadas;
            licon::ApagaSubstituidas(donos, UltimoResultado);
            apagadas = UltimoResultado.apagadas;
        },
        [&] {
            MarcaEnviadosTCE();
            licon::SeparaEntreguesPorOutra(*m_conexao, UltimoResultado);
        });
}

QString TdmLicon::TextoPendentes() const
{
    QStringList pendentes;
    for (const licon::PendenciaLicon& p : UltimoResultado.pendentes)
        pendentes << licon::TextoPendencia(p);
    QString texto = QStringLiteral("Sem planilha gerada, continuam pendentes de envio ao TCE:\r") + Nomeados(pendentes);
    QStringList marcados;
    for (const licon::RegistroLicon& r : UltimoResultado.marcados)
        marcados << r.rotulo;
    if (marcados.isEmpty())
        texto += QStringLiteral("\r\rNenhuma licitação ou contrato foi marcado como enviado ao TCE.");
    else
        texto += QStringLiteral("\r\rCom suas planilhas geradas, marcados como enviados ao TCE em %1:\r")
                     .arg(platform::DateToStr(m_fim))
                 + Nomeados(marcados);
    return texto + TextoPorOutraExecucao() + TextoPlanilhas() + TextoRecusadas();
}

QString TdmLicon::TextoPorOutraExecucao() const
{
    if (UltimoResultado.porOutraExecucao.isEmpty())
        return {};
    QStringList entregues;
    for (const licon::PendenciaLicon& p : UltimoResultado.porOutraExecucao)
        entregues << licon::TextoPendencia(p);
    return QStringLiteral("\r\rEntregues por outra execução ao mesmo tempo que esta:\r") + Nomeados(entregues);
}

QString TdmLicon::TextoRecusadas() const
{
    if (UltimoResultado.recusadas.isEmpty())
        return {};
    return QStringLiteral("\r\rAnotações recusadas da lista das planilhas desta pasta (nenhuma foi seguida):\r")
           + Nomeados(UltimoResultado.recusadas);
}

QString TdmLicon::TextoPlanilhas() const
{
    QString texto;
    if (!UltimoResultado.salvos.isEmpty())
        texto += QStringLiteral("\r\rPlanilhas salvas:\r") + UltimoResultado.salvos.join(QLatin1Char('\r'));
    if (!UltimoResultado.apagadas.isEmpty())
        texto += QStringLiteral("\r\rPlanilhas anteriores apagadas (substituídas pelas novas do mesmo registro):\r")
                 + UltimoResultado.apagadas.join(QLatin1Char('\r'));
    if (!UltimoResultado.anteriores.isEmpty())
        texto += QStringLiteral("\r\rPlanilhas anteriores dos mesmos registros, anotadas por uma versão anterior do "
                                "programa, que não dizia a instalação, não apagadas (apague-as se forem desta "
                                "instalação):\r")
                 + UltimoResultado.anteriores.join(QLatin1Char('\r'));
    return texto;
}

QString TdmLicon::TextoNadaAEnviar()
{
    QStringList enviados;
    platform::Query q(*m_conexao);
    q.setSql(licon::ComCondicao(QString::fromLatin1(kLicitacoesEnviadas), FILTRO_EMPRESA));
    q.setParam(QStringLiteral("FIM"), m_fim);
    for (q.open(); !q.eof(); q.next())
        enviados << QStringLiteral("%1, enviada em %2")
                        .arg(licon::RotuloLicitacao(q.asString(QStringLiteral("NUMPRO")), q.asString(QStringLiteral("ANO")),
                                                    q.asString(QStringLiteral("NLICITACAO"))),
                             DataEnvio(q.asDate(QStringLiteral("DTENVIO_TCE"))));
    q.close();
    q.setSql(licon::ComCondicao(QString::fromLatin1(kContratosEnviados), FILTRO_EMPRESA));
    q.setParam(QStringLiteral("FIM"), m_fim);
    for (q.open(); !q.eof(); q.next())
        enviados << QStringLiteral("%1, enviado em %2")
                        .arg(licon::RotuloContrato(q.asString(QStringLiteral("CODIGO"))),
                             DataEnvio(q.asDate(QStringLiteral("DTENVIO_TCE"))));
    q.close();

    QString texto = QStringLiteral("Nada a enviar ao TCE até %1: nenhuma licitação encerrada ou contrato assinado "
                                   "está pendente de envio, nenhuma planilha foi gerada.")
                        .arg(platform::DateToStr(m_fim));
    if (enviados.isEmpty())
        return texto;
    return texto
           + QStringLiteral("\r\rJá enviados ao TCE (para gerá-los de novo, libere-os em "
                            "\"Liberar Licitação/Contrato\"):\r")
           + Nomeados(enviados);
}

// Only the records whose workbooks the run produced, each by its key, with
// the period end as sending date (a record whose status was turned by a
// click too), in one transaction: all of them or none.
void TdmLicon::MarcaEnviadosTCE()
{
    if (UltimoResultado.marcados.isEmpty())
        return;
    QList<licon::RegistroLicon> jaMarcados;
    m_conexao->startTransaction();
    try {
        for (const licon::RegistroLicon& r : UltimoResultado.marcados) {
            const bool contrato = r.tipo == licon::RegistroLicon::Tipo::Contrato;
            const int linhas = m_conexao->execute(
                contrato ? QStringLiteral("update CONTRATOS a set a.ENVIOU_TCE = 'S', a.DTENVIO_TCE = :FIM "
                                          "where a.CODIGO = :CHAVE and (a.ENVIOU_TCE is null or a.ENVIOU_TCE <> 'S')")
                         : QStringLiteral("update CADLICITACAO a set a.CADLIC = 'S', a.ENVIOU_TCE = 'S', "
                                          "a.DTENVIO_TCE = :FIM where a.NLICITACAO = :CHAVE "
                                          "and (a.ENVIOU_TCE is null or a.ENVIOU_TCE <> 'S')"),
                {{QStringLiteral("FIM"), m_fim}, {QStringLiteral("CHAVE"), r.chave}});
            if (linhas == 0)
                jaMarcados << r;
        }
        m_conexao->commit();
    } catch (...) {
        if (m_conexao->inTransaction())
            m_conexao->rollback();
        UltimoResultado.marcados.clear();
        throw;
    }
    // Marked meanwhile by another run of this installation (the workbook
    // this one wrote is its record's all the same), or gone from the
    // database since it was read.
    for (const licon::RegistroLicon& r : jaMarcados) {
        UltimoResultado.marcados.removeAll(r);
        if (const std::optional<QDate> enviado = licon::EnviadoEm(*m_conexao, r))
            UltimoResultado.porOutraExecucao.append({r, licon::EntreguePorOutra(*enviado)});
        else
            UltimoResultado.pendentes.append({r, QStringLiteral("não foi marcado: o registro não está mais no banco")});
    }
}

int TdmLicon::Executa(const QString& sql, const QVariantMap& parametros)
{
    return m_conexao->execute(licon::ComCondicao(sql, FILTRO_EMPRESA), parametros);
}
