// No screen writes into a folder whose every file the program reads (the
// installation's table-definition and template folders, TABDEF and RTM):
// every screen with an output folder or an output file goes through the one
// folder check the commands make too, before anything is written, and says
// so in one box with the one message naming the folder. The folder's
// listing stays as it was, and no row, file or report is written. Before,
// LICON's screen left its list and lock inside TABDEF, SAGRES's screen
// marked its 41 files "Dados incorretos" without naming the folder, and the
// "..." chooser took TABDEF without a word. Nor does the chooser's
// "Deletar Pasta" remove one of the installation's own folders (it removed
// an empty RTM).
//
// Nor does a screen write into a folder another run writes (of this or
// another workstation, holding the folder's lock): after the bound it says
// so in one box naming the folder in use, and nothing is written.
//
// The screens are found as the other table tests find them: every path
// field (edCaminho…, edSalvar…) of every screen of telas::TodasAsTelas() is
// in the table or among the fields that name no output, and a screen of the
// table the list lacks fails.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSet>
#include <QTimer>

#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "escritas.h"
#include "platform/outputfolder.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/folderwait.h"
#include "platform/ui/campocodigo.h"
#include "sagres/UGeraArquivoTXT.h"
#include "sagres/UOpenDiretorio.h"
#include "telas.h"
#include "trava_de_outra_execucao.h"

