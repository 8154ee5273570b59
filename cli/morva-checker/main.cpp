// morva-checker: asks the registration checker of an installation (or of
// one accounting database) one question, without a window.
//
//   morva-checker --program-dir DIR [--database FILE] valida KIND [--tabela | ARG...]
//   morva-checker --program-dir DIR [--database FILE] probe
//   morva-checker --program-dir DIR [--database FILE] coordenadas IBGE [LATITUDE] [LONGITUDE]
//   morva-checker --program-dir DIR [--database FILE] verificacoes
//   morva-checker --program-dir DIR [--database FILE] descon
//   morva-checker --program-dir DIR [--database FILE] atualiza-fontes | atualiza-fonte-stn
//
// probe: "S" when the chart of accounts (CONPLA_TCE) must be updated, else "N".
// coordenadas: the two ranges, then whether each coordinate given lies inside
// ("N" also for one that is not a number, after its message); an IBGE code
// of more than 7 characters is a bad argument.
// verificacoes: the database consistency checks' lines (carriage returns
// inside an entry printed as line breaks); this may re-point the extra
// commitments carried over from the previous exercise's database (the path
// with the year before) and sets CADCLI.CORR_EXTRA.
// descon: the sheet fund-source checks' lines; completes the extra accounts'
// empty codes and synchronises FONRO where the entity uses it.
// Both change data: run them with --database on a copy.
// atualiza-fontes: seeds FONTE_STN and the fund-source and application-code
// tables of the entity's state and exercise; atualiza-fonte-stn: FONTE_STN
// only. Each prints the rows per table before and after, the error text
// (Erros) and every message box. They change data: use --database on a copy.
//
// KIND, for codes (one line per code: code, tab, "S"/"N" or the result, or
// the error text): fonro, iduso, grupo, codigo, fontestn, compl-fontestn,
// fonte-stn, funcao, subfuncao (--ano YEAR, 1900 to 2999; default the
// exercise), vingrupo, grupo-vinculo. --tabela takes every code of the
// kind's table in code order (FONRO, FONINDUSO, FONGRUPO, FONCODIGO,
// FONTE_STN, VINGRUPO; the distinct functions and subfunctions of the
// sheets, DESDIS).
// lista-fontestn: the exercise's STN list.
// extra / orcam: FONINDUSO FONGRUPO FONCODIGO FONRO VINGRUPO VINCODIGO TIPO;
// vinculo: CODRE FONTE CAMPO [NOME=VALOR ...]; aplicacao: VINGRUPO VINCODIGO;
// composicao: FONINDUSO FONGRUPO FONCODIGO FONRO (then the padded parts);
// composicoes [DESDOBRO]: the display text of the compositions;
// compl-pi: FONGRUPO FONRO; vingrupo-pi: FONGRUPO VINGRUPO;
// oca-area: FUNCAO SUBFUNCAO D|V; oca-subarea: AREA D|V (one item a line).
// The answer comes first, then the message, when there is one. Message
// boxes are printed as they would show.
//
// Exit statuses as every command's (cli/common/saida.h, listed by --help):
// 0 when the question was answered (also "N"), 1 when asking it failed, 2
// when it could not be asked (bad arguments, among them words the question
// does not take; no database). Messages are in Portuguese.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>

#include "checker/Verificacoes_Cadastro.h"
#include "core/uRetornaCaminho.h"
#include "core/uTPCASPDataZUNK.h"
#include "core/uTraduzErroBanco.h"
#include "pcasp/uPCASP.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"

#include "Argumentos.h"
#include "comando.h"
#include "inicio.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

