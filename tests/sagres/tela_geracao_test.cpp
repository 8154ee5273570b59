// The SAGRES generation screen driven offscreen against a temporary
// installation: the run's checks with their stop / ask / warn outcomes, the
// court tables, cancel, reference "13", January, and the folder chooser.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "arquivo_que_falha.h"
#include "dialogos.h"
#include "core/uDm.h"
#include "core/uMeses.h"
#include "core/uRetornaCaminho.h"
#include "core/uTabelasTCE.h"
#include "dbscript/dbscript.h"
#include "installation.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/report/page_store.h"
#include "platform/report/preview.h"
#include "platform/ui/campocodigo.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"
#include "sagres/UGeraArquivoTXT.h"
#include "sagres/UOpenDiretorio.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "testdb.h"
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTableWidget>

#include <unistd.h>

namespace {

namespace ui = platform::ui;
using platform::report::PreviewDialog;

// Closes every modal dialog the run opens (help form) and every report
// preview, remembering their class names.
class FechaJanelas {
public:
    // Installs two closers at once: a preview hook that answers report previews as they open, and
    // a polling timer for help dialogs. Each one records what it closed in abertas, and tests
    // check that list afterwards.
    FechaJanelas()
    {
        // The hook is set through the class, not the instance, so it covers every preview opened
        // while this object lives. It stores "preview:" plus the page title, which tests compare
        // with the report's heading, then rejects the preview so the run carries on.
        PreviewDialog::setShowHook([this](PreviewDialog& p) {
            abertas << QStringLiteral("preview:") + p.pages().title();
            p.reject();
        });
        // A modal help form runs its own event loop, and this timer still fires inside that loop.
        // On each tick it closes a visible dialog only when its class name is exactly TFrmHelp.
        // Previews are skipped here because the hook already answers them.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (d && d->isVisible() && !qobject_cast<PreviewDialog*>(d)
                    && QLatin1String(d->metaObject()->className()) == QLatin1String("TFrmHelp")) {
                    abertas << QStringLiteral("TFrmHelp");
                    // The form is ended with result code 2 rather than accepted or rejected, and
                    // it is recorded once per tick in which it is found visible.
                    d->done(2);
                }
            }
        });
        // A 20 ms interval, started after the connection, so the first tick already checks for
        // help forms.
        timer.start(20);
    }
    // The hook is cleared unconditionally, so previews opened after this object is gone reach the
    // real dialog again.
    ~FechaJanelas() { PreviewDialog::setShowHook({}); }
    QStringList abertas;
    QTimer timer;
};

// Each test gets its own temporary installation, a connection to that installation's database,
// rows on which every check passes, the court tables on disk and an output folder. The screen
// itself is made only by abre.
class TelaGeracaoTest : public ::testing::Test {
protected:
    // The order matters: the number format is pinned before anything formats values (tests expect
    // "150,50" and "1,5 Kb"). The connection opens on the installation's database before
    // dadosLimpos writes to it.
    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        // ASSERT inside SetUp ends the test before any step that needs the installation.
        ASSERT_TRUE(inst.isValid());
        inst.exportProgramDir();
        testsupport::openConnection(conexao, inst.currentDatabase());
        dadosLimpos();
        tabelasDoTribunal();
        // The output folder ends in "/" because tests build file paths by plain concatenation, as
        // in saida + "000201032024Orcamento.txt".
        saida = inst.path() + QStringLiteral("/saida/");
    }

    // delete on a null tela does nothing, so tests that delete the screen themselves must set it
    // back to nullptr. The screen is deleted before the connection it was built on is closed.
    void TearDown() override
    {
        delete tela;
        conexao.close();
    }

    void exec(const QString& sql) { conexao.execute(sql); }

    // A database on which every check passes for March, January and "13".
    void dadosLimpos()
    {
        exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, CID, CLNT1, ENDERE) VALUES "
             "(1, 'PE', '2024', '11.111.111/0001-11', 'RECIFE', 'PREFEITURA DE TESTE', 'RUA A')");
        // Entity 1 gets code 201, which is the unit abre types, and kind 1. TRAVADIARIO is left
        // null, so travaDiario() returns an empty string until a run sets the lock.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
        exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '111.222.333-44', 'PREFEITO')");
        // The ordenador and the gestor cover 2023 to 2028, so every 2024 reference finds them.
        // Deleting QUIVA_GESTOR is one of the stopping cases.
        exec("INSERT INTO QUIVA_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
             "VALUES (1, 1, '02.01', '2023-01-01', '2028-12-31')");
        exec("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
             "VALUES (1, 1, '02.01', '2023-01-01', '2028-12-31')");
        // IE 1 entries on January 2, March 1 and December 31. DiaryQuestionNoStopsYesGoesOn
        // deletes the March 1 row to bring up the diary question.
        for (const char* data : {"2024-01-02", "2024-03-01", "2024-12-31"})
            exec(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) "
                                "VALUES (1, '111111', '%1', 0, 0, 1)").arg(QLatin1String(data)));
        // Another December 31 row with IE 5. The closing-reference tests add an IE 33 row on the
        // same date when they need the "13" run to go past its stop.
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '111111', '2024-12-31', 0, 0, 5)");
        // Monthly balances for months 01, 03 and 12. The "balancete" stopping case deletes the 03
        // row and names entity (1) in its message.
        for (const char* mes : {"01", "03", "12"})
            exec(QStringLiteral("INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (1, '%1', '111111')")
                     .arg(QLatin1String(mes)));
    }

    // Writes a one-row ElementoDespesa table to its court-table path. Removing that file gives the
    // "Arquivo XML não encontrado" stop, and calling this again restores it.
    void tabelasDoTribunal()
    {
        platform::ClientDataSet elem;
        elem.AddFieldDef("CODIGO", platform::FieldType::String, 20);
        elem.AddFieldDef("DESCRICAO", platform::FieldType::String, 256);
        elem.CreateDataSet();
        elem.Append();
        elem.FieldByName("CODIGO").setValue("339030");
        elem.FieldByName("DESCRICAO").setValue("MATERIAL DE CONSUMO");
        elem.Post();
        // The TABDEF folder is made first so the save has a folder to write into in a fresh
        // installation.
        QDir().mkpath(inst.rootDir() + "TABDEF");
        elem.SaveToFile(CaminhoTabelaTCE(TabelaTCE::ElementoDespesa));
        platform::ClientDataSet fonte;
        // FonteRecurso goes through CarregaOuCriaTabelaTCE on a local dataset that is discarded
        // when this returns.
        CarregaOuCriaTabelaTCE(fonte, TabelaTCE::FonteRecurso);
    }

    // Opens the screen and fills the choices of a run.
    void abre(const QString& referencia = QStringLiteral("03"))
    {
        // The screen works on the test's own connection, so the rows the test inserts are what the
        // run reads.
        tela = new TfrmGeraArquivoTXT(&conexao);
        // With delete-on-close off, close() only hides the screen. Tests can still inspect it
        // afterwards, and TearDown stays the one place that deletes it.
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        // The error log goes inside the temporary installation, where tests check whether it is
        // written or removed.
        tela->caminhoLog = inst.path() + QStringLiteral("/LOG_ERROS.XML");
        tela->show();
        QComboBox* cbo = tela->findChild<QComboBox*>("cboMesSAGRES");
        // The reference maps to a zero-based item: "03" gives index 2, "12" gives 11 and "01"
        // gives 0. "13" gives 12, which fails the test below and is typed as text instead.
        const int indice = referencia.toInt() - 1;
        if (indice < 12)
            cbo->setCurrentIndex(indice);
        else
            cbo->setEditText(referencia);   // "13" is typed; the item stays selected
        // Entity "1" and unit "201" match the row dadosLimpos inserted, which is why file names
        // begin with 000201.
        tela->entidade()->mostra("1");
        tela->findChild<QLineEdit*>("edUnidade")->setText("201");
        tela->findChild<QLineEdit*>("edCaminho")->setText(saida);
        // The folder is made after its text is set, so a normal run does not ask whether to create
        // it.
        QDir().mkpath(saida);
    }

    // The click handler is called directly and runs the whole generation synchronously. Every
    // message box and status row exists by the time it returns.
    void gera() { tela->btnGeraArqClick(); }

    // Only plain file names are listed. Loops remove the folder between cases so an earlier case's
    // files are not counted.
    QStringList arquivosGerados() const { return QDir(saida).entryList(QDir::Files); }

    // Turns each box into "title | text", the form contem and the exact list comparisons use.
    QStringList titulosETextos(const ui::RecordingSink& sink) const
    {
        QStringList l;
        for (const auto& b : sink.boxes)
            l << b.title + QStringLiteral(" | ") + b.text;
        return l;
    }

    // Reads entity 1's diary lock as an ISO date. A null lock comes back as an empty string, which
    // ClosingReferenceWritesNoFile relies on.
    QString travaDiario()
    {
        platform::Query q(conexao);
        q.setSql("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1");
        q.open();
        return q.asDate("TRAVADIARIO").toString(Qt::ISODate);
    }

    testsupport::TempInstallation inst;
    platform::Connection conexao;
    QString saida;
    TfrmGeraArquivoTXT* tela = nullptr;
};

