/*
 * Presents a dialog modally over a numbered backdrop. MostraModal takes the first free slot of a
 * fixed table, creates a TFrmFundo there and runs it. When shown, the backdrop starts a
 * single-shot timer whose handler runs the dialog's own exec and then ends the backdrop with that
 * result. LiberaFundo deletes the backdrop and clears its slot once MostraModal returns, so
 * FrmFundo reports only backdrops in use.
 */
#include "platform/ui/modal.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <array>

#include "platform/ui/messagebox.h"

namespace platform::ui {

namespace {

std::array<TFrmFundo*, MAX_FUNDOS>& fundos()
{
    static std::array<TFrmFundo*, MAX_FUNDOS> f{};
    return f;
}

// Clears the backdrop's slot and frees it however the presentation ends.
struct LiberaFundo {
    int indice;
    ~LiberaFundo()
    {
        TFrmFundo*& f = fundos()[indice];
        delete f;
        f = nullptr;
    }
};

} // namespace

TFrmFundo::TFrmFundo(int numero, QDialog* dialogo)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::Dialog), X(dialogo), m_numero(numero)
{
    setObjectName(numero == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(numero));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x53, 0x53, 0x53));
    setPalette(p);
    setWindowOpacity(200.0 / 255.0);
    QRect area;
    if (QScreen* tela = QGuiApplication::primaryScreen())
        area = tela->availableGeometry().isValid() ? tela->availableGeometry() : tela->geometry();
    // The size runs from the origin to the far edge of the available area, so the backdrop covers
    // the work area even when that area does not start at zero.
    setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());
    Timer1.setSingleShot(true);
    // Being single-shot, the timer starts the dialog from the event loop once the backdrop is
    // showing. Levels above 3 wait 50 ms instead of 100.
    Timer1.setInterval(numero <= 3 ? 100 : 50);
    connect(&Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
}

void TFrmFundo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_apresentando keeps a later show event from starting the dialog a second time.
    if (!m_apresentando)
        Timer1.start();
}

void TFrmFundo::Timer1Timer()
{
    Timer1.stop();
    m_apresentando = true;
    int resultado = 0;
    try {
        if (X) {
            X->setWindowModality(Qt::ApplicationModal);
            resultado = X->exec();
        }
    } catch (...) {
        resultado = 0;
    }
    // A result of 0, an exception, or a missing dialog all end the backdrop with mrCancel, which
    // MostraModal returns.
    done(resultado != 0 ? resultado : mrCancel);
}

void TFrmFundo::keyPressEvent(QKeyEvent* event)
{
    // The backdrop never closes by keyboard (Esc, Alt+F4).
    event->accept();
}

void TFrmFundo::closeEvent(QCloseEvent* event)
{
    // Only the presented dialog ends a backdrop.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

int MostraModal(QDialog* form)
{
    // The boxes a run held come before the window it opens.
    showHeldMessages();
    auto& f = fundos();
    int livre = -1;
    // Slots are taken lowest first, and slot i gets backdrop number i + 1, so FrmFundo(1) reads
    // slot 0.
    for (int i = 0; i < MAX_FUNDOS && livre < 0; ++i)
        if (!f[i])
            livre = i;
    if (livre < 0)
        return 0;
    f[livre] = new TFrmFundo(livre + 1, form);
    // Declared before exec, so the slot is cleared and the backdrop deleted when exec returns, and
    // also when it leaves by an exception.
    LiberaFundo libera{livre};
    return f[livre]->exec();
}

TFrmFundo* FrmFundo(int numero)
{
    if (numero < 1 || numero > MAX_FUNDOS)
        return nullptr;
    return fundos()[numero - 1];
}

} // namespace platform::ui
