#pragma once
// Entity-group picker: lists the groups of entities; the opener reads GRUPO
// and DESCRICAO of cdsLocGrupo after the result OK (1).

#include <memory>

#include "core/ModeloPesquisa.h"

namespace Ui {
class TFLocalizaEmpGrupo;
}

class TFLocalizaEmpGrupo : public TDialogoPesquisa {
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFLocalizaEmpGrupo() override;

    platform::ClientDataSet& cdsLocGrupo;
    std::unique_ptr<Ui::TFLocalizaEmpGrupo> ui;
};

extern TFLocalizaEmpGrupo* FLocalizaEmpGrupo;
