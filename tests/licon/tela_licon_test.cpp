// The LICON screen: failed checks pile up in the "Erros" memo, the list of
// sent records opens limited to the current choice (entity or group), the
// output folder is made ready as on the SAGRES screen, and a run stays busy
// and answering from its start to its one closing box.

#include <QApplication>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "court_exports/UGeraArquivoExcelLiCon.h"
#include "court_exports/USelecaoLicit.h"
#include "court_exports/LiconArquivos.h"
#include "fixture_licon.h"
#include "platform/spreadsheetstarter.h"
#include "platform/ui/datamodel.h"
#include "ui_UGeraArquivoExcelLiCon.h"
#include "ui_USelecaoLicit.h"

namespace {

// Closes the list of sent records as soon as it shows, noting what it lists.
void fechaLista(QStringList* licitacoes)
{
    auto tentativa = std::make_shared<std::function<void()>>();
    *tentativa = [licitacoes, tentativa] {
        auto* lista = qobject_cast<TFrmSelecaoLicit*>(QApplication::activeModalWidget());
        if (!lista || !lista->isVisible()) {
            QTimer::singleShot(20, *tentativa);
            return;
        }
        for (int r = 0; r < lista->modeloLicitacoes->rowCount(); ++r)
            *licitacoes << lista->modeloLicitacoes->valor(r + 1, QStringLiteral("NLICITACAO")).toString();
        lista->ui->BitBtn2->click();
    };
    QTimer::singleShot(20, *tentativa);
}

class TelaLicon : public FixtureLicon {
protected:
    void SetUp() override
    {
        FixtureLicon::SetUp();
        if (HasFatalFailure())
            return;
        dmLicon = &modulo();
        tela = new TfrmGeraArquivoExcelLiCon;
        tela->show();
    }
    void TearDown() override
    {
        delete tela;
        dmLicon = nullptr;
        FixtureLicon::TearDown();
    }
    TfrmGeraArquivoExcelLiCon* tela = nullptr;
};

TEST_F(TelaLicon, TwoFailedChecksPileUpInTheMemo)
{
    Ui::TfrmGeraArquivoExcelLiCon& ui = *tela->ui;
    const int aba = ui.pgPaginas->indexOf(ui.tsErro);
    EXPECT_FALSE(ui.pgPaginas->isTabVisible(aba));
    ui.btnGeraArq->click();
    ui.edEmpresa->setText(QStringLiteral("1"));
    ui.btnGeraArq->click();
    const QString modelo = QString::fromUtf8("ERRO: Planilha Ecel [ licon_planilha_orcamento-adjudicacao_por_lotes.xls ]");
    const QStringList linhas = ui.mErro->toPlainText().split('\n');
    EXPECT_EQ(linhas.count(QString::fromUtf8("Entidade Contábil não Informada.")), 1);
    EXPECT_EQ(linhas.count(QString::fromUtf8("Data Final não Informada ou Inválida.")), 2);
    int modelos = 0;
    for (const QString& l : linhas)
        modelos += l.startsWith(modelo);
    EXPECT_EQ(modelos, 2);
    EXPECT_TRUE(ui.pgPaginas->isTabVisible(aba));
    EXPECT_EQ(ui.pgPaginas->currentIndex(), aba);
    EXPECT_TRUE(tela->_dmLicon->mErroLista.isEmpty());
}

TEST_F(TelaLicon, TheListOpensForTheChosenGroupOrEntity)
{
    for (const char* sql : {"update CADLICITACAO set ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-03-31' where NLICITACAO in (101, 104)"})
        dm->Conexao.execute(QString::fromLatin1(sql));
    Ui::TfrmGeraArquivoExcelLiCon& ui = *tela->ui;

    // Group 5: both entities, whatever the hidden entity field holds.
    ui.cbGeraLiConPor->setCurrentIndex(1);
    ui.edgrupo->setText(QStringLiteral("5"));
    QStringList listadas;
    fechaLista(&listadas);
    ui.btnLiberar->click();
    EXPECT_EQ(dmLicon->FILTRO_EMPRESA, QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)"));
    EXPECT_EQ(listadas, QStringList({"106", "104", "101"}));

    // Entity 2 alone.
    ui.cbGeraLiConPor->setCurrentIndex(0);
    ui.edEmpresa->setText(QStringLiteral("2"));
    listadas.clear();
    fechaLista(&listadas);
    ui.btnLiberar->click();
    EXPECT_EQ(listadas, QStringList({"104"}));

    // No entity: the box, and the list does not open.
    ui.edEmpresa->clear();
    ui.btnLiberar->click();
    EXPECT_EQ(caixas.last(), QString::fromUtf8("Informe a Entidade Contábil!"));
}

// The screen's choices for a run of entity 1 up to `fim` into `pasta`, with
// templates the check takes.
void Escolhe(TfrmGeraArquivoExcelLiCon& tela, const QDate& fim, const QString& pasta)
{
    tela.ui->editfim->setData(fim);
    tela.ui->edEmpresa->setText(QStringLiteral("1"));
    tela.ui->edCaminho->setText(pasta);
}

// Nothing is due up to 01/01/2024: a run that needs no Calc.
const QDate kNadaDevido(2024, 1, 1);

// A missing output folder is offered to be made, as on the SAGRES screen:
// "No" leaves it unmade and runs nothing; "Yes" makes it and the run goes
// on. A file in its place is refused as the command refuses it. Before, the
// screen refused the missing folder ("Arquivo ou pasta não encontrado").
TEST_F(TelaLicon, AMissingFolderIsOfferedToBeMade)
{
    modelosVazios();
    const QString pasta = saida.filePath(QStringLiteral("nova/licon"));
    Escolhe(*tela, kNadaDevido, pasta + QLatin1Char('/'));
    const QString pergunta = QString::fromUtf8("Caminho : [ %1 ] \ronde serão salvos o(s) arquivo(s) não existe, "
                                               "deseja criá-lo ?")
                                 .arg(pasta);
    {
        platform::ui::RecordingSink sink;
        sink.answers = {platform::ui::mrNo};
        tela->ui->btnGeraArq->click();
        EXPECT_EQ(sink.texts(), QStringList({pergunta}));
        EXPECT_FALSE(QFileInfo::exists(pasta));
    }
    {
        platform::ui::RecordingSink sink;
        sink.answers = {platform::ui::mrYes};
        tela->ui->btnGeraArq->click();
        ASSERT_EQ(sink.boxes.size(), 3) << sink.texts().join('\n').toStdString();
        EXPECT_EQ(sink.boxes[0].text, pergunta);
        EXPECT_EQ(sink.boxes[1].text, QString::fromUtf8("Caminho : [ %1 ] \rcriado com sucesso").arg(pasta));
        EXPECT_TRUE(sink.boxes[2].text.startsWith(QString::fromUtf8("Nada a enviar ao TCE"))) << sink.boxes[2].text.toStdString();
        EXPECT_TRUE(QFileInfo(pasta).isDir());
    }
    {
        platform::ui::RecordingSink sink;
        const QString arquivo = saida.filePath(QStringLiteral("ZUNK.INI"));
        QFile(arquivo).open(QIODevice::WriteOnly);
        tela->ui->edCaminho->setText(arquivo);
        tela->ui->btnGeraArq->click();
        EXPECT_EQ(sink.texts(), QStringList({QString::fromUtf8("A pasta de saída %1 não pode ser usada: Um arquivo ocupa o "
                                                               "lugar de uma pasta do caminho.")
                                                 .arg(arquivo)}));
    }
}

// A run that fails (here the folder's list is damaged) shows its one box;
// before, a second one ("Atenção") said it again.
TEST_F(TelaLicon, ARunThatFailsShowsOneBox)
{
    modelosVazios();
    Escolhe(*tela, kNadaDevido, saida.path() + QLatin1Char('/'));
    QFile lista(saida.filePath(licon::kArquivoDonos));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write("{");
    lista.close();
    platform::ui::RecordingSink sink;
    EXPECT_NO_THROW(tela->ui->btnGeraArq->click());
    ASSERT_EQ(sink.boxes.size(), 1) << sink.texts().join('\n').toStdString();
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QString::fromUtf8("O seguinte erro ocorreu:")));
    EXPECT_TRUE(tela->ui->btnGeraArq->isEnabled());
}

