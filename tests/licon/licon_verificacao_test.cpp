// The check before a LICON run: the entity condition it leaves, its lines for
// missing choices, dates and templates, and the codes it refuses; the names
// of the workbooks and the texts of their cells.

#include <QSet>

#include "court_exports/LiconGerador.h"
#include "fixture_licon.h"

namespace {

const QString kFim = QStringLiteral("31/03/2024");

TEST_F(FixtureLicon, CheckListsEachMissingTemplateWithItsExactLines)
{
    // Two of the five are there.
    QFile(pastaModelos() + QStringLiteral("licon_planilha_contrato_por_lotes.xls")).open(QIODevice::WriteOnly);
    QFile(pastaModelos() + QStringLiteral("licon-planilha-orcamento-adjudicacao-engenharia.xls")).open(QIODevice::WriteOnly);
    TdmLicon& m = modulo();
    EXPECT_TRUE(m.TEM_ERRO(kFim, QStringLiteral("1"), {}, 0));
    const QString pasta = pastaModelos();
    QStringList esperado;
    for (const char* modelo : {"licon_planilha_orcamento-adjudicacao_por_lotes.xls",
                               "licon_planilha_orcamento-adjudicacao_por_itens.xls",
                               "licon_planilha_contrato_por_itens.xls"})
        esperado << QString::fromUtf8("ERRO: Planilha Ecel [ %1 ] não encontrada no diretório: %2.")
                        .arg(QString::fromUtf8(modelo), pasta)
                 << QString::fromUtf8("SOLUÇÃO: Atualize os Arquivos Auxiliares(AUXTD).") << QString();
    EXPECT_EQ(m.mErroLista, esperado);
    // The entity condition is set even when templates are missing.
    EXPECT_EQ(m.FILTRO_EMPRESA, QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' "));
}

TEST_F(FixtureLicon, CheckOfChoicesAndDates)
{
    modelosVazios();
    struct Caso {
        const char* fim;
        const char* empresa;
        const char* grupo;
        int modo;
        QStringList linhas;
        const char* filtro;   // the condition left (null: unchanged)
    };
    const QString semEntidade = QString::fromUtf8("Entidade Contábil não Informada.");
    const QString semGrupo = QString::fromUtf8("Grupo de Entidade Contábil não Informado.");
    const QString semData = QString::fromUtf8("Data Final não Informada ou Inválida.");
    const Caso casos[] = {
        {"31/03/2024", "1", "", 0, {}, " AND TABEMPRESA.EMPRESA = '1' "},
        {"31/03/2024", " 2", "", 0, {}, " AND TABEMPRESA.EMPRESA = '2' "},
        {"31/03/2024", "", "5", 0, {semEntidade, ""}, nullptr},
        {"31/03/2024", "1", "", 1, {semGrupo, ""}, nullptr},
        {"31/03/2024", "", "5", 1, {}, " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)"},
        // The code is a whole number: a typed condition never reaches SQL.
        {"31/03/2024", "1' OR '1'='1", "", 0,
         {QString::fromUtf8("Entidade Contábil Inválida: \"1' OR '1'='1\"."), ""}, nullptr},
        {"31/03/2024", "", "5 OR 1=1", 1,
         {QString::fromUtf8("Grupo de Entidade Contábil Inválido: \"5 OR 1=1\"."), ""}, nullptr},
        {"", "1", "", 0, {semData, ""}, " AND TABEMPRESA.EMPRESA = '1' "},
        {"  /  /    ", "1", "", 0, {semData, ""}, " AND TABEMPRESA.EMPRESA = '1' "},
        {"31/02/2024", "", "", 0, {semEntidade, "", semData, ""}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fim) + " | " + c.empresa + " | " + c.grupo);
        TdmLicon m;
        m.FILTRO_EMPRESA = QStringLiteral("antes");
        EXPECT_EQ(m.TEM_ERRO(QString::fromUtf8(c.fim), QString::fromUtf8(c.empresa), QString::fromUtf8(c.grupo), c.modo),
                  !c.linhas.isEmpty());
        EXPECT_EQ(m.mErroLista, c.linhas);
        EXPECT_EQ(m.FILTRO_EMPRESA, c.filtro ? QString::fromUtf8(c.filtro) : QStringLiteral("antes"));
    }
    EXPECT_TRUE(caixas.isEmpty());
}

TEST_F(FixtureLicon, AGroupWithoutEntitiesStopsTheRunAfterItsMessage)
{
    modelosVazios();
    TdmLicon& m = modulo();
    m.FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '2' ");
    EXPECT_TRUE(m.TEM_ERRO(kFim, {}, QStringLiteral("9"), 1));
    EXPECT_TRUE(m.mErroLista.isEmpty());
    EXPECT_EQ(caixas, QStringList({QString::fromUtf8("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!")}));
    EXPECT_EQ(m.FILTRO_EMPRESA, QStringLiteral(" AND TABEMPRESA.EMPRESA = '2' "));
}

// A workbook's name is made of its record's own columns: a tender's of its
// modality, process and number, a contract's of its tender, with "_" for
// what a file name cannot hold, as the names always were ("MAT / SERV" is
// "MAT _ SERV"); then the record's code as stored (a tender's court record,
// a contract's CODIGO), whatever other records there are. A code of
// characters a file name takes
// keeps its text; what a file name cannot hold, control characters and the
// escape "%" itself become "%" and two hex digits, so that no two codes
// give one name: "0001/24" and "0001_24", ".." and "__", " 001/24" and
// "001/24" each have their own.
TEST(LiconTextos, OutputNamesAreOneToOneFunctionsOfTheirRecords)
{
    const QList<licon::ConfiguracaoLicon>& tipos = licon::ConfiguracoesLicon();
    const licon::ConfiguracaoLicon& porItens = tipos[1];
    const licon::ConfiguracaoLicon& contratoPorLotes = tipos[3];
    const licon::ConfiguracaoLicon& contratoPorItens = tipos[4];
    struct Caso {
        const licon::ConfiguracaoLicon& tipo;
        QVariantMap colunas;
        QString nome;
    };
    const QVariantMap licitacao{{"NLICITACAO", "102"}, {"MODALIDADE", "MAT / SERV - TOMADA"}, {"NR_PROCESSO", "000034"},
                                {"ANO_LICITACAO", "2024"}, {"NR_LICITACAO", "34"}};
    auto comColuna = [](QVariantMap colunas, const char* coluna, const QString& valor) {
        colunas[QString::fromLatin1(coluna)] = valor;
        return colunas;
    };
    const QVariantMap contrato{{"CODIGO", "0001/24"}, {"ANO_LICITACAO", "2024"}, {"NR_LICITACAO", "12"}};
    auto comCodigo = [&](const QString& codigo) { return comColuna(contrato, "CODIGO", codigo); };
    const Caso casos[] = {
        {porItens, licitacao, "Licitacao_por_itens_Modalidade_MAT _ SERV - TOMADA_Proc_000034_AnoNro_2024_34_102.xls"},
        // the same tender numbers in another entity: another court record
        {porItens, comColuna(licitacao, "NLICITACAO", "104"),
         "Licitacao_por_itens_Modalidade_MAT _ SERV - TOMADA_Proc_000034_AnoNro_2024_34_104.xls"},
        {porItens, comColuna(comColuna(licitacao, "MODALIDADE", QStringLiteral("MAT\tSERV\x1B") + QChar(0x7F) + QChar(0x85)),
                             "NLICITACAO", "103"),
         "Licitacao_por_itens_Modalidade_MAT_SERV____Proc_000034_AnoNro_2024_34_103.xls"},
        // the columns keep "_" and "%": the court record at the end tells the tenders apart
        {porItens, comColuna(comColuna(licitacao, "MODALIDADE", "A_B%:.."), "NLICITACAO", "105"),
         "Licitacao_por_itens_Modalidade_A_B%_.._Proc_000034_AnoNro_2024_34_105.xls"},
        {porItens, comColuna(comColuna(licitacao, "NR_PROCESSO", ".."), "NLICITACAO", "106"),
         "Licitacao_por_itens_Modalidade_MAT _ SERV - TOMADA_Proc____AnoNro_2024_34_106.xls"},
        {contratoPorLotes, contrato, "Contrato_por_lotes_2024_12_0001_24.xls"},
        {contratoPorItens, contrato, "Contrato_por_itens_2024_12_0001_24.xls"},
        {contratoPorLotes, comCodigo("0001_24"), "Contrato_por_lotes_2024_12_0001%5F24.xls"},
        {contratoPorLotes, comCodigo("0001:24"), "Contrato_por_lotes_2024_12_0001%3A24.xls"},
        {contratoPorLotes, comCodigo(" 001/24"), "Contrato_por_lotes_2024_12_ 001_24.xls"},
        {contratoPorLotes, comCodigo("001/24"), "Contrato_por_lotes_2024_12_001_24.xls"},
        {contratoPorLotes, comCodigo(".."), "Contrato_por_lotes_2024_12_...xls"},
        {contratoPorLotes, comCodigo("__"), "Contrato_por_lotes_2024_12_%5F%5F.xls"},
        {contratoPorLotes, comCodigo("0001%2F24"), "Contrato_por_lotes_2024_12_0001%252F24.xls"},
        {contratoPorLotes, comCodigo("0002-24"), "Contrato_por_lotes_2024_12_0002-24.xls"},
        {contratoPorLotes, comCodigo(QStringLiteral("00\t1")), "Contrato_por_lotes_2024_12_00%091.xls"},
        {contratoPorItens, comCodigo("0009/23"), "Contrato_por_itens_2024_12_0009_23.xls"},
        {contratoPorItens, comColuna(comCodigo("x"), "ANO_LICITACAO", "24/1"), "Contrato_por_itens_24_1_12_x.xls"},
    };
    QSet<QString> nomes;
    for (const Caso& c : casos) {
        const QString nome =
            licon::NomeArquivo(c.tipo, [&](const QString& coluna) { return c.colunas.value(coluna).toString(); });
        EXPECT_EQ(nome, c.nome);
        EXPECT_FALSE(nomes.contains(nome)) << nome.toStdString();
        nomes.insert(nome);
    }
}

// A record as the messages and the listing show it: a code quoted as
// stored, a tender with its court record, so two records never read alike.
TEST(LiconTextos, NoTwoRecordsReadAlike)
{
    const struct {
        QString codigo;
        const char* citado;
    } casos[] = {
        {"001/24", "'001/24'"},     {" 001/24", "' 001/24'"},       {"001/24 ", "'001/24 '"},
        {"0'1", "'0''1'"},          {"", "''"},                    {QStringLiteral("00\t1"), "'00'#9'1'"},
        {QStringLiteral("00 1"), "'00 1'"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(licon::CodigoCitado(c.codigo), QString::fromUtf8(c.citado));
    EXPECT_EQ(licon::RotuloContrato(QStringLiteral(" 001/24")), QStringLiteral("Contrato ' 001/24'"));
    EXPECT_EQ(licon::RotuloLicitacao(QStringLiteral("4"), QStringLiteral("2024"), QStringLiteral("1008")),
              QString::fromUtf8("Licitação 4/2024, registro 1008"));
}

TEST(LiconTextos, CellTexts)
{
    testsupport::pinBrazilianFormat();
    EXPECT_EQ(licon::TextoCelula(QVariant()), QString());
    EXPECT_EQ(licon::TextoCelula(QVariant(1234.5)), QStringLiteral("1234,5"));
    EXPECT_EQ(licon::TextoCelula(QVariant(10.0)), QStringLiteral("10"));
    EXPECT_EQ(licon::TextoCelula(QVariant(QDateTime(QDate(2024, 2, 5), QTime(0, 0)))), QStringLiteral("05/02/2024"));
    EXPECT_EQ(licon::TextoCelula(QVariant(QDateTime(QDate(2024, 2, 5), QTime(9, 30)))),
              QStringLiteral("05/02/2024 09:30:00"));
    EXPECT_EQ(licon::TextoCelula(QVariant(QStringLiteral("Compras   "))), QStringLiteral("Compras"));
    EXPECT_EQ(licon::TextoCelula(QVariant(qlonglong(12))), QStringLiteral("12"));

    EXPECT_EQ(licon::ComCondicao(QStringLiteral("x [condicao a.] y [condicao l.]"),
                                 QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)")),
              QStringLiteral("x  AND (a.EMPRESA=1 OR a.EMPRESA=2) y  AND (l.EMPRESA=1 OR l.EMPRESA=2)"));
    EXPECT_EQ(licon::ComCondicao(QStringLiteral("x [condicao a.]"), {}), QStringLiteral("x "));
}

} // namespace
