#pragma once
// Where an installation's database is: the file on the machine that holds
// it, as that machine's server knows it, whichever name a workstation gives
// the server. Workstation 1 may reach the server as "localhost", workstation
// 2 as "127.0.0.1/3050" or by the server's address on the office network:
// one file, one database. A backup restored at that file (it keeps no LICON
// identifier) is told from another database by its place (LiconInstalacao.h).
//
// The path is the server's own (MON$DATABASE: the name the server opened,
// aliases and links resolved as it resolves them), never the one typed. The
// server is its port (3050 when the workstation names none) and its machine.
// Firebird 3 reports nothing that names its machine (its process number
// changes with each start, the creation date is the database's, renewed by
// a restore), so the machine is known by where the name leads: the addresses
// the workstation resolves the name to; a name that leads to this
// workstation itself (a loopback name or address, or a file the
// workstation's own engine opens) stands for this machine, known by its
// identity (machine-id, hashed for this use) and its network addresses,
// those another workstation reaches it by. Two places are one when they
// name one path and port and either both are this machine of one identity
// or they share an address. A server reached through two networks by two
// workstations (two addresses, none shared) cannot be told to be one.

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace licon {

struct LugarDoBanco {
    QString caminho;         // the file as the server names it; empty: not known (an entry of a version before)
    QString porta;           // "3050"; empty for a file the workstation's own engine opens
    QString maquina;         // the machine's identity, when it is the workstation's own
    QStringList enderecos;   // the machine's addresses, sorted, none loopback or link-local
    bool conhecido() const { return !caminho.isEmpty(); }
};

// The place of the database `conexao` is open on (its path asked of the
// server; a failure to read it is thrown).
LugarDoBanco LugarDe(platform::Connection& conexao);

// The place of the file `caminho` (as the server names it) on the server
// `servidor` as a workstation names it ("srv", "srv/3051", "127.0.0.1",
// "[::1]/3050"); a server name that resolves to nothing leaves no address.
LugarDoBanco LugarNoServidor(const QString& servidor, const QString& caminho);

// The server part of a database as the connection names it ("srv/3051" of
// "srv/3051:/dados/ZUNK.FDB", "srv" of "srv:C:\dados\ZUNK.FDB"); empty for a
// local file.
QString ServidorDoBanco(const QString& banco);

// Whether `a` and `b` are one file of one server (see above); false when
// either is not known.
bool MesmoLugar(const LugarDoBanco& a, const LugarDoBanco& b);

} // namespace licon
