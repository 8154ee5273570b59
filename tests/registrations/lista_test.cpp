// The court-code picker and the resource-source list: tables built on first
// use, the search filters, the synthetic-account refusal, insert limits and
// the cell colours.

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "../platform/fpc/packetpeer.h"
#include "platform/files.h"
#include "platform/packet.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "registrations/PinturaGrade.h"

using platform::ui::CorRef;
#include "registrations/ULFonte.h"
#include "registrations/ULista.h"
#include "packets.h"

using platform::ui::RecordingSink;

namespace {

void tecla(QWidget* w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QString codigo(platform::ClientDataSet& cds)
{
    return cds.FieldByName("CODIGO").AsString().trimmed();
}

QStringList codigos(platform::ClientDataSet& cds)
{
    QStringList lista;
    const int atual = cds.RecNo();
    for (cds.First(); !cds.Eof(); cds.Next())
        lista << codigo(cds);
    if (atual > 0)
        cds.setRecNo(atual);
    return lista;
}

QStringList faixa(const QString& prefixo, int de, int ate)
{
    QStringList l;
    for (int i = de; i <= ate; ++i)
        l << prefixo + QString::number(i);
    return l;
}

// A budget-revenue table as the importer writes it.
void escreveReceitaOrc(const QString& pasta)
{
    platform::DataPacket p;
    p.fields = {testsupport::textField("CODIGO", 30),
                testsupport::textField("DESCRICAO", 255),
                testsupport::textField("TIPO", 1)};
    p.rows = {{0, {"9.1.0.0.00.0.0", "Deduções da Receita", "S"}},
              {0, {"9.1.1.1.25.0.1", "Dedução do IPTU", "A"}},
              {0, {"1.1.1.2.50.0.1", "IPTU - Principal", "A"}}};
    platform::writeXmlPacketFile(pasta + "/MORVA_RECEITAORC_2022.XML", p);
}

class Lista : public ::testing::Test {
protected:
    std::unique_ptr<TFLista> abre(const QString& lista)
    {
        auto dlg = std::make_unique<TFLista>(nullptr, pasta.path());
        dlg->LISTA = lista;
        dlg->show();   // the search runs when the dialog is shown
        return dlg;
    }
    QTemporaryDir pasta;
    RecordingSink caixas;
};

} // namespace

TEST_F(Lista, FreshFolderBuildsTheTableOfEachKind)
{
    struct Caso { const char* lista; const char* arquivo; int linhas; const char* primeiro; const char* ultimo; };
    const Caso casos[] = {
        {"08", "MORVA_RECEITAEXT_2015.XML", 26, "10000051", "10000079"},
        {"03", "MORVA_DESPESAEXT_2015.XML", 26, "20000051", "20000079"},
        {"01", "MORVA_FONTE_RECURSO_2020.XML", 23, "05", "99"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        auto dlg = abre(c.lista);
        const QString arquivo = pasta.filePath(c.arquivo);
        ASSERT_TRUE(QFile::exists(arquivo));
        EXPECT_EQ(dlg->cdsDados.RecordCount(), c.linhas);
        EXPECT_EQ(dlg->DBGrid1->model()->rowCount(), c.linhas);
        EXPECT_EQ(codigo(dlg->cdsDados), c.primeiro);
        EXPECT_EQ(dlg->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(" Código"));
        dlg->cdsDados.Last();
        EXPECT_EQ(codigo(dlg->cdsDados), c.ultimo);
        if (fpcpeer::available()) {
            QString erro;
            const auto linhas = fpcpeer::dumpRows(arquivo, &erro);
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_EQ(linhas.size(), c.linhas);
        }
    }
    EXPECT_TRUE(caixas.boxes.isEmpty());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(Lista, ExtraRevenueKeepsTheEnDashAndFreePascalReadsIt)
{
    auto dlg = abre("08");
    ASSERT_TRUE(dlg->cdsDados.Locate("CODIGO", {"10000061"}));
    EXPECT_EQ(dlg->cdsDados.FieldByName("DESCRICAO").AsString().trimmed(),
              QString::fromUtf8("Restos a Pagar – Educação (FUNDEB)"));
    if (!fpcpeer::available())
        GTEST_SKIP() << "fpc is not installed";
    QString erro;
    const auto linhas = fpcpeer::dumpRows(pasta.filePath("MORVA_RECEITAEXT_2015.XML"), &erro);
    ASSERT_EQ(linhas.size(), 26) << erro.toStdString();
    EXPECT_EQ(linhas[8].value("CODIGO").trimmed(), "10000061");
    EXPECT_EQ(linhas[8].value("DESCRICAO").trimmed(), QString::fromUtf8("Restos a Pagar – Educação (FUNDEB)"));
    EXPECT_EQ(linhas.last().value("DESCRICAO").trimmed(), QString::fromUtf8("Cauções"));
}

TEST_F(Lista, FiltersByCodePrefixAndDescription)
{
    auto dlg = abre("08");
    struct Caso { QString codigo; QString descricao; QStringList esperado; };
    const QList<Caso> casos = {
        {"1000006", "", faixa("100000", 60, 69)},
        {"1000006", "inss", faixa("100000", 65, 69)},
        {"1000006", "   ", faixa("100000", 60, 69)},   // blanks only: the code alone
        {"", "inss", faixa("100000", 65, 69)},
        {"", QString::fromUtf8("previdência própria"), faixa("100000", 71, 74)},
        {"2", "", {}},
        {"", "", codigos(dlg->cdsDados)},
        {"", "%", {"10000066", "10000071"}},             // no wildcards: the text itself
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.codigo + "|" + c.descricao).toStdString());
        dlg->edPesquisa->setText(c.descricao);
        dlg->edCodigo->setText(c.codigo);   // a change of the code searches at once
        dlg->BitPesquisar->click();
        EXPECT_EQ(codigos(dlg->cdsDados), c.esperado);
        EXPECT_EQ(dlg->DBGrid1->model()->rowCount(), c.esperado.size());
    }
    // A blank description without a code keeps the descriptions holding
    // that run of blanks.
    dlg->edCodigo->clear();
    dlg->edPesquisa->setText("  ");
    dlg->BitPesquisar->click();
    EXPECT_EQ(dlg->cdsDados.RecordCount(), 0);
    dlg->edPesquisa->setText(" ");
    dlg->BitPesquisar->click();
    EXPECT_EQ(dlg->cdsDados.RecordCount(), 24);   // all but "Depósitos" and "Cauções"
}

TEST_F(Lista, EverySearchReadsTheFileAgain)
{
    auto dlg = abre("03");
    platform::DataPacket p = platform::readPacketFile(pasta.filePath("MORVA_DESPESAEXT_2015.XML"));
    p.rows = p.rows.mid(0, 2);
    platform::writeXmlPacketFile(pasta.filePath("MORVA_DESPESAEXT_2015.XML"), p);
    dlg->edCodigo->setText("2");
    EXPECT_EQ(codigos(dlg->cdsDados), QStringList({"20000051", "20000052"}));
}

TEST_F(Lista, MissingBudgetRevenueTableShowsTheMessageAndAnEmptyList)
{
    for (const char* lista : {"11", "15"}) {
        caixas.boxes.clear();
        auto dlg = abre(lista);
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(caixas.boxes[0].title, QString::fromUtf8("ATENÇÃO"));
        EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Information);
        EXPECT_EQ(caixas.boxes[0].text,
                  QString::fromUtf8("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
                                    "Arquivos Auxiliares (Tabdef)\r\rInstale a Atualização "));
        EXPECT_EQ(dlg->DBGrid1->model()->rowCount(), 0);
        EXPECT_TRUE(QDir(pasta.path()).isEmpty());
        dlg->btnOK->click();
        EXPECT_EQ(dlg->result(), platform::ui::mrOk);
    }
}

