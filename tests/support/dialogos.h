#pragma once
// Answers the modal dialogs a screen opens (a picker, a chooser) as a user
// would: while a RespondeDialogos lives, each dialog that comes up modally
// is handed to its answer once, on the dialog's own event loop. The modal
// window that shows when it starts (a modal screen under test) is no dialog
// to answer, nor is the dimmed backdrop of MostraModal; the dialog it
// presents is.

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "platform/ui/modal.h"

namespace testsupport {

class RespondeDialogos {
public:
    using Resposta = std::function<void(QDialog*)>;

    // The default answer leaves every dialog without a choice (its cancel,
    // as "&Voltar" and Esc do).
    explicit RespondeDialogos(Resposta resposta = volta) : m_resposta(std::move(resposta))
    {
        if (QWidget* janela = QApplication::activeModalWidget())
            m_vistos << janela;
        m_relogio.setInterval(5);
        QObject::connect(&m_relogio, &QTimer::timeout, [this] { olha(); });
        m_relogio.start();
    }

    static void volta(QDialog* dialogo) { dialogo->reject(); }

    // Class names of the dialogs answered (without their namespace), in order.
    QStringList abertos;

private:
    void olha()
    {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogo || m_vistos.contains(dialogo) || qobject_cast<platform::ui::TFrmFundo*>(dialogo))
            return;
        m_vistos << dialogo;
        const QString classe = QString::fromLatin1(dialogo->metaObject()->className());
        abertos << classe.mid(classe.lastIndexOf(QLatin1String("::")) + 1).remove(QLatin1Char(':'));
        m_resposta(dialogo);
    }

    Resposta m_resposta;
    QTimer m_relogio;
    // Windows already seen (a freed one turns null and matches no other).
    QList<QPointer<QWidget>> m_vistos;
};

// Whether a box is as wide as its title needs in a window manager's bar:
// the title in bold beside an icon and three buttons as wide as the bar is
// tall (twice a line).
inline bool tituloCabe(const QMessageBox& caixa)
{
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    const QFontMetrics medida(fonte);
    return caixa.width() >= medida.horizontalAdvance(caixa.windowTitle()) + 4 * 2 * medida.height();
}

} // namespace testsupport
