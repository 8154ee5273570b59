#pragma once
// Shared routines: message boxes, help, version text, small text and number
// routines, SQL condition builders, the column sort of grids and the browse
// and edit states of registration screens.

#include <QString>
#include <QVariant>

#include "platform/ui/formstate.h"

class QListWidget;

namespace platform {
class ClientDataSet;
}

// The platform's message kinds, in their order.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Message dialog with the kind's icon and title and an OK button.
void Mensagem(const QString& Texto, TMsgDlgType Tipo);
// The same with the given buttons (platform::ui::Button flags).
void MensagemBotoes(const QString& Texto, TMsgDlgType Tipo, int Botoes);
// Asks before a run replaces the file at `caminho` ("Não" preselected);
// true when there is no such file or the user answered "Sim".
bool PodeGravarArquivo(const QString& caminho);
// Opens a topic of "ZUNK9.chm" (program folder) with the desktop's viewer, or
// says that the file is missing.
void AbreAjuda(const QString& Topico);
// The program's version; with a text, Texto + " (" + version + ")".
QString VersaoExe(const QString& Texto = {});
QString RetornaEnter();
QVariant IIFVariant(bool Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso);
QString TrocaEspacos(const QString& Texto);
QString SomenteDigitos(const QString& Texto);
QString TiraPontos(const QString& Texto);
double Arredonda(int Casas, double Valor);
bool TextoVazio(const QString& Texto);
// True when Texto occurs within "0123456789".
bool EhNumero(const QString& Texto);
QString Direita(const QString& Texto, quint8 Quantidade);
QString Replica(int Quantidade, QChar Caractere);
QString ZerosEsquerda(const QString& Texto, int Largura);
// " (Upper(Campo) like 'WORD%') AND  (Upper(Campo) like '%WORD%')" for the
// words of Busca separated by ";"; quotes in the words are doubled.
QString FiltroLike(const QString& Campo, const QString& Busca);
// A name column as a search compares it: without regard to case or accents
// ("jose" finds "JOSÉ"), under the database's Brazilian collation of its
// Windows-1252 texts. Codes are compared as stored, never through this.
QString NomeSemCaixaNemAcento(const QString& Campo);
// "(  Campo = 'a' or   Campo IS NULL)" for the ticked items of the list.
QString FiltroCheckList(const QListWidget* Lista, const QString& Campo);
// Sorts the dataset by the column's field: ascending, then descending on the
// next click of the same column; then moves to the first row.
void OrdenaPorColuna(platform::ClientDataSet* ConjuntoDados, const QString& Campo);

using platform::ui::ModoConsulta;
using platform::ui::ModoEdicao;
