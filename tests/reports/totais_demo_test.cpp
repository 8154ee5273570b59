// Every total the demo's reports print is the sum of the lines it closes, to
// the cent, and every balance they carry closes: for March and "13 - Anual"
// at scale 1 and for March at scale 10, every report of the catalogue (and
// the regional table that prints totals) and the two LC 101 tables read from
// their PDFs.
//
// Each report's layout is described once in `leiautes()`: which lines add up
// into which printed total (group footers, sub-totals, "TOTAL GERAL"), which
// balances must close on their line (opening + movement = closing) and which
// running balances must close (opening, each movement, each printed balance).
// The columns of a report are found by where its amounts end on the page
// (amounts are right-aligned), so a blank column is a zero in the right place.
//
// Reports judged to print no total of lines are listed in `kSemTotal`. A line of a
// classification (TC-02, TC-08, FP-I, FP-II) is a level of the tree, not a
// total of the lines printed below it: a level may carry records of its own;
// their totals are checked against the top level. TC-08's differences
// ("PARA (+)", "PARA (-)") total the net difference of forecast and
// collection on its side, and the statement's "Saldo" column and TC-03's
// "Diferença Acumulada" are balances: they are checked as running balances,
// not added.

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <variant>
#include <vector>

#include "harness.h"
#include "linhas_impressas.h"
#include "reports/uExecutaLC101.h"
#include "reports/uTabelaRegionais.h"
#include "reports/uTabelaRelatorios.h"

