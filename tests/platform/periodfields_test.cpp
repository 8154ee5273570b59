// A screen's period entry: its two date fields as one period, refused by the
// one rule of periods before the screen's action, with the cursor put back
// in the start field; a date being typed counts as soon as it reads as one,
// and a field showing a text that is no date stops the action, named.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>

#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/periodfields.h"
#include "teclado.h"
#include "testdb.h"

using platform::ui::DateEditVazio;
using platform::ui::PeriodFields;

namespace {

struct Tela {
    QWidget janela;
    DateEditVazio* inicio = new DateEditVazio(&janela);
    DateEditVazio* fim = new DateEditVazio(&janela);
    QLineEdit* depois = new QLineEdit(&janela);
    PeriodFields* periodo = new PeriodFields(inicio, fim, &janela);

    Tela()
    {
        inicio->setObjectName("evDataIni");
        fim->setObjectName("evDataFim");
        auto* linha = new QHBoxLayout(&janela);
        for (QWidget* w : {static_cast<QWidget*>(inicio), static_cast<QWidget*>(fim), static_cast<QWidget*>(depois)})
            linha->addWidget(w);
    }
};

const char kRecusa[] = "O início do período (31/03/2024) é posterior ao fim (01/03/2024).";

} // namespace

TEST(PeriodoDaTela, AReversedPeriodIsRefusedBeforeTheAction)
{
    testsupport::pinBrazilianFormat();
    platform::ui::RecordingSink caixas;
    Tela t;
    ASSERT_TRUE(testsupport::mostraAtiva(&t.janela));
    EXPECT_EQ(t.janela.findChildren<PeriodFields*>(), QList<PeriodFields*>{t.periodo});
    EXPECT_EQ(t.periodo->start(), t.inicio);
    EXPECT_EQ(t.periodo->end(), t.fim);

    // Empty, half or whole: accepted; the dates' own checks are the screen's.
    EXPECT_TRUE(t.periodo->accept());
    t.inicio->setData(QDate(2024, 3, 31));
    EXPECT_TRUE(t.periodo->accept());
    t.fim->setData(QDate(2024, 3, 31));
    EXPECT_TRUE(t.periodo->accept());
    EXPECT_TRUE(caixas.boxes.isEmpty());

    // The end typed without leaving the field counts once it reads as a date.
    t.fim->setFocus();
    t.fim->selectAll();
    testsupport::digita("01032024");
    EXPECT_EQ(t.periodo->endDate(), QDate(2024, 3, 1));
    EXPECT_EQ(t.periodo->refusal(), QString::fromUtf8(kRecusa));
    EXPECT_FALSE(t.periodo->accept());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8(kRecusa));
    EXPECT_EQ(QApplication::focusWidget(), t.inicio);
}

TEST(PeriodoDaTela, LeavingTheEndTellsTheRefusalWhenAsked)
{
    testsupport::pinBrazilianFormat();
    platform::ui::RecordingSink caixas;
    Tela t;
    ASSERT_TRUE(testsupport::mostraAtiva(&t.janela));
    t.inicio->setData(QDate(2024, 3, 31));
    t.fim->setFocus();
    testsupport::digita("01032024");
    testsupport::tecla(Qt::Key_Tab);
    EXPECT_TRUE(caixas.boxes.isEmpty()) << "told without being asked";

    t.periodo->checkOnLeavingEnd();
    t.fim->setFocus();
    testsupport::tecla(Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(kRecusa)});
    EXPECT_EQ(QApplication::focusWidget(), t.inicio);
}

// A field left with an impossible date keeps that text; the action then stops
// on it, naming it, instead of reading the date the field showed before.
TEST(PeriodoDaTela, AFieldShowingNoDateStopsTheAction)
{
    testsupport::pinBrazilianFormat();
    platform::ui::RecordingSink caixas;
    const QString invalida = QString::fromUtf8("'31/02/2024' não é uma data válida. Informe dia, mês e ano (dd/mm/aaaa).");
    for (const bool noInicio : {true, false}) {
        SCOPED_TRACE(noInicio ? "start" : "end");
        Tela t;
        ASSERT_TRUE(testsupport::mostraAtiva(&t.janela));
        t.inicio->setData(QDate(2024, 3, 1));
        t.fim->setData(QDate(2024, 3, 31));
        DateEditVazio* campo = noInicio ? t.inicio : t.fim;
        campo->setFocus();
        campo->selectAll();
        testsupport::digita("31022024");
        caixas.boxes.clear();
        t.depois->setFocus();   // left: refused, kept
        t.depois->setFocus();   // and left again
        ASSERT_EQ(campo->text(), "31/02/2024");
        caixas.boxes.clear();

        EXPECT_FALSE(t.periodo->accept());
        EXPECT_EQ(caixas.texts(), QStringList{invalida});
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(campo->text(), "31/02/2024");
    }
}