// Substring match over every box. For example, "Resultado... | Arquivos Gerados" also matches
// "Resultado... | Arquivos Gerados Com Erro", and long texts can be checked by their start.
bool contem(const QStringList& caixas, const QString& trecho)
{
    for (const QString& c : caixas)
        if (c.contains(trecho))
            return true;
    return false;
}

TEST_F(TelaGeracaoTest, CleanMarchRunWritesEveryFileAndSavesTheSettings)
{
    ui::RecordingSink sink;
    FechaJanelas janelas;
    abre();
    gera();
    const QStringList caixas = titulosETextos(sink);
    // A clean run may end either way, so both result messages are accepted. Every box is printed
    // when neither appears.
    ASSERT_TRUE(contem(caixas, "Resultado... | Nenhum Arquivo para Ser Exportado!")
                || contem(caixas, "Resultado... | Arquivos Gerados"))
        << caixas.join("\n").toStdString();
    // A full March run leaves 41 rows in the status list. The disk-full test and the line-count
    // test expect the same 41.
    EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 41);
    // The name joins unit 201 in six digits, the month 03 and 2024, followed by the file's kind.
    EXPECT_TRUE(arquivosGerados().contains("000201032024Orcamento.txt")) << arquivosGerados().join(",").toStdString();
    EXPECT_TRUE(tela->findChild<QPushButton*>("btnGeraArq")->isEnabled());
    // The settings file is found case-insensitively in the "D" folder. It stores the output path,
    // trailing "/" included, and the unit under MORVA_2014.
    platform::IniFile ini(platform::findFileNoCase(RetornaCaminho("D"), "MORVAPARAM.INI"));
    EXPECT_EQ(ini.readString("MORVA_2014", "CAMINHO"), saida);
    EXPECT_EQ(ini.readString("MORVA_2014", "UNIDADE"), "201");

    // The legend shows, before each label, the icon the list gives that state.
    auto* lista = tela->findChild<QTreeWidget*>("lstStatus");
    // For each state used in the list there must be a label lblLegenda<state> inside the lLegenda
    // layout, with the state's icon placed just before it.
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lista->topLevelItem(i);
        const int estado = item->data(0, Qt::UserRole).toInt();
        auto* legenda = tela->findChild<QLabel*>(QStringLiteral("lblLegenda%1").arg(estado));
        ASSERT_NE(legenda, nullptr) << estado;
        QLayout* linha = legenda->parentWidget()->layout()->findChild<QLayout*>("lLegenda");
        ASSERT_NE(linha, nullptr);
        const int posicao = linha->indexOf(legenda);
        // A position of 0 (first item) or -1 (label not in the layout) has no widget before it, so
        // icone stays null and the ASSERT reports it.
        auto* icone = posicao > 0 ? qobject_cast<QLabel*>(linha->itemAt(posicao - 1)->widget()) : nullptr;
        ASSERT_NE(icone, nullptr) << "no icon before the legend of state " << estado;
        // Images are compared at 16x16 so the label's pixmap and the item's icon are rendered the
        // same way.
        EXPECT_EQ(icone->pixmap().toImage(), item->icon(0).pixmap(16, 16).toImage()) << estado;
    }
}

// The gestor is also deleted, and only one box is allowed. Together these show the missing table
// stops the run before the gestor check could speak.
TEST_F(TelaGeracaoTest, MissingCourtTableStopsBeforeAnyCheck)
{
    QFile::remove(CaminhoTabelaTCE(TabelaTCE::ElementoDespesa));
    exec("DELETE FROM QUIVA_GESTOR");   // would stop the checks
    ui::RecordingSink sink;
    abre();
    gera();
    // Exactly one box: the missing-table warning and nothing after it.
    ASSERT_EQ(sink.boxes.size(), 1) << titulosETextos(sink).join("\n").toStdString();
    EXPECT_EQ(sink.boxes[0].title, QString::fromUtf8("ATENÇÃO"));
    EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
                                                    "Arquivos Auxiliares (Tabdef)\r\rInstale a Atualização "));
    EXPECT_TRUE(arquivosGerados().isEmpty());
}

// Each stopping check: its setup, title and the first line of its text.
struct CasoParada {
    // SQL that breaks one check in the clean database.
    const char* nome;
    const char* sql;
    // Expected title; it is empty for the entity-without-unit case.
    const char* titulo;
    // The full expected text, with \r line breaks as the screen writes them.
    const char* texto;
};

// Each stopping case runs on a fresh screen. Its breakage is then undone, so the next case meets
// only its own failing check.
TEST_F(TelaGeracaoTest, StoppingChecksStopWithTheirTextAndWriteNoFile)
{
    const CasoParada casos[] = {
        {"sem gestor", "DELETE FROM QUIVA_GESTOR", "Lançamento interrompido!!!",
         "Não foi Encontrado Nenhum Gestor Cadastrado, Cadastre-os antes de Continuar!\rAcesse o Menu "
         "\"Cadastros Auxiliares\" > \"Cadastro de Gestores\""},
        {"tipo da entidade", "UPDATE TABEMPRESA SET TIPO = NULL", "Lançamento interrompido!!!",
         "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
         "\"Entidades Contábeis\" - \"TIPO DE ENTIDADE\""},
        {"entidade sem unidade", "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (9, 'FUNDO', 3)", "",
         "Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir Acesse o Menu "
         "\"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis (ZUNK - SAGRES)\""},
        {"balancete", "DELETE FROM CONPLA_TCE_MES WHERE MES = '03'", "Erro",
         "Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(1)\r\rRecalcule os Balancetes no "
         "Diário antes de Gerar o Arquivos para o SAGRES"},
    };
    for (const CasoParada& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The output folder is removed so an empty file list proves this case wrote nothing; abre
        // makes the folder again.
        QDir(saida).removeRecursively();
        exec(QString::fromUtf8(caso.sql));
        ui::RecordingSink sink;
        abre();
        gera();
        ASSERT_FALSE(sink.boxes.isEmpty());
        EXPECT_EQ(sink.boxes.last().title, QString::fromUtf8(caso.titulo));
        EXPECT_EQ(sink.boxes.last().text, QString::fromUtf8(caso.texto));
        EXPECT_TRUE(arquivosGerados().isEmpty());
        // No status row means the run stopped before its first file step.
        EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 0);
        EXPECT_TRUE(tela->findChild<QPushButton*>("btnGeraArq")->isEnabled());
        // A new screen is opened per case. Nulling the pointer keeps TearDown from deleting it a
        // second time.
        delete tela;
        tela = nullptr;
        // back to a clean database for the next case
        exec("DELETE FROM TABEMPRESA WHERE EMPRESA = 9");
        exec("UPDATE TABEMPRESA SET TIPO = 1");
        // The gestor and the March balance are put back only after the cases that deleted them.
        if (QString::fromUtf8(caso.sql).contains("QUIVA_GESTOR"))
            exec("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                 "VALUES (1, 1, '02.01', '2023-01-01', '2028-12-31')");
        if (QString::fromUtf8(caso.sql).contains("CONPLA_TCE_MES"))
            exec("INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (1, '03', '111111')");
    }
}

