#pragma once
// Payment orderers of budget units (table QUIVA_ORDENADOR).

#include "registrations/UAgPoliticoUnidade.h"

class TFrmAgPoliticoOrdenador : public TFrmAgPoliticoUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(QWidget* parent = nullptr);
};
