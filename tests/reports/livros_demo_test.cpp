// The demo's books read side by side, as an accountant and the court's
// auditor read them: for March and for "13 - Anual" every balance or total
// that two reports print is the same figure in both. The figures are read
// from what the reports print (the headless commands' PDF text, the SAGRES
// revenue file) or, for the court expense sheet, from its data module, the
// rows the workbook is filled with:
// - cash: TC-01 in its three variants, the ledger TC-07, the bank-account
//   detail TC-15, the statement, the pension fund's accounting report FP-II
//   (the patrimonial system's cash);
// - budget payments: TC-05, TC-11, TC-01 by function and the court sheet;
// - budget revenue: TC-02, TC-01 from the diary and, for March, the SAGRES
//   revenue file of every entity;
// - budget commitments, every month and the year: TC-05, TC-11, TC-01 (what
//   its "Empenhos a Pagar" rows leave of them), the yearly commitments
//   workbook, the court sheet and the SAGRES commitment files of every entity;
// - the extra-budgetary balances before and at the end of the period: TC-04
//   and TC-17.
// FP-II closes both its parts. The commitments and the extra-budgetary
// balances of March are read at scale 10 too. At the end, what the court's
// auditor asks of the exercise itself: no commitment beyond its credit, no
// payment before its liquidation, the balances the previous exercise
// closed with opened (its withholdings paid in January), the pension
// contributions declared as the books hold them, and the exercise within
// the law (the limits of the FUNDEB, the minimums, the council's, the LRF's,
// the fund's administration fee; the FUNDEB's deduction, what the council
// gives back; pay in its month, bank and working days (Pernambuco's
// holiday, the banks closed on the year's last working day), books in date
// order, the taxes under their codes; a bank reconciliation of the books,
// the court's books holding the cash book's cash, the fund's result its
// contributions less its benefits).

#include <gtest/gtest.h>


#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "court_exports/uDm_PlanilhaTCE.h"
#include "harness.h"
#include "linhas_impressas.h"
#include "platform/db.h"
#include "reports/uDm_Anexo_Anuais.h"
#include "reports/uDm_RCL.h"
#include "sagres/TipoRetencao.h"
#include "testdb.h"

namespace {

using testsupport::binario;
using testsupport::executa;

using testsupport::centavosImpressos;

const QString& kValor = testsupport::kQuantiaImpressa;

// The amounts that `padrao` (with kValor as %1, %2 ...) captures, in order,
// at its first match; empty when it does not match.
QList<qint64> lidos(const QString& texto, const QString& padrao)
{
    QList<qint64> r;
    const QRegularExpressionMatch m = QRegularExpression(padrao).match(texto);
    for (int i = 1; m.hasMatch() && i <= m.lastCapturedIndex(); ++i)
        r << centavosImpressos(m.captured(i));
    return r;
}

// Per account (the first capture), the two amounts `padrao` captures next:
// the opening and closing balances of a ledger or a statement.
QMap<QString, QPair<qint64, qint64>> porConta(const QString& texto, const QString& padrao)
{
    QMap<QString, QPair<qint64, qint64>> contas;
    for (auto it = QRegularExpression(padrao).globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        contas.insert(m.captured(1), {centavosImpressos(m.captured(2)), centavosImpressos(m.captured(3))});
    }
    return contas;
}

class LivrosDoDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { preparaDemo(1); }
    static void TearDownTestSuite()
    {
        demo.clear();
        pasta.reset();
    }
    // The suite's own copy of the demo of that scale.
    static void preparaDemo(int escala)
    {
        pasta = std::make_unique<QTemporaryDir>();
        demo = testsupport::copiaDemo(pasta->path() + "/demo", escala);
    }
    static void abreBanco(platform::Connection& conexao)
    {
        testsupport::openConnection(conexao, demo + "/ARQ2024/ZUNK2024.FDB");
    }

    // The report's text (pdftotext, blanks made one).
    static QString relatorio(const QString& codigo, const QString& mes, const QStringList& extras = {})
    {
        const QString pdf = pasta->filePath(QStringLiteral("%1-%2-%3.pdf").arg(codigo, mes, extras.join('_')));
        if (!executa(binario("/cli/morva-relatorio"),
                     QStringList{"--program-dir", demo, "--report", codigo, "--ref", mes, "--out", pdf} + extras))
            return {};
        return testsupport::textoPdf(pdf).simplified();
    }

    static QString tc01(const QString& mes, int variante)
    {
        return relatorio("TC-01", mes, {"--option", QStringLiteral("variante=%1").arg(variante)});
    }

    // The court sheet's gross payments (payments only, budget sheets) of
    // the period, as its data module hands them to the workbook.
    static qint64 pagosNaPlanilha(const QDate& inicio, const QDate& fim)
    {
        return somaNaPlanilha(inicio, fim, true, {"VPAG"});
    }

    // The sum of `campos` over the court sheet's rows of the period (budget
    // sheets), as its data module hands them to the workbook.
    static qint64 somaNaPlanilha(const QDate& inicio, const QDate& fim, bool soPagamentos, const QStringList& campos)
    {
        platform::Connection conexao;
        abreBanco(conexao);
        TdmPlanilhaExcel dm;
        dm.GravaConexao(&conexao);
        dm.preparaDadosPlanilha(QString(), inicio, fim, false, soPagamentos);
        double soma = 0;
        for (platform::ClientDataSet& c = dm.cdsDESPESA; !c.Eof(); c.Next())
            for (const QString& campo : campos)
                soma += c.FieldByName(campo).AsFloat();
        dm.cdsDESPESA.Close();
        dm.GravaConexao(nullptr);
        conexao.close();
        return qRound64(soma * 100);
    }

    // The budget commitments of the period in the yearly commitments
    // workbook: its "EMPENHADO" column, as its data module fills it.
    static qint64 empenhadoNaPlanilhaAnual(const QDate& inicio, const QDate& fim)
    {
        platform::Connection conexao;
        abreBanco(conexao);
        TdmAnexo_ANUAIS dm;
        dm.GravaConexao(&conexao);
        dm.radioIndex = 0;   // budget commitments
        const int coluna = dm.titulos().indexOf("EMPENHADO");
        EXPECT_GE(coluna, 0);
        double soma = 0;
        dm.abre(inicio, fim);
        for (platform::CellRow linha; dm.proxima(linha);)
            soma += linha.value(coluna).asNumber();
        dm.fecha();
        dm.GravaConexao(nullptr);
        conexao.close();
        return qRound64(soma * 100);
    }

