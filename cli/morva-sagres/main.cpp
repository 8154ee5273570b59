// morva-sagres: runs a monthly SAGRES generation without a window, through
// the same run as the generation screen's "Gerar Arquivos" (checks, files,
// verdict); questions get the answer that goes on. Prints every box and one
// line per file.
//
//   morva-sagres --program-dir DIR --ref MM --entity E --unit U --out DIR
//                [--no-initial] [--elenco]
//
// Exit statuses as every command's (cli/common/saida.h, listed by --help):
// 1 when the run stopped (a check, a refused entity or unit code, an
// unwritable folder) or a file failed, with the verdict on standard error
// followed by the rows of the run's error log (there is no grid to open);
// 2 also for a --unit the court's files cannot take. Messages are in
// Portuguese.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "core/uRetornaCaminho.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CodigoUnidade.h"
#include "sagres/ExecucaoSagres.h"
#include "sagres/VerificacoesSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"

#include "Argumentos.h"
#include "EntidadeCadastrada.h"
#include "PastaDaExecucao.h"
#include "comando.h"
#include "inicio.h"
#include "SaidaNaoLida.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

QString leUmValor(platform::Connection& conexao, const QString& sql)
{
    platform::Query q(conexao);
    q.setSql(sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

// The rows of the run's error log, one a line, as the screen's error grid
// shows them: what was wrong and where (a file that was not written names
// itself and the reason), and what to do.
QString linhasDoLog(platform::ClientDataSet& erros)
{
    QStringList linhas;
    for (erros.First(); !erros.Eof(); erros.Next()) {
        const QString id = erros.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        const QString solucao = erros.FieldByName(QStringLiteral("SOLUCAO")).AsString().trimmed();
        QString linha = erros.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
        if (!id.isEmpty() && id != sagres::kIdVazio)
            linha += QStringLiteral(" [") + id + QLatin1Char(']');
        linha += QStringLiteral(": ") + erros.FieldByName(QStringLiteral("ERRO")).AsString().trimmed();
        if (!solucao.isEmpty())
            linha += QString::fromUtf8(" Solução: ") + solucao;
        linhas << linha;
    }
    return linhas.join(QLatin1Char('\n'));
}

// The run without a window: every box is printed, every question gets the
// answer that lets the run go on, reports are not shown, and one line per
// file is printed when its step ends: the file, its status and the lines
// the run wrote into it (counted while writing, never read back from the
// folder), or why it was not written.
class TelaConsole : public sagres::TelaGeracao {
public:
    // `pasta`: the output folder, with its separator; every file is named in it.
    TelaConsole(const TdmGeraArquivoTxt& dm, const QString& pasta) : m_dm(dm), m_pasta(pasta) {}
    bool parou = false;
    bool teveVeredito = false;
    bool veredito = false;
    QString ultimaMensagem;

    int mensagem(const platform::ui::MessageBoxRequest& caixa) override
    {
        QString texto = caixa.text;
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        ultimaMensagem = texto;
        // The verdict of files written with errors points to the screen's
        // error grid: the command says it on standard error, in its words
        // (vereditoDoComando).
        if (m_dm.ComErro && caixa.text == m_dm.MsgErro)
            return platform::ui::mrOk;
        (caixa.title.isEmpty() ? saida() : saida() << "[" << caixa.title << "] ") << texto << Qt::endl;
        return platform::ui::mrOk;
    }
    int pergunta(const platform::ui::MessageBoxRequest& caixa, int segue) override
    {
        mensagem(caixa);
        return segue;
    }
    int dialogoDiario(const QString& texto) override
    {
        mensagem({QStringLiteral("BREVANT"), texto});
        return platform::ui::mrCancel;   // closed: the run goes on
    }
    void visualiza(platform::report::Report&) override {}
    void resultado(bool gerou, bool comErro) override
    {
        veredito = gerou && !comErro;
        teveVeredito = true;
    }
    void estatus(const QString& arquivo, const QString& condicao) override
    {
        if (condicao != QLatin1String("2"))
            saida() << m_pasta << arquivo << ' ' << condicao << ' ' << m_dm.LinhasGravadas << Qt::endl;
    }
    void naoGravado(const QString& arquivo, const QString& motivo) override
    {
        saida() << m_pasta << arquivo << QString::fromUtf8(" 0 não gravado: ") << motivo << Qt::endl;
    }

private:
    const TdmGeraArquivoTxt& m_dm;
    const QString m_pasta;
};

// The verdict of a run that failed, in a command's words: the screen's
// points to its error grid ("Clique em Visualizar Erros …"); a command
// prints the rows of the error log after it.
QString vereditoDoComando(const TdmGeraArquivoTxt& dm, const QString& log)
{
    if (log.isEmpty())
        return dm.MsgErro;
    const QString veredito = dm.ComErro ? QString::fromUtf8("Arquivos gerados com erro; os erros, um por linha:")
                                        : dm.MsgErro;
    return veredito + QLatin1Char('\n') + log;
}

} // namespace

int executa(cli::Comando<QCoreApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"ref", QString::fromUtf8("Mês de referência: 01 a 12, ou 13."), "mm"},
        {"entity", QString::fromUtf8("Código da entidade."), "e"},
        {"unit", QString::fromUtf8("Código da unidade orçamentária."), "u"},
        {"out", QString::fromUtf8("Pasta de saída."), "pasta"},
        {"no-initial", QString::fromUtf8("Deixa de fora os arquivos iniciais.")},
        {"elenco", QString::fromUtf8("Exporta o elenco de contas.")},
    });
    app.processa(parser);
    for (const char* obrigatorio : {"program-dir", "ref", "entity", "unit", "out"})
        if (!parser.isSet(obrigatorio))
            return falha(QString::fromUtf8("falta a opção --%1").arg(obrigatorio));
    cli::ExigePastaDeSaida("out", parser.value("out"));
    const qint64 empresa = cli::NumeroDaOpcao(parser, "entity", 0, cli::kMaiorEntidade);
    // The unit names every file: refused as the screen's unit field refuses it.
    const QString recusaUnidade = sagres::RecusaCodigoUnidade(parser.value("unit"));
    if (!recusaUnidade.isEmpty())
        return falha(QStringLiteral("--unit: ") + recusaUnidade);

    bool mesValido = false;
    const int mes = parser.value("ref").toInt(&mesValido);
    if (!mesValido || mes < 1 || mes > 13)
        return falha(QString::fromUtf8("--ref deve ser um mês de 01 a 13"));
    const QString referencia = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));

    cli::UsaInstalacao(parser.value("program-dir"));
    // The run's files are named by the unit, the month and the exercise
    // (ZUNK.INI's, whose database the run opens): the folder is checked at
    // those names, and nowhere else, before anything is read or written. The
    // run checks them again by its database's exercise.
    cli::ExigePastaDeSaida(parser.value("out"), sagres::ArquivosDaGeracao(parser.value("out"), parser.value("unit"),
                                                                         referencia, AnoExercicio()));

    // A database error before the run is one that kept it from starting; in
    // the run, a failure of the run.
    bool iniciada = false;
    try {
        platform::Connection conexao;
        cli::AbreBancoExercicio(conexao);

        TdmGeraArquivoTxt dm(&conexao);
        dm.Mexer = leUmValor(conexao, "SELECT MEXER FROM CADCLI");
        dm.DefinePeriodo(referencia);

        sagres::EscolhasGeracao escolhas;
        escolhas.mesIndex = mes <= 12 ? mes - 1 : 0;
        escolhas.referencia = referencia;
        escolhas.empresa = parser.value("entity");
        escolhas.unidade = parser.value("unit");
        cli::ExigeEntidade(conexao, empresa);
        escolhas.caminho = platform::includeTrailingSeparator(parser.value("out"));
        escolhas.naoIniciais = parser.isSet("no-initial");
        escolhas.elenco = parser.isSet("elenco");
        const cli::PastaDaExecucao pasta(escolhas.caminho);

        platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
        sagres::VerificacoesSagres verificacoes(dm);
        dm.NomesComPasta = true;
        TelaConsole tela(dm, escolhas.caminho);
        sagres::ExecucaoGeracao execucao(dm, verificacoes, erros, tela);
        iniciada = true;
        execucao.Executa(escolhas);
        if (tela.teveVeredito && tela.veredito)
            return 0;
        if (!tela.teveVeredito)
            return falha(QString::fromUtf8("a geração parou antes dos arquivos: ") + tela.ultimaMensagem, cli::kRecusado);
        return falha(vereditoDoComando(dm, linhasDoLog(erros)), cli::kRecusado);
    } catch (const platform::Error& e) {
        return falha(e, iniciada ? cli::kRecusado : cli::kArgumentosInvalidos);
    }
}

int main(int argc, char** argv)
{
    return cli::Executa<QCoreApplication>(argc, argv, executa);
}
