#pragma once
// Sums a statement returns grouped by a code (an account, a revenue code, an
// economic category), added up per line of a report by the code patterns
// (SQL LIKE) the line names: the table is read once for all the lines.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <initializer_list>

namespace platform {
class Connection;
}

namespace reports {

struct SomasCodigo {
    QString codigo;
    QList<double> valores;   // a missing sum is 0
};

// The rows of `sql`: its first column is the code, `campos` name the sums.
// A row without a code is left out (no pattern matches it).
QList<SomasCodigo> LeSomasPorCodigo(platform::Connection& conexao, const QString& sql, const QVariantMap& parametros,
                                    const QStringList& campos);

// The patterns of a line of a report's table, as a list.
QStringList Padroes(std::initializer_list<const char*> padroes);
// Whether `codigo` matches any of `padroes` (SQL LIKE).
bool ComoAlgum(const QString& codigo, const QStringList& padroes);

// Per sum, the total of the codes that match any of `padroes` (each code
// counted once); empty when no code matches (read it with value(): 0).
QList<double> SomaPorPadroes(const QList<SomasCodigo>& somas, const QStringList& padroes);

} // namespace reports