    // What the SAGRES files of month `mes` of the three entities add up to:
    // `valor` gives a line's signed amount in cents by the name of its file
    // (0 for the files it does not count). -1 when a run fails; a run that
    // wrote every file and logged errors of data (the pension fund has no
    // political agent for January) has delivered its files.
    static qint64 somaDoSagres(const QString& mes,
                               const std::function<qint64(const QString& arquivo, const QByteArray& linha)>& valor)
    {
        qint64 soma = 0;
        const struct { const char* entidade; const char* unidade; } execucoes[] = {{"1", "1101"}, {"2", "1102"}, {"3", "1103"}};
        for (const auto& e : execucoes) {
            const QString saida = pasta->filePath(QStringLiteral("sagres-%1-%2").arg(mes, QLatin1String(e.entidade)));
            const testsupport::Execucao execucao =
                testsupport::roda(binario("/cli/morva-sagres"), {"--program-dir", demo, "--ref", mes, "--entity",
                                                                 e.entidade, "--unit", e.unidade, "--out", saida});
            if (execucao.codigo != 0 && !execucao.erros.contains("Arquivos gerados com erro")) {
                ADD_FAILURE() << "morva-sagres " << mes.toStdString() << ": " << execucao.erros.toStdString();
                return -1;
            }
            for (QDirIterator it(saida, {"*.txt"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
                QFile f(it.next());
                if (!f.open(QIODevice::ReadOnly))
                    return -1;
                for (const QByteArray& linha : f.readAll().split('\n'))
                    if (!linha.trimmed().isEmpty())
                        soma += valor(QFileInfo(f).fileName(), linha);
            }
        }
        return soma;
    }

    // The signed sum of the March revenue files of the three entities
    // (kind "1" adds, "2" subtracts).
    static qint64 receitaDoSagres()
    {
        return somaDoSagres("03", [](const QString& arquivo, const QByteArray& linha) -> qint64 {
            if (!arquivo.endsWith("ReceitaOrcamentaria.txt"))
                return 0;
            const qint64 valor = centavosImpressos(QString::fromLatin1(linha.mid(18, 16)));
            return linha.at(17) == '1' ? valor : -valor;
        });
    }

    // The budget commitments of month `mes` in the SAGRES files of the three
    // entities: the commitments and their reinforcements less their
    // reversals (sent positive).
    static qint64 empenhosDoSagres(const QString& mes)
    {
        return somaDoSagres(mes, [](const QString& arquivo, const QByteArray& linha) -> qint64 {
            if (arquivo.endsWith("Empenhos.txt"))
                return centavosImpressos(QString::fromLatin1(linha.mid(69, 16)));
            if (arquivo.endsWith("EmpenhoReforco.txt"))
                return centavosImpressos(QString::fromLatin1(linha.mid(42, 16)));
            if (arquivo.endsWith("EmpenhoEstorno.txt"))
                return -centavosImpressos(QString::fromLatin1(linha.mid(42, 16)));
            return 0;
        });
    }

    void confereCaixa(const QString& mes);
    void confereOrcamento(const QString& mes, const QDate& inicio, const QDate& fim);
    qint64 confereEmpenhos(const QString& mes, const QDate& inicio, const QDate& fim, qint64 doSagres);
    void confereEmpenhosDoAno();
    void confereSaldosExtraOrcamentarios(const QString& mes);

    static std::unique_ptr<QTemporaryDir> pasta;
    static QString demo;
};

std::unique_ptr<QTemporaryDir> LivrosDoDemo::pasta;
QString LivrosDoDemo::demo;

// The same books at scale 10 (`morva-demo --scale 10`).
class LivrosDoDemoEscala10 : public LivrosDoDemo {
protected:
    static void SetUpTestSuite() { preparaDemo(10); }
};

} // namespace

// The cash of the period, March or the whole year ("13 - Anual"), wherever
// two reports print it.
void LivrosDoDemo::confereCaixa(const QString& mes)
{
    ASSERT_FALSE(demo.isEmpty());

    // Cash at the end of the period.
    const QString v0 = tc01(mes, 0), v1 = tc01(mes, 1), v2 = tc01(mes, 2);
    const QString razao = relatorio("TC-07", mes), contas = relatorio("TC-15", mes);
    const QString extrato = relatorio("EXTRATO", mes), fundo = relatorio("FP-II", mes);
    const qint64 caixa = lidos(v0, "SALDO PARA O MES SEGUINTE " + kValor).value(0, -1);
    EXPECT_GT(caixa, 0);
    EXPECT_EQ(lidos(v1, "SALDO MES SEGUINTE " + kValor).value(0, -1), caixa) << "TC-01 by function";
    EXPECT_EQ(lidos(v2, "SALDO MES SEGUINTE " + kValor).value(0, -1), caixa) << "TC-01 by group";
    EXPECT_EQ(lidos(contas, "TOTAL GERAL " + kValor).value(0, -1), caixa) << "TC-15";
    // Each account the ledger and the statement list (those that moved in
    // the period) opens and closes on the same balances in both, and
    // closes on the balance the bank-account detail shows.
    const QMap<QString, QPair<qint64, qint64>> noRazao =
        porConta(razao, "(\\S+) Saldo Anterior:.*?Saldo Anterior = " + kValor + " Saldo Atual = " + kValor);
    const QMap<QString, QPair<qint64, qint64>> noExtrato =
        porConta(extrato, "Conta: (\\S+) -.*?Saldo Anterior \\. \\. \\. " + kValor + ".*?Saldo Atual \\. \\. \\. " + kValor);
    EXPECT_GE(noRazao.size(), 3);
    for (auto it = noRazao.cbegin(); it != noRazao.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(noExtrato.contains(it.key()));
        // For "13 - Anual" both run from 2 January: the balances carried in
        // on the 1st are the opening balance.
        EXPECT_EQ(noExtrato.value(it.key()).first, it.value().first) << "opening, statement and TC-07";
        EXPECT_EQ(noExtrato.value(it.key()).second, it.value().second) << "closing, statement and TC-07";
        EXPECT_EQ(lidos(contas, QRegularExpression::escape(it.key()) + " [^0-9]*?" + kValor).value(0, -1),
                  it.value().second)
            << "closing, TC-15";
    }
    for (auto it = noExtrato.cbegin(); it != noExtrato.cend(); ++it)
        EXPECT_EQ(lidos(contas, QRegularExpression::escape(it.key()) + " [^0-9]*?" + kValor).value(0, -1),
                  it.value().second)
            << "closing of " << it.key().toStdString() << ", statement and TC-15";
    // FP-II, "Disponível": the movement of the period and the balance.
    const QList<qint64> disponivel = lidos(fundo, "311000 Disponível " + kValor + " " + kValor + " " + kValor);
    EXPECT_EQ(disponivel.value(2, -1), caixa) << "FP-II";
    // Each part of FP-II closes: the sums' debits and credits.
    int somas = 0;
    for (auto it = QRegularExpression("SOMA: " + kValor + " " + kValor + " " + kValor + " " + kValor).globalMatch(fundo);
         it.hasNext(); ++somas) {
        const QRegularExpressionMatch s = it.next();
        EXPECT_EQ(centavosImpressos(s.captured(1)), centavosImpressos(s.captured(2))) << "FP-II, " << s.captured(0).toStdString();
        EXPECT_EQ(centavosImpressos(s.captured(3)), centavosImpressos(s.captured(4))) << "FP-II, " << s.captured(0).toStdString();
    }
    EXPECT_EQ(somas, 2);

    // Cash before the period.
    const qint64 anterior = lidos(v0, "SALDO MES ANTERIOR " + kValor).value(0, -1);
    EXPECT_GT(anterior, 0);
    EXPECT_EQ(lidos(v1, "SALDO MES ANTERIOR " + kValor).value(0, -1), anterior) << "TC-01 by function";
    EXPECT_EQ(disponivel.value(2, -1) - disponivel.value(0, -1), anterior) << "FP-II";
}

// The budget payments and revenue of the period, March or the whole year
// ("13 - Anual", whose court sheet runs from 1 January to 31 December),
// wherever two reports print them.
void LivrosDoDemo::confereOrcamento(const QString& mes, const QDate& inicio, const QDate& fim)
{
    ASSERT_FALSE(demo.isEmpty());
    const bool anual = mes == QLatin1String("13");
    const QString v0 = tc01(mes, 0), v1 = tc01(mes, 1);

    // Budget payments of the period: the month's, or the year's.
    const QList<qint64> tc05 = lidos(relatorio("TC-05", mes), "TOTAL GERAL" + QString(" " + kValor).repeated(7));
    const QList<qint64> tc11 = lidos(relatorio("TC-11", mes), "TOTAL GERAL" + QString(" " + kValor).repeated(10));
    ASSERT_EQ(tc05.size(), 7);
    ASSERT_EQ(tc11.size(), 10);
    const qint64 pagos = anual ? tc05.at(5) : tc05.at(4);
    EXPECT_GT(pagos, 0);
    EXPECT_EQ(anual ? tc11.at(8) : tc11.at(7), pagos) << "TC-11";
    EXPECT_EQ(lidos(v1, "ORÇAMENTÁRIO (?:-?[0-9.]+,[0-9]{2} )?ORÇAMENTÁRIO " + kValor).value(0, -1), pagos)
        << "TC-01 by function";

    // Budget revenue of the period.
    const qint64 receita = lidos(relatorio("TC-02", mes), "TOTAIS " + kValor + " " + kValor).value(1, -1);
    EXPECT_GT(receita, 0);
    EXPECT_EQ(lidos(v0, "ORÇAMENTÁRIO " + kValor + " ORÇAMENTÁRIO").value(0, -1), receita) << "TC-01 from the diary";
    if (!anual) {
        EXPECT_EQ(receitaDoSagres(), receita) << "ReceitaOrcamentaria.txt";
    }

    // The court sheet reads the database the commands have let go.
    EXPECT_EQ(pagosNaPlanilha(inicio, fim), pagos) << "court sheet";
}

TEST_F(LivrosDoDemo, MarchCashIsTheSameInEveryReport)
{
    confereCaixa("03");
}

TEST_F(LivrosDoDemo, TheYearsCashIsTheSameInEveryReport)
{
    confereCaixa("13");
}

TEST_F(LivrosDoDemo, MarchPaymentsAndRevenueAreTheSameInEveryReport)
{
    confereOrcamento("03", QDate(2024, 3, 1), QDate(2024, 3, 31));
}

TEST_F(LivrosDoDemo, TheYearsPaymentsAndRevenueAreTheSameInEveryReport)
{
    confereOrcamento("13", QDate(2024, 1, 1), QDate(2024, 12, 31));
}

// The budget commitments of the period, a month or the whole year ("13 -
// Anual", whose sheets run from 1 January to 31 December), wherever they are
// printed or delivered; `doSagres` is what the SAGRES commitment files of the
// period add up to. Returns the period's commitments (cents).
qint64 LivrosDoDemo::confereEmpenhos(const QString& mes, const QDate& inicio, const QDate& fim, qint64 doSagres)
{
    SCOPED_TRACE(mes.toStdString());
    const QList<qint64> tc05 = lidos(relatorio("TC-05", mes), "TOTAL GERAL" + QString(" " + kValor).repeated(7));
    const QList<qint64> tc11 = lidos(relatorio("TC-11", mes), "TOTAL GERAL" + QString(" " + kValor).repeated(10));
    if (tc05.size() != 7 || tc11.size() != 10) {
        ADD_FAILURE() << "TC-05 or TC-11 without its TOTAL GERAL";
        return -1;
    }
    // TC-05: total credits, committed in the month and up to it, balance,
    // paid in the month... TC-11: ... committed in the month and up to it,
    // balance.
    const qint64 empenhado = tc05.at(1);
    EXPECT_GT(empenhado, 0);
    EXPECT_EQ(tc11.at(4), empenhado) << "TC-11, committed in the month";
    EXPECT_EQ(tc11.at(5), tc05.at(2)) << "TC-11, committed up to the month";
    EXPECT_EQ(tc11.at(6), tc05.at(3)) << "TC-11, balance of the appropriations";

    // TC-01 from the diary: "Empenhos a Pagar" of the receipts is what was
    // committed in the period and not paid in it, that of the payments what
    // was paid in it of commitments of the exercise's earlier months; with
    // the period's budget payments they give back what was committed.
    QList<qint64> aPagar;
    for (auto it = QRegularExpression("Empenhos a Pagar(?: " + kValor + ")?").globalMatch(tc01(mes, 0)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        aPagar << (m.hasCaptured(1) ? centavosImpressos(m.captured(1)) : 0);
    }
    EXPECT_EQ(aPagar.size(), 2);
    EXPECT_EQ(aPagar.value(0) + tc05.at(4) - aPagar.value(1), empenhado) << "TC-01, Empenhos a Pagar";

    EXPECT_EQ(empenhadoNaPlanilhaAnual(inicio, fim), empenhado) << "yearly commitments workbook";
    EXPECT_EQ(somaNaPlanilha(inicio, fim, false, {"VEMP", "VANU"}), empenhado) << "court sheet";
    EXPECT_EQ(doSagres, empenhado) << "Empenhos.txt, EmpenhoReforco.txt, EmpenhoEstorno.txt";
    return empenhado;
}

// Every month's commitments, then the year's: the sum of the months'.
void LivrosDoDemo::confereEmpenhosDoAno()
{
    ASSERT_FALSE(demo.isEmpty());
    qint64 meses = 0, sagres = 0;
    for (int m = 1; m <= 12; ++m) {
        const QString mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        const QDate inicio(2024, m, 1);
        const qint64 doSagres = empenhosDoSagres(mes);
        meses += confereEmpenhos(mes, inicio, inicio.addMonths(1).addDays(-1), doSagres);
        sagres += doSagres;
    }
    EXPECT_EQ(confereEmpenhos("13", QDate(2024, 1, 1), QDate(2024, 12, 31), sagres), meses) << "the year and its months";
}

// The balances of the extra-budgetary accounts before the period and at its
// end: TC-04 prints each on its side (debit, credit), TC-17 the credit net
// of each account. The demo's extra-budgetary records point to the accounts
// TC-17 lists, so both add up the same accounts.
void LivrosDoDemo::confereSaldosExtraOrcamentarios(const QString& mes)
{
    ASSERT_FALSE(demo.isEmpty());
    SCOPED_TRACE(mes.toStdString());
    const QList<qint64> tc04 = lidos(relatorio("TC-04", mes), "Total Geral" + QString(" " + kValor).repeated(6));
    const QList<qint64> tc17 = lidos(relatorio("TC-17", mes), "TOTAIS" + QString(" " + kValor).repeated(4));
    ASSERT_EQ(tc04.size(), 6);
    ASSERT_EQ(tc17.size(), 4);
    EXPECT_GT(tc17.at(0), 0);
    EXPECT_EQ(tc04.at(1) - tc04.at(0), tc17.at(0)) << "opening balance, TC-04 and TC-17's Mês Anterior";
    EXPECT_EQ(tc04.at(2), tc17.at(1)) << "credits of the period";
    EXPECT_EQ(tc04.at(3), tc17.at(2)) << "debits of the period";
    EXPECT_EQ(tc04.at(5) - tc04.at(4), tc17.at(3)) << "closing balance, TC-04 and TC-17's Mês Atual";
}

TEST_F(LivrosDoDemo, EveryMonthsCommitmentsAreTheSameInEveryReport)
{
    confereEmpenhosDoAno();
}

TEST_F(LivrosDoDemo, ExtraBudgetaryBalancesAreTheSameInTC04AndTC17)
{
    confereSaldosExtraOrcamentarios("03");
    confereSaldosExtraOrcamentarios("13");
}

TEST_F(LivrosDoDemoEscala10, MarchCommitmentsAreTheSameInEveryReport)
{
    ASSERT_FALSE(demo.isEmpty());
    confereEmpenhos("03", QDate(2024, 3, 1), QDate(2024, 3, 31), empenhosDoSagres("03"));
}

TEST_F(LivrosDoDemoEscala10, MarchExtraBudgetaryBalancesAreTheSameInTC04AndTC17)
{
    confereSaldosExtraOrcamentarios("03");
}

// ---------------------------------------------------------------------------
// The pension fund's books: its budget execution (FP-I) against the expense
// annexes' lines of its budget unit (TC-05 for the period and up to its end,
// TC-09 up to its end) and against its accounting report (FP-II), whose
// variations are its contributions and its benefits; for every month and
// the year, and March at scale 10.

namespace {

// The fund's budget unit, as TC-05 and TC-09 head its group.
const QString kUnidadeDoFundo = QStringLiteral("0200701 Fundo de Previdência Municipal");

// The two amounts FP-I prints on the line of `conta`: "No Mês", "Até o Mês".
QList<qint64> linhaFpI(const QString& texto, const char* conta)
{
    return lidos(texto, "(?<![0-9.])" + QRegularExpression::escape(QString::fromLatin1(conta)) + " \\D*" + kValor + " " +
                            kValor);
}

// The two amounts of the TOTAL of one part of FP-I, the line after its last
// line `ultima` (the revenue's 2590.00.00, the expense's 4.5.90.63).
QList<qint64> totalFpI(const QString& texto, const char* ultima)
{
    return lidos(texto, QRegularExpression::escape(QString::fromLatin1(ultima)) + " \\D*" + kValor + " " + kValor +
                            " TOTAL " + kValor + " " + kValor)
        .mid(2);
}

// FP-I's totals of a period, in cents (-1: not printed).
struct ExecucaoFundo {
    qint64 receitaMes = -1, receitaAte = -1, despesaMes = -1, despesaAte = -1;
};

// The two TOTAL lines of FP-I's text.
ExecucaoFundo totaisFpI(const QString& fpI)
{
    const QList<qint64> receita = totalFpI(fpI, "2590.00.00"), despesa = totalFpI(fpI, "4.5.90.63");
    if (receita.size() != 2 || despesa.size() != 2) {
        ADD_FAILURE() << "FP-I without its TOTAL lines";
        return {};
    }
    return {receita[0], receita[1], despesa[0], despesa[1]};
}

// The --ref of month `mes`: "01" ... "12".
QString referenciaDoFundo(int mes)
{
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

class LivrosDoFundo : public LivrosDoDemo {
protected:
    static ExecucaoFundo confereFundo(const QString& mes);
    static ExecucaoFundo confereMeses(int primeiro, int ultimo);
    static std::pair<qint64, qint64> contribuicaoIntraorcamentaria(const QString& mes);
};

class LivrosDoFundoEscala10 : public LivrosDoFundo {
protected:
    static void SetUpTestSuite() { preparaDemo(10); }
};

} // namespace

// FP-I of month `mes` (or the year, "13") against TC-05, TC-09 and FP-II,
// whose result is the fund's contributions less its benefits; returns
// FP-I's totals.
ExecucaoFundo LivrosDoFundo::confereFundo(const QString& mes)
{
    SCOPED_TRACE(mes.toStdString());
    const QString fpI = relatorio("FP-I", mes), fpII = relatorio("FP-II", mes);
    const ExecucaoFundo e = totaisFpI(fpI);
    EXPECT_GT(e.despesaAte, 0);

    // TC-05: the fund's unit total, committed in the period and up to its
    // end; TC-09: realised up to the end.
    const QList<qint64> tc05 = lidos(relatorio("TC-05", mes), QRegularExpression::escape(kUnidadeDoFundo) +
                                                                  " .*?Total Unidade" + QString(" " + kValor).repeated(7));
    const QList<qint64> tc09 = lidos(relatorio("TC-09", mes), QRegularExpression::escape(kUnidadeDoFundo) +
                                                                  " .*?Total Local" + QString(" " + kValor).repeated(5));
    EXPECT_EQ(tc05.value(1, -1), e.despesaMes) << "TC-05, Empenhado Mês of the fund";
    EXPECT_EQ(tc05.value(2, -1), e.despesaAte) << "TC-05, Empenhado Ano of the fund";
    EXPECT_EQ(tc09.value(3, -1), e.despesaAte) << "TC-09, Realizada of the fund";

    // FP-II: the contributions (active variations, debit) are FP-I's
    // contributions to the RPPS, the benefits (passive variations, credit)
    // its benefit lines, in the period and up to its end.
    const QList<qint64> contribuicoes = lidos(fpII, "411101 Contribuições dos Segurados" + QString(" " + kValor).repeated(4));
    const QList<qint64> beneficios = lidos(fpII, "421101 Aposentadorias e Pensões" + QString(" " + kValor).repeated(4));
    const QList<qint64> contribuicoesFpI = linhaFpI(fpI, "1210.29.00");
    EXPECT_EQ(contribuicoesFpI.size(), 2) << "FP-I without its contributions";
    EXPECT_GT(contribuicoesFpI.value(1), 0);
    EXPECT_EQ(contribuicoes.value(0, -1), contribuicoesFpI.value(0, -2)) << "FP-II and FP-I, contributions of the period";
    EXPECT_EQ(contribuicoes.value(2, -1), contribuicoesFpI.value(1, -2)) << "FP-II and FP-I, contributions to date";
    qint64 beneficiosMes = 0, beneficiosAte = 0;
    for (const char* conta : {"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.09"}) {
        const QList<qint64> l = linhaFpI(fpI, conta);
        EXPECT_EQ(l.size(), 2) << conta;
        beneficiosMes += l.value(0);
        beneficiosAte += l.value(1);
    }
    EXPECT_GT(beneficiosAte, 0);
    EXPECT_EQ(beneficios.value(1, -1), beneficiosMes) << "FP-II and FP-I, benefits of the period";
    EXPECT_EQ(beneficios.value(3, -1), beneficiosAte) << "FP-II and FP-I, benefits to date";

    // Its result is every contribution the fund collected less its
    // benefits: FP-I's contributions to the RPPS and the employer's
    // intra-budget one (7210.29.01, which FP-I has no line for, read from
    // the tables), a deficit on the debit side, a surplus on the credit side.
    const auto [intraMes, intraAte] = contribuicaoIntraorcamentaria(mes);
    EXPECT_GT(intraAte, 0) << "no employer contribution collected by the fund";
    const QRegularExpressionMatch r = QRegularExpression(
        "491101 RESULTADO PATRIMONIAL \\((Déficit|Superávit)\\)" + QString(" " + kValor).repeated(4)).match(fpII);
    if (!r.hasMatch()) {
        ADD_FAILURE() << "FP-II without its result";
        return e;
    }
    const bool superavit = r.captured(1) == QStringLiteral("Superávit");
    const qint64 resultadoMes = superavit ? centavosImpressos(r.captured(3)) : -centavosImpressos(r.captured(2));
    const qint64 resultadoAte = superavit ? centavosImpressos(r.captured(5)) : -centavosImpressos(r.captured(4));
    EXPECT_EQ(resultadoMes, contribuicoesFpI.value(0) + intraMes - beneficiosMes) << "FP-II's result of the period";
    EXPECT_EQ(resultadoAte, contribuicoesFpI.value(1) + intraAte - beneficiosAte) << "FP-II's result to date";
    return e;
}

// What the fund collected of the employer's intra-budget contribution
// (7210.29...) in the period `mes` ("01" ... "12", "13" the year) and from
// the year's start to its end, in cents.
std::pair<qint64, qint64> LivrosDoFundo::contribuicaoIntraorcamentaria(const QString& mes)
{
    const int m = mes.toInt();
    const QDate inicio(2024, m == 13 ? 1 : m, 1);
    const QDate fim = m == 13 ? QDate(2024, 12, 31) : inicio.addMonths(1).addDays(-1);
    platform::Connection conexao;
    abreBanco(conexao);
    const auto soma = [&](const QDate& de) {
        platform::Query q(conexao);
        q.setSql(QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
                                "WHERE F.EMPRESA = 3 AND F.CODRE STARTING WITH '7210.29' AND E.DTLAN BETWEEN '%1' AND '%2'")
                     .arg(de.toString(Qt::ISODate), fim.toString(Qt::ISODate)));
        q.open();
        return q.eof() ? 0 : qRound64(q.value(0).toDouble() * 100);
    };
    const std::pair<qint64, qint64> r{soma(inicio), soma(QDate(2024, 1, 1))};
    conexao.close();
    return r;
}

// Months `primeiro` to `ultimo` of the fund, each against the other
// reports; FP-I's "Até o Mês" of each is what it prints for the month before
// (nothing before January) plus the month's "No Mês". Returns the last
// month's totals.
ExecucaoFundo LivrosDoFundo::confereMeses(int primeiro, int ultimo)
{
    ExecucaoFundo ate{0, 0, 0, 0};
    if (primeiro > 1)
        ate = totaisFpI(relatorio("FP-I", referenciaDoFundo(primeiro - 1)));
    for (int m = primeiro; m <= ultimo; ++m) {
        const ExecucaoFundo e = confereFundo(referenciaDoFundo(m));
        EXPECT_EQ(e.receitaAte, ate.receitaAte + e.receitaMes) << "FP-I, revenue up to month " << m;
        EXPECT_EQ(e.despesaAte, ate.despesaAte + e.despesaMes) << "FP-I, expense up to month " << m;
        ate = e;
    }
    return ate;
}

// Every month of the fund (in three runs of four, each within its time),
// then the year, which shows in both columns what December shows "Até o
// Mês".
TEST_F(LivrosDoFundo, JanuaryToAprilOfTheFundAreTheSameInEveryReport)
{
    ASSERT_FALSE(demo.isEmpty());
    confereMeses(1, 4);
}

TEST_F(LivrosDoFundo, MayToAugustOfTheFundAreTheSameInEveryReport)
{
    ASSERT_FALSE(demo.isEmpty());
    confereMeses(5, 8);
}

TEST_F(LivrosDoFundo, SeptemberToDecemberAndTheYearOfTheFundAreTheSameInEveryReport)
{
    ASSERT_FALSE(demo.isEmpty());
    const ExecucaoFundo dezembro = confereMeses(9, 12);
    const ExecucaoFundo ano = confereFundo("13");
    EXPECT_EQ(ano.receitaMes, dezembro.receitaAte) << "FP-I, the year's revenue";
    EXPECT_EQ(ano.receitaAte, dezembro.receitaAte);
    EXPECT_EQ(ano.despesaMes, dezembro.despesaAte) << "FP-I, the year's expense";
    EXPECT_EQ(ano.despesaAte, dezembro.despesaAte);
}

TEST_F(LivrosDoFundoEscala10, MarchOfTheFundIsTheSameInEveryReport)
{
    ASSERT_FALSE(demo.isEmpty());
    confereFundo("03");
}

// ------------------------------------------------------------ extra-budgetary figures, month by month
//
// For every month and the year ("13 - Anual"), and for March at scale 10:
// - TC-01's three variants print the same extra-budgetary receipts and
//   payments: the budget variant's "Restos a Pagar", "Depósitos" and "Outras
//   Operações" of each side (its "Empenhos a Pagar" are budget commitments)
//   are the function and group variants' "EXTRA-ORÇAMENTÁRIA", a payment
//   reversed in the month counted once;
// - TC-04 moves the carried-over commitments as TC-01 and the TC 217
//   annexes show them: the processed ones ("Restos a Pagar Processados") are
//   paid what TC-01 pays under "Restos a Pagar" and what V-A adds in the
//   period; the non-processed ones pass to them what is liquidated and lose
//   besides what V-B adds in the period (cancelled); both close on IV-C's
//   balances still to pay;
// - TC-03's forecast of each category, and its total, is TC-02's.

namespace {

// A report of the demo, read back: its text (blanks made one) and its lines
// placed on the page.
struct RelatorioLido {
    QString texto;
    QList<impresso::Linha> linhas;
};

RelatorioLido leRelatorio(const QString& demo, const QString& pasta, const QString& codigo, const QString& mes,
                          const QStringList& extras = {})
{
    const QString pdf =
        QDir(pasta).filePath(QStringLiteral("extra-%1-%2-%3.pdf").arg(codigo, mes, extras.join('_').replace('=', '_')));
    if (!executa(binario("/cli/morva-relatorio"),
                 QStringList{"--program-dir", demo, "--report", codigo, "--ref", mes, "--out", pdf} + extras))
        return {};
    return {testsupport::textoPdf(pdf).simplified(), impresso::linhas(pdf)};
}

// What one side of TC-01 prints on the line titled `rotulo`: receipts on
// the left, payments from where the payments' titles begin (the second
// "Títulos" of the heads). 0 when the line prints no amount.
qint64 noLadoDoTc01(const RelatorioLido& r, const QString& rotulo, bool receita)
{
    double meio = -1;
    for (const impresso::Linha& l : r.linhas) {
        int titulos = 0;
        for (const testsupport::PalavraPdf& p : l.palavras)
            if (p.texto == QStringLiteral("Títulos") && ++titulos == 2)
                meio = p.caixa.left();
        if (meio >= 0)
            break;
    }
    EXPECT_GE(meio, 0) << "TC-01 without its heads";
    qint64 soma = 0;
    int vistas = 0;
    for (const impresso::Linha& l : r.linhas) {
        const impresso::Linha lado = receita ? l.parte(0, meio) : l.parte(meio, 1e9);
        if (lado.rotulo != rotulo)
            continue;
        ++vistas;
        for (const impresso::Quantia& q : lado.quantias)
            soma += q.valor();
    }
    EXPECT_EQ(vistas, 1) << rotulo.toStdString() << (receita ? " (receipts)" : " (payments)");
    return soma;
}

// TC-04's six amounts on the line of `rotulo`, in the columns of its "Total
// Geral" (blank columns 0): balance before the period (debit, credit), the
// period's credits and debits, balance at its end (debit, credit).
QList<qint64> colunasDoTc04(const RelatorioLido& r, const QString& rotulo)
{
    QList<double> colunas;
    for (const impresso::Linha& l : r.linhas)
        if (l.rotulo == QLatin1String("Total Geral"))
            for (const impresso::Quantia& q : l.quantias)
                colunas << q.direita;
    QList<qint64> valores(6, 0);
    if (colunas.size() != 6) {
        ADD_FAILURE() << "TC-04 without its Total Geral";
        return valores;
    }
    int vistas = 0;
    for (const impresso::Linha& l : r.linhas) {
        if (l.rotulo != rotulo)
            continue;
        ++vistas;
        for (const impresso::Quantia& q : l.quantias) {
            int coluna = -1;
            for (int i = 0; i < 6; ++i)
                if (std::abs(colunas.at(i) - q.direita) < impresso::kMesmoLugar)
                    coluna = i;
            EXPECT_GE(coluna, 0) << rotulo.toStdString() << ": an amount off the columns";
            if (coluna >= 0)
                valores[coluna] += q.valor();
        }
    }
    EXPECT_EQ(vistas, 1) << rotulo.toStdString();
    return valores;
}

// The two totals (processed, non-processed) of a TC 217 annex that lists
// carried-over commitments: `titulo` is the text before them. An annex with
// no row prints the no-data message and no total: 0 and 0.
QPair<qint64, qint64> totaisDoTc217(const RelatorioLido& r, const QString& titulo)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QRegularExpression::escape(titulo) + " " + kValor + " " + kValor).match(r.texto);
    if (!m.hasMatch()) {
        EXPECT_TRUE(r.texto.contains(QStringLiteral("Nenhum registro encontrado."))) << titulo.toStdString();
        return {0, 0};
    }
    return {centavosImpressos(m.captured(1)), centavosImpressos(m.captured(2))};
}

const QString kTotalDoVA = QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DE EXERCÍCIOS ANTERIORES");
const QString kTotalDoIVC = QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS");

// The month before `mes` ("00" for January; none for the year).
QString mesAnterior(const QString& mes)
{
    return QStringLiteral("%1").arg(mes.toInt() - 1, 2, 10, QLatin1Char('0'));
}

// The extra-budgetary figures listed above for month `mes` ("01" to "12",
// or "13").
void confereExtraOrcamentario(const QString& demo, const QString& pasta, const QString& mes)
{
    SCOPED_TRACE(mes.toStdString());
    ASSERT_FALSE(demo.isEmpty());
    const bool anual = mes == QLatin1String("13");
    auto le = [&](const QString& codigo, const QString& m, const QStringList& extras = {}) {
        return leRelatorio(demo, pasta, codigo, m, extras);
    };

    // TC-01, variant by variant.
    const RelatorioLido v0 = le("TC-01", mes, {"--option", "variante=0"});
    for (const bool receita : {true, false}) {
        SCOPED_TRACE(receita ? "receipts" : "payments");
        qint64 extra = 0;
        for (const char* rotulo : {"Restos a Pagar", "Depósitos", "Outras Operações"})
            extra += noLadoDoTc01(v0, QString::fromUtf8(rotulo), receita);
        for (const char* variante : {"variante=1", "variante=2"})
            EXPECT_EQ(noLadoDoTc01(le("TC-01", mes, {"--option", variante}), QStringLiteral("EXTRA-ORÇAMENTÁRIA"), receita),
                      extra)
                << variante;
    }

    // TC-04's carried-over commitments against TC-01 and the TC 217 annexes,
    // whose figures run from 1 January to the end of the month: the period's
    // are the month's less the month before's.
    const RelatorioLido tc04 = le("TC-04", mes);
    const QList<qint64> processados = colunasDoTc04(tc04, QStringLiteral("Restos a Pagar Processados"));
    const QList<qint64> naoProcessados = colunasDoTc04(tc04, QStringLiteral("Restos a Pagar não Processados"));
    auto doPeriodo = [&](const QString& codigo, const QString& titulo) {
        const QPair<qint64, qint64> ate = totaisDoTc217(le(codigo, mes), titulo);
        QPair<qint64, qint64> antes{0, 0};
        if (!anual && mes != QLatin1String("01"))
            antes = totaisDoTc217(le(codigo, mesAnterior(mes)), titulo);
        return ate.first + ate.second - antes.first - antes.second;
    };
    const qint64 pagos = noLadoDoTc01(v0, QStringLiteral("Restos a Pagar"), false);
    EXPECT_EQ(processados.at(3), pagos) << "TC-04's carried-over payments and TC-01's";
    EXPECT_EQ(doPeriodo("TC217-VA", kTotalDoVA), pagos) << "V-A";
    EXPECT_EQ(naoProcessados.at(3) - processados.at(2), doPeriodo("TC217-VB", kTotalDoVA))
        << "TC-04's non-processed commitments cancelled (less those liquidated) and V-B";
    const QPair<qint64, qint64> aPagar = totaisDoTc217(le("TC217-IVC", mes), kTotalDoIVC);
    EXPECT_EQ(processados.at(5) - processados.at(4), aPagar.first) << "processed still to pay, TC-04 and IV-C";
    EXPECT_EQ(naoProcessados.at(5) - naoProcessados.at(4), aPagar.second) << "non-processed still to pay, TC-04 and IV-C";
}

// The revenue forecast of month `mes`: TC-03's forecast is TC-02's,
// category by category and in total; for the year ("13") its goals add up
// to that forecast too.
void confereMetasDeArrecadacao(const QString& demo, const QString& pasta, const QString& mes)
{
    SCOPED_TRACE(mes.toStdString());
    ASSERT_FALSE(demo.isEmpty());
    const QString tc02 = leRelatorio(demo, pasta, "TC-02", mes).texto, tc03 = leRelatorio(demo, pasta, "TC-03", mes).texto;
    const bool anual = mes == QLatin1String("13");
    for (const char* categoria : {"1000.00.00.00 Receitas Correntes", "9000.00.00.00 Deduções da Receita Corrente"}) {
        const QString linha = QRegularExpression::escape(QString::fromUtf8(categoria)) + " " + kValor;
        const qint64 previsto = lidos(tc02, linha).value(0, -1);
        EXPECT_NE(previsto, -1) << categoria;
        // forecast, the bimester's goal, the year's goal
        const QList<qint64> metas = lidos(tc03, linha + " " + kValor + " " + kValor);
        EXPECT_EQ(metas.value(0, -2), previsto) << categoria << ", TC-03 and TC-02";
        if (anual) {
            EXPECT_EQ(metas.value(2, -2), previsto) << categoria << ", the year's goals and its forecast";
        }
    }
    const QList<qint64> total = lidos(tc03, "Total \\.+ " + kValor + " " + kValor + " " + kValor);
    EXPECT_EQ(total.value(0, -2), lidos(tc02, "TOTAIS " + kValor).value(0, -1)) << "total forecast, TC-03 and TC-02";
    if (anual) {
        EXPECT_EQ(total.value(2, -2), total.value(0, -1)) << "the year's goals and its forecast";
    }
}

class LivrosDoDemoPorMes : public LivrosDoDemo, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(LivrosDoDemoPorMes, ExtraBudgetaryFiguresAreTheSameInEveryReport)
{
    confereExtraOrcamentario(demo, pasta->path(), QString::fromLatin1(GetParam()));
}

TEST_P(LivrosDoDemoPorMes, RevenueForecastIsTheSameInTC02AndTC03)
{
    confereMetasDeArrecadacao(demo, pasta->path(), QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Meses, LivrosDoDemoPorMes,
                         ::testing::Values("01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "13" ? std::string("Anual") : "Mes" + std::string(i.param);
                         });

TEST_F(LivrosDoDemoEscala10, MarchExtraBudgetaryFiguresAreTheSameInEveryReport)
{
    confereExtraOrcamentario(demo, pasta->path(), QStringLiteral("03"));
}

TEST_F(LivrosDoDemoEscala10, RevenueForecastIsTheSameInTC02AndTC03)
{
    // A month's goal there passes 21.474.836,47, what a 32-bit count of
    // cents holds.
    for (const char* mes : {"03", "13"})
        confereMetasDeArrecadacao(demo, pasta->path(), QString::fromLatin1(mes));
}

// ------------------------------------------------------------ an exercise the court's auditor accepts
//
// - No allocation is committed beyond its credit: TC-09 prints no negative
//   "Diferença" on any line or total, in any month or the year, nor in March
//   at scale 10.
// - No payment (an apportionment row, a reversal too) is dated before the
//   liquidation it pays or its commitment, and a paid instalment carries the
//   date of the payment that stands (the last of a payment reversed and made
//   again); no instalment is paid beyond its liquidation less its reversals,
//   and no liquidation is reversed once a payment of it was made; in both
//   exercises, at scales 1 and 10.
// - No bank or cash account ends a day below zero, in either exercise, at
//   scales 1 and 10.
// - The year opens every extra-budgetary account, the carried-over
//   commitments' ("Restos a Pagar ...") and the withholdings', on the
//   balance the previous exercise closed it with: the "Saldo Anterior" of
//   TC-04 for "13 - Anual" and for January is the "Saldo Atual" of the 2023
//   database's TC-04 for its year, at scales 1 and 10 (the 2023 exercise
//   makes the commitments the 2024 one carries over); the withholdings are
//   paid in January. So does every bank and cash account: each opens
//   January (TC-07, the statement) on the balance 2023's TC-15 closes it
//   with for the year, and TC-01 of January carries in what 2023's TC-01 for
//   the year carries to the next.

namespace {

// Every amount TC-09 prints in its "Diferença" column (the lines and every
// total) is zero or more.
void confereDiferencasDoTc09(const QString& demo, const QString& pasta, const QString& mes)
{
    SCOPED_TRACE(mes.toStdString());
    ASSERT_FALSE(demo.isEmpty());
    const RelatorioLido tc09 = leRelatorio(demo, pasta, "TC-09", mes);
    double coluna = -1;
    for (const impresso::Linha& l : tc09.linhas) {
        for (const testsupport::PalavraPdf& p : l.palavras)
            if (p.texto == QStringLiteral("Diferença"))
                coluna = p.caixa.right();
        if (coluna >= 0)
            break;
    }
    ASSERT_GE(coluna, 0) << "TC-09 without its Diferença column";
    int lidas = 0;
    for (const impresso::Linha& l : tc09.linhas)
        for (const impresso::Quantia& q : l.quantias)
            if (std::abs(q.direita - coluna) < impresso::kMesmoLugar) {
                ++lidas;
                EXPECT_GE(q.valor(), 0) << l.rotulo.toStdString() << ": " << impresso::reais(q.valor()).toStdString();
            }
    EXPECT_GT(lidas, 20) << "TC-09's Diferença column";
}

// The dates of the payments of the demo's 2024 database.
void confereDatasDosPagamentos(platform::Connection& conexao)
{
    const QVariantMap contagem = platform::firstRow(
        conexao,
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
            "WHERE R.DTLAN < P.DATAE) AS ANTES_DO_EMPENHO, "
            "(SELECT COUNT(*) FROM RATEIO_PAGAMENTO R WHERE NOT EXISTS (SELECT 1 FROM DESSUB S "
            "WHERE S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB AND S.DATAE <= R.DTLAN)) AS ANTES_DA_LIQUIDACAO, "
            "(SELECT COUNT(*) FROM DESSUB S INNER JOIN DESPES P ON P.PKEMP = S.PKEMP "
            "WHERE S.DTPAG < P.DATAE OR S.DTPAG < S.DATAE) AS PARCELAS_ANTES, "
            "(SELECT COUNT(*) FROM DESSUB S WHERE S.DTPAG IS DISTINCT FROM (SELECT MAX(R.DTLAN) "
            "FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB) AND S.VAPAG IS NOT NULL) "
            "AS PARCELAS_SEM_O_PAGAMENTO, "
            "(SELECT COUNT(*) FROM ORDPAG O WHERE EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R "
            "WHERE R.ORDPG = O.ORDPG AND R.DTLAN IS DISTINCT FROM O.DTPAG)) AS ORDENS_EM_OUTRA_DATA, "
            "(SELECT COUNT(*) FROM RATEIO_PAGAMENTO) AS PAGAMENTOS FROM RDB$DATABASE"));
    EXPECT_GT(contagem.value("PAGAMENTOS").toInt(), 0);
    EXPECT_EQ(contagem.value("ANTES_DO_EMPENHO").toInt(), 0) << "apportioned payments before their commitment";
    EXPECT_EQ(contagem.value("ANTES_DA_LIQUIDACAO").toInt(), 0)
        << "apportioned payments before the liquidation of their instalment";
    EXPECT_EQ(contagem.value("PARCELAS_ANTES").toInt(), 0)
        << "instalments paid before their commitment or liquidation";
    EXPECT_EQ(contagem.value("PARCELAS_SEM_O_PAGAMENTO").toInt(), 0)
        << "instalments not dated as the payment that stands";
    EXPECT_EQ(contagem.value("ORDENS_EM_OUTRA_DATA").toInt(), 0)
        << "payment orders dated otherwise than the payment (or reversal) they hold";
}

// The rows of `sql`, each its columns joined by "|".
QStringList linhasDe(platform::Connection& conexao, const QString& sql)
{
    QStringList linhas;
    platform::Query q(conexao);
    q.setSql(sql);
    q.open();
    for (; !q.eof(); q.next()) {
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos << q.value(i).toString().trimmed();
        linhas << campos.join(QLatin1Char('|'));
    }
    return linhas;
}

// The payments of an exercise's database against the liquidations they pay:
// no instalment is paid (its apportioned rows, a reversal with its sign) or
// marked paid beyond its liquidation less its reversals, and no liquidation
// is reversed after a payment of it was made.
void confereLiquidacoesPagas(platform::Connection& conexao)
{
    const QString liquido = QStringLiteral(
        "(S.VADEM + COALESCE((SELECT SUM(X.VADEM) FROM DESSUB X WHERE X.PKEMP = S.PKEMP AND X.NUMSUBA = S.NUMSUB), 0))");
    const QStringList acima = linhasDe(conexao, QStringLiteral(
        "SELECT FIRST 10 S.PKEMP, S.NUMSUB, %1, S.VAPAG, (SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
        "WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB) FROM DESSUB S WHERE S.NUMSUBA IS NULL AND S.VADEM > 0 "
        "AND (S.VAPAG > %1 + 0.005 OR (SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
        "WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB) > %1 + 0.005)").arg(liquido));
    EXPECT_TRUE(acima.isEmpty()) << "instalments paid beyond their net liquidation (key|instalment|net|paid|"
                                    "apportioned):\n  " << acima.join("\n  ").toStdString();
    const QStringList estornadas = linhasDe(conexao, QStringLiteral(
        "SELECT FIRST 10 X.PKEMP, X.NUMSUBA, X.DATAE, (SELECT MIN(R.DTLAN) FROM RATEIO_PAGAMENTO R "
        "WHERE R.PKEMP = X.PKEMP AND R.NUMSUB = X.NUMSUBA) FROM DESSUB X WHERE X.NUMSUBA IS NOT NULL "
        "AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = X.PKEMP AND R.NUMSUB = X.NUMSUBA "
        "AND R.DTLAN < X.DATAE)"));
    EXPECT_TRUE(estornadas.isEmpty()) << "liquidations reversed after a payment of theirs (key|instalment|reversed on|"
                                         "first paid on):\n  " << estornadas.join("\n  ").toStdString();
    EXPECT_FALSE(linhasDe(conexao, QStringLiteral("SELECT FIRST 1 1 FROM DESSUB WHERE NUMSUBA IS NOT NULL")).isEmpty())
        << "no liquidation reversal to look at";
}

// Every bank and cash account of an exercise's database ends every day of
// it at zero or more: the sum of its movements (the balance carried in on
// 1 January among them) up to that day.
void confereSaldosDiarios(platform::Connection& conexao)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT CONTA, DTLAN, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI "
                            "GROUP BY CONTA, DTLAN ORDER BY CONTA, DTLAN"));
    q.open();
    QStringList negativos;
    QString conta;
    qint64 saldo = 0;
    int dias = 0;
    for (; !q.eof(); q.next(), ++dias) {
        if (q.value(0).toString() != conta) {
            conta = q.value(0).toString();
            saldo = 0;
        }
        saldo += qRound64(q.value(2).toDouble() * 100);
        if (saldo < 0)
            negativos << QStringLiteral("%1 %2 %3").arg(conta, q.value(1).toDate().toString("dd/MM/yyyy"),
                                                         impresso::reais(saldo));
    }
    EXPECT_GT(dias, 300);
    EXPECT_TRUE(negativos.isEmpty()) << negativos.size() << " days end below zero:\n  "
                                     << negativos.mid(0, 10).join("\n  ").toStdString();
}

