#pragma once
// Form interposer: a form built on Intercept::TForm<...> reports a page view
// to the usage analytics each time it is shown, unless its class is on the
// exclusion list (backdrops, wait windows, pickers).

#include <QShowEvent>
#include <QString>
#include <QWidget>

namespace Intercept {

// True when forms of this class report no page view (exact, case counts).
bool ExcluidoDePageView(const QString& nomeClasse);

// Show hook: reports the page view of `form` (its class name as page and
// title) unless its class is excluded.
void AoExibir(QWidget* form);

// Base is QWidget, QDialog or QMainWindow. The derived form must carry
// Q_OBJECT so that its class name is its own.
template <class Base>
class TForm : public Base {
public:
    using Base::Base;

protected:
    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        // A window restored by the window system is not shown again.
        if (!event->spontaneous())
            AoExibir(this);
    }
};

} // namespace Intercept
