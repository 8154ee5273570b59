#include "platform/ui/folderwait.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include "platform/outputfolderlock.h"

namespace platform::ui {

namespace {

QString noticeText(const QString& folder, int secondsLeft)
{
    return QString::fromUtf8("A pasta %1 está em uso por outra execução do programa, nesta ou em outra estação.\n"
                             "Aguardando que ela termine (mais %2 s no máximo)...")
        .arg(folder)
        .arg(secondsLeft);
}

// The notice of the wait under way, made at its first look and closed at
// its end.
QPointer<QProgressDialog>& notice()
{
    static QPointer<QProgressDialog> dialog;
    return dialog;
}

bool onFolderWait(const QString& folder, int secondsLeft)
{
    // Only the screens' thread shows it; a run in another thread waits as
    // the commands do.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())
        || QThread::currentThread() != QCoreApplication::instance()->thread())
        return true;
    QPointer<QProgressDialog>& dialog = notice();
    if (secondsLeft < 0) {
        delete dialog.data();
        return true;
    }
    if (!dialog) {
        dialog = new QProgressDialog(noticeText(folder, secondsLeft), QStringLiteral("Cancelar"), 0, 0,
                                     QApplication::activeWindow());
        dialog->setObjectName(QStringLiteral("AvisoPastaEmUso"));
        dialog->setWindowTitle(QStringLiteral("Aguardando a pasta"));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->show();
    } else {
        dialog->setLabelText(noticeText(folder, secondsLeft));
    }
    QCoreApplication::processEvents();
    return dialog && !dialog->wasCanceled();
}

} // namespace

void installFolderWaitNotice()
{
    setFolderWaitObserver(onFolderWait);
}

} // namespace platform::ui
