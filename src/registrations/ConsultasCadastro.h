#pragma once
// The statements of a registration screen, kept beside the reports' in the
// program's fixed texts: ":/forms/cadastros/" + screen + ".sql", one section
// per statement introduced by "-- [name]" (platform/sqlsections.h).
//
//   conexao.execute(TextoSqlCadastro("USagreEntidade", "limpaTravas"), {{"E", empresa}});

#include <QString>

// The statement `secao` of the screen's file. Throws platform::Error when the
// file or the section is missing.
QString TextoSqlCadastro(const QString& tela, const QString& secao);
