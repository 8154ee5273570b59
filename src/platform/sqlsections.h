#pragma once
// Statements kept in a text file (a Qt resource) rather than in the code:
// one section per statement, introduced by a line "-- [name]"; other lines
// starting with "--" are comments. A file is read once and kept.
//
//   -- [travas]
//   SELECT TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = :E
//
//   platform::SqlSection(":/forms/cadastros/USagreEntidade.sql", "travas")

#include <QString>

namespace platform {

// The statement `section` of the file at `path`, without the blank lines and
// spaces around it. Throws platform::Error naming `name` (the file's name as
// the developer knows it; the path when empty) when the file or the section
// is missing.
QString SqlSection(const QString& path, const QString& section, const QString& name = {});

} // namespace platform
