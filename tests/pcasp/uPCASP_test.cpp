/*
 * Tests TPCASP, which is built from a state, a year, a data-access object and a DB number (-1 for
 * none). FakeDados stands in for both databases. It answers each statement by its leading text
 * with canned packets and records every statement in order. The tests check three things: which
 * statements the constructor and getters send, the revenue, expense and plan states chosen from
 * each ESTADOS_PCASP row, and the Minas Gerais resource expression. They also cover the
 * event-version probe and Assign.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "pcasp/uPCASP.h"
#include "platform/errors.h"

namespace {

// Answers the rules' queries from a small in-memory picture of both
// databases and records every statement it was given.
class FakeDados : public IPCASPDataAccess {
public:
    // Row count for "select count(CGC)". With no DB number, a value above 1 makes the constructor
    // throw, as TwoInstallationRowsWithoutDbNumberFail shows.
    int cadcliComCgc = 1;
    // Installation flag; "N" makes PCASPAtivo false.
    QString pcasp = "S";
    QString cgc = "11111111/0001-11";
    // ESTADOS_PCASP row of the state asked for; empty = no row.
    QVariantList estado;   // receita, despesa, plano, exerc_inicial
    // Left invalid, the version query gets a field but no row, and GetVersaoEvento then returns 0.
    QVariant versaoEvento; // invalid = table empty
    // When set, the version query throws DatabaseError with code -204 instead of returning a
    // packet.
    bool semTabelaVersao = false;
    // Kept in call order so tests can compare exact statement sequences.
    QStringList sqlContabil, sqlPcasp;

    platform::DataPacket ExecutaSQL(const QString& sql) override
    {
        sqlContabil << sql;
        // Matched by prefix only; the full text is checked by the tests on sqlContabil and
        // sqlPcasp.
        if (sql.startsWith("select count(CGC)"))
            return umValor("COUNT", cadcliComCgc);
        if (sql.startsWith("select pcasp"))
            return umValor("PCASP", pcasp);
        if (sql.startsWith("select cgc"))
            return umValor("CGC", cgc);
        // Any other statement fails the test, but an empty packet is still returned so the code
        // under test can go on.
        ADD_FAILURE() << "unexpected SQL " << sql.toStdString();
        return {};
    }
    platform::DataPacket ExecutaSQLPCASP(const QString& sql) override
    {
        sqlPcasp << sql;
        if (sql.startsWith("select UTILIZA_RECEITA_PADRAO")) {
            platform::DataPacket p = campos({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO",
                                             "UTILIZA_PLANO_PADRAO"});
            // Only the first three items are the flags. For {"S","S","N","2014"} this row is S,S,N
            // and the exercise query answers 2014.
            if (!estado.isEmpty())
                p.rows << platform::PacketRow{0, estado.mid(0, 3)};
            return p;
        }
        if (sql.startsWith("select exerc_inicial")) {
            platform::DataPacket p = campos({"EXERC_INICIAL"});
            if (!estado.isEmpty())
                p.rows << platform::PacketRow{0, {estado.value(3)}};
            return p;
        }
        if (sql.startsWith("SELECT FIRST 1")) {
            if (semTabelaVersao)
                throw platform::DatabaseError("Table unknown\nVERSAO", -204);
            platform::DataPacket p = campos({"VERSAO"});
            if (versaoEvento.isValid())
                p.rows << platform::PacketRow{0, {versaoEvento}};
            return p;
        }
        ADD_FAILURE() << "unexpected SQL " << sql.toStdString();
        return {};
    }

    static platform::DataPacket campos(const QStringList& nomes)
    {
        platform::DataPacket p;
        for (const QString& n : nomes) {
            platform::PacketField f;
            f.name = n;
            p.fields << f;
        }
        return p;
    }
    static platform::DataPacket umValor(const QString& nome, const QVariant& valor)
    {
        platform::DataPacket p = campos({nome});
        p.rows << platform::PacketRow{0, {valor}};
        return p;
    }
};

// An empty list means no ESTADOS_PCASP row for the state.
std::shared_ptr<FakeDados> dados(QVariantList estado = {})
{
    auto d = std::make_shared<FakeDados>();
    d->estado = std::move(estado);
    return d;
}

} // namespace

TEST(TPCASP, SingleEntityReadsFlagWithoutFilter)
{
    auto d = dados({"S", "S", "N", "2014"});
    TPCASP ctx("PE", "2024", d, -1);
    // Without a DB number the count runs before the flag query, and neither has a filter.
    EXPECT_EQ(d->sqlContabil, (QStringList{"select count(CGC) from cadcli ", "select pcasp from cadcli "}));
    EXPECT_EQ(d->sqlPcasp.value(0),
              "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
              "from ESTADOS_PCASP where uf = 'PE'");
    EXPECT_TRUE(ctx.PCASPAtivo());
    // Trace for PE 2024 with row S,S,N: revenue and expense give SP, and the plan keeps PE with no
    // standard plan.
    EXPECT_EQ(ctx.GetUfReceita(), "SP");
    EXPECT_EQ(ctx.GetUfDespesa(), "SP");
    EXPECT_EQ(ctx.GetUfPlano(), "PE");
    EXPECT_FALSE(ctx.GetUtilizaPlanoPadrao());
}

TEST(TPCASP, TwoInstallationRowsWithoutDbNumberFail)
{
    auto d = dados();
    d->cadcliComCgc = 2;
    try {
        TPCASP ctx("PE", "2024", d, -1);
        FAIL() << "no exception";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!"));
    }
}

TEST(TPCASP, DbNumberFiltersAndSkipsTheCount)
{
    auto d = dados();
    d->cadcliComCgc = 5;
    d->pcasp = "N";
    TPCASP ctx("PE", "2024", d, 3);
    // A DB number skips the count, so cadcliComCgc=5 is never read, and the flag query gets "WHERE
    // DB = 3".
    EXPECT_EQ(d->sqlContabil, QStringList{"select pcasp from cadcli   WHERE DB = 3 "});
    EXPECT_FALSE(ctx.PCASPAtivo());
    // With an alias and a connective, the filter is prefixed by both; with neither, only the bare
    // condition is returned.
    EXPECT_EQ(ctx.FiltroDB("c", "and"), "  and c.DB = 3 ");
    EXPECT_EQ(ctx.FiltroDB("", ""), " DB = 3 ");
}

// State, year and ESTADOS_PCASP row -> revenue, expense and plan states.
TEST(TPCASP, PlanStatesByStateAndYear)
{
    struct Caso {
        const char* uf;
        const char* ano;
        QVariantList linha;
        const char* receita;
        const char* despesa;
        const char* plano;
        bool padrao;
    };
    // For AL 2024, only the exact "S" selects SP. Lowercase "s", a null and "S " all keep AL. With
    // no row (TO), every state stays the entity's own and the standard plan is false.
    const Caso casos[] = {
        {"MA", "2019", {"N", "N", "N"}, "SP", "SP", "SP", true},
        {"MA", "2020", {"S", "S", "S"}, "MA", "MA", "MA", false},
        {"PB", "2013", {"N", "N", "N"}, "SP", "SP", "SP", true},
        {"PB", "2014", {"N", "S", "N"}, "PB", "SP", "PB", false},
        {"PE", "2013", {"S", "N", "N"}, "SP", "PE", "SP", true},
        {"PE", "2014", {"S", "N", "N"}, "SP", "PE", "PE", false},
        {"AL", "2024", {"S", "S", "S"}, "SP", "SP", "SP", true},
        {"AL", "2024", {"s", QVariant(), "S "}, "AL", "AL", "AL", false},
        {"TO", "2024", {}, "TO", "TO", "TO", false},
    };
    for (const Caso& c : casos) {
        // A fresh data access per case, so no state carries over between rows.
        TPCASP ctx(c.uf, c.ano, dados(c.linha), -1);
        const std::string nome = std::string(c.uf) + " " + c.ano;
        EXPECT_EQ(ctx.GetUfReceita(), c.receita) << nome;
        EXPECT_EQ(ctx.GetUfDespesa(), c.despesa) << nome;
        EXPECT_EQ(ctx.GetUfPlano(), c.plano) << nome;
        EXPECT_EQ(ctx.GetUtilizaPlanoPadrao(), c.padrao) << nome;
    }
}

TEST(TPCASP, QuoteInStateIsDoubledInTheQuery)
{
    auto d = dados();
    TPCASP ctx("X'", "2024", d, -1);
    // The quote in "X'" must be doubled inside the literal of the ESTADOS_PCASP query.
    EXPECT_TRUE(d->sqlPcasp.value(0).endsWith("where uf = 'X'''"));
}

TEST(TPCASP, MinasGeraisResourceExpression)
{
    const QString fongrupo = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
    const QString substring = "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) "
                              "|| SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)";
    const QString induso = " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ";
    struct Caso {
        const char* cgc;
        const char* ano;
        QString esperado;
    };
    // The expression depends on both CGC and year. In 2017 the first CGC gets the fongrupo
    // concatenation while the second gets the SUBSTRING form. From 2023 for the first CGC, and in
    // 2024 for the second, both get the INDUSO form.
    const Caso casos[] = {
        {"21401757/0001-67", "2017", fongrupo},  {"21401757/0001-67", "2018", substring},
        {"21401757/0001-67", "2023", induso},    {"99999999/0001-99", "2017", substring},
        {"99999999/0001-99", "2022", substring}, {"99999999/0001-99", "2024", induso},
    };
    for (const Caso& c : casos) {
        auto d = dados();
        d->cgc = c.cgc;
        TPCASP ctx("MG", c.ano, d, -1);
        EXPECT_EQ(ctx.FiltroFonte(), c.esperado) << c.cgc << " " << c.ano;
    }
    TPCASP pe("PE", "2017", dados(), -1);
    // Outside MG no resource expression is produced.
    EXPECT_TRUE(pe.FiltroFonte().isEmpty());
}

TEST(TPCASP, NonNumericYearRaisesConversionError)
{
    // The year must convert to a number; "20x4" raises ConversionError from the constructor.
    EXPECT_THROW(TPCASP("PE", "20x4", dados(), -1), platform::ConversionError);
}

TEST(TPCASP, UtilizaPcaspProbe)
{
    {   // no row for the state: true, asked once
        auto d = dados();
        TPCASP ctx("TO", "2024", d, -1);
        EXPECT_TRUE(ctx.GetUtilizaPcasp());
        EXPECT_TRUE(ctx.GetUtilizaPcasp());
        // Two calls send the exerc_inicial query once, so the answer is kept after the first call.
        EXPECT_EQ(d->sqlPcasp.filter("exerc_inicial").size(), 1);
    }
    {   // PA, 2014, PCASP on: true without a query
        // The first exercise 2099 would give false if read; true with no query shows the PA 2014
        // rule is decided before the database.
        auto d = dados({"S", "S", "S", "2099"});
        TPCASP ctx("PA", "2014", d, -1);
        EXPECT_TRUE(ctx.GetUtilizaPcasp());
        EXPECT_TRUE(d->sqlPcasp.filter("exerc_inicial").isEmpty());
    }
    {   // first exercise after the year: false
        // The first exercise is 2014, after the year 2013, so PCASP is not in use.
        TPCASP ctx("PE", "2013", dados({"S", "S", "N", "2014"}), -1);
        EXPECT_FALSE(ctx.GetUtilizaPcasp());
    }
}

TEST(TPCASP, EventVersion)
{
    auto d = dados();
    TPCASP ctx("PE", "2024", d, -1);
    // The version is read again on each call: changing versaoEvento afterwards changes the result.
    EXPECT_EQ(ctx.GetVersaoEvento(), 0);
    EXPECT_FALSE(ctx.VersaoEventoMinima(1));
    d->versaoEvento = 3;
    EXPECT_EQ(ctx.GetVersaoEvento(), 3);
    EXPECT_TRUE(ctx.VersaoEventoMinima(3));
    EXPECT_FALSE(ctx.VersaoEventoMinima(4));
    d->semTabelaVersao = true;
    EXPECT_THROW(ctx.GetVersaoEvento(), platform::DatabaseError);
    // The same DatabaseError that GetVersaoEvento lets through is turned into false here.
    EXPECT_FALSE(ctx.VersaoEventoMinima(1));
}

TEST(TPCASP, AssignIntoEmptyCopiesWithoutQueries)
{
    auto d = dados({"S", "S", "S", "2014"});
    TPCASP ctx("AL", "2024", d, -1);
    // Queries counted before Assign, to show the copy sends none.
    const int consultas = d->sqlContabil.size() + d->sqlPcasp.size();
    std::shared_ptr<IPCASP> copia;
    ctx.Assign(copia);
    ASSERT_TRUE(copia);
    EXPECT_EQ(d->sqlContabil.size() + d->sqlPcasp.size(), consultas);
    // AL 2024 with S,S,S gives SP and a standard plan; the copy returns the same.
    EXPECT_EQ(copia->GetUfPlano(), "SP");
    EXPECT_TRUE(copia->GetUtilizaPlanoPadrao());
    auto* tp = dynamic_cast<TPCASP*>(copia.get());
    EXPECT_EQ(tp->Estado(), "AL");
    EXPECT_EQ(tp->Exercicio(), "2024");
    // The copy shares the same data-access object, not a new one.
    EXPECT_EQ(tp->DataAccess(), d.get());
}