namespace totais_demo {

using impresso::Colunas;
using impresso::Linha;
using impresso::Quantia;
using impresso::Registro;
using impresso::Valor;
using impresso::kMesmoLugar;
using impresso::reais;
using impresso::registros;

// ------------------------------------------------------------ descriptions

// A printed total: the lines whose label matches `rotulo` close the group
// of level `nivel` (1 the innermost; a total closes the groups inside its
// own too). With `coluna` >= 0 its one amount totals that column of the
// lines (counted from the left), wherever it is printed.
struct Total {
    const char* rotulo;
    int nivel = 1;
    int coluna = -1;
};

// Lines added up, group by group, into the totals that close the groups.
struct Somas {
    const char* linhas = "";       // label of the lines added; empty: every other line with amounts
    std::vector<Total> totais;
    bool continuacao = false;      // a line of amounts alone carries more columns of the line above
    int saldos = 0;                // the rightmost columns of the lines are balances, added nowhere
    const char* niveisDe = "";     // the lines are this report's, in its order, without their codes;
                                   // `linhas` picks those added among them
};

// A balance that closes on each line: the sum of `coeficientes[k]` times
// column k (from the left) is zero.
struct Fecho {
    const char* linhas = "";       // empty: every line with amounts
    std::vector<int> coeficientes;
};

// A running balance: each `abertura` line opens it with its last amount
// (none: zero); each line of `movimentos` moves it by the sum of `efeito[k]`
// times its column k; it is printed by column `saldoNaLinha` of each
// movement, by the last amount of each `saldos` line and by `fim` (the
// opening and the closing balance); `resumo` prints the movements out
// ("-") and in ("+").
struct SaldoCorrente {
    const char* abertura;
    const char* movimentos;
    std::vector<int> efeito;
    int saldoNaLinha = -1;
    const char* saldos = "";
    const char* resumo = "";
    const char* fim = "";
};

// TC-01's layout: the receipts on the left, the payments on the right, each
// side in columns of growing level (detail, sub-total, group). An amount of
// a higher column is the sum of the amounts of the next column it heads
// (the lines below it, up to the next amount of its column or a higher
// one); each side's "TOTAL" is the sum of its highest column.
struct GruposEmColunas {};

using Conferencia = std::variant<Somas, Fecho, SaldoCorrente, GruposEmColunas>;

struct Leiaute {
    const char* relatorio;
    QStringList opcoes;            // --option of the command
    std::vector<Conferencia> conferencias;
    const char* outras = "";       // lines with amounts that no check reads
    bool doAno = true;             // printed for "13 - Anual" too
    bool periodo = false;          // takes the period (--start, --end)
    bool lc101 = false;            // a table of morva-lc101, not of morva-relatorio
};

const char* const kClassificacao = "^[0-9]{4}\\.[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}( |$)";
const char* const kCategoria = "^[0-9]\\.[0-9]\\.[0-9]{2}\\.[0-9]{2}\\.[0-9]{2} ";
// The annexes of commitments to pay: per resource kind, per function, all.
const std::vector<Total> kRestosAPagar = {
    {"^Subtotal do ", 1}, {"^Subtotal da Função ", 2}, {"^TOTAL DOS RESTOS A PAGAR ", 3}};
// The regional annex of commitments, liquidations and payments: one total
// per column, one under the other.
const std::vector<Total> kTotaisExtra = {
    {"^Total Empenhado:$", 1, 0}, {"^Total Liquidado:$", 1, 1}, {"^Total Pago:$", 1, 2}};

const std::vector<Leiaute>& leiautes()
{
    static const std::vector<Leiaute> lista = {
        {"TC-01", {"variante=0"}, {GruposEmColunas{}}},
        {"TC-01", {"variante=1"}, {GruposEmColunas{}}},
        {"TC-01", {"variante=2"}, {GruposEmColunas{}}},
        // The top level of the classification, "TOTAIS".
        {"TC-02", {}, {Somas{.linhas = "^[0-9]000\\.00\\.00\\.00 ", .totais = {{"^TOTAIS$"}}}}, kClassificacao},
        // The bimester's top levels, then the summary of the bimesters, whose
        // last column is the accumulated difference.
        {"TC-03",
         {},
         {Somas{.linhas = "^[0-9]000\\.00\\.00\\.00 ", .totais = {{"^Total \\.{6,}$"}}},
          Somas{.linhas = "^[0-9]º Bimestre$", .totais = {{"^Total \\.{1,5}$"}}, .saldos = 1},
          SaldoCorrente{.abertura = "^Resumo$", .movimentos = "^[0-9]º Bimestre$", .efeito = {0, 0, 1, 0},
                        .saldoNaLinha = 3}}},
        // TC-02's lines without their codes; the differences total the net.
        {"TC-08", {}, {Somas{.linhas = "^[0-9]000\\.00\\.00\\.00 ", .totais = {{"^TOTAIS$"}}, .saldos = 2,
                             .niveisDe = "TC-02"}}},
        // Two lines per category.
        {"TC-05", {}, {Somas{.linhas = kCategoria, .totais = {{"^Total Unidade$", 1}, {"^TOTAL GERAL$", 2}},
                             .continuacao = true}}},
        // Three lines per record, the first one led by the record's number.
        {"TC-06", {}, {Somas{.linhas = "^[0-9]+$", .totais = {{"^TOTAIS$", 1}, {"^TOTAL GERAL$", 2}},
                             .continuacao = true}}},
        // A category repeated under one project prints without its code, a
        // name repeated on the next line without the name.
        {"TC-09",
         {},
         {Somas{.linhas = "^([0-9]\\.[0-9]\\.[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}( .*)?)?$",
                .totais = {{"^Total Funcional \\(Projeto/Atividade\\)$", 1},
                           {"^Total Local$", 2},
                           {"^Total Orgão$", 3},
                           {"^Total Orçamentário$", 4}}}}},
        {"TC-10", {}, {Somas{.linhas = "^[0-9]+ [0-9]\\.[0-9]\\.",
                             .totais = {{"^Total$", 1}, {"^TOTAL GERAL$", 2}}}}},
        {"TC-11", {}, {Somas{.linhas = "^[0-9]{2} [0-9]{4} [0-9]{4} [0-9]\\.", .totais = {{"^TOTAL GERAL$"}}}}},
        // Columns: the balance before the period (debit, credit), its
        // receipts ("Débito") and payments ("Crédito"), the balance at its
        // end (debit, credit); closing credit - debit = opening credit -
        // debit + receipts - payments.
        {"TC-04", {}, {Somas{.totais = {{"^Total Geral$"}}}, Fecho{.coeficientes = {1, -1, -1, 1, -1, 1}}}},
        // Per account: the balance before, each entry ("+" in, "-" out),
        // the balance after each day, the entries out and in, the balances.
        {"TC-07",
         {},
         {SaldoCorrente{.abertura = "Saldo Anterior:$", .movimentos = "^[0-9]+ ", .efeito = {1},
                        .saldos = "^Saldo Atual:$", .resumo = "^Resumo: Débitos = Créditos =$",
                        .fim = "^Saldo Anterior = Saldo Atual =$"}}},
        {"TC-12", {}, {Somas{.totais = {{"^TOTAL GERAL$"}}}}},
        {"TC-13", {}, {Somas{.totais = {{"^TOTAL GERAL$"}}}}},
        {"TC-14", {}, {Somas{.totais = {{"^TOTAL$"}}}}},
        // The accounts in the "Parcial" column, the banks' and the whole
        // total in the "Total" column.
        {"TC-15", {}, {Somas{.totais = {{"^Total: \\S+$", 1, 0}, {"^TOTAL GERAL$", 2, 0}}}}},
        // Mês Atual = Mês Anterior + Inscrição - Baixa.
        {"TC-17", {}, {Somas{.totais = {{"^TOTAIS$"}}}, Fecho{.coeficientes = {-1, -1, 1, 1}}}},
        // Revenue, then expense: the top levels of each, its "TOTAL".
        {"FP-I",
         {},
         {Somas{.linhas = "^([0-9]000\\.00\\.00|[0-9]\\.0\\.00\\.00) ", .totais = {{"^TOTAL$"}}}},
         "^([0-9]{4}\\.[0-9]{2}\\.[0-9]{2}|[0-9]\\.[0-9]\\.[0-9]{2}\\.[0-9]{2})( |$)"},
        // Each part's classes and its result line, "SOMA:".
        {"FP-II", {}, {Somas{.linhas = "^([0-9]{2}0000|[34]91101) ", .totais = {{"^SOMA:$"}}}}, "^[0-9]{6} "},
        {"TC217-IVA", {}, {Somas{.totais = kRestosAPagar}}},
        {"TC217-IVB", {}, {Somas{.totais = {{"^TOTAL DOS RESTOS A PAGAR "}}}}},
        {"TC217-IVC", {}, {Somas{.totais = kRestosAPagar}}},
        {"TC217-IVD", {}, {Somas{.totais = {{"^TOTAL DOS RESTOS A PAGAR "}}}}},
        {"TC217-VA", {}, {Somas{.totais = kRestosAPagar}}},
        {"TC217-VB", {}, {Somas{.totais = kRestosAPagar}}},
        {"TC217-XVI",
         {},
         {Somas{.totais = {{"^Subtotal ", 1}, {"^TOTAL DE RECURSOS VINCULADOS À ", 2}}}},
         "",
         true,
         true},
        // Per account: the lines' debits and credits, their totals; the
        // balance before, after each line ("Saldo") and at the end.
        {"EXTRATO",
         {},
         {Somas{.linhas = "^[0-9]{5} [0-9]{2}/[0-9]{2}/[0-9]{4} ",
                .totais = {{"^Total \\. \\.$", 1}, {"^Total Geral \\. \\.$", 2}},
                .saldos = 1},
          SaldoCorrente{.abertura = "Saldo Anterior \\. \\. \\.$",
                        .movimentos = "^[0-9]{5} [0-9]{2}/[0-9]{2}/[0-9]{4} ",
                        .efeito = {-1, 1, 0},
                        .saldoNaLinha = 2,
                        .saldos = "^Saldo Atual \\. \\. \\.$"}}},
        {"ANEXO-EXTRA", {"tipo=0"}, {Somas{.totais = kTotaisExtra}}, "", false},
        {"ANEXO-EXTRA", {"tipo=1"}, {Somas{.totais = kTotaisExtra}}, "", false},
        {"ANEXO-EXTRA", {"tipo=2"}, {Somas{.totais = kTotaisExtra}}, "", false},
        // The months of the twelve (two blocks of columns, the second with
        // the line's total) of each line of personnel expense into its
        // "SubTotal"; "TOTAL" and the net total are differences of lines,
        // the contributions the net total's deduction.
        {"DTP",
         {},
         {Somas{.linhas = "^(?!TOTAL( |$)|Contribuições de Segurados$)", .totais = {{"^SubTotal$"}}}},
         "^(TOTAL( DAS DESPESAS LÍQUIDAS)?|Contribuições de Segurados)$",
         false,
         false,
         true},
        // The direct and indirect revenue lines into the first "SubTotal",
        // the deductions into the second; the indirect revenue is printed
        // above its lines and the net revenue is a difference.
        {"RCL",
         {},
         {Somas{.linhas = "^(?!ADMINISTRACAO INDIRETA$|RECEITA CORRENTE LÍQUIDA$)", .totais = {{"^SubTotal$"}}}},
         "^(ADMINISTRACAO INDIRETA|RECEITA CORRENTE LÍQUIDA)$",
         false,
         false,
         true},
    };
    return lista;
}

// The reports of the catalogues that print no total of lines.
const char* const kSemTotal[] = {
    "TC-16",        // one line per decree and its amounts, no total
    "TC-18",        // the covering letter
    "TABELA-I",     // lists of suppliers,
    "TABELA-II",    // of their commitments
    "TABELA-III",   // and of tenders
};

// ------------------------------------------------------------ reading

bool casa(const char* padrao, const QString& rotulo)
{
    static std::map<QString, QRegularExpression> compilados;
    if (!*padrao)
        return false;
    const QString texto = QString::fromUtf8(padrao);
    auto it = compilados.find(texto);
    if (it == compilados.end())
        it = compilados.emplace(texto, QRegularExpression(texto)).first;
    return it->second.match(rotulo).hasMatch();
}

// A failure at a line of the report.
void falha(const Linha& l, const QString& texto)
{
    ADD_FAILURE() << "page " << l.pagina << ", \"" << l.rotulo.toStdString() << "\": " << texto.toStdString();
}

void confereValor(const Linha& l, const QString& oque, qint64 impresso, qint64 esperado)
{
    if (impresso != esperado)
        falha(l, QStringLiteral("%1: printed %2, expected %3 (difference %4)")
                     .arg(oque, reais(impresso), reais(esperado), reais(impresso - esperado)));
}

// ------------------------------------------------------------ the checks

// What a check reads of another report (TC-08: TC-02's lines).
using OutroRelatorio = std::function<QList<Linha>(const char* relatorio)>;

// The total that a record of the report is, if any.
const Total* totalDe(const Somas& s, const Registro& r)
{
    for (const Total& t : s.totais)
        if (casa(t.rotulo, r.rotulo()))
            return &t;
    return nullptr;
}

// The lines of amounts of a report that are no total.
QList<const Registro*> linhasComValores(const Somas& s, const QList<Registro>& todos)
{
    QList<const Registro*> lista;
    for (const Registro& r : todos)
        if (!r.valores.isEmpty() && !totalDe(s, r))
            lista << &r;
    return lista;
}

// The lines added: those `s.linhas` picks, or with `s.niveisDe` those
// whose line in that report (the same lines, in the same order, with their
// codes) it picks.
QSet<const Registro*> linhasSomadas(const Somas& s, const QList<Registro>& todos, const OutroRelatorio& outro)
{
    const QList<const Registro*> lista = linhasComValores(s, todos);
    QSet<const Registro*> somadas;
    if (!*s.niveisDe) {
        for (const Registro* r : lista)
            if (!*s.linhas || casa(s.linhas, r->rotulo()))
                somadas.insert(r);
        return somadas;
    }
    const QList<Linha> linhasDoOutro = outro(s.niveisDe);
    const QList<Registro> doOutro = registros(linhasDoOutro, false);
    const QList<const Registro*> comCodigo = linhasComValores(s, doOutro);
    if (comCodigo.size() != lista.size()) {
        ADD_FAILURE() << lista.size() << " lines, " << s.niveisDe << " prints " << comCodigo.size();
        return somadas;
    }
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (comCodigo.at(i)->rotulo().section(QLatin1Char(' '), 1) != lista.at(i)->rotulo())
            falha(*lista.at(i)->linha,
                  QStringLiteral("%1 prints \"%2\" in its place").arg(s.niveisDe, comCodigo.at(i)->rotulo()));
        if (casa(s.linhas, comCodigo.at(i)->rotulo()))
            somadas.insert(lista.at(i));
    }
    return somadas;
}

