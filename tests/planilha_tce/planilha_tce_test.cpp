// Court expense spreadsheet: the events of the fixture's year by kind, a
// payment with a discount as two rows, and the workbook Calc fills (captions
// in bold, widths, entity lines, date and currency cells, codes as text),
// with the run's three messages; the file as a reader finds it (sheet
// "Plan1", Arial, the widths in characters); the progress moving with the
// rows; a folder that does not take the file named with the reason; a
// payment reversal counted as the expense annexes count it; an existing
// file replaced only when the user agrees; control characters of the
// registrations as blanks.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "../planilhas_anuais/fixture_planilhas.h"
#include "arquivos.h"
#include "biff.h"
#include "calc.h"
#include "court_exports/UPlanilhaTCETransferencia.h"
#include "court_exports/uDm_PlanilhaTCE.h"
#include "platform/spreadsheet.h"
#include "platform/ui/messagebox.h"
#include "platform/workbook.h"
#include "reports/uAnexosDespesa.h"

namespace {

using court_exports::EscolhasPlanilhaTCE;

class PlanilhaTCE : public FixturePlanilhas {
protected:
    void SetUp() override
    {
        FixturePlanilhas::SetUp();
        despesas();
        dm.GravaConexao(&conexao);
    }
    // "ORDEM:EMPENHO:SUB" of every row.
    QStringList eventos(const EscolhasPlanilhaTCE& e)
    {
        dm.preparaDadosPlanilha(e.empresa, e.inicio, e.fim, e.restos, e.pagamentos);
        QStringList r;
        for (platform::ClientDataSet& c = dm.cdsDESPESA; !c.Eof(); c.Next())
            r << c.FieldByName("ORDEM").AsString() + ":" + c.FieldByName("NEMPG").AsString() + ":"
                     + c.FieldByName("SUB").AsString();
        dm.cdsDESPESA.Close();
        return r;
    }
    EscolhasPlanilhaTCE ano() const { return {QString(), QDate(2024, 1, 1), QDate(2024, 12, 31), false, false}; }
    TdmPlanilhaExcel dm;
};

TEST_F(PlanilhaTCE, EventsByKindAndOptions)
{
    // commitment, liquidation, discount, payment of 100; commitment and
    // annulment of 101 (budget sheets only: 102 and 103 are extra-budgetary)
    EXPECT_EQ(eventos(ano()), (QStringList{"1:100:0", "2:100:1", "3:100:1", "4:100:1", "1:101:0", "5:101:0"}));
    EscolhasPlanilhaTCE so = ano();
    so.pagamentos = true;
    EXPECT_EQ(eventos(so), (QStringList{"3:100:1", "4:100:1"}));
    EscolhasPlanilhaTCE restos = ano();
    restos.restos = true;
    restos.inicio = QDate(2023, 1, 1);
    EXPECT_EQ(eventos(restos).filter(":102:"), QStringList{"1:102:0"});
    EscolhasPlanilhaTCE outra = ano();
    outra.empresa = "2";
    EXPECT_TRUE(eventos(outra).isEmpty());
    outra.empresa = " 1 ";
    EXPECT_EQ(eventos(outra).size(), 6);
}

TEST_F(PlanilhaTCE, PaymentWithDiscountGivesTwoRows)
{
    EscolhasPlanilhaTCE so = ano();
    dm.preparaDadosPlanilha(so.empresa, so.inicio, so.fim, false, true);
    platform::ClientDataSet& c = dm.cdsDESPESA;
    ASSERT_EQ(c.RecordCount(), 2);
    EXPECT_EQ(c.FieldByName("ORDEM").AsInteger(), 3);
    EXPECT_DOUBLE_EQ(c.FieldByName("VOUTROS").AsFloat(), 130.0);
    EXPECT_DOUBLE_EQ(c.FieldByName("VPAG").AsFloat(), 0.0);
    EXPECT_EQ(c.FieldByName("ORD_PAG").AsString().trimmed(), "7");
    EXPECT_EQ(c.FieldByName("CONTA_BANCARIA").AsString().trimmed(), "C1");
    c.Next();
    EXPECT_EQ(c.FieldByName("ORDEM").AsInteger(), 4);
    EXPECT_DOUBLE_EQ(c.FieldByName("VPAG").AsFloat(), 1000.0);
    EXPECT_DOUBLE_EQ(c.FieldByName("VLIQUIDO").AsFloat(), 870.0);
    EXPECT_DOUBLE_EQ(c.FieldByName("VOUTROS").AsFloat(), 0.0);
    for (const char* zero : {"VIR", "VISS", "VINSS", "VRPPS"})
        EXPECT_DOUBLE_EQ(c.FieldByName(zero).AsFloat(), 0.0) << zero;
}

// A payment made, reversed (a negative apportionment row) and made again in
// March: the sheet lists the reversal as a negative payment, so its gross
// payments of the month are what the instalment's payment was, as the
// expense annexes TC-05 (instalments) and TC-11 (payments view) count it.
TEST_F(PlanilhaTCE, PaymentReversalCountsAsTheExpenseAnnexesCountIt)
{
    // The annexes read March of the installation's exercise.
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER) VALUES (1, 'PE', '2024')");
    exec("INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO')");
    exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '001', 'GABINETE')");
    exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('02001001', 'GABINETE DO PREFEITO')");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, DESCO, ANULA, CONTA, "
         "CHEQN, EMPRESA) VALUES (2, 8, 1, 1, 100, 1, '2024-03-16', -1000, 0, 0, 'C1', '000123', 1)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, DESCO, ANULA, CONTA, "
         "CHEQN, EMPRESA) VALUES (3, 9, 1, 1, 100, 1, '2024-03-17', 1000, 0, 0, 'C1', '000124', 1)");
    const EscolhasPlanilhaTCE marco{QString(), QDate(2024, 3, 1), QDate(2024, 3, 31), false, true};
    dm.preparaDadosPlanilha(marco.empresa, marco.inicio, marco.fim, marco.restos, marco.pagamentos);
    double pago = 0, liquido = 0, descontos = 0;
    QStringList ordens;
    for (platform::ClientDataSet& c = dm.cdsDESPESA; !c.Eof(); c.Next()) {
        pago += c.FieldByName("VPAG").AsFloat();
        liquido += c.FieldByName("VLIQUIDO").AsFloat();
        descontos += c.FieldByName("VOUTROS").AsFloat();
        if (c.FieldByName("ORDEM").AsInteger() == 4)
            ordens << c.FieldByName("ORD_PAG").AsString().trimmed() + ":" + c.FieldByName("VPAG").AsString();
    }
    dm.cdsDESPESA.Close();
    EXPECT_EQ(ordens, (QStringList{"7:1000", "8:-1000", "9:1000"}));
    EXPECT_DOUBLE_EQ(pago, 1000);
    EXPECT_DOUBLE_EQ(descontos, 130);
    EXPECT_DOUBLE_EQ(liquido, 870);

    for (const auto& [anexo, configuracao] : {std::pair{"TC-05", reports::ConfiguracaoAnexo_V()},
                                              std::pair{"TC-11", reports::ConfiguracaoAnexo_XI()}}) {
        SCOPED_TRACE(anexo);
        reports::TdmAnexoConsulta m(configuracao);
        m.GravaConexao(&conexao);
        m.FormTag = 3;
        platform::report::MemoryTable t;
        m.Consulta(t);
        double pagoNoMes = 0;
        for (int i = 0; i < t.rowCount(); ++i)
            pagoNoMes += t.row(i).value("PAGOSMES").toDouble();
        EXPECT_DOUBLE_EQ(pagoNoMes, pago);
        m.GravaConexao(nullptr);
    }
}

