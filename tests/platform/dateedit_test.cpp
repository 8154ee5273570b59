// The date field of every screen, driven by keystrokes as a user types: a
// date is read as a whole when the field is left, an impossible one is
// refused by name and left in the field, with the focus, for the user to
// correct (it was emptied, or showed the last date again), and typing over a
// date replaces it.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"
#include "recusa.h"
#include "teclado.h"
#include "testdb.h"

using platform::ui::DateEditVazio;
using testsupport::digita;
using testsupport::tecla;

namespace {

// How the user reaches the field and how he leaves it.
enum class Entra { Tab, Clique, CliqueSelecionaTudo };
enum class Sai { Tab, Enter };

struct Janela {
    QWidget janela;
    QLineEdit* antes = new QLineEdit(&janela);
    DateEditVazio* data = new DateEditVazio(&janela);
    QLineEdit* depois = new QLineEdit(&janela);

    Janela()
    {
        auto* linha = new QHBoxLayout(&janela);
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(data), static_cast<QWidget*>(depois)})
            linha->addWidget(w);
    }

    void entra(Entra como)
    {
        switch (como) {
        case Entra::Tab:
            antes->setFocus();
            tecla(Qt::Key_Tab);
            break;
        case Entra::Clique:
        case Entra::CliqueSelecionaTudo:
            QTest::mouseClick(data, Qt::LeftButton, Qt::NoModifier, QPoint(data->width() / 3, data->height() / 2));
            if (como == Entra::CliqueSelecionaTudo)
                tecla(Qt::Key_A, Qt::ControlModifier);
            break;
        }
    }
};

} // namespace

TEST(CampoData, TypedDatesAreReadAsAWhole)
{
    testsupport::pinBrazilianFormat();
    const QDate dia15(2024, 3, 15);
    struct Caso {
        const char* nome;
        QDate inicial;
        Entra entra;
        const char* digitado;
        Sai sai;
        QDate esperado;
        const char* texto;    // what the field shows afterwards
        const char* recusa;   // start of the refusal; empty: no box
    };
    const Caso casos[] = {
        {"leap day typed into an empty field", {}, Entra::Tab, "29022024", Sai::Tab, {2024, 2, 29}, "29/02/2024", ""},
        {"leap day with separators, clicked", {}, Entra::Clique, "29/02/2024", Sai::Enter, {2024, 2, 29},
         "29/02/2024", ""},
        {"short day, month and year", {}, Entra::Tab, "1/3/24", Sai::Tab, {2024, 3, 1}, "01/03/2024", ""},
        {"31 February refused in an empty field", {}, Entra::Tab, "31022024", Sai::Tab, {}, "31/02/2024",
         "'31/02/2024' não é uma data válida."},
        {"29 February of a common year refused", {}, Entra::Tab, "29022023", Sai::Enter, {}, "29/02/2023",
         "'29/02/2023' não é uma data válida."},
        {"click and type over a date", dia15, Entra::Clique, "01042024", Sai::Tab, {2024, 4, 1}, "01/04/2024", ""},
        {"select all and type over a date", dia15, Entra::CliqueSelecionaTudo, "01042024", Sai::Enter, {2024, 4, 1},
         "01/04/2024", ""},
        {"tab in and type over a date", dia15, Entra::Tab, "29022024", Sai::Tab, {2024, 2, 29}, "29/02/2024", ""},
        {"impossible date over a date keeps the date, shows the text", dia15, Entra::Tab, "31022024", Sai::Tab, dia15,
         "31/02/2024", "'31/02/2024' não é uma data válida."},
        {"a date without its year is refused", dia15, Entra::Tab, "2902", Sai::Enter, dia15, "29/02/",
         "'29/02/' não é uma data válida."},
        {"month 13 refused", {}, Entra::Tab, "01132024", Sai::Tab, {}, "01/13/2024",
         "'01/13/2024' não é uma data válida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        platform::ui::RecordingSink caixas;
        Janela j;
        ASSERT_TRUE(testsupport::mostraAtiva(&j.janela));
        j.data->setData(c.inicial);
        j.entra(c.entra);
        ASSERT_EQ(QApplication::focusWidget(), j.data);
        digita(QString::fromLatin1(c.digitado));
        tecla(c.sai == Sai::Tab ? Qt::Key_Tab : Qt::Key_Return);
        EXPECT_EQ(j.data->data(), c.esperado);
        EXPECT_EQ(j.data->vazio(), !c.esperado.isValid());
        EXPECT_EQ(j.data->text(), QString::fromLatin1(c.texto));
        confereRecusa(caixas, c.recusa);
        // Refused, the field is not left; taken, Tab goes on.
        const bool recusada = *c.recusa != 0;
        EXPECT_EQ(QApplication::focusWidget(), recusada || c.sai == Sai::Enter ? j.data : j.depois);
    }
}

TEST(CampoData, ShownTextEmptyingAndNotice)
{
    testsupport::pinBrazilianFormat();
    platform::ui::RecordingSink caixas;
    Janela j;
    ASSERT_TRUE(testsupport::mostraAtiva(&j.janela));
    QList<QDate> avisos;
    QObject::connect(j.data, &DateEditVazio::dateChanged, [&avisos](const QDate& d) { avisos << d; });

    j.entra(Entra::Tab);
    digita("1/3/24");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(j.data->text(), "01/03/2024");

    // Delete over the selected date empties the field.
    j.entra(Entra::Tab);
    tecla(Qt::Key_Delete);
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(j.data->vazio());
    EXPECT_EQ(avisos, (QList<QDate>{QDate(2024, 3, 1), QDate()}));

    // A read-only field takes no typing and keeps its date.
    j.data->setData(QDate(2024, 5, 1));
    j.data->setReadOnly(true);
    j.entra(Entra::Tab);
    digita("01012020");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(j.data->data(), QDate(2024, 5, 1));
    EXPECT_TRUE(caixas.boxes.isEmpty());
}

// After a refusal the field keeps the focus (the box gives it back): the next
// click and typing start a new date, not overwrite the middle of the old one.
TEST(CampoData, AfterARefusalTheNextClickStartsANewDate)
{
    testsupport::pinBrazilianFormat();
    platform::ui::RecordingSink caixas;
    Janela j;
    ASSERT_TRUE(testsupport::mostraAtiva(&j.janela));
    j.data->setData(QDate(2024, 3, 15));
    j.entra(Entra::Tab);
    digita("31022024");
    tecla(Qt::Key_Return);
    ASSERT_EQ(caixas.boxes.size(), 1);
    ASSERT_EQ(QApplication::focusWidget(), j.data);
    QTest::mouseClick(j.data, Qt::LeftButton, Qt::NoModifier, QPoint(j.data->width() / 3, j.data->height() / 2));
    digita("29022024");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(j.data->data(), QDate(2024, 2, 29));
    EXPECT_EQ(caixas.boxes.size(), 1);
}