void confere(const Somas& s, const QList<Linha>& linhas, const OutroRelatorio& outro)
{
    const QList<Registro> todos = registros(linhas, s.continuacao);
    const QSet<const Registro*> somadas = linhasSomadas(s, todos, outro);

    // The columns: those of the added lines, then those where only a
    // total prints.
    Colunas colunas;
    for (const Registro* r : somadas)
        colunas.acrescenta(*r);
    colunas.ordena();
    const int colunasDasLinhas = colunas.tamanho();
    for (const Registro& r : todos)
        if (const Total* t = totalDe(s, r); t && t->coluna < 0)
            colunas.acrescenta(r);
    const auto ehSaldo = [&](int c) { return c < colunasDasLinhas && c >= colunasDasLinhas - s.saldos; };

    // Group by group: each level's sums since its last total; the first line
    // added after totals opens new groups at the levels they closed.
    int nivelMaximo = 0;
    for (const Total& t : s.totais)
        nivelMaximo = std::max(nivelMaximo, t.nivel);
    std::map<int, QMap<int, qint64>> somas;
    int fechados = 0, totaisDoTopo = 0;
    for (const Registro& r : todos) {
        if (const Total* t = totalDe(s, r)) {
            totaisDoTopo += t->nivel == nivelMaximo;
            fechados = std::max(fechados, t->nivel);
            if (t->coluna >= 0) {
                confereValor(*r.linha, QStringLiteral("column %1 of its lines").arg(t->coluna + 1),
                             r.valores.value(0).centavos, somas[t->nivel].value(t->coluna));
                continue;
            }
            QMap<int, qint64> impresso;
            for (const Valor& v : r.valores)
                impresso[colunas.indice(v.lugar)] += v.centavos;
            QList<int> lidas = impresso.keys() + somas[t->nivel].keys();
            std::sort(lidas.begin(), lidas.end());
            lidas.erase(std::unique(lidas.begin(), lidas.end()), lidas.end());
            for (int c : lidas)
                if (!ehSaldo(c))
                    confereValor(*r.linha, colunas.descreve(c), impresso.value(c), somas[t->nivel].value(c));
        } else if (somadas.contains(&r)) {
            for (int n = 1; n <= fechados; ++n)
                somas[n].clear();
            fechados = 0;
            for (const Valor& v : r.valores) {
                const int c = colunas.indice(v.lugar);
                for (int n = 1; n <= nivelMaximo; ++n)
                    somas[n][c] += v.centavos;
            }
        }
    }
    EXPECT_GT(totaisDoTopo, 0) << "no total of level " << nivelMaximo << " (" << s.totais.back().rotulo << ")";
}

