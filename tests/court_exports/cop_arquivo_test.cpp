// The COP file written from a fixture database, compared byte for byte with
// lines derived by hand from the court's layouts: a March run and a January
// run of one entity, the status of every section, the amount format, the
// level code, the entity code check and a failing run that keeps the old file.

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

#include "court_exports/COPLayouts.h"
#include "court_exports/COPSecoes.h"
#include "fixture_cop.h"
#include "platform/errors.h"

namespace {

// n blanks.
QByteArray b(int n)
{
    return QByteArray(n, ' ');
}

// An amount of 0.
const QByteArray Z = "+00000000000000000";

// Text cut or padded on the right to n (for the hand-written names).
QByteArray t(const char* texto, int n)
{
    QByteArray s(texto);
    return s.leftJustified(n, ' ', true);
}

QList<QByteArray> doTipo(const QList<QByteArray>& linhas, char tipo, int comprimento)
{
    QList<QByteArray> r;
    for (const QByteArray& l : linhas)
        if (!l.isEmpty() && l.at(0) == tipo && l.size() == comprimento)
            r << l;
    return r;
}

QList<QByteArray> ordenadas(QList<QByteArray> l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// Lines as standard strings, so a failure shows them as text.
std::vector<std::string> v(const QList<QByteArray>& l)
{
    std::vector<std::string> r;
    for (const QByteArray& x : l)
        r.push_back(x.toStdString());
    return r;
}

std::string s(const QByteArray& x)
{
    return x.toStdString();
}

} // namespace

class ArquivoCOP : public FixtureCOP {};

TEST_F(ArquivoCOP, MarchRunWritesEverySectionAsTheLayoutsSay)
{
    Registro r;
    cop::GeraArquivoCOP(conexao, parametros(QDate(2024, 3, 1), QDate(2024, 3, 31)), r);
    const QList<QByteArray> l = linhas();
    for (const QByteArray& linha : l)
        for (char c : linha)
            EXPECT_NE(c, '\n') << "no line break inside a record";

    // Identification (113): the name as stored (not normalised), its line
    // break blanked; Windows-1252 bytes for the accents.
    EXPECT_EQ(s(l.at(0)), s(" 2024" "03" "03" + t("Prefeitura de S\xE3o Jos\xE9 do Egito", 80) + t("11222333000144", 18) + "1"
                           "00000"));

    // "R" (160): code from N6 cut to 10 ("1112.50.01"), digits only.
    const QByteArray receita = "R" + t("7", 5) + t("11125001", 10)
        + t("IMPOSTO S A PROPRIEDADE PREDIAL IPTU", 80) + "03" + "+00000000012000050" + "+00000000000200000" + "1"
        + b(15) + "00000" + t("100", 5);
    EXPECT_EQ(v(doTipo(l, 'R', 160)), v({receita}));

    // "D" (431): line 12 with its twelve amounts; line 13 (no movement in
    // March) is left out; line 14 is written.
    const QByteArray despesa12 = "D" + t("12", 5) + t("02", 5) + t("0201", 5) + t("04", 5) + t("122", 5) + t("0002", 5)
        + "2" + t("2001", 6) + t("0010", 6) + t("33903000", 10) + t("100", 5) + "1" + t("MATERIAL DE CONSUMO", 80)
        + "03"
        + "+00000000005000000"    // DOTAC 50.000,00
        + "+00000000000100000"    // SUPLEMENTADO 1.000,00
        + "-00000000000020000"    // REDUZIDO -200,00
        + "+00000000000300000"    // EMPENHADO 3.000,00
        + "-00000000000050000"    // ANULADO -500,00
        + Z                       // (zero)
        + "+00000000000250000"    // LIQUIDADO 2.500,00
        + "-00000000000010000"    // ESTORNADO -100,00
        + "+00000000000200000"    // PAGO 2.000,00
        + "-00000000000030000"    // PAGO_ESTORNADO -300,00
        + "+00000000000250000"    // RETIDO 2.500,00
        + "-00000000000010000"    // RETIDO_ESTORNADO -100,00
        + "1" + t("33903000", 15) + Z + "00000" + Z + "N" + b(15);
    const QList<QByteArray> despesas = doTipo(l, 'D', 431);
    ASSERT_EQ(despesas.size(), 2);
    EXPECT_EQ(despesas.at(0).mid(0, 6), "D12   ");
    EXPECT_EQ(s(despesas.at(0)), s(despesa12));
    EXPECT_EQ(despesas.at(1).mid(0, 6), "D14   ");

    // "U" (141): ordinary (line 12) and linked (line 14) resources of one
    // classification; the classification of line 13 has no movement.
    const QByteArray recurso = "U" + t("04", 5) + t("122", 5) + t("0002", 5) + "03"
        + "+00000000000250000"    // EMPENHADO_ORD 3.000 - 500
        + "+00000000000080000"    // EMPENHADO_VIN 800
        + "+00000000000240000"    // LIQUIDADO_ORD 2.500 - 100
        + "+00000000000080000"    // LIQUIDADO_VIN 800
        + "+00000000000170000"    // PAGO_ORD 2.000 - 300
        + "+00000000000080000"    // PAGO_VIN 800
        + t("33903000", 15);
    EXPECT_EQ(v(doTipo(l, 'U', 141)), v({recurso}));

    // "B" (110): the analytic account inserted in March comes twice (A and
    // S); no CONPLA synthetic accounts outside January; not entity 2's.
    const QList<QByteArray> plano = {
        "B" + t("311101", 10) + t("CAIXA", 80) + "D" + "A" + "1" + b(15) + "P",
        "B" + t("311101", 10) + t("CAIXA", 80) + "D" + "S" + "1" + b(15) + "P",
        "B" + t("411200", 10) + t("RECEITA TRIBUTARIA", 80) + "C" + "S" + "1" + b(15) + "C",
    };
    EXPECT_EQ(v(ordenadas(doTipo(l, 'B', 110))), v(ordenadas(plano)));

    // "C" (426), "T" (203), "M" (268): one line per account, ordered, with
    // the level codes 1, 2, 3, 4 and 6; not entity 2's, not February's.
    struct Conta {
        const char* balco;
        const char* nivel;
        const char* titulo;
        QByteArray debito;
        QByteArray credito;
    };
    const Conta contas[] = {
        {"300000", "1", "ATIVO", "+00000000000060001", "+00000000000000099"},
        {"310000", "2", "ATIVO FINANCEIRO", "+00000000000060000", Z},
        {"311000", "3", "DISPONIVEL GERAL", "+00000000000060000", Z},
        {"311100", "4", "DISPONIVEL", "+00000000000060000", Z},
        {"311101", "6", "CAIXA", "+00000000000100000", "+00000000000040000"},
    };
    QList<QByteArray> contabeis, razao, movimento;
    for (const Conta& c : contas) {
        contabeis << "C" + QByteArray(c.balco) + t(c.nivel, 10) + t(c.titulo, 80) + "03" + Z + c.debito + c.credito + "1"
                + b(15) + Z + b(5) + b(10) + Z + Z + Z + Z + Z + b(3) + "Re" + b(3) + b(3) + b(16) + Z + Z + b(5) + Z
                + Z + "Ou" + b(20) + b(8);
        razao << "T" + QByteArray(c.balco) + t(c.nivel, 10) + t(c.titulo, 80) + "03" + Z + c.debito + c.credito + "1"
                + b(15) + Z + b(6) + b(10);
        movimento << "M" + t(c.balco, 10) + t(c.nivel, 15) + t(c.titulo, 80) + "2024" + "03" + b(10) + b(10) + b(16)
                + "Ou" + b(20) + b(8) + Z + c.debito + c.credito + Z + Z;
    }
    EXPECT_EQ(v(doTipo(l, 'C', 426)), v(contabeis));
    EXPECT_EQ(v(doTipo(l, 'T', 203)), v(razao));
    EXPECT_EQ(v(doTipo(l, 'M', 268)), v(movimento));

    // Catalogues: organ/unit (171, not power 99), project/activity (494),
    // programme (406), source (101).
    EXPECT_EQ(v(doTipo(l, '1', 171)), v({"1" + t("002", 5) + t("SECRETARIA DE ADMINISTRACAO", 80)
                                                      + t("00201", 5) + t("GABINETE DO SECRETARIO", 80)}));
    const QList<QByteArray> projetos = {
        "1" "2" + t("2001", 6) + t("MANUTENCAO DA SECRETARIA", 80) + b(6) + b(80) + t("SECRETARIA MANTIDA 100%", 320),
        "1" "1" + t("1001", 6) + t("CONSTRUCAO DE ESCOLA", 80) + b(6) + b(80) + b(320),
    };
    EXPECT_EQ(v(ordenadas(doTipo(l, '1', 494))), v(ordenadas(projetos)));
    EXPECT_EQ(v(doTipo(l, '3', 406)),
              v({"3" + t("0002", 5) + t("GESTAO ADMINISTRATIVA", 80) + t("MANTER A ADMINISTRACAO EFICIENTE", 320)}));
    EXPECT_EQ(v(doTipo(l, '4', 101)), v({"4" + t("100", 5) + t("RECURSOS ORDINARIOS", 80) + b(15)}));

    // "E" (239): January without collection gives 0 (not its forecast),
    // February 10.000 - 300, March 1.500 - 2.000 (negative), later months 0.
    QByteArray excesso = "E" "2024" "+00000000012000050" + Z + "+00000000000970000" + "-00000000000050000";
    for (int m = 4; m <= 12; ++m)
        excesso += Z;
    EXPECT_EQ(v(doTipo(l, 'E', 239)), v({excesso}));

    // "O" (21): the carried-over payment of March.
    EXPECT_EQ(v(doTipo(l, 'O', 21)), v({"O03+00000000000045030"}));

    // Order of the file and nothing else in it.
    QByteArray tipos;
    for (const QByteArray& linha : l)
        tipos += linha.at(0);
    EXPECT_EQ(tipos, " RDDUBBBCCCCCTTTTT11134EMMMMMO");

    // Status: every section with lines (1) and the lines it wrote, which the
    // file holds ("D" and "U" left one row out each).
    const QList<int> esperadas = {1, 1, 2, 1, 3, 5, 5, 1, 2, 1, 1, 1, 5, 1};
    ASSERT_EQ(r.secoes.size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(r.secoes.at(i).estado, 1) << r.secoes.at(i).legenda.toStdString();
        EXPECT_EQ(r.secoes.at(i).linhas, esperadas.at(i)) << r.secoes.at(i).legenda.toStdString();
    }
    EXPECT_EQ(r.secoes.at(3).legenda, QString::fromUtf8("U - Despesas - Total por Recurso Ordinário/Vinculado"));
}

// Every control character of a text (a TAB, an escape, 0x01) is written as
// a blank, the record at its length. Before, only line breaks were.
TEST_F(ArquivoCOP, ControlCharactersOfATextBecomeBlanks)
{
    conexao.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'Prefeitura' || ASCII_CHAR(9) || 'de' || "
                                   "ASCII_CHAR(27) || '[0m' || ASCII_CHAR(1) || 'Olinda' WHERE EMPRESA = 1"));
    Registro r;
    cop::GeraArquivoCOP(conexao, parametros(QDate(2024, 3, 1), QDate(2024, 3, 31)), r);
    const QList<QByteArray> l = linhas();
    EXPECT_EQ(s(l.at(0)), s(" 2024" "03" "03" + t("Prefeitura de [0m Olinda", 80) + t("11222333000144", 18) + "1"
                           "00000"));
    for (const QByteArray& linha : l)
        for (char c : linha)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << s(linha);
}

