// Maranhão: year-blocks A (2018, with the bank accounts' codes, clean-ups
// and one-digit groups) to G (2024 and later).

#include "semeadura_estado.h"

namespace {

class SemeiaMA : public SemeiaEstado {};

const char* const kTceMa =
    "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com a tabela do TCE-MA em "
    "conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE 2018!\r\rERRO:";

QString insereCodigo(const char* codigo, const char* texto)
{
    return QStringLiteral("INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9%1, '%1', '%2', 'P')")
        .arg(QString::fromUtf8(codigo), QString::fromUtf8(texto));
}

TEST_F(SemeiaMA, CasosPorAno)
{
    const QByteArray c90 = insereCodigo("90", "X").toUtf8();
    const QByteArray c35Outro = insereCodigo("35", "Outro texto").toUtf8();
    const QByteArray c35PreSal = insereCodigo("35", "Cessão onerosa do bônus de assinatura do pré-sal (2019)").toUtf8();
    const char* const ro135 =
        "INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '0135000000', 'Cessão Onerosa do Bônus de Assinatura do Pré-Sal')";
    const std::vector<Caso> casos = {
        {"2017", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2018", {}, {0, 5, 25, 27, 0, 0},
         {{"SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '00'", "PNRecursos Ordinários"},
          {"SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '90'",
           "SSOperações de Créditos Internas"},
          {"SELECT FONTIPO || FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '6'",
           "2Recursos de outras fontes exercícios anteriores"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '0'", "Sem detalhamento"}},
         {}, SemeiaEstado::todosAceitos({{"FONGRUPO", {"9"}}})},
        {"2018", {c90.constData()}, {0, 0, 1, 0, 0, 0}, {}},
        {"2019", {}, {0, 5, 29, 24, 0, 0},
         {{"SELECT VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '35'",
           "NCessão Onerosa do Bônus de Assinatura do Pré-Sal"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '99'", "Outras aplicações"}},
         {}, SemeiaEstado::todosAceitos({{"FONGRUPO", {"9"}}, {"FONRO", {"10"}}})},
        // A 35 without the pre-salt text does not stop the year-block.
        {"2019", {c35Outro.constData()}, {0, 5, 29, 24, 0, 0},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '35'", "Cessão Onerosa do Bônus de Assinatura do Pré-Sal"}}},
        {"2019", {c35PreSal.constData()}, {0, 0, 1, 0, 0, 0}, {}},
        {"2020", {}, {0, 2, 30, 67, 0, 0},
         {{"SELECT VINCULADO FROM FONCODIGO WHERE FONCODIGO = '35'", "S"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '31'",
           "Transferências de Recursos do Estado para a Assistência Social "},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '0100000000'", "Recursos Ordinários"}},
         {}, SemeiaEstado::todosAceitos()},
        // The detail with its text stops the year-block only with a code 35.
        {"2020", {ro135}, {0, 2, 30, 67, 0, 0}, {}},
        {"2020", {ro135, c35Outro.constData()}, {0, 0, 1, 1, 0, 0}, {}},
        {"2021", {}, {0, 2, 30, 120, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '1118'", "Transferências do FUNDEB 70% – Complementação da União - VAAT"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '2001'", "Recursos Ordinários - Recursos de Exercícios Anteriores"},
          {"SELECT COUNT(*) FROM FONRO WHERE FONRO IN ('2991', '2992')", "0"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2022", {}, {3, 79, 0, 0, 0, 0},
         {{"SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '9'", "Recursos Recursos condicionado"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '500'", "Recursos não vinculados de Impostos"},
          {"SELECT COUNT(*) FROM FONGRUPO WHERE FONTIPO IS NULL", "79"}},
         {}, SemeiaEstado::todosAceitos()},
        // A 717 without "FINANCEIRA" does not stop it.
        {"2022", {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9001, '717', 'Outra')"},
         {3, 79, 0, 0, 0, 0}, {}},
        {"2023", {}, {3, 86, 0, 0, 0, 0},
         {{"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '500'", "Recursos não Vinculados de Impostos"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2023", {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9001, '605', 'qualquer')"},
         {0, 1, 0, 0, 0, 0}, {}},
        {"2024", {}, {3, 88, 0, 0, 0, 0}, {}, {}, SemeiaEstado::todosAceitos()},
        // A database written in 2023 (605 stored) gets 720 and 721.
        {"2024", {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9001, '605', 'qualquer')"},
         {3, 88, 0, 0, 0, 0},
         {{"SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO IN ('720', '721')", "2"}}},
    };
    for (const Caso& c : casos)
        confere(QStringLiteral("MA"), c);
}

// 2018: an account whose codes none of its details carries takes those of
// its details; an account without details keeps its codes (none becomes
// Null). Then the codes the listed tables do not use go.
TEST_F(SemeiaMA, ContasELimpezasDe2018)
{
    registrosQueUsamCodigos();
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, FONGRUPO, FONCODIGO, FONRO) "
         "VALUES ('C3', 3, '001', '1111', '5', '05', '5')");
    exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONGRUPO, FONCODIGO, FONRO) VALUES ('C3', 1, '1', '00', '0')");
    const Rodada r = roda("MA", "2018");
    EXPECT_TRUE(r.caixas.isEmpty()) << r.caixas.join('|').toStdString();
    EXPECT_EQ(coluna("SELECT CONTA || ':' || FONGRUPO || '/' || FONCODIGO || '/' || FONRO FROM DESCON ORDER BY CONTA")
                  .join(' '),
              "C1:61/61/61 C3:1/00/0");
    EXPECT_EQ(sobreviventes("FONGRUPO"), "60 62 65 66 68");
    EXPECT_EQ(sobreviventes("FONCODIGO"), "60 62 65 66 68");
    EXPECT_EQ(sobreviventes("FONRO"), "62 65 68");
    EXPECT_EQ(sobreviventes("FONINDUSO"), "60 61 62 63 64 65 66 67 68 99");
}

// 2018: groups lose their leading zeros (one row each with the list's) and
// a group without type gets "1"; a group that is not a whole number ends
// the block with its message, and nothing is renumbered.
TEST_F(SemeiaMA, RenumeracaoDosGrupos)
{
    for (const bool comTexto : {false, true}) {
        SCOPED_TRACE(comTexto);
        novoCaso();
        QStringList grupos = {"01", "07", "09"};
        if (comTexto)
            grupos << "X1";
        int pk = 9000;
        for (const QString& g : grupos) {
            exec(QStringLiteral("INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONGRUPO) VALUES (%1, '%2')").arg(++pk).arg(g));
            exec(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (%1, '%2', 'X')")
                     .arg(pk)
                     .arg(g));
        }
        const Rodada r = roda("MA", "2018");
        const QString guardados = coluna("SELECT FONGRUPO || ':' || COALESCE(FONTIPO, '-') FROM FONGRUPO ORDER BY 1").join(' ');
        if (comTexto) {
            ASSERT_EQ(r.caixas.size(), 1);
            EXPECT_TRUE(r.caixas[0].startsWith(QString::fromUtf8(kTceMa))) << r.caixas[0].toStdString();
            EXPECT_EQ(guardados, "01:- 07:- 09:- X1:-");
        } else {
            EXPECT_TRUE(r.caixas.isEmpty());
            EXPECT_EQ(guardados, "1:1 2:2 3:2 6:2 7:1 9:2");
        }
    }
}

} // namespace