TEST_F(TelaGeracaoTest, DuplicateBankAccountsAskYesStopsNoGoesOn)
{
    // The two accounts differ only by the dot in "1.234-5". They share bank, balance codes and
    // entity, and the run must report them as duplicates.
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, BALCO_TCE, EMPRESA, CONTAC, RECUR) "
         "VALUES ('1234-5', 1, '001', '111', '111120100', 1, '1234-5', 'MOVIMENTO')");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, BALCO_TCE, EMPRESA, CONTAC, RECUR) "
         "VALUES ('1.234-5', 2, '001', '111', '111120100', 1, '1.234-5', 'MOVIMENTO 2')");
    // The same data is run twice: Yes to the question must stop the run, No must let it go on.
    for (int resposta : {int(ui::mrYes), int(ui::mrNo)}) {
        SCOPED_TRACE(resposta);
        QDir(saida).removeRecursively();
        ui::RecordingSink sink;
        // The default answer only matters to boxes answered through the sink itself, and the
        // lambda below replaces that sink.
        sink.defaultAnswer = ui::mrOk;
        FechaJanelas janelas;
        // the only question of this run is the duplicate accounts' one
        ui::setMessageSink([&](const ui::MessageBoxRequest& r) {
            sink.boxes << r;
            return (r.buttons & ui::btYes) ? resposta : int(ui::mrOk);
        });
        abre();
        gera();
        const QStringList caixas = titulosETextos(sink);
        EXPECT_TRUE(contem(caixas, QString::fromUtf8("Foram encontradas contas bancárias em duplicidade.")));
        EXPECT_TRUE(contem(caixas, QString::fromUtf8("Atenção | Deseja interromper a exportação dos Arquivos ?")));
        // the preview is titled with the report's heading
        EXPECT_TRUE(janelas.abertas.contains(QString::fromUtf8(
            "preview:RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES")))
            << janelas.abertas.join(",").toStdString();
        // Yes stops before any file and before the result message; No writes files and reaches it.
        if (resposta == ui::mrYes) {
            EXPECT_TRUE(arquivosGerados().isEmpty());
            EXPECT_FALSE(contem(caixas, "Resultado..."));
        } else {
            EXPECT_FALSE(arquivosGerados().isEmpty());
            EXPECT_TRUE(contem(caixas, "Resultado..."));
        }
        // The lambda holds sink and resposta by reference, and both end with this iteration. The
        // sink is cleared before they go.
        ui::setMessageSink({});
        delete tela;
        tela = nullptr;
    }
}

TEST_F(TelaGeracaoTest, DiaryQuestionNoStopsYesGoesOn)
{
    // Without the March 1 IE 1 entry, the run asks whether to go on without the diary's entries.
    exec("DELETE FROM CONDIA_TCE WHERE IE = 1 AND DATAE = '2024-03-01'");
    for (int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
        SCOPED_TRACE(resposta);
        QDir(saida).removeRecursively();
        ui::RecordingSink sink;
        ui::setMessageSink([&](const ui::MessageBoxRequest& r) {
            sink.boxes << r;
            return (r.buttons & ui::btYes) ? resposta : int(ui::mrOk);
        });
        abre();
        gera();
        EXPECT_TRUE(contem(titulosETextos(sink), QString::fromUtf8("Não Encontrados os lançamentos iniciais/mensais do "
                                                                   "Diário,\r\né Importante")));
        // No must leave the folder empty; Yes must write files.
        EXPECT_EQ(arquivosGerados().isEmpty(), resposta == ui::mrNo);
        ui::setMessageSink({});
        delete tela;
        tela = nullptr;
    }
}

// The diary dialog after unapportioned payment orders: "&Vou efetuar!"
// stops, "&Já efetuei!" shows the hint and stops, closing it goes on.
TEST_F(TelaGeracaoTest, PaymentOrderDiaryDialogOutcomes)
{
    // A payment order of entity 1 dated March 10 with sequence 7. The hint expected below names it
    // as "ORDEM DE PAGAMENTO N.7 ENTIDADE:1".
    exec("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (1, 7, 1, 'S', '2024-03-10')");
    // Answers to the BREVANT box are mapped to outcomes. mrYes, the first caption "&Vou efetuar!",
    // stops. mrNo, "&Já efetuei!", shows the hint and stops. mrCancel, closing the box, lets the
    // files be written.
    const struct {
        int resposta;
        bool dica;
        bool gera;
    } casos[] = {{ui::mrYes, false, false}, {ui::mrNo, true, false}, {ui::mrCancel, false, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        QDir(saida).removeRecursively();
        ui::RecordingSink sink;
        ui::setMessageSink([&](const ui::MessageBoxRequest& r) {
            sink.boxes << r;
            // Only the BREVANT box gets the case's answer; every other box gets Ok.
            return r.title == QLatin1String("BREVANT") ? caso.resposta : int(ui::mrOk);
        });
        abre();
        gera();
        // The first box titled BREVANT. The ASSERT stops the test before the dereference if there
        // is none.
        const auto diario = std::find_if(sink.boxes.begin(), sink.boxes.end(),
                                         [](const auto& b) { return b.title == QLatin1String("BREVANT"); });
        ASSERT_NE(diario, sink.boxes.end());
        EXPECT_EQ(diario->customCaptions, (QStringList{QString::fromUtf8("&Vou efetuar!"), QString::fromUtf8("&Já efetuei!")}));
        EXPECT_TRUE(diario->text.startsWith(QString::fromUtf8("Foram encontrados alguns pagamentos sem especificação")));
        EXPECT_EQ(contem(titulosETextos(sink), QString::fromUtf8("Atenção | Se o Rateio já foi efetuado. Então verifique "
                                                                 "um possível problema com a ORDEM DE PAGAMENTO N.7 "
                                                                 "ENTIDADE:1!")),
                  caso.dica);
        EXPECT_EQ(!arquivosGerados().isEmpty(), caso.gera);
        ui::setMessageSink({});
        delete tela;
        tela = nullptr;
    }
}

TEST_F(TelaGeracaoTest, RevenueMismatchOnlyWarns)
{
    // An IE 5 credit of 150.5 on account 621200000 in March makes the diary's revenue differ. With
    // the Brazilian format pinned, the warning shows it as "150,50".
    exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '621200000', '2024-03-05', 0, 150.5, 5)");
    ui::RecordingSink sink;
    FechaJanelas janelas;
    abre();
    gera();
    const QStringList caixas = titulosETextos(sink);
    EXPECT_TRUE(contem(caixas, QString::fromUtf8("Atenção | Receitas orçamentárias lançadas no periodo não estão "
                                                 "atualizadas no diário Razão.")));
    EXPECT_TRUE(contem(caixas, QString::fromUtf8("MÓDULO DIÁRIO-PCASP = 150,50")));
    EXPECT_TRUE(contem(caixas, "Resultado..."));
    // The warning does not stop anything: all 41 files are still listed.
    EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 41);
}

TEST_F(TelaGeracaoTest, CancelDuringAWriterFinishesThatFileAndStops)
{
    ui::RecordingSink sink;
    abre();
    // The lock is read before the run so the test can show a cancelled run leaves it as it was.
    const QString trava = travaDiario();
    bool cancelou = false;
    // The first inserted status row marks the start of the first file. The flag makes the stop
    // button click only once, even though later rows would fire the signal again.
    QObject::connect(tela->findChild<QTreeWidget*>("lstStatus")->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (!cancelou) {
            cancelou = true;
            tela->findChild<QPushButton*>("BitParar")->click();   // while the first file is being written
        }
    });
    gera();
    // One row only: no file step begins after the cancel.
    EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 1);
    EXPECT_NE(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 2);   // completed
    // The file under way when the stop came is finished, not left half written or deleted.
    EXPECT_TRUE(QFile::exists(saida + "000201032024Orcamento.txt"));
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes.last().title, "Gerando Arquivo");
    EXPECT_EQ(sink.boxes.last().text, QString::fromUtf8("Operação Cancelada pelo Usuário!"));
    EXPECT_FALSE(contem(titulosETextos(sink), "Resultado..."));
    EXPECT_EQ(travaDiario(), trava);
    EXPECT_TRUE(tela->findChild<QPushButton*>("btnGeraArq")->isEnabled());
}