TEST_F(PlanilhaTCE, WorkbookFilledByCalcAndTheRunsMessages)
{
    NEED_CALC(calc);
    platform::ui::RecordingSink caixas;
    court_exports::AcompanhaTransferencia nada;
    const QString arquivo = pasta.filePath("tribunal.xls");

    ASSERT_TRUE(court_exports::TransfereParaPlanilha(dm, ano(), arquivo, true, nada, calc));
    ASSERT_EQ(caixas.texts(), QStringList{"Fim da Exportação! Planilha salva em:\r\r" + arquivo});

    const platform::Workbook w = platform::Workbook::open(arquivo);
    ASSERT_EQ(w.rowCount(), 8);   // captions, entity line, six events
    EXPECT_EQ(w.text(1, 1), "EMPENHO");
    EXPECT_EQ(w.text(1, 4), QString::fromUtf8("DATA LIQUIDAÇÃO"));
    EXPECT_EQ(w.text(1, 32), QString::fromUtf8("CONTA BANCÁRIA"));
    EXPECT_EQ(w.text(2, 1), "ENTIDADE: PREFEITURA");
    EXPECT_EQ(w.cell(2, 2), QVariant());
    // the commitment: date cell, codes kept as text without the apostrophe
    EXPECT_EQ(w.cell(3, 1), QVariant(QString("100")));
    EXPECT_EQ(w.cell(3, 3), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(w.cell(3, 4), QVariant());
    EXPECT_EQ(w.cell(3, 8), QVariant(QString("ANA")));
    // A line break in the history is a blank per character, as in the court's text files.
    EXPECT_EQ(w.cell(3, 15), QVariant(QString("Folha  de março")));
    EXPECT_EQ(w.cell(3, 16), QVariant(QString("02001001")));
    EXPECT_EQ(w.cell(3, 17), QVariant(QString("04.122")));
    EXPECT_EQ(w.cell(3, 19), QVariant(QString("3.1.90.11.00")));
    EXPECT_EQ(w.cell(3, 20), QVariant(1000.0));
    EXPECT_EQ(w.cell(3, 30), QVariant(QString("12/2024")));
    // the discount and the payment
    EXPECT_EQ(w.cell(5, 5), QVariant(QDate(2024, 3, 15)));
    EXPECT_EQ(w.cell(5, 28), QVariant(130.0));
    EXPECT_EQ(w.cell(5, 31), QVariant(QString("7")));
    EXPECT_EQ(w.cell(6, 22), QVariant(1000.0));
    EXPECT_EQ(w.cell(6, 29), QVariant(870.0));
    EXPECT_EQ(w.cell(6, 24), QVariant(0.0));
    EXPECT_EQ(w.cell(8, 6), QVariant(QDate(2024, 4, 25)));
    EXPECT_EQ(w.cell(8, 23), QVariant(-50.0));

    // bold captions and entity line, the widths, as Calc reads the file
    auto aberta = calc->openWorkbook(arquivo);
    platform::Worksheet s = aberta->sheet(1);
    EXPECT_TRUE(s.isBold("A1"));
    EXPECT_TRUE(s.isBold("AF1"));
    EXPECT_TRUE(s.isBold("A2"));
    EXPECT_FALSE(s.isBold("A3"));
    for (int c = 1; c <= court_exports::kColunasPlanilhaTCE; ++c)
        EXPECT_NEAR(s.columnWidth(c), court_exports::kColunasTCE[c - 1].largura, 1) << c;
    aberta->close();

    // As a reader finds the file: the sheet "Plan1", Arial as the default
    // font, and each width in its characters plus Excel's margin (5/7 of a
    // digit), relative to that font.
    const testsupport::BiffLook look = testsupport::readBiffLook(arquivo);
    EXPECT_EQ(look.sheets, QStringList{"Plan1"});
    ASSERT_FALSE(look.fonts.isEmpty());
    EXPECT_EQ(look.fonts.first(), "Arial");
    for (int c = 1; c <= court_exports::kColunasPlanilhaTCE; ++c)
        EXPECT_NEAR(look.columnWidths.value(c - 1), court_exports::kColunasTCE[c - 1].largura + 5.0 / 7.0, 0.2)
            << court_exports::kColunasTCE[c - 1].titulo;

    // nothing in the period
    caixas.boxes.clear();
    EscolhasPlanilhaTCE vazio = ano();
    vazio.inicio = vazio.fim = QDate(2024, 7, 1);
    EXPECT_FALSE(court_exports::TransfereParaPlanilha(dm, vazio, pasta.filePath("vazio.xls"), true, nada, calc));
    EXPECT_EQ(caixas.texts(), QStringList{"Sem Dados para Exportar..."});
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("vazio.xls")));

    // a folder that does not take the file: the run's own text, then the
    // file and the reason; no file
    struct Caso {
        QString arquivo;
        const char* motivo;
    };
    for (const Caso& c : {Caso{pasta.filePath("nao/existe.xls"), "Arquivo ou pasta não encontrado"},
                          Caso{"/sys/tribunal.xls", "Permissão negada"}}) {
        caixas.boxes.clear();
        EXPECT_FALSE(court_exports::TransfereParaPlanilha(dm, ano(), c.arquivo, true, nada, calc));
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Ocorreu erro ao executar a transferência\r\r"
                                                                "Não foi possível gravar o arquivo %1: %2.")
                                                  .arg(c.arquivo, QString::fromUtf8(c.motivo))});
        EXPECT_FALSE(QFileInfo::exists(c.arquivo));
    }
}