// Both exercises of the demo `demo`, each database open in turn.
void emCadaExercicio(const QString& demo, const std::function<void(platform::Connection&)>& confere)
{
    ASSERT_FALSE(demo.isEmpty());
    for (const int ano : {2023, 2024}) {
        SCOPED_TRACE(ano);
        platform::Connection conexao;
        testsupport::openConnection(conexao, demo + QStringLiteral("/ARQ%1/ZUNK%1.FDB").arg(ano));
        confere(conexao);
        conexao.close();
    }
}

// The amounts of TC-04's line `rotulo` read as balances: before the period
// and at its end, each credit less debit.
QPair<qint64, qint64> saldosDoTc04(const RelatorioLido& tc04, const QString& rotulo)
{
    const QList<qint64> c = colunasDoTc04(tc04, rotulo);
    return {c.at(1) - c.at(0), c.at(5) - c.at(4)};
}

// The 2023 exercise of the demo of scale `escala`: a copy in `pasta` whose
// settings name that year; empty when it cannot be made.
QString exercicioAnterior(const QString& pasta, int escala)
{
    const QString anterior = testsupport::copiaDemo(QDir(pasta).filePath("demo2023"), escala);
    QFile ini(anterior + "/ZUNK.INI");
    if (anterior.isEmpty() || !ini.open(QIODevice::ReadOnly))
        return {};
    QByteArray texto = ini.readAll();
    ini.close();
    if (!texto.contains("Ano=2024\r\n"))
        return {};
    texto.replace("Ano=2024\r\n", "Ano=2023\r\n");
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(texto) != texto.size())
        return {};
    ini.close();
    return anterior;
}

// The balance of each bank and cash account that TC-15 prints (its
// closing), by account.
QMap<QString, qint64> contasDoTc15(const QString& tc15)
{
    QMap<QString, qint64> contas;
    for (auto it = QRegularExpression("(\\d{2}\\.\\d{3}-\\d|CAIXA) [^0-9]*?" + kValor).globalMatch(tc15); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        contas.insert(m.captured(1), centavosImpressos(m.captured(2)));
    }
    return contas;
}

