#pragma once
// The shared pieces of the conta-corrente catalogues held as rows: year
// bands, item lists written as the court publishes them, the select-list
// rule that turns an item into SQL over CONDIA_TCE and the key rule that
// drops the alias closing an item.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <limits>

namespace pcasp::contacorrente {

// Open ends of a year band.
constexpr int kSempre = std::numeric_limits<int>::min();
constexpr int kDaquiEmDiante = std::numeric_limits<int>::max();

// The resource-source expression of the context, for the source items.
struct Itens {
    QString filtroFonte;
    // CDCATEC joined with its SUBDESDOBRO, which then gives no item.
    bool cdcatecComSubdesdobro = false;
    // ... but only where SUBDESDOBRO follows CDCATEC in the list.
    bool soAntesDeSubdesdobro = false;
    // Names that give no item.
    QStringList semItem;
};

// The items of a list "A, B, COALESCE(C, '0') AS C": split at the commas
// outside parentheses and quotes, blanks around each item dropped.
QStringList Divide(const QString& lista);

// One item as select-list SQL. A bare column name (ISF excepted) is the
// column of CONDIA_TCE, also with an alias ("TIPO_MOV AS X"); ISF is the
// financial-surplus expression; with `cdcatecComSubdesdobro` CDCATEC is the
// nature joined with its subdesdobro and SUBDESDOBRO is no item (empty
// text); the named items {ISF}, {FONRO},
// {FONRO_EMENDA}, {TIPORECURSO}, {FONTE} and {FONTE_FIN} are expanded; any
// other text is taken as it is.
QString ItemSelecao(const QString& item, const Itens& contexto);

// The "A" names of a row: "UG, BALCO"; a name in double quotes may hold a
// comma ("\"FORN_IDENT, CDFUNCAO\"" is one name).
QStringList Nomes(const QString& lista);

// The item without the " AS alias" that closes it; an AS inside
// parentheses stays.
QString SemAlias(const QString& item);

// A select list: the items of `lista` under the select-list rule, joined
// with ", ". A key (`chave`) drops every item's alias as well.
QString Lista(const QString& lista, const Itens& contexto, bool chave = false);

// A quoted text without its alias clauses: each " AS alias" that closes an
// item is dropped, the rest (blanks included) stays.
QString ChaveDoTexto(const QString& texto);

// A catalogue row: for its types and a band of exercise years (inclusive), the
// "A" names ("UG, BALCO"), the "S" text and the "G" text. nullptr: the row
// gives nothing in that mode; "" is an answer. An "S" of kPelaRegra is the
// "A" names under the select-list rule, one of "@A, B" the items A, B under
// it; a "G" of kPelaRegra is the row's "S" answer without its aliases.
extern const char* const kPelaRegra;
struct Linha {
    QList<int> tipos;
    int de;
    int ate;
    const char* a;
    const char* s;
    const char* g;
};

// When a catalogue reads the exercise as a whole number.
enum class LeituraDoAno {
    Nunca,            // no bands
    QuandoHaFaixas,   // only for a type and mode whose rows have bands
    QuandoOTipoTemFaixas,   // for a type whose rows have bands, whatever the mode
    Sempre,           // on every call, before anything else
};

// Fills `resultado` from the row of `tabela` for the type, mode ("A", "S"
// or "G") and exercise, or leaves it alone. A non-numeric exercise raises
// platform::ConversionError where the year is read.
void Responde(const QList<Linha>& tabela, LeituraDoAno leitura, const QString& exercicio, int tipo,
              const QString& modo, QVariant& resultado, const Itens& itens = {});

} // namespace pcasp::contacorrente
