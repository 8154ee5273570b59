#pragma once
// The political-agent registration (table QUIVA_AGENTEPOLITICO).

#include "registrations/UCadastro.h"

// Kinds of agent: shown text, stored code.
extern const QList<platform::ui::ItemCombo> kTiposAgente;

class TFrmAgPolitico : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmAgPolitico(QWidget* parent = nullptr);
};
