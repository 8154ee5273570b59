// morva-licon: the LICON workbooks of an installation without a window,
// through the same check and run as the LICON screen's "Gerar Arquivos".
// Every workbook is saved in place as .xls. Prints the message boxes of the
// run, one line per workbook produced, then the workbooks of a record's
// former name it removed ("apagada") or, held by an earlier version's list,
// kept ("anterior"), the records the run marked as sent ("enviada",
// "enviado"), those another run of the installation delivered meanwhile or
// was still delivering when this one ended ("entregue"; a run waits for
// such a run and takes over what it gives back or leaves by stopping),
// those it left due with their reasons ("pendente"), and the
// entries of the folder's list it refused ("recusada"). Every field of those
// lines is free of control characters, so each record is one line of
// tab-separated fields whatever its registration or the folder's list holds.
//
//   morva-licon --program-dir DIR --end DD/MM/YYYY (--entity E | --group G) --out DIR
//
// Exit statuses as every command's (cli/common/saida.h, listed by --help),
// with one more: 4 (kPendentes) when the run ended having left records due
// without a workbook (listed as "pendente"; those it wrote were marked and
// are listed as sent): among them, a record whose name another installation
// holds or reserved, one a file no entry of the folder's list accounts for
// holds, one open in LibreOffice, or one whose workbook another system user
// wrote into a shared folder that lets only a file's owner replace it. 0
// also when nothing was due, which the
// closing message says, naming the records already sent, and when another
// run delivered some of them meanwhile; 1 when the entity does not
// exist or the check or the run refused or failed (nothing marked). A
// missing --out folder is made (and removed again when the run wrote
// nothing into it); a file where it goes is refused before anything (2).
// Messages are in Portuguese.

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QTextStream>

#include "core/uDm.h"
#include "court_exports/LiconDevidos.h"
#include "court_exports/LiconGerador.h"
#include "court_exports/uDm_Licon.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"

// LibreOffice's UNO runtime keeps its type descriptions until the process
// ends; leak reports of a sanitized build would only list those.
#define MORVA_OPCOES_SANITIZADOR "detect_leaks=0:intercept_tls_get_addr=0"
#include "Argumentos.h"
#include "EntidadeCadastrada.h"
#include "PastaDaExecucao.h"
#include "comando.h"
#include "inicio.h"
#include "SaidaNaoLida.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

// The workbooks on standard output as they are written; a wait for another
// run of the installation on standard error, once each time it changes.
class Console : public licon::AcompanhaLicon {
public:
    void registro(int, const QString& arquivo, int) override { saida() << "planilha\t" << arquivo << Qt::endl; }
    void aguarda(const QString& texto) override
    {
        if (texto != ultimaEspera)
            cli::aviso(ultimaEspera = texto);
    }

private:
    QString ultimaEspera;
};

QString Campo(const QString& texto)
{
    return platform::replaceControlChars(texto);
}

QString Tipo(const licon::RegistroLicon& registro)
{
    return registro.tipo == licon::RegistroLicon::Tipo::Contrato ? QStringLiteral("contrato")
                                                                 : QStringLiteral("licitacao");
}

