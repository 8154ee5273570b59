/*
 * Fills a DefinicaoTermo with the QUIVA_GESTOR table and the manager texts, then opens the shared
 * unit-term form on dm->cdsGESTOR; TFrmAgPoliticoUnidade supplies all the behaviour.
 */
#include "registrations/UAgPoliticoGestorUnidade.h"

#include "core/uDm.h"

namespace {

DefinicaoTermo definicaoGestorUnidade()
{
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    DefinicaoTermo d;
    // TFrmAgPoliticoUnidade splices this name with arg into its list, count and delete-all
    // queries, so it must be a plain table name.
    d.tabela = QStringLiteral("QUIVA_GESTOR");
    d.titulo = u("Cadastro de Gestores por Unidade Orçamentária ");
    d.cabecalho = u("  Cadastro de Gestores por Unidade Orçamentária ");
    d.cabecalhoLista = u("Lista de Gestores de Despesa");
    d.aviso = u("Atenção! não cadastre o mesmo gestor \npara a mesma unidade no mesmo período!");
    d.botaoTodas = u("Cadastrar Gestor para todas as Unidade Orçamentárias");
    d.perguntaTodas = u("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?");
    d.sucessoTodas = u("Gestores Cadastrados Com Sucesso!");
    d.perguntaExcluir = u("Deseja Realmente Excluir o Gestor?");
    d.perguntaExcluirTodos = u("Deseja Realmente Excluir Toda a Lista de Gestores?");
    d.topicoAjuda = u("::/IDH_Topic60.htm");
    return d;
}

} // namespace

TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QWidget* parent)
    : TFrmAgPoliticoUnidade(dm->cdsGESTOR, definicaoGestorUnidade(), parent)
{
}
