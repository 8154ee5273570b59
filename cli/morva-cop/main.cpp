// morva-cop: writes the COP file (Lei 4.320 layout) without a window,
// through the same run as the COP screen's "Gerar Arquivos". Prints one line
// per section (caption, status, lines) and the file written.
//
//   morva-cop --program-dir DIR --entity E (--ref MM | --from DD/MM/YYYY --to DD/MM/YYYY) --out FILE
//
// An --out that ends with "/" names a folder: the file is written inside it
// under the screen's name for it ("Lei4320.txt"), the folder made when it
// is missing.
//
// Exit statuses as every command's (cli/common/saida.h, listed by --help):
// 1 also when the run failed (the message is printed and an earlier file is
// left as it was). Messages are in Portuguese.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "court_exports/COPGeracao.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "sagres/uFormatacaoSagres.h"

#include "Argumentos.h"
#include "EntidadeCadastrada.h"
#include "PastaDaExecucao.h"
#include "Periodo.h"
#include "comando.h"
#include "inicio.h"
#include "SaidaNaoLida.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

class Console : public cop::AcompanhamentoCOP {
public:
    void inicioSecao(const cop::SecaoCOP&) override {}
    void fimSecao(const cop::SecaoCOP& secao, int estado, int linhas) override
    {
        saida() << secao.legenda << '\t' << estado << '\t' << linhas << Qt::endl;
    }
};

} // namespace

int executa(cli::Comando<QCoreApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"entity", QString::fromUtf8("Código da entidade."), "e"},
        {"ref", QString::fromUtf8("Mês de referência: 01 a 12."), "mm"},
        {"from", QString::fromUtf8("Início do período."), "dd/mm/aaaa"},
        {"to", QString::fromUtf8("Fim do período."), "dd/mm/aaaa"},
        {"out", QString::fromUtf8("O arquivo a gravar."), "arquivo"},
    });
    app.processa(parser);
    for (const char* obrigatorio : {"program-dir", "entity", "out"})
        if (!parser.isSet(obrigatorio))
            return falha(QString::fromUtf8("falta a opção --%1").arg(obrigatorio));
    const bool porData = parser.isSet("from") || parser.isSet("to");
    if (porData == parser.isSet("ref") || (porData && !(parser.isSet("from") && parser.isSet("to"))))
        return falha(QString::fromUtf8("informe --ref MM ou então --from e --to"));
    QString arquivo = parser.value("out");
    if (arquivo.endsWith(QLatin1Char('/')))
        arquivo += cop::kArquivoCOP;
    cli::ExigeArquivoComum(arquivo);

    cli::UsaInstalacao(parser.value("program-dir"));
    cli::ExigeSaidas({arquivo}, platform::ContentKind::Text);

    cop::ParametrosCOP p;
    p.periodo.empresa = int(cli::NumeroDaOpcao(parser, "entity", 0, cli::kMaiorEntidade));
    p.caminho = QDir(arquivo).absolutePath();
    if (porData) {
        p.periodo.inicio = cli::DataDaOpcao(parser, "from");
        p.periodo.fim = cli::DataDaOpcao(parser, "to");
        cli::ExigePeriodo(p.periodo.inicio, p.periodo.fim);
    }
    try {
        platform::Connection conexao;
        cli::AbreBancoExercicio(conexao);
        cli::ExigeEntidade(conexao, p.periodo.empresa);
        p.mexer = platform::firstRow(conexao, QStringLiteral("SELECT MEXER FROM CADCLI")).value("MEXER").toString().trimmed();
        if (!porData) {
            bool ok = false;
            const int mes = parser.value("ref").toInt(&ok);
            const int ano = p.mexer.toInt();
            if (!ok || mes < 1 || mes > 12 || ano <= 0)
                return falha(QString::fromUtf8("--ref deve ser um mês de 01 a 12"));
            p.periodo.inicio = QDate(ano, mes, 1);
            p.periodo.fim = QDate(ano, mes, sagres::UltimoDiaDoMes(mes, ano));
        }
        Console console;
        const cli::PastaDaExecucao pasta(QFileInfo(p.caminho).path());
        cop::GeraArquivoCOP(conexao, p, console);
        saida() << QString::fromUtf8("Arquivo Gerado Com Sucesso! ") << p.caminho << Qt::endl;
    } catch (const platform::Error& e) {
        return falha(e, 1);
    }
    return 0;
}

int main(int argc, char** argv)
{
    return cli::Executa<QCoreApplication>(argc, argv, executa);
}
