#pragma once
// Which installation a LICON workbook is of. One folder may take the
// workbooks of several installations (an office that keeps the accounts of
// two municipalities), whose records may share a code: a workbook belongs to
// one record of one installation, told apart by the CNPJs of the database's
// installation rows (CADCLI) and the database itself (its machine and path,
// or its server and path). A database moved to another machine or path is
// taken as another installation: the folder then refuses to write over its
// earlier workbooks rather than risk writing over another's.

#include <QString>

namespace platform {
class Connection;
}

namespace licon {

struct InstalacaoLicon {
    QString cnpj;    // the digits of each CADCLI.CGC, sorted, joined by ","
    QString banco;   // "machine:/path/file.fdb", or the server's "host:/path"
    bool operator==(const InstalacaoLicon& outra) const = default;
};

// The installation of the database `conexao` is open on.
InstalacaoLicon EstaInstalacao(platform::Connection& conexao);

// As a message names it: "CNPJ 12345678000190, banco pc1:/dados/MORVA.FDB".
QString DescricaoInstalacao(const InstalacaoLicon& instalacao);

} // namespace licon
