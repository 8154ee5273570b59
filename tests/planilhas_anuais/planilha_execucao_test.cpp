// The run of a yearly sheet on a real Calc: the workbook read back (captions,
// one row per record, text cells kept as typed, the sheet named "Plan1"), an
// empty period giving the captions only and announced, the checks of the
// fields with their messages (a folder that does not take the file among
// them, before any work), the question before replacing a file, a failure
// that leaves the earlier file and names the reason, and the ".xls" added
// only when missing.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "calc.h"
#include "core/uFuncoes.h"
#include "fixture_planilhas.h"
#include "platform/spreadsheet.h"
#include "platform/ui/messagebox.h"
#include "platform/workbook.h"
#include "reports/uDm_Anexo_Anuais.h"
#include "reports/uDm_Anexo_anuais_II.h"

namespace {

using namespace reports;

// Records progress callbacks: every caption in order, the last maximum, and how many times fim
// ran; -1 means maximo was never called.
class Contagem : public AcompanhaPlanilha {
public:
    void legenda(const QString& t) override { legendas << t; }
    void maximo(int m) override { maximoVisto = m; }
    void fim() override { ++fins; }
    QStringList legendas;
    int maximoVisto = -1;
    int fins = 0;
};

// The caption has an embedded '\r' and is expected back unchanged as the first legend.
const QString kCarga = QStringLiteral("Carregando Dados...\r Pode demorar.");

TEST_F(FixturePlanilhas, YearlySheetThroughCalc)
{
    NEED_CALC(calc);
    // Both ledgers are loaded because the same test runs the commitments sheet and the revenue
    // sheet.
    despesas();
    receitas();
    platform::ui::RecordingSink caixas;
    TdmAnexo_ANUAIS empenhos;
    empenhos.GravaConexao(&conexao);
    const QString arquivo = pasta.filePath("empenhos.xls");
    Contagem acompanha;
    ASSERT_TRUE(ExecutaPlanilhaAnual(empenhos, QDate(2024, 1, 1), QDate(2024, 12, 31), arquivo, kCarga, acompanha, calc));
    EXPECT_EQ(caixas.texts(), QStringList{"Arquivo Criado com Sucesso:\r\r" + arquivo});
    EXPECT_EQ(acompanha.legendas, (QStringList{kCarga, "Gerando Planilha..."}));
    // Six is the number of records for 2024: three for commitment 100, two for 101 and one for
    // 103.
    EXPECT_EQ(acompanha.maximoVisto, 6);
    EXPECT_EQ(acompanha.fins, 1);

    // Workbook rows and columns count from 1; row 1 holds the captions, so six records give
    // rowCount 7.
    const platform::Workbook w = platform::Workbook::open(arquivo);
    EXPECT_EQ(w.sheetNames(), QStringList{"Plan1"});
    EXPECT_EQ(w.rowCount(), 7);
    EXPECT_EQ(w.text(1, 1), "EMPENHO");
    EXPECT_EQ(w.text(1, 18), "");
    EXPECT_EQ(w.text(1, 29), "HISTORICO");
    EXPECT_EQ(w.cell(2, 1), QVariant(QString("100")));
    EXPECT_EQ(w.cell(2, 4), QVariant(QDate(2024, 3, 5)));
    // A date column with no value on that row reads back as an empty QVariant, not as an empty
    // text.
    EXPECT_EQ(w.cell(2, 5), QVariant());
    EXPECT_EQ(w.cell(3, 5), QVariant(QDate(2024, 3, 10)));
    EXPECT_EQ(w.cell(4, 6), QVariant(QDate(2024, 3, 15)));
    EXPECT_EQ(w.cell(4, 21), QVariant(1000.0));
    // A value with spaces or leading zeros stays text: " 12/2024 " and "000123" are not turned
    // into numbers.
    EXPECT_EQ(w.cell(2, 22), QVariant(QString(" 12/2024 ")));   // stays text
    EXPECT_EQ(w.cell(2, 24), QVariant(QString("000123")));
    EXPECT_EQ(w.cell(2, 7), QVariant(QString("123.456.789-01")));

    // The revenue sheet: amounts and dates as texts.
    Tdm_Anexo_anuais_II receita;
    receita.GravaConexao(&conexao);
    caixas.boxes.clear();
    const QString arquivoReceita = pasta.filePath("receita.xls");
    ASSERT_TRUE(ExecutaPlanilhaAnual(receita, QDate(2024, 1, 1), QDate(2024, 12, 31), arquivoReceita, kCarga, acompanha, calc));
    const platform::Workbook r = platform::Workbook::open(arquivoReceita);
    // In the revenue sheet the date comes from DTREC (09/02, not the 10/02 posting date) and, like
    // the amount, is written as text.
    EXPECT_EQ(r.cell(2, 2), QVariant(QString(" 09/02/2024")));
    EXPECT_EQ(r.cell(2, 6), QVariant(QString("1.000,00")));
    EXPECT_EQ(r.cell(2, 15), QVariant(1.0));

    // An empty period: the captions only, saved and announced.
    caixas.boxes.clear();
    const QString vazio = pasta.filePath("vazio.xls");
    // No commitment falls in 2025, so only the caption row is written, with the same 29 columns as
    // a data row.
    ASSERT_TRUE(ExecutaPlanilhaAnual(empenhos, QDate(2025, 1, 1), QDate(2025, 12, 31), vazio, kCarga, acompanha, calc));
    EXPECT_EQ(caixas.texts(), QStringList{"Arquivo Criado com Sucesso:\r\r" + vazio});
    const platform::Workbook v = platform::Workbook::open(vazio);
    EXPECT_EQ(v.rowCount(), 1);
    EXPECT_EQ(v.columnCount(), 29);

    // A failure while saving (the target is a folder): the error shown, the
    // wait form gone, no file left.
    caixas.boxes.clear();
    // A folder named like the target makes the save step fail.
    QDir(pasta.path()).mkdir("pasta.xls");
    Contagem falhou;
    EXPECT_FALSE(ExecutaPlanilhaAnual(empenhos, QDate(2024, 1, 1), QDate(2024, 12, 31), pasta.filePath("pasta.xls"),
                                      kCarga, falhou, calc));
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes.at(0).text.startsWith("Não foi possível salvar a planilha"));
    // fim still runs once when saving fails.
    EXPECT_EQ(falhou.fins, 1);
    // The listing includes hidden ".*.xls" names, so it also shows that nothing besides the three
    // earlier files is left.
    EXPECT_EQ(QDir(pasta.path()).entryList({"*.xls*", ".*.xls"}, QDir::Files | QDir::Hidden),
              (QStringList{"empenhos.xls", "receita.xls", "vazio.xls"}));
}

