#include "app/uEntrada.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <exception>

#include "app/uAparencia.h"
#include "app/uRegistraTelas.h"
#include "core/PrincipalPE.h"
#include "core/uAppException.h"
#include "core/uDm.h"
#include "core/uDm_Base.h"
#include "core/uDm_Log.h"
#include "core/uRetornaCaminho.h"
#include "court_exports/uDm_Licon.h"
#include "platform/format.h"
#include "platform/terminationsignal.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/focus.h"
#include "platform/ui/folderwait.h"
#include "platform/ui/windowtitle.h"

namespace {

TdmLicon* criadoLicon = nullptr;
platform::ui::FocusHighlighter* destaque = nullptr;

// Creates `dm` and runs its start-up; false when the program must end.
bool CriaModuloPrincipal()
{
    dm = new Tdm();
    try {
        dm->DataModuleCreate();
        return true;
    } catch (const TerminaPrograma&) {
        // the message was already shown
    } catch (...) {
        TrataExcecaoCapturada(std::current_exception());
    }
    return false;
}

// SIGTERM asks the main window to close, as its close button does. A modal
// dialog open at that moment runs its own event loop on the stack of the
// screen that opened it, and closing the screens now would free them under
// it: the dialog is closed first (as its Esc would), and the request comes
// back once that loop has returned. A dialog that refuses to close, or a
// child window with a run under way, keeps the program open.
void PedeFechamento(QWidget* principal)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (modal->isVisible())
            return;
        QTimer::singleShot(100, principal, [principal] { PedeFechamento(principal); });
        return;
    }
    principal->close();
}

// The installation's folder for exported files, where the file choosers
// open when the user has no documents folder; empty while ZUNK.INI cannot
// name it.
QString PastaSaidaInstalacao()
{
    try {
        return RetornaCaminho(QStringLiteral("DE"));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

void PreparaAplicacao(QApplication& app)
{
    app.setApplicationName(QStringLiteral("ROV-AD"));
#ifdef MORVA_VERSION
    app.setApplicationVersion(QStringLiteral(MORVA_VERSION));
#endif
    platform::initFormatSettingsFromLocale();
    CarregaTraducoesQt(app);
    platform::ui::setOutputFolder(PastaSaidaInstalacao);
    platform::ui::installFolderWaitNotice();
    AplicaContraste(app);
    app.setWindowIcon(IconePrograma());
}

int ExecutaEntrada(QApplication& app, bool runLoop)
{
    platform::ui::installWindowTitles(app);
    RegistraTelas();
    if (!CriaModuloPrincipal()) {
        FinalizaEntrada();
        return 1;
    }
    dmBase = new TdmBase();
    dmNewLog = new TdmNewLog();
    dmLicon = criadoLicon = new TdmLicon();
    bool versaoOk = false;
    try {
        versaoOk = VerificaVersaoBanco(true);
    } catch (...) {
        TrataExcecaoCapturada(std::current_exception());
    }
    if (!versaoOk) {
        dm->Conexao.close();
        FinalizaEntrada();
        return 1;
    }
    destaque = new platform::ui::FocusHighlighter(&app);
    auto* principal = new TFrmPrincipalMORVA2023();
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    RecriaTratadorExcecoes();
    if (QScreen* tela = QGuiApplication::primaryScreen())
        principal->setGeometry(tela->availableGeometry());
    principal->showMaximized();
    new platform::TerminationSignal([principal] { PedeFechamento(principal); }, principal);
    if (!runLoop)
        return 0;
    const int status = app.exec();
    FinalizaEntrada();
    return status;
}

void FinalizaEntrada()
{
    delete FrmPrincipalMORVA2023;
    delete destaque;
    destaque = nullptr;
    delete criadoLicon;
    criadoLicon = nullptr;
    dmLicon = nullptr;
    delete dmNewLog;
    dmNewLog = nullptr;
    delete dmBase;
    dmBase = nullptr;
    delete dm;
    dm = nullptr;
}
