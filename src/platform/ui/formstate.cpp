#include "platform/ui/formstate.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include "platform/ui/dateedit.h"

namespace platform::ui {

namespace {

std::function<void(bool)>& estadoJanelaPrincipal()
{
    static std::function<void(bool)> f;
    return f;
}

// Buttons that confirm or cancel an edit (names compared without case).
const QStringList BOTOES_CONFIRMACAO = {"BTNOK", "BTNCANCELAR", "BTNPASTA", "BTNPASTA1",
                                        "BTNPASTA2", "BTNPASTA3"};

int tag(const QWidget* w)
{
    return w->property("tag").toInt();
}

bool ligadoACampo(const QWidget* w)
{
    return !w->property("campo").toString().isEmpty();
}

void pinta(QWidget* w, bool editando)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, editando ? QPalette().color(QPalette::Base) : corSomenteLeitura);
    w->setPalette(p);
}

void abre(QWidget* w, bool editando)
{
    w->setEnabled(editando);
    pinta(w, editando);
}

bool dentroDeOutroControle(const QWidget* w)
{
    const QWidget* pai = w->parentWidget();
    return pai && (qobject_cast<const QAbstractSpinBox*>(pai) || qobject_cast<const QComboBox*>(pai));
}

void esvazia(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->clear();
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->clear();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->clear();
}

void ajustaBotao(QPushButton* b, bool editando)
{
    if (tag(b) == 66) {
        b->setEnabled(false);
        return;
    }
    if (tag(b) == 55) {
        b->setEnabled(editando);
        return;
    }
    const bool confirma = BOTOES_CONFIRMACAO.contains(b->objectName().toUpper());
    b->setEnabled(confirma ? editando : !editando);
}

void ajustaCombo(QComboBox* c, bool editando)
{
    switch (tag(c)) {
    case 99:
        return;
    case 66:
        abre(c, !editando);
        return;
    default:
        abre(c, editando);
    }
}

void ajusta(QWidget* w, bool editando)
{
    if (w->property("estado").isValid() && !w->property("estado").toBool())
        return;
    if (auto* d = qobject_cast<DateEditVazio*>(w)) {
        // A date field of a screen's own (a period) keeps its date and state.
        if (ligadoACampo(d)) {
            abre(d, editando);
            d->setReadOnly(!editando);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (dentroDeOutroControle(e))
            return;
        abre(e, editando);
        if (!ligadoACampo(e))
            esvazia(e);
    } else if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
        abre(w, editando);
        esvazia(w);
    } else if (auto* t = qobject_cast<QToolButton*>(w)) {
        if (editando || tag(t) == 99)
            t->setEnabled(true);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        ajustaCombo(c, editando);
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        k->setEnabled(editando);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        ajustaBotao(b, editando);
    }
}

void aplica(QWidget* formulario, bool editando)
{
    if (!formulario)
        return;
    for (QWidget* w : formulario->findChildren<QWidget*>())
        ajusta(w, editando);
    const bool filhoMdi = qobject_cast<QMdiSubWindow*>(formulario->parentWidget()) != nullptr;
    if (filhoMdi && estadoJanelaPrincipal())
        estadoJanelaPrincipal()(editando);
}

} // namespace

void ModoConsulta(QWidget* formulario)
{
    aplica(formulario, false);
}

void ModoEdicao(QWidget* formulario)
{
    aplica(formulario, true);
}

void setEstadoJanelaPrincipal(std::function<void(bool)> f)
{
    estadoJanelaPrincipal() = std::move(f);
}

} // namespace platform::ui
