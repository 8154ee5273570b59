/*
 * Tests the analytics client against the local collection server. It checks the query built for
 * each kind of hit and its key order, and the cases where hits are held back: no user id, MASTER,
 * no collection host, blank property id. It also covers the hit counter, session events and first
 * visit, the shutdown wait, one invoker thread per command, the collection address and the
 * settings keys. The fixture calls DefineAnalytics(nullptr) before and after each test. cliente
 * writes the collection address into the settings before creating the client. TearDown's espera(0)
 * requires that no hit thread outlives a test.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "analytics_servidor.h"
#include "core/classe.cadcli.h"
#include "core/uAnalytics.h"
#include "core/uDm.h"
#include "core/uGoogleAnalytics.h"
#include "core/uGoogleAnalyticsFactory.h"
#include "core/uGoogleAnalyticsInvoker.h"
#include "dbscript/dbscript.h"
#include "testdb.h"
#include "installation.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/ini.h"

namespace {

const QString kTid = QStringLiteral("G-TESTE00001");
const QString kSecao = QStringLiteral("analytics");

// Turns off the current, previous and pcasp databases; the configuration test turns the current
// one back on for CADCLI.
testsupport::TempInstallation::Options SemBancos()
{
    testsupport::TempInstallation::Options o;
    o.currentDb = o.previousDb = o.pcaspDb = false;
    return o;
}

// Reads the counter from the concrete class; every client passed here comes from
// TGoogleAnalytics::New.
qint64 Contador(const std::shared_ptr<IGoogleAnalytics>& c)
{
    return std::dynamic_pointer_cast<TGoogleAnalytics>(c)->ContadorHits();
}

// A client over a temporary installation whose settings name the local
// collection server.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() : inst(SemBancos()) {}

    void SetUp() override
    {
        ASSERT_TRUE(inst.isValid());
        ASSERT_TRUE(servidor.ativo());
        inst.exportProgramDir();
        DefineAnalytics(nullptr);
    }

    void TearDown() override
    {
        EXPECT_TRUE(servidor.espera(0));   // no hit thread outlives the test
        DefineAnalytics(nullptr);
    }

    std::shared_ptr<IGoogleAnalytics> cliente(const QString& usuario, const QString& coleta)
    {
        // An empty coleta leaves the key untouched, and a fresh installation has none, so such a
        // client has no URL.
        if (!coleta.isEmpty()) {
            platform::IniFile ini(inst.iniPath());
            ini.writeString(kSecao, QStringLiteral("servidor_coleta"), coleta);
        }
        auto c = TGoogleAnalytics::New(kTid, usuario);
        c->AppInfo()->AppName(QStringLiteral("MORVA")).AppVersion(QStringLiteral("1.2.3"));
        return c;
    }
    std::shared_ptr<IGoogleAnalytics> cliente(const QString& usuario) { return cliente(usuario, servidor.endereco()); }

    // Sends one hit and returns its request.
    ServidorColetaLocal::Requisicao unico(const std::function<void()>& hit)
    {
        // Expects exactly one new request. value(antes) yields an empty Requisicao when none
        // arrived, so the caller's checks fail instead of indexing out of range.
        const int antes = servidor.requisicoes().size();
        hit();
        EXPECT_TRUE(servidor.espera(antes + 1));
        EXPECT_EQ(servidor.requisicoes().size(), antes + 1);
        return servidor.requisicoes().value(antes);
    }

    testsupport::TempInstallation inst;
    ServidorColetaLocal servidor;
};

TEST_F(AnalyticsTest, PageViewSendsTheQueryInItsOrder)
{
    auto c = cliente(QStringLiteral("operador"));
    const auto r = unico([&] { c->PageView(QStringLiteral("TFrmPrincipalMORVA2023"), QStringLiteral("Principal")); });

    EXPECT_EQ(r.metodo, "GET");
    EXPECT_EQ(r.caminho(), QStringLiteral("/g/collect"));
    // The expected key order. sr and sd are dropped when the machine reports no screen resolution,
    // and uap when it reports no platform, so the test also runs headless.
    QStringList ordem = {"v",   "tid", "cid", "uid", "ul",  "sr",  "uap", "uapv", "an", "ds", "geoid", "de",
                         "sd",  "gtm", "uaw", "_s",  "sid", "sct", "seg", "_ee",  "_ss", "en", "dl",   "dt"};
    if (c->ScreenResolution().isEmpty()) {
        ordem.removeAll("sr");
        ordem.removeAll("sd");
    }
    if (c->SystemPlatform().isEmpty())
        ordem.removeAll("uap");
    EXPECT_EQ(r.chaves(), ordem);

    const std::pair<const char*, QString> fixos[] = {
        {"v", "2"},          {"tid", kTid},         {"uid", "operador"},   {"ul", "pt-br"},
        {"an", "MORVA 1.2.3"}, {"ds", "app"},       {"geoid", ",,Brasil"}, {"de", "UTF-8"},
        {"gtm", "9uws46"},   {"uaw", "0"},          {"_s", "1"},           {"sct", "1"},
        {"seg", "1"},        {"_ee", "1"},          {"en", "page_view"},   {"dl", "TFrmPrincipalMORVA2023"},
        {"dt", "Principal"},
    };
    for (const auto& [chave, valor] : fixos)
        EXPECT_EQ(r.valor(chave), valor) << chave;

    const QString cid = r.valor("cid");
    // cid is a digit 1–7, nine digits 0–8, a dot, then digits; sid must equal the part after the
    // dot.
    EXPECT_TRUE(QRegularExpression("^[1-7][0-8]{9}\\.\\d+$").match(cid).hasMatch()) << cid.toStdString();
    EXPECT_EQ(r.valor("sid"), cid.section('.', 1));
    EXPECT_TRUE(r.valor("_ss") == "1" || r.valor("_ss") == "0");

    EXPECT_EQ(r.cabecalho("authority"), QStringLiteral("127.0.0.1:%1").arg(servidor.porta()).toUtf8());
    EXPECT_EQ(r.cabecalho("accept"), "*/*");
    EXPECT_EQ(r.cabecalho("accept-language"), "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
    EXPECT_EQ(r.cabecalho("sec-ch-ua"), "\"MORVA\";v=\"1.2.3\"");
    EXPECT_EQ(r.cabecalho("sec-fetch-mode"), "no-cors");
}

