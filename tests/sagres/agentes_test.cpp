/*
 * Tests the Sagres export of political agents, orderers, managers and responsible technicians,
 * along with the CPF check-digit rule. The Agentes fixture seeds two entities, four units, and
 * allocations and commitments that reach units in different ways. It limits FILTRO_EMPRESA to
 * entity 1, so only units reachable by that entity count. Helpers insert agents and terms through
 * named parameters. Each test picks a reference month with referencia, runs one dm generator
 * against the erros log, and then checks the written records, STATUS_TXT and the logged error
 * rows.
 */
#include <gtest/gtest.h>

#include "fixture_sagres.h"
#include "sagres/ValidaCPF.h"

// Expected records are written out field by field from the court layouts.
namespace {

using registro_esperado::pad;
using registro_esperado::registros;   // sorted: these queries have no ORDER BY
using registro_esperado::Z;

// Returns a sorted copy, so error rows compare equal whatever order the log holds them in.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// The cases show that an empty CPF passes, that dots, hyphens, blanks and underscores are skipped,
// that exactly eleven digits are needed, and that one repeated digit fails by itself; each failing
// case prints its input.
TEST(CpfValido, CheckDigitRule)
{
    struct Caso {
        const char* cpf;
        bool valido;
    };
    const Caso casos[] = {
        {"", true},                  // nothing to check
        {"111.444.777-35", true},
        {"11144477735", true},
        {"529 982 247_25", true},    // blanks and underscores are separators
        {"111.444.777-36", false},   // wrong second check digit
        {"111.444.777-45", false},   // wrong first check digit
        {"111.111.111-11", false},   // all digits equal
        {"1114447773", false},       // ten digits
        {"111444777350", false},     // twelve digits
        {"111.444.777-3A", false},   // a letter
        {"...", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(sagres::CpfValido(QString::fromLatin1(c.cpf)), c.valido) << c.cpf;
}

// Entity 1 reaches unit 0200101 by an allocation, 0300101 by a commitment of 2024 and 0400101 by a
// commitment of 2023. Unit 0100101 belongs only to entity 2, which the filter leaves out.
class Agentes : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 202, 2)");
        for (const char* codlo : {"0200101", "0100101", "0300101", "0400101"})
            exec(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('%1', 'UNIDADE')").arg(codlo));
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '0200101', 'N', '331901')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 2, '0100101', 'N', '331901')");
        // Units without allocations: one with a commitment of the year, one
        // with a carried-over commitment still payable.
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3, 1, NULL, 'N', '331901')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (4, 1, NULL, 'S', '321101')");
        // Allocations 3 and 4 have no unit, so these commitments reach their units only through
        // CODLO_ANT.
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (20, 3, '2024-02-10', 100, '0300101')");
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (30, 4, '2023-12-10', 500, '0400101')");
        // Every generator run after this sees entity 1 only, so terms in unit 0100101 never reach
        // a file.
        dm->FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1)) ");
    }

    void agente(int codigo, const char* cpf, const char* rg, const char* orgao, const char* nome,
                const char* municipio, const char* uf, const char* email, const char* tipo, const char* data)
    {
        // A null pointer becomes a null QVariant, so the column is stored as SQL NULL rather than
        // as an empty string; Maria and Ana below rely on this.
        const auto v = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) "
             "VALUES (:CODIGO, :CPF, :RG, :ORGAO, :NOME, :MUNICIPIO, :UF, :EMAIL, :TIPO, :DATA)",
             {{"CODIGO", codigo}, {"CPF", v(cpf)}, {"RG", v(rg)}, {"ORGAO", v(orgao)}, {"NOME", v(nome)},
              {"MUNICIPIO", v(municipio)}, {"UF", v(uf)}, {"EMAIL", v(email)}, {"TIPO", v(tipo)},
              {"DATA", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)}});
    }

    void mandato(const char* tabela, int codigoAgente, const char* unidade, const char* inicio, const char* fim)
    {
        // The table name is spliced into the text because it cannot be a bound parameter. A null
        // fim leaves DTFIM NULL, which is an open term.
        exec(QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                            "VALUES (0, :AG, :UNIDADE, :INICIO, :FIM)").arg(QLatin1String(tabela)),
             {{"AG", codigoAgente}, {"UNIDADE", unidade},
              {"INICIO", QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate)},
              {"FIM", fim ? QVariant(QDate::fromString(QString::fromLatin1(fim), Qt::ISODate)) : QVariant()}});
    }

    // The people of the orderer and manager tests.
    void pessoas()
    {
        agente(1, "111.444.777-35", "1", "SSP", "A", "B", "PE", "a@b.c", "1", "2024-01-02");
        agente(2, "000.000.000-00", "1", "SSP", "A", "B", "PE", "a@b.c", "1", "2024-01-02");
        agente(3, "222.222.222-22", "1", "SSP", "A", "B", "PE", "a@b.c", "1", "2024-01-02");
        // Person 4's all-equal CPF still reaches the orderer and manager files, and no error row
        // is logged for it, as those tests expect.
        agente(4, "111.111.111-11", "1", "SSP", "A", "B", "PE", "a@b.c", "1", "2024-01-02");
        agente(5, "529.982.247-25", "1", "SSP", "A", "B", "PE", "a@b.c", "1", "2024-01-02");
        agente(6, "123.456.789-09", "1", "SSP", "A", "B", "PE", "a@b.c", "1", "2024-01-02");
    }

    // Terms: starting and ending in March (type 1), ending in March (type 2,
    // dated by its start), starting in April (not sent), of another entity's
    // unit (not sent), of a unit reached by a commitment of the year, of a
    // unit reached by a carried-over commitment.
    void mandatos(const char* tabela)
    {
        mandato(tabela, 1, "0200101", "2024-03-01", "2024-03-31");
        // Starts in May 2023 and ends on 15 March 2024, so it is sent as type 2 dated 10052023.
        mandato(tabela, 4, "0200101", "2023-05-10", "2024-03-15");
        mandato(tabela, 2, "0200101", "2024-04-01", nullptr);
        mandato(tabela, 3, "0100101", "2024-03-01", nullptr);
        mandato(tabela, 5, "0300101", "2024-03-05", nullptr);
        // Reached only through the 2023 commitment, and ends in March, so it is sent as type 2
        // dated 03012022.
        mandato(tabela, 6, "0400101", "2022-01-03", "2024-03-20");
    }
};