void confere(const Fecho& f, const QList<Linha>& linhas, const OutroRelatorio&)
{
    QList<Registro> lidas;
    Colunas colunas;
    for (const Registro& r : registros(linhas, false))
        if (!r.valores.isEmpty() && (!*f.linhas || casa(f.linhas, r.rotulo()))) {
            lidas << r;
            colunas.acrescenta(r);
        }
    colunas.ordena();
    ASSERT_EQ(colunas.tamanho(), int(f.coeficientes.size())) << "columns of the balances";
    for (const Registro& r : lidas) {
        qint64 soma = 0;
        QStringList parcelas;
        for (const Valor& v : r.valores) {
            const int c = colunas.indice(v.lugar);
            soma += f.coeficientes.at(c) * v.centavos;
            parcelas << QStringLiteral("%1 x %2").arg(f.coeficientes.at(c)).arg(reais(v.centavos));
        }
        if (soma != 0)
            falha(*r.linha,
                  QStringLiteral("the balances do not close: %1 = %2").arg(parcelas.join(" + "), reais(soma)));
    }
    EXPECT_FALSE(lidas.isEmpty());
}

void confere(const SaldoCorrente& s, const QList<Linha>& linhas, const OutroRelatorio&)
{
    const QList<Registro> todos = registros(linhas, false);
    Colunas colunas;
    for (const Registro& r : todos)
        if (casa(s.movimentos, r.rotulo()))
            colunas.acrescenta(r);
    colunas.ordena();
    ASSERT_EQ(colunas.tamanho(), int(s.efeito.size())) << "columns of the movements";
    bool aberto = false;
    qint64 abertura = 0, saldo = 0, saidas = 0, entradas = 0;
    int conferidos = 0;
    const auto confereSaldo = [&](const Registro& r, const QString& oque, qint64 impresso, qint64 esperado) {
        confereValor(*r.linha, oque, impresso, esperado);
        ++conferidos;
    };
    for (const Registro& r : todos) {
        if (casa(s.abertura, r.rotulo())) {
            aberto = true;
            abertura = saldo = r.valores.isEmpty() ? 0 : r.valores.last().centavos;
            saidas = entradas = 0;
        } else if (!aberto) {
            continue;
        } else if (casa(s.movimentos, r.rotulo())) {
            for (const Valor& v : r.valores) {
                const int c = colunas.indice(v.lugar);
                saldo += s.efeito.at(c) * v.centavos;
                if (v.sinal == QLatin1Char('-'))
                    saidas -= v.centavos;
                else
                    entradas += v.centavos;
                if (c == s.saldoNaLinha)
                    confereSaldo(r, QStringLiteral("the balance after it"), v.centavos, saldo);
            }
        } else if (casa(s.saldos, r.rotulo())) {
            confereSaldo(r, QStringLiteral("the balance so far"), r.valores.value(r.valores.size() - 1).centavos,
                         saldo);
        } else if (casa(s.resumo, r.rotulo())) {
            confereSaldo(r, QStringLiteral("the movements out"), r.valores.value(0).centavos, saidas);
            confereSaldo(r, QStringLiteral("the movements in"), r.valores.value(1).centavos, entradas);
        } else if (casa(s.fim, r.rotulo())) {
            confereSaldo(r, QStringLiteral("the opening balance"), r.valores.value(0).centavos, abertura);
            confereSaldo(r, QStringLiteral("the closing balance"), r.valores.value(1).centavos, saldo);
        }
    }
    EXPECT_GT(conferidos, 0) << "no balance printed";
}