TEST_F(AnalyticsTest, EveryPageViewIsPreparedButOnlyHitsWithAUserIdLeave)
{
    auto c = cliente(QString());
    for (int i = 0; i < 3; ++i)
        c->PageView(QStringLiteral("TFrmSemUsuario"), QStringLiteral("T"));
    ASSERT_TRUE(servidor.espera(0));
    EXPECT_EQ(servidor.conexoes(), 0);
    // Hits without a user id are still counted, once per PageView, even though no connection is
    // made.
    EXPECT_EQ(Contador(c), 3);   // each thread ran up to the user-id test

    // Seven hits at once: the counter goes on, without gaps or repeats.
    c->UserID(QStringLiteral("operador"));
    for (int i = 0; i < 7; ++i)
        c->PageView(QStringLiteral("TFrmComUsuario"), i % 2 ? QStringLiteral("Titulo") : QString());
    ASSERT_TRUE(servidor.espera(7));
    ASSERT_EQ(servidor.requisicoes().size(), 7);
    std::set<int> seg;
    int semTitulo = 0;
    for (const auto& r : servidor.requisicoes()) {
        seg.insert(r.valor("seg").toInt());
        EXPECT_FALSE(r.tem("uid") && r.valor("uid").isEmpty());
        if (!r.tem("dt"))
            ++semTitulo;
    }
    // The counter already stood at 3, so the seven hits carry seg 4 through 10. The set of seven
    // distinct values proves there are no gaps or repeats under concurrency.
    EXPECT_EQ(seg, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));
    // Odd i gets "Titulo"; i = 0, 2, 4 and 6 send an empty title, and dt is then left out, so four
    // requests lack it.
    EXPECT_EQ(semTitulo, 4);
}

