#pragma once
// Bank picker: lists the banks of the database; the opener reads BANCO of
// cdsBancos after the result OK (1).

#include <memory>

#include "core/ModeloPesquisa.h"

namespace Ui {
class TFRMBancos;
}

namespace reports {

// The row colours of the statement's pickers.
extern const CoresPesquisa kCoresPesquisaExtrato;

class TFRMBancos : public TDialogoPesquisa {
    Q_OBJECT
public:
    explicit TFRMBancos(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFRMBancos() override;

    platform::ClientDataSet& cdsBancos;
    std::unique_ptr<Ui::TFRMBancos> ui;
};

} // namespace reports

extern reports::TFRMBancos* FRMBancos;