// While the screen's Calc is still starting, a run keeps the window
// painting and answering, busy (the cursor, a moving bar, the status
// line), until it is up. Before, the window hung until Calc answered.
TEST_F(TelaLicon, TheWindowIsBusyAndAnswersWhileCalcStarts)
{
    delete tela;
    std::atomic<bool> solta{false};
    const auto anterior = platform::SpreadsheetStarter::setStartFunction([&](platform::SpreadsheetApp::Mode) {
        while (!solta)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        throw platform::SpreadsheetError(QStringLiteral("sem Calc neste teste"));
        return std::shared_ptr<platform::SpreadsheetApp>();
    });
    tela = new TfrmGeraArquivoExcelLiCon;
    tela->show();
    modelosVazios();
    Escolhe(*tela, kNadaDevido, saida.path() + QLatin1Char('/'));
    QStringList visto;
    QTimer::singleShot(200, tela, [&] {
        visto << tela->ui->lblStatus->text() << QString::number(tela->ui->gParte->maximum())
              << (tela->cursor().shape() == Qt::BusyCursor ? "ocupada" : "livre");
        solta = true;
    });
    platform::ui::RecordingSink sink;
    tela->ui->btnGeraArq->click();
    platform::SpreadsheetStarter::setStartFunction(anterior);
    EXPECT_EQ(visto, QStringList({"Aguardando o LibreOffice Calc iniciar...", "0", "ocupada"}));
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QString::fromUtf8("Nada a enviar ao TCE"))) << sink.boxes[0].text.toStdString();
    EXPECT_EQ(tela->cursor().shape(), Qt::ArrowCursor);
}

} // namespace

namespace {

// The status line while a kind of workbook runs speaks the user's words.
TEST(StatusLicon, TheKindAndHowManyWorkbooks)
{
    struct Caso {
        const char* descricao;
        int registros, tipo;
        const char* texto;
    };
    for (const Caso& c : {Caso{"Licitações adjudicadas por lotes", 1, 1, "Licitações adjudicadas por lotes (1 de 5): 1 planilha"},
                          Caso{"Contratos por itens", 3, 5, "Contratos por itens (5 de 5): 3 planilhas"},
                          Caso{"Contratos por lotes", 0, 4, "Contratos por lotes (4 de 5): nenhuma planilha"}})
        EXPECT_EQ(TextoStatusLicon(QString::fromUtf8(c.descricao), c.registros, c.tipo, 5), QString::fromUtf8(c.texto));
}

} // namespace
