/*
 * Checks MostraModal from the outside: each test builds a Dialogo whose action ends it once shown,
 * calls MostraModal, and then inspects the returned code and the backdrop slots read through
 * FrmFundo(i). The tests expect accept to give 1, a plain close 2 and done(n) n. Nested calls are
 * expected to take backdrops in order until none is left, and every slot is expected to be free
 * again once each call has returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "platform/ui/modal.h"

using platform::ui::FrmFundo;
using platform::ui::MostraModal;

namespace {

// A dialog that runs `acao` once it is on screen.
class Dialogo : public QDialog {
public:
    explicit Dialogo(std::function<void(Dialogo&)> acao) : m_acao(std::move(acao)) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // The zero-delay timer holds the action back until the event loop runs, so it fires inside
        // the modal loop that MostraModal starts, with the dialog already on screen, instead of
        // inside showEvent itself.
        QTimer::singleShot(0, this, [this] { m_acao(*this); });
    }

private:
    std::function<void(Dialogo&)> m_acao;
};

bool todosLivres()
{
    // Slots are numbered from 1 through MAX_FUNDOS inclusive; a non-null FrmFundo(i) means slot i
    // is still held.
    for (int i = 1; i <= platform::ui::MAX_FUNDOS; ++i)
        if (FrmFundo(i))
            return false;
    return true;
}

} // namespace

TEST(MostraModal, OkGivesOneAndClosingGivesCancel)
{
    Dialogo ok([](Dialogo& d) { d.accept(); });
    EXPECT_EQ(MostraModal(&ok), 1);
    Dialogo fecha([](Dialogo& d) { d.close(); });
    EXPECT_EQ(MostraModal(&fecha), 2);
    Dialogo sim([](Dialogo& d) { d.done(6); });
    EXPECT_EQ(MostraModal(&sim), 6);
    EXPECT_TRUE(todosLivres());
    // the caller still owns the dialogs
    EXPECT_FALSE(ok.isVisible());
}

TEST(MostraModal, NestedCallsUseTheBackdropsInOrderAndFreeThem)
{
    QList<int> resultados;
    QList<QString> fundosVistos;
    std::function<void(Dialogo&, int)> abre = [&](Dialogo& d, int nivel) {
        fundosVistos << (FrmFundo(nivel) ? FrmFundo(nivel)->objectName() : QString("-"));
        if (nivel < 6) {
            Dialogo proximo([&, nivel](Dialogo& p) { abre(p, nivel + 1); });
            resultados << MostraModal(&proximo);
        }
        d.accept();
    };
    Dialogo primeiro([&](Dialogo& d) { abre(d, 1); });
    EXPECT_EQ(MostraModal(&primeiro), 1);
    // five backdrops in order; the sixth call found none, showed nothing and
    // returned 0 at once
    EXPECT_EQ(fundosVistos, (QList<QString>{"FrmFundo", "FrmFundo2", "FrmFundo3", "FrmFundo4", "FrmFundo5"}));
    // The first entry is the sixth call's 0; each outer call then returns 1 as its own dialog
    // accepts while unwinding.
    EXPECT_EQ(resultados, (QList<int>{0, 1, 1, 1, 1}));
    EXPECT_TRUE(todosLivres());
}

TEST(MostraModal, BackdropCoversTheWorkAreaDimmed)
{
    QRect area;
    qreal opacidade = 0;
    Dialogo d([&](Dialogo& dd) {
        area = FrmFundo(1)->geometry();
        opacidade = FrmFundo(1)->windowOpacity();
        dd.accept();
    });
    MostraModal(&d);
    EXPECT_EQ(area.topLeft(), QPoint(0, 0));
    EXPECT_GT(area.width(), 0);
    EXPECT_NEAR(opacidade, 200.0 / 255.0, 0.01);
}
