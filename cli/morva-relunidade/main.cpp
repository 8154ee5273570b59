// morva-relunidade: the budget-unit diagnostic report written as PDF
// without a window.
//
//   morva-relunidade --program-dir DIR --unit CODLO --out FILE.pdf
//   morva-relunidade --database FILE.FDB --unit CODLO --out FILE.pdf
//
// Exit statuses as every command's (cli/common/saida.h, listed by --help):
// 1 when the run refused (the message is printed: no entity for the unit)
// or failed. A missing folder of the PDF is made for the run.

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "registrations/RelatorioUnidade.h"

#include "PastaDaExecucao.h"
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
    p.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"database", QString::fromUtf8("Base de dados (em vez da do ZUNK.INI)."), "arquivo"},
        {"unit", QString::fromUtf8("Unidade orçamentária (CODLO)."), QString::fromUtf8("código")},
        {"out", QString::fromUtf8("Arquivo PDF a gravar."), "arquivo.pdf"},
    });
    app.processa(p);
    if (!p.isSet("unit") || !p.isSet("out") || (p.isSet("program-dir") == p.isSet("database")))
        return falha(QString::fromUtf8("uso: morva-relunidade (--program-dir pasta | --database arquivo) "
                                       "--unit código --out arquivo.pdf"));
    cli::ExigeArquivoComum(p.value("out"));
    if (p.isSet("program-dir"))
        cli::UsaInstalacao(p.value("program-dir"));
    else
        cli::UsaBanco(p.value("database"));
    cli::ExigeSaidas({p.value("out")}, platform::ContentKind::Pdf);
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
        const cli::PastaDaExecucao pasta(QFileInfo(p.value("out")).absolutePath());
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
