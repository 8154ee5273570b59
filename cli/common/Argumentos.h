// The arguments of a command, read alike by every command: a value that is
// not what its option takes is a bad argument, so the command ends with
// kArgumentosInvalidos (2) and the refusal on standard error under its name
// and the option's ("morva-relacao: --entity: '-5' é um número pequeno
// demais: o menor valor aceito é 0."), before it reads or writes anything.
// Never a value taken for another (a negative entity for "no entity", an
// impossible date for "no date", an empty file name for "the preview").
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>

class QCommandLineParser;

namespace cli {

// Ends the command: "<command>: --<opcao>: <recusa>", exit 2.
[[noreturn]] void RecusaOpcao(const QString& opcao, const QString& recusa);

// What every command refuses once its options are read (Comando::processa),
// in this order: an argument whose bytes (`brutos`, as the command got
// them) are not valid UTF-8, which no name on the screen could show and
// which the arguments' text would change into another; an empty value (or
// blanks only) of any option that takes one ("--out: informe um caminho",
// "--entity: informe um valor"); words after the options, unless the
// command takes them (`palavras`).
void ExigeArgumentos(const QCommandLineParser& parser, const QList<QByteArray>& brutos, bool palavras);

// Ends the command when words are left that it does not take: "<command>:
// sobram argumentos: extra junk (veja --help)", exit 2. A command that takes
// words refuses the ones its question does not take the same way.
void RecusaSobras(const QStringList& sobras);

// The years a date typed on a command line may have.
inline constexpr int kPrimeiroAno = 1900;
inline constexpr int kUltimoAno = 2999;

// A date typed on a command line: dd/mm/aaaa (the day and month may have one
// digit) or aaaa-mm-dd, of a year from kPrimeiroAno to kUltimoAno. False,
// with the refusal in the words of the screens' date fields ("'31/02/2024'
// não é uma data válida. Informe dia, mês e ano (dd/mm/aaaa)."), for
// anything else.
bool LeData(const QString& texto, QDate& data, QString* recusa = nullptr);

// The date of option `opcao` ("start"); null when the option is not given.
QDate DataDaOpcao(const QCommandLineParser& parser, const QString& opcao);

// The whole number of option `opcao`, from `minimo` to `maximo`; refused in
// the words of the screens' number fields (platform::WholeNumberRefusal).
// `padrao` when the option is not given.
qint64 NumeroDaOpcao(const QCommandLineParser& parser, const QString& opcao, qint64 minimo, qint64 maximo,
                     qint64 padrao = 0);

// An entity code (--entity): a whole number from 0 that an INTEGER holds.
// Whether the database has that entity is the run's own check (exit 1,
// EntidadeCadastrada.h).
inline constexpr qint64 kMaiorEntidade = std::numeric_limits<qint32>::max();

// An output folder (--out of the commands that write a folder of files):
// its name holds no control character (a line break or a TAB would forge
// the lines of the command's listing, and the court's files name their
// folder), and nothing but a folder stands where it or a folder above it
// goes (a file, a loop of links). A folder that is missing is made for the
// run (PastaDaExecucao).
void ExigePastaDeSaida(const QString& opcao, const QString& pasta);

// Why nothing can be written at `caminho` whatever the disk says: ENOTDIR
// when a file stands where a folder of the path goes, ELOOP when the path
// goes through a loop of links; else 0 (a missing file or folder is no
// fault here).
int ErroDoCaminho(const QString& caminho);

}  // namespace cli
