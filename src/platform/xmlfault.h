#pragma once
// Why an XML reader stopped, in Portuguese and with where it stopped.
// QXmlStreamReader's own texts are English unless Qt's translation happens
// to be installed, and even then some are left untranslated: the kind of
// error is told in our own words instead. Used by every reader of XML the
// program is handed (data packets, report templates, workbook parts), so
// that the words and the place read the same everywhere.

#include <QString>

class QXmlStreamReader;

namespace platform {

// "o texto não é um XML bem formado (linha 3, coluna 7)"; empty when the
// reader met no error.
QString xmlReaderFault(const QXmlStreamReader& reader);

// "(linha 3)": where in a text a fault lies.
QString lineText(qint64 line);

} // namespace platform
