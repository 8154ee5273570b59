#pragma once
// The SAGRES error log: one row per kind of record and identifier that a
// check or writer found wrong in a run, shown to the user and saved as
// "LOG_ERROS.XML".

#include <QString>

#include "platform/dataset/clientdataset.h"

namespace sagres {

// The log's file name, written next to the program.
inline const QString kArquivoLogErros = QStringLiteral("LOG_ERROS.XML");

// (Re)creates `cdsXML_Erros` empty with the log's fields: SEQ, STATUS,
// TIPO, ID, ERRO and SOLUCAO (texts of any length, kept whole) and the
// calculated CORRIGIR (first 250 characters of SOLUCAO).
void CriaLogErros(platform::ClientDataSet& cdsXML_Erros);

// Where the log is written: the program folder when it is writable, else
// the per-user folder.
QString CaminhoLogErros();
// Saves the log as an XML data packet (safely replacing the old file).
void SalvaLogErros(platform::ClientDataSet& cdsXML_Erros, const QString& caminho = CaminhoLogErros());

} // namespace sagres
