// The demo's reports read as the court's auditor reads them, each against
// what it says of itself: the pension fund's result is named after its own
// variations, no figure is written with a decimal point, and a report of a
// period shows nothing dated after its end.

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include "harness.h"

namespace {

using testsupport::binario;

using testsupport::centavosImpressos;

const QString& kQuantia = testsupport::kQuantiaImpressa;

class RelatoriosDoDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = std::make_unique<QTemporaryDir>();
        demo = testsupport::copiaDemo(pasta->path() + "/demo");
    }
    static void TearDownTestSuite() { pasta.reset(); }

    // The report's text (pdftotext, blanks made one); empty when the
    // command failed (the failure is reported).
    static QString texto(const QString& codigo, const QString& mes, const QStringList& extras = {})
    {
        const QString pdf = pasta->filePath(QStringLiteral("%1-%2.pdf").arg(codigo, mes));
        if (!testsupport::executa(binario("/cli/morva-relatorio"),
                                  QStringList{"--program-dir", demo, "--report", codigo, "--ref", mes, "--out", pdf} +
                                      extras))
            return {};
        return testsupport::textoPdf(pdf).simplified();
    }

    // The catalogue's reports as the command lists them: code and what it
    // needs ("mês 01-12", "mês e período" ...).
    static QList<QPair<QString, QString>> catalogo()
    {
        QString lista;
        if (!testsupport::executa(binario("/cli/morva-relatorio"), {"--list"}, &lista))
            return {};
        QList<QPair<QString, QString>> relatorios;
        for (const QString& linha : lista.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList campos = linha.split(QLatin1Char('\t'));
            if (campos.size() == 4 && !campos[1].startsWith(QLatin1Char('R')))   // R: the regional tables
                relatorios.append({campos[0], campos[3]});
        }
        return relatorios;
    }

    static std::unique_ptr<QTemporaryDir> pasta;
    static QString demo;
};

std::unique_ptr<QTemporaryDir> RelatoriosDoDemo::pasta;
QString RelatoriosDoDemo::demo;

// The four amounts of an account line of FP-II named `titulo` (debit and
// credit of the period, debit and credit to date); empty when not printed.
QList<qint64> linhaFundo(const QString& texto, const QString& titulo)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QRegularExpression::escape(titulo) + QString(" " + kQuantia).repeated(4)).match(texto);
    QList<qint64> v;
    for (int i = 1; m.hasMatch() && i <= 4; ++i)
        v << centavosImpressos(m.captured(i));
    return v;
}

} // namespace

// The fund's contributions are active variations and its benefits passive
// ones: the patrimonial result is a deficit when the benefits exceed the
// contributions, printed on the active (debit) side for what they exceed
// by, in the period and to date. The demo's fund commits more in benefits
// than it collects in contributions, its servants' (1210.29.07, FP-I's
// line) and the town hall's as employer (the intra-budget 7210.29.01, which
// FP-I has no line for) together: its budget records, March 229.666,67
// against 77.213,50 and 77.820,18, to date 687.500,00 against 231.283,50 and
// 233.100,73, the year 2.725.833,34 against 916.496,00 and 923.697,06.
TEST_F(RelatoriosDoDemo, TheFundsResultIsNamedAfterItsVariations)
{
    ASSERT_FALSE(demo.isEmpty());
    const struct { const char* mes; qint64 deficitMes, deficitAno; } casos[] = {
        {"03", 7463299, 22311577}, {"13", 88564028, 88564028}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        const QString fundo = texto("FP-II", c.mes);
        const QList<qint64> segurados = linhaFundo(fundo, QString::fromUtf8("Contribuições dos Segurados"));
        const QList<qint64> patronais = linhaFundo(fundo, QString::fromUtf8("Contribuições Patronais Intraorçamentárias"));
        const QList<qint64> beneficios = linhaFundo(fundo, QString::fromUtf8("Aposentadorias e Pensões"));
        ASSERT_EQ(segurados.size(), 4) << fundo.toStdString();
        ASSERT_EQ(patronais.size(), 4);
        ASSERT_EQ(beneficios.size(), 4);
        // Active variations on the debit side, passive ones on the credit side.
        EXPECT_EQ(segurados[1], 0);
        EXPECT_EQ(patronais[1], 0);
        EXPECT_EQ(beneficios[0], 0);
        const qint64 deficitMes = beneficios[1] - segurados[0] - patronais[0];
        const qint64 deficitAno = beneficios[3] - segurados[2] - patronais[2];
        EXPECT_EQ(deficitMes, c.deficitMes);
        EXPECT_EQ(deficitAno, c.deficitAno);
        const QList<qint64> deficit = linhaFundo(fundo, QString::fromUtf8("491101 RESULTADO PATRIMONIAL (Déficit)"));
        ASSERT_EQ(deficit.size(), 4) << "no deficit line: " << fundo.toStdString();
        EXPECT_EQ(deficit, QList<qint64>({deficitMes, 0, deficitAno, 0}));
        EXPECT_FALSE(fundo.contains(QString::fromUtf8("Superávit")));
    }
}

// Every figure of every report of the catalogue, for March and for the
// year, is written in the regional format: "0,00", never "0.00".
TEST_F(RelatoriosDoDemo, NoFigureIsWrittenWithADecimalPoint)
{
    ASSERT_FALSE(demo.isEmpty());
    const QList<QPair<QString, QString>> relatorios = catalogo();
    ASSERT_GE(relatorios.size(), 25);
    // A number whose point is followed by two digits and that is no part of a
    // code, a date or another number ("3.3.90.39.00", "02.01.2024").
    static const QRegularExpression pontoDecimal(QStringLiteral("(?<![\\w.,/-])[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{2}(?![\\w.,/-])"));
    for (const auto& [codigo, necessidade] : relatorios)
        for (const char* mes : {"03", "13"}) {
            if (QLatin1String(mes) == QLatin1String("13") && necessidade == QString::fromUtf8("mês 01-12"))
                continue;
            SCOPED_TRACE((codigo + ' ' + mes).toStdString());
            const QStringList periodo = necessidade == QString::fromUtf8("mês e período")
                                            ? QStringList{"--start", "01/03/2024", "--end", "31/03/2024"}
                                            : QStringList{};
            const QString t = texto(codigo, mes, periodo);
            EXPECT_FALSE(t.isEmpty());
            const QRegularExpressionMatch m = pontoDecimal.match(t);
            EXPECT_FALSE(m.hasMatch()) << m.captured(0).toStdString() << " in: "
                                       << t.mid(std::max<qsizetype>(0, m.capturedStart() - 80), 160).toStdString();
        }
}

// The annexes of carried-over commitments for March print no date of April
// on: a commitment liquidated after 31 March shows no liquidation date.
TEST_F(RelatoriosDoDemo, AReportOfAPeriodShowsNothingDatedAfterItsEnd)
{
    ASSERT_FALSE(demo.isEmpty());
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    static const QRegularExpression data(QStringLiteral("\\b([0-9]{2})/([0-9]{2})/2024\\b"));
    for (const char* codigo : {"TC217-IVC", "TC217-IVD", "TC217-VA", "TC217-VB"}) {
        SCOPED_TRACE(codigo);
        const QString t = texto(QString::fromLatin1(codigo), "03");
        ASSERT_FALSE(t.isEmpty());
        for (auto it = data.globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(0) != hoje) {   // the date of printing
                EXPECT_LE(m.captured(2).toInt(), 3) << m.captured(0).toStdString();
            }
        }
    }
}