namespace {

using platform::ui::DateEditVazio;

QAbstractButton* BotaoDaTela(QWidget* janela, const char* nome)
{
    auto* b = janela->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    EXPECT_TRUE(b) << nome;
    return b;
}

QLineEdit* CampoDaTela(QWidget* janela, const QString& nome)
{
    auto* campo = janela->findChild<QLineEdit*>(nome);
    EXPECT_TRUE(campo) << nome.toStdString();
    return campo;
}

void DigitaNaTela(QWidget* janela, const char* nome, const QString& texto)
{
    if (QLineEdit* campo = CampoDaTela(janela, QString::fromLatin1(nome))) {
        campo->setText(texto);
        emit campo->editingFinished();
    }
}

// A screen with an output folder, or an output file whose folder is one.
struct SaidaDaTela {
    // How the folder is given: typed into this line edit (the folder itself,
    // or, on a screen that saves one file, the folder where that file goes);
    // empty: `escolhe` gives it.
    QString campo;
    std::function<void(QWidget* janela, const QString& pasta)> escolhe;
    std::function<void(QWidget* janela)> prepara;   // the rest the action needs
    std::function<void(QWidget* janela)> executa;
};

std::function<void(QWidget*)> CliqueEm(const char* botao)
{
    return [botao](QWidget* janela) {
        if (QAbstractButton* b = BotaoDaTela(janela, botao))
            b->click();
    };
}

std::map<QString, SaidaDaTela> TabelaDePastas()
{
    auto periodoDeMarco = [](const char* inicio, const char* fim) {
        return [inicio, fim](QWidget* janela) {
            if (inicio)
                janela->findChild<DateEditVazio*>(QString::fromLatin1(inicio))->setData(QDate(2024, 3, 1));
            janela->findChild<DateEditVazio*>(QString::fromLatin1(fim))->setData(QDate(2024, 3, 31));
        };
    };
    return {
        {"TfrmGeraArquivoTXT",
         {"edCaminho", {},
          [](QWidget* janela) {
              auto* tela = qobject_cast<TfrmGeraArquivoTXT*>(janela);
              tela->findChild<QComboBox*>("cboMesSAGRES")->setCurrentIndex(2);
              tela->entidade()->mostra(QStringLiteral("1"));
              CampoDaTela(janela, QStringLiteral("edUnidade"))->setText(QStringLiteral("1101"));
          },
          CliqueEm("btnGeraArq")}},
        {"TfrmGeraArquivoExcelLiCon",
         {"edCaminho", {},
          [periodoDeMarco](QWidget* janela) {
              DigitaNaTela(janela, "edEmpresa", QStringLiteral("1"));
              periodoDeMarco(nullptr, "editfim")(janela);
          },
          CliqueEm("btnGeraArq")}},
        {"TfrmCOP",
         {"edCaminho", {},
          [periodoDeMarco](QWidget* janela) {
              DigitaNaTela(janela, "edEmpresa", QStringLiteral("1"));
              periodoDeMarco("evDataIni", "evDataFim")(janela);
          },
          CliqueEm("btnGeraArq")}},
        {"TFRMANEXO_ANUAIS", {"edCaminho", {}, {}, CliqueEm("btnimprimi")}},
        {"TFRMANEXO_ANUAIS_II", {"edCaminho", {}, {}, CliqueEm("RzBitBtn1")}},
        {"TFRMANEXO_ANUAIS_III", {"edCaminho", {}, {}, CliqueEm("RzBitBtn1")}},
        // SAGRES's folder chooser: the folder selected in its tree.
        {"TfrmOpenDiretorio",
         {{},
          [](QWidget* janela, const QString& pasta) { qobject_cast<TfrmOpenDiretorio*>(janela)->selecionaPasta(pasta); },
          {},
          CliqueEm("BitOk")}},
    };
}

// The path fields that name no output: a file to read, and the import's
// destination, the table-definition folder itself, where the program keeps
// its own table (not an output).
const QSet<QString> kCaminhosQueNaoSaoSaida = {"TfrmImportaXLS/edCaminho", "TfrmImportaXLS/edSalvar",
                                               "TfrmCaminhoNotas/edCaminho"};

QStringList ListagemDe(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class PastasDeSaida : public telas::ProgramaNoDemo {};

TEST_F(PastasDeSaida, EveryScreenRefusesTheFoldersTheProgramReadsBeforeWritingAnything)
{
    const std::map<QString, SaidaDaTela> tabela = TabelaDePastas();
    const QStringList lidas = {demo + QStringLiteral("/TABDEF"), demo + QStringLiteral("/RTM")};
    for (const QString& pasta : lidas)
        ASSERT_FALSE(platform::outputFolderRefusalText(pasta).isEmpty()) << pasta.toStdString();
    telas::VisitaComTabela<SaidaDaTela>(
        tabela, [&](const telas::Tela& tela, QWidget* janela, const SaidaDaTela* linha) {
            telas::ConfereCamposDeCaminho(tela, janela, linha ? linha->campo : QString(), kCaminhosQueNaoSaoSaida);
            if (!linha)
                return;
            const SaidaDaTela& s = *linha;
            if (s.prepara)
                s.prepara(janela);
            telas::Escritas escritas(demo);
            for (const QString& pasta : lidas) {
                SCOPED_TRACE(pasta.toStdString());
                const QStringList antes = ListagemDe(pasta);
                const telas::Escritas::Marca marca = escritas.marca();
                if (s.escolhe)
                    s.escolhe(janela, pasta);
                else if (QLineEdit* campo = CampoDaTela(janela, s.campo))
                    campo->setText(pasta);
                caixas->boxes.clear();
                s.executa(janela);
                EXPECT_EQ(caixas->texts().join(QLatin1String(" | ")).toStdString(),
                          platform::outputFolderRefusalText(pasta).toStdString());
                EXPECT_EQ(ListagemDe(pasta).join(QLatin1Char(' ')).toStdString(), antes.join(QLatin1Char(' ')).toStdString());
                EXPECT_EQ(escritas.desde(marca).join(QLatin1Char('\n')).toStdString(), "");
            }
        });
}

// "Deletar Pasta" of SAGRES's folder chooser removes an empty folder the
// user made, never one of the installation's own, empty or not.
TEST_F(PastasDeSaida, TheChooserNeverRemovesAFolderOfTheInstallation)
{
    const QString vazia = demo + QStringLiteral("/remessa-vazia");
    ASSERT_TRUE(QDir().mkpath(vazia));
    // The installation's own folders, the template folder emptied.
    const QString modelos = demo + QStringLiteral("/RTM");
    for (const QString& arquivo : QDir(modelos).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::remove(modelos + QLatin1Char('/') + arquivo));
    ASSERT_TRUE(QDir().mkpath(demo + QStringLiteral("/ARQ2024/EXPORTA")));
    const QStringList daInstalacao = {modelos, demo + QStringLiteral("/ARQ2024/EXPORTA"), demo + QStringLiteral("/TABDEF"),
                                      demo + QStringLiteral("/ARQ2024"), demo};
    const telas::Tela* escolha = telas::TelaDaClasse(QStringLiteral("TfrmOpenDiretorio"));
    ASSERT_TRUE(escolha);
    QStringList textos;
    telas::Visita(*escolha, [&](QWidget* janela) {
        auto* dialogo = qobject_cast<TfrmOpenDiretorio*>(janela);
        for (const QString& pasta : daInstalacao) {
            dialogo->selecionaPasta(pasta);
            caixas->boxes.clear();
            caixas->answers = {platform::ui::mrYes};
            dialogo->BitDeletePastaClick();
            textos << caixas->texts().join(QLatin1Char('|'));
        }
        dialogo->selecionaPasta(vazia);
        caixas->answers = {platform::ui::mrYes};
        dialogo->BitDeletePastaClick();
    });
    for (qsizetype i = 0; i < daInstalacao.size(); ++i) {
        EXPECT_TRUE(QFileInfo(daInstalacao[i]).isDir()) << daInstalacao[i].toStdString();
        EXPECT_EQ(textos.value(i), QString::fromUtf8("A pasta \"%1\" é uma pasta da instalação do programa e não é "
                                                     "excluída.")
                                       .arg(daInstalacao[i]));
    }
    EXPECT_FALSE(QFileInfo::exists(vazia));
}

// Every screen that writes into a folder (the chooser only picks one), while
// another run holds that folder: as it waits, a notice names the folder in
// use, and its "Cancelar" ends the wait at once; the run is refused naming
// the folder, nothing written.
TEST_F(PastasDeSaida, EveryScreenRefusesAFolderAnotherRunWrites)
{
    qputenv("MORVA_ESPERA_PASTA", "60");
    platform::ui::installFolderWaitNotice();
    const std::map<QString, SaidaDaTela> tabela = TabelaDePastas();
    telas::VisitaComTabela<SaidaDaTela>(
        tabela, [&](const telas::Tela& tela, QWidget* janela, const SaidaDaTela* linha) {
            if (!linha || linha->escolhe)
                return;
            if (linha->prepara)
                linha->prepara(janela);
            const QString pasta = demo + QStringLiteral("/em-uso-") + tela.classe;
            ASSERT_TRUE(QDir().mkpath(pasta));
            const testsupport::TravaDeOutraExecucao outra(pasta);
            ASSERT_TRUE(outra.segura());
            telas::Escritas escritas(demo);
            const telas::Escritas::Marca marca = escritas.marca();
            if (QLineEdit* campo = CampoDaTela(janela, linha->campo))
                campo->setText(pasta);
            caixas->boxes.clear();
            // The window answers while it waits: a notice names the folder,
            // and its "Cancelar" ends the wait at once.
            QString aviso;
            QTimer olha;
            QObject::connect(&olha, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* dialogo = w->objectName() == QLatin1String("AvisoPastaEmUso")
                                        ? qobject_cast<QProgressDialog*>(w)
                                        : w->findChild<QProgressDialog*>(QStringLiteral("AvisoPastaEmUso"));
                    if (dialogo && dialogo->isVisible() && aviso.isEmpty()) {
                        aviso = dialogo->labelText();
                        dialogo->cancel();
                    }
                }
            });
            olha.start(20);
            QElapsedTimer relogio;
            relogio.start();
            linha->executa(janela);
            olha.stop();
            EXPECT_TRUE(aviso.contains(pasta + QString::fromUtf8(" está em uso por outra execução"))) << aviso.toStdString();
            EXPECT_LT(relogio.elapsed(), 20000) << "the wait went on after Cancelar";
            EXPECT_EQ(caixas->texts().join(QLatin1String(" | ")).toStdString(),
                      QString::fromUtf8("Não foi possível gravar na pasta %1: ela está em uso por outra execução do "
                                        "programa, nesta ou em outra estação, que grava arquivos nela (esperou-se 0 "
                                        "s); tente de novo quando aquela execução terminar.")
                          .arg(pasta)
                          .toStdString());
            EXPECT_EQ(ListagemDe(pasta).join(QLatin1Char(' ')).toStdString(), ".morva-pasta.trava");
            EXPECT_EQ(escritas.desde(marca).join(QLatin1Char('\n')).toStdString(), "");
        });
    qunsetenv("MORVA_ESPERA_PASTA");
}
