// morva-relunidade: the budget-unit diagnostic report written as PDF
// without a window.
//
//   morva-relunidade --program-dir DIR --unit CODLO --out FILE.pdf
//   morva-relunidade --database FILE.FDB --unit CODLO --out FILE.pdf
//
// Exit status: 0 written, 1 refused (the message is printed: no entity for
// the unit), 2 could not run (bad arguments, an --out that is not a regular
// file, no database, a failure), 3 the output was lost.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "registrations/RelatorioUnidade.h"

#include "comando.h"
#include "inicio.h"
#include "SaidaNaoLida.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

} // namespace

int executa(cli::Comando<QApplication>& app)
{
    QCommandLineParser p;
    p.addOption({"program-dir", "Pasta do programa (ZUNK.INI).", "DIR"});
    p.addOption({"database", "Banco de dados (em vez do ZUNK.INI).", "FDB"});
    p.addOption({"unit", "Unidade orçamentária (CODLO).", "CODLO"});
    p.addOption({"out", "Arquivo PDF de saída.", "FILE"});
    app.processa(p);
    if (!p.isSet("unit") || !p.isSet("out") || (p.isSet("program-dir") == p.isSet("database")))
        return falha(QStringLiteral("uso: morva-relunidade (--program-dir DIR | --database FDB) --unit CODLO "
                                    "--out FILE.pdf"));
    cli::ExigeArquivoComum(p.value("out"));
    if (p.isSet("program-dir"))
        cli::UsaInstalacao(p.value("program-dir"));
    else
        cli::UsaFormatosRegionais();
    cli::ExigeSaidas({p.value("out")}, {p.value("database")});
    try {
        platform::Connection conexao;
        if (p.isSet("program-dir"))
            cli::AbreBancoExercicio(conexao);
        else
            cli::AbreArquivoBanco(conexao, p.value("database"));
        RelatorioUnidade rel(conexao);
        const QString aviso = rel.prepara(p.value("unit"));
        if (!aviso.isEmpty()) {
            saida() << aviso << Qt::endl;
            return cli::kRecusado;
        }
        platform::report::writePdf(platform::report::layoutReport(*rel.relatorio), p.value("out"));
        saida() << rel.cdsRel.RecordCount() << " linha(s) em " << p.value("out") << Qt::endl;
    } catch (const std::exception& e) {
        return falha(e);
    }
    return 0;
}

int main(int argc, char** argv)
{
    return cli::Executa<QApplication>(argc, argv, executa);
}
