// The COP screen driven offscreen: the entity and month checks before any
// statement, the period of a run (dates win, else the month shown), the
// settings file found without regard to case, the status list and the
// gauges after a failed run.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "core/uMeses.h"
#include "court_exports/uCOP.h"
#include "dialogos.h"
#include "fixture_cop.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"

namespace {

namespace ui = platform::ui;

// Each test gets a new screen on the fixture's connection. Its settings folder is inside the
// fixture's temporary folder, so settings written by a run can be listed and checked there.
class TelaCOP : public FixtureCOP {
protected:
    void SetUp() override
    {
        FixtureCOP::SetUp();
        // The folder exists before the screen is built, so a test can write a settings file there
        // before show and list the folder afterwards.
        QDir().mkpath(parametrosDir());
        tela = new TfrmCOP(&conexao);
        tela->pastaParametros = parametrosDir();
    }

    void TearDown() override
    {
        // The screen was given the fixture's connection, so it is freed before the base fixture's
        // teardown runs.
        delete tela;
        FixtureCOP::TearDown();
    }

    QString parametrosDir() const { return pasta.path() + QStringLiteral("/dados"); }

    // show comes first because showing the screen loads the saved settings (see the settings
    // test), and setting the fields afterwards keeps the values given here.
    void abre(const QString& empresa, const QString& mes)
    {
        tela->show();
        tela->findChild<QLineEdit*>("edEmpresa")->setText(empresa);
        tela->findChild<QLineEdit*>("edCaminho")->setText(arquivo());
        if (mes.isEmpty()) {
            // An empty month is shown as no selection, with the placeholder as the edit text. The
            // screen answers this case with the "choose the month" message.
            tela->findChild<QComboBox*>("cbMesRef")->setCurrentIndex(-1);
            tela->findChild<QComboBox*>("cbMesRef")->setEditText(QString::fromUtf8(" <Escolha o Mês>"));
        } else {
            tela->findChild<QComboBox*>("cbMesRef")->setCurrentText(mes);
        }
    }

    // The months of the identification record (period start, end).
    QByteArray mesesDoArquivo() const { return linhas().value(0).mid(5, 4); }

    // Owned by the fixture and deleted in TearDown.
    TfrmCOP* tela = nullptr;
};

} // namespace

