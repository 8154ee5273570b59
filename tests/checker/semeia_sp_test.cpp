// São Paulo: fund-source groups and application codes of the 2023 list (from
// 2023) and of the 2021 list (2021 and 2022), the former names kept in
// NOME_ANT, and the failure of one block.

#include "semeadura_estado.h"

namespace {

const QString kAudesp2023 = QStringLiteral(
    "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o "
    "AUDESP 2023! \r\rERRO:");

class SemeiaSP : public SemeiaEstado {};

struct CasoSP {
    const char* ano;
    std::vector<const char*> antes;   // rows stored before the run
    int grupos, vingrupos, vincodigos;
    std::vector<std::pair<const char*, const char*>> esperado;   // query, value
};

TEST_F(SemeiaSP, CasosPorAno)
{
    const std::vector<CasoSP> casos = {
        {"2023", {}, 17, 113, 137,
         {{"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '08'", "EMENDAS PARL. INDIVIDUAIS/LEGIS.MUNIC."},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '19'", "RECURSOS EXTRAORÇAMENTÁRIO"},
          {"SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '07'", "7"},
          {"SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '97'", "97"},
          {"SELECT COUNT(*) FROM FONGRUPO WHERE FONTIPO IS NULL", "3"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '190'", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS GERAL"},
          {"SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '190'", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS DETALHADA"},
          {"SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '703'",
           "FUNDEB-Complementação da União-VAAR"},
          {"SELECT DETALHAMENTO FROM VINCODIGO WHERE VINGRUPO = '302'",
           "ATENÇÃO DE MÉDIA E ALTA COMPLEXIDADE AMBULATORIAL E HOSPITALAR - Convênios/Entidades/Fundos"},
          {"SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '302'", "ATENÇÃO DE MÉDIA/ALTA COMPLEX.AMBUL/HOSP"},
          {"SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '800'",
           "TRANSF.UNIÃO DEC. EMENDA PARL.IND-Convênios/entidades/fundos"},
          {"SELECT COUNT(*) FROM VINCODIGO WHERE VINGRUPO = '690'", "1"},
          {"SELECT COUNT(*) FROM VINCODIGO WHERE PADRAO = 'S'", "137"}}},
        {"2021", {}, 17, 117, 133,
         {{"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '08'", "EMENDAS PARLAMENTARES INDIVIDUAIS"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '190'", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIA"},
          // No code name of its own: the group's name, which the presence test matches.
          {"SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '800'", "TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND"},
          {"SELECT DETALHAMENTO FROM VINCODIGO WHERE VINGRUPO = '800'",
           "TRANSFERÊNCIAS DA UNIÃO DECORRENTES DE EMENDAS PARLAMENTARES INDIVIDUAIS - Convênios/Entidades/Fundos"},
          {"SELECT COUNT(*) FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '703'", "0"},
          {"SELECT COUNT(*) FROM VINGRUPO WHERE VINGRUPO = '690'", "0"}}},
        // Groups 01 to 07 already stored keep their texts and types; the
        // others of the list are added.
        {"2022",
         {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC, FONTIPO) VALUES (9001, '01', 'MEU TESOURO', '9')",
          "INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC, FONTIPO) VALUES (9002, '07', 'MINHAS OPERAÇÕES', NULL)"},
         17, 117, 133,
         {{"SELECT FONGRUPODESC || '/' || FONTIPO FROM FONGRUPO WHERE FONGRUPO = '01'", "MEU TESOURO/9"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '07'", "MINHAS OPERAÇÕES"},
          {"SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO = '07' AND FONTIPO IS NULL", "1"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '91'", "TESOURO-exercícios anteriores"}}},
        // 601 without 690: both lists of the 2023 block, groups set back.
        {"2024",
         {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC, FONTIPO) VALUES (9001, '01', 'MEU TESOURO', '9')",
          "INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (9001, '601', '000', 'X')"},
         17, 113, 137,
         {{"SELECT FONGRUPODESC || '/' || FONTIPO FROM FONGRUPO WHERE FONGRUPO = '01'", "TESOURO/1"},
          {"SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '601'", "RPPS - PLANO FINANCEIRO"}}},
        // Both markers: nothing is written, no statement runs.
        {"2023",
         {"INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (9001, '690', '000', 'A')",
          "INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (9002, '601', '000', 'B')"},
         0, 0, 2,
         {{"SELECT COUNT(*) FROM VINCODIGO WHERE NOME_ANT IS NOT NULL", "0"}}},
        {"2021",
         {"INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (9001, '260', '701', 'xVAAFx')",
          "INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (9002, '800', '000', 'PARL.IND')"},
         0, 0, 2, {}},
        {"2020", {}, 0, 0, 0, {}},
    };
    for (const CasoSP& c : casos) {
        SCOPED_TRACE(c.ano);
        novoCaso();
        for (const char* sql : c.antes)
            exec(QString::fromUtf8(sql));
        const Rodada r = roda(QStringLiteral("SP"), QString::fromLatin1(c.ano));
        EXPECT_TRUE(r.caixas.isEmpty()) << r.caixas.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r.erros.toStdString(), "");
        EXPECT_EQ(contaLinhas(QStringLiteral("FONGRUPO")), c.grupos);
        EXPECT_EQ(contaLinhas(QStringLiteral("VINGRUPO")), c.vingrupos);
        EXPECT_EQ(contaLinhas(QStringLiteral("VINCODIGO")), c.vincodigos);
        EXPECT_EQ(contaLinhas(QStringLiteral("FONRO")) + contaLinhas(QStringLiteral("FONCODIGO"))
                      + contaLinhas(QStringLiteral("FONINDUSO")),
                  0);
        for (const auto& [sql, esperado] : c.esperado)
            EXPECT_EQ(texto(QString::fromUtf8(sql)), QString::fromUtf8(esperado)) << sql;
        // A second run adds nothing.
        auto checker = cria();
        const QList<int> antes = contagens(*checker);
        roda(QStringLiteral("SP"), QString::fromLatin1(c.ano));
        EXPECT_EQ(contagens(*checker), antes);
        // Every seeded application group is one the validators accept.
        EXPECT_EQ(recusados(*checker, "VINGRUPO", &TVerificacoesCadastro::VALIDA_VINGRUPO), QStringList());
    }
}

// The current names go to NOME_ANT before the list renames them, where
// NOME_ANT is still empty; rows the list adds get none.
TEST_F(SemeiaSP, NomesAnterioresGuardadosUmaVez)
{
    exec(QStringLiteral("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9001, '190', 'VELHO')"));
    exec(QStringLiteral("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME, NOME_ANT) "
                        "VALUES (9002, '260', 'OUTRO', 'PRIMEIRO')"));
    exec(QStringLiteral("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) "
                        "VALUES (9001, '190', '000', 'VELHO CODIGO')"));
    roda(QStringLiteral("SP"), QStringLiteral("2023"));
    EXPECT_EQ(texto(QStringLiteral("SELECT NOME_ANT || '/' || VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '190'")),
              QStringLiteral("VELHO/MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS GERAL"));
    EXPECT_EQ(texto(QStringLiteral("SELECT NOME_ANT || '/' || VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '260'")),
              QStringLiteral("PRIMEIRO/EDUCAÇÃO-FUNDEB"));
    EXPECT_EQ(texto(QStringLiteral("SELECT NOME_ANT FROM VINCODIGO WHERE VINGRUPO = '190'")),
              QStringLiteral("VELHO CODIGO"));
    EXPECT_EQ(contaLinhas(QStringLiteral("VINGRUPO"), QStringLiteral("NOME_ANT IS NOT NULL")), 2);
    EXPECT_EQ(contaLinhas(QStringLiteral("VINCODIGO"), QStringLiteral("NOME_ANT IS NOT NULL")), 1);
}

// A failing statement ends the block with its message; the run goes on and
// ends normally.
TEST_F(SemeiaSP, FalhaDoBlocoMostraSuaMensagem)
{
    execDono(QStringLiteral("ALTER TABLE VINCODIGO DROP NOME_ANT"));
    const Rodada r = roda(QStringLiteral("SP"), QStringLiteral("2023"));
    ASSERT_EQ(r.caixas.size(), 1);
    EXPECT_TRUE(r.caixas[0].startsWith(kAudesp2023)) << r.caixas[0].toStdString();
    EXPECT_EQ(r.erros, r.caixas[0]);
    // The groups and the first statement that ran before the failure are
    // taken back with the list: nothing of it stays half written, and the
    // next run writes it whole.
    EXPECT_EQ(contaLinhas(QStringLiteral("FONGRUPO")), 0);
    EXPECT_EQ(contaLinhas(QStringLiteral("VINGRUPO")), 0);
    execDono(QStringLiteral("ALTER TABLE VINCODIGO ADD NOME_ANT VARCHAR(249)"));
    EXPECT_EQ(roda(QStringLiteral("SP"), QStringLiteral("2023")).caixas, QStringList());
    EXPECT_EQ(contaLinhas(QStringLiteral("FONGRUPO")), 17);
    EXPECT_EQ(contaLinhas(QStringLiteral("VINCODIGO")), 137);
}

} // namespace