// The cash of month `mes` ("01" or "13") of the demo `demo` opens on what
// the 2023 exercise `anterior` closed the year with: TC-01 carries in what
// 2023's TC-01 for the year carries to the next, and each account that
// 2023's TC-15 for the year lists opens the period on its balance there: in
// TC-07 and the statement when it moves in the period, else TC-15 of the
// period still shows that balance (or leaves out an account with none).
void confereCaixaDeAbertura(const QString& demo, const QString& pasta, const QString& anterior, const QString& mes)
{
    const qint64 levado = lidos(leRelatorio(anterior, anterior, "TC-01", "13").texto,
                                "SALDO PARA O MES SEGUINTE " + kValor).value(0, -1);
    EXPECT_GT(levado, 0) << "TC-01 of 2023";
    EXPECT_EQ(lidos(leRelatorio(demo, pasta, "TC-01", mes).texto, "SALDO MES ANTERIOR " + kValor).value(0, -2), levado)
        << "TC-01 carries in 2023's close";
    const QMap<QString, qint64> fechadas = contasDoTc15(leRelatorio(anterior, anterior, "TC-15", "13").texto);
    EXPECT_GE(fechadas.size(), 8) << "TC-15 of 2023";
    const QMap<QString, QPair<qint64, qint64>> noRazao = porConta(
        leRelatorio(demo, pasta, "TC-07", mes).texto,
        "(\\S+) Saldo Anterior:.*?Saldo Anterior = " + kValor + " Saldo Atual = " + kValor);
    const QMap<QString, QPair<qint64, qint64>> noExtrato = porConta(
        leRelatorio(demo, pasta, "EXTRATO", mes).texto,
        "Conta: (\\S+) -.*?Saldo Anterior \\. \\. \\. " + kValor + ".*?Saldo Atual \\. \\. \\. " + kValor);
    const QMap<QString, qint64> doPeriodo = contasDoTc15(leRelatorio(demo, pasta, "TC-15", mes).texto);
    EXPECT_GE(noRazao.size(), 3);
    for (auto it = fechadas.cbegin(); it != fechadas.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (noRazao.contains(it.key())) {
            EXPECT_EQ(noRazao.value(it.key()).first, it.value()) << "TC-07 opens on 2023's TC-15";
            EXPECT_EQ(noExtrato.value(it.key(), {-1, -1}).first, it.value()) << "the statement opens on 2023's TC-15";
        } else {
            EXPECT_EQ(doPeriodo.value(it.key(), 0), it.value()) << "unmoved, TC-15 keeps 2023's balance (an "
                                                                   "account it leaves out holds nothing)";
        }
    }
}

// TC-04 of month `mes` ("01" or "13") of the demo `demo` of scale
// `escala` opens every account, the carried-over commitments' and the
// withholdings', on the balance the 2023 database's TC-04 for its year
// closes it with, and lists no other account with a balance before the
// period; the bank and cash accounts open on theirs too.
void confereAbertura(const QString& demo, const QString& pasta, const QString& mes, int escala)
{
    ASSERT_FALSE(demo.isEmpty());
    const QString anterior = exercicioAnterior(pasta, escala);
    ASSERT_FALSE(anterior.isEmpty()) << "the 2023 exercise of the demo";
    confereCaixaDeAbertura(demo, pasta, anterior, mes);
    const RelatorioLido doAnterior = leRelatorio(anterior, anterior, "TC-04", "13");
    ASSERT_TRUE(doAnterior.texto.contains("31/12/2023")) << "TC-04 of 2023";
    const RelatorioLido doAno = leRelatorio(demo, pasta, "TC-04", mes);
    auto contas = [](const RelatorioLido& r) {
        QStringList rotulos;
        for (const impresso::Linha& l : r.linhas)
            if (!l.quantias.isEmpty() && !l.rotulo.isEmpty() && l.rotulo != QLatin1String("Total Geral"))
                rotulos << l.rotulo;
        return rotulos;
    };
    const QStringList fechadas = contas(doAnterior);
    for (const char* conta : {"Restos a Pagar Processados", "Restos a Pagar não Processados", "INSS Retido"})
        EXPECT_TRUE(fechadas.contains(QString::fromUtf8(conta))) << conta << " in TC-04 of 2023";
    for (const QString& conta : fechadas) {
        const qint64 fechou = saldosDoTc04(doAnterior, conta).second;
        EXPECT_EQ(saldosDoTc04(doAno, conta).first, fechou) << conta.toStdString() << ": 2024 opens on 2023's close";
    }
    for (const QString& conta : contas(doAno)) {
        if (!fechadas.contains(conta)) {
            EXPECT_EQ(saldosDoTc04(doAno, conta).first, 0) << conta.toStdString() << ": opens on no 2023 balance";
        }
    }
}

} // namespace

TEST_P(LivrosDoDemoPorMes, NoAllocationIsCommittedBeyondItsCredit)
{
    confereDiferencasDoTc09(demo, pasta->path(), QString::fromLatin1(GetParam()));
}

TEST_F(LivrosDoDemoEscala10, NoAllocationIsCommittedBeyondItsCreditInMarch)
{
    confereDiferencasDoTc09(demo, pasta->path(), QStringLiteral("03"));
}

TEST_F(LivrosDoDemo, NoPaymentPrecedesOrExceedsTheLiquidationItPays)
{
    emCadaExercicio(demo, [](platform::Connection& conexao) {
        confereDatasDosPagamentos(conexao);
        confereLiquidacoesPagas(conexao);
    });
}

TEST_F(LivrosDoDemoEscala10, NoPaymentPrecedesOrExceedsTheLiquidationItPays)
{
    emCadaExercicio(demo, [](platform::Connection& conexao) {
        confereDatasDosPagamentos(conexao);
        confereLiquidacoesPagas(conexao);
    });
}

TEST_F(LivrosDoDemo, NoAccountEndsADayBelowZero)
{
    emCadaExercicio(demo, confereSaldosDiarios);
}

TEST_F(LivrosDoDemoEscala10, NoAccountEndsADayBelowZero)
{
    emCadaExercicio(demo, confereSaldosDiarios);
}

TEST_F(LivrosDoDemo, TheYearOpensTheBalancesThePreviousExerciseClosedWith)
{
    confereAbertura(demo, pasta->path(), QStringLiteral("13"), 1);

    // December's withholdings are paid in January (each month's in the
    // next): January pays what the year opened with.
    const QString inss = QStringLiteral("INSS Retido");
    const RelatorioLido janeiro = leRelatorio(demo, pasta->path(), "TC-04", "01");
    const qint64 abriu = saldosDoTc04(janeiro, inss).first;
    EXPECT_GT(abriu, 0) << "the INSS withheld in December 2023";
    EXPECT_EQ(colunasDoTc04(janeiro, inss).at(3), abriu) << "January pays it";
}

TEST_F(LivrosDoDemo, JanuaryOpensTheBalancesThePreviousExerciseClosedWith)
{
    confereAbertura(demo, pasta->path(), QStringLiteral("01"), 1);
}

TEST_F(LivrosDoDemoEscala10, JanuaryOpensTheBalancesThePreviousExerciseClosedWith)
{
    confereAbertura(demo, pasta->path(), QStringLiteral("01"), 10);
}

namespace {

// Per payment order, its rows' amounts and withholdings and the bank
// movement behind it (credits less debits), in cents.
struct OrdemLida {
    qint64 valor = 0, desconto = 0, movimento = 0;
};

QMap<int, OrdemLida> ordensLidas(platform::Connection& conexao)
{
    QMap<int, OrdemLida> ordens;
    for (const QString& l : linhasDe(conexao, "SELECT ORDPG, SUM(VALOR), SUM(COALESCE(DESCO, 0)) FROM RATEIO_PAGAMENTO "
                                              "WHERE ORDPG IS NOT NULL GROUP BY ORDPG")) {
        const QStringList c = l.split('|');
        ordens[c[0].toInt()].valor = qRound64(c[1].toDouble() * 100);
        ordens[c[0].toInt()].desconto = qRound64(c[2].toDouble() * 100);
    }
    for (const QString& l : linhasDe(conexao, "SELECT CHEQORD, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI "
                                              "WHERE CHEQORD IS NOT NULL GROUP BY CHEQORD")) {
        const QStringList c = l.split('|');
        ordens[c[0].toInt()].movimento = qRound64(c[1].toDouble() * 100);
    }
    return ordens;
}

// Every payment reversal of an exercise gives back what the payment it
// reverses (the instalment's payment before it) moved: the bank gets back
// the net, the withholdings go back with it; the payment made again (the
// instalment's next payment) moves and withholds as the first did; and
// every withholding is dated as a payment of its instalment that stands.
// Returns how many reversals gave back withholdings.
int confereEstornosDePagamento(platform::Connection& conexao)
{
    const QMap<int, OrdemLida> ordens = ordensLidas(conexao);
    const QString vizinho = QStringLiteral(
        "(SELECT FIRST 1 P.ORDPG FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = R.PKEMP AND P.NUMSUB = R.NUMSUB "
        "AND P.VALOR > 0 AND (P.DTLAN %1 R.DTLAN OR (P.DTLAN = R.DTLAN AND P.ID %1 R.ID)) "
        "ORDER BY P.DTLAN %2, P.ID %2)");
    const QStringList estornos = linhasDe(conexao, QStringLiteral(
        "SELECT R.ORDPG, R.PKEMP, %1, %2 FROM RATEIO_PAGAMENTO R WHERE R.VALOR < 0 AND R.ORDPG IS NOT NULL")
                                                       .arg(vizinho.arg("<", "DESC"), vizinho.arg(">", "ASC")));
    EXPECT_FALSE(estornos.isEmpty()) << "no payment reversal to look at";
    int comRetencoes = 0;
    for (const QString& linha : estornos) {
        const QStringList c = linha.split('|');
        SCOPED_TRACE("reversal order " + c[0].toStdString() + ", commitment " + c[1].toStdString());
        if (c[2].isEmpty()) {
            ADD_FAILURE() << "no payment before it";
            continue;
        }
        const OrdemLida e = ordens.value(c[0].toInt()), p = ordens.value(c[2].toInt());
        EXPECT_EQ(e.movimento, -p.movimento) << "the bank gets back what payment order " << c[2].toStdString()
                                             << " took";
        EXPECT_EQ(e.valor, -p.valor);
        EXPECT_EQ(e.desconto, -p.desconto) << "its withholdings go back with it";
        EXPECT_EQ(-p.movimento, p.valor - p.desconto) << "the payment took its amount less what it withheld";
        if (!c[3].isEmpty()) {
            const OrdemLida n = ordens.value(c[3].toInt());
            EXPECT_EQ(n.movimento, p.movimento) << "made again (order " << c[3].toStdString() << "), it moves as the first";
            EXPECT_EQ(n.desconto, p.desconto) << "made again, it withholds as the first";
        }
        comRetencoes += p.desconto != 0 ? 1 : 0;
    }
    // A withholding is dated as a payment of its instalment that is not
    // reversed by the instalment's next row.
    const QStringList foraDoDia = linhasDe(conexao, QStringLiteral(
        "SELECT FIRST 10 E.NLANC, E.PKEMP, E.NUMSUB, E.DTLAN FROM RECEIT E WHERE E.PKEMP IS NOT NULL AND E.VAREC <> 0 "
        "AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = E.PKEMP "
        "AND P.NUMSUB = CAST(E.NUMSUB AS INTEGER) AND P.VALOR > 0 AND P.DTLAN = E.DTLAN "
        "AND COALESCE((SELECT FIRST 1 X.VALOR FROM RATEIO_PAGAMENTO X WHERE X.PKEMP = P.PKEMP "
        "AND X.NUMSUB = P.NUMSUB AND (X.DTLAN > P.DTLAN OR (X.DTLAN = P.DTLAN AND X.ID > P.ID)) "
        "ORDER BY X.DTLAN, X.ID), 0) >= 0)"));
    EXPECT_TRUE(foraDoDia.isEmpty()) << "withholdings not dated as a payment that stands (entry|commitment|"
                                        "instalment|day):\n  " << foraDoDia.join("\n  ").toStdString();
    return comRetencoes;
}

// A reversed payroll payment withholds for each pension regime of its
// entity's staff its insured rate on the regime's share of the payment (the
// town hall 40 % general at 9 %, 60 % own at 14 %; the council all general),
// once, and the reversal gives back every regime's withholding with the
// IRRF. A payment is its order: an instalment whose liquidation was
// reversed in part and liquidated again is paid with its new instalment by
// one order of two rows, the withholdings on the first. Returns how many
// such reversals withheld for both regimes.
int confereEstornosDaFolha(platform::Connection& conexao)
{
    struct Taxas { double geral, proprio; };
    const QMap<int, Taxas> taxas = {{1, {0.09 * 0.40, 0.14 * 0.60}}, {2, {0.09 * 1.0, 0.0}}};
    const QString retido = QStringLiteral(
        "(SELECT COALESCE(SUM(X.VALOR), 0) FROM DESCSUB X INNER JOIN RECDIS F ON F.FICHA = X.FICHA "
        "WHERE X.PKEMP = R.PKEMP AND CAST(X.NUMSUB AS INTEGER) = R.NUMSUB %1)");
    // Per reversal order: its entity, what it reversed, what it gave back,
    // what the instalments it pays withheld (all, general, own), in cents.
    struct Estorno { int empresa = 0; qint64 valor = 0, devolvido = 0, todas = 0, geral = 0, proprio = 0; };
    QMap<int, Estorno> estornos;
    for (const QString& linha : linhasDe(conexao, QStringLiteral(
             "SELECT R.ORDPG, D.EMPRESA, -R.VALOR, -COALESCE(R.DESCO, 0), %1, %2, %3 FROM RATEIO_PAGAMENTO R "
             "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
             "WHERE R.VALOR < 0 AND D.EXTRA = 'N' AND D.CATEC STARTING WITH '3.1.90.11'")
                                                   .arg(retido.arg(QString()), retido.arg("AND F.INSS = 'S'"),
                                                        retido.arg("AND F.PREV = 'S'")))) {
        const QStringList c = linha.split('|');
        Estorno& e = estornos[c[0].toInt()];
        e.empresa = c[1].toInt();
        e.valor += qRound64(c[2].toDouble() * 100);
        e.devolvido += qRound64(c[3].toDouble() * 100);
        e.todas += qRound64(c[4].toDouble() * 100);
        e.geral += qRound64(c[5].toDouble() * 100);
        e.proprio += qRound64(c[6].toDouble() * 100);
    }
    int comAmbos = 0;
    for (auto it = estornos.cbegin(); it != estornos.cend(); ++it) {
        const Estorno& e = it.value();
        SCOPED_TRACE("payroll reversal order " + std::to_string(it.key()));
        if (!taxas.contains(e.empresa)) {
            ADD_FAILURE() << "entity " << e.empresa << " pays a payroll and has no staff";
            continue;
        }
        const Taxas t = taxas.value(e.empresa);
        // A payment's withholding is the month's to the cent: a cent's
        // rounding either way.
        EXPECT_LE(std::abs(e.geral - qRound64(double(e.valor) * t.geral)), 1) << "the general regime's withholding";
        EXPECT_LE(std::abs(e.proprio - qRound64(double(e.valor) * t.proprio)), 1) << "the own regime's withholding";
        EXPECT_EQ(e.devolvido, e.todas) << "the reversal gives back every withholding of the instalment";
        comAmbos += e.geral > 0 && e.proprio > 0 ? 1 : 0;
    }
    return comAmbos;
}

// Every transfer between entities of an exercise moves the origin's account
// by its amount and the destination's by the same on its day (each bank
// movement answering one transfer), and a reversal (negative) reverses a
// transfer made before it between the same accounts, for its amount.
void confereTransferencias(platform::Connection& conexao)
{
    QMap<QString, int> movimentos;   // account|day|cents of the movements between accounts
    for (const QString& l : linhasDe(conexao, "SELECT CONTA, DTLAN, COALESCE(CREDI, 0) - COALESCE(DEBIT, 0) FROM ORDCAI "
                                              "WHERE CHEQORD IS NULL AND NTRANSF IS NOT NULL")) {
        const QStringList c = l.split('|');
        ++movimentos[c[0] + '|' + c[1] + '|' + QString::number(qRound64(c[2].toDouble() * 100))];
    }
    const QStringList transferencias = linhasDe(conexao, "SELECT ID, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR "
                                                         "FROM TRANSFENTIDADE ORDER BY DTLAN, ID");
    ASSERT_FALSE(transferencias.isEmpty());
    QMap<QString, int> feitas;   // origin|destination|cents of the transfers not reversed
    int estornos = 0;
    for (const QString& l : transferencias) {
        const QStringList c = l.split('|');
        SCOPED_TRACE("transfer " + c[0].toStdString() + " of " + c[3].toStdString());
        const qint64 valor = qRound64(c[4].toDouble() * 100);
        for (const auto& [conta, sinal] : {std::pair{c[1], -1}, std::pair{c[2], 1}}) {
            const QString chave = conta + '|' + c[3] + '|' + QString::number(sinal * valor);
            EXPECT_GT(movimentos[chave]--, 0) << "no movement of " << sinal * valor << " cents on "
                                              << conta.toStdString() << " that day";
        }
        const QString par = c[1] + '|' + c[2] + '|' + QString::number(std::abs(valor));
        if (valor < 0) {
            ++estornos;
            EXPECT_GT(feitas[par]--, 0) << "the reversal reverses no transfer made before it";
        } else {
            ++feitas[par];
        }
    }
    EXPECT_GT(estornos, 0) << "no transfer reversal to look at";
}

// Every payment reversal of both exercises, and at least one that gave
// back withholdings and one of a payroll withholding for both regimes.
void confereEstornos(const QString& demo)
{
    int comRetencoes = 0, daFolha = 0;
    emCadaExercicio(demo, [&](platform::Connection& conexao) {
        comRetencoes += confereEstornosDePagamento(conexao);
        daFolha += confereEstornosDaFolha(conexao);
    });
    EXPECT_GT(comRetencoes, 0) << "no reversed payment with withholdings";
    EXPECT_GT(daFolha, 0) << "no reversed payroll payment withholding for both regimes";
}

} // namespace

TEST_F(LivrosDoDemo, APaymentReversalGivesBackWhatThePaymentMoved)
{
    confereEstornos(demo);
}

TEST_F(LivrosDoDemoEscala10, APaymentReversalGivesBackWhatThePaymentMoved)
{
    confereEstornos(demo);
}

TEST_F(LivrosDoDemo, EveryTransferMovesBothBanksOnItsDay)
{
    emCadaExercicio(demo, confereTransferencias);
}

