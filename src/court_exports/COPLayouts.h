#pragma once
// The record layouts of the COP file (Lei 4.320 layout): one table per record
// type, one line per field with its first position, width, kind and source,
// so each table reads side by side with the court's layout. A line is built
// from one row of its section's statement.

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Query;
}

namespace cop {

enum class Tipo {
    Texto,       // the column's value, cut or blank-padded to the width
    Nome,        // NormalizaTexto of the column, then as Texto
    Digitos,     // only the digits of the column, then as Texto
    Branco,      // blanks
    Valor,       // FormataValor of the column (18 characters)
    Zero,        // FormataValor(0), repeated width / 18 times
    Literal,     // the source text itself
    Exercicio,   // the exercise year
    MesInicio,   // month of the period start, two digits
    MesFim,      // month of the period end, two digits ("MM")
    AnoFim,      // year of the period end ("YYYY")
    Nivel,       // level code of the row's account (CodigoNivel)
    Mes2,        // NumeroSemPontos of the column, width 2
};

struct CampoCOP {
    int posicao;          // first position, counted from 1
    int largura;
    Tipo tipo;
    const char* origem;   // column name, or the literal text
};

using LayoutCOP = QList<CampoCOP>;

// What a line needs beyond its row.
struct ContextoLinha {
    QString mexer;   // exercise year, four digits
    QDate inicio;
    QDate fim;
};

// Sign ("-" below zero, else "+") and the value in centavos, left-padded with
// "0" to 17 digits (never cut).
QString FormataValor(double valor);

// Level code of an account of the suite's plan: "6" for an entity's row, "5"
// for a row of entity 0, replaced in turn by "4" (characters 5-6 are "00"),
// "3" (4-6 "000"), "2" (3-6 "0000") and "1" (2-6 "00000"); the last that
// holds wins.
QString CodigoNivel(const QString& balco, int empresa);

// The record of one row.
QString MontaLinha(const LayoutCOP& layout, const platform::Query& linha, const ContextoLinha& contexto);

// Record length of a layout (last position + width - 1).
int Comprimento(const LayoutCOP& layout);

extern const LayoutCOP kIdentificacao;     // 113
extern const LayoutCOP kReceitas;          // "R", 160
extern const LayoutCOP kDespesas;          // "D", 431
extern const LayoutCOP kDespesasRecurso;   // "U", 141
extern const LayoutCOP kPlanoContas;       // "B", 110
extern const LayoutCOP kContabeis;         // "C", 426
extern const LayoutCOP kBalanceteRazao;    // "T", 203
extern const LayoutCOP kMovimentacao;      // "M", 268
extern const LayoutCOP kOrgaoUnidade;      // "1", 171
extern const LayoutCOP kProjetoAtividade;  // "1", 494
extern const LayoutCOP kSubPrograma;       // "3", 406
extern const LayoutCOP kFonteRecursos;     // "4", 101
extern const LayoutCOP kExcesso;           // "E", 239
extern const LayoutCOP kBaixaRestos;       // "O", 21

} // namespace cop
