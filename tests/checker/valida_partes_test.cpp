/*
 * Runs validaParteFr over a table of rows, one per state, exercise, default-plan flag and input
 * text, for each of its three parts. Each CasoParte row becomes a Contexto plus the text x. A row
 * marked Erro must throw ConversionError. Any other row must return true exactly when its esperado
 * is V. Any other platform::Error thrown is reported as a failure naming the row, so one bad row
 * does not stop the loop over the rest.
 */
#include <gtest/gtest.h>

#include <QString>

#include "esperado.h"

#include "checker/ValidaPartes.h"
#include "platform/errors.h"

using namespace checker;

namespace {

// One row of the table, filled by aggregate initialization in field order. cgc has a default, so
// only rows that need kIsento supply a seventh value.
struct CasoParte {
    Parte parte;
    const char* uf;
    const char* mexer;
    bool planoPadrao;
    // Text given to validaParteFr as the part's value. Rows use blanks, padded values such as " 2
    // " and leading zeros such as "01" to probe trimming and exact matching.
    const char* x;
    Esperado esperado;
    const char* cgc = "";
};

// Short aliases keep each row of kCasos on one line. descreve indexes its three names by
// int(parte), so its labels line up only if these enumerators convert to 0, 1 and 2 in this order.
constexpr Parte I = Parte::Iduso;
constexpr Parte G = Parte::Grupo;
constexpr Parte C = Parte::Codigo;
// Passed as cgc only in the MG 2017 rows, so those cases also depend on the cgc field of Contexto.
const char* const kIsento = "21401757/0001-67";

// Neighbouring values often flip the result within one state and year. For example, MG use
// identifier 4 is accepted in 2022 and 5 is not, and CE group 710 is accepted in 2022 and 711 is
// not. Non-numeric exercises such as "abc" or "x" appear only with V, while an empty x throws for
// RN 2020, PI 2020 and TO 2022.
const CasoParte kCasos[] = {
    // A state without rules accepts anything.
    {I, "PE", "2024", false, "", V}, {G, "PE", "2024", false, "x", V}, {C, "SC", "2020", false, "", V},
    {G, "PE", "abc", false, "1", V},

    // Use identifier.
    {I, "PA", "2024", false, "5", V}, {I, "PA", "2024", false, "6", F}, {I, "PA", "2024", false, "-1", F},
    {I, "PA", "2024", false, "", F}, {I, "PA", "2024", false, "x", Erro},
    {I, "MG", "2023", false, "2", V}, {I, "MG", "2023", false, "0", F}, {I, "MG", "2022", false, "4", V},
    {I, "MG", "2022", false, "5", F}, {I, "MG", "2017", false, "9", V, kIsento},
    {I, "MG", "2022", false, "", F},
    {I, "MS", "2023", false, " ", F}, {I, "MS", "2021", false, " ", V}, {I, "MS", "2022", false, " ", F},
    {I, "MS", "2023", false, " 2 ", V}, {I, "MS", " 2021 ", false, "5", V}, {I, "MS", "2013", false, "3", F},
    {I, "MA", "2019", false, "7", V}, {I, "MA", "2021", false, "0", V}, {I, "MA", "2022", false, "9", V},
    {I, "MA", "2022", false, "0", F},
    {I, "MT", "2021", false, "9", V}, {I, "MT", "2021", false, "7", F}, {I, "MT", "2022", false, "7", V},
    {I, "MT", "2022", false, "0", F}, {I, "MT", "2015", false, "6", F}, {I, "MT", "abc", false, "5", V},
    {I, "RN", "2020", false, "", Erro}, {I, "RN", "2021", false, "7", V}, {I, "RN", "2022", false, "", F},
    {I, "RN", "2022", false, "9", V},
    {I, "CE", "2018", false, "7", V}, {I, "CE", "2019", false, "3", F},
    {I, "PI", "2018", false, "1", F}, {I, "PI", "2020", false, "", Erro}, {I, "PI", "2022", false, "9", V},
    {I, "TO", "2022", false, "", Erro}, {I, "TO", "2021", false, "", V},
    {I, "RR", "2021", false, "", F}, {I, "RR", "2023", false, "9", V},
    {I, "RO", "2024", false, "12345", F}, {I, "RO", "2024", false, "1234", V},
    {I, "RO", "2024", false, "ABCD", V}, {I, "RO", "2023", false, "6", V}, {I, "RO", "2021", false, "x", V},

    // Fund-source group.
    {G, "CE", "2022", false, "710", V}, {G, "CE", "2022", false, "711", F}, {G, "CE", "2023", false, "898", F},
    {G, "CE", "2024", false, "720", V}, {G, "CE", "2024", false, "704", F}, {G, "CE", "2025", false, "500", F},
    {G, "CE", "2021", false, "500", F}, {G, "CE", "2022", false, " ", F},
    {G, "ES", "x", false, "2", V}, {G, "ES", "2024", false, "3", F},
    {G, "PB", "2020", false, "1", V}, {G, "PB", "2020", false, "01", F}, {G, "PB", "2017", false, "x", V},
    {G, "PB", "2022", false, "502", F}, {G, "PB", "2023", false, "502", V}, {G, "PB", "2024", false, "721", V},
    {G, "PI", "2013", false, "", V}, {G, "PI", "2014", false, "", F}, {G, "PI", "2016", false, "905", V},
    {G, "PI", "2021", false, "118", V}, {G, "PI", "2020", false, "118", F}, {G, "PI", "2021", false, "129", V},
    {G, "PI", "2022", false, "760", F},
    {G, "BA", "2022", false, "500", F}, {G, "BA", "2023", false, "720", F},
    {G, "TO", "2022", false, "711", F}, {G, "TO", "2021", false, "", V},
    {G, "RR", "2015", true, "999", V}, {G, "RR", "2015", false, "999", F}, {G, "RR", "2015", false, "905", V},
    {G, "RR", "2015", true, "", F}, {G, "RR", "2021", false, "961", V}, {G, "RR", "2020", false, "961", F},
    {G, "RO", "2016", false, "6", V}, {G, "RO", "2015", false, "77", V}, {G, "RO", "2022", false, " ", F},
    {G, "RN", "2022", false, "0500", F}, {G, "RN", "2022", false, "500", V}, {G, "RN", "2021", false, "560", V},
    {G, "RN", "2021", false, "90", F}, {G, "RN", "2020", false, "5", V}, {G, "RN", "2020", false, "", F},
    {G, "MA", "2019", false, "6", V}, {G, "MA", "2020", false, "3", F},
    {G, "PA", "2024", false, "6", V}, {G, "PA", "2024", false, "4", F},
    {G, "SP", "2021", false, "19", V}, {G, "SP", "2020", false, "19", F}, {G, "SP", "2017", false, "98", F},
    {G, "MS", "2023", false, "757", F}, {G, "MS", "2023", false, "756", V}, {G, "MS", "2024", false, " 757 ", V},
    {G, "MS", "2013", false, "88", V},
    {G, "MG", "2024", false, "704", F}, {G, "MG", "2024", false, "720", V}, {G, "MG", "2023", false, "704", V},
    {G, "MG", "2023", false, "720", F}, {G, "MG", "2022", false, "25", V}, {G, "MG", "2022", false, "26", F},
    {G, "MG", "2017", false, "26", V, kIsento},
    {G, "GO", "2024", false, "", F}, {G, "MT", "2019", false, "3", V}, {G, "MT", "2019", false, "9", F},
    {G, "RS", "2023", false, "9", V}, {G, "RS", "2023", false, "09", F}, {G, "RS", "2022", false, "x", V},

    // Fund-source code.
    {C, "PB", "2022", false, "3210", F}, {C, "PB", "2023", false, "3210", V}, {C, "PB", "2020", false, "199", F},
    {C, "PB", "2021", false, "199", V}, {C, "PB", "2017", false, "", F},
    {C, "RO", "2024", false, "704", F}, {C, "RO", "2015", false, "1", F}, {C, "RO", "2017", false, "46", V},
    {C, "RN", "2021", false, " 0040 ", V}, {C, "RN", "2021", false, "0041", F}, {C, "RN", "2021", false, " ", F},
    {C, "RN", "2022", false, "", Erro}, {C, "RN", "2020", false, "", V},
    {C, "ES", "2024", false, " 1124 ", V}, {C, "ES", "2024", false, "1123", F},
    {C, "MA", "2017", false, "xyz", V}, {C, "MA", "2022", false, "0", V}, {C, "MA", "2022", false, "5", F},
    {C, "MA", "2023", false, " ", V}, {C, "MA", "2021", false, " ", F},
    {C, "PA", "2024", false, "3", F}, {C, "PA", "2024", false, "7", F}, {C, "PA", "2024", false, "10", F},
    {C, "PA", "2024", false, "12", F}, {C, "PA", "2024", false, "14", F}, {C, "PA", "2024", false, "18", F},
    {C, "PA", "2024", false, "20", F}, {C, "PA", "2024", false, "19", V}, {C, "PA", "2024", false, "21", V},
    {C, "MS", "2024", false, "700", F}, {C, "MS", "2024", false, "7407", V}, {C, "MS", "2023", false, "7350", V},
    {C, "MS", "2024", false, "7350", F}, {C, "MS", "2016", false, "86", V},
    {C, "GO", "2023", false, "98", V}, {C, "GO", "2022", false, "98", F},
    {C, "MG", "2023", false, "051", V}, {C, "MG", "2023", false, "51", F}, {C, "MG", "2022", false, "3", F},
    {C, "MG", "2017", false, "3", V, kIsento},
    {C, "RR", "2022", false, " ", F}, {C, "RR", "2021", false, " ", V}, {C, "RR", "2023", false, "0000", V},
    {C, "RR", "2023", false, "0", F},
    {C, "MT", "2017", false, "13", V}, {C, "MT", "2016", false, "13", F}, {C, "MT", "2014", false, "13", V},
    {C, "BA", "2020", false, "9", V}, {C, "BA", "2019", false, "9", F},
    {C, "TO", "2022", false, "9015", V}, {C, "TO", "2022", false, "3210", F},
    {C, "RS", "2023", false, "700", F}, {C, "RS", "2023", false, "0700", V}, {C, "RS", "2023", false, "0720", F},
    {C, "RS", "2024", false, "0720", V},
};

// Builds the text streamed after a failed expectation, so the report names the exact row. For
// example, the PA row with x "6" starts with IDUSO PA 2024.
QString descreve(const CasoParte& c)
{
    const char* nomes[] = {"IDUSO", "GRUPO", "CODIGO"};
    // The first arg call fills %1 to %3 together. Each later arg call replaces the lowest marker
    // still left, so %4 takes the flag and %5 the x text.
    return QStringLiteral("%1 %2 %3 plano=%4 X=\"%5\"")
        .arg(QLatin1String(nomes[int(c.parte)]), QLatin1String(c.uf), QLatin1String(c.mexer))
        .arg(c.planoPadrao)
        .arg(QLatin1String(c.x));
}

} // namespace

// Every failure here is non-fatal, so one run reports all mismatching rows, not just the first.
TEST(ValidaPartes, TableOfCases)
{
    for (const CasoParte& c : kCasos) {
        // Contexto is built positionally: state, exercise, cgc, then the default-plan flag.
        const Contexto contexto{QLatin1String(c.uf), QLatin1String(c.mexer), QLatin1String(c.cgc), c.planoPadrao};
        const QString x = QLatin1String(c.x);
        // For Erro rows only the throw is checked. The result is never compared, and continue
        // skips the comparison below.
        if (c.esperado == Erro) {
            EXPECT_THROW(validaParteFr(c.parte, contexto, x), platform::ConversionError) << descreve(c).toStdString();
            continue;
        }
        // An unexpected platform::Error becomes a failure tied to this row instead of leaving the
        // test body, which would hide every later row.
        try {
            EXPECT_EQ(validaParteFr(c.parte, contexto, x), c.esperado == V) << descreve(c).toStdString();
        } catch (const platform::Error& e) {
            ADD_FAILURE() << descreve(c).toStdString() << ": " << e.message().toStdString();
        }
    }
}