TEST_F(LivrosDoDemoEscala10, EveryTransferMovesBothBanksOnItsDay)
{
    emCadaExercicio(demo, confereTransferencias);
}

// ---------------------------------------------------------------------------
// The pension-contribution declarations (MORVA_CPP, the employer's; MORVA_CPS,
// the insured staff's) of every entity and month of both exercises against
// the books, read from the tables: each entity with staff declares as its
// base the payroll it committed for the month (3.1.90.11, each commitment
// with its reinforcements and annulments), split between the general regime
// (its stated share, to the cent) and the own regime (the rest); as
// withheld what the payroll's payments withheld in the month on the INSS
// (INSS 'S') and on the own regime's consignment (PREV 'S'); as the
// employer's contribution its rate of the base, committed (3.1.90.13 to the
// INSS, 3.1.91.13 to the fund) and paid in the month; the own regime's
// withholdings as paid over to the fund in the month (the payments of the
// sheet of court code 20000074). The thirteenth-salary rows are zero; the
// fund, without staff, declares nothing, and collects each month what is
// paid to it (7210.29.01, intra-budget, the employer's, 1210.29.07 the
// servants').

namespace {

// Per entity and month, in cents.
using PorEntidadeEMes = QMap<QPair<int, int>, qint64>;

// The sum of `sql` (entity, month, amount) by entity and month.
PorEntidadeEMes somasPorMes(platform::Connection& conexao, const QString& sql)
{
    PorEntidadeEMes r;
    platform::Query q(conexao);
    q.setSql(sql);
    q.open();
    for (; !q.eof(); q.next())
        r[{q.value(0).toInt(), q.value(1).toInt()}] += qRound64(q.value(2).toDouble() * 100);
    return r;
}

// What the books of exercise `ano` hold, by entity and month.
struct LivrosPrevidenciarios {
    PorEntidadeEMes folha, retidoGeral, retidoProprio, empenhadoGeral, empenhadoProprio, pagoGeral, pagoProprio,
        repassado, arrecadadoServidores, arrecadadoPatronal;

    LivrosPrevidenciarios(platform::Connection& c, int ano)
    {
        const QString folhaDoMes = QStringLiteral("D.EXTRA = 'N' AND D.CATEC STARTING WITH '3.1.90.11'");
        folha = somasPorMes(c, QStringLiteral(
            "SELECT D.EMPRESA, EXTRACT(MONTH FROM COALESCE(O.DATAE, P.DATAE)), SUM(P.VADEM) FROM DESPES P "
            "INNER JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN DESPES O ON O.PKEMP = P.PKEMPA "
            "WHERE %1 AND EXTRACT(YEAR FROM COALESCE(O.DATAE, P.DATAE)) = %2 GROUP BY 1, 2").arg(folhaDoMes).arg(ano));
        const auto retido = [&](const char* marca) {
            return somasPorMes(c, QStringLiteral(
                "SELECT D.EMPRESA, EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E "
                "INNER JOIN RECDIS R ON R.FICHA = E.FICHA INNER JOIN DESPES P ON P.PKEMP = E.PKEMP "
                "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE R.EXTRA = 'S' AND R.%1 = 'S' AND %2 "
                "AND EXTRACT(YEAR FROM E.DTLAN) = %3 GROUP BY 1, 2").arg(QLatin1String(marca), folhaDoMes).arg(ano));
        };
        retidoGeral = retido("INSS");
        retidoProprio = retido("PREV");
        const auto empenhado = [&](const char* natureza) {
            return somasPorMes(c, QStringLiteral(
                "SELECT D.EMPRESA, EXTRACT(MONTH FROM P.DATAE), SUM(P.VADEM) FROM DESPES P "
                "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EXTRA = 'N' AND D.CATEC = '%1.00' "
                "AND EXTRACT(YEAR FROM P.DATAE) = %2 GROUP BY 1, 2").arg(QLatin1String(natureza)).arg(ano));
        };
        const auto pagos = [&](const QString& condicao) {
            return somasPorMes(c, QStringLiteral(
                "SELECT D.EMPRESA, EXTRACT(MONTH FROM R.DTLAN), SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                "WHERE %1 AND EXTRACT(YEAR FROM R.DTLAN) = %2 GROUP BY 1, 2").arg(condicao).arg(ano));
        };
        empenhadoGeral = empenhado("3.1.90.13");
        empenhadoProprio = empenhado("3.1.91.13");
        pagoGeral = pagos(QStringLiteral("D.EXTRA = 'N' AND D.CATEC = '3.1.90.13.00'"));
        pagoProprio = pagos(QStringLiteral("D.EXTRA = 'N' AND D.CATEC = '3.1.91.13.00'"));
        repassado = pagos(QStringLiteral("D.EXTRA = 'S' AND D.COD_TCE = '20000074'"));
        const auto arrecadado = [&](const char* codigo) {
            return somasPorMes(c, QStringLiteral(
                "SELECT R.EMPRESA, EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E "
                "INNER JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.EXTRA = 'N' AND R.CODRE STARTING WITH '%1' "
                "AND EXTRACT(YEAR FROM E.DTLAN) = %2 GROUP BY 1, 2").arg(QLatin1String(codigo)).arg(ano));
        };
        arrecadadoServidores = arrecadado("1210.29.07");
        arrecadadoPatronal = arrecadado("7210.29.01");
    }
};

// The declared rows of one table: by entity, month, regime and payroll,
// the amounts of `campos` in cents.
using Declaradas = QMap<std::tuple<int, int, int, int>, QList<qint64>>;

Declaradas declaradas(platform::Connection& conexao, const char* tabela, const QStringList& campos)
{
    Declaradas r;
    QStringList colunas;
    for (const QString& campo : campos)
        colunas << QStringLiteral("COALESCE(%1, 0)").arg(campo);
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT EMPRESA, MES, TPREGIME, TPFOLHA, %1 FROM %2")
                 .arg(colunas.join(", "), QLatin1String(tabela)));
    q.open();
    for (; !q.eof(); q.next()) {
        QList<qint64> valores;
        for (int i = 0; i < campos.size(); ++i)
            valores << qRound64(q.value(4 + i).toDouble() * 100);
        r.insert({q.value(0).toInt(), q.value(1).toString().toInt(), q.value(2).toInt(), q.value(3).toInt()}, valores);
    }
    return r;
}

const QStringList kCamposPatronal = {"VLBASECALC", "VLREMUN", "VLDEVIDO", "VLCONTAB", "VLBENEFICIO", "VLRECOLHIDO",
                                     "VLRECOLHIDO_MULTAS"};
const QStringList kCamposSegurado = {"VLBASECALC", "VLRETIDO", "VLCONTAB", "VLRECOPRIN", "VLRECOMTJUROS"};

// The staff of the demo: the share of each entity's payroll in the general
// regime (the rest in the own); the fund (3) has none. The employer's rates.
const QMap<int, double> kParteGeral = {{1, 0.40}, {2, 1.0}};
const double kPatronalGeral = 0.21, kPatronalProprio = 0.1411;

// A rate (four decimals) of an amount in cents, to the cent, a half cent
// up, in whole numbers (a half cent is not lost to the rate's binary form).
qint64 taxaSobre(qint64 centavos, double taxa)
{
    return (centavos * qRound64(taxa * 10000) + 5000) / 10000;
}

// Every declaration of exercise `ano` against its books; the differences as
// "entity|month|regime|payroll|table.field: declared x, books y".
QStringList confereDeclaracoes(platform::Connection& conexao, int ano)
{
    const LivrosPrevidenciarios l(conexao, ano);
    const Declaradas patronal = declaradas(conexao, "MORVA_CPP", kCamposPatronal);
    const Declaradas segurado = declaradas(conexao, "MORVA_CPS", kCamposSegurado);
    QStringList erros;
    const auto confere = [&](int e, int mes, int regime, int folha, const char* tabela, const QString& campo,
                             qint64 declarado, qint64 livros) {
        if (declarado != livros)
            erros << QStringLiteral("%1|%2|%3|%4|%5.%6: declarado %7, livros %8")
                         .arg(e).arg(mes).arg(regime).arg(folha).arg(QLatin1String(tabela), campo)
                         .arg(declarado).arg(livros);
    };
    for (const int e : {1, 2, 3}) {
        int linhas = 0;
        for (auto it = patronal.cbegin(); it != patronal.cend(); ++it)
            linhas += std::get<0>(it.key()) == e;
        for (auto it = segurado.cbegin(); it != segurado.cend(); ++it)
            linhas += std::get<0>(it.key()) == e;
        const bool temPessoal = kParteGeral.contains(e);
        if (linhas != (temPessoal ? 96 : 0))
            erros << QStringLiteral("%1: %2 declarations").arg(e).arg(linhas);
        if (!temPessoal)
            continue;
        for (int mes = 1; mes <= 12; ++mes) {
            const QPair<int, int> k{e, mes};
            const qint64 folha = l.folha.value(k);
            const qint64 baseGeral = qRound64(double(folha) * kParteGeral.value(e));
            for (const int regime : {1, 2}) {
                const bool geral = regime == 1;
                const qint64 base = geral ? baseGeral : folha - baseGeral;
                const qint64 retido = (geral ? l.retidoGeral : l.retidoProprio).value(k);
                const qint64 devido = taxaSobre(base, geral ? kPatronalGeral : kPatronalProprio);
                const QList<qint64> noSegurado = {base, retido, retido, geral ? retido : l.repassado.value(k), 0};
                const QList<qint64> noPatronal = {base, base, devido, (geral ? l.empenhadoGeral : l.empenhadoProprio).value(k),
                                                  0, (geral ? l.pagoGeral : l.pagoProprio).value(k), 0};
                for (const int tipoFolha : {1, 2}) {
                    const auto chave = std::make_tuple(e, mes, regime, tipoFolha);
                    for (int i = 0; i < kCamposSegurado.size(); ++i)
                        confere(e, mes, regime, tipoFolha, "MORVA_CPS", kCamposSegurado[i],
                                segurado.value(chave).value(i, -1), tipoFolha == 1 ? noSegurado[i] : 0);
                    for (int i = 0; i < kCamposPatronal.size(); ++i)
                        confere(e, mes, regime, tipoFolha, "MORVA_CPP", kCamposPatronal[i],
                                patronal.value(chave).value(i, -1), tipoFolha == 1 ? noPatronal[i] : 0);
                }
                // What is due is what is committed and paid.
                confere(e, mes, regime, 1, "MORVA_CPP", "VLDEVIDO", devido,
                        (geral ? l.empenhadoGeral : l.empenhadoProprio).value(k));
                confere(e, mes, regime, 1, "MORVA_CPP", "VLDEVIDO", devido, (geral ? l.pagoGeral : l.pagoProprio).value(k));
            }
            // The own regime's withholdings are paid over in full.
            confere(e, mes, 2, 1, "MORVA_CPS", "VLRECOPRIN", l.repassado.value(k), l.retidoProprio.value(k));
        }
    }
    // The fund collects what is paid to it.
    for (int mes = 1; mes <= 12; ++mes) {
        qint64 servidores = 0, patronais = 0;
        for (const int e : kParteGeral.keys()) {
            servidores += l.repassado.value({e, mes});
            patronais += l.pagoProprio.value({e, mes});
        }
        confere(3, mes, 2, 1, "RECEIT", "1210.29.07", l.arrecadadoServidores.value({3, mes}), servidores);
        confere(3, mes, 2, 1, "RECEIT", "7210.29.01", l.arrecadadoPatronal.value({3, mes}), patronais);
    }
    // The books hold both regimes' withholdings.
    qint64 geral = 0, proprio = 0;
    for (const qint64 v : l.retidoGeral)
        geral += v;
    for (const qint64 v : l.retidoProprio)
        proprio += v;
    if (geral <= 0 || proprio <= 0)
        erros << QStringLiteral("withheld in the year: general %1, own %2").arg(geral).arg(proprio);
    return erros;
}

void confereContribuicoes(const QString& demo)
{
    ASSERT_FALSE(demo.isEmpty());
    for (const int ano : {2023, 2024}) {
        SCOPED_TRACE(ano);
        platform::Connection conexao;
        testsupport::openConnection(conexao, demo + QStringLiteral("/ARQ%1/ZUNK%1.FDB").arg(ano));
        const QStringList erros = confereDeclaracoes(conexao, ano);
        EXPECT_TRUE(erros.isEmpty()) << erros.size() << " differences:\n  " << erros.mid(0, 20).join("\n  ").toStdString();
        conexao.close();
    }
}

} // namespace

TEST_F(LivrosDoDemo, PensionDeclarationsAgreeWithTheBooks)
{
    confereContribuicoes(demo);
}

TEST_F(LivrosDoDemoEscala10, PensionDeclarationsAgreeWithTheBooks)
{
    confereContribuicoes(demo);
}

// ---------------------------------------------------------------------------
// The exercise within the law, as the court's auditor reads it from each
// exercise's tables, every rule on its own: the cash book and the diary in
// date order; no bank movement, payment or reconciliation item on a weekend,
// a national holiday or Pernambuco's, a day the banks close with them or
// the year's last working day, and no commitment or liquidation on the
// days the offices close; payrolls and benefits liquidated and paid in their month, each
// regime's withholding its rate on the month's payroll, the employer share
// paid after it, the INSS declared paid paid by the next month; the FUNDEB
// (70 % on pay, at most 10 % left, its withholdings paid over from its
// account; each month's deduction 20 % of what the month collected of its
// revenue net of its annulments); own-source health
// 15 % and education 25 % of the taxes and transfers; the council (at most
// 7 % of the previous year's tax revenue and transfers, in equal twelfths by
// the 20th, its payroll at most 70 % of them, its allocations within the same
// 7 %); personnel at most 6 % (council)
// and 54 % (executive) of the RCL, which the RCL annex's data module works
// out; at the mandate's end (2024) each entity's cash covers what it owes;
// at every year's end the council holds no more than it owes (CF art. 168,
// § 2º); the fund's money leaves only for its own payments, and what it
// spends on other than its benefits is at most 3,6 % of the own regime's
// contribution base, no benefit credit moved to it; the taxes are filed
// under their codes (the ISS under 1114.51) and collect what they forecast,
// give or take half; the bank reconciliation's items are cheques of the
// books cleared after their month and fees booked by their settlement; the
// court's trial balances and diary hold the cash book's cash every month;
// the fund's result is its contributions less its benefits; each
// withholding reaches the court's files as the tax its code names;
// deposits earn at most the year's basic rate on each account's balance,
// in the account's source; decrees add credit only where the commitments
// need it, never take a bound source's credit to another source, and are
// dated on working days. Besides, TC-07 prints
// no negative balance the statement does not, and the RCL counts the
// employer contribution to the fund once.

namespace {

// The first column of the first row of `sql`, in cents.
qint64 centavosDe(platform::Connection& conexao, const QString& sql)
{
    platform::Query q(conexao);
    q.setSql(sql);
    q.open();
    return q.eof() ? 0 : qRound64(q.value(0).toDouble() * 100);
}

QString emReais(qint64 centavos)
{
    return QString::number(centavos / 100.0, 'f', 2);
}

// Whether `parte` is at least (`minimo`) or at most the fraction of `base`.
bool dentroDoLimite(qint64 parte, qint64 base, double fracao, bool minimo)
{
    return minimo ? double(parte) >= fracao * double(base) : double(parte) <= fracao * double(base);
}

// A rule of the law: the rows of exercise `ano` that break it.
using Regra = std::function<QStringList(platform::Connection&, int ano)>;

QStringList foraDeOrdem(platform::Connection& conexao, int)
{
    QStringList r;
    for (const auto& [tabela, chave, data] : {std::tuple{"ORDCAI", "REG", "DTLAN"}, std::tuple{"CONDIA", "NLANC", "DATAE"}}) {
        QDate ultimo;
        int fora = 0;
        for (const QString& l : linhasDe(conexao, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                                      .arg(QLatin1String(chave), QLatin1String(data), QLatin1String(tabela)))) {
            const QDate dia = QDate::fromString(l.section('|', 1, 1), Qt::ISODate);
            if (ultimo.isValid() && dia < ultimo)
                ++fora;
            else
                ultimo = dia;
        }
        if (fora)
            r << QStringLiteral("%1: %2 rows entered after a later-dated one").arg(QLatin1String(tabela)).arg(fora);
    }
    return r;
}

// The national holidays of federal law, fixed (month, day, from the year),
// Pernambuco's state holiday (6 March, state law 16.059/2017), and the days
// of the demo's years (2022 for what 2023 carries in) the banks close with
// them: Carnival's Monday and Tuesday, Good Friday and Corpus Christi.
bool diaSemExpediente(const QDate& dia)
{
    static const int feriados[][3] = {{1, 1, 0},   {4, 21, 0},  {5, 1, 0},      {9, 7, 0},   {10, 12, 0},
                                      {11, 2, 0},  {11, 15, 0}, {11, 20, 2024}, {12, 25, 0}, {3, 6, 2017}};
    static const QDate moveis[] = {QDate(2022, 2, 28), QDate(2022, 3, 1), QDate(2022, 4, 15), QDate(2022, 6, 16),
                                   QDate(2023, 2, 20), QDate(2023, 2, 21), QDate(2023, 4, 7),  QDate(2023, 6, 8),
                                   QDate(2024, 2, 12), QDate(2024, 2, 13), QDate(2024, 3, 29), QDate(2024, 5, 30)};
    if (dia.dayOfWeek() >= Qt::Saturday)
        return true;
    for (const auto& f : feriados)
        if (dia.month() == f[0] && dia.day() == f[1] && dia.year() >= f[2])
            return true;
    return std::find(std::begin(moveis), std::end(moveis), dia) != std::end(moveis);
}

// The banks close with the offices and give no service to the public on
// the year's last working day.
bool diaSemBanco(const QDate& dia)
{
    QDate ultimo(dia.year(), 12, 31);
    while (diaSemExpediente(ultimo))
        ultimo = ultimo.addDays(-1);
    return dia == ultimo || diaSemExpediente(dia);
}

// The rows `sqls` list (a name, a date) dated on a day `fechado` tells.
QStringList datadosEm(platform::Connection& conexao, bool (*fechado)(const QDate&), std::initializer_list<const char*> sqls)
{
    QStringList r;
    for (const char* sql : sqls)
        for (const QString& l : linhasDe(conexao, QString::fromLatin1(sql)))
            if (fechado(QDate::fromString(l.section('|', 1, 1), Qt::ISODate)))
                r << l;
    return r;
}

// Payments, transfers, bank movements and the bank reconciliation's items
// (the day each arose and the day it was settled) on bank days.
QStringList semExpediente(platform::Connection& conexao, int)
{
    return datadosEm(
        conexao, diaSemBanco,
        {"SELECT 'ORDCAI ' || REG, DTLAN FROM ORDCAI WHERE NOME IS NULL OR NOME NOT STARTING WITH 'Saldo do exerc'",
         "SELECT 'OP ' || ORDPG, DTLAN FROM RATEIO_PAGAMENTO WHERE ORDPG IS NOT NULL",
         "SELECT 'TRANSFENTIDADE ' || ID, DTLAN FROM TRANSFENTIDADE",
         "SELECT 'CONCILIACAO ' || ID, DTLAN FROM CONCILIACAO",
         "SELECT 'CONCILIACAO settled ' || ID, DTBAIXA FROM CONCILIACAO WHERE DTBAIXA IS NOT NULL"});
}

// Commitments (their reinforcements, annulments and cancellations too) and
// liquidations (their reversals too), the carried-over ones' too, on
// working days.
QStringList atosSemExpediente(platform::Connection& conexao, int)
{
    return datadosEm(conexao, diaSemExpediente,
                     {"SELECT 'DESPES ' || PKEMP, DATAE FROM DESPES",
                      "SELECT 'DESSUB ' || PKEMP || '/' || NUMSUB, DATAE FROM DESSUB"});
}

QStringList folhaForaDoMes(platform::Connection& conexao, int ano)
{
    const QString mes = QStringLiteral("EXTRACT(MONTH FROM %1) = EXTRACT(MONTH FROM P.DATAE) AND EXTRACT(YEAR FROM %1) = %2");
    return linhasDe(conexao, QStringLiteral(
        "SELECT * FROM (SELECT P.PKEMP, "
        "P.VADEM + COALESCE((SELECT SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = P.PKEMP AND %1), 0) AS EMPENHADO, "
        "COALESCE((SELECT SUM(L.VADEM) FROM DESSUB L WHERE L.PKEMP = P.PKEMP AND %2), 0) AS LIQUIDADO, "
        "COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = P.PKEMP AND R.ORDPG IS NOT NULL AND %3), 0) AS PAGO "
        "FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE P.PKEMPA IS NULL AND S.EXTRA = 'N' "
        "AND EXTRACT(YEAR FROM P.DATAE) = %4 AND (S.CATEC STARTING WITH '3.1.90.11' OR S.CATEC STARTING WITH '3.1.90.01' "
        "OR S.CATEC STARTING WITH '3.1.90.03' OR S.CATEC STARTING WITH '3.1.90.05')) "
        "WHERE ABS(EMPENHADO - LIQUIDADO) > 0.005 OR ABS(EMPENHADO - PAGO) > 0.005")
                                 .arg(mes.arg("A.DATAE").arg(ano), mes.arg("L.DATAE").arg(ano), mes.arg("R.DTLAN").arg(ano))
                                 .arg(ano));
}

// Each regime's withholding is its rate on its share of the month's payroll
// (each payment's rounding aside: 0,1 % of the base, at least 5 cents).
QStringList aliquotasDaFolha(platform::Connection& conexao, int ano)
{
    const LivrosPrevidenciarios l(conexao, ano);
    QStringList r;
    for (auto it = kParteGeral.cbegin(); it != kParteGeral.cend(); ++it)
        for (int mes = 1; mes <= 12; ++mes) {
            const QPair<int, int> k{it.key(), mes};
            const qint64 folha = l.folha.value(k), geral = qRound64(double(folha) * it.value());
            for (const auto& [base, retido, taxa] : {std::tuple{geral, l.retidoGeral.value(k), 0.09},
                                                     std::tuple{folha - geral, l.retidoProprio.value(k), 0.14}})
                if (std::abs(double(retido) - double(base) * taxa) > std::max(5.0, double(base) * 0.001))
                    r << QStringLiteral("%1|%2: base %3, withheld %4 at %5").arg(k.first).arg(mes)
                             .arg(emReais(base), emReais(retido)).arg(taxa);
        }
    return r;
}

QStringList patronalAntesDaFolha(platform::Connection& conexao, int ano)
{
    return linhasDe(conexao, QStringLiteral(
        "SELECT R.ORDPG, R.DTLAN FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
        "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE R.ORDPG IS NOT NULL AND R.VALOR > 0 AND S.EXTRA = 'N' "
        "AND (S.CATEC STARTING WITH '3.1.90.13' OR S.CATEC STARTING WITH '3.1.91.13') AND EXTRACT(YEAR FROM R.DTLAN) = %1 "
        "AND R.DTLAN < COALESCE((SELECT MAX(F.DTLAN) FROM RATEIO_PAGAMENTO F INNER JOIN DESPES FP ON FP.PKEMP = F.PKEMP "
        "INNER JOIN DESDIS FS ON FS.FICHA = FP.FICHA WHERE F.ORDPG IS NOT NULL AND F.VALOR > 0 AND FS.EMPRESA = S.EMPRESA "
        "AND FS.CATEC STARTING WITH '3.1.90.11' AND EXTRACT(MONTH FROM F.DTLAN) = EXTRACT(MONTH FROM R.DTLAN) "
        "AND EXTRACT(YEAR FROM F.DTLAN) = %1), '2100-01-01')").arg(ano));
}

// Up to each month, the INSS declared paid and withheld from other payments
// is no more than what was paid of the INSS withheld by the next month's
// end (December's by the year's end; 2023's December in January 2024: what
// 2023 commits on its last working day, Friday 29 December).
QStringList inssDeclaradoSemPagamento(platform::Connection& conexao, int ano)
{
    const auto porMes = [&](const QString& sql) {
        QMap<QPair<int, int>, qint64> r;
        for (const QString& l : linhasDe(conexao, sql))
            r[{l.section('|', 0, 0).toInt(), l.section('|', 1, 1).toInt()}] += qRound64(l.section('|', 2, 2).toDouble() * 100);
        return r;
    };
    const auto declarado = porMes(QStringLiteral("SELECT EMPRESA, CAST(MES AS INTEGER), SUM(COALESCE(VLRECOPRIN, 0)) "
                                                 "FROM MORVA_CPS WHERE TPREGIME = 1 GROUP BY 1, 2"));
    const auto outras = porMes(QStringLiteral(
        "SELECT F.EMPRESA, EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
        "INNER JOIN DESPES P ON P.PKEMP = E.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE F.EXTRA = 'S' "
        "AND F.INSS = 'S' AND S.CATEC NOT STARTING WITH '3.1.90.11' AND EXTRACT(YEAR FROM E.DTLAN) = %1 GROUP BY 1, 2").arg(ano));
    auto pago = porMes(QStringLiteral(
        "SELECT S.EMPRESA, EXTRACT(MONTH FROM R.DTLAN), SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
        "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE R.ORDPG IS NOT NULL "
        "AND S.EXTRA = 'S' AND S.BALCO = '321801' AND EXTRACT(YEAR FROM R.DTLAN) = %1 AND EXTRACT(YEAR FROM P.DATAE) = %1 "
        "GROUP BY 1, 2").arg(ano));
    if (ano == 2023)
        for (const QString& l : linhasDe(conexao, QStringLiteral(
                 "SELECT S.EMPRESA, SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                 "WHERE S.EXTRA = 'S' AND S.BALCO = '321801' AND P.DATAE = '2023-12-29' GROUP BY 1")))
            pago[{l.section('|', 0, 0).toInt(), 13}] += qRound64(l.section('|', 1, 1).toDouble() * 100);
    QStringList r;
    for (const int e : kParteGeral.keys()) {
        qint64 devido = 0, pagos = pago.value({e, 1});
        for (int mes = 1; mes <= 12; ++mes) {
            devido += declarado.value({e, mes}) + outras.value({e, mes});
            pagos += pago.value({e, mes + 1});
            if (devido > pagos)
                r << QStringLiteral("%1|%2: declared and withheld %3, paid %4").arg(e).arg(mes).arg(emReais(devido), emReais(pagos));
        }
    }
    return r;
}

QStringList fundebForaDaLei(platform::Connection& conexao, int ano)
{
    QStringList r;
    const qint64 receita = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' "
        "AND F.VINGRUPO = '101' AND F.CODRE STARTING WITH '17' AND EXTRACT(YEAR FROM E.DTLAN) = %1").arg(ano));
    const QString empenhado = QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                             "WHERE S.EXTRA = 'N' AND S.VINGRUPO = '101' AND EXTRACT(YEAR FROM P.DATAE) = %1 %2");
    const qint64 folha = centavosDe(conexao, empenhado.arg(ano).arg("AND S.CATEC STARTING WITH '3.1'"));
    const qint64 aplicado = centavosDe(conexao, empenhado.arg(ano).arg(QString()));
    if (receita <= 0 || !dentroDoLimite(folha, receita, 0.70, true))
        r << QStringLiteral("pay %1 of revenue %2").arg(emReais(folha), emReais(receita));
    if (!dentroDoLimite(receita - aplicado, receita, 0.10, false))
        r << QStringLiteral("left %1 of revenue %2").arg(emReais(receita - aplicado), emReais(receita));
    // Its account pays over, by the next month's end, what was withheld into it.
    const qint64 retido = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'S' "
        "AND E.PKEMP IS NOT NULL AND E.CONTA = '34.567-8' AND EXTRACT(YEAR FROM E.DTLAN) = %1 "
        "AND EXTRACT(MONTH FROM E.DTLAN) < 12").arg(ano));
    const qint64 pago = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
        "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE S.EXTRA = 'S' AND R.ORDPG IS NOT NULL AND R.CONTA = '34.567-8' "
        "AND EXTRACT(YEAR FROM R.DTLAN) = %1 AND EXTRACT(YEAR FROM P.DATAE) = %1").arg(ano));
    if (pago < retido)
        r << QStringLiteral("withheld into its account %1 to November, paid over from it %2").arg(emReais(retido), emReais(pago));
    return r;
}