TEST_F(AnalyticsTest, MasterIsNeverSent)
{
    struct Caso {
        QString usuario;
        bool envia;
    };
    // MASTER is matched after trimming, and blank users are held back. The match is case-sensitive
    // and exact, so "master" and "MASTER2" are both sent.
    const Caso casos[] = {
        {"MASTER", false}, {"  MASTER  ", false}, {"", false}, {"   ", false},
        {"master", true},  {"MASTER2", true},
    };
    auto c = cliente(QString());
    for (const Caso& caso : casos) {
        const int antes = servidor.requisicoes().size();
        c->UserID(caso.usuario).PageView(QStringLiteral("TFrmX"), QStringLiteral("X"));
        ASSERT_TRUE(servidor.espera(antes + (caso.envia ? 1 : 0)));
        ASSERT_EQ(servidor.requisicoes().size(), antes + (caso.envia ? 1 : 0)) << caso.usuario.toStdString();
        if (caso.envia)
            EXPECT_EQ(servidor.requisicoes().last().valor("uid"), caso.usuario);
    }
    for (const auto& r : servidor.requisicoes())
        EXPECT_NE(r.valor("uid").trimmed(), QStringLiteral("MASTER"));
}

TEST_F(AnalyticsTest, WithoutCollectionHostNothingLeaves)
{
    auto c = cliente(QStringLiteral("operador"), QString());
    // With no servidor_coleta key the URL stays empty: both hits count (2), but no connection
    // reaches the server.
    EXPECT_TRUE(c->URL().isEmpty());
    c->PageView(QStringLiteral("TFrmA"), QStringLiteral("A")).Event(QStringLiteral("e"), {QStringLiteral("a=1")});
    ASSERT_TRUE(servidor.espera(0));
    EXPECT_EQ(servidor.conexoes(), 0);
    EXPECT_EQ(Contador(c), 2);
}

TEST_F(AnalyticsTest, HitBodiesBecomeEpParameters)
{
    auto c = cliente(QStringLiteral("operador"));

    auto evento = unico([&] {
        // The list is destroyed as soon as Event returns, yet the request still carries ep.a and
        // ep.b, so the queued hit does not depend on the caller's list.
        auto corpo = std::make_unique<QStringList>(QStringList{QStringLiteral("a=1"), QStringLiteral("b=2")});
        c->Event(QStringLiteral("compra"), *corpo);
        corpo.reset();   // the caller drops its list as soon as the hit is queued
    });
    EXPECT_EQ(evento.valor("en"), QStringLiteral("compra"));
    // The hit's own parameters follow the common ones, starting at "en".
    EXPECT_EQ(evento.chaves().mid(evento.chaves().indexOf("en")), (QStringList{"en", "ep.a", "ep.b"}));
    EXPECT_EQ(evento.valor("ep.a"), QStringLiteral("1"));
    EXPECT_EQ(evento.valor("ep.b"), QStringLiteral("2"));

    struct Caso {
        std::function<void()> hit;
        QList<QPair<QString, QString>> esperado;
    };
    // fatal true is sent as "-1" and false as "0". "Falhou & parou" must decode back whole, which
    // fails unless the '&' was percent-encoded.
    const Caso casos[] = {
        {[&] { c->Exception(QStringLiteral("Falhou & parou"), true); },
         {{"en", "error"}, {"ep.description", "Falhou & parou"}, {"ep.fatal", "-1"}}},
        {[&] { c->Exception(QStringLiteral("Aviso"), false); },
         {{"en", "error"}, {"ep.description", "Aviso"}, {"ep.fatal", "0"}}},
        {[&] { c->ScreenView(QStringLiteral("Tela Inicial")); },
         {{"en", "screen_view"}, {"ep.app_name", "MORVA"}, {"ep.screen_name", "Tela Inicial"}}},
        {[&] { c->FormOpen(QStringLiteral("TfrmGeraArquivoTxt")); },
         {{"en", "page_view"}, {"dl", "TfrmGeraArquivoTxt"}}},
    };
    for (const Caso& caso : casos) {
        const auto r = unico(caso.hit);
        const QStringList chaves = r.chaves();
        // Comparing the pairs from "en" onward checks names, values and their order together.
        const auto proprias = r.consulta().mid(chaves.indexOf("en"));
        EXPECT_EQ(proprias, caso.esperado);
    }
}