// The workbooks of a former name the run removed; the records it marked as
// sent, those another run delivered, then those it left due, each by its
// code as stored, quoted (licon::CodigoCitado), so that no two read alike;
// last the entries of the folder's list it refused.
void ImprimeRegistros(const licon::ResultadoLicon& resultado)
{
    for (const QString& arquivo : resultado.apagadas)
        saida() << "apagada\t" << arquivo << Qt::endl;
    for (const QString& arquivo : resultado.anteriores)
        saida() << "anterior\t" << arquivo << Qt::endl;
    for (const licon::RegistroLicon& r : resultado.marcados)
        saida() << (r.tipo == licon::RegistroLicon::Tipo::Contrato ? "enviado\t" : "enviada\t") << Tipo(r) << '\t'
                << licon::CodigoCitado(r.chave) << Qt::endl;
    for (const licon::PendenciaLicon& p : resultado.porOutraExecucao)
        saida() << "entregue\t" << Tipo(p.registro) << '\t' << licon::CodigoCitado(p.registro.chave) << '\t'
                << Campo(licon::TextoPendencia(p)) << Qt::endl;
    for (const licon::PendenciaLicon& p : resultado.pendentes)
        saida() << "pendente\t" << Tipo(p.registro) << '\t' << licon::CodigoCitado(p.registro.chave) << '\t'
                << Campo(licon::TextoPendencia(p)) << Qt::endl;
    for (const QString& recusada : resultado.recusadas)
        saida() << "recusada\t" << Campo(recusada) << Qt::endl;
}

} // namespace

// The data module's neighbours are widgets; no window is ever shown.
int executa(cli::Comando<QApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"end", QString::fromUtf8("Fim do período."), "dd/mm/aaaa"},
        {"entity", QString::fromUtf8("Código da entidade."), "e"},
        {"group", QString::fromUtf8("Código do grupo de entidades."), "g"},
        {"out", QString::fromUtf8("Pasta das planilhas."), "pasta"},
    });
    app.processa(parser, cli::Uso{.pendentes = true});
    for (const char* obrigatorio : {"program-dir", "end", "out"})
        if (!parser.isSet(obrigatorio))
            return falha(QString::fromUtf8("falta a opção --%1").arg(obrigatorio));
    if (parser.isSet("entity") == parser.isSet("group"))
        return falha(QString::fromUtf8("informe --entity E ou então --group G"));
    const QDate fim = cli::DataDaOpcao(parser, "end");
    cli::NumeroDaOpcao(parser, "entity", 0, cli::kMaiorEntidade);
    cli::NumeroDaOpcao(parser, "group", 0, cli::kMaiorEntidade);
    // The folder's name is listed with each workbook: one line each.
    cli::ExigePastaDeSaida("out", parser.value("out"));
    // Made when missing, and removed again when the run leaves it empty.
    const cli::PastaDaExecucao pastaDaExecucao(parser.value("out"));

    cli::UsaInstalacao(parser.value("program-dir"));
    cli::ExigePastaDeSaida(parser.value("out"));
    cli::ImprimeCaixas();

    int resultado = cli::kRecusado;
    Tdm modulo;
    dm = &modulo;
    try {
        cli::IniciaModuloPrincipal(modulo);
        if (parser.isSet("entity")) {
            bool numero = false;
            const qint64 empresa = parser.value("entity").trimmed().toLongLong(&numero);
            if (numero)
                cli::ExigeEntidade(modulo.Conexao, empresa);
        }
        TdmLicon licon;
        Console console;
        licon.Acompanha = &console;
        licon.SempreSalvar = true;
        const bool porGrupo = parser.isSet("group");
        const QString fimTexto = fim.toString(QStringLiteral("dd/MM/yyyy"));
        if (licon.TEM_ERRO(fimTexto, parser.value("entity"), parser.value("group"), porGrupo ? 1 : 0)) {
            for (const QString& linha : licon.mErroLista)
                saida() << linha << Qt::endl;
        } else {
            const QString pasta = QDir(parser.value("out")).absolutePath() + QLatin1Char('/');
            if (licon.GERA_LICON(fimTexto, parser.value("entity"), parser.value("group"), pasta))
                resultado = 0;
            else if (!licon.UltimoResultado.pendentes.isEmpty())
                resultado = cli::kPendentes;
            ImprimeRegistros(licon.UltimoResultado);
        }
    } catch (const platform::Abort&) {
        // the program's own box said why it stops
    } catch (const platform::Error& e) {
        falha(e);
    }
    dm = nullptr;
    return resultado;
}

int main(int argc, char** argv)
{
    return cli::Executa<QApplication>(argc, argv, executa);
}
