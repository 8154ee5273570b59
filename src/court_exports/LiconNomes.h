#pragma once
// How a LICON record is named: in the messages and the listing (its label,
// its code quoted) and in the names of its workbooks. Both are one-to-one:
// two records never read alike and never want one file, whatever their
// codes hold, since a record's code is taken exactly as stored.

#include <QString>

#include <functional>

#include "court_exports/LiconLayouts.h"

namespace licon {

// A code as a message or a listing shows it: between single quotes, a quote
// inside doubled, each control character outside the quotes as #n (the code
// point): "'0001/24'", "' 001/24'", "'0001'#9'24'". So a leading or trailing
// blank shows, and two codes never read alike.
QString CodigoCitado(const QString& codigo);

// The record as the user finds it: "Licitação 12/2024, registro 101" (two
// entities of a group may share a tender's number: its court record,
// NLICITACAO, tells them apart), "Contrato '0002/24'".
QString RotuloLicitacao(const QString& numero, const QString& ano, const QString& registro);
QString RotuloContrato(const QString& codigo);

// A registration's text as a part of a workbook's name. In the columns of
// the name (a tender's modality, number, year), the characters no file
// system takes in a name ("/", "\", ":", "*", "?", '"', "<", ">", "|" and the
// control characters) become "_", and a part of dots alone ("..") too, as
// the names always were: "MAT / SERV - CONVITE" is "MAT _ SERV - CONVITE".
// The record's code, the name's last part, makes the name one-to-one: there
// those characters, the escape character "%" itself and "_" become "%" and
// two hex digits of their code point ("%3A", "%25", "%5F"), except "/", which
// is written as "_" (no other character becomes "_" there), so the usual
// code "0001/24" keeps the name it always had ("0001_24") while "0001_24" is
// "0001%5F24"; every other character, blanks included, stays.
enum class TipoParte { Coluna, Codigo };
QString ParteDoNome(const QString& texto, TipoParte tipo);

// The workbook's name (without folder) of a main row: the kind's parts made
// of the row's own columns, then "_" and the record's code as stored (a
// contract's CODIGO, a tender's court record NLICITACAO), each through
// ParteDoNome. The same record always gives the same name, whatever other
// records a run takes or the database holds, and two records whose names
// are alike anyway are kept apart by the folder's list (LiconArquivos.h): "Contrato_por_itens_2024_12_0002_24.xls",
// "Licitacao_por_itens_Modalidade_PREGÃO PRESENCIAL_Proc_000003_AnoNro_2024_3_1006.xls".
QString NomeArquivo(const ConfiguracaoLicon& configuracao, const std::function<QString(const QString&)>& coluna);

// Why `nome`, read from outside (the folder's list), is not a name
// NomeArquivo gives, that is a plain workbook of the folder itself: "é um
// caminho absoluto", "sai da pasta por \"..\"", "é de outra pasta (tem
// \"/\")", "tem caracteres de controle", "não é o nome de uma planilha do
// LICON" (another kind's start or not ".xls", or a character no name
// holds); empty when it is one.
QString NomeRecusado(const QString& nome);

} // namespace licon