// A supplier's name with TAB, ESC and DEL: each is a blank in its cell, as
// in the court's fixed-width files (the court reads this sheet too). Before,
// the cell held them as they were.
TEST_F(PlanilhaTCE, ControlCharactersOfTheRegistrationsAreBlanksInTheCells)
{
    NEED_CALC(calc);
    platform::ui::RecordingSink caixas;
    court_exports::AcompanhaTransferencia nada;
    exec(QStringLiteral("UPDATE DESFOR SET NOME = :NOME, ENDER = :ENDER WHERE CODIF = 1"),
         {{"NOME", QStringLiteral("ANA\tMARIA\x1B") + QChar(0x7F) + QStringLiteral("SILVA")},
          {"ENDER", QStringLiteral("RUA\x01\x1F""A")}});
    const QString arquivo = pasta.filePath("tribunal.xls");
    ASSERT_TRUE(court_exports::TransfereParaPlanilha(dm, ano(), arquivo, true, nada, calc));
    const platform::Workbook w = platform::Workbook::open(arquivo);
    EXPECT_EQ(w.cell(3, 8), QVariant(QStringLiteral("ANA MARIA  SILVA")));
    EXPECT_EQ(w.cell(3, 10), QVariant(QStringLiteral("RUA  A")));
}

// The file is named by the period alone, so another entity's sheet of the
// same period may be there: where the sheet is saved (Calc without a window)
// the screen asks before replacing it, and a run that always saves (the
// headless command) replaces it and says so.
TEST_F(PlanilhaTCE, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    NEED_CALC(calc);
    ASSERT_FALSE(calc->canShowDocuments());
    platform::ui::RecordingSink caixas;
    court_exports::AcompanhaTransferencia nada;
    const QString arquivo = pasta.filePath("PlanilhaTCE_20240101_20241231.xls");
    auto anterior = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray daEntidade2 = testsupport::planilhaAnterior("planilha da entidade 2");
    testsupport::escreve(arquivo, daEntidade2);
    const QString pergunta = QString::fromUtf8("O arquivo já existe:\r\r%1\r\rDeseja substituí-lo?").arg(arquivo);

    caixas.answers = {platform::ui::mrNo};
    EXPECT_FALSE(court_exports::TransfereParaPlanilha(dm, ano(), arquivo, false, nada, calc));
    EXPECT_EQ(caixas.texts(), QStringList{pergunta});
    EXPECT_EQ(caixas.boxes.at(0).defaultButton, platform::ui::btNo);
    EXPECT_EQ(anterior(), daEntidade2);

    const QString substituida = QString::fromUtf8("Fim da Exportação! Planilha salva em:\r\r%1\r\r"
                                                  "O arquivo que já existia foi substituído.").arg(arquivo);
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes};
    EXPECT_TRUE(court_exports::TransfereParaPlanilha(dm, ano(), arquivo, false, nada, calc));
    EXPECT_EQ(caixas.texts(), (QStringList{pergunta, substituida}));
    EXPECT_EQ(platform::Workbook::open(arquivo).rowCount(), 8);

    caixas.boxes.clear();
    EXPECT_TRUE(court_exports::TransfereParaPlanilha(dm, ano(), arquivo, true, nada, calc));
    EXPECT_EQ(caixas.texts(), QStringList{substituida});
}

