/*
 * Answers a fixed table of Qt texts by exact match on both context and source text. Any other
 * request gets an empty string, which leaves the text to other translators or to Qt's own source
 * text.
 */
#include "platform/ui/qttexts.h"

#include <cstring>

namespace platform::ui {

namespace {

struct Texto {
    const char* contexto;
    const char* original;
    const char* traducao;
};

// The kinds the file dialogs show beside each entry.
const Texto kTextos[] = {
    {"QAbstractFileIconProvider", "Folder", "Pasta"},
    {"QAbstractFileIconProvider", "File", "Arquivo"},
    {"QAbstractFileIconProvider", "%1 File", "Arquivo %1"},
    {"QAbstractFileIconProvider", "Drive", "Unidade"},
    {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
    {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
};

} // namespace

QString QtTextsInPortuguese::translate(const char* context, const char* sourceText, const char*, int) const
{
    // A null context or source text matches nothing, and strcmp is never given a null pointer.
    if (!context || !sourceText)
        return {};
    for (const Texto& t : kTextos)
        if (std::strcmp(t.contexto, context) == 0 && std::strcmp(t.original, sourceText) == 0)
            return QString::fromUtf8(t.traducao);
    return {};
}

} // namespace platform::ui
