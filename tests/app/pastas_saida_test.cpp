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
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "court_exports/UPlanilhaTCE.h"
#include "escritas.h"
#include "platform/outputfolder.h"
#include "platform/report/preview.h"
#include "platform/ui/runguard.h"
#include "platform/ui/dateedit.h"
#include "dialogos.h"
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

// Every screen with a run (a RunGuard), all of which write into a folder:
// the rows of the folder table that run, and the court sheet, which saves
// into the export folder (its file given here). Each runs for March.
std::map<QString, SaidaDaTela> TabelaDeExecucoes()
{
    std::map<QString, SaidaDaTela> tabela;
    for (auto& [classe, linha] : TabelaDePastas())
        if (!linha.escolhe)
            tabela.emplace(classe, linha);
    auto marco = [](QWidget* janela) {
        janela->findChild<DateEditVazio*>(QStringLiteral("EvIni"))->setData(QDate(2024, 3, 1));
        janela->findChild<DateEditVazio*>(QStringLiteral("EvFim"))->setData(QDate(2024, 3, 31));
    };
    for (const char* anual : {"TFRMANEXO_ANUAIS", "TFRMANEXO_ANUAIS_II", "TFRMANEXO_ANUAIS_III"})
        tabela.at(QString::fromLatin1(anual)).prepara = marco;
    tabela.emplace(QStringLiteral("TFrmPlanilhaExecel"),
                   SaidaDaTela{{},
                               [](QWidget* janela, const QString& pasta) {
                                   qobject_cast<TFrmPlanilhaExecel*>(janela)->arquivoSemJanela =
                                       pasta + QStringLiteral("/PlanilhaTCE.xls");
                               },
                               [](QWidget* janela) {
                                   janela->findChild<QComboBox*>(QStringLiteral("cbMesRef"))->setCurrentIndex(2);
                               },
                               CliqueEm("BitPlanilha")});
    return tabela;
}

