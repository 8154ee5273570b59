// The list controls that rule services fill: a combo answering the value of
// the chosen text, and a grid whose columns carry pick lists. The program
// also holds data grids (the dataset model's ColunaGrade): the two kinds of
// column are two types (one name for both broke either grid's lists).

#include <gtest/gtest.h>

#include "platform/ui/listas.h"

using platform::ui::ColunaComLista;
using platform::ui::ComboValores;
using platform::ui::GradeColunas;

TEST(ListControls, ComboAnswersTheValueOfTheChosenText)
{
    ComboValores combo;
    combo.addItem("antigo");
    combo.defineItens({"Executivo", "Legislativo"}, {"1", "2"});
    EXPECT_EQ(combo.Itens(), (QStringList{"Executivo", "Legislativo"}));
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.valorAtual(), "2");
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.valorAtual(), "");
}

TEST(ListControls, GridColumnsKeepTheirPickListsWhenCopiedAndGrown)
{
    GradeColunas grade;
    grade.Columns = {{"FONTE", {"1500", "1501"}}, {"COMPFR_STN", {}}};
    QList<ColunaComLista> copia = grade.Columns;
    for (int i = 0; i < 20; ++i)
        grade.Columns.append({QStringLiteral("EXTRA%1").arg(i), {QString::number(i)}});
    grade.Columns[1].PickList = {"1070-Receitas"};
    ASSERT_EQ(grade.Columns.size(), 22);
    EXPECT_EQ(grade.Columns[0].PickList, (QStringList{"1500", "1501"}));
    EXPECT_EQ(grade.Columns[1].PickList, QStringList{"1070-Receitas"});
    EXPECT_EQ(grade.Columns[21].FieldName, "EXTRA19");
    EXPECT_EQ(grade.Columns[21].PickList, QStringList{"19"});
    EXPECT_TRUE(copia[1].PickList.isEmpty());
}
