// The COP screen's menu entry: hidden as in the suite, with its opener
// registered, which opens the screen as the maximised child.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>

#include "core/uMenu.h"
#include "court_exports/uCOP.h"
#include "fixture_entrada.h"
#include "platform/ui/mdi.h"

class MenuCOP : public ProgramaAberto {};

TEST_F(MenuCOP, HiddenEntryWithItsOpenerRegistered)
{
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