// One side of TC-01: its lines up to "TOTAL", each with at most one amount.
void confereLado(const QString& lado, const QList<Linha>& parte, const Linha& total)
{
    SCOPED_TRACE(lado.toStdString());
    QList<double> colunas;   // right edges, left to right
    for (const Linha& l : parte) {
        EXPECT_LE(l.quantias.size(), 1) << l.rotulo.toStdString();
        for (const Quantia& q : l.quantias)
            if (std::none_of(colunas.begin(), colunas.end(),
                             [&](double x) { return std::abs(x - q.direita) < kMesmoLugar; }))
                colunas << q.direita;
    }
    std::sort(colunas.begin(), colunas.end());
    ASSERT_FALSE(colunas.isEmpty());
    // The column of each line's amount (-1: none).
    const auto coluna = [&](const Linha& l) -> int {
        if (l.quantias.isEmpty())
            return -1;
        return int(std::find_if(colunas.begin(), colunas.end(),
                                [&](double x) { return std::abs(x - l.quantias.first().direita) < kMesmoLugar; })
                   - colunas.begin());
    };
    const int topo = int(colunas.size()) - 1;
    qint64 doTopo = 0;
    for (qsizetype i = 0; i < parte.size(); ++i) {
        const int c = coluna(parte.at(i));
        if (c == topo)
            doTopo += parte.at(i).quantias.first().valor();
        if (c <= 0)
            continue;
        // The lines it heads and the next column among them.
        qsizetype fim = i + 1;
        int abaixo = -1;
        for (; fim < parte.size() && coluna(parte.at(fim)) < c; ++fim)
            abaixo = std::max(abaixo, coluna(parte.at(fim)));
        if (abaixo < 0)
            continue;
        qint64 soma = 0;
        for (qsizetype j = i + 1; j < fim; ++j)
            if (coluna(parte.at(j)) == abaixo)
                soma += parte.at(j).quantias.first().valor();
        confereValor(parte.at(i), QStringLiteral("the lines it heads"), parte.at(i).quantias.first().valor(),
                     soma);
    }
    ASSERT_EQ(total.quantias.size(), 1);
    confereValor(total, QStringLiteral("the lines of its highest column"), total.quantias.first().valor(), doTopo);
}

