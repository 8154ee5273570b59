/*
 * Keeps one process-wide query observer in a function-local static. AvisaConsulta calls it only
 * while it is set, and DefineObservadorConsulta replaces or clears it.
 */
#include "sagres/ObservadorConsultas.h"

namespace sagres {

namespace {

ObservadorConsulta& observadorAtual()
{
    static ObservadorConsulta observador;
    return observador;
}

} // namespace

void DefineObservadorConsulta(ObservadorConsulta observador)
{
    observadorAtual() = std::move(observador);
}

void AvisaConsulta(const QString& arquivo, const QString& sql)
{
    if (const ObservadorConsulta& observador = observadorAtual())
        observador(arquivo, sql);
}

} // namespace sagres
