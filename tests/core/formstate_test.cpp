/*
 * Checks how ModoConsulta and ModoEdicao switch the controls of one dialog between viewing and
 * editing, and checks the empty state of DateEditVazio.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "core/uFuncoes.h"
#include "platform/ui/dateedit.h"

// In view mode, an edit bound by the campo property is disabled, keeps its text and gets the
// read-only colour. An unbound edit is disabled and emptied, while estado=false keeps a search
// edit enabled. A combo with tag 66 and the button named BitIncluir run opposite to the rest.
// btnOK is disabled, yet BitOk stays enabled.
TEST(ModoConsultaEdicao, ControlsByKind)
{
    QDialog tela;
    auto* campo = new QLineEdit(&tela);
    campo->setProperty("campo", "NOME");
    campo->setText("FULANO");
    auto* busca = new QLineEdit(&tela);
    busca->setProperty("estado", false);
    busca->setText("silva");
    auto* livre = new QLineEdit(&tela);
    livre->setText("x");
    auto* combo = new QComboBox(&tela);
    auto* combo66 = new QComboBox(&tela);
    combo66->setProperty("tag", 66);
    auto* marca = new QCheckBox(&tela);
    auto* ok = new QPushButton(&tela);
    ok->setObjectName("BitOk");
    auto* okNome = new QPushButton(&tela);
    okNome->setObjectName("btnOK");
    auto* incluir = new QPushButton(&tela);
    incluir->setObjectName("BitIncluir");
    auto* t55 = new QPushButton(&tela);
    t55->setProperty("tag", 55);
    auto* data = new platform::ui::DateEditVazio(&tela);
    data->setProperty("campo", "DTINI");

    ModoConsulta(&tela);
    EXPECT_FALSE(campo->isEnabled());
    EXPECT_EQ(campo->text(), "FULANO");
    EXPECT_EQ(campo->palette().color(QPalette::Base), platform::ui::corSomenteLeitura);
    EXPECT_TRUE(busca->isEnabled());
    EXPECT_EQ(busca->text(), "silva");
    EXPECT_FALSE(livre->isEnabled());
    EXPECT_TRUE(livre->text().isEmpty());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_TRUE(combo66->isEnabled());
    EXPECT_FALSE(marca->isEnabled());
    EXPECT_TRUE(okNome->isEnabled() == false);
    EXPECT_TRUE(incluir->isEnabled());
    EXPECT_TRUE(ok->isEnabled());   // only the listed names confirm
    EXPECT_FALSE(t55->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_TRUE(data->isReadOnly());

    // Edit mode reverses each of these, including the date edit's read-only flag.
    ModoEdicao(&tela);
    EXPECT_TRUE(campo->isEnabled());
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(combo66->isEnabled());
    EXPECT_TRUE(marca->isEnabled());
    EXPECT_TRUE(okNome->isEnabled());
    EXPECT_FALSE(incluir->isEnabled());
    EXPECT_TRUE(t55->isEnabled());
    EXPECT_TRUE(data->isEnabled());
    EXPECT_FALSE(data->isReadOnly());
}

// An unset date is invalid and vazio. Setting an invalid QDate returns the editor to empty. 29
// February 2024 checks a leap day round-trips.
TEST(DateEditVazio, EmptyAndFilled)
{
    platform::ui::DateEditVazio d;
    EXPECT_TRUE(d.vazio());
    EXPECT_FALSE(d.data().isValid());
    d.setData(QDate(2024, 2, 29));
    EXPECT_EQ(d.data(), QDate(2024, 2, 29));
    d.setData(QDate());
    EXPECT_TRUE(d.vazio());
}
