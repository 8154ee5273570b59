#include "reports/uExecutaLC101.h"

#include "platform/errors.h"
#include "reports/uDm_Anexo10.h"
#include "reports/uDm_RCL.h"

namespace reports {

const std::vector<ItemLC101>& ItensLC101()
{
    static const std::vector<ItemLC101> itens = {
        {"RCL", "ANEXO I", "RCL - Receita Corrente Líquida"},
        {"DTP", "ANEXO II", "DTP - Despesa Total com Pessoal"},
    };
    return itens;
}

int ItemLC101PorCodigo(const QString& codigo)
{
    const auto& itens = ItensLC101();
    for (int i = 0; i < int(itens.size()); ++i)
        if (codigo.compare(QLatin1String(itens[i].codigo), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

void preparaSaida(TdmRelatorio& modulo, platform::Connection& conexao, const SaidaLC101& saida)
{
    modulo.GravaConexao(&conexao);
    modulo.ArquivoPdf = saida.arquivoPdf;
    modulo.Janela = saida.janela;
    modulo.PastaModelos = saida.pastaModelos;
}

} // namespace

void ExecutaLC101(int item, const QString& mesRef, platform::Connection& conexao, platform::Connection* anterior,
                  const SaidaLC101& saida)
{
    if (item == 0) {
        Tdm_RCL modulo;
        preparaSaida(modulo, conexao, saida);
        modulo.MesRef = mesRef;
        modulo.ConexaoAnt = anterior;
        modulo.PastaDados = saida.pastaDados;
        modulo.LeEntidade();
        modulo.imprime();
    } else if (item == 1) {
        Tdm_Anexo10 modulo;
        preparaSaida(modulo, conexao, saida);
        modulo.COMBOMES = mesRef;
        modulo.ConexaoAnt = anterior;
        modulo.PastaDados = saida.pastaDados;
        modulo.imprime();
    } else {
        throw platform::Error(QStringLiteral("Item %1 não existe").arg(item));
    }
}

} // namespace reports
