#pragma once
// The headless commands of the README, each with arguments that get it past
// its own argument checks up to the opening of the installation `pasta`,
// writing under `saida`; on a copy of the demo installation each of them
// runs to its end and succeeds.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "harness.h"

namespace clitest {

struct Comando {
    QString nome;   // "morva-relatorio"
    QStringList (*argumentos)(const QString& pasta, const QString& saida);

    QString programa() const { return testsupport::binario(QStringLiteral("/cli/") + nome); }
};

// A parameterised test's command, by its name.
inline void PrintTo(const Comando& c, std::ostream* os)
{
    *os << c.nome.toStdString();
}

inline const std::vector<Comando>& Comandos()
{
    static const std::vector<Comando> lista = {
        {"morva-relatorio",
         [](const QString& p, const QString& s) {
             return QStringList{"--program-dir", p, "--report", "TC-01", "--ref", "03", "--out", s + "/r.pdf"};
         }},
        {"morva-sagres",
         [](const QString& p, const QString& s) {
             return QStringList{"--program-dir", p, "--ref", "03", "--entity", "1", "--unit", "1101", "--out",
                                s + "/sagres"};
         }},
        {"morva-cop",
         [](const QString& p, const QString& s) {
             return QStringList{"--program-dir", p, "--entity", "1", "--ref", "03", "--out", s + "/cop.txt"};
         }},
        {"morva-checker", [](const QString& p, const QString&) { return QStringList{"--program-dir", p, "probe"}; }},
        {"morva-relunidade",
         [](const QString& p, const QString& s) {
             return QStringList{"--program-dir", p, "--unit", "0100101", "--out", s + "/u.pdf"};
         }},
        {"morva-relacao",
         [](const QString& p, const QString&) { return QStringList{"--program-dir", p, "--mode", "receita-extra"}; }},
        {"morva-pcasp", [](const QString& p, const QString&) { return QStringList{"--program-dir", p, "GetUfPlano"}; }},
        {"morva-planilhas",
         [](const QString& p, const QString& s) {
             return QStringList{"--program-dir", p, "--sheet", "tribunal", "--from", "01/03/2024", "--to",
                                "31/03/2024", "--out", s + "/p.xls"};
         }},
        {"morva-lc101",
         [](const QString& p, const QString& s) {
             return QStringList{"--program-dir", p, "--report", "RCL", "--ref", "03", "--out", s + "/rcl.pdf"};
         }},
        {"morva-licon",
         [](const QString& p, const QString& s) {
             return QStringList{"--program-dir", p, "--end", "31/03/2024", "--entity", "1", "--out", s};
         }},
    };
    return lista;
}

inline const Comando& ComandoChamado(const QString& nome)
{
    for (const Comando& c : Comandos())
        if (c.nome == nome)
            return c;
    throw std::invalid_argument(nome.toStdString());
}

// How long a command may take to refuse its arguments: they are refused
// before anything is read, so one that runs longer (a window waiting for a
// click no one gives) fails the test instead of holding it.
inline constexpr int kPrazoDaRecusa = 60000;

// The command's --help.
inline QString Ajuda(const Comando& c)
{
    static std::map<QString, QString> ajudas;
    auto it = ajudas.find(c.nome);
    if (it == ajudas.end())
        it = ajudas.emplace(c.nome, testsupport::roda(c.programa(), {QStringLiteral("--help")}).saida).first;
    return it->second;
}

// The options whose help shows a value ("--entity <e>"), by name.
inline QStringList OpcoesComValor(const Comando& c)
{
    QStringList opcoes;
    static const QRegularExpression opcao(QStringLiteral("--([a-z-]+) <([^>]+)>"));
    for (auto m = opcao.globalMatch(Ajuda(c)); m.hasNext();)
        opcoes << m.next().captured(1);
    return opcoes;
}

// The help's value of option `nome` ("pasta" for "--out <pasta>"); empty
// when the command has no such option.
inline QString ValorDaAjuda(const Comando& c, const QString& nome)
{
    const QRegularExpression opcao(QStringLiteral("--%1 <([^>]+)>").arg(nome));
    return opcao.match(Ajuda(c)).captured(1);
}

// What the command's --out names.
enum class Saida { Nenhuma, Arquivo, Pasta };
inline Saida SaidaDo(const Comando& c)
{
    const QString valor = ValorDaAjuda(c, QStringLiteral("out"));
    return valor.isEmpty() ? Saida::Nenhuma : valor == QLatin1String("pasta") ? Saida::Pasta : Saida::Arquivo;
}

// A file of the command's output to make in folder `pasta` ("x" + the
// extension its help shows: "x.pdf").
inline QString ArquivoDeSaida(const Comando& c, const QString& pasta, const QString& nome = QStringLiteral("x"))
{
    const QString valor = ValorDaAjuda(c, QStringLiteral("out"));
    const qsizetype ponto = valor.lastIndexOf(QLatin1Char('.'));
    return pasta + QLatin1Char('/') + nome + (ponto < 0 ? QStringLiteral(".txt") : valor.mid(ponto));
}

// What is in folder `pasta` (nothing written there: empty).
inline QStringList Conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// `argumentos` with the value of each option of `trocas` (pairs of option
// and value) replaced, or the pair added when the option is not there.
inline QStringList Troca(QStringList argumentos, const QStringList& trocas)
{
    for (int i = 0; i + 1 < trocas.size(); i += 2) {
        const int onde = argumentos.indexOf(trocas[i]);
        if (onde >= 0 && onde + 1 < argumentos.size())
            argumentos[onde + 1] = trocas[i + 1];
        else
            argumentos << trocas[i] << trocas[i + 1];
    }
    return argumentos;
}

// `argumentos` without the options `opcoes` and their values.
inline QStringList Sem(QStringList argumentos, const QStringList& opcoes)
{
    for (const QString& opcao : opcoes) {
        const qsizetype onde = argumentos.indexOf(QStringLiteral("--") + opcao);
        if (onde >= 0)
            argumentos.remove(onde, 2);
    }
    return argumentos;
}

// One run of a command: its arguments, and where and in what environment
// it starts (the test's own folder and environment when not given).
struct Chamada {
    Chamada(QString c, QStringList a, QString p = {},
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment())
        : comando(std::move(c)), argumentos(std::move(a)), pasta(std::move(p)), ambiente(std::move(e))
    {
    }
    QString comando;   // "morva-relatorio"
    QStringList argumentos;
    QString pasta;
    QProcessEnvironment ambiente;
};

// Runs the calls a few at a time (each refused before its run opens
// anything, so they do not meet), in their order.
inline std::vector<testsupport::Execucao> RodaJuntos(const std::vector<Chamada>& chamadas)
{
    constexpr size_t kJuntos = 6;
    std::vector<testsupport::Execucao> execucoes(chamadas.size());
    for (size_t inicio = 0; inicio < chamadas.size(); inicio += kJuntos) {
        std::vector<std::unique_ptr<QProcess>> processos;
        for (size_t i = inicio; i < std::min(chamadas.size(), inicio + kJuntos); ++i) {
            processos.push_back(std::make_unique<QProcess>());
            processos.back()->setProcessEnvironment(chamadas[i].ambiente);
            if (!chamadas[i].pasta.isEmpty())
                processos.back()->setWorkingDirectory(chamadas[i].pasta);
            processos.back()->start(ComandoChamado(chamadas[i].comando).programa(), chamadas[i].argumentos);
        }
        for (size_t i = 0; i < processos.size(); ++i) {
            QProcess& p = *processos[i];
            testsupport::Execucao& e = execucoes[inicio + i];
            if (!p.waitForFinished(240000)) {
                ADD_FAILURE() << chamadas[inicio + i].comando.toStdString() << " did not finish";
                p.kill();
                p.waitForFinished();
                continue;
            }
            e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
            e.saida = QString::fromUtf8(p.readAllStandardOutput());
            e.erros = QString::fromUtf8(p.readAllStandardError());
        }
    }
    return execucoes;
}

} // namespace clitest
