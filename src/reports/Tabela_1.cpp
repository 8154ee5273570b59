#include "reports/Tabela_1.h"

#include "reports/uDmTabelasRegionais.h"

namespace reports {

TTabela_I::TTabela_I(QWidget* parent, platform::Connection* conexao)
    : DialogoTabelaRegional(std::make_unique<TdmTabela_I>(), QStringLiteral("Tabela I"),
                            QStringLiteral("Informações Gerais"),
                            QStringLiteral("Nesse relatório, tambem inclui aquelas empresas que participaram nos \n"
                                           "processos licitatórios, ainda que não tenham ganho qualquer item\n"
                                           "\n"
                                           "Caso não haja processo licitatório será preenchido como \"não há\""),
                            parent, conexao)
{
}

} // namespace reports
