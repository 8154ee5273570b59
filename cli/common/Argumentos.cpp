#include "Argumentos.h"

#include <QCommandLineParser>

#include "platform/files.h"
#include "platform/typedinput.h"
#include "saida.h"

namespace cli {

void RecusaOpcao(const QString& opcao, const QString& recusa)
{
    throw FimDoComando{falha(QStringLiteral("--") + opcao + QStringLiteral(": ") + recusa, kArgumentosInvalidos)};
}

bool LeData(const QString& texto, QDate& data, QString* recusa)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"d/M/yyyy", "yyyy-MM-dd"}) {
        data = QDate::fromString(t, QString::fromLatin1(formato));
        if (data.isValid())
            return true;
    }
    if (recusa)
        *recusa = QString::fromUtf8("'%1' não é uma data válida. Informe dia, mês e ano (dd/mm/aaaa).").arg(t);
    return false;
}

QDate DataDaOpcao(const QCommandLineParser& parser, const QString& opcao)
{
    if (!parser.isSet(opcao))
        return {};
    QDate data;
    QString recusa;
    if (!LeData(parser.value(opcao), data, &recusa))
        RecusaOpcao(opcao, recusa);
    return data;
}

qint64 NumeroDaOpcao(const QCommandLineParser& parser, const QString& opcao, qint64 minimo, qint64 maximo,
                     qint64 padrao)
{
    if (!parser.isSet(opcao))
        return padrao;
    qint64 numero = 0;
    const QString recusa = platform::WholeNumberRefusal(parser.value(opcao), minimo, maximo, &numero);
    if (!recusa.isEmpty())
        RecusaOpcao(opcao, recusa);
    return numero;
}

void ExigeNomeDePasta(const QString& opcao, const QString& pasta)
{
    const QString recusa = platform::outputFolderRefusal(pasta);
    if (!recusa.isEmpty())
        RecusaOpcao(opcao, recusa);
}

}  // namespace cli