// The revenue of taxes (prefix `tributos`) and transfers of taxes of `ano`.
qint64 tributosETransferencias(platform::Connection& conexao, int ano, const char* tributos)
{
    return centavosDe(conexao, QStringLiteral(
        "SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' "
        "AND (F.CODRE STARTING WITH '%1' OR F.CODRE STARTING WITH '1721.01' OR F.CODRE STARTING WITH '1722.01') "
        "AND EXTRACT(YEAR FROM E.DTLAN) = %2").arg(QLatin1String(tributos)).arg(ano));
}

QStringList minimosNaoAplicados(platform::Connection& conexao, int ano)
{
    const qint64 base = tributosETransferencias(conexao, ano, "111");
    const QString proprios = QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                            "WHERE S.EXTRA = 'N' AND S.VINGRUPO = '001' AND S.FUNCAO = '%1' "
                                            "AND EXTRACT(YEAR FROM P.DATAE) = %2");
    const qint64 saude = centavosDe(conexao, proprios.arg("10").arg(ano));
    const qint64 educacao = centavosDe(conexao, proprios.arg("12").arg(ano)) -
                            centavosDe(conexao, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F "
                                                               "ON F.FICHA = E.FICHA WHERE F.CODRE STARTING WITH '95' "
                                                               "AND EXTRACT(YEAR FROM E.DTLAN) = %1").arg(ano));
    QStringList r;
    if (!dentroDoLimite(saude, base, 0.15, true))
        r << QStringLiteral("health %1 of %2").arg(emReais(saude), emReais(base));
    if (!dentroDoLimite(educacao, base, 0.25, true))
        r << QStringLiteral("education %1 of %2").arg(emReais(educacao), emReais(base));
    return r;
}

// The RCL of the year as the RCL annex's data module works it out (its line
// "00300" over the twelve months of December's view), and its line.
qint64 linhaDaRcl(platform::Connection& conexao, const QString& pasta, const char* id)
{
    reports::Tdm_RCL rcl;
    rcl.GravaConexao(&conexao);
    rcl.PastaDados = pasta;
    rcl.MesRef = QStringLiteral("12 - Dezembro");
    rcl.LeEntidade();
    rcl.Prepara_impressao();
    rcl.GravaConexao(nullptr);
    for (const reports::LinhaRCL& l : rcl.cdsImp)
        if (l.ID == QLatin1String(id))
            return qRound64(l.Total() * 100);
    ADD_FAILURE() << "no line " << id << " in the RCL";
    return 0;
}

// Personnel as the DTP annex reads it: commitments of natures 3.1 less the
// fund's own benefits (sheets 'PR').
qint64 despesaComPessoal(platform::Connection& conexao, int ano, const QString& empresas)
{
    return centavosDe(conexao, QStringLiteral(
        "SELECT SUM(CASE WHEN (H.CATEC LIKE '3.1.__.01%' OR H.CATEC LIKE '3.1.__.03%') AND S.TIPO = 'PR' THEN 0 "
        "ELSE H.VADEM END) FROM DESPES H INNER JOIN DESDIS S ON S.FICHA = H.FICHA WHERE S.EMPRESA IN (%1) "
        "AND H.CATEC LIKE '3.1.%' AND EXTRACT(YEAR FROM H.DATAE) = %2").arg(empresas).arg(ano));
}

QStringList pessoalAcimaDoLimite(platform::Connection& conexao, int ano, const QString& pasta)
{
    const qint64 rcl = linhaDaRcl(conexao, pasta, "00300");
    QStringList r;
    const qint64 camara = despesaComPessoal(conexao, ano, "2"), executivo = despesaComPessoal(conexao, ano, "1, 3");
    if (rcl <= 0 || !dentroDoLimite(camara, rcl, 0.06, false))
        r << QStringLiteral("council %1 of RCL %2").arg(emReais(camara), emReais(rcl));
    if (rcl <= 0 || !dentroDoLimite(executivo, rcl, 0.54, false))
        r << QStringLiteral("executive %1 of RCL %2").arg(emReais(executivo), emReais(rcl));
    return r;
}

// The cash of entity `e` at the end of exercise `ano` and what it owes
// then: its commitments unpaid and the withholdings it holds.
std::pair<qint64, qint64> caixaEDevido(platform::Connection& conexao, int e, int ano)
{
    const qint64 caixa = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA "
        "WHERE C.EMPRESA = %1").arg(e));
    const qint64 devido =
        centavosDe(conexao, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                           "WHERE S.EMPRESA = %1").arg(e)) -
        centavosDe(conexao, QStringLiteral("SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P "
                                           "ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                           "WHERE R.ORDPG IS NOT NULL AND S.EMPRESA = %1").arg(e)) +
        centavosDe(conexao, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
                                           "WHERE F.EXTRA = 'S' AND F.EMPRESA = %1").arg(e)) -
        centavosDe(conexao, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                           "WHERE S.EXTRA = 'S' AND S.EMPRESA = %1 AND EXTRACT(YEAR FROM P.DATAE) = %2")
                               .arg(e).arg(ano));
    return {caixa, devido};
}

// At the mandate's end each entity's cash covers its commitments unpaid and
// the withholdings it holds.
QStringList caixaNoFimDoMandato(platform::Connection& conexao, int ano)
{
    QStringList r;
    if (ano != 2024)
        return r;
    for (const int e : {1, 2, 3}) {
        const auto [caixa, devido] = caixaEDevido(conexao, e, ano);
        if (caixa < devido)
            r << QStringLiteral("%1: cash %2, owes %3").arg(e).arg(emReais(caixa), emReais(devido));
    }
    return r;
}

// CF art. 168, § 2º: the council (2) closes the year holding no more than it
// owes; the rest went back to the town hall.
QStringList sobraDaCamara(platform::Connection& conexao, int ano)
{
    const auto [caixa, devido] = caixaEDevido(conexao, 2, ano);
    if (caixa > devido)
        return {QStringLiteral("council: cash %1, owes %2").arg(emReais(caixa), emReais(devido))};
    return {};
}

// The FUNDEB's deduction of each revenue sheet it is taken from, month by
// month, is 20 % of what the sheet collected in the month net of its
// annulments, to the cent.
QStringList deducaoDoFundeb(platform::Connection& conexao, int ano)
{
    const auto porFichaEMes = [&](const QString& sql) {
        QMap<QPair<int, int>, qint64> r;
        for (const QString& l : linhasDe(conexao, sql.arg(ano)))
            r[{l.section('|', 0, 0).toInt(), l.section('|', 1, 1).toInt()}] = qRound64(l.section('|', 2, 2).toDouble() * 100);
        return r;
    };
    const auto deduzido = porFichaEMes(QStringLiteral(
        "SELECT FICHADEDUZ, EXTRACT(MONTH FROM DTLAN), SUM(VAREC) FROM RECEIT WHERE FICHADEDUZ IS NOT NULL "
        "AND EXTRACT(YEAR FROM DTLAN) = %1 GROUP BY 1, 2"));
    if (deduzido.isEmpty())
        return {QStringLiteral("no deduction to look at")};
    QStringList fichas;
    for (const QPair<int, int>& k : deduzido.keys())
        fichas << QString::number(k.first);
    fichas.removeDuplicates();
    const auto receita = porFichaEMes(QStringLiteral(
        "SELECT FICHA, EXTRACT(MONTH FROM DTLAN), SUM(VAREC) FROM RECEIT WHERE FICHA IN (%2) "
        "AND EXTRACT(YEAR FROM DTLAN) = %1 GROUP BY 1, 2").replace(QStringLiteral("%2"), fichas.join(", ")));
    QStringList r;
    QList<QPair<int, int>> meses = receita.keys() + deduzido.keys();
    std::sort(meses.begin(), meses.end());
    meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
    for (const QPair<int, int>& k : meses)
        if (-deduzido.value(k) != qRound64(double(receita.value(k)) * 0.20))
            r << QStringLiteral("sheet %1, month %2: revenue %3, deducted %4").arg(k.first).arg(k.second)
                     .arg(emReais(receita.value(k)), emReais(-deduzido.value(k)));
    return r;
}

