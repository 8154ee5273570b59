// morva-pcasp: answers one operation of the PCASP rules for an installation,
// without a window, printing the answer (a list one element a line).
//
//   morva-pcasp --program-dir DIR [--uf UF] [--ano AAAA] [--db N] OPERATION ARGS...
//
// The context is the installation's (CADCLI.EST, CADCLI.MEXER, DB -1) unless
// --uf, --ano or --db say otherwise. `morva-pcasp --help` lists the
// operations and their arguments. Exit statuses as every command's
// (cli/common/saida.h, listed by --help): 2 also for more words than the
// operation takes and for a number argument that is no whole number, 1 when
// the operation failed (printed on stderr, in Portuguese).

#include <QApplication>
#include <QCommandLineParser>
#include <QListWidget>
#include <QTextStream>

#include <functional>
#include <limits>
#include <memory>

#include "core/uTPCASPDataZUNK.h"
#include "pcasp/uPCASP.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/ui/listas.h"

#include "Argumentos.h"
#include "comando.h"
#include "inicio.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

// Writes one line to standard output and ends it with Qt::endl, so each answer line is flushed as
// soon as it is printed.
void imprime(const QString& texto)
{
    saida() << texto << Qt::endl;
}

// A boolean answer is printed as the word "true" or "false".
void imprime(bool valor)
{
    imprime(valor ? QStringLiteral("true") : QStringLiteral("false"));
}

// An invalid variant prints "(sem resposta)". A string list prints one element per line. Any other
// value prints its toString() on one line.
void imprime(const QVariant& valor)
{
    if (!valor.isValid())
        imprime(QStringLiteral("(sem resposta)"));
    else if (valor.typeId() == QMetaType::QStringList)
        for (const QString& t : valor.toStringList())
            imprime(t);
    else
        imprime(valor.toString());
}

