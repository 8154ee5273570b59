#pragma once
// An optional observer of the query texts the file writers send: the
// benchmark records them to time the same queries in the database alone.
// Without an observer nothing is recorded.

#include <QString>

#include <functional>

namespace sagres {

// Told with the file's name and the query text, just before the query runs.
using ObservadorConsulta = std::function<void(const QString& arquivo, const QString& sql)>;

// Installs (or, with an empty function, removes) the observer.
void DefineObservadorConsulta(ObservadorConsulta observador);

// Tells the observer, when there is one.
void AvisaConsulta(const QString& arquivo, const QString& sql);

} // namespace sagres
