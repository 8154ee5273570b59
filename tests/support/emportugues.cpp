#include "emportugues.h"

#include <QRegularExpression>

namespace testsupport {

namespace {

// Words that no Portuguese message holds; those both languages spell alike
// ("de", "no", "data", "extra") are left out.
const char* const kPalavras[] = {
    "invalid",   "unknown",  "expected", "unexpected", "error",   "cannot",   "file",
    "field",     "value",    "valid",    "packet",     "line",    "missing",  "signature", "end",
    "premature", "document", "tag",      "start",      "opening", "ending",   "mismatch", "not",
    "is",        "of",       "the",      "in",         "encoding", "header",  "large",    "type",
    "sheet",     "cell",     "part",     "corrupt",    "corrupted", "element", "attribute", "content",
    "unsupported", "found",  "such",       "open",    "read",     "failed",
    "empty",    "character", "encountered", "incorrectly", "encoded", "sequence", "declaration",
    "root",      "entity",   "reference", "undeclared", "version", "standalone", "while",  "parsing",
    // the settings file's and the Calc bridge's texts of old
    "unable",    "write",    "bridge",    "disposed",   "during",  "call",
};

} // namespace

QStringList palavrasEmIngles(const QString& mensagem)
{
    // The quoted parts are the user's own: file names, values, field names.
    QString texto = mensagem;
    texto.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|'[^']*'|\\[[^\\]]*\\]")));
    QStringList achadas;
    static const QRegularExpression palavra(QStringLiteral("\\p{L}+"));
    for (auto it = palavra.globalMatch(texto); it.hasNext();) {
        const QString w = it.next().captured().toLower();
        for (const char* p : kPalavras)
            if (w == QLatin1String(p)) {
                achadas << w;
                break;
            }
    }
    return achadas;
}

} // namespace testsupport
