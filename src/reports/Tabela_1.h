#pragma once
// Tabela I of the regional selector: suppliers with their address and
// tender of origin up to the reference month (Tag).

#include "reports/DialogoTabelaRegional.h"

namespace reports {

class TTabela_I : public DialogoTabelaRegional {
    Q_OBJECT
public:
    explicit TTabela_I(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
};

} // namespace reports