TEST_F(ArquivoCOP, JanuaryRunWritesEveryExpenseLineAndTheSyntheticAccounts)
{
    Registro r;
    cop::GeraArquivoCOP(conexao, parametros(QDate(2024, 1, 1), QDate(2024, 1, 31)), r);
    const QList<QByteArray> l = linhas();

    EXPECT_EQ(l.at(0).left(9), " 20240101");
    // Every expense line, with its dotation, even without movement.
    const QList<QByteArray> despesas = doTipo(l, 'D', 431);
    ASSERT_EQ(despesas.size(), 3);
    QByteArray despesa13 = "D" + t("13", 5) + t("02", 5) + t("0201", 5) + t("04", 5) + t("122", 5) + t("0002", 5) + "1"
        + t("1001", 6) + t("0020", 6) + t("44905100", 10) + t("100", 5) + "3" + t("OBRAS E INSTALACOES", 80) + "01";
    for (int i = 0; i < 12; ++i)
        despesa13 += Z;
    despesa13 += "1" + t("44905100", 15) + Z + "00000" + Z + "N" + b(15);
    EXPECT_EQ(s(despesas.at(1)), s(despesa13));
    EXPECT_EQ(despesas.at(0).mid(142, 18), "+00000000005000000") << "line 12 keeps its dotation";

    // Accounts inserted in January, and every synthetic account of CONPLA.
    const QList<QByteArray> plano = {
        "B" + t("211201", 10) + t("FORNECEDORES", 80) + "C" + "A" + "1" + b(15) + "F",
        "B" + t("211201", 10) + t("FORNECEDORES", 80) + "C" + "S" + "1" + b(15) + "F",
        "B" + t("311100", 10) + t("DISPONIVEL", 80) + "D" + "S" + "1" + b(15) + "P",
    };
    EXPECT_EQ(v(ordenadas(doTipo(l, 'B', 110))), v(ordenadas(plano)));

    // No movement in January: "C", "T", "M", "O" and "U" are nothing found
    // (3, 0 lines); "U" read its two rows and wrote none, so it lists none.
    ASSERT_EQ(r.secoes.size(), 14);
    for (int i : {3, 5, 6, 12, 13}) {
        EXPECT_EQ(r.secoes.at(i).estado, 3) << r.secoes.at(i).legenda.toStdString();
        EXPECT_EQ(r.secoes.at(i).linhas, 0);
    }
    EXPECT_TRUE(doTipo(l, 'U', 141).isEmpty());
    EXPECT_EQ(doTipo(l, 'E', 239).value(0).mid(23, 36), Z + Z) << "January and February without collection: 0";
}

