#pragma once
// The shared pieces of the conta-corrente catalogues held as rows: year
// bands, item lists written as the court publishes them, the select-list
// rule that turns an item into SQL over CONDIA_TCE and the key rule that
// drops the alias closing an item.

#include <QString>
#include <QStringList>

#include <limits>

namespace pcasp::contacorrente {

// Open ends of a year band.
constexpr int kSempre = std::numeric_limits<int>::min();
constexpr int kDaquiEmDiante = std::numeric_limits<int>::max();

// The resource-source expression of the context, for the source items.
struct Itens {
    QString filtroFonte;
};

// The items of a list "A, B, COALESCE(C, '0') AS C": split at the commas
// outside parentheses and quotes, blanks around each item dropped.
QStringList Divide(const QString& lista);

// One item as select-list SQL. A bare column name (ISF excepted) is the
// column of CONDIA_TCE, also with an alias ("TIPO_MOV AS X"); ISF is the
// financial-surplus expression; the named items {ISF}, {FONRO},
// {FONRO_EMENDA}, {TIPORECURSO}, {FONTE} and {FONTE_FIN} are expanded; any
// other text is taken as it is.
QString ItemSelecao(const QString& item, const Itens& contexto);

// The item without the " AS alias" that closes it; an AS inside
// parentheses stays.
QString SemAlias(const QString& item);

// A select list: the items of `lista` under the select-list rule, joined
// with ", ". A key (`chave`) drops every item's alias as well.
QString Lista(const QString& lista, const Itens& contexto, bool chave = false);

} // namespace pcasp::contacorrente
