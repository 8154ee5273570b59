#pragma once
// Entity picker: lists the entities of the database (with their SAGRES
// code); the opener reads EMPRESA, NOME and CODAUDESP of cdsLocEmpresa after
// the result OK (1).

#include <memory>

#include "core/ModeloPesquisa.h"

namespace Ui {
class TFrmPesquisaEmpresa;
}

class TFrmPesquisaEmpresa : public TDialogoPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFrmPesquisaEmpresa() override;

    platform::ClientDataSet& cdsLocEmpresa;
    std::unique_ptr<Ui::TFrmPesquisaEmpresa> ui;
};

extern TFrmPesquisaEmpresa* FrmPesquisaEmpresa;
