#include "reports/Tabela_2.h"

#include "reports/uDmTabelasRegionais.h"

namespace reports {

TTabela_II::TTabela_II(QWidget* parent, platform::Connection* conexao)
    : DialogoTabelaRegional(std::make_unique<TdmTabela_II>(), QStringLiteral("Tabela II"),
                            QStringLiteral("Relatório de Empenhos"),
                            QStringLiteral("1. Valor Total Empenhado é o somatório de todos os empenhos que ainda\n"
                                           "    não foram liquidados;\n"
                                           "2. Valor Total Liquidado é o somatório de todos os empenhos que ainda\n"
                                           "    não foram pagos, mas já foram liquidados;\n"
                                           "2. Valor Total Pago é o somatório de todos os empenhos que já foram \n"
                                           "    pagos."),
                            parent, conexao)
{
}

} // namespace reports
