#pragma once
// Window titles. A window whose caption is its own object or class name
// ("frmPE_ANEXOS", "FrmAnexo_I") or empty has no caption of its own: it
// takes the title of what opened it, the menu entry of its screen or the
// catalogue item of its report, which the opener names with a TitleContext
// while it opens the window. The entry sequence installs the filter that
// gives every window its title as it shows; the MDI frame and the report
// preview ask for it themselves.
//
//   platform::ui::TitleContext titulo(QStringLiteral("ANEXO I - Balancete Financeiro"));
//   dialogo.exec();   // shown as "ANEXO I - Balancete Financeiro"

#include <QString>

class QCoreApplication;
class QWidget;

namespace platform::ui {

// True when the window's title is a caption of its own: not empty and not
// its object name or class name (compared without case, the class also
// without its namespace and its leading "T").
bool hasOwnTitle(const QWidget* window);

// The title of what is being opened while it lives; contexts nest, the
// innermost counts.
class TitleContext {
public:
    explicit TitleContext(const QString& title);
    ~TitleContext();
    TitleContext(const TitleContext&) = delete;
    TitleContext& operator=(const TitleContext&) = delete;
};

// The innermost context's title; empty when none is open.
QString contextTitle();

// Gives `window` the context's title when it has no caption of its own.
void giveTitle(QWidget* window);

// The width a window needs for its title to show whole in the window
// manager's bar, which draws it beside the window's icon and buttons and
// cuts what does not fit ("ANUAIS - Empenhos…idações/Pagamentos"). The bar's
// font and buttons are not known here: a bold font of the application's
// size, and room for an icon and three buttons as wide as the bar is tall.
int titleWidth(const QString& title);

// Makes a dialog at least as wide as its title needs as it shows (a dialog
// sized to its fields may be narrower, a fixed size too). Message boxes
// size themselves as they show: they are widened by their text instead
// (savedialog.h, replaceConfirmed).
void showWholeTitle(QWidget* window);

// Every window of the application gets giveTitle and showWholeTitle as it
// shows.
void installWindowTitles(QCoreApplication& app);

} // namespace platform::ui
