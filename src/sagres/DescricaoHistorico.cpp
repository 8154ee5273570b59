/*
 * Normalises and cuts a commitment or liquidation description, with a fallback for one that comes
 * out empty.
 */
#include "sagres/DescricaoHistorico.h"

#include "sagres/uFormatacaoSagres.h"

namespace sagres {

QString DescricaoHistorico(const QString& produ, int largura)
{
    return NormalizaTexto(produ).left(largura);
}

QString DescricaoOuPadrao(const QString& produ, int largura, const QString& padrao)
{
    const QString descricao = DescricaoHistorico(produ, largura);
    // The test is on the normalised, cut text, so a description of only blanks also takes
    // `padrao`.
    return descricao.isEmpty() ? padrao : descricao;
}

} // namespace sagres
