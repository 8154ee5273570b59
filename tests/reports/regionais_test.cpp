// The regional tables (suppliers with address and tender, commitments per
// supplier, the typed tender processes, the extra annex of the month) and
// the regional selector, over small fixtures of exercise 2023.

#include <QApplication>
#include <algorithm>
#include <tuple>
#include <vector>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "fixture_relatorios.h"
#include "localeqt.h"
#include "teclado.h"
#include "platform/packet.h"
#include "platform/report/preview.h"
#include "platform/ui/messagebox.h"
#include "core/UAguardeVista.h"
#include "reports/SaidaFeita.h"
#include "reports/Tabela_1.h"
#include "reports/Tabela_3.h"
#include "reports/uDmAnexoExtra.h"
#include "reports/uDmTabela_III.h"
#include "reports/uDmTabelasRegionais.h"
#include "reports/uPE_REGIONAIS.h"

using namespace reports;

namespace {

// Gives the regional tests helpers that insert suppliers, commitments and liquidations into the
// fixture database. It also reads results back from a module's table, from the printed PDF and
// from its page count.
class Regionais : public FixtureRelatorios {
protected:
    // Points a module at the fixture connection, takes the reference month from FormTag (March by
    // default) and sends its PDF to saida.pdf in the test folder. It returns the same module, so a
    // caller can go on setting it in one expression.
    template <class M>
    M& prepara(M& m, int mes = 3)
    {
        m.GravaConexao(&conexao);
        m.FormTag = mes;
        m.ArquivoPdf = pasta.filePath(QStringLiteral("saida.pdf"));
        return m;
    }

    void fornecedor(int codif, const QString& nome, const QVariant& compl_ = {}, const QVariant& cidade = {},
                    const QVariant& uf = {}, const QVariant& cep = {})
    {
        exec("INSERT INTO DESFOR (CODIF, NOME, ENDER, COMPL, CEPCI, UF, CEP, INSMF) "
             "VALUES (:C, :N, 'Rua A, 10', :CO, :CI, :UF, :CEP, :DOC)",
             {{"C", codif}, {"N", nome}, {"CO", compl_}, {"CI", cidade}, {"UF", uf}, {"CEP", cep},
              {"DOC", QStringLiteral("00.000.000/0001-%1").arg(codif, 2, 10, QLatin1Char('0'))}});
    }

    // Dates come as dd/MM/yyyy. The type, breakdown and binding columns are fixed. The object text
    // carries the commitment number, the element defaults to 39 and the ficha defaults to 1.
    void empenho(int pkemp, int nempg, int codif, const QString& data, double valor, const QString& elemento = "39",
                 const QVariant& licit = {}, const QVariant& proclic = {}, int ficha = 1)
    {
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, ELEMENTO, DESDOBRO, LICIT, PROCLIC, "
             "VINGRUPO, VINCODIGO, PRODU) VALUES (:P, :N, :F, :C, :D, :V, 'OR', :E, '00', :L, :PL, '001', '000', :PR)",
             {{"P", pkemp}, {"N", nempg}, {"F", ficha}, {"C", codif}, {"D", QDate::fromString(data, "dd/MM/yyyy")},
              {"V", valor}, {"E", elemento}, {"L", licit}, {"PL", proclic},
              {"PR", QStringLiteral("Objeto do empenho %1").arg(nempg)}});
    }

    void liquidacao(int pkemp, int numsub, const QString& data, double valor, const QVariant& pagoEm = {},
                    double pago = 0)
    {
        // With no payment date, DTPAG is bound as a null of QDate type rather than an untyped
        // QVariant. Otherwise the date string is parsed as dd/MM/yyyy.
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (:P, :S, :D, :V, :DP, :VP)",
             {{"P", pkemp}, {"S", numsub}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"V", valor},
              {"DP", pagoEm.isNull() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate::fromString(pagoEm.toString(), "dd/MM/yyyy"))},
              {"VP", pago}});
    }

    static QString txt(const platform::report::MemoryTable& t, int linha, const char* campo)
    {
        // Trimmed, so padded character columns compare with plain literals.
        return t.row(linha).value(QLatin1String(campo)).toString().trimmed();
    }
    static double num(const platform::report::MemoryTable& t, int linha, const char* campo)
    {
        return t.row(linha).value(QLatin1String(campo)).toDouble();
    }
    // Whitespace runs are collapsed, so expected phrases match however the extracted text breaks
    // its lines.
    QString pdf() const { return textoPdf(pasta.filePath(QStringLiteral("saida.pdf"))).simplified(); }
    // Reads the page count from the "Pages:" line that pdfinfo prints, waiting up to 30 seconds.
    // It gives 0 when the tool fails or prints no such line.
    int paginas() const
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pasta.filePath(QStringLiteral("saida.pdf"))});
        p.waitForFinished(30000);
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
            if (l.startsWith(QLatin1String("Pages:")))
                return l.mid(6).trimmed().toInt();
        return 0;
    }
};

// ↓ on the last row of Tabela III's grid (or in the empty grid), as the user
// adds a process: the grid's new row, current.
QTableView* novaLinha(TTabela_III& tela)
{
    auto* grade = tela.findChild<QTableView*>("DBGrid1");
    const int linhas = grade->model()->rowCount();
    // With rows present, the current cell goes to the last row first, so the Down key adds a row
    // after it. In an empty grid the key is pressed straight away.
    if (linhas > 0)
        grade->setCurrentIndex(grade->model()->index(linhas - 1, 0));
    QTest::keyClick(grade, Qt::Key_Down);
    return grade;
}

} // namespace