// Each case expects the field that VerificaCamposPlanilha reports and either exactly one message
// or none; checks run path, start date, end date, then writing.
TEST(PlanilhaAnual, ChecksOfTheFieldsInOrder)
{
    platform::ui::RecordingSink caixas;
    QTemporaryDir pasta;
    const QString ok = pasta.filePath("a.xls");
    const QDate d(2024, 1, 1);
    struct Caso { QString caminho; QDate inicio, fim; CampoPlanilha campo; const char* texto; };
    const Caso casos[] = {
        {"", d, d, CampoPlanilha::Caminho, "Caminho do Arquivo não Informado ou Inválido."},
        {"   ", d, d, CampoPlanilha::Caminho, "Caminho do Arquivo não Informado ou Inválido."},
        {pasta.filePath("nao/existe.xls"), d, d, CampoPlanilha::Caminho, "Caminho do Arquivo não Informado ou Inválido."},
        {pasta.path(), d, d, CampoPlanilha::Caminho, "Caminho do Arquivo não Informado ou Inválido."},
        {ok, QDate(), QDate(), CampoPlanilha::DataInicial, "Data Inicial Inválida!"},
        {ok, d, QDate(), CampoPlanilha::DataFinal, "Data Final Inválida!"},
        {"/sys/anual.xls", d, d, CampoPlanilha::Caminho,
         "Não foi possível gravar o arquivo /sys/anual.xls: Permissão negada."},
        {ok, d, d, CampoPlanilha::Nenhum, nullptr},
    };
    for (const Caso& c : casos) {
        caixas.boxes.clear();
        EXPECT_EQ(VerificaCamposPlanilha(c.caminho, c.inicio, c.fim), c.campo) << c.caminho.toStdString();
        EXPECT_EQ(caixas.texts(), c.texto ? QStringList{QString::fromUtf8(c.texto)} : QStringList());
    }
}

TEST(PlanilhaAnual, ReplacingAFileIsAsked)
{
    platform::ui::RecordingSink caixas;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("a.xls");
    EXPECT_TRUE(PodeGravarArquivo(arquivo));
    EXPECT_TRUE(caixas.boxes.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Answers are used in order: the first question is declined, so it returns false, and the
    // second is accepted, so it returns true.
    caixas.answers = {platform::ui::mrNo, platform::ui::mrYes};
    EXPECT_FALSE(PodeGravarArquivo(arquivo));
    EXPECT_TRUE(PodeGravarArquivo(arquivo));
    ASSERT_EQ(caixas.boxes.size(), 2);
    EXPECT_TRUE(caixas.boxes.at(0).text.contains(arquivo));
    EXPECT_EQ(caixas.boxes.at(0).title, QString::fromUtf8("Confirmação"));
}

// The extension is compared regardless of case, and ".xlsx" does not count as ".xls", so ".xls" is
// appended to it.
TEST(PlanilhaAnual, XlsAddedOnlyWhenMissing)
{
    struct Caso { const char* escolhido; const char* caminho; };
    for (const Caso& c : {Caso{"/t/anual", "/t/anual.xls"}, Caso{"/t/anual.xls", "/t/anual.xls"},
                          Caso{"/t/ANUAL.XLS", "/t/ANUAL.XLS"}, Caso{"/t/anual.Xls", "/t/anual.Xls"},
                          Caso{"/t/anual.xlsx", "/t/anual.xlsx.xls"}})
        EXPECT_EQ(ComExtensaoXls(c.escolhido), c.caminho);
}

} // namespace
