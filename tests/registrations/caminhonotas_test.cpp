// The text-viewer setting: read and written in the suite's settings file,
// found without regard to case, other lines kept.

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/ui/messagebox.h"
#include "registrations/UCaminhoNotas.h"

TEST(CaminhoNotas, SavesTheViewerInTheSettingsFileFoundWithoutCase)
{
    // The temporary directory stands in as the program folder, and the settings file is created
    // there with a lower-case name, so the later check for a differently cased name is meaningful.
    QTemporaryDir programa;
    const QString arquivo = programa.filePath("zunk.ini");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An unrelated section and key come before the viewer's section, so the final reads can
        // show that saving keeps them.
        f.write("[ZUNK]\r\nAno=2024\r\n[MORVA_2014]\r\nBLOCO_NOTAS=/usr/bin/antigo\r\n");
    }
    // The previous value is kept so it can be put back once both forms are gone.
    const QByteArray antes = qgetenv("ZUNK_PROGRAM_DIR");
    qputenv("ZUNK_PROGRAM_DIR", programa.path().toLocal8Bit());
    platform::ui::RecordingSink caixas;
    {
        TfrmCaminhoNotas tela;
        tela.FormShow();
        EXPECT_EQ(tela.edCaminho->text(), "/usr/bin/antigo");
        tela.edCaminho->setText("/usr/bin/gedit");
        EXPECT_TRUE(tela.btnSalvarClick());
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Parâmetro Salvo Com Sucesso!")});
        // A fresh form loading the value shows the save reached the file, not only the first form.
        TfrmCaminhoNotas outra;
        outra.FormShow();
        EXPECT_EQ(outra.edCaminho->text(), "/usr/bin/gedit");
    }
    qputenv("ZUNK_PROGRAM_DIR", antes);
    // The file is read only after the block ends, when both forms have been destroyed.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.contains("Ano=2024"));
    EXPECT_TRUE(conteudo.contains("BLOCO_NOTAS=/usr/bin/gedit"));
    EXPECT_FALSE(QFile::exists(programa.filePath("Zunk.ini"))) << "the existing file is written, not a second one";
}