// Empty parts drop out together with their " - " separator. The state is joined to what comes
// before it with "/", so a state and postcode alone give "Rua A/PE - 50000-000".
TEST(RegionaisTextos, AddressAndTenderOfOrigin)
{
    struct Caso { const char* compl_; const char* cidade; const char* uf; const char* cep; const char* esperado; };
    const Caso casos[] = {
        {"", "", "", "", "Rua A"},
        {"Sala 2", "Recife", "PE", "50000-000", "Rua A - Sala 2 - Recife/PE - 50000-000"},
        {"", "Recife", "", "", "Rua A - Recife"},
        {"", "", "PE", "50000-000", "Rua A/PE - 50000-000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EnderecoCompleto("Rua A", c.compl_, c.cidade, c.uf, c.cep), QString::fromUtf8(c.esperado));
    // A bare "DISPENSA" gives "não há". Any longer modality, even one starting with DISPENSA, is
    // joined to its process number.
    EXPECT_EQ(LicitacaoDeOrigem("DISPENSA", "3/23"), QStringLiteral("não há"));
    EXPECT_EQ(LicitacaoDeOrigem("DISPENSA DE LICITAÇÃO", "3/23"), QStringLiteral("DISPENSA DE LICITAÇÃO 3/23"));
    EXPECT_EQ(LicitacaoDeOrigem("PREGÃO", "12/23"), QStringLiteral("PREGÃO 12/23"));
}

TEST(RegionaisTextos, LastDayIsADateAndMonthTextHasTwoDigits)
{
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(UltimoDiaRegional(2, 2024), QDate(2024, 2, 29));
    EXPECT_EQ(UltimoDiaRegional(12, 2023), QDate(2023, 12, 31));
    EXPECT_EQ(MesRefRegional(12, 2023), QStringLiteral("12/2023"));
    EXPECT_EQ(MesRefRegional(3, 2023), QStringLiteral("03/2023"));
}

// Commitment 2 falls on 31 March, the last day, and is kept. Commitment 3 is dated April and
// commitment 4 has element 11, so both stay out.
TEST_F(Regionais, TabelaIListsSuppliersUpToTheMonthWithAddressAndTender)
{
    fornecedor(1, "ALFA COMERCIO", "Sala 2", "Recife", "PE", "50000-000");
    fornecedor(2, "BETA SERVICOS");
    empenho(1, 1, 1, "10/03/2023", 100, "39", "PREGÃO ELETRÔNICO", "12/23");
    empenho(2, 2, 2, "31/03/2023", 100, "30", "DISPENSA", "3/23");
    empenho(3, 3, 2, "01/04/2023", 100, "39", "CONVITE", "9/23");   // after March
    empenho(4, 4, 1, "10/03/2023", 100, "11", "CONVITE", "1/23");   // element 11: not listed
    TdmTabela_I m;
    prepara(m);
    m.abre();
    // One row per supplier: ALFA through commitment 1 and BETA through commitment 2. ALFA's second
    // commitment, of element 11, adds no row.
    ASSERT_EQ(m.qrTabela.rowCount(), 2);
    EXPECT_EQ(txt(m.qrTabela, 0, "NOME"), "ALFA COMERCIO");
    EXPECT_EQ(txt(m.qrTabela, 0, "CPENDERECO"), "Rua A, 10 - Sala 2 - Recife/PE - 50000-000");
    EXPECT_EQ(txt(m.qrTabela, 0, "CPLICITACAO"), QStringLiteral("PREGÃO ELETRÔNICO 12/23"));
    EXPECT_EQ(txt(m.qrTabela, 1, "CPENDERECO"), "Rua A, 10");
    // BETA's tender is the bare DISPENSA, so it reads "não há".
    EXPECT_EQ(txt(m.qrTabela, 1, "CPLICITACAO"), QStringLiteral("não há"));

    // Prints to the saida.pdf set by prepara, which pdf() reads back.
    m.imprime();
    const QString texto = pdf();
    for (const char* t : {"TABELA 1 - INFORMAÇÕES GERAIS", "PREFEITURA MUNICIPAL DE VILA NOVA", "03/2023",
                          "Rua A, 10 - Sala 2 - Recife/PE - 50000-000", "não há", "00.000.000/0001-01"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(Regionais, TabelaIIAmountsAndEveryCommitmentNumberInOrder)
{
    fornecedor(1, "ALFA COMERCIO");
    fornecedor(2, "BETA SERVICOS");
    // Commitments 12, 5 and 7 of ALFA: 5 is liquidated 60 and paid 40 in
    // March; 12 was committed in April and stays out.
    empenho(1, 12, 1, "01/03/2023", 100);
    // In March ALFA commits 100 + 100 + 50 = 250 under numbers 12, 5 and 7. Number 13 is dated
    // April and stays out.
    empenho(2, 5, 1, "02/03/2023", 100);
    empenho(3, 7, 1, "03/03/2023", 50);
    empenho(4, 13, 1, "03/04/2023", 70);
    // Commitment 5 is liquidated 60 and paid 40 within March.
    liquidacao(2, 1, "05/03/2023", 60, "06/03/2023", 40);
    // 500 commitments of BETA, numbers 1000000001 ... 1000000500: more
    // lines than a page holds in any usual font.
    for (int i = 1; i <= 500; ++i)
        empenho(100 + i, 1000000000 + i, 2, "15/03/2023", 1);
    TdmTabela_II m;
    prepara(m);
    m.abre();
    ASSERT_EQ(m.qrTabela.rowCount(), 2);
    // The list is ordered by number, 5, 7, 12, though the rows were inserted as 12, 5, 7.
    EXPECT_EQ(txt(m.qrTabela, 0, "LISTA"), "5, 7, 12");
    // Committed 250, liquidated 60, paid 40: 250 - 60, 60 - 40, 40.
    EXPECT_DOUBLE_EQ(num(m.qrTabela, 0, "EMPENHADO"), 190);
    // These are differences: 250 - 60 = 190 committed and not liquidated, and 60 - 40 = 20
    // liquidated and not paid.
    EXPECT_DOUBLE_EQ(num(m.qrTabela, 0, "LIQUIDADO"), 20);
    EXPECT_DOUBLE_EQ(num(m.qrTabela, 0, "PAGO"), 40);
    // BETA's list holds all 500 numbers, joined by ", ".
    const QStringList longa = txt(m.qrTabela, 1, "LISTA").split(QStringLiteral(", "));
    ASSERT_EQ(longa.size(), 500);
    EXPECT_EQ(longa.first(), "1000000001");
    EXPECT_EQ(longa.last(), "1000000500");

    m.imprime();
    // Every space is removed, because the PDF text may break or space the long list anywhere.
    const QString texto = pdf().remove(QLatin1Char(' '));
    EXPECT_TRUE(texto.contains("TABELA2-RELATÓRIODEEMPENHOS"));
    EXPECT_TRUE(texto.contains("5,7,12"));
    // The whole list prints, across pages.
    EXPECT_GE(paginas(), 2);
    // Each of the 500 numbers must appear somewhere in the printed text.
    for (int i = 1; i <= 500; ++i)
        EXPECT_TRUE(texto.contains(QString::number(1000000000 + i))) << i;
}

// Tabela III keeps its processes in a file in the data folder, not in the database.
TEST_F(Regionais, TabelaIIIGridCreatedEmptySavedAndPrinted)
{
    platform::ui::RecordingSink caixas;
    const QString arquivo = pasta.filePath(kArquivoProcessos);
    {
        // The last argument is the data folder, ending in "/". Tag sets the reference month to
        // March.
        TTabela_III tela(nullptr, &conexao, pasta.path() + "/");
        tela.Tag = 3;
        // With no file present, showing the screen creates it with the six fields and no rows.
        tela.FormShow();
        // Without the file: created empty on show.
        ASSERT_TRUE(QFileInfo::exists(arquivo));
        platform::DataPacket vazio = platform::readPacketFile(arquivo);
        EXPECT_EQ(vazio.rows.size(), 0);
        ASSERT_EQ(vazio.fields.size(), 6);
        EXPECT_EQ(vazio.fields[0].name, "PROCESSO");
        EXPECT_EQ(vazio.fields[4].name, "INICIAL");

        // "&OK" writes the file even with no rows.
        QFile::remove(arquivo);
        // The file was removed just before. The OK button writes it again even with no rows and
        // shows "Dados Salvos !".
        tela.btnOKClick();
        EXPECT_TRUE(QFileInfo::exists(arquivo));
        EXPECT_EQ(caixas.texts(), QStringList{"Dados Salvos !"});

        novaLinha(tela);
        // The row is filled through the screen's dataset directly, not by typing into the grid.
        platform::ClientDataSet& cds = tela.modulo().cdsProcessos;
        cds.Edit();
        cds.FieldByName("PROCESSO").setValue("027/2023");
        cds.FieldByName("MODALIDADE").setValue(QStringLiteral("TOMADA DE PREÇOS"));
        cds.FieldByName("VENCEDORA").setValue("CONSTRUTORA PAJEU");
        cds.FieldByName("INICIAL").setValue(742300.0);
        cds.FieldByName("ADITIVOS").setValue(1500.5);
        cds.Post();
        tela.btnOKClick();
    }
    // The file is read after the screen's scope has ended and the screen is gone.
    const platform::DataPacket salvo = platform::readPacketFile(arquivo);
    ASSERT_EQ(salvo.rows.size(), 1);
    EXPECT_EQ(salvo.rows[0].values[0].toString(), "027/2023");
    EXPECT_TRUE(QFile(arquivo).open(QIODevice::ReadOnly));
    EXPECT_TRUE(QFile(arquivo).size() > 0);

    // The next showing loads it; the table prints its rows.
    TdmTabela_III m;
    prepara(m);
    // The module reads the file from the same folder the screen saved it to.
    m.PastaDados = pasta.path() + "/";
    m.imprime();
    // Printing loaded the file's one row.
    EXPECT_EQ(m.cdsProcessos.RecordCount(), 1);
    const QString texto = pdf();
    // Amounts print with dot thousands and comma decimals, so 742300.0 shows as 742.300,00.
    for (const char* t : {"TABELA 3 - PROCESSO LICITATÓRIO", "03/2023", "027/2023", "TOMADA DE PREÇOS",
                          "CONSTRUTORA PAJEU", "742.300,00", "1.500,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// Amounts typed into the grid are read as the grid shows them, also where
// Qt's own locale is C; a value that does not read is refused.
TEST_F(Regionais, TabelaIIIAmountsTypedAsTheGridShowsThem)
{
    platform::ui::RecordingSink caixas;
    // For this scope Qt's locale is set to C, whose number format differs from the grid's.
    const testsupport::LocaleQt localeC(QLocale::c());
    const QString arquivo = pasta.filePath(kArquivoProcessos);
    {
        TTabela_III tela(nullptr, &conexao, pasta.path() + "/");
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        novaLinha(tela);
        auto* grade = tela.findChild<QTableView*>("DBGrid1");
        ASSERT_NE(grade, nullptr);
        QAbstractItemModel* modelo = grade->model();
        testsupport::digitaNaCelula(grade, modelo->index(0, 0), "027/2023");
        // "1.234,56" reads as 1234.56 under the grid's format.
        testsupport::digitaNaCelula(grade, modelo->index(0, 4), "1.234,56");
        // "1234.5" does not read under the grid's format. It is refused with a message, and the
        // cell stays empty.
        testsupport::digitaNaCelula(grade, modelo->index(0, 5), "1234.5");
        EXPECT_EQ(modelo->index(0, 4).data().toString(), "1.234,56");
        EXPECT_EQ(modelo->index(0, 5).data().toString(), "");
        tela.btnOKClick();
    }
    // Two boxes in order: the refusal from typing, then the save confirmation.
    ASSERT_EQ(caixas.boxes.size(), 2);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8("'1234.5' não é um valor válido.")))
        << caixas.boxes[0].text.toStdString();
    EXPECT_EQ(caixas.boxes[1].text, "Dados Salvos !");
    const platform::DataPacket salvo = platform::readPacketFile(arquivo);
    ASSERT_EQ(salvo.rows.size(), 1);
    EXPECT_EQ(salvo.rows[0].values[0].toString(), "027/2023");
    EXPECT_DOUBLE_EQ(salvo.rows[0].values[4].toDouble(), 1234.56);
    EXPECT_TRUE(salvo.rows[0].values[5].isNull());
}

// Rows typed in Tabela III and not saved are never dropped unasked: Esc,
// "Fechar" and the close box each ask, "Não" their default, and "Não" keeps
// every row; Ctrl+Del asks naming the row's process. "&OK" says "Dados
// Salvos !" only when it wrote, and "Sim" leaves with the file as saved.
TEST_F(Regionais, TabelaIIIAsksBeforeDroppingRows)
{
    // The exit question; "\r\r" separates its two sentences.
    const QString sair = QString::fromUtf8("Grave (OK) ou cancele a alteração antes de sair.\r\r"
                                           "Descartar as alterações não gravadas e sair assim mesmo?");
    platform::ui::RecordingSink caixas;
    const QString arquivo = pasta.filePath(kArquivoProcessos);
    TTabela_III tela(nullptr, &conexao, pasta.path() + "/");
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    auto* grade = tela.findChild<QTableView*>("DBGrid1");
    auto* fechar = tela.findChild<QPushButton*>("btnFechar");
    ASSERT_TRUE(grade && fechar);
    QAbstractItemModel* modelo = grade->model();
    // Queues three "Não" answers, one for each attempt: Esc in the grid, the Fechar button and the
    // close box. Each attempt must ask the same question with "Não" as its default. It returns
    // whether the screen is still shown.
    const auto tentaSair = [&] {
        caixas.boxes.clear();
        caixas.answers = {platform::ui::mrNo, platform::ui::mrNo, platform::ui::mrNo};
        grade->setFocus();
        testsupport::tecla(Qt::Key_Escape);
        fechar->click();
        tela.close();
        EXPECT_EQ(caixas.texts(), QStringList(3, sair));
        for (const platform::ui::MessageBoxRequest& caixa : caixas.boxes)
            EXPECT_EQ(caixa.defaultButton, platform::ui::btNo);
        return tela.isVisible();
    };

    novaLinha(tela);
    testsupport::digitaNaCelula(grade, modelo->index(0, 0), "027/2023");
    testsupport::digitaNaCelula(grade, modelo->index(0, 1), QString::fromUtf8("CONVITE"));
    // After three "Não" answers the screen stays open and the typed process is still in the grid.
    ASSERT_TRUE(tentaSair());
    EXPECT_EQ(modelo->index(0, 0).data().toString(), "027/2023");

    caixas.boxes.clear();
    // The first OK saves. The second finds nothing changed and says so instead of writing.
    tela.btnOKClick();
    tela.btnOKClick();
    EXPECT_EQ(caixas.texts(), (QStringList{"Dados Salvos !", QString::fromUtf8("Não há alterações para salvar.")}));

    // Ctrl+Del names the process; "Não" keeps the row.
    const QString exclui = QString::fromUtf8("Deseja excluir o processo Nº 027/2023?\r\rModalidade: CONVITE");
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrNo};
    grade->setFocus();
    grade->setCurrentIndex(modelo->index(0, 0));
    // Ctrl+Del asks with the row's process number and modality, defaulting to "Não".
    testsupport::tecla(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(caixas.texts(), QStringList{exclui});
    EXPECT_EQ(caixas.boxes[0].defaultButton, platform::ui::btNo);
    EXPECT_EQ(modelo->rowCount(), 1);

    caixas.answers = {platform::ui::mrYes};
    // "Sim" deletes the row. The deletion is not saved yet, so leaving must ask again.
    testsupport::tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(modelo->rowCount(), 0);
    ASSERT_TRUE(tentaSair());

    caixas.boxes.clear();
    // "Sim" to the exit question closes without saving, so the file keeps the row deleted on
    // screen.
    caixas.answers = {platform::ui::mrYes};
    fechar->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(caixas.texts(), QStringList{sair});
    const platform::DataPacket salvo = platform::readPacketFile(arquivo);
    ASSERT_EQ(salvo.rows.size(), 1) << "the row deleted and not saved stays in the file";
    EXPECT_EQ(salvo.rows[0].values[0].toString(), "027/2023");

    // Shown again and left untouched: no question.
    caixas.boxes.clear();
    // A new screen loads the saved row. Nothing is changed, so Esc closes it without any question.
    TTabela_III outra(nullptr, &conexao, pasta.path() + "/");
    ASSERT_TRUE(testsupport::mostraAtiva(&outra));
    EXPECT_EQ(outra.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 1);
    QTest::keyClick(&outra, Qt::Key_Escape);
    EXPECT_FALSE(outra.isVisible());
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

// "Imprimir" prints what the file holds: with a value typed and not saved
// (1,50 on screen, nothing in the file) it asks to save first, "Não" its
// default; "Não" prints nothing and keeps the value on screen, "Sim" saves
// and prints it. Nothing typed: it prints at once.
TEST_F(Regionais, TabelaIIIPrintsWhatIsSavedAskingToSaveFirst)
{
    platform::ui::RecordingSink caixas;
    const QString arquivo = pasta.filePath(kArquivoProcessos);
    const QString saida = pasta.filePath(QStringLiteral("saida.pdf"));
    TTabela_III tela(nullptr, &conexao, pasta.path() + "/");
    tela.Tag = 3;
    // The screen's own module gets the test connection and the PDF path, so its printing writes
    // saida.pdf.
    prepara(tela.modulo());
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    QTableView* grade = novaLinha(tela);
    QAbstractItemModel* modelo = grade->model();
    testsupport::digitaNaCelula(grade, modelo->index(0, 0), "027/2023");
    // Saves a row holding only the process, so ADITIVOS is null in the file.
    tela.btnOKClick();
    // Types 1,50 into ADITIVOS and leaves it unsaved.
    testsupport::digitaNaCelula(grade, modelo->index(0, 5), "1,50");
    // Reads the file into a fresh dataset each time, so the result shows what is on disk, not what
    // is on screen.
    const auto aditivosGravados = [&] {
        platform::ClientDataSet gravado;
        gravado.LoadFromFile(arquivo);
        gravado.First();
        return gravado.FieldByName("ADITIVOS").Value();
    };

    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrNo};
    // With "Não", no PDF is written, the file keeps its null and the screen keeps 1,50.
    tela.btnImprimirClick();
    ASSERT_EQ(caixas.texts(), QStringList{kPerguntaImprimir});
    EXPECT_EQ(caixas.boxes[0].defaultButton, platform::ui::btNo);
    EXPECT_FALSE(QFileInfo::exists(saida)) << "printed what the file does not hold";
    EXPECT_TRUE(aditivosGravados().isNull());
    EXPECT_EQ(modelo->index(0, 5).data().toString(), "1,50");

    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes};
    // With "Sim", the value is saved (1.5 in the file) before printing, so the PDF shows 1,50.
    tela.btnImprimirClick();
    EXPECT_EQ(caixas.texts(), (QStringList{kPerguntaImprimir, "Dados Salvos !"}));
    EXPECT_DOUBLE_EQ(aditivosGravados().toDouble(), 1.5);
    ASSERT_TRUE(QFileInfo::exists(saida));
    EXPECT_TRUE(pdf().contains("1,50")) << pdf().toStdString();

    QFile::remove(saida);
    caixas.boxes.clear();
    // Nothing is pending after the save, so printing asks nothing and writes the PDF at once.
    tela.btnImprimirClick();
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(saida));
}

// The grid's file keeps each amount as a floating value: a value typed
// beyond what the screens and the printed table show without an exponent
// ("1E20" before) or with a third decimal is refused at typing naming the
// limit, a text longer than its column naming the width; the row keeps its
// values, "&OK" writes them and the table prints them.
TEST_F(Regionais, TabelaIIIRefusesWhatItsFileCannotShow)
{
    platform::ui::RecordingSink caixas;
    const QString arquivo = pasta.filePath(kArquivoProcessos);
    {
        TTabela_III tela(nullptr, &conexao, pasta.path() + "/");
        tela.Tag = 3;
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        novaLinha(tela);
        auto* grade = tela.findChild<QTableView*>("DBGrid1");
        ASSERT_NE(grade, nullptr);
        QAbstractItemModel* modelo = grade->model();
        testsupport::digitaNaCelula(grade, modelo->index(0, 0), "027/2023");
        // Valid values go in first, so each refusal below can be checked against a value the row
        // already holds.
        testsupport::digitaNaCelula(grade, modelo->index(0, 4), "742.300,00");
        testsupport::digitaNaCelula(grade, modelo->index(0, 5), "1.500,50");
        ASSERT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
        struct Caso {
            int coluna;
            QString digitado;
            QString recusa;
        };
        // 257 characters, one more than the column takes. The message quotes only the first 60,
        // followed by "…".
        const QString longo = QString(257, u'A');
        // The limits are 9.999.999.999.999,99 at the top, two decimals, and 0,00 as the lowest
        // initial value.
        const Caso casos[] = {
            {4, "99999999999999999999,99",
             QString::fromUtf8("'99999999999999999999,99' é um valor grande demais: o maior valor aceito é "
                               "9.999.999.999.999,99.")},
            {5, "10.000.000.000.000", QString::fromUtf8("'10.000.000.000.000' é um valor grande demais: o maior "
                                                        "valor aceito é 9.999.999.999.999,99.")},
            {4, "1,999", QString::fromUtf8("'1,999' tem 3 casas decimais: o valor aceita no máximo 2.")},
            // A contract's initial value has no sign; its amendments may lower it.
            {4, "-5,00", QString::fromUtf8("'-5,00' é um valor pequeno demais: o menor valor aceito é 0,00.")},
            {0, longo, QString::fromUtf8("'%1…' tem 257 caracteres: o campo aceita no máximo 256.").arg(longo.left(60))},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.digitado.left(30).toStdString());
            caixas.boxes.clear();
            // Each refused entry must raise exactly its own message and nothing else.
            testsupport::digitaNaCelula(grade, modelo->index(0, c.coluna), c.digitado);
            EXPECT_EQ(caixas.texts(), QStringList{c.recusa});
        }
        // After the refusals the row still holds its earlier values.
        EXPECT_EQ(modelo->index(0, 0).data().toString(), "027/2023");
        EXPECT_EQ(modelo->index(0, 4).data().toString(), "742.300,00");
        EXPECT_EQ(modelo->index(0, 5).data().toString(), "1.500,50");
        caixas.boxes.clear();
        tela.btnOKClick();
    }
    const platform::DataPacket salvo = platform::readPacketFile(arquivo);
    ASSERT_EQ(salvo.rows.size(), 1);
    EXPECT_EQ(salvo.rows[0].values[0].toString(), "027/2023");
    EXPECT_DOUBLE_EQ(salvo.rows[0].values[4].toDouble(), 742300.0);
    EXPECT_DOUBLE_EQ(salvo.rows[0].values[5].toDouble(), 1500.5);

    TdmTabela_III m;
    prepara(m);
    m.PastaDados = pasta.path() + "/";
    m.imprime();
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains("742.300,00")) << texto.toStdString();
    // A large amount prints in full, without an exponent.
    EXPECT_FALSE(texto.contains("E20")) << texto.toStdString();
}

TEST_F(Regionais, ExtraAnnexFromSecondOfJanuaryAndLiquidationOnlyRows)
{
    fornecedor(1, "ALFA COMERCIO");
    // Ficha 1 is budgetary, EXTRA 'N', with its full classification. Fichas 2 and 3 are marked
    // EXTRA 'S' with balance accounts 321101 and 211101.
    exec("INSERT INTO DESDIS (FICHA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
         "VALUES (1, 'N', '02', '003', '01', '12', '361', '0003', '2004')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (2, 'S', '321101')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (3, 'S', '211101')");
    empenho(1, 1, 1, "01/01/2023", 500);   // opening entry: left out of January
    empenho(2, 2, 1, "02/01/2023", 300);
    empenho(3, 3, 1, "15/02/2023", 200);   // liquidated in March only
    liquidacao(3, 1, "10/03/2023", 80);
    empenho(4, 4, 1, "12/03/2023", 90, "39", {}, {}, 2);   // carried over
    empenho(5, 5, 1, "13/03/2023", 70, "39", {}, {}, 3);   // extra-budgetary

    TdmAnexoExtra janeiro;
    prepara(janeiro, 1);
    // January starts on the 2nd, so commitment 1 of 1 January is left out and only commitment 2
    // remains.
    EXPECT_EQ(janeiro.PrimeiroDia(), QDate(2023, 1, 2));
    janeiro.abre();
    const QList<QVariantMap> deJaneiro = linhasDe(*janeiro.QSITUACAO);
    ASSERT_EQ(deJaneiro.size(), 1);
    EXPECT_EQ(deJaneiro[0].value("NEMPG").toString().trimmed(), "2");

    TdmAnexoExtra marco;
    prepara(marco, 3);
    marco.textoMes = QStringLiteral("03 - Março");
    EXPECT_EQ(marco.PrimeiroDia(), QDate(2023, 3, 1));
    // March holds only commitment 3. It was made in February and liquidated in March, so V is 0, L
    // is 80 and DTEMISSAO is blank. Commitments 4 and 5, on fichas 2 and 3, stay out of this
    // default list.
    marco.abre();
    const QList<QVariantMap> deMarco = linhasDe(*marco.QSITUACAO);
    ASSERT_EQ(deMarco.size(), 1);
    EXPECT_EQ(deMarco[0].value("NEMPG").toString().trimmed(), "3");
    EXPECT_DOUBLE_EQ(deMarco[0].value("V").toDouble(), 0);
    EXPECT_DOUBLE_EQ(deMarco[0].value("L").toDouble(), 80);
    EXPECT_TRUE(deMarco[0].value("DTEMISSAO").isNull());
    EXPECT_EQ(deMarco[0].value("DTLIQUIDACAO").toDate(), QDate(2023, 3, 10));
    EXPECT_TRUE(deMarco[0].value("DTPAGTO").isNull());
    EXPECT_EQ(deMarco[0].value("PROJATIV").toString().trimmed(), "2004");

    struct Caso { TipoEmpenhos tipo; const char* nempg; };
    // The other types pick the commitments on the extra fichas: commitment 4 on ficha 2 (account
    // 321101) and commitment 5 on ficha 3 (account 211101).
    for (const Caso& c : {Caso{TipoEmpenhos::RestosAPagar, "4"}, Caso{TipoEmpenhos::ExtraOrcamentarios, "5"}}) {
        TdmAnexoExtra m;
        prepara(m, 3);
        m.tipo = c.tipo;
        m.abre();
        const QList<QVariantMap> linhas = linhasDe(*m.QSITUACAO);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].value("NEMPG").toString().trimmed(), c.nempg);
    }

    // Printing March checks the titles, the month text set above, the liquidation date and its
    // total of 80,00.
    marco.mostra();
    const QString texto = pdf();
    for (const char* t : {"RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS", "ANEXO EXTRA", "MES REFERENTE 03 - Março",
                          "10/03/2023", "Total Liquidado: 80,00", "ANA CONTADORA", "JOAO PREFEITO", "MARIA TESOUREIRA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// What the month's statement gave when it walked every commitment of the
// year with the schema's CALCULA_SITUACAO: the reference of the month reading.
const char* const kSituacaoPeloAno =
    "SELECT A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE,SUM(A.VADEM)V,SUM(A.VALIQ)L,SUM(A.VAPAG)P "
    "FROM CALCULA_SITUACAO(:FIM)A INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE A.DATAE>=:INI AND DESDIS.EXTRA='N' "
    "GROUP BY A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE ORDER BY DESPES.NEMPG";

TEST_F(Regionais, ExtraAnnexReadsTheMonthsMovementsOnlyAndGivesWhatTheYearsWalkGave)
{
    fornecedor(1, "ALFA COMERCIO");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
         "VALUES (1, 'N', '02', '003', '01', '12', '361', '0003', '2004')");
    // Inserts an adjustment of commitment origem, numbered like its key. REFORCO is 'S' for a
    // positive amount and 'N' for an annulment.
    auto ajuste = [this](int pkemp, int origem, const QString& data, double valor) {
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA, REFORCO) "
             "VALUES (:P, :P, 1, 1, :D, :V, 'OR', :O, :R)",
             {{"P", pkemp}, {"O", origem}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"V", valor},
              {"R", valor > 0 ? "S" : "N"}});
    };
    // A year of earlier commitments, none of them moving in March.
    for (int i = 0; i < 150; ++i)
        empenho(1000 + i, 1000 + i, 1, QStringLiteral("%1/01/2023").arg(2 + i % 28, 2, 10, QLatin1Char('0')), 10);
    // Paid on 5 March, this gives a row with P 1000 and nothing committed or liquidated.
    empenho(1, 1, 1, "10/02/2023", 1000);            // of February, paid in March
    liquidacao(1, 1, "20/02/2023", 1000, "05/03/2023", 1000);
    empenho(2, 2, 1, "15/02/2023", 600);             // of February, instalments of March
    liquidacao(2, 1, "10/03/2023", 200, "10/03/2023", 200);   // liquidated and paid the same day
    liquidacao(2, 2, "12/03/2023", 400, "03/04/2023", 400);   // paid in April
    // The 500 and its same-day reinforcement of 30 merge into one row of 530. The later annulment
    // of 50 stays a row of its own dated 20 March.
    empenho(3, 3, 1, "05/03/2023", 500);
    ajuste(31, 3, "05/03/2023", 30);                 // reinforced the same day
    ajuste(32, 3, "20/03/2023", -50);                // partly annulled later
    empenho(4, 4, 1, "10/01/2023", 300);
    ajuste(41, 4, "08/03/2023", 100);                // a January commitment reinforced in March
    empenho(5, 5, 1, "20/03/2023", 200);
    // ANULA 20 lowers commitment 5 to 200 - 20 = 180.
    exec("UPDATE DESPES SET ANULA = 20 WHERE PKEMP = 5");
    empenho(6, 6, 1, "05/04/2023", 90);              // of April: its March liquidation is left out
    liquidacao(6, 1, "25/03/2023", 90);
    empenho(7, 7, 1, "10/03/2022", 80);              // March of the year before
    liquidacao(7, 1, "10/03/2022", 80, "15/03/2022", 80);
    // Paid in March but liquidated in April, commitment 8 gives no row.
    empenho(8, 8, 1, "10/02/2023", 60);              // paid in March, liquidated in April
    liquidacao(8, 1, "15/04/2023", 60, "20/03/2023", 60);
    empenho(9, 9, 1, "01/03/2023", 70);
    // A liquidation with nothing paid still gives its own row: instalment 1 with L 50 next to
    // instalment 0 with V 70.
    liquidacao(9, 1, "01/03/2023", 50, "15/03/2023", 0);      // nothing paid
    empenho(10, 10, 1, "01/03/2023", 40);
    // The undated commitment gives no row of its own. Its March liquidation of 40 still counts.
    exec("UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 10");   // undated commitment
    liquidacao(10, 1, "10/03/2023", 40);

    TdmAnexoExtra m;
    prepara(m, 3);
    // Counts the reads on DESPES around opening, to measure how many commitments the month's
    // reading walks.
    const qint64 antes = leiturasDe(QStringLiteral("DESPES"));
    m.abre();
    const qint64 lidos = leiturasDe(QStringLiteral("DESPES")) - antes;
    const QList<QVariantMap> linhas = linhasDe(*m.QSITUACAO);

    // The commitments of the earlier months are not walked.
    EXPECT_LT(lidos, 100) << "registros lidos de DESPES";

    using Linha = std::tuple<int, int, QDate, double, double, double>;   // commitment, instalment, date, V, L, P
    // Sorts the tuples, so the two sets of rows compare without regard to order.
    auto chaves = [](const QList<QVariantMap>& ls) {
        std::vector<Linha> v;
        for (const QVariantMap& l : ls)
            v.emplace_back(l.value("PKEMP").toInt(), l.value("NUMSUB").toInt(), l.value("DATAE").toDate(),
                           l.value("V").toDouble(), l.value("L").toDouble(), l.value("P").toDouble());
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<Linha> esperadas = {
        {1, 1, QDate(2023, 3, 5), 0, 0, 1000},  {2, 1, QDate(2023, 3, 10), 0, 200, 200},
        {2, 2, QDate(2023, 3, 12), 0, 400, 0},  {3, 0, QDate(2023, 3, 5), 530, 0, 0},
        {3, 0, QDate(2023, 3, 20), -50, 0, 0},  {4, 0, QDate(2023, 3, 8), 100, 0, 0},
        {5, 0, QDate(2023, 3, 20), 180, 0, 0},  {9, 0, QDate(2023, 3, 1), 70, 0, 0},
        {9, 1, QDate(2023, 3, 1), 0, 50, 0},    {10, 1, QDate(2023, 3, 10), 0, 40, 0},
    };
    EXPECT_EQ(chaves(linhas), esperadas);
    // In the order the year's walk gave them, by commitment number.
    QList<QVariantMap> peloAno;
    platform::Query q(conexao);
    // Runs the reference statement over the same month, from 1 to 31 March.
    q.setSql(QString::fromLatin1(kSituacaoPeloAno));
    q.setParam("INI", QDate(2023, 3, 1));
    q.setParam("FIM", QDate(2023, 3, 31));
    for (q.open(); !q.eof(); q.next())
        peloAno << QVariantMap{{"PKEMP", q.value("PKEMP")}, {"NUMSUB", q.value("NUMSUB")}, {"DATAE", q.value("DATAE")},
                               {"V", q.value("V")}, {"L", q.value("L")}, {"P", q.value("P")}};
    EXPECT_EQ(chaves(peloAno), esperadas);
    ASSERT_EQ(linhas.size(), peloAno.size());
    // Order is compared through NEMPG against PKEMP. Every commitment of this fixture has NEMPG
    // equal to PKEMP.
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].value("NEMPG").toInt(), peloAno[i].value("PKEMP").toInt()) << i;
    // Each printed commitment has its supplier and object; the undated one
    // (no lookup up to the month) prints blank.
    for (const QVariantMap& l : linhas)
        EXPECT_EQ(l.value("NOME").toString().trimmed(), l.value("PKEMP").toInt() == 10 ? "" : "ALFA COMERCIO")
            << l.value("PKEMP").toInt();
}

