/*
 * Drives a generation run. Executa reads the exercise, checks the choices and the output folder,
 * saves the settings, loads the court tables and walks the checks of kEtapas. It then resets the
 * data module, writes each step's file and reports a verdict. All contact with the user goes
 * through TelaGeracao, whose defaults show message boxes and ignore progress. State passes through
 * the data module (messages, flags, prefix, paths) and the shared error-log dataset, which is
 * saved to caminhoLog once the run gets past the checks.
 */
#include "sagres/ExecucaoSagres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "core/uRetornaCaminho.h"
#include "core/uTabelasTCE.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/replacingfile.h"
#include "platform/report/report_run.h"
#include "platform/text.h"
#include "sagres/PassosArquivos.h"
#include "sagres/PastaDeSaida.h"
#include "sagres/VerificacoesSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"

namespace sagres {

using platform::ui::Icon;
using platform::ui::MessageBoxRequest;
namespace ui = platform::ui;

// ---- default window behaviour

int TelaGeracao::mensagem(const MessageBoxRequest& caixa)
{
    // Shows the box and returns the button the user pressed.
    return ui::showMessage(caixa);
}

int TelaGeracao::pergunta(const MessageBoxRequest& caixa, int)
{
    // The default ignores the int argument, the answer each caller names as preferred, and asks
    // like any other message.
    return mensagem(caixa);
}

int TelaGeracao::dialogoDiario(const QString& texto)
{
    // Yes is labelled "vou efetuar" and No "já efetuei". verificacoes stops on mrYes and shows
    // FMsgAux on mrNo.
    return mensagem({QStringLiteral("BREVANT"), texto, Icon::Information, ui::btYes | ui::btNo, 0,
                     {textos::vouEfetuar, textos::jaEfetuei}});
}

void TelaGeracao::visualiza(platform::report::Report& relatorio)
{
    // Runs the report with the folder that RetornaCaminho gives for "RTM".
    platform::report::ReportRun(relatorio, RetornaCaminho(QStringLiteral("RTM"))).print();
}

// The progress and status hooks do nothing by default, so progress shows only on a screen that
// overrides them.
void TelaGeracao::foco(const QString&) {}
void TelaGeracao::processaEventos() {}
void TelaGeracao::inicioArquivos(int) {}
void TelaGeracao::estatus(const QString&, const QString&) {}
void TelaGeracao::naoGravado(const QString& arquivo, const QString&)
{
    // By default a file that was not written shows status "0" and the reason is dropped.
    estatus(arquivo, QStringLiteral("0"));
}
void TelaGeracao::legenda(const QString&) {}
void TelaGeracao::passoConcluido(int) {}
void TelaGeracao::resultado(bool, bool) {}
void TelaGeracao::instrucoesJaneiro() {}
void TelaGeracao::fim() {}

// ---- the run

namespace {

// The section of MORVAPARAM.INI where gravaParametros keeps the path and the unit.
const QString kSecao = QStringLiteral("MORVA_2014");

MessageBoxRequest caixa(const QString& titulo, const QString& texto, Icon icone, int botoes = ui::btOk)
{
    // Default button index 0 and no custom button captions.
    return {titulo, texto, icone, botoes, 0, {}};
}

// How a failed check ends.
enum class Desfecho {
    Para,                 // message, stop
    RelatorioPergunta,    // message, report, "interrupt?": Yes stops
    Diario,               // the diary dialog
    ConfirmaContinua,     // "continue anyway?": No stops
    Aviso                 // message, go on
};

// One row of kEtapas: the VerificacoesSagres member to call and how its failure ends. `relatorio`
// picks the report and its dataset for RelatorioPergunta, and `jaEfetueiPara` matters only for
// Diario.
struct Etapa {
    bool (VerificacoesSagres::*verifica)();
    Desfecho desfecho;
    const char* titulo;            // nullptr: plain message
    Icon icone;
    RelatorioProblema relatorio = RelatorioProblema::RelErro;
    bool jaEfetueiPara = false;    // diary dialog: "&Já efetuei!" stops
};

// The checks in the run's order with their outcome on failure.
const Etapa kEtapas[] = {
    {&VerificacoesSagres::verificaUnidadeOrcamentaria, Desfecho::RelatorioPergunta, "Atenção", Icon::Information,
     RelatorioProblema::RelErro},
    {&VerificacoesSagres::verificaTabelasVazias, Desfecho::Para, "Lançamento interrompido!!!", Icon::Warning},
    {&VerificacoesSagres::verificaOrdemPagamento, Desfecho::Diario, nullptr, Icon::None,
     RelatorioProblema::RelErro, true},
    {&VerificacoesSagres::verificaRateioPagamento, Desfecho::Diario, nullptr, Icon::None,
     RelatorioProblema::RelErro, false},
    {&VerificacoesSagres::verificaTipoEntidade, Desfecho::Para, "Lançamento interrompido!!!", Icon::Warning},
    {&VerificacoesSagres::verificaPagtoChequeConta, Desfecho::RelatorioPergunta, nullptr, Icon::None,
     RelatorioProblema::ppReport},
    {&VerificacoesSagres::verificaLancamentosDiario, Desfecho::ConfirmaContinua, nullptr, Icon::Question},
    {&VerificacoesSagres::verificaDataFinal, Desfecho::ConfirmaContinua, nullptr, Icon::Question},
    {&VerificacoesSagres::verificaRelacionamentoEntidades, Desfecho::Para, nullptr, Icon::None},
    {&VerificacoesSagres::verificaOrdenadores, Desfecho::Para, nullptr, Icon::None},
    {&VerificacoesSagres::verificaRestos, Desfecho::RelatorioPergunta, nullptr, Icon::None,
     RelatorioProblema::RelRestos},
    {&VerificacoesSagres::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE, Desfecho::Aviso, "Atenção", Icon::Warning},
    {&VerificacoesSagres::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE, Desfecho::Aviso, "Atenção", Icon::Warning},
    {&VerificacoesSagres::verificaBalancete, Desfecho::Para, "Erro", Icon::Error},
    {&VerificacoesSagres::verificaContas, Desfecho::RelatorioPergunta, nullptr, Icon::None,
     RelatorioProblema::RelContas},
};

QString tituloExecucao(const char* t)
{
    // A null title gives an empty one.
    return t ? QString::fromUtf8(t) : QString();
}

platform::ClientDataSet& dadosDoRelatorio(VerificacoesSagres& v, RelatorioProblema r)
{
    // Picks the dataset a check's report is built from; RelErro and any kind not listed use
    // cdsErro.
    switch (r) {
    case RelatorioProblema::ppReport: return v.cdsCheques;
    case RelatorioProblema::RelRestos: return v.cdsRESTOS;
    case RelatorioProblema::RelContas: return v.cdsXMLConta;
    default: return v.cdsErro;
    }
}

// Guard of the final part: runs whatever way the run ends.
struct Final {
    TelaGeracao& tela;
    // fim() runs from the destructor, so every return, the Abort handler and any exception that
    // leaves Executa all reach it.
    ~Final() { tela.fim(); }
};

} // namespace

ExecucaoGeracao::ExecucaoGeracao(TdmGeraArquivoTxt& modulo, VerificacoesSagres& verificacoes,
                                 platform::ClientDataSet& cdsXML_Erros, TelaGeracao& t)
    : dm(modulo), v(verificacoes), erros(cdsXML_Erros), tela(t)
{
}

void ExecucaoGeracao::Executa(const EscolhasGeracao& e)
{
    // Declared first, so it is destroyed after every other local of Executa.
    Final final{tela};

    // The log of an earlier run never stands for this one, however it ends.
    if (caminhoLog.isEmpty())
        caminhoLog = CaminhoLogErros();
    // caminhoLog is computed once and kept on the object. A run that stops before step 9 leaves no
    // log file at all.
    QFile::remove(caminhoLog);

    // 1-2. exercise and choices
    {
        // An empty CADCLI leaves ANO empty instead of failing.
        platform::Query q(dm.conexao());
        q.setSql(QStringLiteral("SELECT MEXER FROM CADCLI"));
        q.open();
        dm.ANO = q.eof() ? QString() : q.asString(QStringLiteral("MEXER")).trimmed();
    }
    // The choices are stored in camposValidacao before the checks of step 3 are called.
    dm.camposValidacao.MesSagresIndex = e.mesIndex;
    dm.camposValidacao.MesSagres = e.referencia;
    dm.camposValidacao.Empresa = e.empresa;
    dm.camposValidacao.Unidade = e.unidade;

    // 3. required choices, entity and unit, and the closing of the year
    if (!v.verificaCamposObrigatorios() || !v.verificaEntidadeEUnidade() || !v.verificaCompetencia13()) {
        // The checks short-circuit: the first one that fails supplies MsgErro and ComponenteFocus,
        // and the later ones are not run.
        tela.mensagem(caixa(QString::fromUtf8("Atenção"), dm.MsgErro, Icon::Information));
        tela.foco(dm.ComponenteFocus);
        return;
    }
    // 4-6. folder, settings, court tables
    // A name the settings file could not keep, nor a listing show.
    const QString recusa = platform::outputFolderRefusal(e.caminho);
    // The path is refused before any lock is sought, so a bad name never reaches
    // PreparaPastaDeSaida.
    if (!recusa.isEmpty()) {
        tela.mensagem(caixa(QString::fromUtf8("Atenção"), recusa, Icon::Warning));
        tela.foco(QStringLiteral("edCaminho"));
        return;
    }
    // Held until the files are written: no other run writes into the folder
    // meanwhile.
    std::optional<platform::OutputFolderLock> trava = preparaPasta(e);
    // An empty lock ends the run; preparaPasta has already moved the focus to the path field.
    if (!trava)
        return;
    // The settings are written only after the folder is accepted, and before the tables and
    // checks, so they are kept even when a check stops the run.
    gravaParametros(e);
    if (!carregaTabelas())
        return;
    // 7. checks
    if (!verificacoes(e))
        return;
    // 8. January marks
    dm.atualizaTabelasDataInserir();
    // 9. error log
    QFile::remove(caminhoLog);
    // The log dataset is recreated empty and saved at once, so from here a log file exists even if
    // writing stops.
    CriaLogErros(erros);
    SalvaLogErros(erros, caminhoLog);
    // 10-14. reset and prefix
    const bool fechamento = e.referencia.left(2) == QLatin1String("13");
    // These flags are cleared before any writer runs; veredito reads ComErro, and the cancel tests
    // read Parar.
    dm.ARQUIVOEXPORTAR = false;
    dm.ComErro = false;
    dm.Parar = false;
    dm.EsqueceTiposDocFinanceiro();
    // The progress total is the number of file steps, or 2 for the closing.
    tela.inicioArquivos(fechamento ? 2 : int(PassosArquivos().size()));
    dm.atualizaDesconCLASSPI();
    // Must be set before the writers, whose zero fillers read dm.zeros row by row.
    dm.zeros = QStringLiteral("000000");
    dm.camposValidacao.Unidade = e.unidade;
    // passo puts this prefix in front of each step's file name.
    dm.PREFIXO = dm.MontaPrefixo();
    // Files land inside the chosen folder, whether or not it was typed with
    // its trailing separator.
    dm.CaminhoTXT = platform::includeTrailingSeparator(e.caminho) + dm.PREFIXO;
    // 15. a cancel pressed before the files
    tela.processaEventos();
    // processaEventos runs first, so a cancel pressed during the checks has set Parar by now.
    if (dm.Parar) {
        tela.mensagem(caixa(QString::fromUtf8("Atenção"), textos::operacaoCancelada, Icon::Information));
        return;
    }
    // 16. options
    dm.camposValidacao.CheckEmpresaAtivado = e.somentePrefeitura;
    // The options are stored after the cancel test, so only the writers see them.
    dm.camposValidacao.CheckInicialAtivado = e.naoIniciais;
    dm.camposValidacao.CheckElencoAtivado = e.elenco;
    // 17. files and verdict
    try {
        // For the closing this skips straight to the verdict.
        if (!fechamento)
            arquivos();
        // The lock is released before the verdict's messages.
        trava.reset();   // the verdict's boxes keep no other run waiting
        veredito();
        // A January reference ("01…") adds the instructions after the verdict, also for a failed
        // run.
        if (e.referencia.left(2) == QLatin1String("01")) {
            tela.mensagem(caixa(QString::fromUtf8("Instruções"), textos::instrucoesJaneiro, Icon::Information));
            tela.instrucoesJaneiro();
        }
    } catch (const platform::Abort&) {
        // An Abort from arquivos, raised when Parar is set between steps, skips the verdict; the
        // lock is released before the message.
        trava.reset();
        tela.mensagem(caixa(QStringLiteral("Gerando Arquivo"), textos::canceladaPeloUsuario, Icon::Error));
    }
    // The log is saved again after a finished or cancelled run, with every row the writers added.
    // Any exception other than Abort leaves Executa before this line.
    SalvaLogErros(erros, caminhoLog);
}

QStringList ArquivosDaGeracao(const QString& pasta, const QString& unidade, const QString& referencia,
                              const QString& exercicio)
{
    // The closing writes no files, so the folder has no names to check.
    if (referencia.left(2) == QLatin1String("13"))
        return {};
    // Each name is the folder, the prefix for this unit, reference and exercise, and one step's
    // file name, in step order.
    const QString prefixo = platform::includeTrailingSeparator(pasta)
                            + TdmGeraArquivoTxt::PrefixoDosArquivos(unidade, referencia, exercicio);
    QStringList arquivos;
    for (const PassoArquivo& p : PassosArquivos())
        arquivos << prefixo + p.arquivo;
    return arquivos;
}

// The folder and the run's names in it are checked before anything is
// written (the settings, the January marks, the error log, the files), and
// the folder's lock taken.
std::optional<platform::OutputFolderLock> ExecucaoGeracao::preparaPasta(const EscolhasGeracao& e)
{
    // Questions from the folder preparation prefer Yes, and its plain messages return nothing.
    const DialogosPasta dialogos{[this](const MessageBoxRequest& c) { return tela.pergunta(c, ui::mrYes); },
                                 [this](const MessageBoxRequest& c) { tela.mensagem(c); }};
    std::optional<platform::OutputFolderLock> trava =
        PreparaPastaDeSaida(e.caminho, dialogos, ArquivosDaGeracao(e.caminho, e.unidade, e.referencia, dm.Mexer));
    if (!trava)
        tela.foco(QStringLiteral("edCaminho"));
    return trava;
}

void ExecucaoGeracao::gravaParametros(const EscolhasGeracao& e)
{
    // A set pastaParametros replaces the folder that RetornaCaminho gives for "D".
    const QString pasta = pastaParametros.isEmpty() ? RetornaCaminho(QStringLiteral("D")) : pastaParametros;
    platform::IniFile ini(platform::findFileNoCase(pasta, QStringLiteral("MORVAPARAM.INI")));
    ini.writeString(kSecao, QStringLiteral("CAMINHO"), e.caminho);
    ini.writeString(kSecao, QStringLiteral("UNIDADE"), e.unidade);
}

bool ExecucaoGeracao::carregaTabelas()
{
    // Short-circuit: when the element table fails, the source table is not loaded. Either failure
    // gives the same message.
    if (CarregaTabelaTCE(dm.cdsElemXML, TabelaTCE::ElementoDespesa)
        && CarregaOuCriaTabelaTCE(cdsXML_FONTE, TabelaTCE::FonteRecurso))
        return true;
    tela.mensagem(caixa(QString::fromUtf8("ATENÇÃO"), textos::arquivoXmlNaoEncontrado, Icon::Information));
    return false;
}

bool ExecucaoGeracao::verificacoes(const EscolhasGeracao& e)
{
    for (const Etapa& etapa : kEtapas) {
        // The unit and the option are copied from the choices again just before this check,
        // replacing whatever camposValidacao held.
        if (etapa.verifica == &VerificacoesSagres::verificaPagtoChequeConta) {
            dm.camposValidacao.Unidade = e.unidade;
            dm.camposValidacao.CheckEmpresaAtivado = e.somentePrefeitura;
        }
        // Calls the member on `v`; true goes on to the next check.
        if ((v.*etapa.verifica)())
            continue;
        const QString t = tituloExecucao(etapa.titulo);
        switch (etapa.desfecho) {
        // Para and Aviso show the same box, but only Para stops the run.
        case Desfecho::Para:
            tela.mensagem(caixa(t, dm.MsgErro, etapa.icone));
            return false;
        case Desfecho::Aviso:
            tela.mensagem(caixa(t, dm.MsgErro, etapa.icone));
            break;
        case Desfecho::ConfirmaContinua:
            // Any answer but Yes, a closed box included, stops the run.
            if (tela.pergunta(caixa(t, dm.MsgPergunta, etapa.icone, ui::btYes | ui::btNo), ui::mrYes) != ui::mrYes)
                return false;
            break;
        case Desfecho::Diario: {
            // Yes stops. No shows FMsgAux and stops only where jaEfetueiPara is set (the
            // payment-order check). Any other result goes on.
            const int r = tela.dialogoDiario(dm.MsgErro);
            if (r == ui::mrYes)
                return false;
            if (r == ui::mrNo) {
                tela.mensagem(caixa(QString::fromUtf8("Atenção"), dm.FMsgAux, Icon::Warning));
                if (etapa.jaEfetueiPara)
                    return false;
            }
            break;
        }
        case Desfecho::RelatorioPergunta: {
            tela.mensagem(caixa(t, dm.MsgErro, etapa.icone));
            if (dm.MsgPergunta.isEmpty())
                return false;   // a refused entity or unit code: nothing to ask
            // The cheque report uses the header as it stands; every other report reads it again
            // first.
            if (etapa.relatorio != RelatorioProblema::ppReport)
                v.cabecalho = v.LeCabecalho();
            RelatorioMontado rel =
                MontaRelatorio(etapa.relatorio, dadosDoRelatorio(v, etapa.relatorio), v.cabecalho);
            tela.visualiza(*rel.report);
            // The question after an error report has no title.
            const QString tituloPergunta = etapa.relatorio == RelatorioProblema::RelErro
                ? QString() : QString::fromUtf8("Atenção");
            // Here the preferred answer is No, and Yes means interrupt the run.
            if (tela.pergunta(caixa(tituloPergunta, dm.MsgPergunta, Icon::Information, ui::btYes | ui::btNo), ui::mrNo)
                == ui::mrYes)
                return false;
            break;
        }
        }
    }
    // Every check passed, or its failure was accepted.
    return true;
}

void ExecucaoGeracao::arquivos()
{
    // feitos counts the finished steps for the screen's progress.
    int feitos = 0;
    for (const PassoArquivo& p : PassosArquivos()) {
        passo(p);
        tela.passoConcluido(++feitos);
        tela.processaEventos();
        // Parar is tested only after a step, so a cancel takes effect between files and the files
        // already written stay.
        if (dm.Parar)
            throw platform::Abort();
    }
}

void ExecucaoGeracao::passo(const PassoArquivo& p)
{
    const QString arquivo = dm.PREFIXO + p.arquivo;
    tela.estatus(arquivo, QStringLiteral("2"));
    tela.legenda(p.legenda);
    // Cleared for each step, so no file's status carries the counts or failure reason of the one
    // before.
    dm.FalhaArquivo.clear();
    dm.LinhasGravadas = 0;
    dm.BytesGravados = 0;
    // A step without a writer still gets a status from StatusDoPasso.
    if (p.escritor)
        p.escritor(dm, erros);
    // A non-empty FalhaArquivo means the file was not written, and naoGravado gets the reason
    // instead of a status.
    if (dm.FalhaArquivo.isEmpty())
        tela.estatus(arquivo, StatusDoPasso(p, dm));
    else
        tela.naoGravado(arquivo, dm.FalhaArquivo);
}

void ExecucaoGeracao::veredito()
{
    // GerouArquivos alone decides which verdict is shown.
    if (dm.GerouArquivos()) {
        tela.mensagem(caixa(QStringLiteral("Resultado..."), dm.MsgSucesso, Icon::Information));
        if (!dm.FMsgAux.isEmpty())
            tela.mensagem(caixa(QString(), dm.FMsgAux, Icon::Information));
        tela.resultado(true, false);
    } else {
        tela.mensagem(caixa(QStringLiteral("Resultado..."), dm.MsgErro, Icon::Warning));
        // On failure the screen also gets ComErro, which the writers' errors set.
        tela.resultado(false, dm.ComErro);
    }
}

} // namespace sagres
