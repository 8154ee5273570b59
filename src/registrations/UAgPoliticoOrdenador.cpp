/*
 * Gives the shared unit-term form the QUIVA_ORDENADOR table and the payment-orderer texts, working
 * on dm->cdsORDENADOR; every button and check comes from TFrmAgPoliticoUnidade.
 */
#include "registrations/UAgPoliticoOrdenador.h"

#include "core/uDm.h"

namespace {

DefinicaoTermo definicaoOrdenador()
{
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    DefinicaoTermo d;
    // The list, count and delete-all queries take this name through arg, so the same dialog code
    // serves managers and orderers.
    d.tabela = QStringLiteral("QUIVA_ORDENADOR");
    d.titulo = u("Cadastro de Ordenador de Despesa");
    d.cabecalho = u("  Cadastro de Ordenadores de Despesa");
    d.cabecalhoLista = u("Lista de Ordenadores de Despesa");
    d.aviso = u("Atenção! não cadastre o mesmo ordenador \npara a mesma unidade no mesmo período!");
    d.botaoTodas = u("Cadastrar Ordenador para todas as Unidade Orçamentárias");
    d.perguntaTodas = u("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?");
    d.sucessoTodas = u("Ordenadores de Despesa Cadastrados Com Sucesso!");
    d.perguntaExcluir = u("Deseja Realmente Excluir o Ordenador de Despesa?");
    d.perguntaExcluirTodos = u("Deseja Realmente Excluir Toda a Lista de Ordenadores?");
    d.topicoAjuda = u("::/IDH_Topic50.htm");
    return d;
}

} // namespace

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget* parent)
    : TFrmAgPoliticoUnidade(dm->cdsORDENADOR, definicaoOrdenador(), parent)
{
}
