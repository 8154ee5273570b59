#pragma once
// The code of the jurisdictional unit as the court's files name it: six
// digits without a sign, the first six characters of every file's name.
// The generation screen's unit field, the "Código SAGRES" column of the
// entities' relationship and morva-sagres's --unit take it by this one rule,
// so each refuses the same codes with the same words.

#include <QString>

#include "platform/typedinput.h"

namespace sagres {

inline constexpr int kAlgarismosUnidade = 6;

// How the code is typed: a whole number of at most six digits, no sign.
platform::TypedField CampoCodigoUnidade();

// Why `texto` is no such code ("'1234567' tem 7 algarismos: o código aceita
// no máximo 6."); empty when it is one, or empty.
QString RecusaCodigoUnidade(const QString& texto);

// The code as the files' names begin with it: its value in six digits, so
// that zeros typed before it ("0001101") make no seventh character; a text
// the rule refuses stays as it is, zero-filled.
QString CodigoUnidadeNoArquivo(const QString& texto);

} // namespace sagres