TEST_F(ArquivoCOP, AFailingStatementLeavesTheEarlierFileAsItWas)
{
    Registro r;
    cop::GeraArquivoCOP(conexao, parametros(QDate(2024, 3, 1), QDate(2024, 3, 31)), r);
    const QByteArray antes = conteudo();
    ASSERT_FALSE(antes.isEmpty());
    recusaLeitura(QStringLiteral("PREREC"));   // the revenue-excess statement fails
    Registro r2;
    EXPECT_THROW(cop::GeraArquivoCOP(conexao, parametros(QDate(2024, 1, 1), QDate(2024, 1, 31)), r2),
                 platform::DatabaseError);
    EXPECT_EQ(conteudo(), antes);
    EXPECT_EQ(r2.secoes.size(), 11) << "the run stopped at the revenue-excess section";
}

// A period that starts after it ends is refused before any statement and
// leaves the earlier file: before, it gave a file of zero amounts while the
// listing named expense records as written.
TEST_F(ArquivoCOP, APeriodThatStartsAfterItEndsIsRefused)
{
    Registro r;
    cop::GeraArquivoCOP(conexao, parametros(QDate(2024, 3, 1), QDate(2024, 3, 31)), r);
    const QByteArray antes = conteudo();
    Registro r2;
    try {
        cop::GeraArquivoCOP(conexao, parametros(QDate(2024, 3, 31), QDate(2024, 3, 1)), r2);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("O início do período (31/03/2024) é posterior ao fim (01/03/2024)."));
    }
    EXPECT_TRUE(r2.secoes.isEmpty());
    EXPECT_EQ(conteudo(), antes);
}