TEST_F(AnalyticsTest, StartSessionAddsTheFirstVisitOnlyOnce)
{
    {
        auto c = cliente(QStringLiteral("operador"));
        c->StartSession(QStringLiteral("TFrmPrincipal"), QStringLiteral("Principal"));
        // A fresh settings file makes StartSession send two requests, session_start and
        // first_visit. The latter carries the page's dl and dt, and their order is not fixed,
        // hence the sort below.
        ASSERT_TRUE(servidor.espera(2));
        ASSERT_EQ(servidor.requisicoes().size(), 2);
        QStringList eventos;
        for (const auto& r : servidor.requisicoes()) {
            eventos << r.valor("en");
            if (r.valor("en") == "session_start") {
                EXPECT_EQ(r.valor("ep.user_country"), QStringLiteral("Brasil"));
                EXPECT_EQ(r.valor("ep.app_version"), QStringLiteral("1.2.3"));
                EXPECT_EQ(r.valor("ep.user_login"), QStringLiteral("operador"));
                // No city was recorded in the settings, and empty values are omitted.
                EXPECT_FALSE(r.tem("ep.user_city"));   // empty values are left out
            } else {
                EXPECT_EQ(r.valor("dl"), QStringLiteral("TFrmPrincipal"));
                EXPECT_EQ(r.valor("dt"), QStringLiteral("Principal"));
            }
        }
        eventos.sort();
        EXPECT_EQ(eventos, (QStringList{"first_visit", "session_start"}));

        const auto fim = unico([&] { c->EndSession(); });
        EXPECT_EQ(fim.valor("en"), QStringLiteral("session_end"));
    }
    // c was released at the end of the block; this waits for its hit threads before a new client
    // is made.
    ASSERT_TRUE(servidor.espera(0));

    // A later creation reads first_open = "N": no first visit any more.
    auto outro = cliente(QStringLiteral("operador"));
    const int antes = servidor.requisicoes().size();
    outro->StartSession(QStringLiteral("TFrmPrincipal"), QStringLiteral("Principal"));
    ASSERT_TRUE(servidor.espera(antes + 1));
    EXPECT_EQ(servidor.requisicoes().size(), antes + 1);
    EXPECT_EQ(servidor.requisicoes().last().valor("en"), QStringLiteral("session_start"));
    EXPECT_EQ(servidor.requisicoes().last().valor("seg"), QStringLiteral("1"));   // a new client counts anew
}

TEST_F(AnalyticsTest, EmptyPropertyIdRaisesAndQueuesNothing)
{
    auto c = cliente(QStringLiteral("operador"));
    // A blank property id makes PageView throw platform::Error before queueing, so the counter
    // stays 0 and nothing connects.
    c->GooglePropertyID(QStringLiteral("   "));
    try {
        c->PageView(QStringLiteral("TFrmA"), QStringLiteral("A"));
        FAIL() << "no exception";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Google Property ID \"TID\" não informado!"));
    }
    ASSERT_TRUE(servidor.espera(0));
    EXPECT_EQ(Contador(c), 0);
    EXPECT_EQ(servidor.conexoes(), 0);
}

TEST_F(AnalyticsTest, ShutdownWaitsAtMostHalfASecondAndStragglersGiveUp)
{
    auto c = cliente(QStringLiteral("operador"));
    c->PageView(QStringLiteral("TFrmA"), QStringLiteral("A"));
    // The server does not answer while the event loop is not running: the
    // hit stays in flight.
    QThread::msleep(200);
    // After 200 ms the hit is still waiting for a reply, because no event loop runs the server.
    ASSERT_EQ(HitsPendentes(), 1);
    QElapsedTimer relogio;
    relogio.start();
    FinalizaAnalytics();
    // FinalizaAnalytics must wait about half a second: at least 450 ms and under 1000.
    EXPECT_GE(relogio.elapsed(), 450);
    EXPECT_LT(relogio.elapsed(), 1000);
    // The hit left in flight must finish within two seconds on its own.
    EXPECT_TRUE(AguardaHitsPendentes(2000));
    c.reset();
}

