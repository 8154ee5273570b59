/*
 * Tags buttons as ways out with a boolean dynamic property, skipping null entries, and answers
 * whether a widget carries it; a null widget answers false.
 */
#include "platform/ui/saidas.h"

#include <QAbstractButton>
#include <QVariant>

namespace platform::ui {

namespace {

const char* const kSaidaDaTela = "saidaDaTela";

} // namespace

void declaraSaidas(const QList<QAbstractButton*>& botoes)
{
    for (QAbstractButton* botao : botoes)
        if (botao)
            botao->setProperty(kSaidaDaTela, true);
}

bool ehSaida(const QWidget* controle)
{
    return controle && controle->property(kSaidaDaTela).toBool();
}

} // namespace platform::ui