TEST_F(ArquivoCOP, AnUnwritablePathIsNamedBeforeAnyStatement)
{
    Registro r;
    cop::ParametrosCOP p = parametros(QDate(2024, 3, 1), QDate(2024, 3, 31));
    p.caminho = pasta.path() + QStringLiteral("/nao/existe/Lei4320.txt");
    try {
        cop::GeraArquivoCOP(conexao, p, r);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("Não foi possível gravar o arquivo %1: Arquivo ou pasta não encontrado.").arg(p.caminho));
    }
    EXPECT_TRUE(r.secoes.isEmpty());
    p.caminho.clear();
    EXPECT_THROW(cop::GeraArquivoCOP(conexao, p, r), platform::Error);
    EXPECT_TRUE(r.secoes.isEmpty());
}

TEST(FormatacaoCOP, AmountsAreSignedCentavosOfSeventeenDigits)
{
    testsupport::pinBrazilianFormat();
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {0, "+00000000000000000"},          {10.5, "+00000000000001050"},     {10, "+00000000000001000"},
        {-200, "-00000000000020000"},       {1234567.891, "+00000000123456789"}, {-0.004, "+00000000000000000"},
        {0.005, "+00000000000000001"},      {123456789012345.67, "+12345678901234567"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cop::FormataValor(c.valor), QString::fromLatin1(c.texto)) << c.valor;
}

