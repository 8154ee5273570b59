// The COP screen on a demo installation, shown on the display for a while so
// that it can be looked at or captured (the menu keeps the screen hidden).
// Runs only when MORVA_COP_DEMO names the demo's program folder; the
// seconds on screen come from MORVA_COP_SEGUNDOS (default 0).

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/BancosInstalacao.h"
#include "court_exports/uCOP.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/ui/messagebox.h"

TEST(TelaCOPDemo, MarchOfTheTownHallOnScreen)
{
    const QString programa = qEnvironmentVariable("MORVA_COP_DEMO");
    if (programa.isEmpty())
        GTEST_SKIP() << "MORVA_COP_DEMO not set";
    qputenv("ZUNK_PROGRAM_DIR", QDir(programa).absolutePath().toLocal8Bit());
    platform::initFormatSettingsFromLocale();
    platform::Connection conexao;
    AbreBancoExercicio(conexao);

    QTemporaryDir saida;
    auto* tela = new TfrmCOP(&conexao);
    tela->pastaParametros = saida.path();
    tela->resize(1000, 720);
    tela->show();
    tela->findChild<QComboBox*>("cbMesRef")->setCurrentText(QString::fromUtf8("03 - Março"));
    tela->findChild<QLineEdit*>("edEmpresa")->setText(QStringLiteral("1"));
    tela->findChild<QLabel*>("lblNome")->setText(platform::firstRow(conexao, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"))
                                   .value(QStringLiteral("NOME")).toString());
    tela->findChild<QLineEdit*>("edCaminho")->setText(saida.path() + QStringLiteral("/Lei4320.txt"));
    {
        platform::ui::RecordingSink caixas;
        tela->btnGeraArqClick();
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_TRUE(caixas.boxes.at(0).text.startsWith(QStringLiteral("Arquivo Gerado Com Sucesso!")));
    }
    EXPECT_EQ(tela->findChild<QTreeWidget*>("lstStatus")->topLevelItemCount(), 14);
    QElapsedTimer relogio;
    relogio.start();
    const int segundos = qEnvironmentVariableIntValue("MORVA_COP_SEGUNDOS");
    while (relogio.elapsed() < segundos * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    delete tela;
}
