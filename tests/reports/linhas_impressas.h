#pragma once

// A printed report read back as its reader sees it: the lines of each page
// (the words on one baseline, left to right), each with its label (the words
// that are no amount) and the amounts it prints, placed on the page; the
// records a layout makes of them (a line and the lines of amounts that
// continue it) and their columns (amounts are right-aligned: the amounts of
// a column end at one place). The words and their boxes come from
// `pdftotext -bbox` (testsupport::palavrasPdf).

#include <QList>
#include <QString>

#include "harness.h"

namespace impresso {

// An amount as a report prints it: "1.234,56", "-1.234,56", "(1.234,56)"
// (negative), and the ledger's sign written after it ("1.234,56-",
// "1.234,56 +").
struct Quantia {
    qint64 centavos = 0;
    QChar sinal;            // '+' or '-' written after the amount; null when none
    double esquerda = 0;    // left edge (points from the page's left side)
    double direita = 0;     // right edge: the amounts of one column share it
    double topo = 0;        // top edge (points from the page's top)

    // The amount with the sign written after it ("1.234,56-" is negative).
    qint64 valor() const { return sinal == QLatin1Char('-') ? -centavos : centavos; }
};

struct Linha {
    int pagina = 0;
    double topo = 0;
    QString rotulo;                           // the words that are no amount, one blank between
    QList<testsupport::PalavraPdf> palavras;  // every word, left to right
    QList<Quantia> quantias;                  // left to right

    // The part of the line whose words begin at or after `inicio` and
    // before `fim` (points).
    Linha parte(double inicio, double fim) const;
};

// The lines of the PDF, page after page, top to bottom.
QList<Linha> linhas(const QString& pdf);

// Where an amount stands in the band of its line: how far below the band's
// first line and where it ends (points).
struct Lugar {
    double abaixo = 0;
    double direita = 0;
};

// Amounts this close (points) stand in one column.
constexpr double kMesmoLugar = 3.0;

struct Valor {
    Lugar lugar;
    qint64 centavos = 0;   // signed by the sign written after it
    QChar sinal;
};

// A line of the report and, where the layout prints a band of several
// lines, the lines of amounts alone that continue it on its page.
struct Registro {
    const Linha* linha = nullptr;
    QList<Valor> valores;

    const QString& rotulo() const { return linha->rotulo; }
};

// The lines that print a label or amounts as records; with `continuacao`,
// a line of amounts alone continues the record above it.
QList<Registro> registros(const QList<Linha>& linhas, bool continuacao);

// The columns of a set of records: the places where their amounts stand,
// ordered line by line of the band, left to right.
class Colunas {
public:
    void acrescenta(const Registro& r);
    // Orders the columns added so far; those added later follow them.
    void ordena();
    int indice(const Lugar& l) const;   // -1: none
    int tamanho() const { return int(lugares.size()); }
    QString descreve(int i) const;

private:
    QList<Lugar> lugares;
};

// "1.234,56" for 123456 cents, as the reports print it.
QString reais(qint64 centavos);

} // namespace impresso
