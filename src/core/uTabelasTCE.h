#pragma once
// The court's auxiliary code tables kept as data-packet files in the
// table-definition folder (RetornaCaminho("TD")): budget revenue,
// extra-budgetary revenue and expense, resource sources, expense elements and
// sub-elements. File names are fixed (their year is the court layout's, not
// the exercise) and found without regard to case; both packet forms load.
// Three tables have built-in rows, written in the XML form when their file is
// missing at the moment of use.

#include <QList>
#include <QPair>
#include <QString>

namespace platform {
class ClientDataSet;
}

enum class TabelaTCE {
    ReceitaOrcamentaria,   // "MORVA_RECEITAORC_2022.XML"  CODIGO, DESCRICAO, TIPO
    ReceitaExtra,          // "MORVA_RECEITAEXT_2015.XML"  CODIGO, DESCRICAO
    DespesaExtra,          // "MORVA_DESPESAEXT_2015.XML"  CODIGO, DESCRICAO
    FonteRecurso,          // "MORVA_FONTE_RECURSO_2020.XML" CODIGO, DESCRICAO
    ElementoDespesa,       // "MORVA_ELEMENTODESP_2020.XML" CODIGO, DESCRICAO
    SubElementoDespesa     // "MORVA_SUBELEMDESP_2020.XML"  ELEMENTO, SUB, DESCRICAO
};

// The table's file name as the court names it.
QString NomeArquivoTabelaTCE(TabelaTCE tabela);
// Order the readers keep: "CODIGO", or "ELEMENTO;SUB" for the sub-elements.
QString OrdemTabelaTCE(TabelaTCE tabela);

// Path of the table's file in `pasta` (the table-definition folder when
// empty): the existing file whatever its case, else the folder + the name.
QString CaminhoTabelaTCE(TabelaTCE tabela, const QString& pasta = {});
// Whether anything stands at the table's path: a table that is no regular
// file (a device, a named pipe, a folder) is there, and refused when loaded.
bool ExisteTabelaTCE(TabelaTCE tabela, const QString& pasta = {});

// The loading rule: when nothing is at the table's path, leaves `cds` as it
// is and returns false (the table is missing); otherwise closes `cds`, loads
// the file (XML or binary form), opens it in the table's order on its first
// row and returns true. Throws platform::Error naming the table when it
// cannot be read: damaged, or not a regular file (never opened then).
bool CarregaTabelaTCE(platform::ClientDataSet& cds, TabelaTCE tabela, const QString& pasta = {});

// Built-in rows (CODIGO, DESCRICAO) of the extra-budgetary revenue and
// expense and the resource-source tables; empty for the others.
using LinhasTabelaTCE = QList<QPair<QString, QString>>;
LinhasTabelaTCE LinhasPadraoTabelaTCE(TabelaTCE tabela);
bool TemLinhasPadrao(TabelaTCE tabela);

// Builds the built-in table into `cds` (fields CODIGO and DESCRICAO, fixed
// text of 256, not required; one appended and posted record per row), goes
// to its first row and saves it in the XML form as the table's file.
void CriaTabelaPadraoTCE(platform::ClientDataSet& cds, TabelaTCE tabela, const QString& pasta = {});

// Loads the table; when its file is missing and the table has built-in rows,
// builds and saves them first. Returns false only for a missing table
// without built-in rows (`cds` then stays as it was).
bool CarregaOuCriaTabelaTCE(platform::ClientDataSet& cds, TabelaTCE tabela, const QString& pasta = {});