TEST_F(Regionais, SelectorNeedsAMonthExceptForTheYearlySheets)
{
    platform::ui::RecordingSink caixas;
    TfrmPE_REGIONAIS tela(nullptr, &conexao);
    QList<std::pair<int, int>> abertos;
    // Each item opened prints, but item 6, whose dialog is closed unused.
    tela.abreItem = [&](int item, int mes, const QString&) {
        abertos << std::pair{item, mes};
        if (item != 6)
            SaidaFeita();
    };

    // With no month chosen, item 0 warns, opens nothing and stays unticked.
    tela.ListView3Click(0);
    EXPECT_EQ(caixas.texts(), QStringList{"Escolha o Mês de Referência !"});
    EXPECT_EQ(caixas.boxes[0].title, "Atenção");
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_FALSE(tela.marcado(0));

    // Item 5 opens with month 0 and is ticked, since its output was made.
    tela.ListView3Click(5);   // yearly revenue sheet: no month needed
    EXPECT_EQ(abertos, (QList<std::pair<int, int>>{{5, 0}}));
    EXPECT_TRUE(tela.marcado(5));
    // Item 6 opens, but no output is marked, so it is not ticked.
    tela.ListView3Click(6);   // opened and closed without a sheet: not ticked
    EXPECT_EQ(abertos.last(), (std::pair{6, 0}));
    EXPECT_FALSE(tela.marcado(6));

    // Once a month is set, item 3 opens with month 3.
    tela.defineMes(3);
    tela.ListView3Click(3);
    EXPECT_EQ(abertos.last(), (std::pair{3, 3}));
    EXPECT_TRUE(tela.marcado(3));

    // A run that fails leaves its item unticked.
    tela.abreItem = [](int, int, const QString&) { throw platform::Error("falhou"); };
    // The error from the stub reaches the caller, and item 1 stays unticked.
    EXPECT_THROW(tela.ListView3Click(1), platform::Error);
    EXPECT_FALSE(tela.marcado(1));
}

