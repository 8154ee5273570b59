#pragma once
// Field formatters of the SAGRES text files: padding and cutting to a width,
// zero-padded codes, numbers without punctuation, fixed-point amounts, dates
// as eight digits, cleaned text, and a few special-purpose fields. Stateless;
// they read only the process-wide regional settings. Also used by the other
// court exports and the printed reports.

#include <QString>

#include "core/uFuncoes.h"
#include "platform/format.h"

namespace sagres {

// Exactly `width` characters: cut on the right or padded with blanks.
QString EspacosADireita(int width, const QString& text);
// Left-padded with "0" up to `width`; never cut.
QString ZerosAEsquerda(const QString& text, int width);
// Left-padded with "0" to `width`, or cut to its first `width` characters.
QString ZerosAEsquerdaCorta(const QString& text, int width);
// Right-padded with "0" to `width`, or cut to its first `width` characters.
QString ZerosADireita(const QString& text, int width);

// The characters "0" to "9", in order (the core's routine).
using ::SomenteDigitos;
// Without line feeds and carriage returns.
QString TiraQuebrasDeLinha(const QString& text);
// Accented letters replaced by plain ones.
QString TiraAcentos(const QString& text);
// Quotes, slashes, dashes and accents out, runs of blanks collapsed, "a"-"z"
// upper-cased, both ends trimmed.
QString NormalizaTexto(const QString& text);
// A number text without dots, punctuation or blanks, left-padded with "0".
QString NumeroSemPontos(const QString& text, int width);
// As NumeroSemPontos, keeping a minus sign in front.
QString NumeroSemPontosComSinal(const QString& text, int width);

// Fixed-point text with the regional decimal separator (18 significant
// digits, rounded half away from zero).
QString ValorFixoTexto(double value, int decimals);
// The value rounded as ValorFixoTexto writes it.
double Arredonda(double value, int decimals);

// Dates are day counts from 1899-12-30; 0 stands for "no date".
QString DataDDMMAAAA(double date);
QString DataDDMMAAAA(const QDate& date);   // a null date counts as 0
bool DataValida(double date);
bool DataValida(const QDate& date);
double ValorData(const QDate& date);       // null date -> 0
int UltimoDiaDoMes(int month, int year);

// The last character, "a"-"z" upper-cased.
QString UltimoCaractereMaiusculo(const QString& text);
// Account number: digits of all but the last character, then the last one.
QString NumeroComDigito(const QString& text);
// Bank agency: five digits of agency and one check digit.
QString AgenciaComDigito(const QString& text);
// "0" (debit) or "1" (credit); empty when nothing decides.
QString IndicadorNatureza(const QString& natureza, const QString& conta,
                          platform::Currency valor);

} // namespace sagres