TEST(FormatacaoCOP, LevelCodeLastTestThatHoldsWins)
{
    const struct {
        const char* balco;
        int empresa;
        const char* nivel;
    } casos[] = {
        {"311101", 1, "6"}, {"311101", 0, "5"}, {"311100", 1, "4"}, {"311000", 0, "3"},
        {"310000", 1, "2"}, {"300000", 1, "1"}, {"3", 1, "6"},      {"301100", 1, "4"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cop::CodigoNivel(QString::fromLatin1(c.balco), c.empresa), QString::fromLatin1(c.nivel)) << c.balco;
}

TEST(FormatacaoCOP, EveryLayoutIsContiguousToItsRecordLength)
{
    const struct {
        const cop::LayoutCOP* layout;
        int comprimento;
    } casos[] = {
        {&cop::kIdentificacao, 113}, {&cop::kReceitas, 160},     {&cop::kDespesas, 431},
        {&cop::kDespesasRecurso, 141}, {&cop::kPlanoContas, 110}, {&cop::kContabeis, 426},
        {&cop::kBalanceteRazao, 203}, {&cop::kMovimentacao, 268}, {&cop::kOrgaoUnidade, 171},
        {&cop::kProjetoAtividade, 494}, {&cop::kSubPrograma, 406}, {&cop::kFonteRecursos, 101},
        {&cop::kExcesso, 239},        {&cop::kBaixaRestos, 21},
    };
    for (const auto& c : casos) {
        int proxima = 1;
        for (const cop::CampoCOP& campo : *c.layout) {
            EXPECT_EQ(campo.posicao, proxima) << c.comprimento;
            if (campo.tipo == cop::Tipo::Valor || campo.tipo == cop::Tipo::Zero) {
                EXPECT_EQ(campo.largura % 18, 0);
            }
            proxima = campo.posicao + campo.largura;
        }
        EXPECT_EQ(cop::Comprimento(*c.layout), c.comprimento);
    }
}

TEST(FormatacaoCOP, EntityCodeMustBeAWholeNumber)
{
    int e = -1;
    EXPECT_TRUE(cop::CodigoEntidade(QStringLiteral(" 12 "), e));
    EXPECT_EQ(e, 12);
    for (const char* ruim : {"1 OR 1=1", "", "1;", "-1", "1.0", "abc", "12345678901"})
        EXPECT_FALSE(cop::CodigoEntidade(QString::fromLatin1(ruim), e)) << ruim;
}
