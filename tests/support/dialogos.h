#pragma once
// Answers the modal dialogs a screen opens (a picker, a chooser) as a user
// would: while a RespondeDialogos lives, each dialog that comes up modally
// is handed to its answer once, on the dialog's own event loop. The modal
// window that shows when it starts (a modal screen under test) is no dialog
// to answer, nor is the dimmed backdrop of MostraModal; the dialog it
// presents is.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QCompleter>
#include <QAbstractItemView>
#include <QtTest/QTest>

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

// Whether a box or dialog is as wide as its title needs in a window
// manager's bar: the title in bold beside an icon and three buttons as wide
// as the bar is tall (twice a line).
inline bool tituloCabe(const QWidget& caixa)
{
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    const QFontMetrics medida(fonte);
    return caixa.width() >= medida.horizontalAdvance(caixa.windowTitle()) + 4 * 2 * medida.height();
}

// The questions a dialog asked, as the user saw them.
struct Perguntas {
    QStringList textos;
    QStringList titulos;
    bool tituloCabe = true;   // every question wide enough for its title
};

// Records `pergunta` and answers it with `resposta`.
inline void respondePergunta(QMessageBox& pergunta, QMessageBox::StandardButton resposta, Perguntas& vistas)
{
    vistas.textos << pergunta.text();
    vistas.titulos << pergunta.windowTitle();
    vistas.tituloCabe = vistas.tituloCabe && tituloCabe(pergunta);
    pergunta.button(resposta)->click();
}

// One name typed and confirmed in a dialog.
struct Digitacao {
    bool listaAberta = false;   // the completions were open when the button was clicked
    int cliques = 0;            // clicks until something happened (at most 2)
};

// Types `nome` key by key into `campo` of `dialogo` (waiting up to 5 s for
// its list of completions when `esperaLista`), then clicks `botao` through
// the window as the window system delivers it, where an open popup takes
// the press first; a second time only when the first did nothing (the
// dialog still shows and `perguntou` says no question came).
inline Digitacao digitaEClica(QDialog& dialogo, QLineEdit& campo, const QString& nome, bool esperaLista,
                              QPushButton& botao, const std::function<bool()>& perguntou)
{
    Digitacao feita;
    QPointer<QDialog> aberto(&dialogo);
    QApplication::setActiveWindow(&dialogo);
    campo.setFocus();
    campo.selectAll();
    QTest::keyClicks(&campo, nome, Qt::NoModifier, 20);
    QElapsedTimer espera;
    espera.start();
    while (esperaLista && !campo.completer()->popup()->isVisible() && espera.elapsed() < 5000)
        QTest::qWait(20);
    feita.listaAberta = campo.completer()->popup()->isVisible();
    for (int i = 0; i < 2 && aberto && aberto->isVisible() && !perguntou(); ++i) {
        ++feita.cliques;
        QTest::mouseClick(dialogo.windowHandle(), Qt::LeftButton, {}, botao.mapTo(&dialogo, botao.rect().center()));
    }
    return feita;
}

} // namespace testsupport