// The progress bar moves while the rows go to Calc, not only at the end.
TEST_F(PlanilhaTCE, ProgressMovesWithTheRows)
{
    NEED_CALC(calc);
    for (int i = 0; i < 300; ++i)
        exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) "
                            "VALUES (%1, %1, 11, 2, '2024-06-01', 10, 'OR')")
                 .arg(1000 + i));
    class Registro : public court_exports::AcompanhaTransferencia {
    public:
        void inicio(int total) override { this->total = total; }
        void avanca(int feitos) override { posicoes << feitos; }
        void fim() override { fimComPosicoes = int(posicoes.size()); }
        int total = 0;
        QList<int> posicoes;
        int fimComPosicoes = -1;
    } progresso;
    platform::ui::RecordingSink caixas;
    ASSERT_TRUE(court_exports::TransfereParaPlanilha(dm, ano(), pasta.filePath("progresso.xls"), true, progresso, calc));
    ASSERT_EQ(progresso.total, 306);
    ASSERT_GE(progresso.posicoes.size(), 4) << "the bar moved only at the end";
    EXPECT_TRUE(std::is_sorted(progresso.posicoes.begin(), progresso.posicoes.end()));
    EXPECT_LT(progresso.posicoes.first(), progresso.total / 3);
    EXPECT_EQ(progresso.posicoes.last(), progresso.total);
    EXPECT_EQ(progresso.fimComPosicoes, progresso.posicoes.size());
}

} // namespace
