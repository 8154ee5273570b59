#pragma once
// The responsible technician registration (table QUIVA_RESPOSANVEL).

#include "registrations/UCadastro.h"

class TFrmTecnicoResponsavel : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmTecnicoResponsavel(QWidget* parent = nullptr);
};
