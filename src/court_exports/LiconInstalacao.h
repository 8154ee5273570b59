#pragma once
// Which installation a LICON workbook is of. One folder may take the
// workbooks of several installations (an office that keeps the accounts of
// two municipalities), whose records may share a code: a workbook belongs to
// one record of one installation.
//
// An installation is its database, whichever workstation, folder, host name
// or port it is reached from: its identity is an identifier kept in the
// database itself (CONFIG_ZUNK, module "LICON", parameter "INSTALACAO"),
// made at its first LICON run, so it travels with the database when it is
// moved, copied or reached from another workstation. A database that was
// never this one (a copy made before any run, filled with other data) makes
// its own at its first run and stays another installation. A backup of it
// made before its first run and restored at its very file, with its CNPJs,
// is it, whichever workstation runs it first and however that workstation
// names the server (LiconLugar.h): it takes the identifier the folder's list
// names for that database. The CNPJs of the
// installation rows (CADCLI) go with it: a copy whose CNPJs were changed is
// another installation too.
//
// The lists of the version before named an installation by its CNPJs and
// its database as "machine:/path" (a server's "host:/path" as given): such
// an entry is this installation's when both are what that version would
// write here, and once a run writes the list again it carries the
// identifier. One that names another machine or path cannot be told from
// another installation's (the message then says what the user can do).

#include <QString>

#include <functional>

#include "court_exports/LiconLugar.h"

namespace platform {
class Connection;
}

namespace licon {

struct InstalacaoLicon {
    QString id;      // the database's identifier; empty in an entry of the version before
    QString cnpj;    // the digits of each CADCLI.CGC, sorted, joined by ","
    QString banco;   // the database as messages name it: "pc1:/dados/ZUNK2024.FDB", "srv/3050:C:\dados\ZUNK2024.FDB"
    // This installation only: its database as the version before named it
    // on this workstation (its entries are matched by it).
    QString bancoAnterior;
    // The database's file on its server; not known in an entry of a version
    // that did not say it.
    LugarDoBanco lugar;
};

// The installation of the database `conexao` is open on. A database that
// keeps no identifier takes the one `anotado` answers for it (asked with
// its CNPJs, database and place, the identifier empty: the one an output
// folder's list names for the very same database, a backup of it restored
// in its place) or, when that answers none, a new one; either is kept in
// the database.
InstalacaoLicon EstaInstalacao(platform::Connection& conexao,
                               const std::function<QString(const InstalacaoLicon&)>& anotado = {});

// Whether an entry's installation `anotada` is `esta`: by the identifier
// and the CNPJs, or, for an entry of the version before, by the CNPJs and
// the database as that version named it here.
bool MesmaInstalacao(const InstalacaoLicon& anotada, const InstalacaoLicon& esta);

// Whether an entry's installation `anotada` names the database of `esta`:
// one file of one server, however each workstation named the server; where
// the entry does not say its place, the database as messages name it.
bool MesmoBanco(const InstalacaoLicon& anotada, const InstalacaoLicon& esta);

// The database as a message names it: a server's "host[/port]:path" as
// given (a Windows path on the server included), a local file with this
// machine's name before its full path.
QString DescricaoDoBanco(const QString& banco);

// As a message names it: "CNPJ 12345678000190, banco pc1:/dados/MORVA.FDB".
QString DescricaoInstalacao(const InstalacaoLicon& instalacao);

} // namespace licon