// Whether another run could take the folder's lock now: it takes it as
// every run does (an exclusive flock on the lock file), and lets it go.
bool OutraExecucaoTomaAPasta(const QString& pasta)
{
    const QByteArray trava = QFile::encodeName(pasta + QStringLiteral("/.morva-pasta.trava"));
    const bool havia = QFileInfo::exists(QFile::decodeName(trava));
    const int fd = ::open(trava.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool tomou = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (tomou && !havia)
        ::unlink(trava.constData());
    ::close(fd);
    return tomou;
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

// Every chooser of an output folder, on every screen, refuses a folder no
// output is written into (TABDEF, RTM) as soon as it is chosen, in the one
// folder check's words, and stays open for another choice; the field keeps
// what it had. The choosers are found behind the "..." of each path field:
// one that picks a folder on a screen the table lacks fails. Before,
// LICON's chooser took TABDEF into its field and refused it only at "Gerar
// Arquivos" (SAGRES's refused it at once).
TEST_F(PastasDeSaida, EveryFolderChooserRefusesTheFoldersTheProgramReadsAtOnce)
{
    const std::map<QString, QString> comEscolhaDePasta = {{"TfrmGeraArquivoTXT", "edCaminho"},
                                                          {"TfrmGeraArquivoExcelLiCon", "edCaminho"}};
    const QStringList lidas = {demo + QStringLiteral("/TABDEF"), demo + QStringLiteral("/RTM")};
    // Chooses `pasta` in the folder chooser `dialogo`; false when it is none.
    auto escolhe = [](QDialog* dialogo, const QString& pasta) {
        if (auto* arvore = qobject_cast<TfrmOpenDiretorio*>(dialogo)) {
            arvore->selecionaPasta(pasta);
            arvore->BitOkClick();
            return true;
        }
        auto* escolha = qobject_cast<QFileDialog*>(dialogo);
        if (!escolha || escolha->fileMode() != QFileDialog::Directory)
            return false;
        escolha->setDirectory(QFileInfo(pasta).absolutePath());
        escolha->selectFile(QFileInfo(pasta).fileName());
        static_cast<QDialog*>(escolha)->accept();   // its "Escolher"
        return true;
    };
    telas::VisitaComTabela<QString>(
        comEscolhaDePasta, [&](const telas::Tela& tela, QWidget* janela, const QString* campoDaTabela) {
            QStringList comEscolha;
            for (const QString& nome : telas::CamposDeCaminho(janela)) {
                QLineEdit* campo = CampoDaTela(janela, nome);
                const QString antes = campo->text();
                for (QAbstractButton* botao : telas::BotoesAoLado(campo)) {
                    for (const QString& lida : lidas) {
                        SCOPED_TRACE((nome + QLatin1Char(' ') + lida).toStdString());
                        bool pasta = false;
                        bool ficou = false;
                        caixas->boxes.clear();
                        {
                            testsupport::RespondeDialogos dialogos([&](QDialog* dialogo) {
                                pasta = escolhe(dialogo, lida);
                                ficou = dialogo->isVisible();
                                dialogo->reject();
                            });
                            botao->click();
                            QCoreApplication::processEvents();
                        }
                        if (!pasta)
                            continue;
                        if (!comEscolha.contains(nome))
                            comEscolha << nome;
                        EXPECT_TRUE(ficou) << "the chooser closed on a refused folder";
                        EXPECT_EQ(caixas->texts().join(QLatin1String(" | ")).toStdString(),
                                  platform::outputFolderRefusalText(lida).toStdString());
                        EXPECT_EQ(campo->text(), antes);
                    }
                }
            }
            EXPECT_EQ(comEscolha, campoDaTabela ? QStringList{*campoDaTabela} : QStringList())
                << "folder choosers of " << tela.classe.toStdString();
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
            // The seconds it names are those it waited until Cancelar: at
            // most the time the click took on a busy machine, never the bound.
            const QString recusa = caixas->texts().join(QLatin1String(" | "));
            const QRegularExpressionMatch esperou =
                QRegularExpression(QStringLiteral("\\(esperou-se (\\d+) s\\)")).match(recusa);
            ASSERT_TRUE(esperou.hasMatch()) << recusa.toStdString();
            EXPECT_LE(esperou.captured(1).toLongLong(), (relogio.elapsed() + 999) / 1000) << recusa.toStdString();
            EXPECT_EQ(recusa.toStdString(),
                      QString::fromUtf8("Não foi possível gravar na pasta %1: ela está em uso por outra execução do "
                                        "programa, nesta ou em outra estação, que grava arquivos nela (esperou-se %2 "
                                        "s); tente de novo quando aquela execução terminar.")
                          .arg(pasta, esperou.captured(1))
                          .toStdString());
            EXPECT_EQ(ListagemDe(pasta).join(QLatin1Char(' ')).toStdString(), ".morva-pasta.trava");
            EXPECT_EQ(escritas.desde(marca).join(QLatin1Char('\n')).toStdString(), "");
        });
    qunsetenv("MORVA_ESPERA_PASTA");
}

// Every screen that writes into a folder (every screen with a run) lets the
// folder go, and LICON's run its file in it, before any box it shows at its
// end: while the closing message is open, another run (of this or another
// workstation) takes the folder at once. A box shown during the run does
// not stop it: the close refused while the files are written ("Aguarde o
// término da geração.") stays open while the run goes on to its end. Boxes
// as a person sees them, no sink. Before, LICON's "Arquivos Gerados Com
// Sucesso" left open kept the folder and the run's file, another
// workstation waiting 30 s and refused; the close refusal stopped the SAGRES
// run while it was open, holding the folder.
TEST_F(PastasDeSaida, EveryScreenLetsItsFolderGoBeforeItsClosingMessage)
{
    const std::map<QString, SaidaDaTela> tabela = TabelaDeExecucoes();
    telas::VisitaComTabela<SaidaDaTela>(
        tabela, [&](const telas::Tela& tela, QWidget* janela, const SaidaDaTela* linha) {
            auto* guarda = janela->findChild<platform::ui::RunGuard*>();
            if (!linha) {
                EXPECT_FALSE(guarda) << "tela com execução fora da tabela: " << tela.classe.toStdString();
                return;
            }
            ASSERT_TRUE(guarda);
            if (linha->prepara)
                linha->prepara(janela);
            const QString pasta = demo + QStringLiteral("/remessa-") + tela.classe;
            ASSERT_TRUE(QDir().mkpath(pasta));
            if (linha->escolhe)
                linha->escolhe(janela, pasta);
            else if (QLineEdit* campo = CampoDaTela(janela, linha->campo))
                campo->setText(pasta);

            struct Caixa {
                QString texto;
                bool pastaLivre;
                bool semArquivoDaExecucao;
                bool recusaAberta;
            };
            QList<Caixa> caixasDoFim;
            QPointer<QMessageBox> recusa;
            bool tentouFechar = false;
            // While the refusal is open the run goes on writing; a run that
            // wrote nothing for 30 s stopped under it, and the user closes it.
            QElapsedTimer semMudar;
            QStringList listagem;
            QTimer olha;
            QObject::connect(&olha, &QTimer::timeout, [&] {
                if (recusa && recusa->isVisible() && guarda->isRunning()) {
                    if (ListagemDe(pasta) != listagem) {
                        listagem = ListagemDe(pasta);
                        semMudar.start();
                    } else if (semMudar.isValid() && semMudar.elapsed() > 30000) {
                        ADD_FAILURE() << "the run stopped while the close refusal was open";
                        recusa->close();
                    }
                }
                // Once the run holds its folder, the user tries to close the screen.
                if (!tentouFechar && guarda->isRunning() && !OutraExecucaoTomaAPasta(pasta)) {
                    tentouFechar = true;
                    QTimer::singleShot(0, janela, [janela] { janela->close(); });
                }
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* previa = qobject_cast<platform::report::PreviewDialog*>(w); previa && previa->isVisible())
                        previa->reject();
                    auto* caixa = qobject_cast<QMessageBox*>(w);
                    if (!caixa || !caixa->isVisible() || caixa == recusa)
                        continue;
                    if (caixa->text() == platform::ui::RunGuard::waitMessage()) {
                        recusa = caixa;   // left open, as a user may leave it
                        continue;
                    }
                    if (guarda->isRunning()) {
                        // A question the run waits on; a box that only tells waits for its end.
                        EXPECT_GT(caixa->buttons().size(), 1) << "shown during the run: " << caixa->text().toStdString();
                        caixa->defaultButton() ? caixa->defaultButton()->click() : caixa->accept();
                        continue;
                    }
                    caixasDoFim.append({caixa->text(), OutraExecucaoTomaAPasta(pasta),
                                        QDir(pasta).entryList({QStringLiteral(".morva-licon-planilhas.execucao.*")},
                                                              QDir::Files | QDir::Hidden)
                                            .isEmpty(),
                                        recusa && recusa->isVisible()});
                    caixa->defaultButton() ? caixa->defaultButton()->click() : caixa->accept();
                }
            });
            olha.start(20);
            caixas.reset();   // boxes as a person sees them
            linha->executa(janela);
            olha.stop();
            caixas = std::make_unique<platform::ui::RecordingSink>();

            EXPECT_TRUE(tentouFechar) << "the run never let the window answer while it held its folder";
            EXPECT_TRUE(recusa) << "no refusal of the close during the run";
            ASSERT_FALSE(caixasDoFim.isEmpty()) << "no closing message";
            for (const Caixa& c : caixasDoFim) {
                SCOPED_TRACE(c.texto.toStdString());
                EXPECT_TRUE(c.pastaLivre) << "the box kept the folder from another run";
                EXPECT_TRUE(c.semArquivoDaExecucao) << "the box kept LICON's run file in the folder";
                EXPECT_TRUE(c.recusaAberta) << "the run stopped while the close refusal was open";
            }
            if (recusa)
                recusa->close();
            QStringList produzidos = ListagemDe(pasta);
            EXPECT_FALSE(produzidos.isEmpty()) << "the run wrote nothing";
        });
}