TEST_F(Agentes, AgentsOfTheMonthWithTheCpfRuleAndTheirChecks)
{
    // Registered in March of another year, managing one unit under two terms.
    agente(1, "111.444.777-35", "4.100.037", "SDS/PE", "José Cícero", "São José do Egito", "PE",
           "jose-c_1@sje.pe.gov.br", "1", "2023-03-10");
    // Empty CPF passes its check; type and e-mail empty: only the first fault is logged.
    agente(2, "", "123", "SSP", "Maria", nullptr, nullptr, nullptr, nullptr, "2024-03-02");
    // Manages a unit of another entity: not sent.
    agente(3, "123.456.789-00", "55", "SSP", "Pedro", "Recife", "PE", "p@q.r", "2", "2024-03-05");
    // All digits equal: invalid CPF (checked before the empty identity card).
    agente(4, "111.111.111-11", nullptr, "", "Ana", "Recife", "pe", "x@y.z", "3", "2024-03-20");
    // Registered in April.
    agente(5, "529.982.247-25", "9", "SSP", "Rui", "Recife", "PE", "r@s.t", "4", "2024-04-01");
    // Two terms of the same agent in the same unit still yield only one record for José.
    mandato("QUIVA_GESTOR", 1, "0200101", "2021-01-01", "2024-12-31");
    mandato("QUIVA_GESTOR", 1, "0200101", "2025-01-01", nullptr);
    mandato("QUIVA_GESTOR", 2, "0200101", "2024-01-01", nullptr);
    mandato("QUIVA_GESTOR", 3, "0100101", "2024-01-01", nullptr);
    mandato("QUIVA_GESTOR", 4, "0200101", "2024-01-01", nullptr);
    mandato("QUIVA_GESTOR", 5, "0200101", "2024-01-01", nullptr);
    referencia("03");
    dm->AgentePolitico(erros);

    // Name and town are uppercased without accents, the slash of the organ becomes a blank, the RG
    // keeps its digits zero-padded to 11, and the e-mail stays as typed.
    const QByteArray jose = Z + "11144477735" + "00004100037" + pad("SDS PE", 10) + pad("JOSE CICERO", 60)
        + pad("SAO JOSE DO EGITO", 60) + "PE" + pad("jose-c_1@sje.pe.gov.br", 50) + "1" + Z;
    // An empty CPF becomes eleven zeros, NULL texts become blanks of their width, and the missing
    // type becomes one blank.
    const QByteArray maria = Z + "00000000000" + "00000000123" + pad("SSP", 10) + pad("MARIA", 60) + pad("", 60)
        + "  " + pad("", 50) + " " + Z;
    // A NULL RG becomes eleven zeros, an empty organ becomes ten blanks, and "pe" is written as
    // PE.
    const QByteArray ana = Z + "11111111111" + "00000000000" + pad("", 10) + pad("ANA", 60) + pad("RECIFE", 60)
        + "PE" + pad("x@y.z", 50) + "3" + Z;
    EXPECT_EQ(registros(arquivo("AgentePolitico.txt")), (QList<QByteArray>{maria, ana, jose}));
    // The fields add up to 11+11+10+60+60+2+50+1 = 205 characters; the two Z frames make up the
    // other 12.
    EXPECT_EQ(jose.size(), 217);
    // The file was written, yet the logged error rows leave the status at "0".
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
    EXPECT_EQ(ordenadas(linhasErro()),
              ordenadas({QString::fromUtf8("36|AGENTE POLITICO||TIPO INVÁLIDO OU NÃO INFORMADO"),
                         QString::fromUtf8("36|AGENTE POLITICO|111.111.111-11|CPF AGENTE POLITICO INVALIDO")}));
}

