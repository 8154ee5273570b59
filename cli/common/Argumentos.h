// The values of a command's options, read alike by every command: a value
// that is not what its option takes is a bad argument, so the command ends
// with kArgumentosInvalidos (2) and the refusal on standard error under its
// name and the option's ("morva-relacao: --entity: '-5' é um número pequeno
// demais: o menor valor aceito é 0."), before it reads or writes anything.
// Never a value taken for another (a negative entity for "no entity", an
// impossible date for "no date").
#pragma once

#include <QDate>
#include <QString>

#include <limits>

class QCommandLineParser;

namespace cli {

// Ends the command: "<command>: --<opcao>: <recusa>", exit 2.
[[noreturn]] void RecusaOpcao(const QString& opcao, const QString& recusa);

// A date typed on a command line: dd/mm/aaaa (the day and month may have one
// digit) or aaaa-mm-dd. False, with the refusal in the words of the screens'
// date fields ("'31/02/2024' não é uma data válida. Informe dia, mês e ano
// (dd/mm/aaaa)."), for anything else.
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

// An output folder's name (--out of the commands that write a folder of
// files) holds no control character: a line break or a TAB would forge the
// lines of the command's listing (and the court's files name their folder).
void ExigeNomeDePasta(const QString& opcao, const QString& pasta);

}  // namespace cli