QString simNao(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

// A message as it would show: its carriage returns end lines.
QString linhas(QString texto)
{
    return texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A question asked code by code, and the query that lists the codes of
// --tabela.
struct PorCodigo {
    const char* codigos;
    std::function<QString(TVerificacoesCadastro&, const QString&)> pergunta;
};

std::map<QString, PorCodigo> perguntasPorCodigo(const QString& ano)
{
    using C = TVerificacoesCadastro;
    return {
        {"fonro", {"SELECT FONRO FROM FONRO ORDER BY 1", [](C& c, const QString& x) { return simNao(c.VALIDA_FONRO_FR(x)); }}},
        {"iduso", {"SELECT FONINDUSO FROM FONINDUSO ORDER BY 1", [](C& c, const QString& x) { return simNao(c.VALIDA_IDUSO_FR(x)); }}},
        {"grupo", {"SELECT FONGRUPO FROM FONGRUPO ORDER BY 1", [](C& c, const QString& x) { return simNao(c.VALIDA_GRUPO_FR(x)); }}},
        {"codigo", {"SELECT FONCODIGO FROM FONCODIGO ORDER BY 1", [](C& c, const QString& x) { return simNao(c.VALIDA_CODIGO_FR(x)); }}},
        {"fontestn", {"SELECT FONTE_STN FROM FONTE_STN ORDER BY 1", [](C& c, const QString& x) { return simNao(c.VALIDA_FONTESTN(x)); }}},
        {"compl-fontestn", {"SELECT FONTE_STN FROM FONTE_STN ORDER BY 1", [](C& c, const QString& x) { return simNao(c.VALIDA_COMPL_FONTESTN(x)); }}},
        {"fonte-stn", {"SELECT FONTE_STN FROM FONTE_STN ORDER BY 1", [](C& c, const QString& x) { return c.RETORNA_FONTE_STN(x); }}},
        {"funcao", {"SELECT DISTINCT FUNCAO FROM DESDIS WHERE FUNCAO IS NOT NULL ORDER BY 1", [](C& c, const QString& x) { return simNao(c.VALIDA_FUNCAO(x)); }}},
        {"subfuncao", {"SELECT DISTINCT SUBFUNCAO FROM DESDIS WHERE SUBFUNCAO IS NOT NULL ORDER BY 1",
                       [ano](C& c, const QString& x) { return simNao(c.VALIDA_SUBFUNCAO(x, ano)); }}},
        {"vingrupo", {"SELECT VINGRUPO FROM VINGRUPO ORDER BY 1", [](C& c, const QString& x) { return simNao(c.VALIDA_VINGRUPO(x)); }}},
        {"grupo-vinculo", {"SELECT VINGRUPO FROM VINGRUPO ORDER BY 1",
                           [](C& c, const QString& x) { return simNao(c.VERIFICA_GRUPO_VINCULO(x)); }}},
    };
}

QStringList codigosDaTabela(platform::Connection& conexao, const QString& sql)
{
    platform::Query q(conexao);
    q.setSql(sql);
    q.open();
    QStringList codigos;
    for (; !q.eof(); q.next())
        codigos << q.value(0).toString();
    return codigos;
}

// The standard-plan flag as the program's PCASP rules service gives it.
bool utilizaPlanoPadrao(platform::Connection& conexao, const QString& bancoPcasp)
{
    platform::Connection pcasp;
    cli::AbreArquivoBanco(pcasp, bancoPcasp);
    const QVariantMap cliente = platform::firstRow(conexao, QStringLiteral("SELECT EST, MEXER FROM CADCLI"));
    TPCASP regras(cliente.value(QStringLiteral("EST")).toString().toUpper(),
                  cliente.value(QStringLiteral("MEXER")).toString(),
                  std::make_shared<TPCASPDataZUNK>(&conexao, &pcasp), -1);
    return regras.GetUtilizaPlanoPadrao();
}

int perguntaPorCodigo(TVerificacoesCadastro& checker, const PorCodigo& pergunta, const QStringList& codigos)
{
    for (const QString& codigo : codigos) {
        QString resposta;
        try {
            resposta = pergunta.pergunta(checker, codigo);
        } catch (const platform::DatabaseError&) {
            throw;   // a read that failed: the answers that follow could not be trusted
        } catch (const platform::Error& e) {
            resposta = TextoErro(e, FormaTexto::Linha);
        }
        saida() << codigo << '\t' << resposta << Qt::endl;
    }
    return 0;
}

int perguntaItem(TVerificacoesCadastro& checker, const QString& tipo, const QStringList& a)
{
    if (a.size() != 7)
        return falha(QStringLiteral("%1 pede FONINDUSO FONGRUPO FONCODIGO FONRO VINGRUPO VINCODIGO TIPO").arg(tipo));
    QString mensagem;
    const bool ok = tipo == QLatin1String("extra")
        ? checker.Valida_Fonte_Extra(a[0], a[1], a[2], a[3], a[4], a[5], a[6], mensagem)
        : checker.Valida_Fonte_Orcam(a[0], a[1], a[2], a[3], a[4], a[5], a[6], mensagem);
    saida() << simNao(ok) << Qt::endl;
    if (!mensagem.isEmpty())
        saida() << linhas(mensagem) << Qt::endl;
    return 0;
}

void imprimeLista(const QStringList& itens)
{
    for (const QString& item : itens)
        saida() << item << Qt::endl;
}

int perguntaAplicacao(TVerificacoesCadastro& checker, const QString& tipo, const QStringList& a)
{
    if (tipo == QLatin1String("aplicacao")) {
        if (a.size() != 2)
            return falha(QStringLiteral("aplicacao pede VINGRUPO VINCODIGO"));
        saida() << simNao(checker.VALIDA_APLICACAO(a[0], a[1])) << Qt::endl;
        return 0;
    }
    if (tipo == QLatin1String("composicao")) {
        if (a.size() != 4)
            return falha(QStringLiteral("composicao pede FONINDUSO FONGRUPO FONCODIGO FONRO"));
        QStringList partes = a;
        saida() << simNao(checker.Composicao_valida(partes[0], partes[1], partes[2], partes[3])) << Qt::endl
                << partes.join(QLatin1Char('.')) << Qt::endl;
        return 0;
    }
    if (tipo == QLatin1String("compl-pi") || tipo == QLatin1String("vingrupo-pi")) {
        if (a.size() != 2)
            return falha(QString::fromUtf8("%1 pede dois códigos").arg(tipo));
        QString mensagem;
        const bool ok = tipo == QLatin1String("compl-pi")
            ? checker.VALIDA_COMPL_FONTE_SAGRES_PI(a[0], a[1], mensagem)
            : checker.VALIDA_VINGRUPO_SAGRES_PI(a[0], a[1], mensagem);
        saida() << simNao(ok) << Qt::endl;
        if (!mensagem.isEmpty())
            saida() << mensagem << Qt::endl;
        return 0;
    }
    if (tipo == QLatin1String("composicoes")) {
        saida() << linhas(checker.Composicao_valida_string(a.value(0))) << Qt::endl;
        return 0;
    }
    if (tipo == QLatin1String("oca-area")) {
        if (a.size() != 3)
            return falha(QStringLiteral("oca-area pede FUNCAO SUBFUNCAO D|V"));
        imprimeLista(checker.CarregaComboarea_OCA(a[0], a[1], a[2], false));
        return 0;
    }
    if (a.size() != 2)
        return falha(QStringLiteral("oca-subarea pede AREA D|V"));
    imprimeLista(checker.CarregaComboSubArea_OCA(a[0], a[1], false));
    return 0;
}

int perguntaCoordenadas(TVerificacoesCadastro& checker, const QStringList& a)
{
    if (a.isEmpty() || a.size() > 3)
        return falha(QStringLiteral("coordenadas pede IBGE [LATITUDE] [LONGITUDE]"));
    saida() << checker.GetIntervaloLatitude(a[0]) << Qt::endl << checker.GetIntervaloLongitude(a[0]) << Qt::endl;
    if (a.size() > 1) {
        const bool dentro = checker.LatitudePermitida(a[0], a[1]);
        saida() << a[1] << '\t' << simNao(dentro) << Qt::endl;
    }
    if (a.size() > 2) {
        const bool dentro = checker.LongitudePermitida(a[0], a[2]);
        saida() << a[2] << '\t' << simNao(dentro) << Qt::endl;
    }
    return 0;
}

// One line per entry; an entry's own line breaks (CR, CR LF) print as lines.
int imprimeLinhas(const QStringList& entradas)
{
    for (const QString& entrada : entradas)
        saida() << linhas(entrada) << Qt::endl;
    saida() << entradas.size() << " linha(s)" << Qt::endl;
    return 0;
}

// Rows per seeded table, one "TABLE<tab>before<tab>after" line each.
const char* const kTabelasSemeadas[] = {"FONTE_STN", "FONINDUSO", "FONGRUPO", "FONCODIGO",
                                        "FONRO", "VINGRUPO", "VINCODIGO"};

QList<int> contagens(platform::Connection& conexao)
{
    QList<int> n;
    for (const char* tabela : kTabelasSemeadas)
        n << platform::firstRow(conexao, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(tabela)))
                 .value(QStringLiteral("N"))
                 .toInt();
    return n;
}

int semeia(TVerificacoesCadastro& checker, platform::Connection& conexao, bool soStn)
{
    const QList<int> antes = contagens(conexao);
    soStn ? checker.ATUALIZA_FONTE_STN() : checker.ATUALIZA_FONTES();
    const QList<int> depois = contagens(conexao);
    for (int i = 0; i < antes.size(); ++i)
        saida() << kTabelasSemeadas[i] << '\t' << antes[i] << '\t' << depois[i] << Qt::endl;
    saida() << "Erros: " << linhas(checker.Erros()) << Qt::endl;
    return 0;
}

// The words a question takes at most after its kind; -1: any number (the
// codes of a per-code question without --tabela, the filters of vinculo).
int maximoDePalavras(bool valida, const QString& tipo, bool tabela)
{
    static const std::map<QString, int> perguntas = {
        {"probe", 0}, {"verificacoes", 0}, {"descon", 0}, {"atualiza-fontes", 0}, {"atualiza-fonte-stn", 0},
        {"coordenadas", 3}};
    static const std::map<QString, int> validacoes = {
        {"lista-fontestn", 0}, {"extra", 7}, {"orcam", 7}, {"aplicacao", 2}, {"composicao", 4},
        {"composicoes", 1}, {"compl-pi", 2}, {"vingrupo-pi", 2}, {"oca-area", 3}, {"oca-subarea", 2}};
    if (valida && perguntasPorCodigo(QString()).count(tipo))
        return tabela ? 0 : -1;   // with --tabela the codes come from the table
    const auto& tabelaDoTipo = valida ? validacoes : perguntas;
    const auto it = tabelaDoTipo.find(tipo);
    return it == tabelaDoTipo.end() ? -1 : it->second;
}

// What the command refuses before it opens a database: an IBGE code
// longer than a municipality's. Empty when the arguments can be asked.
QString argumentoRecusado(const QString& tipo, const QStringList& a)
{
    if (tipo == QLatin1String("coordenadas") && !a.isEmpty())
        return TVerificacoesCadastro::RecusaCodigoIbge(a[0]);
    return {};
}

int perguntaVinculo(TVerificacoesCadastro& checker, const QStringList& a)
{
    if (a.size() < 3)
        return falha(QStringLiteral("vinculo pede CODRE FONTE CAMPO [NOME=VALOR ...]"));
    const QStringList filtros = a.mid(3);
    saida() << simNao(checker.ValidaVinculoReceitaFonte(a[0], a[1], a[2], &filtros)) << Qt::endl;
    return 0;
}

} // namespace

