#include "Demo.h"

#include <QFile>
#include <QTextStream>

#include "Processo.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace bench {

QString LeTexto(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void GravaTexto(const QString& caminho, const QString& texto)
{
    platform::writeFileSafely(caminho, texto.toUtf8());
}

namespace {

QString arquivoSegundos(const QString& pasta)
{
    return pasta + QStringLiteral(".seconds");
}

} // namespace

double InstalacaoDemo(const QString& morvaDemo, const QString& pasta, int escala)
{
    if (!QFile::exists(pasta + QStringLiteral("/ZUNK.INI"))) {
        QTextStream(stderr) << QString::fromUtf8("montando ") << pasta << Qt::endl;
        const ResultadoProcesso r =
            Executa(morvaDemo, {QStringLiteral("--out"), pasta, QStringLiteral("--scale"), QString::number(escala)},
                    pasta + QStringLiteral(".log"));
        if (r.codigo != 0)
            throw platform::Error(QString::fromUtf8("o morva-demo falhou em %1").arg(pasta));
        GravaTexto(arquivoSegundos(pasta), QString::number(double(r.paredeNs) / 1e9, 'f', 1));
    }
    return SegundosDemo(pasta);
}

double SegundosDemo(const QString& pasta)
{
    const QString lido = LeTexto(arquivoSegundos(pasta)).trimmed();
    return lido.isEmpty() ? -1.0 : lido.toDouble();
}

} // namespace bench
