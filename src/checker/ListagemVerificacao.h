#pragma once
// A listing check of the consistency checks: when its condition holds, a
// query whose rows are listed under a heading, one line per row in a fixed
// form. The checks themselves are rows of tables beside their operations.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/db.h"

namespace checker {

// What a listing check's condition may look at.
struct CondicaoVerificacao {
    QString uf;
    int ano = 0;
    QString pcasp;        // CADCLI.PCASP
    QString habilFonro;   // CONFIG_ZUNK CONTAS / HABIL_FONRO, trimmed
};

struct Listagem {
    using Condicao = bool (*)(const CondicaoVerificacao&);

    Condicao condicao;                 // nullptr: always runs
    const char* sql;                   // the query before the entity filter
    const char* alias;                 // entity filter's alias ("" none); nullptr: no filter
    const char* depois;                // appended after the filter
    std::vector<const char*> titulos;  // heading lines, added when rows are found
    // One row's line: "{CAMPO}" is the column as text, "{CAMPO:mask}" the
    // column formatted as a number with the mask, "{CAMPO:data}" a date in
    // the short date form.
    const char* linha;
    std::vector<const char*> fim = {};  // lines after the rows, when rows are found
};

// The line form with one row's columns (read by name) filled in.
QString preencheLinha(const char* modelo, const std::function<QVariant(const QString&)>& campo);

// Runs one listing check on `q` (closed, given its text, opened) and adds
// its lines. `sql` is the whole query text; `params` are bound to it.
// Returns whether rows were found.
bool executaListagem(platform::Query& q, const Listagem& listagem, const QString& sql,
                     const QVariantMap& params, QStringList& linhas);

// Runs the checks whose condition holds, in order. In the query text "{ANO}"
// stands for the year; `filtroDB` gives the entity filter of an alias with
// the connector AND; `params` are bound to the queries that name them.
void executaListagens(platform::Query& q, const std::vector<Listagem>& listagens,
                      const CondicaoVerificacao& condicao,
                      const std::function<QString(const QString& alias)>& filtroDB,
                      QStringList& linhas, const QVariantMap& params = {});

} // namespace checker