// On a full disk no file of the run is written: each row of the file list
// carries the mark of a file in error (not "nothing found") and none of the
// figures of the file an earlier run left, which stays as it was; the error
// grid gives each file its reason, read whole without widening a column,
// and the solution.
TEST_F(TelaGeracaoTest, FilesTheDiskRefusedShowTheErrorMarkTheReasonAndTheSolution)
{
    ui::RecordingSink sink;
    FechaJanelas janelas;
    abre();
    // A two-line file from an earlier run is written under the name the run is about to use, so
    // the test can show it is left unchanged.
    const QString antigo = saida + "000201032024Orcamento.txt";
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("000000ANTIGO000000\r\n000000ANTIGO000000\r\n");
    }
    // Every file the run creates goes through ArquivoQueFalha. It fails at its sync step with
    // ENOSPC, the errno for a full disk.
    tela->modulo().criaArquivo = [](const QString& caminho) {
        return std::make_unique<testsupport::ArquivoQueFalha>(caminho, testsupport::ArquivoQueFalha::Chamada::Sincronia,
                                                              ENOSPC);
    };
    gera();

    auto* lista = tela->findChild<QTreeWidget*>("lstStatus");
    ASSERT_EQ(lista->topLevelItemCount(), 41);
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lista->topLevelItem(i);
        SCOPED_TRACE(item->text(0).toStdString());
        // State 0 is the mark this test expects for a file in error. Every one of the 41 rows must
        // carry it.
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), 0);
        // The line-count column stays empty, even though the earlier file had two lines.
        EXPECT_EQ(item->text(1), QString());   // no line count of the earlier file
        // The tooltip holds the system's reason for the failure in Portuguese.
        EXPECT_TRUE(item->toolTip(0).contains(QString::fromUtf8("Não há espaço disponível no disco")));
    }
    // The first row's icon must be the style's warning icon, compared as 16x16 images.
    EXPECT_EQ(lista->topLevelItem(0)->icon(0).pixmap(16, 16).toImage(),
              tela->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16).toImage());
    QFile f(antigo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The earlier file is compared byte for byte, so a failed run neither truncates nor replaces
    // it.
    EXPECT_EQ(f.readAll(), QByteArray("000000ANTIGO000000\r\n000000ANTIGO000000\r\n"));

    // One row per file (the data's own rows besides), every row read whole.
    auto* grade = tela->findChild<QTableWidget*>("DBGridLog");
    // File rows are told apart from the data's own rows by the start of the column 4 text. Column
    // 5 holds the solution, and column 2 labels the trace.
    int arquivos = 0;
    for (int r = 0; r < grade->rowCount(); ++r) {
        SCOPED_TRACE(grade->item(r, 2)->text().toStdString());
        const QString erro = grade->item(r, 4)->text();
        if (erro.startsWith(QString::fromUtf8("Não foi possível gravar o arquivo "))) {
            ++arquivos;
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Não foi possível gravar o arquivo 000201032024")));
            EXPECT_TRUE(erro.endsWith(QString::fromUtf8(": Não há espaço disponível no disco."))) << erro.toStdString();
            EXPECT_EQ(grade->item(r, 5)->text(), QString::fromUtf8("Libere espaço no disco ou escolha outra pasta."));
            // More than two lines of text tall, so a long reason is shown wrapped and not cut.
            EXPECT_GT(grade->rowHeight(r), grade->fontMetrics().height() * 2);
        }
        // The row is as high as its wrapped texts need at the columns' widths.
        for (int c : {4, 5}) {
            // The delegate's wrapped height is measured at the column's real width inside a
            // 32767-pixel-tall rectangle, so the measurement is not capped. The row must be at
            // least that tall for both text columns.
            QStyleOptionViewItem opcao;
            opcao.font = grade->font();
            opcao.widget = grade;
            opcao.features |= QStyleOptionViewItem::WrapText;
            opcao.rect = QRect(0, 0, grade->columnWidth(c), 32767);
            const QModelIndex celula = grade->model()->index(r, c);
            EXPECT_GE(grade->rowHeight(r), grade->itemDelegateForIndex(celula)->sizeHint(opcao, celula).height()) << c;
        }
    }
    // One error row per file: 41, the same as the status list.
    EXPECT_EQ(arquivos, 41);
    EXPECT_TRUE(contem(titulosETextos(sink), "Resultado... | Arquivos Gerados Com Erro"));
}

// Closing the screen while the files are written is refused with a message;
// the run goes on to its end, and then the screen closes.
TEST_F(TelaGeracaoTest, ClosingDuringTheRunSaysToWaitAndTheRunGoesOn)
{
    ui::RecordingSink sink;
    FechaJanelas janelas;
    abre();
    bool tentou = false;
    // The close is attempted from inside the first rowsInserted signal, while the run is still
    // writing. The flag keeps it to one attempt.
    QObject::connect(tela->findChild<QTreeWidget*>("lstStatus")->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (!tentou) {
            tentou = true;
            tela->close();   // while the first file is being written
            // The screen stays visible: the close was refused during the run.
            EXPECT_TRUE(tela->isVisible());
        }
    });
    gera();
    ASSERT_TRUE(tentou);
    const QStringList caixas = titulosETextos(sink);
    ASSERT_FALSE(caixas.isEmpty());
    // The wait message must be the first box, shown during the run before any other.
    EXPECT_EQ(caixas.first(), QString::fromUtf8("Atenção | Aguarde o término da geração."));
    EXPECT_TRUE(contem(caixas, "Resultado...")) << caixas.join("\n").toStdString();
    // The refused close did not cut the run short: all 41 files are listed.
    EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 41);
    // Once the run has ended, close() hides the screen.
    tela->close();
    EXPECT_FALSE(tela->isVisible());
    // The second close shows no wait message, so it appears exactly once.
    EXPECT_EQ(titulosETextos(sink).count(QString::fromUtf8("Atenção | Aguarde o término da geração.")), 1);
}

// The reference is an item of its list (or "13"): with "12 - Dezembro"
// chosen, "3" or "99" typed over it is refused naming the text before the
// run; no file is written and the diary lock stays where it was. Before,
// the run wrote December's files and locked the year's diary. "03" is
// "03 - Março", and the run writes March.
TEST_F(TelaGeracaoTest, ATypedReferenceIsAnItemOfTheListOrIsRefusedBeforeTheRun)
{
    ui::RecordingSink sink;
    FechaJanelas janelas;
    // "12" selects index 11, "12 - Dezembro", so each typed text below replaces a real selection.
    abre("12");
    QComboBox* cbo = tela->findChild<QComboBox*>("cboMesSAGRES");
    const QString trava = travaDiario();
    // None of these texts is an item of the list or "13". "3" and "99" are bare numbers, "12 -
    // Dezembrox" is close to an item, and "==" is not a number at all.
    for (const char* texto : {"3", "99", "12 - Dezembrox", "=="}) {
        SCOPED_TRACE(texto);
        sink.boxes.clear();
        cbo->setEditText(QString::fromLatin1(texto));
        gera();
        // The only box is the refusal naming the typed text, the list of months and the extra
        // "13".
        EXPECT_EQ(sink.texts(), QStringList{ui::RecusaDeItem(QString::fromLatin1(texto), MesesReferencia(), {"13"})});
        EXPECT_TRUE(arquivosGerados().isEmpty()) << arquivosGerados().join(",").toStdString();
        EXPECT_EQ(travaDiario(), trava);
        // The typed text is left in the box as the user typed it.
        EXPECT_EQ(cbo->currentText(), QString::fromLatin1(texto));
    }
    EXPECT_NE(trava, "2024-12-31");

    sink.boxes.clear();
    // "03" is accepted, and the box then shows the full item "03 - Março".
    cbo->setEditText("03");
    gera();
    EXPECT_EQ(cbo->currentText(), QString::fromUtf8("03 - Março"));
    EXPECT_TRUE(arquivosGerados().contains("000201032024Orcamento.txt")) << arquivosGerados().join(",").toStdString();
    // Every file written carries March's prefix.
    for (const QString& arquivo : arquivosGerados())
        EXPECT_TRUE(arquivo.startsWith("000201032024")) << arquivo.toStdString();
    EXPECT_NE(travaDiario(), "2024-12-31");
}

