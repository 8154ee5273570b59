/*
 * Tests the check of whether the accounting chart needs updating, through a table of scenarios
 * over the CONPLA_TCE and CADCLI tables. Each scenario clears the chart, inserts its accounts,
 * replaces the single CADCLI row with its state and exercise, builds a checker and compares the
 * boolean that VERIFICA_SE_ATUALIZA_PLANO returns. The fixture's `banco` database, created fresh
 * in BancoChecker::SetUp, is shared by every scenario, so each must reset the tables it uses. A
 * second test checks that an empty chart answers before the exercise is read as a number.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

#include "banco_checker.h"
#include "platform/errors.h"

namespace {

// One account of the fixture chart; nullptr columns stay NULL.
struct Conta {
    // Only `balco` has no default, so aggregate initialisation fills columns in declaration order.
    // For example, {"2310101", "A", nullptr, nullptr, nullptr} gives TIPO 'A', D_C,
    // IDENTIFICADOR_SUP_FINAN and USUARIO all NULL, ESPECIFIC NULL and GRUPO '1'.
    const char* balco;
    const char* tipo = "A";
    const char* dc = nullptr;
    const char* ident = nullptr;
    const char* usuario = "ZUNK";
    const char* especific = nullptr;
    const char* grupo = "1";
    const char* detalhaAbertura = nullptr;
};

// Wraps the text in single quotes exactly as given, so "A" becomes 'A'. A null pointer becomes the
// bare SQL word NULL, and an empty string becomes '', which is not NULL.
QString valor(const char* texto)
{
    return texto ? QStringLiteral("'%1'").arg(QLatin1String(texto)) : QStringLiteral("NULL");
}

// `uf` and `mexer` become CADCLI's EST and MEXER. `plano` is passed as the checker's
// standard-chart flag. `esperado` is the value the probe must return.
struct Cenario {
    const char* descricao;
    const char* uf;
    const char* mexer;
    bool plano;
    std::vector<Conta> contas;
    bool esperado;
};

// A synthetic account that no probe looks for.
const Conta kNeutra{"999", "S"};

} // namespace

class AtualizaPlano : public BancoChecker {
protected:
    // Inserts one CONPLA_TCE row per account. An empty vector leaves the table as it is.
    void plano(const std::vector<Conta>& contas)
    {
        for (const Conta& c : contas)
            exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TIPO, D_C, IDENTIFICADOR_SUP_FINAN, USUARIO, ESPECIFIC, "
                                "GRUPO, DETALHA_ABERTURA) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                     .arg(valor(c.balco), valor(c.tipo), valor(c.dc), valor(c.ident), valor(c.usuario),
                          valor(c.especific), valor(c.grupo), valor(c.detalhaAbertura)));
    }

    // CADCLI is emptied first so that each call leaves exactly one entity row. Without the delete,
    // a second call in the same test would add a second EMPRESA 1 row. The PCASP path is one that
    // does not exist, and the database index is -1.
    std::unique_ptr<TVerificacoesCadastro> criaPlano(const char* uf, const char* mexer, bool planoPadrao)
    {
        exec(QStringLiteral("DELETE FROM CADCLI"));
        entidade(QLatin1String(uf), QLatin1String(mexer));
        return std::make_unique<TVerificacoesCadastro>(
            QString(), banco, QStringLiteral("/nao/existe/TCE_PCASP.FDB"), planoPadrao, -1,
            platform::Credentials{dbscript::defaultUser(), dbscript::defaultPassword()});
    }
};

TEST_F(AtualizaPlano, ProbesInOrder)
{
    // Most scenarios include kNeutra, so the chart is not empty and the state and year probes
    // actually run. Only "empty chart" leaves it empty, and it expects true.
    const Cenario cenarios[] = {
        {"empty chart", "PE", "2024", false, {}, true},
        {"state without steps", "SC", "2024", false, {kNeutra}, false},
        {"23 analytic without user from 2021", "SC", "2021", false, {kNeutra, {"2310101", "A", nullptr, nullptr, nullptr}}, true},
        {"the same before 2021", "SC", "2020", false, {kNeutra, {"2310101", "A", nullptr, nullptr, nullptr}}, false},
        {"SP 2022 under 35245000", "SP", "2022", false, {kNeutra, {"352450001"}}, true},
        {"AP 2023 without 113510801 F", "AP", "2023", false, {kNeutra, {"113510801", "A", nullptr, "P"}}, true},
        {"RN 2023 with 113510801 F", "RN", "2023", false, {kNeutra, {"1135108010", "A", nullptr, "F"}}, false},
        {"PE 237 with blank identifier", "PE", "2020", false, {kNeutra, {"237", "A", nullptr, " "}}, true},
        {"PE 237 with identifier", "PE", "2020", false, {kNeutra, {"237", "A", nullptr, "F"}}, false},
        {"PE 2370 is not 237", "PE", "2020", false, {kNeutra, {"2370", "A"}}, false},
        {"standard chart 2019, first probe missing", "SC", "2019", true, {kNeutra, {"1237501"}}, true},
        {"standard chart 2019, both there", "SC", "2019", true,
         {kNeutra, {"1237501"}, {"8123111010", "A", nullptr, nullptr, "ZUNK", nullptr, "1", "S"}}, false},
        {"not on the standard chart 2019", "SC", "2019", false, {kNeutra}, false},
        {"MT 2020 without the (58) account", "MT", "2020", false, {kNeutra, {"21111010401"}}, true},
        {"MT 2020 with it", "MT", "2020", false,
         {kNeutra, {"21111010401"}, {"7321101", "A", nullptr, nullptr, "ZUNK", "x (58) y"}}, false},
        {"MT 2016 probe of 2017 on is not run", "MT", "2016", false, {kNeutra, {"211110152"}}, false},
        {"PB first analytic with blank group", "PB", "2016", false, {kNeutra, {"111", "A", nullptr, nullptr, "ZUNK", nullptr, " "}}, true},
        {"PB with group from 2016", "PB", "2016", false, {kNeutra, {"111"}}, false},
        {"PB 2015 without 121210601 (5)", "PB", "2015", false, {kNeutra, {"111"}}, true},
        {"PB 2015 with it", "PB", "2015", false,
         {kNeutra, {"111"}, {"121210601", "A", nullptr, nullptr, "ZUNK", "(5)"}}, false},
        {"PA 2018 with 8211201", "PA", "2018", false, {kNeutra, {"82112010"}}, false},
        {"PA 2018 without it", "PA", "2018", false, {kNeutra}, true},
        {"PA 2019 with 218810101", "PA", "2019", false, {kNeutra, {"2188101010"}}, true},
        {"PA 2019 without it", "PA", "2019", false, {kNeutra}, false},
        {"PR 2016 with synthetic 33231", "PR", "2016", false, {kNeutra, {"332310", "S"}}, true},
        {"PR 2016 without it", "PR", "2016", false, {kNeutra}, false},
        {"PR 2014 counted account", "PR", "2014", false,
         {kNeutra, {"85315"}, {"2188101010101000000", "A", nullptr, nullptr, "ZUNK", ""}}, true},
        {"PR 2014 85315 there", "PR", "2014", false, {kNeutra, {"85315"}}, false},
        {"PR 2015 last probe", "PR", "2015", false, {kNeutra, {"85315"}}, true},
        {"RS 2021 without 6211 X", "RS", "2021", false, {kNeutra}, true},
        {"RS 2021 with it", "RS", "2021", false, {kNeutra, {"62110", "A", "X"}}, false},
        {"RS 2017 has no probe", "RS", "2017", false, {kNeutra}, false},
        {"RS 2024 has no probe", "RS", "2024", false, {kNeutra}, false},
        {"BA 2023 analytic 6221100000000", "BA", "2023", false, {kNeutra, {"6221100000000", "A"}}, false},
        {"BA 2023 synthetic only", "BA", "2023", false, {kNeutra, {"6221100000000", "S"}}, true},
        {"BA 2020 synthetic", "BA", "2020", false, {kNeutra, {"6221100000000", "S"}}, false},
    };
    for (const Cenario& c : cenarios) {
        // The chart is cleared on every pass, so accounts from one scenario never reach the next.
        exec("DELETE FROM CONPLA_TCE");
        plano(c.contas);
        auto checker = criaPlano(c.uf, c.mexer, c.plano);
        // Catching the error turns a throw into a failure named after the scenario, and the loop
        // goes on with the rest.
        try {
            EXPECT_EQ(checker->VERIFICA_SE_ATUALIZA_PLANO(), c.esperado) << c.descricao;
        } catch (const platform::Error& e) {
            ADD_FAILURE() << c.descricao << ": " << e.message().toStdString();
        }
    }
}

TEST_F(AtualizaPlano, YearIsReadAfterTheEmptyChart)
{
    // With the chart empty the answer is true, even though the exercise "ano" is not a number.
    EXPECT_TRUE(criaPlano("PE", "ano", false)->VERIFICA_SE_ATUALIZA_PLANO());
    plano({kNeutra});
    // Once the chart has an account, the exercise "ano" is read as a number and the conversion
    // throws.
    EXPECT_THROW(criaPlano("PE", "ano", false)->VERIFICA_SE_ATUALIZA_PLANO(), platform::ConversionError);
}
