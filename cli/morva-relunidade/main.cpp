// morva-relunidade: the budget-unit diagnostic report written as PDF
// without a window.
//
//   morva-relunidade --program-dir DIR --unit CODLO --out FILE.pdf
//   morva-relunidade --database FILE.FDB --unit CODLO --out FILE.pdf
//
// Exit status: 0 written, 1 refused (the message is printed: no entity for
// the unit), 2 could not run (bad arguments, no database, a failure).

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include "core/uRetornaCaminho.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "registrations/RelatorioUnidade.h"

#include "comando.h"
#include "saida.h"

int main(int argc, char** argv)
{
    bench::Comando<QApplication> app(argc, argv);
    QCommandLineParser p;
    p.addOption({"program-dir", "Pasta do programa (ZUNK.INI).", "DIR"});
    p.addOption({"database", "Banco de dados (em vez do ZUNK.INI).", "FDB"});
    p.addOption({"unit", "Unidade orçamentária (CODLO).", "CODLO"});
    p.addOption({"out", "Arquivo PDF de saída.", "FILE"});
    app.processa(p);
    platform::initFormatSettingsFromLocale();
    QTextStream err(stderr);
    if (!p.isSet("unit") || !p.isSet("out") || (p.isSet("program-dir") == p.isSet("database"))) {
        err << "uso: morva-relunidade (--program-dir DIR | --database FDB) --unit CODLO --out FILE.pdf" << Qt::endl;
        return 2;
    }
    try {
        platform::Connection conexao;
        conexao.setCredentials(CredenciaisBanco());
        if (p.isSet("program-dir")) {
            qputenv("ZUNK_PROGRAM_DIR", QDir(p.value("program-dir")).absolutePath().toLocal8Bit());
            conexao.setDatabase(RetornaCaminho("B") + "ZUNK" + AnoExercicio() + ".FDB");
        } else {
            conexao.setDatabase(p.value("database"));
        }
        conexao.open();
        RelatorioUnidade rel(conexao);
        const QString aviso = rel.prepara(p.value("unit"));
        if (!aviso.isEmpty()) {
            QTextStream(stdout) << aviso << Qt::endl;
            return 1;
        }
        platform::report::writePdf(platform::report::layoutReport(*rel.relatorio), p.value("out"));
        QTextStream(stdout) << rel.cdsRel.RecordCount() << " linha(s) em " << p.value("out") << Qt::endl;
    } catch (const std::exception& e) {
        return bench::falha(e);
    }
    return 0;
}