TEST_F(Lista, SyntheticDeductionCannotBeChosen)
{
    escreveReceitaOrc(pasta.path());
    auto dlg = abre("15");
    dlg->edCodigo->setText("9");
    dlg->edCodigo->setEnabled(false);
    ASSERT_EQ(codigos(dlg->cdsDados), QStringList({"9.1.0.0.00.0.0", "9.1.1.1.25.0.1"}));
    ASSERT_EQ(dlg->cdsDados.FieldByName("TIPO").AsString(), "S");

    // "&Voltar", Esc and OK on the synthetic row: the dialog stays open.
    dlg->btncancelar->click();
    tecla(dlg.get(), Qt::Key_Escape);
    dlg->btnOK->click();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(caixas.boxes.size(), 3);
    EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8("Conta Sintética não pode ser Relacionada!"));

    // On an analytic row it closes.
    dlg->DBGrid1->setCurrentIndex(dlg->DBGrid1->model()->index(1, 0));
    EXPECT_EQ(codigo(dlg->cdsDados), "9.1.1.1.25.0.1");
    dlg->btnOK->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), platform::ui::mrOk);

    // Kind "11" lets a synthetic row be closed on.
    auto outra = abre("11");
    outra->edCodigo->setText("9");
    ASSERT_EQ(outra->cdsDados.FieldByName("TIPO").AsString(), "S");
    outra->btncancelar->click();
    EXPECT_FALSE(outra->isVisible());
    EXPECT_EQ(outra->result(), platform::ui::mrCancel);
}