TEST_F(AnalyticsTest, CommandOfAReleasedClientIsDropped)
{
    // The count is shared through a shared_ptr so it outlives dono.
    auto preparados = std::make_shared<std::atomic<int>>(0);
    class Contado : public TAnalyticsRegistro {
    public:
        explicit Contado(std::shared_ptr<std::atomic<int>> n) : m_n(std::move(n)) {}
        void PrepareParams(QStringList&) override { ++*m_n; }
    private:
        std::shared_ptr<std::atomic<int>> m_n;
    };
    std::shared_ptr<IGoogleAnalytics> dono = std::make_shared<Contado>(preparados);
    auto pagina = TGoogleAnalyticsFactory::New()->PageView(dono);
    const ICommandPtr comando = pagina->Page(QStringLiteral("TFrmA")).Send();
    comando->Execute();
    EXPECT_EQ(*preparados, 1);
    // After the last owner is dropped, a second Execute prepares nothing: the command does not
    // keep its owner alive.
    dono.reset();
    comando->Execute();
    EXPECT_EQ(*preparados, 1);
}

TEST(AnalyticsInvoker, OneThreadPerCommand)
{
    struct Estado {
        std::mutex m;
        std::condition_variable cv;
        int iniciados = 0;
        std::set<std::thread::id> threads;
        std::set<int> comandos;
    };
    class Comando : public ICommand {
    public:
        Comando(std::shared_ptr<Estado> e, int n) : m_e(std::move(e)), m_n(n) {}
        ICommand& Execute() override
        {
            std::unique_lock<std::mutex> t(m_e->m);
            ++m_e->iniciados;
            m_e->threads.insert(std::this_thread::get_id());
            m_e->comandos.insert(m_n);
            m_e->cv.notify_all();
            // Waits for the others: three commands on one thread would never meet.
            m_e->cv.wait_for(t, std::chrono::seconds(5), [&] { return m_e->iniciados >= 3; });
            // Command 2 throws inside its thread; the test still expects all three to have started
            // and the pending count to reach zero.
            if (m_n == 2)
                throw std::runtime_error("falha dentro do comando");
            return *this;
        }
    private:
        std::shared_ptr<Estado> m_e;
        int m_n;
    };

    // An invoker with no command leaves no pending hit.
    TGoogleAnalyticsInvoker::New()->Execute();
    EXPECT_EQ(HitsPendentes(), 0);

    auto e = std::make_shared<Estado>();
    auto invoker = TGoogleAnalyticsInvoker::New();
    for (int n = 1; n <= 3; ++n)
        invoker->Add(std::make_shared<Comando>(e, n));
    invoker->Execute();
    // AguardaHitsPendentes also covers these invoker threads, so all three have finished when it
    // returns true.
    ASSERT_TRUE(AguardaHitsPendentes(10000));
    std::lock_guard<std::mutex> t(e->m);
    EXPECT_EQ(e->iniciados, 3);
    EXPECT_EQ(e->threads.size(), 3u);
    // Three distinct thread ids, none of them the test's own thread.
    EXPECT_EQ(e->threads.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(e->comandos, (std::set<int>{1, 2, 3}));
}

TEST(AnalyticsEndereco, CollectionAddress)
{
    // A blank host gives an empty address. A bare host or an http host becomes https with
    // "/g/collect" added. The loopback address keeps http and its port.
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"   ", ""},
        {"coleta.exemplo.com", "https://coleta.exemplo.com/g/collect"},
        {"https://coleta.exemplo.com/", "https://coleta.exemplo.com/g/collect"},
        {"http://coleta.exemplo.com", "https://coleta.exemplo.com/g/collect"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/g/collect"},
    };
    for (const auto& [servidor, esperado] : casos)
        EXPECT_EQ(EnderecoColetaAnalytics(servidor), QString::fromLatin1(esperado)) << servidor;
}