void confere(const GruposEmColunas&, const QList<Linha>& linhas, const OutroRelatorio&)
{
    // The payments begin where the second "TOTAL" does.
    const auto ehTotal = [](const Linha& l) { return l.rotulo == QLatin1String("TOTAL TOTAL"); };
    const auto total = std::find_if(linhas.begin(), linhas.end(), ehTotal);
    ASSERT_NE(total, linhas.end()) << "no TOTAL line";
    const auto segundo = std::find_if(total->palavras.rbegin(), total->palavras.rend(),
                                      [](const auto& p) { return p.texto == QLatin1String("TOTAL"); });
    const double meio = segundo->caixa.left();
    for (const auto& [lado, inicio, fim] : {std::tuple{QStringLiteral("receipts"), 0.0, meio},
                                            std::tuple{QStringLiteral("payments"), meio, 1e9}}) {
        QList<Linha> parte;
        for (auto l = linhas.begin(); l != total; ++l)
            parte << l->parte(inicio, fim);
        confereLado(lado, parte, total->parte(inicio, fim));
    }
}

// Whether a check reads the lines labelled `rotulo` that print amounts.
bool le(const Conferencia& conferencia, const QString& rotulo)
{
    struct {
        const QString& rotulo;
        bool operator()(const Somas& s) const
        {
            return !*s.linhas || *s.niveisDe || casa(s.linhas, rotulo)
                   || std::any_of(s.totais.begin(), s.totais.end(),
                                  [&](const Total& t) { return casa(t.rotulo, rotulo); })
                   || (s.continuacao && rotulo.isEmpty());
        }
        bool operator()(const Fecho& f) const { return !*f.linhas || casa(f.linhas, rotulo); }
        bool operator()(const SaldoCorrente& s) const
        {
            return casa(s.abertura, rotulo) || casa(s.movimentos, rotulo) || casa(s.saldos, rotulo)
                   || casa(s.resumo, rotulo) || casa(s.fim, rotulo);
        }
        bool operator()(const GruposEmColunas&) const { return true; }
    } leitor{rotulo};
    return std::visit(leitor, conferencia);
}

