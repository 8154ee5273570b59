// Rows made of a main statement and keyed measure statements: first match
// by one or two keys, blank when missing (counts 0), calculated fields;
// the same rows whether kept in a table or made as a report walks them.

#include <QDate>

#include "fixture_relatorios.h"
#include "reports/uConsultaMedidas.h"

using namespace reports;

// Three main rows from DESDIS get three measure statements joined by key. The rows kept in a table
// are then checked against the rows read from the stream.
TEST_F(FixtureRelatorios, MeasuresJoinTheMainRowsByKey)
{
    // Fichas 1 and 3 share CODLO 0201001, so the two-key measure below matches both of them. Ficha
    // 2 has the other code and stays blank there.
    exec("INSERT INTO DESDIS (FICHA, CODLO, DOTAC) VALUES (1, '0201001', 1000)");
    exec("INSERT INTO DESDIS (FICHA, CODLO, DOTAC) VALUES (2, '0201002', 500)");
    exec("INSERT INTO DESDIS (FICHA, CODLO, DOTAC) VALUES (3, '0201001', 200)");
    // Up to the end date, ficha 1 sums 300 + 100 = 400 over 2 rows. Ficha 2's only commitment is
    // dated 6 April, after FIM, so the grouped statement returns no row for it.
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, '2023-03-05', 300)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 1, '2023-03-06', 100)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 2, '2023-04-06', 999)");   // after the end
    // Ficha 1 has two decrees. Ordered by NLANC, D-1 comes first and is the one kept; D-2 never
    // shows.
    exec("INSERT INTO DESALD (NLANC, FICHA, DTLAN, DECRETO, VALOR) VALUES (1, 1, '2023-02-01', 'D-1', 50)");
    exec("INSERT INTO DESALD (NLANC, FICHA, DTLAN, DECRETO, VALOR) VALUES (2, 1, '2023-03-01', 'D-2', 70)");
    exec("INSERT INTO DESALD (NLANC, FICHA, DTLAN, DECRETO, VALOR) VALUES (3, 3, '2023-03-01', 'D-3', 20)");

    ConsultaMedidas consulta("SELECT FICHA, CODLO, DOTAC FROM DESDIS ORDER BY FICHA");
    // Each measure gives its statement, its key columns and the fields it adds. The last list
    // names QTD, which the expected rows show as 0 rather than blank when no measure row matches.
    consulta.medida({"SELECT FICHA, SUM(VADEM) AS EMPENHADO, COUNT(*) AS QTD FROM DESPES "
                     "WHERE DATAE <= :FIM GROUP BY FICHA",
                     {"FICHA"}, {"EMPENHADO", "QTD"}, {"QTD"}})
        .medida({"SELECT FICHA, DECRETO FROM DESALD ORDER BY NLANC", {"FICHA"}, {"DECRETO"}, {}})
        .medida({"SELECT D.FICHA, D.CODLO, 'S' AS UNIDADE_1 FROM DESDIS D WHERE D.CODLO = '0201001'",
                 {"FICHA", "CODLO"}, {"UNIDADE_1"}, {}})
        .calculado("SALDO", [](const QVariantMap& l) {
            // A blank EMPENHADO reads as 0 here, so ficha 2 gives 500 - 0 = 500 and ficha 1 gives
            // 1000 - 400 = 600.
            return l.value("DOTAC").toDouble() - l.value("EMPENHADO").toDouble();
        });
    platform::report::MemoryTable t;
    // NAO_USADO matches no parameter of any statement, and passing it must not make the run fail.
    consulta.executa(conexao, {{"FIM", QDate(2023, 3, 31)}, {"NAO_USADO", 1}}, t);

    ASSERT_EQ(t.rowCount(), 3);
    struct Esperado { QVariant empenhado; int qtd; QVariant decreto; QVariant unidade; double saldo; };
    const Esperado esperado[] = {
        {400.0, 2, "D-1", "S", 600},             // first match of the decrees
        {QVariant(), 0, QVariant(), QVariant(), 500},   // nothing up to the end: blank, count 0
        {QVariant(), 0, "D-3", "S", 200},
    };
    for (int i = 0; i < 3; ++i) {
        const QVariantMap& l = t.row(i);
        // A missing measure must stay null and not turn into 0, so nullness is compared before the
        // value.
        EXPECT_EQ(l.value("EMPENHADO").isNull(), esperado[i].empenhado.isNull()) << i;
        if (!esperado[i].empenhado.isNull()) {
            EXPECT_DOUBLE_EQ(l.value("EMPENHADO").toDouble(), esperado[i].empenhado.toDouble());
        }
        EXPECT_EQ(l.value("QTD").toInt(), esperado[i].qtd) << i;
        // The count is not null even for ficha 2, which has no commitment up to the end.
        EXPECT_FALSE(l.value("QTD").isNull()) << i;
        // The decree is trimmed before comparing, so padding in its column does not count.
        EXPECT_EQ(l.value("DECRETO").toString().trimmed(), esperado[i].decreto.toString()) << i;
        EXPECT_EQ(l.value("UNIDADE_1").toString(), esperado[i].unidade.toString()) << i;
        EXPECT_DOUBLE_EQ(l.value("SALDO").toDouble(), esperado[i].saldo) << i;
    }
    EXPECT_TRUE(t.fieldNames().contains("SALDO"));
    EXPECT_TRUE(t.fieldNames().contains("DECRETO"));

    // Made as a report walks them, the rows are the same, field by field.
    const auto fluxo = consulta.fluxo(conexao, {{"FIM", QDate(2023, 3, 31)}});
    const QList<QVariantMap> lidas = linhasDe(*fluxo);
    EXPECT_EQ(fluxo->fieldNames(), t.fieldNames());
    ASSERT_EQ(lidas.size(), t.rowCount());
    for (int i = 0; i < t.rowCount(); ++i)
        for (const QString& campo : t.fieldNames()) {
            EXPECT_EQ(lidas[i].value(campo), t.row(i).value(campo)) << i << ' ' << campo.toStdString();
            // The type ids must match too, because QVariants of different types can still compare
            // equal.
            EXPECT_EQ(lidas[i].value(campo).typeId(), t.row(i).value(campo).typeId()) << i << ' ' << campo.toStdString();
        }
}