TEST_F(TelaCOP, BadEntityOrMonthStopsBeforeAnyStatement)
{
    const struct {
        const char* empresa;
        const char* mes;
        // The month text alone is checked against MesesReferencia, so the expected message is
        // whatever RecusaDeItem gives for that text.
        const char* mensagem;   // null: the month list's refusal of the text
    } casos[] = {
        {"", "03 - Março", "Escolha uma Entidade Antes de Continuar!"},
        {"1", "13 - X", nullptr},
        {"1", "xx - Março", nullptr},
        {"1", "03xx", nullptr},
        {"1", "", "Escolha o Mês de Referência ou Informe um Período !"},
    };
    // The same screen is reused for every case. The sink is made per case, so exactly one box
    // belongs to each.
    for (const auto& c : casos) {
        ui::RecordingSink caixas;
        abre(QString::fromUtf8(c.empresa), QString::fromUtf8(c.mes));
        tela->btnGeraArqClick();
        ASSERT_EQ(caixas.boxes.size(), 1) << c.empresa << " " << c.mes;
        EXPECT_EQ(caixas.boxes.at(0).title, QString::fromUtf8("Atenção"));
        const QString mensagem = c.mensagem ? QString::fromUtf8(c.mensagem)
                                            : ui::RecusaDeItem(QString::fromUtf8(c.mes), MesesReferencia());
        EXPECT_TRUE(caixas.boxes.at(0).text.startsWith(mensagem)) << caixas.boxes.at(0).text.toStdString();
        EXPECT_FALSE(QFile::exists(arquivo()));
        EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 0);
    }
    // A code no entity has brings the picker instead of the run; left
    // without a choice, the field is empty and nothing is written.
    for (const char* empresa : {"1 OR 1=1", "99"}) {
        ui::RecordingSink caixas;
        testsupport::RespondeDialogos picker;
        abre(QString::fromUtf8(empresa), QString::fromUtf8("03 - Março"));
        tela->btnGeraArqClick();
        // For a code that is not a whole number, or one no entity has, the entity picker opens
        // instead of a run. With no choice answered, the field ends empty and not even a settings
        // file is written.
        EXPECT_EQ(picker.abertos, QStringList{"TFrmPesquisaEmpresa"}) << empresa;
        EXPECT_TRUE(caixas.boxes.isEmpty()) << empresa;
        EXPECT_EQ(tela->findChild<QLineEdit*>("edEmpresa")->text(), "");
        EXPECT_FALSE(QFile::exists(arquivo()));
        EXPECT_TRUE(QDir(parametrosDir()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(TelaCOP, RunShowsEverySectionAndTheSuccessMessage)
{
    ui::RecordingSink caixas;
    abre(QStringLiteral("1"), QString::fromUtf8("03 - Março"));
    // Choosing the month already sets the period, as quoted dd.mm.yyyy dates: March 2024 gives
    // '01.03.2024' to '31.03.2024'.
    EXPECT_EQ(tela->sDtIni, QStringLiteral("'01.03.2024'"));
    EXPECT_EQ(tela->sDtFim, QStringLiteral("'31.03.2024'"));
    tela->btnGeraArqClick();
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes.at(0).text, QString::fromUtf8("Arquivo Gerado Com Sucesso!\r") + arquivo());
    QTreeWidget* lista = tela->findChild<QTreeWidget*>("lstStatus");
    ASSERT_EQ(lista->topLevelItemCount(), 14);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QString::fromUtf8("Identificação da Entidade"));
    EXPECT_EQ(lista->topLevelItem(2)->text(0), QStringLiteral("D - Registro de Despesas"));
    EXPECT_EQ(lista->topLevelItem(2)->text(1), QStringLiteral("2")) << "the lines the file holds";
    EXPECT_EQ(lista->topLevelItem(2)->text(3), QStringLiteral("0"));
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(lista->topLevelItem(i)->data(0, Qt::UserRole).toInt(), 1);
    EXPECT_EQ(mesesDoArquivo(), "0303");
    // The overall gauge ends at one step per section, 14.
    EXPECT_EQ(tela->findChild<QProgressBar*>("GTodos")->value(), 14);

    // January: sections without rows are state 3 with no line count.
    tela->findChild<QComboBox*>("cbMesRef")->setCurrentText(QStringLiteral("01 - Janeiro"));
    tela->btnGeraArqClick();
    // Section 5 has no January rows, so its state is 3 and its count column stays blank.
    EXPECT_EQ(lista->topLevelItem(5)->data(0, Qt::UserRole).toInt(), 3);
    EXPECT_TRUE(lista->topLevelItem(5)->text(1).isEmpty());
    // The identification record's months become "0101" for January, replacing the earlier "0303".
    EXPECT_EQ(mesesDoArquivo(), "0101");
}

// The screen frees itself when closed: during a run a close is refused with
// a message, the run ends normally, and then the screen closes.
TEST_F(TelaCOP, ClosingDuringTheRunSaysToWait)
{
    ui::RecordingSink caixas;
    abre(QStringLiteral("1"), QString::fromUtf8("03 - Março"));
    QTreeWidget* lista = tela->findChild<QTreeWidget*>("lstStatus");
    bool tentou = false;
    // Only the first row added to the status list triggers a close, so the close is tried while
    // the run is still going.
    QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (!tentou) {
            tentou = true;
            tela->close();
            EXPECT_TRUE(tela->isVisible());
        }
    });
    tela->btnGeraArqClick();
    ASSERT_TRUE(tentou);
    // One box for the refused close and one for the success, in that order.
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(caixas.texts().at(0), QString::fromUtf8("Aguarde o término da geração."));
    EXPECT_EQ(caixas.texts().at(1), QString::fromUtf8("Arquivo Gerado Com Sucesso!\r") + arquivo());
    EXPECT_EQ(lista->topLevelItemCount(), 14);
    // The screen deletes itself on close. This is turned off so the fixture's TearDown does not
    // delete it a second time.
    tela->setAttribute(Qt::WA_DeleteOnClose, false);   // the fixture frees it
    tela->close();
    EXPECT_FALSE(tela->isVisible());
}

TEST_F(TelaCOP, DatesWinAndAMonthRunAfterwardsTakesTheMonthShown)
{
    ui::RecordingSink caixas;
    abre(QStringLiteral("1"), QString::fromUtf8("03 - Março"));
    // With both dates filled, the period is 1 January to 29 February and the file's months become
    // "0102".
    tela->findChild<platform::ui::DateEditVazio*>("evDataIni")->setData(QDate(2024, 1, 1));
    tela->findChild<platform::ui::DateEditVazio*>("evDataFim")->setData(QDate(2024, 2, 29));
    tela->btnGeraArqClick();
    EXPECT_EQ(mesesDoArquivo(), "0102");
    EXPECT_EQ(tela->sDtFim, QStringLiteral("'29.02.2024'"));

    // One date alone is ignored: the month shown is the period.
    tela->findChild<platform::ui::DateEditVazio*>("evDataFim")->limpa();
    // With only the start date left, the March shown in the list is used for both ends of the
    // period.
    tela->btnGeraArqClick();
    EXPECT_EQ(mesesDoArquivo(), "0303");
    EXPECT_EQ(tela->sDtIni, QStringLiteral("'01.03.2024'"));
}