// Returns the first column of the first row, trimmed, or an empty string when the query gives no
// row. It is used only for the CADCLI defaults of --uf and --ano.
QString leUmValor(platform::Connection& conexao, const QString& sql)
{
    platform::Query q(conexao);
    q.setSql(sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

using Args = QStringList;

// One operation: its arguments for the help text, how many are required,
// and what it prints.
struct Operacao {
    // The name is matched case-insensitively against the first positional word.
    const char* nome;
    // This is help text, and its word count is also the most words the operation accepts, optional
    // bracketed ones included.
    const char* argumentos;
    // The fewest words after the operation name. Fewer than this ends the command with the
    // argument text.
    int obrigatorios;
    // Gets the context and the words after the operation name. Argument indexes below the required
    // count are always present.
    std::function<void(TPCASP&, const Args&)> executa;
};

// A number argument of an operation; one that is no whole number is a bad
// argument.
int inteiro(const QString& t)
{
    // "12" gives 12. "12a" or "" throws FimDoComando carrying falha's status, so the command ends
    // there with the message on stderr.
    int numero = 0;
    if (!platform::TryStrToInt(t, numero))
        throw cli::FimDoComando{
            falha(QString::fromUtf8("'%1' não é um número inteiro válido. Digite somente algarismos.").arg(t))};
    return numero;
}

// The words operation `o` takes at most ("ALIAS GRUPO [MARCADOS]": 3).
qsizetype maximoDePalavras(const Operacao& o)
{
    // "" gives 0, so any extra word is refused. "NATUREZA S|N" gives 2, since "S|N" is one word.
    return QString::fromLatin1(o.argumentos).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
}

// A check-list box filled by the operation's fill group; the items named in
// `marcados` ("1,2") are checked.
std::unique_ptr<QListWidget> caixaPreenchida(const std::function<void(QObject*)>& preenche, const QString& marcados)
{
    // The box is filled first, so the indexes in `marcados` refer to the items the fill group
    // produced.
    auto caixa = std::make_unique<QListWidget>();
    preenche(caixa.get());
    // Each index must be a whole number (inteiro throws otherwise). An index with no item makes
    // item() return null and is skipped, so "0,7" on a three-item box checks only the first item.
    for (const QString& i : marcados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (QListWidgetItem* item = caixa->item(inteiro(i)))
            item->setCheckState(Qt::Checked);
    return caixa;
}

void imprimeCaixa(const QListWidget& caixa)
{
    // The captions are printed in box order, one per line.
    for (int i = 0; i < caixa.count(); ++i)
        imprime(caixa.item(i)->text());
}

// The three list-capable filters: fill group prints the captions; checked
// group takes the checked items from the last argument.
void filtroComLista(const std::function<QString(int, QObject*)>& filtro, int preencher, int marcados,
                    int grupo, const QString& itens)
{
    // For example, GetFiltroTransferencias with GRUPO 3 and "1" fills a box through group 4,
    // checks item 1, then prints the filter's answer for group 3 on that box.
    if (grupo == preencher || grupo == marcados) {
        // The marks apply only to the checked group. The fill group gets an empty list, so nothing
        // is checked before its captions are printed.
        auto caixa = caixaPreenchida([&](QObject* c) { filtro(preencher, c); }, grupo == marcados ? itens : QString());
        if (grupo == preencher)
            imprimeCaixa(*caixa);
        else
            imprime(filtro(grupo, caixa.get()));
        return;
    }
    // Any other group number calls the filter with no box.
    imprime(filtro(grupo, nullptr));
}

void imprimeCombo(const platform::ui::ComboValores& combo, bool resultado)
{
    // Each item prints as "value<TAB>text". value(i) gives an empty value when there are fewer
    // values than items. The operation's boolean result comes last.
    const QStringList textos = combo.Itens();
    for (int i = 0; i < textos.size(); ++i)
        imprime(combo.Valores().value(i) + '\t' + textos.at(i));
    imprime(resultado);
}

const QList<Operacao>& operacoes()
{
    // The list is built once, on first use, and shared by the help text and the lookup. Its order
    // is the order --help shows.
    static const QList<Operacao> lista = {
        {"GetVersaoEvento", "", 0, [](TPCASP& p, const Args&) { imprime(QString::number(p.GetVersaoEvento())); }},
        {"VersaoEventoMinima", "VERSAO", 1, [](TPCASP& p, const Args& a) { imprime(p.VersaoEventoMinima(inteiro(a[0]))); }},
        {"GetDespesa", "NATUREZA", 1,
         [](TPCASP& p, const Args& a) {
             // Prints the four debit and credit fields as key=value lines.
             const auto r = p.GetDespesa(a[0]);
             imprime("ContaDebito=" + r->GetContaDebito());
             imprime("FiltroDebito=" + r->GetFiltroDebito());
             imprime("ContaCredito=" + r->GetContaCredito());
             imprime("FiltroCredito=" + r->GetFiltroCredito());
         }},
        {"GetReceita", "CODIGO", 1,
         [](TPCASP& p, const Args& a) {
             // The receita's four BalcoPatrim fields are printed as key=value lines, in the same
             // way as GetDespesa.
             const auto r = p.GetReceita(a[0]);
             imprime("ContaBalcoPatrimV=" + r->GetContaBalcoPatrimV());
             imprime("FiltroBalcoPatrimV=" + r->GetFiltroBalcoPatrimV());
             imprime("ContaBalcoPatrimC=" + r->GetContaBalcoPatrimC());
             imprime("FiltroBalcoPatrimC=" + r->GetFiltroBalcoPatrimC());
         }},
        {"GetUtilizaPcasp", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetUtilizaPcasp()); }},
        {"GetUtilizaPcaspNiveisExtras", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetUtilizaPcaspNiveisExtras()); }},
        {"GetUtilizaPlanoPadrao", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetUtilizaPlanoPadrao()); }},
        {"GetUfReceita", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetUfReceita()); }},
        {"GetUfDespesa", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetUfDespesa()); }},
        {"GetUfPlano", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetUfPlano()); }},
        {"GetEstrutura2018", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetEstrutura2018()); }},
        {"GetNiveisConta", "", 0, [](TPCASP& p, const Args&) { imprime(QString::number(p.GetNiveisConta())); }},
        {"GetMascaraConta", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetMascaraConta()); }},
        {"GetMascaraFonte", "", 0, [](TPCASP& p, const Args&) { imprime(p.GetMascaraFonte()); }},
        {"GetTamanhoSubdesdobro", "UF", 1,
         [](TPCASP& p, const Args& a) { imprime(QString::number(p.GetTamanhoSubdesdobro(a[0]))); }},
        {"GetContaContrapartida", "CONTA", 1, [](TPCASP& p, const Args& a) { imprime(p.GetContaContrapartida(a[0])); }},
        {"GetContaCorrente", "TIPO MODO", 2,
         [](TPCASP& p, const Args& a) { imprime(p.GetContaCorrente(inteiro(a[0]), a[1])); }},
        // The conta-corrente as the catalogue gives it: nothing when there is
        // no answer.
        {"conta-corrente", "TIPO MODO", 2,
         [](TPCASP& p, const Args& a) {
             // Unlike GetContaCorrente, an invalid answer prints nothing at all rather than "(sem
             // resposta)".
             const QVariant resposta = p.GetContaCorrente(inteiro(a[0]), a[1]);
             if (resposta.isValid())
                 imprime(resposta);
         }},
        {"GetComplementoMsc", "TIPO MODO", 2,
         [](TPCASP& p, const Args& a) { imprime(p.GetComplementoMsc(inteiro(a[0]), a[1])); }},
        {"GetComplementoMsc2022", "TIPO MODO", 2,
         [](TPCASP& p, const Args& a) { imprime(p.GetComplementoMsc2022(inteiro(a[0]), a[1])); }},
        {"GetArquivoAuxiliar", "NOME", 1,
         [](TPCASP& p, const Args& a) {
             // A null answer prints "(nulo)". Otherwise the bytes are read as Latin-1 and printed
             // as one piece of text.
             const QVariant dados = p.GetArquivoAuxiliar(a[0]);
             imprime(dados.isNull() ? QStringLiteral("(nulo)") : QString::fromLatin1(dados.toByteArray()));
         }},
        {"GetFiltroRecursoLivre", "ALIAS", 1, [](TPCASP& p, const Args& a) { imprime(p.GetFiltroRecursoLivre(a[0])); }},
        {"ExisteNatureza", "NATUREZA S|N", 2,
         [](TPCASP& p, const Args& a) { imprime(p.ExisteNatureza(a[0], a[1] == QLatin1String("S"))); }},
        {"GetFiltroNatureza", "NATUREZA [DESDOBRO]", 1,
         [](TPCASP& p, const Args& a) { imprime(p.GetFiltroNatureza(a[0], a.value(1))); }},
        {"GetFiltroTransferencias", "ALIAS GRUPO [MARCADOS]", 2,
         [](TPCASP& p, const Args& a) {
             // Groups 4 and 3 are passed as this filter's fill and checked groups.
             filtroComLista([&](int g, QObject* c) { return p.GetFiltroTransferencias(a[0], g, c); }, 4, 3,
                            inteiro(a[1]), a.value(2));
         }},
        {"GetFiltroVinculos", "ALIAS GRUPO [MARCADOS]", 2,
         [](TPCASP& p, const Args& a) {
             // Groups 9 and 8 are passed as this filter's fill and checked groups.
             filtroComLista([&](int g, QObject* c) { return p.GetFiltroVinculos(a[0], g, c); }, 9, 8,
                            inteiro(a[1]), a.value(2));
         }},
        {"GetFiltroEnsino", "ALIAS ALIAS2 GRUPO [MARCADOS]", 3,
         [](TPCASP& p, const Args& a) {
             // This filter's fill and checked groups are the constants grPreencher and grMarcados,
             // and GRUPO is the third word.
             filtroComLista([&](int g, QObject* c) { return p.GetFiltroEnsino(a[0], a[1], g, c); }, grPreencher,
                            grMarcados, inteiro(a[2]), a.value(3));
         }},
        {"TemMovimentoMes", "MES [EMPRESA]", 1,
         [](TPCASP& p, const Args& a) {
             // The entity word is only checked to be a whole number. The operation still receives
             // it as text, or empty when omitted.
             if (a.size() > 1)
                 inteiro(a[1]);   // an entity code is a whole number
             imprime(p.TemMovimentoMes(inteiro(a[0]), a.value(1)));
         }},
        {"ListaCoReceita", "FONTE TIPO FUNCAO NATUREZA INDICADOR", 5,
         [](TPCASP& p, const Args& a) {
             platform::ui::ComboValores combo;
             // Only INDICADOR is converted to a number. The other four words are passed as typed.
             const bool r = p.ListaCoReceita(&combo, a[0], a[1], a[2], a[3], inteiro(a[4]));
             imprimeCombo(combo, r);
         }},
        {"ListaCoDespesa", "FONTE INDICADOR", 2,
         [](TPCASP& p, const Args& a) {
             platform::ui::ComboValores combo;
             const bool r = p.ListaCoDespesa(&combo, a[0], inteiro(a[1]));
             imprimeCombo(combo, r);
         }},
        {"GetTabelaNaturezas", "", 0,
         [](TPCASP& p, const Args&) {
             // Each row of the table prints as its values joined by tabs, one row per line.
             for (const platform::PacketRow& linha : p.GetTabelaNaturezas().rows) {
                 QStringList campos;
                 for (const QVariant& v : linha.values)
                     campos << v.toString();
                 imprime(campos.join(QLatin1Char('\t')));
             }
         }},
        {"NaturezaModalidade30", "NATUREZA", 1, [](TPCASP& p, const Args& a) { imprime(p.NaturezaModalidade30(a[0])); }},
        {"UfPlanoGrupo2022", "", 0, [](TPCASP& p, const Args&) { imprime(p.UfPlanoGrupo2022()); }},
    };
    return lista;
}

