#pragma once
// The description (histórico) of a commitment or liquidation as the court
// files carry it: without line breaks, cleaned by NormalizaTexto and cut.

#include <QString>

namespace sagres {

// The first `largura` characters of NormalizaTexto of `produ` without line
// breaks.
QString DescricaoHistorico(const QString& produ, int largura);

// As DescricaoHistorico, or `padrao` ("NADA INFORMADO") when that is empty.
QString DescricaoOuPadrao(const QString& produ, int largura, const QString& padrao);

} // namespace sagres
