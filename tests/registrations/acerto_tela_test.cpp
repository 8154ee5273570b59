// The reference-correction screen: the months of the exercise and a group's
// "Executar" with its boxes.

#include <QComboBox>
#include <QLineEdit>

#include "fixture_cadastros.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"
#include "registrations/UAcerto.h"

using platform::ui::RecordingSink;

// The suite adds nothing to FixtureCadastros. Its tests share that fixture's database and the
// valor helper, under their own suite name.
class AcertoTela : public FixtureCadastros {};

TEST_F(AcertoTela, OffersTheMonthsOfTheExerciseAndMovesAUnit)
{
    // Each box the screen raises while caixas lives is recorded in caixas.boxes, in order. That is
    // why the tests can count and read them.
    RecordingSink caixas;
    TfrmAcerto tela;
    tela.FormShow();
    const auto& g = tela.grupo(GrupoAcerto::Unidade);
    ASSERT_EQ(g.referencia->count(), 12);
    // The twelve items are "MM." followed by the MEXER year from CADCLI, so item 0 is "01.<ano>"
    // and item 11 is "12.<ano>".
    const QString ano = valor("SELECT MEXER FROM CADCLI").toString().trimmed();
    EXPECT_EQ(g.referencia->itemText(0), "01." + ano);
    EXPECT_EQ(g.referencia->itemText(11), "12." + ano);

    // No reference is chosen yet, so the call fails. It leaves the first recorded box: the request
    // to select one.
    EXPECT_FALSE(tela.executa(GrupoAcerto::Unidade));
    // Index 3 is the fourth item, April, which is why the moved unit's DT_INSERIR is checked as
    // month 4 below.
    g.referencia->setCurrentIndex(3);
    g.codigo->setText("0200201");
    EXPECT_TRUE(tela.executa(GrupoAcerto::Unidade));
    ASSERT_EQ(caixas.boxes.size(), 2);
    EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8("Selecione um Referência Antes de Executar ..."));
    EXPECT_EQ(caixas.boxes[1].title, QString::fromUtf8("ATENÇÃO"));
    EXPECT_EQ(caixas.boxes[1].text, QString::fromUtf8("Operação Efetuada Com Sucesso!"));
    // After the move, exactly one unit row carries a DT_INSERIR: the one whose code was typed.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABUNIDADE WHERE DT_INSERIR IS NOT NULL").toInt(), 1);
    EXPECT_EQ(valor("SELECT EXTRACT(MONTH FROM DT_INSERIR) FROM TABUNIDADE WHERE CODLO = '0200201'").toInt(), 4);
}

// A reference typed is a month of the group's list: "03.1999" (another
// exercise) or "13" is refused naming it before the code is looked up, and
// nothing moves; "07" is July of the exercise.
TEST_F(AcertoTela, ATypedReferenceIsAMonthOfTheList)
{
    RecordingSink caixas;
    TfrmAcerto tela;
    tela.FormShow();
    const auto& g = tela.grupo(GrupoAcerto::Unidade);
    QStringList meses;
    for (int i = 0; i < g.referencia->count(); ++i)
        meses << g.referencia->itemText(i);
    g.codigo->setText("0200201");
    // Each text is refused with RecusaDeItem naming it and the whole list.
    for (const char* texto : {"03.1999", "13", "03/2024"}) {
        caixas.boxes.clear();
        g.referencia->setEditText(QString::fromLatin1(texto));
        EXPECT_FALSE(tela.executa(GrupoAcerto::Unidade));
        EXPECT_EQ(caixas.texts(), QStringList{platform::ui::RecusaDeItem(QString::fromLatin1(texto), meses)});
        // The count stays 0 after each refusal, so no unit was moved by a refused text.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TABUNIDADE WHERE DT_INSERIR IS NOT NULL").toInt(), 0);
    }
    // A bare "07" is taken as the seventh item of the list, meses.at(6), and the row's month
    // becomes 7.
    g.referencia->setEditText("07");
    EXPECT_TRUE(tela.executa(GrupoAcerto::Unidade));
    EXPECT_EQ(g.referencia->currentText(), meses.at(6));
    EXPECT_EQ(valor("SELECT EXTRACT(MONTH FROM DT_INSERIR) FROM TABUNIDADE WHERE CODLO = '0200201'").toInt(), 7);
}