TEST_F(TelaGeracaoTest, ClosingReferenceWritesNoFile)
{
    // The IE 33 closing entry lets the "13" run pass its check. It then reports nothing to export,
    // and the lock stays null.
    exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '111111', '2024-12-31', 0, 0, 33)");
    ui::RecordingSink sink;
    abre("13");
    gera();
    EXPECT_TRUE(arquivosGerados().isEmpty()) << arquivosGerados().join(",").toStdString();
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes.last().title, "Resultado...");
    EXPECT_EQ(sink.boxes.last().text, "Nenhum Arquivo para Ser Exportado!");
    EXPECT_TRUE(travaDiario().isEmpty());
}

TEST_F(TelaGeracaoTest, ClosingReferenceWithoutClosingEntriesStops)
{
    ui::RecordingSink sink;
    abre("13");
    gera();
    // With no IE 33 entry, the "13" run gives one box asking to finish the diary, and nothing
    // else.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8("Efetue a Finalização do Diário antes de efetuar o envio da "
                                                    "Referência 13 (Final Anual)!"));
    EXPECT_TRUE(arquivosGerados().isEmpty());
}

TEST_F(TelaGeracaoTest, JanuaryShowsTheInstructionsAndTheHelpForm)
{
    ui::RecordingSink sink;
    FechaJanelas janelas;
    // "01" selects index 0. The two checkboxes below are asserted right after the choice, before
    // any run.
    abre("01");
    EXPECT_FALSE(tela->findChild<QCheckBox*>("chINICIAL")->isChecked());
    EXPECT_TRUE(tela->findChild<QCheckBox*>("chElenco")->isChecked());
    gera();
    ASSERT_GE(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes.last().title, QString::fromUtf8("Instruções"));
    EXPECT_EQ(sink.boxes.last().text, QString::fromUtf8("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo "
                                                        "Mostra a Figura a Seguir!"));
    // The help form was opened and closed by FechaJanelas's timer.
    EXPECT_TRUE(janelas.abertas.contains("TFrmHelp")) << janelas.abertas.join(",").toStdString();
}

TEST_F(TelaGeracaoTest, MissingFolderIsCreatedOnRequestAndFilesLandInside)
{
    ui::RecordingSink sink;
    FechaJanelas janelas;
    abre();
    // The path has no trailing separator, and the run must add one: the file is expected at nova +
    // "/".
    const QString nova = inst.path() + QStringLiteral("/nova/pasta");   // typed without separator
    tela->findChild<QLineEdit*>("edCaminho")->setText(nova);
    // One queued Yes answers the question about creating the folder.
    sink.answers = {ui::mrYes};
    gera();
    EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8("Caminho : [ ") + nova
                                      + QString::fromUtf8(" ] \ronde serão salvos o(s) arquivo(s) não existe, deseja "
                                                          "criá-lo ?"));
    // The second box is the success message, so creating the folder led straight into the run.
    EXPECT_EQ(sink.boxes[1].title, "Sucesso");
    EXPECT_TRUE(QFile::exists(nova + "/000201032024Orcamento.txt"));
}

// An output path where a file stands, or under one, is refused as the
// command refuses it, before anything is asked or made. Before, the screen
// offered to make it and then failed with "Erro : 17 (O arquivo já existe)".
TEST_F(TelaGeracaoTest, AFileInPlaceOfTheFolderIsRefusedAsTheCommandRefusesIt)
{
    // An empty file whose name is used as the output folder.
    const QString arquivo = inst.path() + QStringLiteral("/ZUNK-COPIA.INI");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Two cases: the file itself as the folder, and a folder below the file.
    for (const QString& caminho : {arquivo, arquivo + QStringLiteral("/saida/")}) {
        SCOPED_TRACE(caminho.toStdString());
        ui::RecordingSink sink;
        abre();
        tela->findChild<QLineEdit*>("edCaminho")->setText(caminho);
        gera();
        // The message names the folder without its trailing "/". For example,
        // ".../ZUNK-COPIA.INI/saida/" is named as ".../ZUNK-COPIA.INI/saida".
        QString pasta = caminho;
        if (pasta.endsWith('/'))
            pasta.chop(1);
        EXPECT_EQ(titulosETextos(sink), QStringList{QString::fromUtf8("Atenção | A pasta de saída %1 não pode ser usada: "
                                                                      "Um arquivo ocupa o lugar de uma pasta do caminho.")
                                                        .arg(pasta)});
        // The refusal comes before any file step.
        EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 0);
        delete tela;
        tela = nullptr;
    }
}

// A line break or another control character in the folder's name stops
// the run with a Portuguese message before anything is made or saved.
// Before, the settings file refused it in English.
TEST_F(TelaGeracaoTest, AFolderNameWithALineBreakIsRefusedBeforeTheRun)
{
    // A line feed, a carriage return and a tab, each inside the folder's name.
    for (const char* nome : {"/sai\nda/", "/sai\rda/", "/sai\tda/"}) {
        // Percent-encoding makes the control characters readable in the failure trace.
        SCOPED_TRACE(QByteArray(nome).toPercentEncoding().toStdString());
        ui::RecordingSink sink;
        abre();
        const QString pasta = inst.path() + QString::fromLatin1(nome);
        tela->findChild<QLineEdit*>("edCaminho")->setText(pasta);
        gera();
        EXPECT_EQ(titulosETextos(sink),
                  QStringList{QString::fromUtf8("Atenção | O nome da pasta de saída tem uma quebra de linha ou outro "
                                                "caractere de controle. Escolha uma pasta de nome sem esses "
                                                "caracteres.")});
        // Neither the folder nor the settings file may exist after the refusal.
        EXPECT_FALSE(QFileInfo::exists(pasta));
        EXPECT_FALSE(QFile::exists(platform::findFileNoCase(RetornaCaminho("D"), "MORVAPARAM.INI")));
        EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 0);
        delete tela;
        tela = nullptr;
    }
}

namespace {

// A file that ends with two lines the run never wrote (as if another
// program wrote into it before it took its name).
class ArquivoComAcrescimo : public platform::ReplacingFile {
public:
    using platform::ReplacingFile::ReplacingFile;
    // 14 characters plus the terminating NUL, so every use subtracts 1 from sizeof to get the 14
    // bytes actually written.
    static constexpr char kAcrescimo[] = "EXTRA\r\nEXTRA\r\n";

protected:
    // Appends the two extra lines just before the descriptor is handed to the base close. A short
    // write returns -1, the same as a failed close.
    int closeFile(int fd) override
    {
        if (::write(fd, kAcrescimo, sizeof kAcrescimo - 1) != qsizetype(sizeof kAcrescimo - 1))
            return -1;
        return platform::ReplacingFile::closeFile(fd);
    }
};

// The lines of the file that came before the two extra ones; -1 when they
// are not there.
int linhasEscritas(const QString& caminho)
{
    // Returns -1 when the file cannot be read or does not end with the two extra lines.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QByteArray dados = f.readAll();
    if (!dados.endsWith(ArquivoComAcrescimo::kAcrescimo))
        return -1;
    // After dropping the extra lines, line breaks are counted. "a\r\nb\r\n" gives 2; "a\r\nb"
    // gives 1 + 1 = 2 for the unterminated last line; empty gives 0.
    dados.chop(qsizetype(sizeof ArquivoComAcrescimo::kAcrescimo - 1));
    return dados.isEmpty() ? 0 : int(dados.count('\n')) + (dados.endsWith('\n') ? 0 : 1);
}

} // namespace

