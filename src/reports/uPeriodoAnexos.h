#pragma once
// The period rules of the annex catalogue: the dates a month row sets, the
// end date a start date implies, and the check of a typed period. Texts are
// those of the date edits ("dd/mm/yyyy", empty when the edit is empty).

#include <QDate>
#include <QString>

namespace reports {

// Month row of the catalogue: 0 no month, 1..12 the months, 13 the whole year.
constexpr int kLinhaAnual = 13;

// Start text a month row sets: "01/MM/" + exercise, "01/01/" + exercise for
// the whole year.
QString InicioDoMes(int linhaMes, const QString& exercicio);
// End text that follows the start: the last day of the row's month of the
// exercise; "31/12/" + exercise for the whole year; without a month, the last
// day of the start date's month in the exercise year. Empty when the start
// has no month part.
QString FimDoPeriodo(int linhaMes, const QString& inicio, const QString& exercicio);

struct ValidacaoPeriodo {
    bool valido = true;
    QString mensagem;
};
// The catalogue's check of the two texts (empty texts pass): each must be a
// date, and the period they make is refused when it starts after it ends
// (platform::PeriodRefusal), with or without a month.
ValidacaoPeriodo ValidaPeriodoAnexo(const QString& inicio, const QString& fim);

// "dd.mm.yyyy" of a date text of the edits (empty when it is not a date).
QString PontoData(const QString& textoData);
// The start handed to the annexes ("dd.mm.yyyy"): a start on 1 January
// becomes the 2nd (the balances carried in on the 1st are the opening
// balance, not a movement of the period) when the period goes past the 1st;
// a period of 1 January alone keeps its start, so that no period the user
// gives becomes one that starts after it ends.
QString InicioAnexos(const QDate& inicio, const QDate& fim);

// "Janeiro" ... "Dezembro"; "Anual" for the whole year; empty otherwise.
QString NomeMes(int linhaMes);
// Bimester of a month row (1-2 give 1 ... 11-12 give 6; the whole year 6).
int Bimestre(int linhaMes);

} // namespace reports
