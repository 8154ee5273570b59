// Readable contrast of disabled controls: the saved data of a registration
// screen (disabled edits on the read-only grey) and disabled labels and
// buttons keep a contrast a reader can use.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <cmath>

#include "app/uEntrada.h"
#include "platform/ui/formstate.h"

namespace {

double luminancia(const QColor& c)
{
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// The WCAG contrast ratio of two colours (1 to 21).
double contraste(const QColor& a, const QColor& b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(Aparencia, DisabledControlsStayReadable)
{
    const QPalette antes = QApplication::palette();
    PreparaAplicacao(*qApp);
    const QPalette p = QApplication::palette();
    const struct {
        const char* caso;
        QColor texto;
        QColor fundo;
        double minimo;
    } casos[] = {
        {"saved data in a read-only edit", p.color(QPalette::Disabled, QPalette::Text), platform::ui::corSomenteLeitura, 7.0},
        {"disabled label", p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Disabled, QPalette::Window), 4.5},
        {"disabled button", p.color(QPalette::Disabled, QPalette::ButtonText), p.color(QPalette::Disabled, QPalette::Button), 3.0},
    };
    for (const auto& c : casos)
        EXPECT_GE(contraste(c.texto, c.fundo), c.minimo) << c.caso << ": " << c.texto.name().toStdString() << " on "
                                                         << c.fundo.name().toStdString();
    // A disabled edit paints its text with the disabled colour of its palette.
    QLineEdit edit;
    edit.setEnabled(false);
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Text));
    QApplication::setPalette(antes);
}
