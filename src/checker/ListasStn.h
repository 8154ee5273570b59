#pragma once
// The national treasury's fund-source codes (STN) of each exercise and the
// complements valid in each exercise.

#include <QString>

#include "checker/ListaCodigos.h"

namespace checker {

const TabelaListas& listasStn();

// The list of codes of an exercise, and of complements; nullptr where the
// exercise has none (codes before 2019, complements before 2020).
const ListaCodigos* codigosStn(int ano);
const ListaCodigos* complementosStn(int ano);

// The written form of a code: "u.sss.cccc" for the eight-digit codes (up to
// 2021), "u.sss" for the four-digit ones (from 2022).
QString escreveCodigoStn(qint64 codigo);

} // namespace checker