int executa(cli::Comando<QCoreApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"database", QString::fromUtf8("Base de dados contábil (padrão: a da instalação no seu exercício)."),
         "arquivo"},
        {"tabela", QString::fromUtf8("Todos os códigos da tabela do tipo.")},
        {"ano", QString::fromUtf8("Ano da verificação de subfunção (padrão: o exercício)."), "ano"},
    });
    parser.addPositionalArgument("pergunta", QString::fromUtf8(
        "valida TIPO [ARG...] | probe | coordenadas IBGE [LAT] [LON] | verificacoes | descon | atualiza-fontes | "
        "atualiza-fonte-stn"));
    app.processa(parser, cli::Uso{.palavras = true});
    const QStringList args = parser.positionalArguments();
    if (!parser.isSet("program-dir"))
        return falha(QString::fromUtf8("falta a opção --program-dir"));
    const bool valida = args.value(0) == QLatin1String("valida");
    const QStringList perguntas{"probe", "coordenadas", "verificacoes", "descon", "atualiza-fontes",
                                "atualiza-fonte-stn"};
    if ((valida && args.size() < 2) || (!valida && !perguntas.contains(args.value(0))))
        return falha(QString::fromUtf8("uso: valida TIPO [--tabela | ARG...] | probe | coordenadas IBGE [LAT] [LON] | "
                                       "verificacoes | descon | atualiza-fontes | atualiza-fonte-stn"));
    const QString tipo = valida ? args[1] : args[0];
    const QStringList argumentos = args.mid(valida ? 2 : 1);
    if (const int maximo = maximoDePalavras(valida, tipo, parser.isSet("tabela")); maximo >= 0)
        cli::RecusaSobras(argumentos.mid(maximo));
    // The year of the subfunction check, read as every command reads a year.
    const qint64 ano = cli::NumeroDaOpcao(parser, "ano", cli::kPrimeiroAno, cli::kUltimoAno);
    if (const QString recusa = argumentoRecusado(valida ? QString() : tipo, argumentos); !recusa.isEmpty())
        return falha(recusa);

    // No window: errors and message boxes are printed, never shown.
    setInstaladorTratadorExcecoes([] {});
    cli::ImprimeCaixas();
    cli::UsaInstalacao(parser.value("program-dir"));

    try {
        const QString banco = parser.isSet("database") ? QDir(parser.value("database")).absolutePath()
                                                       : cli::CaminhoBancoExercicio();
        const QString bancoPcasp = cli::CaminhoBancoPCASP();
        platform::Connection conexao;
        cli::AbreArquivoBanco(conexao, banco);
        // The seeding reads no plan flag: it gets the exercise as it is, so a
        // bad exercise is the run's own failure ("Atualizando Fontes", Erros).
        const bool semeadura = !valida && tipo.startsWith(QLatin1String("atualiza-"));
        TVerificacoesCadastro checker(QString(), banco, bancoPcasp,
                                      !semeadura && utilizaPlanoPadrao(conexao, bancoPcasp), -1);

        const auto porCodigo = perguntasPorCodigo(parser.isSet("ano") ? QString::number(ano) : QString());
        if (const auto it = porCodigo.find(tipo); it != porCodigo.end()) {
            const QStringList codigos = parser.isSet("tabela")
                ? codigosDaTabela(conexao, QLatin1String(it->second.codigos))
                : argumentos;
            return perguntaPorCodigo(checker, it->second, codigos);
        }
        if (tipo == QLatin1String("lista-fontestn")) {
            saida() << checker.RETORNA_LISTA_FONTE_STN() << Qt::endl;
            return 0;
        }
        if (tipo == QLatin1String("extra") || tipo == QLatin1String("orcam"))
            return perguntaItem(checker, tipo, argumentos);
        if (tipo == QLatin1String("vinculo"))
            return perguntaVinculo(checker, argumentos);
        if (!valida && tipo == QLatin1String("coordenadas"))
            return perguntaCoordenadas(checker, argumentos);
        if (!valida && tipo == QLatin1String("verificacoes"))
            return imprimeLinhas(checker.VERIFICACOES_COM_ERRO());
        if (!valida && tipo.startsWith(QLatin1String("atualiza-")))
            return semeia(checker, conexao, tipo == QLatin1String("atualiza-fonte-stn"));
        if (!valida && tipo == QLatin1String("descon"))
            return imprimeLinhas(checker.VERIFICACOES_DESCON_DETALHE());
        if (!valida) {
            saida() << simNao(checker.VERIFICA_SE_ATUALIZA_PLANO()) << Qt::endl;
            return 0;
        }
        if (QStringList{"aplicacao", "composicao", "composicoes", "compl-pi", "vingrupo-pi", "oca-area", "oca-subarea"}.contains(tipo))
            return perguntaAplicacao(checker, tipo, argumentos);
        return falha(QString::fromUtf8("tipo desconhecido: %1").arg(tipo));
    } catch (const platform::Error& e) {
        return falha(e);
    }
}

int main(int argc, char** argv)
{
    return cli::Executa<QCoreApplication>(argc, argv, executa);
}
