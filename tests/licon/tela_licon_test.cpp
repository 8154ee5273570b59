// The LICON screen: failed checks pile up in the "Erros" memo, and the list
// of sent records opens limited to the current choice (entity or group).

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include "court_exports/UGeraArquivoExcelLiCon.h"
#include "court_exports/USelecaoLicit.h"
#include "fixture_licon.h"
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