TEST_F(Agentes, MonthWithoutRegistrationsIsAnErrorOnlyInJanuary)
{
    // With no agents or technicians in February, both files are empty, the status is "1" and
    // nothing is logged.
    referencia("02");
    dm->AgentePolitico(erros);
    dm->TecnicoResponsavel(erros);
    EXPECT_EQ(arquivo("AgentePolitico.txt"), QByteArray());
    EXPECT_EQ(arquivo("TecnicoResponsavel.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(erros.RecordCount(), 0);

    // The same empty tables in January give status "3" and one error row per generator, keyed
    // VÁZIO.
    referencia("01");
    dm->AgentePolitico(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
    dm->TecnicoResponsavel(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(arquivo("AgentePolitico.txt"), QByteArray());
    EXPECT_EQ(linhasErro(),
              QStringList({QString::fromUtf8("36|AGENTE POLITICO|VÁZIO|NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"),
                           QString::fromUtf8("39|TÉCNICO RESPONSÁVEL|VÁZIO|NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!")}));
}

TEST_F(Agentes, OrderersWhoseTermStartsOrEndsInTheMonth)
{
    pessoas();
    mandatos("QUIVA_ORDENADOR");
    referencia("03");
    dm->Ordenador(erros);

    // CPF, unit, date (the start of the term for both types), type.
    const QList<QByteArray> esperado = {
        Z + "11111111111" + "0000200101" + "10052023" + "2" + Z,
        Z + "11144477735" + "0000200101" + "01032024" + "1" + Z,
        Z + "12345678909" + "0000400101" + "03012022" + "2" + Z,
        Z + "52998224725" + "0000300101" + "05032024" + "1" + Z,
    };
    EXPECT_EQ(registros(arquivo("Ordenador.txt")), esperado);
    // 11 CPF + 10 unit + 8 date + 1 type = 30 characters, plus the two Z frames = 42.
    EXPECT_EQ(esperado.first().size(), 42);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(Agentes, ManagersCarryTheSameTermsInTheirOwnFieldOrder)
{
    pessoas();
    mandatos("QUIVA_GESTOR");
    referencia("03");
    dm->Gestor(erros);

    // CPF, date, type, unit.
    const QList<QByteArray> esperado = {
        Z + "11111111111" + "10052023" + "2" + "0000200101" + Z,
        Z + "11144477735" + "01032024" + "1" + "0000200101" + Z,
        Z + "12345678909" + "03012022" + "2" + "0000400101" + Z,
        Z + "52998224725" + "05032024" + "1" + "0000300101" + Z,
    };
    // The same four people as for orderers; only the position of the date, type and unit changes.
    EXPECT_EQ(registros(arquivo("Gestor.txt")), esperado);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    // No term starts or ends in June (of any year).
    referencia("06");
    dm->Gestor(erros);
    EXPECT_EQ(arquivo("Gestor.txt"), QByteArray());
    // An empty manager file here yields "3", unlike the "1" of the empty February agent file.
    EXPECT_EQ(dm->STATUS_TXT, "3");
}

TEST_F(Agentes, ActiveTechniciansWithTheirChecks)
{
    // A null email or ativo is stored as SQL NULL; the CPF and type are always bound as given.
    const auto tecnico = [this](int codigo, const char* cpf, const char* tipo, const char* email, const char* ativo) {
        exec("INSERT INTO QUIVA_RESPOSANVEL (CODIGO, CPF, NOME, TIPO, EMAIL, ATIVO) VALUES (:C, :CPF, 'X', :T, :E, :A)",
             {{"C", codigo}, {"CPF", cpf}, {"T", tipo}, {"E", email ? QVariant(email) : QVariant()},
              {"A", ativo ? QVariant(ativo) : QVariant()}});
    };
    // ATIVO is NULL here, yet the technician is sent. Every optional field is filled so the whole
    // layout is exercised.
    exec("INSERT INTO QUIVA_RESPOSANVEL (CODIGO, CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, "
         "ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP, ATIVO) VALUES (1, '52998224725', "
         "'PE-012345', :NOME, '1', :RAZAO, '12345678000190', '87', '3844-123', '99876543', "
         "'contato-1@firma_x.com.br', 'Rua 7/A', '210', 'Sala 3', 'Centro', 'Recife', 'PE', '56700000', NULL)",
         {{"NOME", QString::fromUtf8("Antônio Gonçalves Lima")}, {"RAZAO", QString::fromUtf8("Gonçalves Contabilidade Ltda")}});
    tecnico(2, "12345678900", "6", nullptr, "S");   // invalid CPF reported first
    tecnico(3, "11144477735", "6", "a@b.c", "");    // type 6 is not a technician type
    tecnico(4, "11144477735", "1", "a@b.c", "N");   // deactivated on the screen: not sent
    referencia("03");
    dm->TecnicoResponsavel(erros);

    // The phone loses its hyphen and is zero-padded to 8 digits, the mobile to 9, and the CRC to
    // 10 with its hyphen dropped. NUMERO is padded to 4, and the slash of "Rua 7/A" becomes a
    // blank.
    const QByteArray antonio = Z + "52998224725" + pad("ANTONIO GONCALVES LIMA", 60)
        + pad("GONCALVES CONTABILIDADE LTDA", 70) + pad("ROV-AD", 70) + pad("contato-1@firma_x.com.br", 50)
        + pad("RUA 7 A", 50) + "210 " + pad("SALA 3", 50) + pad("CENTRO", 30) + pad("RECIFE", 60) + "PE"
        + "56700000" + "87" + "03844123" + "099876543" + "12345678000190" + "00PE012345" + "1" + Z;
    EXPECT_EQ(antonio.size(), 521);
    const QList<QByteArray> linhas = registros(arquivo("TecnicoResponsavel.txt"));
    // Technicians 1, 2 and 3 are written. Only 4, marked N, is left out, so rows that log an error
    // still reach the file.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas.contains(antonio));
    EXPECT_EQ(dm->STATUS_TXT, "0");
    // Technician 2 has both a bad CPF and type 6 but gets only the CPF row; technician 3 gets the
    // type row.
    EXPECT_EQ(ordenadas(linhasErro()),
              ordenadas({QString::fromUtf8("39|TÉCNICO RESPONSÁVEL|12345678900|CPF DO TÉCNICO INVALIDO"),
                         QString::fromUtf8("39|TÉCNICO RESPONSÁVEL|11144477735|TIPO INVÁLIDO OU NÃO INFORMADO")}));
}