// The [analytics] keys of a fresh settings file, written once from the
// installation record.
TEST(AnalyticsConfiguracao, KeysAreWrittenOnceAfterTheMainWindowShows)
{
    testsupport::TempInstallation::Options o = SemBancos();
    o.currentDb = true;
    testsupport::TempInstallation inst(o);
    ASSERT_TRUE(inst.isValid());
    inst.exportProgramDir();

    platform::Connection conexao;
    testsupport::openConnection(conexao, inst.currentDatabase());
    // This CADCLI row supplies RECIFE and PE, which must end up as cidade and estado in the
    // settings.
    conexao.execute("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, CID) "
                    "VALUES (1, 'PE', '2024', '11.111.111/0001-11', 'RECIFE')");
    {
        // dm points at the stack module during the block; the check after it expects dm to be null
        // once modulo is destroyed.
        Tdm modulo;
        modulo.Cadcli = new TCadCli(conexao, -1);
        dm = &modulo;

        DefineAnalytics(nullptr);
        InicializaAnalytics();
        // Called twice, yet each key must appear exactly once, so the second call adds nothing.
        InicializaAnalytics();

        QFile arquivo(inst.iniPath());
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QByteArray primeiro = arquivo.readAll();
        arquivo.close();
        const QByteArray chaves[] = {"cidade=RECIFE\r\n", "estado=PE\r\n", "pais=Brasil\r\n", "first_open=N\r\n"};
        for (const QByteArray& chave : chaves)
            EXPECT_EQ(primeiro.count(chave), 1) << chave.constData();
        EXPECT_EQ(primeiro.count("[analytics]"), 1);

        IGoogleAnalytics& cliente = RetornaAnalytics();
        // No id_medicao key gives the default id, and a fresh file has no collection host, so the
        // URL is empty.
        EXPECT_EQ(cliente.GooglePropertyID(), QStringLiteral("G-0000000000"));
        EXPECT_TRUE(cliente.URL().isEmpty());
        EXPECT_EQ(cliente.AppInfo()->AppName(), QStringLiteral("MORVA"));
        EXPECT_TRUE(cliente.UserID().isEmpty());
        ZUNK_Login = QStringLiteral("operador");
        // The user id follows ZUNK_Login when it is read, not when the client was created.
        EXPECT_EQ(RetornaAnalytics().UserID(), QStringLiteral("operador"));
        ZUNK_Login.clear();

        // A later creation only reads the keys.
        DefineAnalytics(nullptr);
        ASSERT_TRUE(AguardaHitsPendentes(5000));
        InicializaAnalytics();
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // The new client only reads the keys: the file stays byte-for-byte the same.
        EXPECT_EQ(arquivo.readAll(), primeiro);
        DefineAnalytics(nullptr);
    }
    EXPECT_EQ(dm, nullptr);
}

} // namespace

namespace {

TEST_F(AnalyticsTest, MeasurementIdComesFromTheSettings)
{
    // A missing, empty or blank id_medicao falls back to the default; any other value is returned
    // as written.
    const std::pair<const char*, const char*> casos[] = {
        {nullptr, "G-0000000000"},
        {"", "G-0000000000"},
        {"  ", "G-0000000000"},
        {"G-ABCDE12345", "G-ABCDE12345"},
    };
    for (const auto& [valor, esperado] : casos) {
        platform::IniFile ini(inst.iniPath());
        if (valor)
            ini.writeString(kSecao, QStringLiteral("id_medicao"), QString::fromLatin1(valor));
        else
            ini.deleteKey(kSecao, QStringLiteral("id_medicao"));
        EXPECT_EQ(IdMedicaoAnalytics(), QString::fromLatin1(esperado)) << (valor ? valor : "(missing)");
    }
}

} // namespace
