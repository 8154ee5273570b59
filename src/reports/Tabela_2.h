#pragma once
// Tabela II of the regional selector: per supplier what is committed,
// liquidated and paid up to the reference month (Tag), with the numbers of
// its commitments.

#include "reports/DialogoTabelaRegional.h"

namespace reports {

class TTabela_II : public DialogoTabelaRegional {
    Q_OBJECT
public:
    explicit TTabela_II(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
};

} // namespace reports