// A period that starts after it ends is refused as a month that is not one
// is: one message, no statement, nothing written (not even the settings).
TEST_F(TelaCOP, APeriodThatStartsAfterItEndsIsRefusedBeforeAnythingIsWritten)
{
    ui::RecordingSink caixas;
    abre(QStringLiteral("1"), QString::fromUtf8("03 - Março"));
    tela->findChild<platform::ui::DateEditVazio*>("evDataIni")->setData(QDate(2024, 3, 31));
    tela->findChild<platform::ui::DateEditVazio*>("evDataFim")->setData(QDate(2024, 3, 1));
    tela->btnGeraArqClick();
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes.at(0).title, QString::fromUtf8("Atenção"));
    // The dates appear in the message as dd/MM/yyyy, start first.
    EXPECT_EQ(caixas.boxes.at(0).text, QString::fromUtf8("O início do período (31/03/2024) é posterior ao fim (01/03/2024)."));
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 0);
    EXPECT_TRUE(QDir(parametrosDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(TelaCOP, SettingsFileIsFoundWithoutRegardToCase)
{
    {
        // Upper-case extension and section names written in mixed case, to check the screen
        // matches them without regard to case.
        platform::IniFile ini(parametrosDir() + QStringLiteral("/cop4320.INI"));
        ini.writeString(QStringLiteral("cop"), QStringLiteral("empresa"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("COP"), QStringLiteral("NOME"), QStringLiteral("PREFEITURA"));
        ini.writeString(QStringLiteral("COP"), QStringLiteral("CAMINHO"), arquivo());
        ini.writeString(QStringLiteral("COP"), QStringLiteral("REFERENCIA"), QStringLiteral("05 - Maio"));
    }
    tela->show();
    EXPECT_EQ(tela->findChild<QLineEdit*>("edEmpresa")->text(), QStringLiteral("1"));
    // The name as the database holds it, not the one saved with the code.
    EXPECT_EQ(tela->findChild<QLabel*>("lblNome")->text(), QString::fromUtf8("Prefeitura de São José\ndo Egito"));
    EXPECT_EQ(tela->findChild<QLineEdit*>("edCaminho")->text(), arquivo());
    EXPECT_EQ(tela->findChild<QComboBox*>("cbMesRef")->currentIndex(), -1) << "the month is stored, never read";

    ui::RecordingSink caixas;
    tela->findChild<QComboBox*>("cbMesRef")->setCurrentText(QStringLiteral("02 - Fevereiro"));
    tela->btnGeraArqClick();
    // After the run the folder still holds only this upper-case name, so the screen rewrote the
    // file it found instead of adding another.
    EXPECT_EQ(QDir(parametrosDir()).entryList(QDir::Files), QStringList{QStringLiteral("cop4320.INI")});
    platform::IniFile lido(parametrosDir() + QStringLiteral("/cop4320.INI"));
    EXPECT_EQ(lido.readString(QStringLiteral("COP"), QStringLiteral("REFERENCIA")), QStringLiteral("02 - Fevereiro"));
}

TEST_F(TelaCOP, AFailedRunResetsTheGaugesAndKeepsTheFile)
{
    ui::RecordingSink caixas;
    abre(QStringLiteral("1"), QString::fromUtf8("03 - Março"));
    tela->btnGeraArqClick();
    const QByteArray antes = conteudo();
    // The January run now fails at its revenue-excess statement.
    recusaLeitura(QStringLiteral("PREREC"));
    tela->findChild<QComboBox*>("cbMesRef")->setCurrentText(QStringLiteral("01 - Janeiro"));
    // The database error leaves the click handler; the screen does not catch it.
    EXPECT_THROW(tela->btnGeraArqClick(), platform::DatabaseError);
    // Both gauges are back at 0 and the status label is empty after the failure.
    EXPECT_EQ(tela->findChild<QProgressBar*>("GTodos")->value(), 0);
    EXPECT_EQ(tela->findChild<QProgressBar*>("GParte")->value(), 0);
    EXPECT_TRUE(tela->findChild<QLabel*>("lblStatus")->text().isEmpty());
    EXPECT_EQ(conteudo(), antes);
    // The only box is the success of the first run.
    EXPECT_EQ(caixas.boxes.size(), 1) << "no success message";
}