// The fund's (3) commitments of the year on other than its benefits at most
// 3,6 % of the own regime's contribution base it is declared (MORVA_CPP),
// and no decree taking credit from its benefits.
QStringList administracaoDoRpps(platform::Connection& conexao, int ano)
{
    const QString beneficio = QStringLiteral("(S.CATEC STARTING WITH '3.1.90.01' OR S.CATEC STARTING WITH '3.1.90.03' "
                                             "OR S.CATEC STARTING WITH '3.1.90.05')");
    const qint64 base = centavosDe(conexao, QStringLiteral("SELECT SUM(VLBASECALC) FROM MORVA_CPP WHERE TPREGIME = 2"));
    const qint64 administracao = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE S.EMPRESA = 3 "
        "AND S.EXTRA = 'N' AND NOT %1 AND EXTRACT(YEAR FROM P.DATAE) = %2").arg(beneficio).arg(ano));
    QStringList r;
    if (base <= 0 || administracao <= 0 || !dentroDoLimite(administracao, base, 0.036, false))
        r << QStringLiteral("administration %1 of the base %2").arg(emReais(administracao), emReais(base));
    r << linhasDe(conexao, QStringLiteral(
        "SELECT 'decree ' || A.DECRETO || ' takes from the benefits', SUM(A.VALOR) FROM DESALD A "
        "INNER JOIN DESDIS S ON S.FICHA = A.FICHA WHERE S.EMPRESA = 3 AND %1 GROUP BY A.DECRETO "
        "HAVING SUM(A.VALOR) < 0").arg(beneficio));
    return r;
}

// The town hall's taxes (111...) are filed under their codes, the ISS
// under the classification's 1114.51, and each collects what it forecasts,
// give or take half.
QStringList tributosForaDaPrevisao(platform::Connection& conexao, int ano)
{
    QStringList r = linhasDe(conexao, QStringLiteral(
        "SELECT 'ISS sheet ' || FICHA || ' on ' || CODRE FROM RECDIS WHERE EXTRA = 'N' AND ISSQN = 'S' "
        "AND CODRE NOT STARTING WITH '1114.51'"));
    const QStringList tributos = linhasDe(conexao, QStringLiteral(
        "SELECT F.CODRE, F.TOTOR, (SELECT SUM(E.VAREC) FROM RECEIT E WHERE E.FICHA = F.FICHA "
        "AND EXTRACT(YEAR FROM E.DTLAN) = %1) FROM RECDIS F WHERE F.EXTRA = 'N' AND F.EMPRESA = 1 "
        "AND F.CODRE STARTING WITH '111'").arg(ano));
    if (tributos.size() < 3)
        r << QStringLiteral("%1 tax sheets").arg(tributos.size());
    for (const QString& l : tributos) {
        const double previsto = l.section('|', 1, 1).toDouble(), arrecadado = l.section('|', 2, 2).toDouble();
        if (arrecadado < previsto / 2 || arrecadado > previsto * 2)
            r << QStringLiteral("%1: forecast %2, collected %3").arg(l.section('|', 0, 0), l.section('|', 1, 1),
                                                                      l.section('|', 2, 2));
    }
    return r;
}

QStringList dinheiroDoRpps(platform::Connection& conexao, int)
{
    return linhasDe(conexao, QStringLiteral(
        "SELECT 'transfer ' || ID FROM TRANSFENTIDADE WHERE VALOR > 0 AND CONTAORIGEM IN "
        "(SELECT CONTA FROM DESCON WHERE EMPRESA = 3) UNION ALL "
        "SELECT 'OP ' || R.ORDPG FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
        "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE S.EMPRESA <> 3 AND R.CONTA IN "
        "(SELECT CONTA FROM DESCON WHERE EMPRESA = 3)"));
}

// CF art. 29-A: the transfers to the council (2) of `ano` against the tax
// revenue and transfers of `anterior`; CF art. 168: twelfths of its budget,
// the year's at most its allocations with their amendments.
QStringList camaraForaDoLimite(platform::Connection& conexao, int ano, qint64 baseAnterior)
{
    QStringList r;
    QMap<int, qint64> porMes;
    for (const QString& l : linhasDe(conexao, QStringLiteral("SELECT DTLAN, VALOR FROM TRANSFENTIDADE WHERE ENTIDADEDESTINO = 2 "
                                                             "AND EXTRACT(YEAR FROM DTLAN) = %1").arg(ano))) {
        const QDate dia = QDate::fromString(l.section('|', 0, 0), Qt::ISODate);
        const qint64 valor = qRound64(l.section('|', 1, 1).toDouble() * 100);
        porMes[dia.month()] += valor;
        if (valor > 0 && dia.day() > 20)
            r << QStringLiteral("twelfth of %1 passed after the 20th").arg(dia.toString(Qt::ISODate));
    }
    qint64 ano_ = 0;
    for (const qint64 v : porMes)
        ano_ += v;
    for (int mes = 1; mes <= 12; ++mes)
        if (std::abs(porMes.value(mes) - ano_ / 12) > 12)
            r << QStringLiteral("month %1: %2, a twelfth is %3").arg(mes).arg(emReais(porMes.value(mes)), emReais(ano_ / 12));
    if (!dentroDoLimite(ano_, baseAnterior, 0.07, false))
        r << QStringLiteral("transfers %1 of the previous base %2").arg(emReais(ano_), emReais(baseAnterior));
    const QString fichas = QStringLiteral("SELECT FICHA FROM DESDIS WHERE EMPRESA = 2 AND EXTRA = 'N'");
    const qint64 dotacoes = centavosDe(conexao, QStringLiteral("SELECT SUM(DOTAC) FROM DESDIS WHERE FICHA IN (%1)").arg(fichas))
                            + centavosDe(conexao, QStringLiteral("SELECT SUM(VALOR) FROM DESALD WHERE FICHA IN (%1)").arg(fichas));
    if (!dentroDoLimite(dotacoes, baseAnterior, 0.07, false))
        r << QStringLiteral("allocations %1 of the previous base %2").arg(emReais(dotacoes), emReais(baseAnterior));
    if (ano_ > dotacoes)
        r << QStringLiteral("transfers %1 beyond the allocations %2").arg(emReais(ano_), emReais(dotacoes));
    const qint64 folha = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE S.EMPRESA = 2 "
        "AND S.EXTRA = 'N' AND S.CATEC STARTING WITH '3.1.90.11' AND EXTRACT(YEAR FROM P.DATAE) = %1").arg(ano));
    if (!dentroDoLimite(folha, ano_, 0.70, false))
        r << QStringLiteral("payroll %1 of %2 received").arg(emReais(folha), emReais(ano_));
    return r;
}

// The first day of the month after the one of the date column `coluna`.
QString mesSeguinte(const char* coluna)
{
    return QStringLiteral("DATEADD(1 MONTH TO %1 - EXTRACT(DAY FROM %1) + 1)").arg(QLatin1String(coluna));
}

// The bank reconciliation is of the books: a cheque item (group 1) is a
// cheque of a payment that stands (its account, number, day and net
// debit) cleared after its month; a fee item (group 3) is paid out of its
// account after its month and by its settlement; no other item.
QStringList conciliacaoForaDosLivros(platform::Connection& conexao, int)
{
    const QString depois = mesSeguinte("C.DTLAN");
    const QString cheque = QStringLiteral(
        "EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R INNER JOIN ORDCAI O ON O.CHEQORD = R.ORDPG "
        "WHERE R.TIPODOCFINAN = '01' AND R.VALOR > 0 AND R.CHEQN = C.CHEQN AND R.CONTA = C.CONTA AND R.DTLAN = C.DTLAN "
        "AND ABS(O.DEBIT - C.DEBIT) < 0.005 AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO X WHERE X.VALOR < 0 "
        "AND X.PKEMP = R.PKEMP AND X.NUMSUB = R.NUMSUB AND X.CHEQN = R.CHEQN))");
    const QString tarifa = QStringLiteral(
        "EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = C.CONTA AND O.CHEQORD IS NOT NULL "
        "AND ABS(O.DEBIT - C.DEBIT) < 0.005 AND O.DTLAN >= %1 AND O.DTLAN <= C.DTBAIXA)").arg(depois);
    QStringList r = linhasDe(conexao, QStringLiteral(
        "SELECT 'item ' || C.ID || ' of group ' || C.GRUPO, C.CONTA, C.DTLAN FROM CONCILIACAO C "
        "WHERE C.DTBAIXA IS NULL OR C.DTBAIXA < %1 OR NOT ((C.GRUPO = 1 AND %2) OR (C.GRUPO = 3 AND %3))")
                                              .arg(depois, cheque, tarifa));
    for (const int grupo : {1, 3})
        if (linhasDe(conexao, QStringLiteral("SELECT FIRST 1 ID FROM CONCILIACAO WHERE GRUPO = %1").arg(grupo)).isEmpty())
            r << QStringLiteral("no item of group %1").arg(grupo);
    return r;
}

// The court's books hold the cash book's cash at every month's end: each
// entity's cash accounts of the court's chart in the monthly trial balance
// (CONPLA_TCE_MES) and each bank account in the court's diary (CONDIA_TCE,
// by the account it names).
QStringList caixaDoPcaspForaDoLivro(platform::Connection& conexao, int ano)
{
    // Per key and month, the month's movement in cents.
    const auto porMes = [&](const QString& sql) {
        QMap<QString, QMap<int, qint64>> m;
        for (const QString& l : linhasDe(conexao, sql))
            m[l.section('|', 0, 0)][l.section('|', 1, 1).toInt()] += qRound64(l.section('|', 2, 2).toDouble() * 100);
        return m;
    };
    // The keys whose balance at some month's end differs.
    const auto diferentes = [](const QMap<QString, QMap<int, qint64>>& a, const QMap<QString, QMap<int, qint64>>& b,
                               bool saldos) {
        QStringList r;
        QStringList chaves = a.keys() + b.keys();
        chaves.removeDuplicates();
        for (const QString& chave : chaves) {
            qint64 sa = 0, sb = 0;
            for (int mes = 1; mes <= 12; ++mes) {
                sa = saldos ? a.value(chave).value(mes, sa) : sa + a.value(chave).value(mes);
                sb += b.value(chave).value(mes);
                if (sa != sb) {
                    r << QStringLiteral("%1, month %2: %3 in the court's books, %4 in the cash book").arg(chave).arg(mes)
                             .arg(emReais(sa), emReais(sb));
                    break;
                }
            }
        }
        return r;
    };
    const QString livroCaixa = QStringLiteral(
        "SELECT %1, EXTRACT(MONTH FROM O.DTLAN), SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
        "INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE EXTRACT(YEAR FROM O.DTLAN) = %2 GROUP BY 1, 2");
    QStringList r = diferentes(
        porMes(QStringLiteral("SELECT UG || ' ' || BALCO, CAST(MES AS INTEGER), SALDO_FINAL FROM CONPLA_TCE_MES "
                              "WHERE BALCO STARTING WITH '1111' AND MES BETWEEN '01' AND '12'")),
        porMes(livroCaixa.arg("C.EMPRESA || ' ' || C.BALCO_TCE").arg(ano)), true);
    r << diferentes(porMes(QStringLiteral("SELECT COALESCE(CONTA, '?'), EXTRACT(MONTH FROM DATAE), "
                                          "SUM(COALESCE(DEBIT, 0) - COALESCE(CREDI, 0)) FROM CONDIA_TCE "
                                          "WHERE BALCO STARTING WITH '1111' AND EXTRACT(YEAR FROM DATAE) = %1 "
                                          "GROUP BY 1, 2").arg(ano)),
                    porMes(livroCaixa.arg("O.CONTA").arg(ano)), false);
    return r;
}

// The fund's (3) patrimonial result (CONDIA 491101, credits less debits),
// which FP-II prints, is each month what it collected of its contributions
// (1210.29..., 7210.29...) less what it committed of its benefits.
QStringList resultadoDoRpps(platform::Connection& conexao, int ano)
{
    const auto porMes = [&](const QString& sql) {
        QMap<int, qint64> m;
        for (const QString& l : linhasDe(conexao, sql.arg(ano)))
            m[l.section('|', 0, 0).toInt()] = qRound64(l.section('|', 1, 1).toDouble() * 100);
        return m;
    };
    const QMap<int, qint64> resultado = porMes(QStringLiteral(
        "SELECT EXTRACT(MONTH FROM DATAE), SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO = '491101' "
        "AND EXTRACT(YEAR FROM DATAE) = %1 GROUP BY 1"));
    const QMap<int, qint64> contribuicoes = porMes(QStringLiteral(
        "SELECT EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
        "WHERE F.EMPRESA = 3 AND F.EXTRA = 'N' AND (F.CODRE STARTING WITH '1210.29' OR F.CODRE STARTING WITH '7210.29') "
        "AND EXTRACT(YEAR FROM E.DTLAN) = %1 GROUP BY 1"));
    const QMap<int, qint64> beneficios = porMes(QStringLiteral(
        "SELECT EXTRACT(MONTH FROM P.DATAE), SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
        "WHERE S.EMPRESA = 3 AND S.EXTRA = 'N' AND (S.CATEC STARTING WITH '3.1.90.01' OR S.CATEC STARTING WITH "
        "'3.1.90.03' OR S.CATEC STARTING WITH '3.1.90.05' OR S.CATEC STARTING WITH '3.1.90.09') "
        "AND EXTRACT(YEAR FROM P.DATAE) = %1 GROUP BY 1"));
    QStringList r;
    for (int mes = 1; mes <= 12; ++mes)
        if (resultado.value(mes) != contribuicoes.value(mes) - beneficios.value(mes))
            r << QStringLiteral("month %1: result %2, contributions %3, benefits %4").arg(mes)
                     .arg(emReais(resultado.value(mes)), emReais(contribuicoes.value(mes)), emReais(beneficios.value(mes)));
    return r;
}

// The withholding kind the SAGRES files give each budget sheet a payment
// withholds to is the tax its code's name names (the income tax "2", the
// service tax "1", another "5"), and the exercise withholds both taxes.
QStringList retencoesForaDoNome(platform::Connection& conexao, int)
{
    QStringList r;
    QSet<QString> tipos;
    for (const QString& l : linhasDe(conexao, QStringLiteral(
             "SELECT F.FICHA, F.CODRE, T.NOMRE FROM RECDIS F LEFT JOIN RECTAB T ON T.CODRE = F.CODRE "
             "WHERE F.EXTRA = 'N' AND EXISTS (SELECT 1 FROM DESCSUB S WHERE S.FICHA = F.FICHA)"))) {
        const QString nome = l.section('|', 2, 2);
        const QString tipo = sagres::TipoRetencao(l.section('|', 1, 1));
        const QString peloNome = nome.contains(QStringLiteral("Renda")) ? QStringLiteral("2")
                                 : nome.contains(QString::fromUtf8("Serviços")) ? QStringLiteral("1")
                                                                               : QStringLiteral("5");
        tipos << tipo;
        if (tipo != peloNome)
            r << QStringLiteral("sheet %1, kind %2, named \"%3\"").arg(l.section('|', 0, 1), tipo, nome);
    }
    if (!tipos.contains(QStringLiteral("1")) || !tipos.contains(QStringLiteral("2")))
        r << QStringLiteral("withholding kinds %1: the ISS and the income tax both withheld").arg(QStringList(tipos.values()).join(','));
    return r;
}

// The basic rate (Selic) accumulated in each year of the demo.
double selicDoAno(int ano)
{
    return ano == 2023 ? 0.1304 : ano == 2024 ? 0.1088 : 0.0;
}

// The balance of account `conta` at the end of each day of `ano`, in cents.
std::map<QDate, qint64> saldosDoDia(platform::Connection& conexao, const QString& conta, int ano)
{
    std::map<QDate, qint64> movimento, saldos;
    for (const QString& l : linhasDe(conexao, QStringLiteral("SELECT DTLAN, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) "
                                                             "FROM ORDCAI WHERE CONTA = '%1' GROUP BY 1").arg(conta)))
        movimento[QDate::fromString(l.section('|', 0, 0), Qt::ISODate)] = qRound64(l.section('|', 1, 1).toDouble() * 100);
    qint64 saldo = 0;
    for (QDate dia(ano, 1, 1); dia.year() == ano; dia = dia.addDays(1))
        saldos[dia] = saldo += movimento[dia];
    return saldos;
}

// Deposits earn at most the year's basic rate on the balance each account
// holds, day by day, as the revenue of the account's entity and source; the
// FUNDEB's and the SUS's accounts earn too.
QStringList rendimentosAcimaDaTaxa(platform::Connection& conexao, int ano)
{
    QStringList r = linhasDe(conexao, QStringLiteral(
        "SELECT 'interest ' || E.NLANC || ' of account ' || E.CONTA || ' on sheet ' || F.FICHA FROM RECEIT E "
        "INNER JOIN RECDIS F ON F.FICHA = E.FICHA LEFT JOIN DESCON C ON C.CONTA = E.CONTA "
        "WHERE F.CODRE STARTING WITH '1321' AND (C.EMPRESA IS DISTINCT FROM F.EMPRESA "
        "OR C.VINGRUPO IS DISTINCT FROM F.VINGRUPO)"));
    const double diaria = std::pow(1 + selicDoAno(ano), 1.0 / QDate(ano, 1, 1).daysInYear()) - 1;
    QSet<QString> rendem;
    for (const QString& l : linhasDe(conexao, QStringLiteral(
             "SELECT E.CONTA, EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F "
             "ON F.FICHA = E.FICHA WHERE F.CODRE STARTING WITH '1321' AND EXTRACT(YEAR FROM E.DTLAN) = %1 "
             "GROUP BY 1, 2").arg(ano))) {
        const QString conta = l.section('|', 0, 0);
        const int mes = l.section('|', 1, 1).toInt();
        double maximo = 0;
        for (const auto& [dia, saldo] : saldosDoDia(conexao, conta, ano))
            if (dia.month() == mes)
                maximo += std::max<qint64>(0, saldo) * diaria;
        rendem << conta;
        if (qRound64(l.section('|', 2, 2).toDouble() * 100) > maximo + 1)
            r << QStringLiteral("account %1, month %2: interest %3, the basic rate gives %4")
                     .arg(conta).arg(mes).arg(l.section('|', 2, 2), emReais(qRound64(maximo)));
    }
    for (const char* conta : {"34.567-8", "45.678-9"})
        if (!rendem.contains(QLatin1String(conta)))
            r << QStringLiteral("account %1 earns nothing").arg(QLatin1String(conta));
    return r;
}

