// Rondônia, Rio Grande do Sul and Goiás: national fund-source lists (RO with
// its clean-ups), RS's four-digit codes and GO's two-digit codes and
// application groups.

#include "semeadura_estado.h"

namespace {

class SemeiaRO : public SemeiaEstado {};
class SemeiaRS : public SemeiaEstado {};
class SemeiaGO : public SemeiaEstado {};

// A stored FONCODIGO row of the code: the marker of a year's list.
std::string marcador(const char* codigo)
{
    return std::string("INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9001, '") + codigo
        + "', 'X', 'P')";
}
const std::string kCodigo604 = marcador("604");
const std::string kCodigo719 = marcador("719");
const std::string kCodigo721 = marcador("721");

TEST_F(SemeiaRO, CasosPorAno)
{
    const std::vector<Caso> casos = {
        {"2021", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2022", {}, {7, 3, 79, 26, 0, 0},
         {{"SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '0'", "Recursos não destinados à contrapartida"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '753'", "Recursos provenientes de taxas e contribuições"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '704'",
           "Transferência da União Referente a Royalties do Petróleo e Gás Natural"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'N' AND TIPO = 'P'", "79"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '9' AND FONTIPO IS NULL", "Recursos Condicionados"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '0000'", "Sem Detalhamento"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2022", {kCodigo604.c_str()}, {0, 0, 1, 0, 0, 0}, {}},
        // Each year's marker is a code of its list that the year before
        // lacks: a second run finds it and changes nothing.
        {"2023", {kCodigo719.c_str()}, {0, 0, 1, 0, 0, 0}, {}},
        {"2024", {kCodigo721.c_str()}, {0, 0, 1, 0, 0, 0}, {}},
        {"2023", {}, {7, 3, 86, 28, 0, 0},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '753'",
           "\u00A0Recursos Provenientes de Taxas, Contribuições e Preços Públicos"},
          {"SELECT VINCULADO FROM FONCODIGO WHERE FONCODIGO = '704'", "S"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'N'", "3"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO = '721'", "0"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2024", {}, {5, 3, 88, 34, 0, 0},
         {{"SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '70'",
           "Transferências do fundeb - impostos e transferência de impostos - 70%"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '721'",
           "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019"},
          {"SELECT VINCULADO FROM FONCODIGO WHERE FONCODIGO = '704'", "N"},
          {"SELECT COUNT(*) FROM FONRO WHERE FONRO BETWEEN '7001' AND '7006'", "6"}},
         {}, SemeiaEstado::todosAceitos({{"FONCODIGO", {"704"}}})},
        {"2025", {}, {5, 3, 88, 34, 0, 0}, {}},
    };
    for (const Caso& c : casos)
        confere(QStringLiteral("RO"), c);
}

// Used codes survive the clean-up, unused ones go. From 2023 the agreements'
// details (CADCONV_DETALHE) count for every table; in 2022 only for the
// details, which also spare the codes the revenue and expense sheets use.
TEST_F(SemeiaRO, LimpezasPoupamCodigosUsados)
{
    struct Limpeza {
        const char* ano;
        const char* partes;
        const char* detalhes;
    };
    for (const Limpeza& l : {Limpeza{"2022", "60 61 62 64 65 66 67 68", "62 63 64 65 67 68"},
                             Limpeza{"2023", "60 61 62 63 64 65 66 67 68", "62 63 64 65 67 68"}}) {
        SCOPED_TRACE(l.ano);
        novoCaso();
        registrosQueUsamCodigos();
        const Rodada r = roda("RO", l.ano);
        EXPECT_TRUE(r.caixas.isEmpty()) << r.caixas.join('|').toStdString();
        EXPECT_EQ(sobreviventes("FONINDUSO"), l.partes);
        EXPECT_EQ(sobreviventes("FONGRUPO"), l.partes);
        EXPECT_EQ(sobreviventes("FONCODIGO"), l.partes);
        EXPECT_EQ(sobreviventes("FONRO"), l.detalhes);
    }
}

// A database written in 2023 and carried over to 2024 lacks the marker 721:
// the 2024 lists are written once, and the run after that changes nothing.
TEST_F(SemeiaRO, UmBancoDe2023RecebeAsListasDe2024UmaVez)
{
    roda("RO", "2023");
    exec(QStringLiteral("UPDATE CADCLI SET MEXER = '2024'"));
    const Rodada r = roda("RO", "2024");
    EXPECT_TRUE(r.caixas.isEmpty()) << r.caixas.join('|').toStdString();
    auto c = cria();
    EXPECT_EQ(contagens(*c), (QList<int>{5, 3, 88, 34, 0, 0}));
    EXPECT_EQ(texto("SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '0'"), "Recursos não vinculados");
    EXPECT_EQ(texto("SELECT VINCULADO FROM FONCODIGO WHERE FONCODIGO = '704'"), "N");
    const QStringList escritas = linhasSemeadas(Chaves::Com);
    roda("RO", "2024");
    const QString d = diferenca(escritas, linhasSemeadas(Chaves::Com));
    EXPECT_TRUE(d.isEmpty()) << d.toStdString();
}

// The dataset stays open on FONRO after the block.
TEST_F(SemeiaRO, DeixaOConjuntoAbertoEmFonro)
{
    entidade("RO", "2023");
    auto c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_TRUE(c->cdsAux().Active());
    EXPECT_NE(c->cdsAux().FindField("PK_FONRO"), nullptr);
    EXPECT_EQ(c->cdsAux().RecordCount(), 28);
}

TEST_F(SemeiaRS, CasosPorAno)
{
    const char* const c0502 = "INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9001, '0502', 'X', 'P')";
    const char* const c0605 = "INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9002, '0605', 'X', 'P')";
    const std::vector<Caso> casos = {
        {"2022", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2023", {}, {0, 3, 86, 28, 0, 0},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '0502'",
           "Recursos não vinculados da compensação de impostos"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '0753'",
           "Recursos Provenientes de Taxas, Contribuições e Preços Públicos"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'N' AND TIPO = 'P' AND FONCODIGO STARTING WITH '0'", "86"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '0000'", "Não se aplica"},
          {"SELECT COUNT(*) FROM FONGRUPO WHERE FONTIPO IS NULL", "3"}},
         {}, SemeiaEstado::todosAceitos({{"FONRO", {"2122"}}})},
        {"2023", {c0502, c0605}, {0, 0, 2, 0, 0, 0}, {}},
        {"2023", {c0502}, {0, 3, 86, 28, 0, 0},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '0502'",
           "Recursos não vinculados da compensação de impostos"}}},
        // A database written in 2023 is written again once in 2024.
        {"2024", {c0502, c0605}, {0, 3, 88, 28, 0, 0},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '0721'",
           "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei nº 13.885/2019"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO = '720'", "0"}},
         {}, SemeiaEstado::todosAceitos({{"FONRO", {"2122"}}})},
    };
    for (const Caso& c : casos)
        confere(QStringLiteral("RS"), c);
}

