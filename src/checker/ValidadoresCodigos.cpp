// The checker's function, subfunction, application-code, composition, PI
// combination and child-and-adolescent area operations on its entity
// context.

#include "checker/Aplicacao.h"
#include "checker/AreasOCA.h"
#include "checker/CombinacoesPI.h"
#include "checker/ComposicoesMA.h"
#include "checker/FuncaoSubfuncao.h"
#include "checker/Verificacoes_Cadastro.h"

bool TVerificacoesCadastro::VALIDA_FUNCAO(const QString& X) const
{
    // Delegates with the entity context taken from this object.
    return checker::validaFuncao(contexto(), X);
}

bool TVerificacoesCadastro::VALIDA_SUBFUNCAO(const QString& X, const QString& ANO) const
{
    return checker::validaSubfuncao(contexto(), X, ANO);
}

bool TVerificacoesCadastro::VALIDA_FUNCAOSUBFUNCAO(const QString&, const QString&) const
{
    // Both arguments are ignored, so every pair passes.
    return true;
}

bool TVerificacoesCadastro::VERIFICA_GRUPO_VINCULO(const QString& X) const
{
    return checker::verificaGrupoVinculo(contexto(), X);
}

bool TVerificacoesCadastro::VALIDA_VINGRUPO(const QString& VINGRUPO) const
{
    return checker::validaVingrupo(contexto(), VINGRUPO);
}

bool TVerificacoesCadastro::VALIDA_APLICACAO(const QString& VINGRUPO, const QString& VINCODIGO) const
{
    return checker::validaAplicacao(contexto(), VINGRUPO, VINCODIGO);
}

QStringList TVerificacoesCadastro::Composicoes(const QString& UF_) const
{
    // Uses the state passed in, not the member UF, together with this object's exercise.
    return checker::composicoes(UF_, Mexer);
}

QString TVerificacoesCadastro::Composicao_valida_string(const QString& Desdobro) const
{
    return checker::composicaoValidaString(UF, Mexer, Desdobro);
}

bool TVerificacoesCadastro::Composicao_valida(QString& Foniduso, QString& FONGRUPO, QString& Foncodigo,
                                              QString& FONRO) const
{
    // The four fields are non-const references, so checker::composicaoValida can change them for
    // the caller.
    return checker::composicaoValida(UF, Mexer, Foniduso, FONGRUPO, Foncodigo, FONRO);
}

bool TVerificacoesCadastro::VALIDA_COMPL_FONTE_SAGRES_PI(const QString& FONGRUPO, const QString& FONRO,
                                                         QString& MSG) const
{
    // MSG is a reference the called check can fill; the exercise comes from Mexer.
    return checker::validaComplFonteSagresPI(Mexer, FONGRUPO, FONRO, MSG);
}

bool TVerificacoesCadastro::VALIDA_VINGRUPO_SAGRES_PI(const QString& FONGRUPO, const QString& VINGRUPO,
                                                      QString& MSG) const
{
    return checker::validaVingrupoSagresPI(Mexer, FONGRUPO, VINGRUPO, MSG);
}

QStringList TVerificacoesCadastro::CarregaComboarea_OCA(const QString& Funcao, const QString& SubFuncao,
                                                        const QString& Tp, bool) const
{
    // The trailing flag is not used; the list depends only on function, subfunction and type.
    return checker::carregaAreasOCA(Funcao, SubFuncao, Tp);
}

QStringList TVerificacoesCadastro::CarregaComboSubArea_OCA(const QString& Area, const QString& Tp, bool) const
{
    // As above, the trailing flag is ignored.
    return checker::carregaSubAreasOCA(Area, Tp);
}