// Each budget sheet's credit (its initial amount, amendments and
// commitments) by day: a supplement is made only where the commitments to
// the year's end would pass the credit without it, an annulment leaves the
// sheet the credit its commitments take without the supplements dated after
// it, and no sheet is both reduced and supplemented.
QStringList decretosSemNecessidade(platform::Connection& conexao, int)
{
    struct Ficha {
        qint64 inicial = 0;
        std::map<QDate, qint64> movimento;
        std::map<QDate, qint64> suplemento;
        QList<std::tuple<QString, QDate, qint64>> alteracoes;
    };
    std::map<int, Ficha> fichas;
    const auto centavos = [](const QString& v) { return qRound64(v.toDouble() * 100); };
    for (const QString& l : linhasDe(conexao, QStringLiteral("SELECT FICHA, COALESCE(DOTAC, 0) FROM DESDIS WHERE EXTRA = 'N'")))
        fichas[l.section('|', 0, 0).toInt()].inicial = centavos(l.section('|', 1, 1));
    for (const QString& l : linhasDe(conexao, QStringLiteral("SELECT A.FICHA, A.DECRETO, A.DTLAN, A.VALOR FROM DESALD A "
                                                             "INNER JOIN DESDIS S ON S.FICHA = A.FICHA WHERE S.EXTRA = 'N'"))) {
        Ficha& f = fichas[l.section('|', 0, 0).toInt()];
        const QDate dia = QDate::fromString(l.section('|', 2, 2), Qt::ISODate);
        f.movimento[dia] += centavos(l.section('|', 3, 3));
        if (centavos(l.section('|', 3, 3)) > 0)
            f.suplemento[dia] += centavos(l.section('|', 3, 3));
        f.alteracoes.append({l.section('|', 1, 1), dia, centavos(l.section('|', 3, 3))});
    }
    for (const QString& l : linhasDe(conexao, QStringLiteral("SELECT P.FICHA, P.DATAE, SUM(P.VADEM) FROM DESPES P INNER JOIN "
                                                             "DESDIS S ON S.FICHA = P.FICHA WHERE S.EXTRA = 'N' GROUP BY 1, 2")))
        fichas[l.section('|', 0, 0).toInt()].movimento[QDate::fromString(l.section('|', 1, 1), Qt::ISODate)] -=
            centavos(l.section('|', 2, 2));
    QStringList r;
    for (const auto& [ficha, f] : fichas) {
        const bool reduzida = std::any_of(f.alteracoes.begin(), f.alteracoes.end(),
                                          [](const auto& a) { return std::get<2>(a) < 0; });
        if (reduzida && !f.suplemento.empty())
            r << QStringLiteral("sheet %1 reduced and supplemented").arg(ficha);
        for (const auto& [decreto, dia, valor] : f.alteracoes) {
            qint64 saldo = f.inicial, menor = std::numeric_limits<qint64>::max();
            for (const auto& [d, m] : f.movimento) {
                // An annulment is judged without the supplements after it.
                const auto depois = f.suplemento.find(d);
                saldo += m - (valor < 0 && d > dia && depois != f.suplemento.end() ? depois->second : 0);
                if (saldo < menor && d >= dia)
                    menor = saldo;
            }
            if (valor > 0 ? menor - valor >= 0 : menor < 0)
                r << QStringLiteral("decree %1 on %2 gives sheet %3 %4, its lowest balance from then on %5")
                         .arg(decreto, dia.toString(Qt::ISODate)).arg(ficha).arg(emReais(valor), emReais(menor));
        }
    }
    return r;
}

// No decree takes a bound source's credit (any source group but the
// ordinary resources, 001) to another source.
QStringList decretosForaDaFonte(platform::Connection& conexao, int)
{
    return linhasDe(conexao, QStringLiteral(
        "SELECT 'decree ' || A.DECRETO || ', source ' || S.VINGRUPO, SUM(A.VALOR) FROM DESALD A INNER JOIN DESDIS S "
        "ON S.FICHA = A.FICHA WHERE S.EXTRA = 'N' AND S.VINGRUPO <> '001' GROUP BY A.DECRETO, S.VINGRUPO "
        "HAVING SUM(A.VALOR) < -0.005"));
}

// Decrees and their amendments on working days.
QStringList decretosSemExpediente(platform::Connection& conexao, int)
{
    return datadosEm(conexao, diaSemExpediente,
                     {"SELECT 'CADDECRETO ' || DECRETO, DTLAN FROM CADDECRETO",
                      "SELECT 'DESALD ' || NLANC || ' ' || DECRETO, DTLAN FROM DESALD"});
}

// Every payment reversal names the payment it reverses: the instalment it
// is entered on ("PagamentoEstorno.txt" reports it) was paid on or before
// it, and names (NUMSUBA) an instalment whose first payment row, found as
// "PagamentoRestoEstorno.txt" finds it, is a payment made on or before it;
// the carried-over commitments have such a reversal in each exercise.
QStringList estornosSemPagamento(platform::Connection& conexao, int)
{
    QStringList r = linhasDe(conexao, QStringLiteral(
        "SELECT 'OP ' || A.ORDPG || ' of ' || A.DTLAN || ' on ' || A.PKEMP || '/' || A.NUMSUB || ' names ' "
        "|| COALESCE(CAST(S.NUMSUBA AS VARCHAR(10)), 'nothing') FROM RATEIO_PAGAMENTO A "
        "LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB WHERE A.VALOR < 0 AND A.ORDPG IS NOT NULL "
        "AND (NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = A.PKEMP AND P.NUMSUB = A.NUMSUB "
        "AND P.VALOR > 0 AND P.DTLAN <= A.DTLAN) "
        "OR NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO F WHERE F.ID = (SELECT FIRST 1 X.ID FROM RATEIO_PAGAMENTO X "
        "WHERE X.PKEMP = S.PKEMP AND X.NUMSUB = S.NUMSUBA) AND F.VALOR > 0 AND F.DTLAN <= A.DTLAN))"));
    if (linhasDe(conexao, QStringLiteral("SELECT FIRST 1 A.ID FROM RATEIO_PAGAMENTO A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                                         "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE A.VALOR < 0 "
                                         "AND D.BALCO LIKE '3211%'")).isEmpty())
        r << QStringLiteral("no payment reversal of a carried-over commitment");
    return r;
}

// Lei 14.113/2020, art. 25, § 3º: the FUNDEB's account (34.567-8) closes
// the year holding at most what it owes (the commitments of source 101
// unpaid, the carried-over ones too, and the withholdings it received and
// did not pay over) plus 10 % of the FUNDEB's revenue of the year (its
// sheets' collections but the deductions); and what the previous year left
// (its opening balance less the FUNDEB's commitments carried over) is
// committed by 30 April on the FUNDEB's sheets beyond the credit they had
// without the surplus credits opened on them by then.
QStringList sobraDoFundeb(platform::Connection& conexao, int ano)
{
    const QString conta = QStringLiteral("'34.567-8'");
    const QString deSeus = QStringLiteral(
        "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE P.VINGRUPO = '101' AND (EXTRACT(YEAR FROM P.DATAE) < %1 "
        "OR (S.EXTRA = 'N' AND EXTRACT(YEAR FROM P.DATAE) = %1))").arg(ano);
    const qint64 caixa = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI WHERE CONTA = %1").arg(conta));
    const qint64 aPagar =
        centavosDe(conexao, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P %1").arg(deSeus)) -
        centavosDe(conexao, QStringLiteral("SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P "
                                           "ON P.PKEMP = R.PKEMP %1 AND R.ORDPG IS NOT NULL").arg(deSeus));
    const qint64 retido =
        centavosDe(conexao, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
                                           "WHERE F.EXTRA = 'S' AND E.CONTA = %1").arg(conta)) -
        centavosDe(conexao, QStringLiteral("SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P "
                                           "ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                           "WHERE S.EXTRA = 'S' AND R.ORDPG IS NOT NULL AND R.CONTA = %1 "
                                           "AND EXTRACT(YEAR FROM P.DATAE) = %2").arg(conta).arg(ano));
    const qint64 receita = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' "
        "AND F.VINGRUPO = '101' AND F.CODRE NOT STARTING WITH '9' AND EXTRACT(YEAR FROM E.DTLAN) = %1").arg(ano));
    QStringList r;
    if (receita <= 0 || !dentroDoLimite(caixa - aPagar - retido, receita, 0.10, false))
        r << QStringLiteral("closes with %1, owing %2 and holding %3 withheld, of revenue %4")
                 .arg(emReais(caixa), emReais(aPagar), emReais(retido), emReais(receita));

    const qint64 sobra =
        centavosDe(conexao, QStringLiteral("SELECT SALDOINICIAL FROM DESCON WHERE CONTA = %1").arg(conta)) -
        centavosDe(conexao, QStringLiteral("SELECT SUM(VADEM) FROM DESPES WHERE VINGRUPO = '101' "
                                           "AND EXTRACT(YEAR FROM DATAE) < %1").arg(ano));
    qint64 credito = 0, usado = 0;
    const QString abril = QStringLiteral("'%1-04-30'").arg(ano);
    for (const QString& l : linhasDe(conexao, QStringLiteral(
             "SELECT A.FICHA, SUM(A.VALOR), MIN(S.DOTAC), "
             "(SELECT SUM(X.VALOR) FROM DESALD X WHERE X.FICHA = A.FICHA AND X.IE <> '3' AND X.DTLAN <= %1), "
             "(SELECT SUM(P.VADEM) FROM DESPES P WHERE P.FICHA = A.FICHA AND P.DATAE <= %1 "
             "AND EXTRACT(YEAR FROM P.DATAE) = %2) FROM DESALD A INNER JOIN DESDIS S ON S.FICHA = A.FICHA "
             "WHERE S.EXTRA = 'N' AND S.VINGRUPO = '101' AND A.IE = '3' AND A.DTLAN <= %1 GROUP BY A.FICHA")
                                              .arg(abril).arg(ano))) {
        const auto cents = [&l](int i) { return qRound64(l.section('|', i, i).toDouble() * 100); };
        credito += cents(1);
        usado += std::clamp<qint64>(cents(4) - cents(2) - cents(3), 0, cents(1));
    }
    if (sobra <= 0 || credito < sobra || usado < sobra)
        r << QStringLiteral("the previous year left %1; by 30 April the surplus credits on its sheets are %2, "
                            "committed %3").arg(emReais(sobra), emReais(credito), emReais(usado));
    return r;
}

// No diary entry of the cash and bank accounts on a day the banks close:
// the suite's (the financial system's cash, 2511..., the patrimonial
// system's financial assets, 31..., and the asset total above them, which
// the COP file reads) and the court's (1111...), the balances carried in on
// 1 January (IE 1) aside.
QStringList caixaDoDiarioSemExpediente(platform::Connection& conexao, int)
{
    return datadosEm(
        conexao, diaSemBanco,
        {"SELECT 'CONDIA ' || NLANC || ' ' || BALCO, DATAE FROM CONDIA WHERE (BALCO STARTING WITH '2511' "
         "OR BALCO STARTING WITH '31' OR BALCO = '300000') AND NOT (IE = '1' AND EXTRACT(MONTH FROM DATAE) = 1 "
         "AND EXTRACT(DAY FROM DATAE) = 1)",
         "SELECT 'CONDIA_TCE ' || UG || ' ' || BALCO, DATAE FROM CONDIA_TCE WHERE BALCO STARTING WITH '1111' "
         "AND NOT (IE = 1 AND EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM DATAE) = 1)"});
}

void confereLei(const QString& demo, const QString& pasta)
{
    ASSERT_FALSE(demo.isEmpty());
    const std::pair<const char*, Regra> regras[] = {
        {"cash book and diary in date order", foraDeOrdem},
        {"no bank movement on a weekend, a holiday (Pernambuco's too) or the year's last working day", semExpediente},
        {"commitments and liquidations on working days", atosSemExpediente},
        {"pay and benefits liquidated and paid in their month", folhaForaDoMes},
        {"withholdings at the regime's rate on the payroll", aliquotasDaFolha},
        {"employer share paid after the payroll", patronalAntesDaFolha},
        {"INSS declared paid was paid", inssDeclaradoSemPagamento},
        {"FUNDEB", fundebForaDaLei},
        {"the FUNDEB's deduction 20 % of its month's revenue", deducaoDoFundeb},
        {"health and education minimums", minimosNaoAplicados},
        {"personnel limits of the RCL", [&pasta](platform::Connection& c, int ano) { return pessoalAcimaDoLimite(c, ano, pasta); }},
        {"cash at the mandate's end", caixaNoFimDoMandato},
        {"the council gives back what it does not owe", sobraDaCamara},
        {"the fund's money for its own payments", dinheiroDoRpps},
        {"the fund's administration within its fee", administracaoDoRpps},
        {"taxes under their codes, collected as forecast", tributosForaDaPrevisao},
        {"the bank reconciliation's items are of the books", conciliacaoForaDosLivros},
        {"the court's books hold the cash book's cash", caixaDoPcaspForaDoLivro},
        {"the fund's result is its contributions less its benefits", resultadoDoRpps},
        {"withholding kinds the taxes the codes name", retencoesForaDoNome},
        {"interest at most the basic rate, in its source", rendimentosAcimaDaTaxa},
        {"decrees only where the commitments need them", decretosSemNecessidade},
        {"no bound source's credit to another source", decretosForaDaFonte},
        {"decrees on working days", decretosSemExpediente},
        {"every payment reversal names the payment it reverses", estornosSemPagamento},
        {"the FUNDEB's leftover within 10 % and spent by April", sobraDoFundeb},
        {"no cash diary entry on a day the banks close", caixaDoDiarioSemExpediente},
    };
    qint64 baseAnterior = 0;
    for (const int ano : {2023, 2024}) {
        SCOPED_TRACE(ano);
        platform::Connection conexao;
        testsupport::openConnection(conexao, demo + QStringLiteral("/ARQ%1/ZUNK%1.FDB").arg(ano));
        for (const auto& [nome, regra] : regras) {
            const QStringList quebras = regra(conexao, ano);
            EXPECT_TRUE(quebras.isEmpty()) << nome << ": " << quebras.size() << " rows:\n  "
                                           << quebras.mid(0, 10).join("\n  ").toStdString();
        }
        // The first exercise has no previous one: its own base stands in.
        const qint64 base = tributosETransferencias(conexao, ano, "11");
        const QStringList camara = camaraForaDoLimite(conexao, ano, ano == 2023 ? base : baseAnterior);
        EXPECT_TRUE(camara.isEmpty()) << "council (CF art. 29-A):\n  " << camara.join("\n  ").toStdString();
        baseAnterior = base;
        conexao.close();
    }
}

// Per account, whether a ledger prints a negative balance: TC-07 its
// "Saldo Anterior"/"Saldo Atual" with the sign "-" after the amount, the
// statement a row's balance with "-" before it.
QMap<QString, bool> saldosNegativos(const QString& texto, const QString& conta, const QString& negativo)
{
    QMap<QString, bool> r;
    for (auto it = QRegularExpression(conta).globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r[m.captured(1)] = r.value(m.captured(1)) || QRegularExpression(negativo).match(m.captured(2)).hasMatch();
    }
    return r;
}

void confereSinaisDoTc07(const QString& demo, const QString& pasta)
{
    for (const char* mes : {"01", "05", "12"}) {
        SCOPED_TRACE(mes);
        const QMap<QString, bool> razao = saldosNegativos(
            leRelatorio(demo, pasta, "TC-07", QString::fromLatin1(mes)).texto,
            QStringLiteral("(\\S+) Saldo Anterior:(.*?)(?=Conta:|Resumo:|$)"),
            QStringLiteral("Saldo (Anterior|Atual): [0-9.]+,[0-9]{2} -"));
        const QMap<QString, bool> extrato = saldosNegativos(
            leRelatorio(demo, pasta, "EXTRATO", QString::fromLatin1(mes)).texto,
            QStringLiteral("Conta: (\\S+) -(.*?)(?=Conta:|$)"), QStringLiteral("(^| )-[0-9.]+,[0-9]{2}"));
        EXPECT_FALSE(razao.isEmpty()) << "no account in TC-07";
        for (auto it = razao.cbegin(); it != razao.cend(); ++it)
            EXPECT_FALSE(it.value() && !extrato.value(it.key()))
                << "TC-07 prints account " << it.key().toStdString() << " overdrawn, the statement does not";
    }
}

// The RCL counts the employer contribution to the fund once: what its
// revenue lines count of the fund's collections of it (a revenue 1...) its
// intra-budget deduction takes away; the fund collects what the town hall
// pays it (3.1.91.13) in the year.
void confereIntraorcamentaria(const QString& demo, const QString& pasta)
{
    platform::Connection conexao;
    testsupport::openConnection(conexao, demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
    const qint64 pagas = centavosDe(conexao, QStringLiteral(
        "SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
        "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE S.CATEC STARTING WITH '3.1.91.13' AND R.ORDPG IS NOT NULL"));
    const QString doFundo = QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
                                           "WHERE F.EMPRESA = 3 AND F.CODRE CONTAINING '.29.01' %1");
    EXPECT_GT(pagas, 0) << "no employer contribution to the fund";
    EXPECT_EQ(centavosDe(conexao, doFundo.arg(QString())), pagas) << "the fund collects what the town hall pays it";
    EXPECT_EQ(linhaDaRcl(conexao, pasta, "00080"), centavosDe(conexao, doFundo.arg("AND F.CODRE LIKE '1%'")))
        << "the RCL's intra-budget deduction is what its revenue lines count of the contribution";
    conexao.close();
}

} // namespace

TEST_F(LivrosDoDemo, TheExerciseKeepsTheLaw)
{
    confereLei(demo, pasta->path());
}

TEST_F(LivrosDoDemoEscala10, TheExerciseKeepsTheLaw)
{
    confereLei(demo, pasta->path());
}

TEST_F(LivrosDoDemo, TC07PrintsNoAccountOverdrawnThatTheStatementDoesNot)
{
    confereSinaisDoTc07(demo, pasta->path());
}

TEST_F(LivrosDoDemoEscala10, TC07PrintsNoAccountOverdrawnThatTheStatementDoesNot)
{
    confereSinaisDoTc07(demo, pasta->path());
}

TEST_F(LivrosDoDemo, TheRclCountsTheEmployerContributionToTheFundOnce)
{
    confereIntraorcamentaria(demo, pasta->path());
}

TEST_F(LivrosDoDemoEscala10, TheRclCountsTheEmployerContributionToTheFundOnce)
{
    confereIntraorcamentaria(demo, pasta->path());
}