TEST_F(SemeiaRS, FechaOConjuntoAoFim)
{
    entidade("RS", "2023");
    auto c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_FALSE(c->cdsAux().Active());
    EXPECT_EQ(c->cdsAux().IndexFieldNames(), "");
}

TEST_F(SemeiaGO, CasosPorAno)
{
    const char* const c87 = "INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9001, '87', 'X', 'P')";
    const std::vector<Caso> casos = {
        {"2020", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2021", {}, {0, 2, 56, 0, 59, 59},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '00'", "Recursos Ordinários"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '94'", "Outras Receitas Não-Primárias"},
          {"SELECT FONTIPO || '/' || FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '2'",
           "91/Recursos do Tesouro - Exercícios Anteriores"},
          {"SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '000'", "Recur. não referentes aos outros códigos"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2022", {}, {0, 2, 69, 0, 71, 71},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '00'", "Recursos Não Vinculados de Impostos"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '95'", "Piso de Atenção Primária em Saúde "},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO IN ('87', '89', '94')", "0"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '092'", "Tranf.Setor Cult,LC195/22-ART.5-Audiovis"}},
         {}, SemeiaEstado::todosAceitos({{"FONCODIGO", {"98"}}, {"VINGRUPO", {"096", "097"}}})},
        {"2022", {"INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9001, '95', 'X', 'P')"},
         {0, 0, 1, 0, 0, 0}, {}},
        // No group 098 is written: every run writes the lists again.
        {"2023", {}, {0, 2, 70, 0, 71, 71},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '87'",
           "Transferências do FUNDEB  - Complementação da União - VAAR"}},
         {}, SemeiaEstado::todosAceitos({{"VINGRUPO", {"096"}}})},
        {"2023", {c87, "INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (9001, '098', 'X')"},
         {0, 0, 1, 0, 1, 0}, {}},
        {"2023", {c87}, {0, 2, 70, 0, 71, 71}, {}},
    };
    for (const Caso& c : casos)
        confere(QStringLiteral("GO"), c);
}

TEST_F(SemeiaGO, DeixaOConjuntoAberto)
{
    entidade("GO", "2023");
    auto c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_TRUE(c->cdsAux().Active());
}

} // namespace
