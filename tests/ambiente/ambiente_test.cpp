// The process environment is never changed while a second thread runs: the
// C library makes setenv unsafe beside another thread's getenv, and such a
// change made the spreadsheet command crash now and then while the Firebird
// client read the environment. This program stands in for the C library's
// functions that change the environment and notes every call made while
// the process ran more than one thread; its tests then start what starts
// threads (the Calc bridge) and what sets variables (Qt's runtime folder).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <dlfcn.h>

#include "calc.h"
#include "platform/db.h"
#include "platform/runtimedir.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"
#include "testdb.h"

namespace {

// The calls made while more than one thread ran. Noted without Qt: Qt's
// own qputenv holds its environment lock while it calls setenv.
std::mutex mudancasMutex;
std::vector<std::string> mudancas;
thread_local bool propriaDoTeste = false;   // the test's own changes

// Threads of the process, counted without Qt (the first call may come
// before the application object).
int threadsDoProcesso()
{
    DIR* pasta = ::opendir("/proc/self/task");
    if (!pasta)
        return 0;
    int n = 0;
    while (const dirent* e = ::readdir(pasta))
        n += e->d_name[0] != '.';
    ::closedir(pasta);
    return n;
}

void anota(const char* chamada, const char* nome)
{
    if (propriaDoTeste)
        return;
    const int threads = threadsDoProcesso();
    if (threads <= 1)
        return;
    const std::lock_guard<std::mutex> trava(mudancasMutex);
    mudancas.push_back(std::string(chamada) + "(" + (nome ? nome : "") + ") com " + std::to_string(threads) +
                       " threads");
}

// The calls noted so far, one a line; the list starts again.
std::string tomaMudancas()
{
    std::vector<std::string> notadas;
    {
        const std::lock_guard<std::mutex> trava(mudancasMutex);
        notadas.swap(mudancas);
    }
    std::string texto;
    for (const std::string& m : notadas)
        texto += m + "\n";
    return texto;
}

template <class Funcao>
Funcao original(const char* nome)
{
    return reinterpret_cast<Funcao>(::dlsym(RTLD_NEXT, nome));
}

// A change the test itself makes on purpose.
class MudancaPropria {
public:
    MudancaPropria() { propriaDoTeste = true; }
    ~MudancaPropria() { propriaDoTeste = false; }
};

// A thread that reads the environment until it is told to stop, as the
// database client does while the program works.
class LeitorDoAmbiente {
public:
    LeitorDoAmbiente()
        : m_thread([this] {
              while (!m_parar.load()) {
                  for (const char* nome : {"PATH", "HOME", "URE_BOOTSTRAP", "XDG_RUNTIME_DIR", "FIREBIRD"})
                      m_lidas += std::getenv(nome) != nullptr;
              }
          })
    {
    }
    ~LeitorDoAmbiente()
    {
        m_parar = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_parar{false};
    std::atomic<long> m_lidas{0};
    std::thread m_thread;
};

} // namespace

extern "C" int setenv(const char* nome, const char* valor, int substitui)
{
    anota("setenv", nome);
    static const auto real = original<int (*)(const char*, const char*, int)>("setenv");
    return real(nome, valor, substitui);
}

extern "C" int unsetenv(const char* nome)
{
    anota("unsetenv", nome);
    static const auto real = original<int (*)(const char*)>("unsetenv");
    return real(nome);
}

extern "C" int putenv(char* texto)
{
    anota("putenv", texto);
    static const auto real = original<int (*)(char*)>("putenv");
    return real(texto);
}

extern "C" int clearenv()
{
    anota("clearenv", nullptr);
    static const auto real = original<int (*)()>("clearenv");
    return real();
}

// The stand-ins see a change made through Qt while another thread runs.
TEST(AmbienteDoProcesso, AChangeWhileASecondThreadRunsIsNoted)
{
    tomaMudancas();
    {
        LeitorDoAmbiente leitor;
        qputenv("MORVA_SONDA", "1");
        qunsetenv("MORVA_SONDA");
    }
    const QStringList notadas = QString::fromStdString(tomaMudancas()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(notadas.size(), 2) << notadas.join('\n').toStdString();
    EXPECT_TRUE(notadas[0].startsWith("setenv(MORVA_SONDA)")) << notadas[0].toStdString();
    EXPECT_TRUE(notadas[1].startsWith("unsetenv(MORVA_SONDA)")) << notadas[1].toStdString();
}

// Qt's runtime folder is set only while the process runs a single thread;
// with a second one running, the environment stays as it was.
TEST(AmbienteDoProcesso, TheRuntimeFolderIsNotSetOnceASecondThreadRuns)
{
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    const bool tinha = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    {
        MudancaPropria propria;
        qunsetenv("XDG_RUNTIME_DIR");
    }
    tomaMudancas();
    {
        LeitorDoAmbiente leitor;
        platform::ensureRuntimeDir();
        EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    }
    EXPECT_EQ(tomaMudancas(), "");
    MudancaPropria propria;
    if (tinha)
        qputenv("XDG_RUNTIME_DIR", antes);
}

// The Calc bridge starts (on the starter's thread, as screens start it)
// while another thread reads the environment, and changes none of it; the
// Calc it started works.
TEST(AmbienteDoProcesso, StartingTheCalcBridgeChangesNoVariable)
{
    if (!testsupport::calcModuleBuilt())
        GTEST_SKIP() << "sem o módulo do LibreOffice Calc";
    tomaMudancas();
    {
        LeitorDoAmbiente leitor;
        platform::SpreadsheetStarter iniciador(platform::SpreadsheetApp::Mode::Hidden,
                                               [](platform::SpreadsheetApp::Mode modo) {
                                                   return platform::SpreadsheetApp::start(modo);
                                               });
        std::shared_ptr<platform::SpreadsheetApp> calc = iniciador.app();
        ASSERT_TRUE(calc);
        auto pasta = calc->newWorkbook();
        pasta->sheet(1).writeCell(1, 1, platform::CellValue::text(QStringLiteral("ok")));
        pasta->close();
    }
    EXPECT_EQ(tomaMudancas(), "");
}

// The spreadsheet command starts Calc beside the opening of the database:
// the database opened and read while the bridge starts changes no variable
// either.
TEST(AmbienteDoProcesso, OpeningTheDatabaseWhileCalcStartsChangesNoVariable)
{
    if (!testsupport::calcModuleBuilt())
        GTEST_SKIP() << "sem o módulo do LibreOffice Calc";
    QTemporaryDir pasta;
    const QString banco = testsupport::freshAccountingDb(pasta.path());
    ASSERT_FALSE(banco.isEmpty());
    tomaMudancas();
    {
        LeitorDoAmbiente leitor;
        platform::SpreadsheetStarter iniciador(platform::SpreadsheetApp::Mode::Hidden,
                                               [](platform::SpreadsheetApp::Mode modo) {
                                                   return platform::SpreadsheetApp::start(modo);
                                               });
        platform::Connection conexao;
        testsupport::openConnection(conexao, banco);
        EXPECT_EQ(platform::firstRow(conexao, QStringLiteral("SELECT COUNT(*) AS N FROM DESPES")).value("N").toInt(), 0);
        conexao.close();
        ASSERT_TRUE(iniciador.app());
    }
    EXPECT_EQ(tomaMudancas(), "");
}
