// The users' locale changes no byte the court receives: the demo's March
// SAGRES run and its TC-02 annex, each done by the headless commands started
// under LANG=C.UTF-8 and under LANG=pt_BR.UTF-8 (the Brazilian workstation,
// whose C library reads "2804.93" as 2), give the same files and the same
// printed amounts. Each locale works on its own copy of the run's demo, so
// only the commands' locale differs.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>
#include <locale.h>

#include "harness.h"

namespace {

using testsupport::binario;
using testsupport::roda;

// The environment of a child that runs in `lang` and nothing else.
QProcessEnvironment ambiente(const QString& lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variavel : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_TIME", "LC_CTYPE", "LANGUAGE"})
        env.remove(QString::fromLatin1(variavel));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

bool localeInstalado(const char* nome)
{
    const locale_t l = newlocale(LC_ALL_MASK, nome, locale_t(nullptr));
    if (!l)
        return false;
    freelocale(l);
    return true;
}

// What a locale's run produced.
struct Resultado {
    int codigoSagres = -1;
    QString linhasSagres;                 // one line per file, as printed
    QMap<QString, QByteArray> arquivos;   // file name -> bytes
    QString tc02;                         // the annex's PDF text
};

Resultado executaEm(const QString& lang, const QString& pasta)
{
    const QProcessEnvironment env = ambiente(lang);
    const QString demo = testsupport::copiaDemo(pasta + QStringLiteral("/demo"));
    const QString saida = pasta + QStringLiteral("/sagres");
    Resultado r;
    if (demo.isEmpty())
        return r;

    const auto sagres = roda(binario("/cli/morva-sagres"),
                             {"--program-dir", demo, "--ref", "03", "--entity", "1", "--unit", "1101", "--out", saida},
                             env);
    r.codigoSagres = sagres.codigo;
    // The listing names each file with its folder, which differs between the two runs.
    r.linhasSagres = QString(sagres.saida).replace(saida, QStringLiteral("<saída>"));
    for (QDirIterator it(saida, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            r.arquivos.insert(QDir(saida).relativeFilePath(caminho), f.readAll());
    }

    const QString pdf = pasta + QStringLiteral("/TC-02.pdf");
    const auto relatorio = roda(binario("/cli/morva-relatorio"),
                                {"--program-dir", demo, "--report", "TC-02", "--ref", "03", "--out", pdf}, env);
    EXPECT_EQ(relatorio.codigo, 0) << relatorio.erros.toStdString();
    r.tc02 = roda(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}).saida;
    return r;
}

// The first line where two texts part, for the failure message.
std::string primeiraDiferenca(const QByteArray& c, const QByteArray& pt)
{
    const QList<QByteArray> a = c.split('\n');
    const QList<QByteArray> b = pt.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("line %1\n  C.UTF-8:     %2\n  pt_BR.UTF-8: %3")
                .arg(i + 1)
                .arg(QString::fromLatin1(a.value(i).trimmed()), QString::fromLatin1(b.value(i).trimmed()))
                .toStdString();
    return {};
}

} // namespace

TEST(Locale, MarchSagresRunAndTc02AreTheSameUnderCAndBrazilianPortuguese)
{
    ASSERT_TRUE(localeInstalado("pt_BR.UTF-8")) << "pt_BR.UTF-8 is not installed (scripts/install-deps.sh makes it)";
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir().mkpath(pasta.path() + "/c") && QDir().mkpath(pasta.path() + "/pt"));
    const Resultado c = executaEm(QStringLiteral("C.UTF-8"), pasta.path() + "/c");
    const Resultado pt = executaEm(QStringLiteral("pt_BR.UTF-8"), pasta.path() + "/pt");

    // The demo's March run writes every file without an error row (exit 0).
    ASSERT_EQ(c.codigoSagres, 0) << c.linhasSagres.toStdString();
    ASSERT_EQ(c.arquivos.size(), 41) << c.linhasSagres.toStdString();
    EXPECT_TRUE(c.tc02.contains(QString::fromUtf8("TOTAIS"))) << c.tc02.left(2000).toStdString();

    EXPECT_EQ(pt.codigoSagres, c.codigoSagres);
    EXPECT_EQ(pt.linhasSagres, c.linhasSagres);
    EXPECT_EQ(pt.arquivos.keys(), c.arquivos.keys());
    QStringList diferentes;
    for (auto it = c.arquivos.cbegin(); it != c.arquivos.cend(); ++it)
        if (pt.arquivos.value(it.key()) != it.value())
            diferentes << it.key();
    EXPECT_TRUE(diferentes.isEmpty())
        << diferentes.size() << " files differ: " << diferentes.join(", ").toStdString() << "\n"
        << (diferentes.isEmpty() ? std::string()
                                 : diferentes.first().toStdString() + ", "
                                       + primeiraDiferenca(c.arquivos.value(diferentes.first()),
                                                           pt.arquivos.value(diferentes.first())));
    EXPECT_TRUE(pt.tc02 == c.tc02) << "TC-02, " << primeiraDiferenca(c.tc02.toUtf8(), pt.tc02.toUtf8());
}
