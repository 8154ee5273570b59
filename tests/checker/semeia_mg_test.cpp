// Minas Gerais: year-blocks A to D (count, clean-ups, two-digit groups,
// application groups) and E (presence chain, national lists).

#include "semeadura_estado.h"

namespace {

class SemeiaMG : public SemeiaEstado {};

const char* const kSicom =
    "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o SICOM! \r\rERRO:";

// The five rows of year-block E's presence chain.
const std::vector<const char*> kCadeiaE = {
    "INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '1001', 'X')",
    "INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9002, '605', 'X')",
    "INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9003, '502', 'X')",
    "INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9004, '030', 'X', 'P')",
    "INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9005, '051', 'X', 'P')",
};

std::vector<const char*> com(std::vector<const char*> a, const std::vector<const char*>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(SemeiaMG, CasosPorAno)
{
    const std::vector<Caso> casos = {
        // Group 060 is written after the list and its clean-up, so the one
        // run leaves it stored.
        {"2019", {}, {5, 16, 2, 0, 38, 38},
         {{"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '018'", "FUNDEB 60%"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '000'", "RECURSOS ORDINÁRIOS"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '088'", "DISP. CX DE RP VINC. SAÚDE POST. CANC."},
          {"SELECT VINCODIGO || '/' || PADRAO || '/' || VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '060'",
           "000/S/TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD."},
          {"SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '3'", "ASSISTÊNCIA SOCIAL"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '23'", "SEEMG"},
          {"SELECT COUNT(*) FROM FONGRUPO WHERE FONTIPO IS NULL", "16"},
          {"SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '02'",
           "PNRECURSOS DO EXERCÍCIO ANTERIOR"}},
         {}, SemeiaEstado::todosAceitos()},
        // '23' stored: only group 060 with its default code.
        {"2019", {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9001, '23', 'X')"},
         {0, 1, 0, 0, 1, 1},
         {{"SELECT VINCODIGONOME || '/' || PADRAO FROM VINCODIGO WHERE VINGRUPO = '060' AND VINCODIGO = '000'",
           "TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD./S"}}},
        {"2020", {}, {5, 16, 2, 0, 40, 40},
         {{"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '062'", "TRANSF.P/.APLIC.ACOES.EMERG.SETOR.CULTUR"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '060'", "TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD."}},
         {}, SemeiaEstado::todosAceitos()},
        {"2020", {"INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9001, '062', 'X')"},
         {0, 0, 0, 0, 1, 0}, {}},
        {"2021", {}, {5, 16, 2, 0, 47, 47},
         {{"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '018'", "FUNDEB 70%"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '030'", "TRANSF. ACORDO JUDICIAL -BARRAGEM FUNDÃO"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2021", {"INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9001, '030', 'X')"},
         {0, 0, 0, 0, 1, 0}, {}},
        {"2022", {}, {5, 16, 2, 0, 75, 75},
         {{"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '000'", "RECURSOS NÃO VINCULADOS DE IMPOSTOS"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '034'", "TRANSF.DEST.SETOR CULT.LC 195/22-ART 8º DEMAIS"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '093'", "OUTRAS RECEITAS NÃO PRIMÁRIAS"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2022", {"INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9001, '034', 'X')"},
         {0, 0, 0, 0, 1, 0}, {}},
        {"2023", {}, {2, 79, 48, 14, 1, 1},
         {{"SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO IN ('720', '721')", "0"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '704'",
           "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '605'",
           "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem."},
          {"SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '000'", "SNNão se Aplica"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'S'", "9"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '0000'", "Não se Aplica"},
          {"SELECT VINGRUPONOME || '/' || VINCODIGO || '/' || VINCODIGONOME FROM VINGRUPO JOIN VINCODIGO "
           "USING (VINGRUPO)",
           "A definir/999/A definir"}},
         {}, SemeiaEstado::todosAceitos()},
        // All five rows: nothing; without 1001 everything, the other four
        // rows left as they were (found and rewritten).
        {"2023", kCadeiaE, {0, 2, 2, 1, 0, 0}, {}},
        {"2023", std::vector<const char*>(kCadeiaE.begin() + 1, kCadeiaE.end()), {2, 79, 48, 14, 1, 1},
         {{"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '605'",
           "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem."}}},
        {"2024", {}, {2, 80, 48, 14, 1, 1},
         {{"SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO IN ('720', '721')", "2"},
          {"SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO = '704'", "0"}},
         {}, SemeiaEstado::todosAceitos()},
        // A database written in 2023 gets 720 and 721 in 2024; its 704 stays.
        {"2024",
         com(kCadeiaE, {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9006, '704', 'X')"}),
         {2, 81, 48, 14, 1, 1},
         {{"SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO IN ('704', '720', '721')", "3"}}},
        {"2024", com(kCadeiaE, {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9006, '721', 'X')"}),
         {0, 3, 2, 1, 0, 0}, {}},
    };
    for (const Caso& c : casos)
        confere(QStringLiteral("MG"), c);
}

// Clean-ups of year-blocks A to D: a code that any of the eight tables uses
// survives (CADCONV_DETALHE is not one of them), an unused one goes. The
// application codes: without group 088 the default codes that no extra
// account uses go; with it, every code that none of four tables uses.
TEST_F(SemeiaMG, LimpezasPoupamCodigosUsados)
{
    for (const bool com088 : {false, true}) {
        SCOPED_TRACE(com088);
        novoCaso();
        registrosQueUsamCodigos();
        exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9201, '566', 'EXTRA')");
        exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9202, '561', 'DESCON')");
        exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9203, '598', 'SEM USO N')");
        exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9204, '599', 'SEM USO S')");
        exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, PADRAO) VALUES (9201, '566', '001', 'S')");
        exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, PADRAO) VALUES (9202, '561', '001', 'S')");
        exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, PADRAO) VALUES (9203, '598', '001', 'N')");
        exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, PADRAO) VALUES (9204, '599', '001', 'S')");
        if (com088)
            exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, PADRAO) VALUES (9205, '088', '000', 'N')");
        const Rodada r = roda("MG", "2020");
        EXPECT_TRUE(r.caixas.isEmpty()) << r.caixas.join('|').toStdString();
        EXPECT_EQ(sobreviventes("FONINDUSO"), "60 61 62 64 65 66 67 68");
        EXPECT_EQ(sobreviventes("FONGRUPO"), "60 61 62 64 65 66 67 68");
        EXPECT_EQ(sobreviventes("FONCODIGO"), "60 61 62 64 65 66 67 68");
        EXPECT_EQ(sobreviventes("FONRO"), "60 61 62 63 64 65 66 67 68 99");
        EXPECT_EQ(coluna("SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO STARTING WITH '5' ORDER BY 1").join(' '),
                  com088 ? "561 566" : "566 598");
        EXPECT_EQ(coluna("SELECT VINGRUPO FROM VINGRUPO WHERE VINGRUPO STARTING WITH '5' ORDER BY 1").join(' '),
                  com088 ? "561 566" : "566 598");
    }
}

// Groups are renumbered to two digits; a group that is not a whole number
// ends the block with its message, and nothing is renumbered.
TEST_F(SemeiaMG, RenumeracaoDosGrupos)
{
    const char* const usa = "INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONGRUPO) VALUES (%1, '%2')";
    for (const bool comTexto : {false, true}) {
        SCOPED_TRACE(comTexto);
        novoCaso();
        QStringList grupos = {"5", "123"};
        if (comTexto)
            grupos << "AB";
        int pk = 9000;
        for (const QString& g : grupos) {
            exec(QString::fromLatin1(usa).arg(++pk).arg(g));
            exec(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (%1, '%2', 'X')")
                     .arg(pk)
                     .arg(g));
        }
        const Rodada r = roda("MG", "2021");
        const QString guardados =
            coluna("SELECT FONGRUPO FROM FONGRUPO WHERE FONGRUPO IN ('5', '05', '123', 'AB') ORDER BY 1").join(' ');
        if (comTexto) {
            ASSERT_EQ(r.caixas.size(), 1);
            EXPECT_TRUE(r.caixas[0].startsWith(QString::fromUtf8(kSicom))) << r.caixas[0].toStdString();
            EXPECT_EQ(r.erros, r.caixas[0]);
            EXPECT_EQ(guardados, "123 5 AB");
        } else {
            EXPECT_TRUE(r.caixas.isEmpty());
            EXPECT_EQ(guardados, "05 123");
        }
    }
}

} // namespace
