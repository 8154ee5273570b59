#pragma once
// The national names of the fund sources, shared by the seeding lists: the
// classification in force from 2022 (sources 500 to 899) and the one of 2019
// to 2021 (sources 001 to 990). A source without a known official text
// gives a null text; the upserts then write its code on a new row only.

#include <QString>

namespace checker::semeadura {

// Source of three digits, classification from 2022.
QString nomeFonte(const QString& fonte);
// The purpose the classification from 2022 gives a source (FONTE_STN's
// FUNCAO).
QString finalidadeFonte(const QString& fonte);
// Complement of four digits of the classification from 2022.
QString nomeComplemento(const QString& complemento);
// Source of three digits, classification of 2019 to 2021.
QString nomeFonteAntiga(const QString& fonte);

} // namespace checker::semeadura