TEST_F(Regionais, TableDialogGivesItsButtonsBackAfterAFailure)
{
    // Points at a database file that does not exist, so the table's reading fails.
    platform::Connection semBanco;   // a database that is not there: reading fails
    semBanco.setDatabase(pasta.filePath(QStringLiteral("NAOEXISTE.FDB")));
    TTabela_I tela(nullptr, &semBanco);
    tela.Tag = 3;
    // The failure reaches the caller. The buttons must be enabled again, and no wait window may
    // stay open among the top-level widgets.
    EXPECT_THROW(tela.btnImprimirClick(), platform::Error);
    EXPECT_TRUE(tela.botoesHabilitados());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmAguardeVista*>(w), nullptr) << "the wait window stayed";
}

// Each table's preview is titled with its name in the list, as the annexes'
// are, not with its layout's internal name.
TEST_F(Regionais, EachTablesPreviewIsTitledWithItsName)
{
    QStringList titulos;
    // Records each preview's title and closes it right away, so the test does not wait on the
    // dialog.
    platform::report::PreviewDialog::setShowHook([&](platform::report::PreviewDialog& p) {
        titulos << p.windowTitle();
        p.reject();
    });
    TdmTabela_I i;
    TdmTabela_II ii;
    TdmTabela_III iii;
    iii.PastaDados = pasta.path() + "/";
    for (TdmTabelaRegional* m : std::initializer_list<TdmTabelaRegional*>{&i, &ii, &iii}) {
        // With the PDF path cleared, printing opens the preview, which the hook above captures.
        prepara(*m).ArquivoPdf.clear();
        m->imprime();
    }
    // The hook is cleared, so previews in later tests are not captured or closed.
    platform::report::PreviewDialog::setShowHook({});
    EXPECT_EQ(titulos.join('\n').toStdString(), "Visualização - TABELA I - Informações Gerais\n"
                                                 "Visualização - TABELA II - Relatório de Empenhos\n"
                                                 "Visualização - TABELA III - Processo Licitatório");
}