void confere(const Leiaute& leiaute, const QList<Linha>& linhas, const OutroRelatorio& outro)
{
    for (const Conferencia& c : leiaute.conferencias)
        std::visit([&](const auto& conferencia) { confere(conferencia, linhas, outro); }, c);
    // Every line that prints amounts is read by some check: a total this
    // table does not know is not left unchecked.
    for (const Linha& l : linhas)
        if (!l.quantias.isEmpty() && !casa(leiaute.outras, l.rotulo)
            && std::none_of(leiaute.conferencias.begin(), leiaute.conferencias.end(),
                            [&](const Conferencia& c) { return le(c, l.rotulo); }))
            falha(l, QStringLiteral("a line with amounts that no check of this layout reads"));
}

// ------------------------------------------------------------ the runs

// A report of the table for a month ("13": the year) at a scale of the demo.
struct Caso {
    int leiaute = 0;
    QString mes;
    int escala = 1;
};

// The case as the test's name shows it ("TC-01 variante=1, 03, scale 1").
void PrintTo(const Caso& caso, std::ostream* saida)
{
    const Leiaute& l = leiautes().at(caso.leiaute);
    *saida << (QString::fromLatin1(l.relatorio) + ' ' + l.opcoes.join(' ')).trimmed().toStdString() << ", "
           << caso.mes.toStdString() << ", scale " << caso.escala;
}

std::vector<Caso> casos(int escala, const QStringList& meses)
{
    std::vector<Caso> lista;
    for (int i = 0; i < int(leiautes().size()); ++i)
        for (const QString& mes : meses)
            if (mes != QLatin1String("13") || leiautes().at(i).doAno)
                lista.push_back({i, mes, escala});
    return lista;
}

std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& info)
{
    const Leiaute& l = leiautes().at(info.param.leiaute);
    QString nome = QString::fromLatin1(l.relatorio) + '_' + l.opcoes.join('_') + '_' + info.param.mes;
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return nome.toStdString();
}

class TotaisDoDemo : public ::testing::TestWithParam<Caso> {
protected:
    static void TearDownTestSuite() { pastas.clear(); }

    // This program's copy of the demo of that scale.
    static QString demo(int escala)
    {
        auto& pasta = pastas[escala];
        if (!pasta) {
            pasta = std::make_unique<QTemporaryDir>();
            testsupport::copiaDemo(pasta->path() + "/demo", escala);
        }
        return pasta->path() + "/demo";
    }