QString textoOperacoes()
{
    // Becomes the application description, so --help lists every operation with its argument text.
    QString t = QString::fromUtf8("Operações:\n");
    for (const Operacao& o : operacoes())
        t += QStringLiteral("  %1 %2\n").arg(QString::fromLatin1(o.nome), QString::fromLatin1(o.argumentos));
    return t;
}

} // namespace

// The check-list boxes and combos are widgets: no display is needed.
int executa(cli::Comando<QApplication>& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(textoOperacoes());
    parser.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"uf", QString::fromUtf8("Estado do contexto (padrão CADCLI.EST)."), "uf"},
        {"ano", QString::fromUtf8("Exercício do contexto (padrão CADCLI.MEXER)."), "aaaa"},
        {"db", QString::fromUtf8("Número DB da entidade (padrão -1)."), "n"},
    });
    parser.addPositionalArgument(QString::fromUtf8("operação"), QString::fromUtf8("A operação e seus argumentos."),
                                 QString::fromUtf8("OPERAÇÃO ARGUMENTOS..."));
    app.processa(parser, cli::Uso{.palavras = true});
    if (!parser.isSet("program-dir"))
        return falha(QString::fromUtf8("falta a opção --program-dir"));
    const QStringList posicionais = parser.positionalArguments();
    if (posicionais.isEmpty())
        return falha(QString::fromUtf8("falta a OPERAÇÃO (veja --help)"));
    const Operacao* operacao = nullptr;
    // The loop does not stop at a match, so if two names matched the last one would win.
    for (const Operacao& o : operacoes())
        if (posicionais.first().compare(QLatin1String(o.nome), Qt::CaseInsensitive) == 0)
            operacao = &o;
    if (!operacao)
        return falha(QString::fromUtf8("operação desconhecida: %1 (veja --help)").arg(posicionais.first()));
    // The operation's own words, without its name.
    const Args argumentos = posicionais.mid(1);
    // Prints, for example, "GetDespesa pede NATUREZA".
    if (argumentos.size() < operacao->obrigatorios)
        return falha(QStringLiteral("%1 pede %2").arg(QString::fromLatin1(operacao->nome),
                                                        QString::fromLatin1(operacao->argumentos)));
    // Words past the maximum go to RecusaSobras. For example, "GetUfPlano X" passes ["X"], which
    // the header says ends with status 2.
    cli::RecusaSobras(argumentos.mid(maximoDePalavras(*operacao)));
    // --ano is only range-checked here and is later used as the text that was typed.
    cli::NumeroDaOpcao(parser, "ano", cli::kPrimeiroAno, cli::kUltimoAno);
    // When --db is not given the value is -1. Any int is accepted.
    const int db = int(cli::NumeroDaOpcao(parser, "db", std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max(), -1));

    // All argument checks run before the installation is used, so a bad word never opens a
    // database.
    cli::UsaInstalacao(parser.value("program-dir"));

    try {
        // Both connections are given by address to TPCASPDataZUNK. They are declared before the
        // context, so they are destroyed after it.
        platform::Connection conexao;
        cli::AbreBancoExercicio(conexao);
        platform::Connection conexaoPCASP;
        cli::AbreBancoPCASP(conexaoPCASP);

        // When the CADCLI query returns no row, uf is empty.
        const QString uf = parser.isSet("uf") ? parser.value("uf") : leUmValor(conexao, "SELECT EST FROM CADCLI");
        const QString ano = parser.isSet("ano") ? parser.value("ano") : leUmValor(conexao, "SELECT MEXER FROM CADCLI");
        TPCASP contexto(uf, ano, std::make_shared<TPCASPDataZUNK>(&conexao, &conexaoPCASP), db);
        // The operation prints its own answer. The command returns 0 once it finishes without
        // throwing.
        operacao->executa(contexto, argumentos);
        return 0;
    } catch (const platform::Error& e) {
        // A platform::Error from opening the databases or from the operation is printed on stderr,
        // and its status is returned.
        return falha(e);
    }
}

int main(int argc, char** argv)
{
    // Executa sets up the QApplication and calls executa. Its result is the process exit status.
    return cli::Executa<QApplication>(argc, argv, executa);
}
