// morva-relacao: the list of one mode of the relationship of tables, with
// the state of each row's court code and, for the budget revenues, what the
// automatic classification would give it. Reads only; writes nothing.
//
//   morva-relacao (--program-dir DIR | --database FDB [--tables DIR])
//                 --mode orcamentaria|deducao|receita-extra|despesa-extra
//                 [--entity N] [--classify]
//
// One line per row, fields separated by tabs: FICHA, the row's code, its
// name, the court code and its state ("relacionado", "sem codigo",
// "invalido"), then with --classify the classification's code (empty when
// none). Without --entity the list is the one shown on opening; with it,
// the one of "Filtrar" (0 for every entity).
// Exit statuses as every command's (cli/common/saida.h, listed by --help):
// 1 when the entity does not exist or the run failed; 2 also for an
// --entity that is no whole number from 0 to 99.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include "core/uTabelasTCE.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "registrations/RelacionamentoTabelas.h"

#include "Argumentos.h"
#include "EntidadeCadastrada.h"
#include "comando.h"
#include "inicio.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

struct NomeModo {
    const char* nome;
    ModoRelacao modo;
};

const NomeModo kModos[] = {
    {"orcamentaria", ModoRelacao::ReceitaOrcamentaria},
    {"deducao", ModoRelacao::Deducao},
    {"receita-extra", ModoRelacao::ReceitaExtra},
    {"despesa-extra", ModoRelacao::DespesaExtra},
};

QString estado(const CodigosTCE& tabela, const QString& codigo)
{
    if (platform::trimWin(codigo).isEmpty())
        return QStringLiteral("sem codigo");
    return CodigoTceValido(tabela, codigo) ? QStringLiteral("relacionado") : QStringLiteral("invalido");
}

} // namespace

int executa(cli::Comando<QApplication>& app)
{
    QCommandLineParser p;
    p.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"database", QString::fromUtf8("Base de dados (em vez da do ZUNK.INI)."), "arquivo"},
        {"tables", QString::fromUtf8("Pasta das tabelas do TCE (com --database)."), "pasta"},
        {"mode", QString::fromUtf8("orcamentaria, deducao, receita-extra ou despesa-extra."), "modo"},
        {"entity", QString::fromUtf8("Entidade do filtro (0: todas)."), "e"},
        {"classify", QString::fromUtf8("Mostra a classificação automática (orcamentaria).")},
    });
    app.processa(p);
    const NomeModo* modo = nullptr;
    for (const NomeModo& m : kModos)
        if (p.value("mode") == QLatin1String(m.nome))
            modo = &m;
    if (!modo || (p.isSet("program-dir") == p.isSet("database")))
        return falha(QString::fromUtf8("uso: morva-relacao (--program-dir pasta | --database arquivo "
                                       "[--tables pasta]) --mode orcamentaria|deducao|receita-extra|despesa-extra "
                                       "[--entity e] [--classify]"));
    // The filter's entity, 0 for all of them (the entities it filters by
    // have two digits); without it, the list shown on opening.
    const int entidade = int(cli::NumeroDaOpcao(p, "entity", 0, 99, -1));
    if (p.isSet("program-dir"))
        cli::UsaInstalacao(p.value("program-dir"));
    else
        cli::UsaBanco(p.value("database"));
    try {
        platform::Connection conexao;
        QString tabelas = p.value("tables");
        if (p.isSet("program-dir"))
            cli::AbreBancoExercicio(conexao);
        else
            cli::AbreArquivoBanco(conexao, p.value("database"));
        if (entidade > 0)
            cli::ExigeEntidade(conexao, entidade);

        const DefinicaoModo& definicao = Definicao(modo->modo);
        platform::ClientDataSet cds(QStringLiteral("cdsTabela"));
        const CodigosTCE tabela = CarregaTabelaTCE(cds, definicao.tabela, tabelas) ? CodigosTCE::DaTabela(cds)
                                                                                     : CodigosTCE();
        const bool exibicao = entidade < 0;
        const QString sql = SqlListaDoModo(
            modo->modo, exibicao ? QString() : CondicaoEntidade(entidade, ListaDoModo(modo->modo)), exibicao);
        const bool classifica = p.isSet("classify") && modo->modo == ModoRelacao::ReceitaOrcamentaria;

        platform::Query q(conexao);
        q.setSql(sql);
        QTextStream& out = saida();
        int linhas = 0;
        for (q.open(); !q.eof(); q.next(), ++linhas) {
            const QString codigo = q.asString(QStringLiteral("COD_TCE"));
            out << q.asString(QStringLiteral("FICHA")) << '\t'
                << platform::trimWin(q.asString(QLatin1String(definicao.campoStatus))) << '\t'
                << platform::trimWin(q.asString(QLatin1String(definicao.campoNome))) << '\t'
                << platform::trimWin(codigo) << '\t' << estado(tabela, codigo);
            if (classifica)
                out << '\t'
                    << (platform::trimWin(codigo).isEmpty()
                            ? ClassificaReceita(tabela, q.asString(QStringLiteral("CODRE")))
                            : QString());
            out << '\n';
        }
        out.flush();
        QTextStream(stderr) << linhas << " linha(s)" << (tabela.carregada() ? "" : "; tabela do TCE ausente")
                            << Qt::endl;
    } catch (const std::exception& e) {
        return falha(e);
    }
    return 0;
}

int main(int argc, char** argv)
{
    return cli::Executa<QApplication>(argc, argv, executa);
}
