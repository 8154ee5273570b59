#pragma once
// The tender-process grid of the regional Tabela III in the demo's data
// folder.

#include <QString>

namespace demo {

// Writes "MORVALICITPROCESSO.XML" (two processes of `year`) into `dataDir`
// (ARQ<year>/, ending with "/"). Returns an empty text on success.
QString writeTenderGrid(const QString& dataDir, int year);

}  // namespace demo
