#pragma once
// Managers of budget units (table QUIVA_GESTOR).

#include "registrations/UAgPoliticoUnidade.h"

class TFrmAgPoliticoGestorUnidade : public TFrmAgPoliticoUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoGestorUnidade(QWidget* parent = nullptr);
};
