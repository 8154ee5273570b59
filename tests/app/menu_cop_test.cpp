// The COP screen's menu entry: hidden as in the suite, with its opener
// registered, which opens the screen as the maximised child.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>

#include "../core/instalacao_fixture.h"
#include "app/uEntrada.h"
#include "core/PrincipalPE.h"
#include "core/uMenu.h"
#include "court_exports/uCOP.h"
#include "platform/ui/mdi.h"
#include "platform/ui/messagebox.h"

namespace {

// The entry sequence without its message loop; everything is freed after.
struct EntradaCOP {
    EntradaCOP() { ExecutaEntrada(*qobject_cast<QApplication*>(QCoreApplication::instance()), false); }
    ~EntradaCOP() { FinalizaEntrada(); }
};

} // namespace

TEST(MenuCOP, HiddenEntryWithItsOpenerRegistered)
{
    auto inst = corefixture::instalacao();
    platform::ui::RecordingSink caixas;
    EntradaCOP entrada;
    ASSERT_TRUE(FrmPrincipalMORVA2023);
    auto* w = FrmPrincipalMORVA2023;
    ASSERT_TRUE(w->itemMenu("LAYOUTCOP43201"));
    EXPECT_FALSE(w->itemMenu("LAYOUTCOP43201")->isVisible());
    ASSERT_TRUE(hasMenuAction("LAYOUTCOP43201"));
    menuAction("LAYOUTCOP43201")();
    ASSERT_TRUE(frmCOP);
    ASSERT_EQ(w->mdi()->subWindowList().size(), 1);
    EXPECT_EQ(w->mdi()->subWindowList().first()->widget(), frmCOP);
    EXPECT_TRUE(w->mdi()->subWindowList().first()->isMaximized());
    w->spSairClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmCOP, nullptr);
    w->spSairClick();
}
