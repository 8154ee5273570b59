#pragma once
// The STN fund-source rules of an exercise (text of CADCLI.MEXER). Each
// raises platform::ConversionError for an exercise that is not a whole
// number, and the validators for an argument whose digits exceed 32 bits.

#include <QString>

namespace checker {

// Whether the digits of F, as a number, are a code of the exercise (any text
// before 2019).
bool validaFonteStn(const QString& mexer, const QString& F);
// Whether the digits of F are a complement of the exercise (any text before
// 2020).
bool validaComplFonteStn(const QString& mexer, const QString& F);
// The exercise's codes, each in single quotes, separated by ", " (for an SQL
// IN); empty before 2019.
QString retornaListaFonteStn(const QString& mexer);

} // namespace checker