// The status list shows the lines and the size the run wrote into each
// file, not what the folder holds afterwards. Before, each file was opened
// again and its lines counted.
TEST_F(TelaGeracaoTest, TheStatusListCountsWhatTheRunWrote)
{
    // A file with records: the month's employer contributions.
    exec("INSERT INTO MORVA_CPP (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC) "
         "VALUES (1, '03', 1, 'RGPS', 1, 'NORMAL', 100)");
    // Two March contribution rows, so at least one file has records to count.
    exec("INSERT INTO MORVA_CPP (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC) "
         "VALUES (1, '03', 1, 'RGPS', 2, 'DECIMO', 200)");
    ui::RecordingSink sink;
    FechaJanelas janelas;
    abre();
    // Every file of the run gets the two extra lines at close, so a count taken by reading the
    // folder afterwards would be 2 higher.
    tela->modulo().criaArquivo = [](const QString& caminho) {
        return std::make_unique<ArquivoComAcrescimo>(caminho);
    };
    gera();
    auto* lista = tela->findChild<QTreeWidget*>("lstStatus");
    ASSERT_EQ(lista->topLevelItemCount(), 41);
    int comLinhas = 0;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lista->topLevelItem(i);
        SCOPED_TRACE(item->text(0).toStdString());
        const QString caminho = saida + item->text(0);
        // A row with no line count must be state 3, and its file must hold nothing besides the
        // extra lines.
        if (item->text(1).isEmpty()) {
            EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), 3);
            EXPECT_EQ(linhasEscritas(caminho), 0);
            continue;
        }
        ++comLinhas;
        // The shown count equals the lines written before the extra lines were appended.
        EXPECT_EQ(item->text(1).toInt(), linhasEscritas(caminho));
        // The shown size is the file's size minus the 14 appended bytes, formatted by
        // TextoTamanho.
        EXPECT_EQ(item->text(3),
                  TfrmGeraArquivoTXT::TextoTamanho(QFileInfo(caminho).size() - qint64(sizeof ArquivoComAcrescimo::kAcrescimo - 1)));
        // Column 4 holds the file's full path.
        EXPECT_EQ(item->text(4), caminho);
    }
    EXPECT_GT(comLinhas, 0);
}

// A bad unit code stops the run before anything is saved, named or locked,
// whatever the entity's kind and the town-hall option.
TEST_F(TelaGeracaoTest, UnitCodeIsAWholeNumberForEveryKindOfEntity)
{
    // Entities of kinds 2 and 3, so the unit check is run against every kind.
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 202, 2)");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 203, 3)");
    const struct {
        const char* empresa;
        bool somentePrefeitura;
    } entidades[] = {{"1", false}, {"1", true}, {"2", false}, {"3", false}};
    for (const auto& entidade : entidades) {
        // None of these is a whole number: letters, a path, digits followed by a letter, and an
        // empty text.
        for (const char* unidade : {"abc", "/../../x", "12a", ""}) {
            SCOPED_TRACE(std::string(entidade.empresa) + (entidade.somentePrefeitura ? " somente " : " ") + unidade);
            ui::RecordingSink sink;
            FechaJanelas janelas;
            abre();
            tela->entidade()->mostra(entidade.empresa);
            tela->findChild<QLineEdit*>("edUnidade")->setText(QString::fromUtf8(unidade));
            tela->findChild<QCheckBox*>("rzChEmpresa")->setChecked(entidade.somentePrefeitura);
            gera();
            // One box, and the run stops there.
            ASSERT_EQ(sink.boxes.size(), 1) << titulosETextos(sink).join("\n").toStdString();
            EXPECT_EQ(titulosETextos(sink).first(),
                      QString::fromUtf8("Atenção | Código da Unidade Gestora inválido: informe um número inteiro."));
            EXPECT_TRUE(arquivosGerados().isEmpty()) << arquivosGerados().join(",").toStdString();
            EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 0);
            // No settings file and no diary lock: the refusal comes before anything is saved.
            EXPECT_FALSE(QFile::exists(platform::findFileNoCase(RetornaCaminho("D"), "MORVAPARAM.INI")));
            EXPECT_TRUE(travaDiario().isEmpty());
            delete tela;
            tela = nullptr;
        }
    }
}

// A code no entity has, typed and "Gerar" pressed at once: the picker
// opens instead of the run, and left without a choice it leaves the field
// empty; nothing runs and no setting is written.
TEST_F(TelaGeracaoTest, AnEntityThatDoesNotExistBringsThePickerInsteadOfTheRun)
{
    ui::RecordingSink sink;
    abre();
    {
        // RespondeDialogos is scoped so it records and answers only the picker opened by this
        // gera.
        testsupport::RespondeDialogos picker;
        // No entity has code 99.
        tela->findChild<QLineEdit*>("edEmpresa")->setText("99");
        gera();
        // The one dialog opened is the entity picker, not anything from the run.
        EXPECT_EQ(picker.abertos, QStringList{"TFrmPesquisaEmpresa"});
    }
    // Leaving the picker without a choice empties both the code and the shown name.
    EXPECT_EQ(tela->findChild<QLineEdit*>("edEmpresa")->text(), "");
    EXPECT_EQ(tela->findChild<QLabel*>("lblNome")->text(), "");
    EXPECT_TRUE(arquivosGerados().isEmpty());
    EXPECT_FALSE(QFile::exists(platform::findFileNoCase(RetornaCaminho("D"), "MORVAPARAM.INI")));
}

