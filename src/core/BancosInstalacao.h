#pragma once
// The installation's databases as the program's start-up opens them: the
// accounting database of the exercise ("ZUNK" + year + ".FDB" in the
// database folder that ZUNK.INI names) and the chart-of-accounts rules
// database ("TCE_PCASP.FDB" in the table-definition folder), with the
// messages the program ends with when one cannot be opened. The main data
// module shows them in a box; a run without a window gets them as the
// message of a platform::Error.

#include <QString>

namespace platform {
class Connection;
}

// "ZUNK" + the exercise year of ZUNK.INI + ".FDB" (e.g. "ZUNK2024.FDB").
QString ArquivoBancoExercicio();
extern const QString kArquivoBancoPCASP;   // "TCE_PCASP.FDB"

// ZUNK.INI cannot name the database (`motivo`: the file is missing or
// damaged, and why).
QString MensagemSemConfiguracao(const QString& motivo);
// The database at `caminho` did not open: a missing file keeps the message
// of old, a file that was found but refused (read-only, in use, damaged)
// says so; the engine's reason follows in Portuguese, then its own text.
QString MensagemBancoNaoAbre(const QString& caminho, const QString& textoMotor);
// The previous exercise's database at `caminho` did not open (`textoMotor`:
// the engine's text, or the program's refusal of a path that is no regular
// file). Missing means nothing to read: no path (ZUNK.INI cannot name it)
// or no file there; the reports then go without the previous year, after
// the warning of old. Anything else (a device, a folder or a named pipe in
// its place, a file the engine refuses) is no database to go without: the
// report that needs it stops with MensagemAnteriorNaoAbre, which names the
// file, its folder and why ("... não é um arquivo comum (é um pipe
// nomeado)."), so no report comes out cut short as if the year were empty.
bool BancoAnteriorAusente(const QString& caminho, const QString& textoMotor);
QString MensagemAnteriorNaoAbre(const QString& caminho, const QString& textoMotor);
// The rules database is not there, or was found but refused.
QString MensagemSemPCASP();
QString MensagemPCASPNaoAbre(const QString& caminho, const QString& textoMotor);

// The full path of the exercise's database and of the rules database as
// ZUNK.INI names them. Throw platform::Error with the program's message
// when ZUNK.INI cannot name them.
QString CaminhoBancoExercicio();
QString CaminhoBancoPCASP();

// Open `conexao` with the suite's credentials on the exercise's database,
// on the rules database, or on the database file `caminho` given by the
// caller. A failure throws platform::Error with the program's message.
void AbreBancoExercicio(platform::Connection& conexao);
void AbreBancoPCASP(platform::Connection& conexao);
void AbreBanco(platform::Connection& conexao, const QString& caminho);
