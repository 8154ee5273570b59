#pragma once
// The description (histórico) of a commitment or liquidation as the court
// files carry it: cleaned by NormalizaTexto and cut. Its line breaks stay
// where they are: the record builder turns each into a blank, as it does
// every control character of every field (ArquivoSagres.h), so that words
// on two lines stay apart and every file follows the same rule.

#include <QString>

namespace sagres {

// The first `largura` characters of NormalizaTexto of `produ`.
QString DescricaoHistorico(const QString& produ, int largura);

// As DescricaoHistorico, or `padrao` ("NADA INFORMADO") when that is empty.
QString DescricaoOuPadrao(const QString& produ, int largura, const QString& padrao);

} // namespace sagres