// A folder where no file can be created stops the run with one message
// naming it and the reason; no step runs.
TEST_F(TelaGeracaoTest, AnUnwritableFolderStopsBeforeTheFirstStep)
{
    QString pasta;
    // Owner read and execute without write refuses new files to a normal user. The superuser
    // ignores those bits, so /sys/kernel is used instead; with neither available, the test is
    // skipped.
    if (::geteuid() != 0) {
        pasta = inst.path() + QStringLiteral("/somente-leitura");
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (QFileInfo(QStringLiteral("/sys/kernel")).isDir()) {
        pasta = QStringLiteral("/sys/kernel");   // refused even to the superuser
    } else {
        GTEST_SKIP() << "no folder refuses new files here";
    }
    ui::RecordingSink sink;
    abre();
    // The path is typed with a trailing "/", but the message names the folder without it.
    tela->findChild<QLineEdit*>("edCaminho")->setText(pasta + QLatin1Char('/'));
    gera();
    ASSERT_EQ(sink.boxes.size(), 1) << titulosETextos(sink).join("\n").toStdString();
    EXPECT_EQ(titulosETextos(sink).first(), QString::fromUtf8("Atenção | Não é possível gravar arquivos na pasta [ ")
                                                + pasta + QString::fromUtf8(" ]:\rPermissão negada."));
    EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 0);
    // Write permission is given back so the temporary installation can be removed.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The grid's column layout that cannot be read nor written (a folder holds
// its name) is named on opening and on closing; the error log is saved all
// the same.
TEST_F(TelaGeracaoTest, AGridLayoutThatCannotBeSavedIsNamedOnClosing)
{
    // The layout file's path is made as a folder, so both reading it at open and writing it at
    // close must fail.
    const QString grade = platform::joinPath(platform::programDir(), NomeExecutavel.toUpper() + "_DBGridLog.GRD");
    ASSERT_TRUE(QDir().mkpath(grade));
    ui::RecordingSink sink;
    abre();
    tela->close();
    // Two boxes: the read failure when the screen opens, and the write failure when it closes.
    EXPECT_EQ(titulosETextos(sink),
              (QStringList{QString::fromUtf8("Atenção | Não foi possível ler o arquivo de configuração \"%1\": não é "
                                             "um arquivo comum (é uma pasta).").arg(grade),
                           QString::fromUtf8("Atenção | Não foi possível gravar o arquivo %1: "
                                             "O caminho indica uma pasta, não um arquivo.").arg(grade)}));
    // The error log is written even though the layout could not be.
    EXPECT_TRUE(QFile::exists(tela->caminhoLog));
    // No temporary file, hidden ones included, is left in the program folder after the failed
    // write.
    EXPECT_EQ(QDir(platform::programDir()).entryList({"*.tmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

// The log of an earlier run is removed even when this run stops early, and
// the overall bar ends at its maximum.
TEST_F(TelaGeracaoTest, TheEarlierLogGoesAndTheOverallBarReachesItsEnd)
{
    ui::RecordingSink sink;
    FechaJanelas janelas;
    abre();
    {
        // A log from an earlier run, left where the screen writes its log.
        QFile antigo(tela->caminhoLog);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("<antigo/>");
    }
    // Without the court table the run stops before its checks. The old log must be gone even so.
    QFile::remove(CaminhoTabelaTCE(TabelaTCE::ElementoDespesa));   // stops before the checks
    gera();
    EXPECT_FALSE(QFile::exists(tela->caminhoLog));

    // The table is restored, and the second run goes further.
    tabelasDoTribunal();
    exec("INSERT INTO QUIVA_RESPOSANVEL (CODIGO, CPF, NOME, TIPO) VALUES (1, '52998224725', 'TECNICO', '1')");
    auto* todos = tela->findChild<QProgressBar*>("GTodos");
    int maior = 0;
    int maximo = 0;
    // Records the highest value reached and the maximum at that moment. Equal values show the
    // overall bar ended full.
    QObject::connect(todos, &QProgressBar::valueChanged, [&](int v) {
        maior = std::max(maior, v);
        maximo = todos->maximum();
    });
    auto* parte = tela->findChild<QProgressBar*>("GParte");
    int maiorParte = 0;
    QObject::connect(parte, &QProgressBar::valueChanged, [&](int v) { maiorParte = std::max(maiorParte, v); });
    gera();
    EXPECT_GT(maior, 0);
    EXPECT_EQ(maior, maximo);
    // The per-file bar also moved at least once.
    EXPECT_GT(maiorParte, 0);   // the per-file bar moved
}

TEST(TamanhoArquivo, KilobytesAboveAThousandAreFormattedWithoutParsingBack)
{
    // The comma in "1,5" comes from the pinned Brazilian format.
    testsupport::pinBrazilianFormat();
    EXPECT_EQ(TfrmGeraArquivoTXT::TextoTamanho(2048), "2 Kb");
    EXPECT_EQ(TfrmGeraArquivoTXT::TextoTamanho(1536), "1,5 Kb");
    // 1024 × 1500 + 512 bytes is 1500.5 Kb, shown as "1500,5 Kb" with no thousands separator.
    EXPECT_EQ(TfrmGeraArquivoTXT::TextoTamanho(1024 * 1500 + 512), "1500,5 Kb");
}

// ---- folder chooser

class EscolhaPastaTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary root, and the chooser is started on it.
    void SetUp() override
    {
        ASSERT_TRUE(raiz.isValid());
        dialogo = std::make_unique<TfrmOpenDiretorio>(raiz.path());
    }
    // The naming hook is cleared, because several tests set lambdas that capture their own locals.
    void TearDown() override { TfrmOpenDiretorio::setPerguntaNome({}); }
    QTemporaryDir raiz;
    std::unique_ptr<TfrmOpenDiretorio> dialogo;
    ui::RecordingSink sink;
    // The message the chooser gives when no usable folder is selected.
    const QString naoExiste = QString::fromUtf8("Diretório Selecionado Não Existe ou Caminho Inválido!");
};

TEST_F(EscolhaPastaTest, SelectBeforeAnyFolderComplainsAndStays)
{
    // Pressing OK before any folder is picked shows the message and leaves the choice empty.
    dialogo->BitOkClick();
    ASSERT_EQ(sink.texts(), QStringList{naoExiste});
    EXPECT_TRUE(dialogo->DiretorioSelecionado.isEmpty());
}

TEST_F(EscolhaPastaTest, SelectedFolderGetsATrailingSeparatorRootStaysAsIs)
{
    dialogo->selecionaPasta(raiz.path());
    EXPECT_EQ(dialogo->textoStatus(), raiz.path() + "/");
    dialogo->BitOkClick();
    EXPECT_EQ(dialogo->DiretorioSelecionado, raiz.path() + "/");
    // The root is kept as "/" rather than gaining a second separator.
    dialogo->RzShellTree1Change("/");
    EXPECT_EQ(dialogo->textoStatus(), "/");
    dialogo->BitOkClick();
    EXPECT_EQ(dialogo->DiretorioSelecionado, "/");
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(EscolhaPastaTest, NewFolderCancelledNameCreatesNovaPastaThenSaysItExists)
{
    // The hook answers with the proposed name, so "Nova Pasta" is made in the selected folder.
    TfrmOpenDiretorio::setPerguntaNome([](QWidget*, const QString& proposto) { return proposto; });
    dialogo->RzShellTree1Change(raiz.path());
    dialogo->BitNovaPastaClick();
    EXPECT_TRUE(QDir(raiz.path() + "/Nova Pasta").exists());
    EXPECT_TRUE(sink.boxes.isEmpty());
    // the folder made is selected; the user picks its parent again
    dialogo->selecionaPasta(raiz.path());
    dialogo->BitNovaPastaClick();
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8("Diretório Já Existe!")});
}

// The row of a folder in the chooser's tree, found by the names shown (the
// tree's first row is "/"); invalid when it is not there (yet).
QModelIndex linhaDaPasta(const QAbstractItemModel& modelo, const QString& caminho)
{
    // Starts at the model's first row, "/", and follows the path one name at a time. For example,
    // "/tmp/x" goes "/" → "tmp" → "x".
    QModelIndex atual = modelo.index(0, 0);
    for (const QString& parte : caminho.split('/', Qt::SkipEmptyParts)) {
        QModelIndex proximo;
        // Looks for the child whose shown text equals the name, stopping at the first match.
        for (int linha = 0; linha < modelo.rowCount(atual) && !proximo.isValid(); ++linha)
            if (modelo.index(linha, 0, atual).data().toString() == parte)
                proximo = modelo.index(linha, 0, atual);
        // A name not loaded in the tree gives an invalid index, which is how tests check that a
        // row is gone.
        if (!proximo.isValid())
            return {};
        atual = proximo;
    }
    return atual;
}

// "Deletar Pasta" asks first: No removes nothing; Yes removes an empty
// folder, and a folder that holds files stays with the reason said.
TEST_F(EscolhaPastaTest, DeleteAsksFirstAndRemovesOnlyAnEmptyFolder)
{
    QDir(raiz.path()).mkpath("vazia");
    QDir(raiz.path()).mkpath("cheia");
    QFile f(raiz.path() + "/cheia/a.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The expected question for a folder of the root, in the form the chooser asks it.
    const auto pergunta = [&](const char* pasta) {
        return QString::fromUtf8("Deseja realmente excluir a pasta \"%1/%2\"?").arg(raiz.path(), QLatin1String(pasta));
    };

    // No must leave the empty folder in place. The question is a Confirmação with the question
    // icon and No as its default.
    sink.answers = {ui::mrNo};
    dialogo->selecionaPasta(raiz.path() + "/vazia");
    dialogo->BitDeletePastaClick();
    EXPECT_TRUE(QDir(raiz.path() + "/vazia").exists());
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].title, QString::fromUtf8("Confirmação"));
    EXPECT_EQ(sink.boxes[0].text, pergunta("vazia"));
    EXPECT_EQ(sink.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(sink.boxes[0].defaultButton, int(ui::btNo));

    // The folder stays selected from the first attempt, so Yes now removes it.
    sink.answers = {ui::mrYes};
    dialogo->BitDeletePastaClick();
    EXPECT_FALSE(QDir(raiz.path() + "/vazia").exists());
    // The selection moves to the parent, and the removed row is gone from the tree.
    EXPECT_EQ(dialogo->textoStatus(), raiz.path() + "/");   // the folder that held it
    EXPECT_FALSE(linhaDaPasta(*dialogo->findChild<QTreeView*>("RzShellTree1")->model(), raiz.path() + "/vazia")
                     .isValid());

    sink.boxes.clear();
    // A folder holding a file gets the question, then the reason it was not removed.
    sink.answers = {ui::mrYes};
    dialogo->selecionaPasta(raiz.path() + "/cheia");
    dialogo->BitDeletePastaClick();
    EXPECT_TRUE(QDir(raiz.path() + "/cheia").exists());
    EXPECT_EQ(sink.texts(), (QStringList{pergunta("cheia"),
                                         QString::fromUtf8("A pasta \"%1/cheia\" não foi excluída: A pasta não está "
                                                           "vazia.").arg(raiz.path())}));

    sink.boxes.clear();
    // A selection that does not exist gets the no-folder message without any question.
    dialogo->RzShellTree1Change(raiz.path() + "/nenhuma");
    dialogo->BitDeletePastaClick();
    EXPECT_EQ(sink.texts(), QStringList{naoExiste});
}

// A new folder's name is one name, made inside the selected folder: a
// path, "." or "..", a control character or a blank name is refused with
// its reason and nothing is made anywhere. Before, "../../fora" made a
// folder two levels up and "a/b/c" nested folders, without a word. Without
// a folder selected nothing is asked.
TEST_F(EscolhaPastaTest, ANewFolderIsOneNameMadeInsideTheSelectedFolder)
{
    // Deep enough that "../../fora" would land inside the temporary folder.
    QDir(raiz.path()).mkpath("m/n/o");
    // Three levels deep, so "../../fora" would still resolve inside the temporary root.
    const QString mae = raiz.path() + "/m/n/o";
    // Lists every folder under the root, hidden ones included, sorted, so any folder made anywhere
    // changes the list.
    const auto pastas = [&] {
        QStringList l;
        QDirIterator it(raiz.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        l.sort();
        return l;
    };
    QString nome;
    int perguntas = 0;
    // The hook returns the case's name and counts how often the chooser asks.
    TfrmOpenDiretorio::setPerguntaNome([&](QWidget*, const QString&) {
        ++perguntas;
        return nome;
    });

    // With nothing selected the chooser does not ask for a name; it shows the no-folder message.
    dialogo->BitNovaPastaClick();
    EXPECT_EQ(sink.texts(), QStringList{naoExiste});
    EXPECT_EQ(perguntas, 0);

    dialogo->selecionaPasta(mae);
    const QStringList antes = pastas();
    // Each name is refused with the text RecusaNomeDePasta gives for it, no folder appears, and
    // the selection stays on mae.
    for (const char* n : {"../../fora", "a/b/c", "/", "/tmp/fora", "..", ".", "", "   ", "a\tb", "linha\nquebrada"}) {
        nome = QString::fromLatin1(n);
        SCOPED_TRACE(n);
        sink.boxes.clear();
        dialogo->BitNovaPastaClick();
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, RecusaNomeDePasta(nome));
        EXPECT_FALSE(RecusaNomeDePasta(nome).isEmpty());
        EXPECT_EQ(pastas(), antes);
        EXPECT_EQ(dialogo->textoStatus(), mae + "/");
    }
    // The exact texts for three of the reasons: a slash, "..", and an empty name.
    EXPECT_EQ(RecusaNomeDePasta("a/b/c"),
              QString::fromUtf8("O nome \"a/b/c\" tem uma barra (\"/\"). Digite um só nome de pasta, sem barras: "
                                "a nova pasta fica dentro da pasta selecionada."));
    EXPECT_EQ(RecusaNomeDePasta(".."), QString::fromUtf8("\"..\" não é nome de pasta. Digite o nome da nova pasta."));
    EXPECT_EQ(RecusaNomeDePasta(""), QString::fromUtf8("Digite o nome da nova pasta."));
}

// The folder made is shown in the tree, selected, inside its parent; the
// next "Selecionar" takes it.
TEST_F(EscolhaPastaTest, TheNewFolderShowsSelectedInTheTree)
{
    QDir(raiz.path()).mkpath("m/n");
    const QString mae = raiz.path() + "/m";
    // A name with a space and a non-ASCII letter, made as given.
    TfrmOpenDiretorio::setPerguntaNome([](QWidget*, const QString&) { return QString::fromUtf8("Remessa Março"); });
    // A real size gives the viewport an area to check whether the new row is visible.
    dialogo->resize(452, 389);
    dialogo->show();
    auto* arvore = dialogo->findChild<QTreeView*>("RzShellTree1");
    dialogo->selecionaPasta(mae);
    // The parent is collapsed first so the test shows that making a folder expands it.
    arvore->collapse(arvore->currentIndex());
    dialogo->BitNovaPastaClick();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(" | ").toStdString();
    const QString nova = mae + QString::fromUtf8("/Remessa Março");
    EXPECT_TRUE(QFileInfo(nova).isDir());
    EXPECT_EQ(dialogo->textoStatus(), nova + "/");
    const QModelIndex linha = linhaDaPasta(*arvore->model(), nova);
    ASSERT_TRUE(linha.isValid());
    // The new folder's row is the tree's current row, inside an expanded parent and within the
    // visible area.
    EXPECT_EQ(arvore->currentIndex(), linha);
    EXPECT_TRUE(arvore->isExpanded(linha.parent()));
    EXPECT_TRUE(arvore->viewport()->rect().intersects(arvore->visualRect(linha)));
    dialogo->BitOkClick();
    EXPECT_EQ(dialogo->DiretorioSelecionado, nova + "/");
}

// The tree opens already laid out on the start folder: the folders on the way
// are read at once, so nothing moves under the pointer afterwards.
TEST_F(EscolhaPastaTest, TheTreeOpensOnTheStartFolderAndStaysStill)
{
    // Seven folders each with a child of their own, so every one can expand.
    for (const char* nome : {"a", "b", "c", "m", "x", "y", "z"})
        QDir(raiz.path()).mkpath(QStringLiteral("%1/%2").arg(QLatin1String(nome), QLatin1String(nome)));
    TfrmOpenDiretorio escolha(raiz.path() + "/m");
    escolha.resize(452, 389);
    escolha.show();
    auto* arvore = escolha.findChild<QTreeView*>("RzShellTree1");
    ASSERT_TRUE(arvore);
    // Animation is off, so expanding does not move rows over time.
    EXPECT_FALSE(arvore->isAnimated());
    const QModelIndex inicio = linhaDaPasta(*arvore->model(), raiz.path() + "/m");
    ASSERT_TRUE(inicio.isValid());
    // its siblings are there before any event is processed
    EXPECT_EQ(arvore->model()->rowCount(inicio.parent()), 7);
    EXPECT_TRUE(arvore->isExpanded(inicio.parent()));
    const QRect antes = arvore->visualRect(inicio);
    EXPECT_TRUE(arvore->viewport()->rect().contains(antes)) << antes.y();
    // Events are processed for 1.5 s. The start folder's row must keep its top edge.
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // (a scroll bar may take its width; the row stays at its height)
    EXPECT_EQ(arvore->visualRect(linhaDaPasta(*arvore->model(), raiz.path() + "/m")).top(), antes.top());
    // Starting on a folder does not select it; the status stays empty until the user picks.
    EXPECT_TRUE(escolha.textoStatus().isEmpty());   // nothing selected until the user picks
}

TEST_F(EscolhaPastaTest, LeaveEmptiesTheChoice)
{
    dialogo->selecionaPasta(raiz.path());
    dialogo->BitOkClick();
    // Cancel clears a choice that OK had already made.
    dialogo->BitCancelarClick();
    EXPECT_TRUE(dialogo->DiretorioSelecionado.isEmpty());
}

} // namespace
