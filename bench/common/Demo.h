#pragma once
// The benchmarks' files: texts read and written whole, and the demo
// installations built once per scale.

#include <QString>

namespace bench {

// The whole file as UTF-8 (empty when unreadable).
QString LeTexto(const QString& caminho);
// Writes the whole file through the safe replacement; throws platform::Error
// naming the file and the reason when it cannot.
void GravaTexto(const QString& caminho, const QString& texto);

// Builds the demo installation `pasta` at `escala` with morva-demo when it
// has no ZUNK.INI yet; gives the seconds its building took (kept beside the
// folder in "<pasta>.seconds"; < 0 when unknown). Throws platform::Error
// when morva-demo fails.
double InstalacaoDemo(const QString& morvaDemo, const QString& pasta, int escala);
// The seconds the building of `pasta` took, as kept beside it (< 0 when
// unknown).
double SegundosDemo(const QString& pasta);

} // namespace bench
