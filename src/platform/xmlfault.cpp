#include "platform/xmlfault.h"

#include <QXmlStreamReader>

namespace platform {

namespace {

struct XmlFaultKind {
    QXmlStreamReader::Error kind;
    const char* text;
};

constexpr XmlFaultKind kXmlFaultKinds[] = {
    {QXmlStreamReader::NotWellFormedError, "o texto não é um XML bem formado"},
    {QXmlStreamReader::PrematureEndOfDocumentError, "o texto termina antes do fim do documento XML"},
    {QXmlStreamReader::UnexpectedElementError, "elemento XML inesperado"},
    {QXmlStreamReader::CustomError, "XML inválido"},
};

QString xmlFaultKindText(QXmlStreamReader::Error kind)
{
    for (const XmlFaultKind& k : kXmlFaultKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.text);
    return QString::fromUtf8(kXmlFaultKinds[0].text);
}

} // namespace

QString xmlReaderFault(const QXmlStreamReader& reader)
{
    if (!reader.hasError())
        return {};
    // Nothing at all was read: an empty text, not a cut one.
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && reader.characterOffset() == 0)
        return QStringLiteral("o texto está vazio");
    return QStringLiteral("%1 (linha %2, coluna %3)")
        .arg(xmlFaultKindText(reader.error()))
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
}

QString lineText(qint64 line)
{
    return QStringLiteral("(linha %1)").arg(line);
}

} // namespace platform
