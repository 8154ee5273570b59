/*
 * Catalogue of the LC 101 tables and its dispatcher. ItensLC101 holds each table's code, annex
 * label, title and run function. ItemLC101PorCodigo turns a code into an index, and ExecutaLC101
 * runs the entry at that index. Each run function builds its module on the stack, wires the
 * connections and output through preparaModulo, sets the reference month and calls imprime.
 */
#include "reports/uExecutaLC101.h"

#include "platform/errors.h"
#include "reports/uDm_Anexo10.h"
#include "reports/uDm_RCL.h"

namespace reports {

namespace {

// The connections and the output of either table's module.
template <class Modulo>
void preparaModulo(Modulo& modulo, platform::Connection& conexao, platform::Connection* anterior,
                   const SaidaLC101& saida)
{
    // Both modules receive the same members, so the template compiles only for types that have
    // ConexaoAnt and PastaDados.
    modulo.GravaConexao(&conexao);
    modulo.ArquivoPdf = saida.arquivoPdf;
    modulo.Janela = saida.janela;
    modulo.PastaModelos = saida.pastaModelos;
    modulo.ConexaoAnt = anterior;
    modulo.PastaDados = saida.pastaDados;
}

void executaRCL(const QString& mesRef, platform::Connection& conexao, platform::Connection* anterior,
                const SaidaLC101& saida)
{
    Tdm_RCL modulo;
    preparaModulo(modulo, conexao, anterior, saida);
    modulo.MesRef = mesRef;
    // LeEntidade runs before imprime so that the exercise and the entity type come from the
    // installation row.
    modulo.LeEntidade();
    modulo.imprime();
}

void executaDTP(const QString& mesRef, platform::Connection& conexao, platform::Connection* anterior,
                const SaidaLC101& saida)
{
    Tdm_Anexo10 modulo;
    preparaModulo(modulo, conexao, anterior, saida);
    // This module takes its month through COMBOMES, and nothing is read from the installation row
    // beforehand.
    modulo.COMBOMES = mesRef;
    modulo.imprime();
}

} // namespace

const std::vector<ItemLC101>& ItensLC101()
{
    // Built once on first call; the order sets the indices ExecutaLC101 accepts: 0 for RCL, 1 for
    // DTP.
    static const std::vector<ItemLC101> itens = {
        {"RCL", "ANEXO I", "RCL - Receita Corrente Líquida", executaRCL},
        {"DTP", "ANEXO II", "DTP - Despesa Total com Pessoal", executaDTP},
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

void ExecutaLC101(int item, const QString& mesRef, platform::Connection& conexao, platform::Connection* anterior,
                  const SaidaLC101& saida)
{
    const auto& itens = ItensLC101();
    // Out-of-range indices, including -1 from an unknown code, throw instead of indexing.
    if (item < 0 || item >= int(itens.size()))
        throw platform::Error(QStringLiteral("Item %1 não existe").arg(item));
    itens[std::size_t(item)].executa(mesRef, conexao, anterior, saida);
}

} // namespace reports