TEST_F(Lista, KeysAndDoubleClick)
{
    auto dlg = abre("01");
    dlg->edPesquisa->setFocus();
    tecla(dlg->edPesquisa, Qt::Key_Down);
    EXPECT_EQ(dlg->focusWidget(), dlg->DBGrid1);
    dlg->DBGrid1->setCurrentIndex(dlg->DBGrid1->model()->index(4, 1));
    EXPECT_EQ(codigo(dlg->cdsDados), "13");
    tecla(dlg->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(dlg->result(), platform::ui::mrOk);
    EXPECT_EQ(codigo(dlg->cdsDados), "13");

    auto outro = abre("01");
    int fechou = 0;
    QObject::connect(outro.get(), &QDialog::finished, [&] { ++fechou; });
    emit outro->DBGrid1->doubleClicked(outro->DBGrid1->model()->index(0, 0));
    EXPECT_EQ(fechou, 1);
    EXPECT_EQ(outro->result(), platform::ui::mrOk);
}

TEST_F(Lista, InsertsBeyondTheKindsLimitAndDeletesAreCancelled)
{
    struct Caso { const char* lista; int limite; };
    for (const Caso c : {Caso{"08", 27}, Caso{"03", 25}, Caso{"01", 23}}) {
        SCOPED_TRACE(c.lista);
        EXPECT_EQ(LimiteLinhasLista(c.lista), c.limite);
        auto dlg = abre(c.lista);
        // Fill up to the limit, then one more is refused.
        while (dlg->cdsDados.RecordCount() <= c.limite) {
            dlg->cdsDados.Append();
            dlg->cdsDados.FieldByName("CODIGO").setAsString("X");
            dlg->cdsDados.Post();
        }
        EXPECT_THROW(dlg->cdsDados.Append(), platform::Abort);
        EXPECT_EQ(dlg->cdsDados.State(), platform::DataSetState::Browse);
        // Nor can rows be deleted.
        const int linhas = dlg->cdsDados.RecordCount();
        EXPECT_THROW(dlg->cdsDados.Delete(), platform::Abort);
        EXPECT_EQ(dlg->cdsDados.RecordCount(), linhas);
    }
    EXPECT_EQ(LimiteLinhasLista("11"), -1);
}

TEST(PinturaLista, CellColours)
{
    const QColor impar = CorRef(0xC5DADA), par = CorRef(0xF7F9F9), sintetica = CorRef(0xA7A653),
                 selecao = CorRef(0x6CB6FF);
    EXPECT_EQ(CorRef(0x6CB6FF), QColor(0xFF, 0xB6, 0x6C));
    struct Caso { const char* lista; int recNo; const char* tipo; bool sel; QColor fundo; QColor texto; };
    const Caso casos[] = {
        {"08", 1, "", false, impar, Qt::black},
        {"08", 2, "", false, par, Qt::black},
        {"08", 3, "S", false, impar, Qt::black},      // TIPO matters only in budget lists
        {"11", 2, "S", false, sintetica, Qt::black},
        {"15", 1, "S", false, sintetica, Qt::black},
        {"15", 1, "A", false, impar, Qt::black},
        {"08", 1, "", true, selecao, Qt::black},
        {"11", 4, "S", true, selecao, Qt::blue},
        {"15", 4, "A", true, selecao, Qt::black},
        {"03", 4, "S", true, selecao, Qt::black},
    };
    for (const Caso& c : casos) {
        const auto cor = CorCelulaLista(c.lista, c.recNo, c.tipo, c.sel);
        EXPECT_EQ(cor.fundo, c.fundo) << c.lista << " " << c.recNo << " " << c.tipo << " " << c.sel;
        EXPECT_EQ(cor.texto, c.texto) << c.lista << " " << c.recNo << " " << c.tipo << " " << c.sel;
    }
    EXPECT_EQ(CorGradeFonte(1, false).fundo, CorRef(0xE6EFEF));
    EXPECT_EQ(CorGradeFonte(2, false).fundo, CorRef(0xEFF7F7));
    EXPECT_EQ(CorGradeFonte(2, true).fundo, CorRef(0x9CDEF7));
    EXPECT_EQ(CorGradeFonte(2, true).texto, QColor(Qt::black));
}

TEST(ListaFonte, BuildsTheSourceTableAndCountsItsRows)
{
    QTemporaryDir pasta;
    RecordingSink caixas;
    TFLFonte dlg(nullptr, pasta.path());
    dlg.lblFONTE->setText("0001 - Tesouro");
    dlg.show();
    EXPECT_TRUE(QFile::exists(pasta.filePath("MORVA_FONTE_RECURSO_2020.XML")));
    EXPECT_EQ(dlg.cdsXML.RecordCount(), 23);
    EXPECT_EQ(dlg.textoStatus(), "23 Registro Encontrados");
    EXPECT_EQ(dlg.windowTitle(), "SAGRES - Fonte de Recurso");
    dlg.cdsXML.Last();
    EXPECT_EQ(codigo(dlg.cdsXML), "99");
    EXPECT_EQ(dlg.cdsXML.FieldByName("DESCRICAO").AsString().trimmed(), "Outras Fontes");

    // A double-click on a row chooses it.
    dlg.DBGrid1->setCurrentIndex(dlg.DBGrid1->model()->index(2, 0));
    emit dlg.DBGrid1->doubleClicked(dlg.DBGrid1->model()->index(2, 0));
    EXPECT_EQ(dlg.result(), platform::ui::mrOk);
    EXPECT_EQ(codigo(dlg.cdsXML), "09");
    EXPECT_TRUE(caixas.boxes.isEmpty());
}

TEST(ListaFonte, AnEditedTableIsShownAsItIs)
{
    QTemporaryDir pasta;
    platform::DataPacket p;
    p.fields = {testsupport::textField("CODIGO", 4), testsupport::textField("DESCRICAO", 60)};
    p.rows = {{0, {"", "sem código"}}, {0, {"77", "Fonte nova"}}};
    platform::writeFileSafely(pasta.filePath("morva_fonte_recurso_2020.XML"), platform::writeBinaryPacket(p));
    TFLFonte dlg(nullptr, pasta.path());
    dlg.show();
    EXPECT_EQ(dlg.textoStatus(), "2 Registro Encontrados");
    // A double-click on the row without a code does nothing.
    dlg.DBGrid1->setCurrentIndex(dlg.DBGrid1->model()->index(0, 0));
    emit dlg.DBGrid1->doubleClicked(dlg.DBGrid1->model()->index(0, 0));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
}
