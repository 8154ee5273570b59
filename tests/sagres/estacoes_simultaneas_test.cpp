// Workstations on one installation through the suite's server run March's
// SAGRES at the same moment, each `morva-sagres` from a program folder of its
// own into a folder of its own: every run exits 0 and writes exactly the
// files the same run writes alone, round after round, whether the runs are of
// one entity or of two (the supplier table is rebuilt by reference, so two
// entities of one month meet there too). Before, one run in five (and three
// in four with four workstations) ended at "Fornecedores.txt" with "cannot
// update erased record" worded as a fault to report to support, or with a
// supplier "NÃO GRAVADO" sent to a registration that was fine.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <future>
#include <vector>

#include "harness.h"

namespace {

using ArquivosDaEstacao = QMap<QString, QByteArray>;

// The files of a folder by name, with their bytes.
ArquivosDaEstacao arquivosDe(const QString& pasta)
{
    ArquivosDaEstacao r;
    for (QDirIterator it(pasta, QDir::Files); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            r.insert(QFileInfo(f.fileName()).fileName(), f.readAll());
        else
            ADD_FAILURE() << "cannot read " << f.fileName().toStdString();
    }
    return r;
}

// A workstation: a program folder whose ZUNK.INI is the installation's (in
// server mode), so its error log and settings are its own.
QString estacao(const QString& demo, const QString& pasta)
{
    if (!QDir().mkpath(pasta) || !QFile::copy(demo + QStringLiteral("/ZUNK.INI"), pasta + QStringLiteral("/ZUNK.INI")))
        ADD_FAILURE() << "cannot make the workstation " << pasta.toStdString();
    return pasta;
}

// The entities the demo's runs are made for, with their SAGRES units.
struct EntidadeDaEstacao {
    const char* codigo;
    const char* unidade;
};
const EntidadeDaEstacao kPrefeitura{"1", "1101"};
const EntidadeDaEstacao kCamara{"2", "1102"};

testsupport::Execucao geraMarco(const QString& programa, const EntidadeDaEstacao& e, const QString& saida)
{
    return testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-sagres")),
                             {"--program-dir", programa, "--ref", "03", "--entity", QString::fromLatin1(e.codigo),
                              "--unit", QString::fromLatin1(e.unidade), "--out", saida});
}

} // namespace

TEST(EstacoesAoMesmoTempo, RunsOfOneMonthWriteWhatEachWritesAlone)
{
    if (qEnvironmentVariableIsEmpty("MORVA_FB_SERVER"))
        GTEST_SKIP() << "no Firebird server (MORVA_FB_SERVER unset)";
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    ASSERT_TRUE(testsupport::poeNoServidor(demo, qgetenv("MORVA_FB_SERVER")));

    // Each entity's run alone.
    QMap<QString, ArquivosDaEstacao> sozinho;
    for (const EntidadeDaEstacao& e : {kPrefeitura, kCamara}) {
        const QString saida = pasta.filePath(QStringLiteral("sozinha-%1").arg(e.codigo));
        const testsupport::Execucao r = geraMarco(demo, e, saida);
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString() << r.erros.toStdString();
        sozinho.insert(QString::fromLatin1(e.codigo), arquivosDe(saida));
        ASSERT_EQ(sozinho.last().size(), 41);
    }

    struct Rodada {
        const char* como;
        std::vector<EntidadeDaEstacao> estacoes;   // the entity each workstation runs
        int vezes;
    };
    const Rodada rodadas[] = {
        {"two workstations, one entity", {kPrefeitura, kPrefeitura}, 2},
        {"four workstations, one entity", {kPrefeitura, kPrefeitura, kPrefeitura, kPrefeitura}, 2},
        {"four workstations, two entities", {kPrefeitura, kCamara, kPrefeitura, kCamara}, 2},
    };
    int numero = 0;
    for (const Rodada& rodada : rodadas) {
        for (int vez = 1; vez <= rodada.vezes; ++vez) {
            SCOPED_TRACE(QStringLiteral("%1, round %2").arg(QString::fromLatin1(rodada.como)).arg(vez).toStdString());
            ++numero;
            std::vector<std::future<testsupport::Execucao>> execucoes;
            QStringList saidas;
            for (std::size_t i = 0; i < rodada.estacoes.size(); ++i) {
                const QString nome = QStringLiteral("rodada%1-estacao%2").arg(numero).arg(i + 1);
                const QString programa = estacao(demo, pasta.filePath(nome));
                saidas << pasta.filePath(nome + QStringLiteral("-saida"));
                execucoes.push_back(std::async(std::launch::async, geraMarco, programa, rodada.estacoes[i],
                                               saidas.last()));
            }
            for (std::size_t i = 0; i < execucoes.size(); ++i) {
                const testsupport::Execucao r = execucoes[i].get();
                const EntidadeDaEstacao& e = rodada.estacoes[i];
                SCOPED_TRACE(QStringLiteral("workstation %1, entity %2").arg(i + 1).arg(e.codigo).toStdString());
                EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
                const ArquivosDaEstacao escritos = arquivosDe(saidas[int(i)]);
                const ArquivosDaEstacao& esperados = sozinho[QString::fromLatin1(e.codigo)];
                EXPECT_EQ(escritos.keys(), esperados.keys());
                for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
                    EXPECT_TRUE(escritos.value(it.key()) == it.value())
                        << it.key().toStdString() << " differs from the run's alone";
            }
        }
    }
}