    // The lines the report prints; empty when the command failed (the
    // failure is reported).
    static QList<Linha> imprime(const char* relatorio, const QStringList& opcoes, bool periodo, const QString& mes,
                                int escala, bool lc101 = false)
    {
        const QString pdf = pastas[escala]->filePath(
            QStringLiteral("%1-%2-%3.pdf").arg(QLatin1String(relatorio), opcoes.join('_'), mes));
        QStringList argumentos{"--program-dir", demo(escala), "--report", relatorio, "--ref", mes, "--out", pdf};
        if (lc101)
            return testsupport::executa(testsupport::binario("/cli/morva-lc101"), argumentos) ? impresso::linhas(pdf)
                                                                                             : QList<Linha>();
        for (const QString& o : opcoes)
            argumentos << "--option" << o;
        if (periodo) {
            const QDate inicio = mes == QLatin1String("13") ? QDate(2024, 1, 1) : QDate(2024, mes.toInt(), 1);
            const QDate fim = mes == QLatin1String("13") ? QDate(2024, 12, 31) : inicio.addMonths(1).addDays(-1);
            argumentos << "--start" << inicio.toString("dd/MM/yyyy") << "--end" << fim.toString("dd/MM/yyyy");
        }
        if (!testsupport::executa(testsupport::binario("/cli/morva-relatorio"), argumentos))
            return {};
        return impresso::linhas(pdf);
    }

    static std::map<int, std::unique_ptr<QTemporaryDir>> pastas;
};

std::map<int, std::unique_ptr<QTemporaryDir>> TotaisDoDemo::pastas;

} // namespace totais_demo

using totais_demo::TotaisDoDemo;

// Each printed total is the sum of the lines it closes and each balance
// closes (the checks of the report's layout in the table).
TEST_P(TotaisDoDemo, PrintsTotalsThatAreTheSumsOfTheirLines)
{
    const totais_demo::Caso& caso = GetParam();
    const totais_demo::Leiaute& leiaute = totais_demo::leiautes().at(caso.leiaute);
    ASSERT_FALSE(demo(caso.escala).isEmpty());
    const QList<impresso::Linha> linhas =
        imprime(leiaute.relatorio, leiaute.opcoes, leiaute.periodo, caso.mes, caso.escala, leiaute.lc101);
    ASSERT_FALSE(linhas.isEmpty());
    const totais_demo::OutroRelatorio outro = [&](const char* relatorio) {
        return imprime(relatorio, {}, false, caso.mes, caso.escala);
    };
    totais_demo::confere(leiaute, linhas, outro);
}

INSTANTIATE_TEST_SUITE_P(Escala1, TotaisDoDemo, ::testing::ValuesIn(totais_demo::casos(1, {"03", "13"})),
                         totais_demo::nomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Escala10, TotaisDoDemo, ::testing::ValuesIn(totais_demo::casos(10, {"03"})),
                         totais_demo::nomeDoCaso);

// The table describes every report of the annex catalogue, of the
// regional one and of the LC 101 selector but those that print no total: a
// report added to a catalogue is not left out of the check.
TEST(TotaisDoDemoTabela, DescribesEveryReportThatPrintsTotals)
{
    QStringList codigos;
    for (const reports::ItemCatalogo& item : reports::ItensCatalogo())
        if (item.relatorio)
            codigos << QString::fromLatin1(item.relatorio);
    for (const reports::RelatorioRegional& r : reports::RelatoriosRegionais())
        codigos << r.codigo;
    for (const reports::ItemLC101& item : reports::ItensLC101())
        codigos << QString::fromLatin1(item.codigo);
    ASSERT_GE(codigos.size(), 30);
    for (const QString& codigo : codigos) {
        const bool descrito = std::any_of(totais_demo::leiautes().begin(), totais_demo::leiautes().end(),
                                          [&](const auto& l) { return codigo == QLatin1String(l.relatorio); });
        const bool semTotal = std::any_of(std::begin(totais_demo::kSemTotal), std::end(totais_demo::kSemTotal),
                                          [&](const char* c) { return codigo == QLatin1String(c); });
        EXPECT_NE(descrito, semTotal) << codigo.toStdString();
    }
}
