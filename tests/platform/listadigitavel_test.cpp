// A list the user can type into takes an item of its list and nothing else:
// the item its text equals or the only one it begins; any other text is
// refused, told once with the text, and the list keeps no typed text as an
// item. Before, the SAGRES screen read the index of the month shown last
// while its box said "3", and wrote December's files.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"

using platform::ui::ItemLido;
using platform::ui::ItemNomeado;
using platform::ui::ListaDigitavel;
using platform::ui::RecusaDeItem;

namespace {

const QStringList kMeses = {"01 - Janeiro", "02 - Fevereiro", "03 - Março",    "04 - Abril",
                            "05 - Maio",    "06 - Junho",     "07 - Julho",     "08 - Agosto",
                            "09 - Setembro", "10 - Outubro",  "11 - Novembro",  "12 - Dezembro"};
const QStringList kReferencias = {"01.2024", "02.2024", "03.2024", "04.2024", "05.2024", "06.2024",
                                  "07.2024", "08.2024", "09.2024", "10.2024", "11.2024", "12.2024"};

} // namespace

TEST(ListaDigitavel, ATextNamesTheItemItEqualsOrTheOnlyOneItBegins)
{
    struct Caso {
        const QStringList* itens;
        const char* texto;
        int item;
    };
    const Caso casos[] = {
        {&kMeses, "05", 4},
        {&kMeses, "05 - Maio", 4},
        {&kMeses, "  05 - Maio ", 4},
        {&kMeses, "05 - mai", 4},        // case aside
        {&kMeses, "3", -1},              // begins none
        {&kMeses, "99", -1},
        {&kMeses, "0", -1},              // begins nine of them
        {&kMeses, "1", -1},              // 10, 11 and 12
        {&kMeses, "12 - Dezembrox", -1}, // longer than the item
        {&kMeses, "Maio", -1},           // inside an item, not its start
        {&kMeses, "==", -1},
        {&kMeses, "", -1},
        {&kMeses, "   ", -1},
        {&kReferencias, "03", 2},
        {&kReferencias, "03.2024", 2},
        {&kReferencias, "03.1999", -1},  // a month of another exercise
        {&kReferencias, "03/2024", -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ItemNomeado(*c.itens, QString::fromUtf8(c.texto)), c.item) << c.texto;
    // An item equal to the text wins over a longer one it begins.
    EXPECT_EQ(ItemNomeado({"10", "1"}, "1"), 1);
}

TEST(ListaDigitavel, TheRefusalNamesTheTextAndWhatTheListTakes)
{
    EXPECT_EQ(RecusaDeItem("3", kMeses, {"13"}),
              QString::fromUtf8("\"3\" não é um item da lista. Escolha um item, de \"01 - Janeiro\" a \"12 - Dezembro\", "
                                "ou digite o início de um só deles. Também vale \"13\"."));
    EXPECT_EQ(RecusaDeItem("03.1999", kReferencias),
              QString::fromUtf8("\"03.1999\" não é um item da lista. Escolha um item, de \"01.2024\" a \"12.2024\", "
                                "ou digite o início de um só deles."));
    EXPECT_EQ(RecusaDeItem("x", {}), QString::fromUtf8("\"x\" não é um item da lista. A lista está vazia."));
}

namespace {

struct TelaComLista {
    QWidget janela;
    QComboBox* combo = new QComboBox(&janela);
    QPushButton* acao = new QPushButton(&janela);
    ListaDigitavel* lista = nullptr;
    platform::ui::RecordingSink caixas;

    TelaComLista()
    {
        combo->addItems(kMeses);
        lista = new ListaDigitavel(combo, {acao}, QString::fromUtf8(" <Escolha o Mês>"));
        lista->aceitaTambem({"13"});
        lista->mostraConvite();
    }
    ItemLido digitaELe(const QString& texto)
    {
        combo->setEditText(texto);
        return lista->le();
    }
};

} // namespace

TEST(ListaDigitavel, AnActionReadsTheItemTheTextNamesAndTheComboShowsIt)
{
    TelaComLista t;
    EXPECT_EQ(ListaDigitavel::de(t.combo), t.lista);
    EXPECT_EQ(t.lista->acoes(), QList<QAbstractButton*>{t.acao});
    EXPECT_EQ(t.combo->currentText(), QString::fromUtf8(" <Escolha o Mês>"));

    t.combo->setCurrentIndex(11);
    ItemLido lido = t.digitaELe("05");
    EXPECT_TRUE(lido.pronto);
    EXPECT_EQ(lido.indice, 4);
    EXPECT_EQ(lido.texto, "05 - Maio");
    EXPECT_EQ(t.combo->currentIndex(), 4);
    EXPECT_EQ(t.combo->currentText(), "05 - Maio");

    // The text accepted besides the items: no item is left chosen under it.
    lido = t.digitaELe(" 13 ");
    EXPECT_TRUE(lido.pronto);
    EXPECT_EQ(lido.indice, 12);
    EXPECT_EQ(lido.texto, "13");
    EXPECT_EQ(t.combo->currentIndex(), -1);
    EXPECT_EQ(t.combo->currentText(), "13");

    // Nothing chosen: an empty box, or its prompt.
    t.combo->setCurrentIndex(2);
    for (const char* vazio : {"", "  ", " <Escolha o Mês>"}) {
        lido = t.digitaELe(QString::fromUtf8(vazio));
        EXPECT_TRUE(lido.pronto) << vazio;
        EXPECT_EQ(lido.indice, -1) << vazio;
        EXPECT_EQ(lido.texto, "") << vazio;
        EXPECT_EQ(t.combo->currentIndex(), -1) << vazio;
        EXPECT_EQ(t.combo->currentText(), QString::fromUtf8(" <Escolha o Mês>")) << vazio;
    }
    EXPECT_TRUE(t.caixas.boxes.isEmpty());
}

// The refused text stays for the user to mend; the item chosen before
// stays chosen under it and no action reads it.
TEST(ListaDigitavel, ATextThatNamesNoItemIsRefusedOnceWithTheText)
{
    TelaComLista t;
    t.combo->setCurrentIndex(11);
    for (const char* texto : {"3", "0", "12 - Dezembrox", "=="}) {
        t.caixas.boxes.clear();
        const ItemLido lido = t.digitaELe(QString::fromUtf8(texto));
        EXPECT_FALSE(lido.pronto) << texto;
        EXPECT_EQ(lido.indice, -1) << texto;
        ASSERT_EQ(t.caixas.boxes.size(), 1) << texto;
        EXPECT_EQ(t.caixas.boxes[0].title, QString::fromUtf8("Atenção"));
        EXPECT_EQ(t.caixas.boxes[0].icon, platform::ui::Icon::Warning);
        EXPECT_EQ(t.caixas.boxes[0].text, RecusaDeItem(QString::fromUtf8(texto), kMeses, {"13"}));
        EXPECT_EQ(t.combo->currentText(), QString::fromUtf8(texto));
    }
}

// Enter in the box keeps a typed text out of the list, whatever the screen's
// form said of its combo.
TEST(ListaDigitavel, EnterAddsNoItem)
{
    QWidget janela;
    auto* combo = new QComboBox(&janela);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::InsertAtBottom);
    combo->addItems(kMeses);
    new ListaDigitavel(combo, {});
    janela.show();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "99");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), 12);
}
