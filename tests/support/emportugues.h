#pragma once
// Whether a message meant for the user is wholly in Portuguese: the English
// words of the texts the file readers once gave ("Invalid data packet",
// "Cannot open file", "is not a valid value for field") and the phrases of
// Qt's XML reader ("Start tag expected", "Premature end of document",
// "Opening and ending tag mismatch"), of the settings file's writer ("Unable
// to write to") and of LibreOffice's bridge ("Binary URP bridge disposed
// during call") are looked for, outside the quoted
// parts (file names, values, field names), which are the user's own.

#include <QString>
#include <QStringList>

namespace testsupport {

// The English words of `mensagem` found outside its quoted parts; empty
// when there is none.
QStringList palavrasEmIngles(const QString& mensagem);

} // namespace testsupport
