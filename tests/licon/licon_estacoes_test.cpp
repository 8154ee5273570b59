// One installation delivering into one shared folder from several
// workstations and as several system users, with runs that fail, are
// stopped or are killed, over copies of the demo: a reservation belongs to
// the run that made it, a run that gives up takes back only its own, a
// stopped run's reservations end with its installation's next run into the
// folder, a workbook another system user owns fails its record alone, and a
// backup restored in the database's place is still the installation.

#include "fixture_demo.h"

#include <QElapsedTimer>

#include <csignal>

namespace {

using namespace liconteste;

// The reservations the folder's list holds now.
int Reservas(const QString& pasta)
{
    int reservas = 0;
    for (const QJsonValue& v : EntradasDaLista(pasta))
        reservas += v.toObject().value("estado").toString() == QLatin1String("reservada") ? 1 : 0;
    return reservas;
}

// Waits until the folder's list holds a reservation, while `processo` runs.
bool AguardaReserva(const QString& pasta, QProcess& processo)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 120000) {
        if (Reservas(pasta) > 0)
            return true;
        if (processo.state() == QProcess::NotRunning)
            return false;
        processo.waitForFinished(20);
    }
    return false;
}

// The files the runs keep in the folder while they run.
QStringList ExecucoesNaPasta(const QString& pasta)
{
    return QDir(pasta).entryList({QStringLiteral(".morva-licon-planilhas.execucao.*")}, QDir::Files | QDir::Hidden);
}

// Each entry of the folder's list: the identifier of its installation and
// its state ("<id> gravada").
QMap<QString, QString> Anotacoes(const QString& pasta)
{
    QMap<QString, QString> anotacoes;
    for (const QJsonValue& v : EntradasDaLista(pasta))
        anotacoes.insert(v.toObject().value("arquivo").toString(),
                         v.toObject().value("instalacao").toObject().value("id").toString() + QLatin1Char(' ')
                             + v.toObject().value("estado").toString());
    return anotacoes;
}

// Every workbook of the folder named by the list as delivered by the
// installation `id`, and nothing else there.
QMap<QString, QString> TodasDe(const QStringList& nomes, const QString& id)
{
    QMap<QString, QString> anotacoes;
    for (const QString& nome : nomes)
        anotacoes.insert(nome, id + QStringLiteral(" gravada"));
    return anotacoes;
}

uid_t Dono(const QString& arquivo)
{
    struct stat info {};
    return ::stat(QFile::encodeName(arquivo).constData(), &info) == 0 ? info.st_uid : uid_t(-1);
}

const QRegularExpression kEnviado(QStringLiteral("^enviad[ao]\t"), QRegularExpression::MultilineOption);

// A shared folder with the sticky bit (mode 1777, as shared folders often
// are): the first user's run delivered into it, its list and lock (0644)
// are that user's; another system user's run (nobody's, of entity 2 of an
// installation of its own) may neither replace nor remove them, and needs
// not: its workbooks are delivered and the list keeps both users' entries,
// and so does the first user's next run. Before, the second user's run
// ended with "Não foi possível gravar a lista das planilhas LICON desta pasta
// (…): Operação não permitida", exit 1, delivering nothing. Needs root, to
// run the command as nobody.
TEST_F(LiconNoDemo, AnotherSystemUsersRunIntoTheFolderIsDelivered)
{
    const std::optional<Usuario> ninguem = usuarioDoSistema("nobody");
    if (!ninguem)
        GTEST_SKIP() << "o teste roda o comando como nobody: precisa de root e de setpriv";
    const QString raiz = base().pasta->path();
    const QString outra = testsupport::copiaDemo(raiz + QStringLiteral("/outra"));
    ASSERT_FALSE(outra.isEmpty());
    ASSERT_TRUE(testsupport::executa(QStringLiteral("/bin/chmod"), {"-R", "a+rwX", outra}));
    for (const QString& pasta : {raiz, saida})
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), pasta == saida ? 01777 : 0755), 0);
    const QString daPrimeira = licon::ArquivoDaLista(saida);
    const QByteArray listaDaPrimeira = testsupport::conteudo(daPrimeira);
    struct stat trava {};
    ASSERT_EQ(::stat(QFile::encodeName(saida + '/' + licon::kArquivoTrava).constData(), &trava), 0);
    EXPECT_EQ(trava.st_mode & 0777, 0644u);

    const testsupport::Execucao e = comoUsuario(*ninguem, outra, QStringLiteral("2"));
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    const QStringList novas = novasPlanilhas();
    EXPECT_EQ(novas.size(), 3) << novas.join('\n').toStdString();
    for (const QString& nome : novas) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(saida + '/' + nome).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, ninguem->uid) << nome.toStdString();
    }
    EXPECT_EQ(Donos(saida).keys(), Planilhas(saida).keys());
    EXPECT_EQ(testsupport::conteudo(daPrimeira), listaDaPrimeira);

    // The first user's next run keeps the other's entries.
    contratoComItem(QStringLiteral("0006/24"));
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    EXPECT_EQ(Planilhas(saida).size(), 10 + 3 + 2);
    EXPECT_EQ(Donos(saida).keys(), Planilhas(saida).keys());
    QDir(raiz + QStringLiteral("/outra")).removeRecursively();
}

// Two workstations of one installation on a database server, reached with
// a port ("Servidor=localhost/3050"), the second on a machine of another
// name, run at once into one folder: every record is marked once, by one of
// them, with its workbooks, named in the list as this installation's (its
// database as the server's "host/port:path", never taken for a local file);
// the other says it was delivered by the other run, and neither leaves a
// record due nor exits other than 0. Before, the slower run exited 4 with a
// wrong reason ("a situação dos itens na última sessão não se enquadra…",
// "nenhuma planilha foi gerada"), and a second workstation was refused as
// another installation. Needs the suite's server (MORVA_FB_SERVER).
TEST_F(LiconNoDemo, TwoWorkstationsOfOneServerInstallationAtOnce)
{
    liberaAPrimeiraEntrega();
    const QString estacao = segundaEstacaoNoServidor();
    if (estacao.isEmpty())
        GTEST_SKIP() << "sem o servidor Firebird dos testes (MORVA_FB_SERVER)";
    const QString servidor = qEnvironmentVariable("MORVA_FB_SERVER");
    std::unique_ptr<QProcess> runs[2] = {inicia(argumentos(base().demo, saida)),
                                         inicia(argumentos(estacao, saida), QStringLiteral("estacao-2"))};
    QString listagens[2];
    for (int i = 0; i < 2; ++i) {
        const testsupport::Execucao e = termina(*runs[i]);
        listagens[i] = e.saida;
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_FALSE(e.saida.contains(QStringLiteral("pendente\t"))) << e.saida.toStdString();
    }
    voltaAoLocal(estacao);

    // Each of the seven records marked once, by one run; the other, where it
    // met it, says the other delivered it.
    const QString ambas = listagens[0] + listagens[1];
    EXPECT_EQ(ambas.count(QRegularExpression(QStringLiteral("^enviad[ao]\t"), QRegularExpression::MultilineOption)), 7)
        << ambas.toStdString();
    for (const QString& linha : ambas.split('\n')) {
        if (linha.startsWith(QStringLiteral("entregue\t"))) {
            EXPECT_TRUE(linha.contains(QString::fromUtf8("entregue por outra execução, que o marcou como enviado ao TCE "
                                                         "em 31/12/2024")))
                << linha.toStdString();
        }
    }
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "S 31/12/2024");
    EXPECT_EQ(licitacao(1001), "S 31/12/2024");
    EXPECT_EQ(Planilhas(saida).keys(), entregues.keys());
    const QJsonArray entradas = EntradasDaLista(saida);
    ASSERT_FALSE(entradas.isEmpty());
    const QString id = IdDoBanco(base().banco);
    for (const QJsonValue& v : entradas) {
        const QJsonObject instalacao = v.toObject().value("instalacao").toObject();
        EXPECT_EQ(instalacao.value("id").toString(), id);
        EXPECT_TRUE(instalacao.value("banco").toString().startsWith(servidor + QStringLiteral("/3050:/")))
            << instalacao.value("banco").toString().toStdString();
        EXPECT_EQ(v.toObject().value("estado").toString(), "gravada");
    }
}

// Two workstations of one installation on a server run at once into one
// folder, and the second one fails: its office cannot start (it gives up
// two seconds in), or it is ended by a signal a second after the other
// started. Whichever of them reserved the names first (the other waits for
// the folder, which one run at a time writes), the first workstation
// delivers every record due, each workbook its own and named by
// the list, nothing left reserved, and exits 0; the second marks nothing,
// and a rerun of either has nothing to send. Before, in 4 of 4 rounds the
// first wrote all its workbooks yet exited 4 with every record "pendente …
// a lista das planilhas desta pasta perdeu a anotação do arquivo", the
// folder's list left empty, and every rerun refused every record. Needs the
// suite's server (MORVA_FB_SERVER).
TEST_F(LiconNoDemo, TwoWorkstationsAtOnceTheSecondFailingLeavesTheFirstsDeliveryWhole)
{
    const QString semCalc = base().pasta->filePath(QStringLiteral("soffice-que-nao-inicia"));
    testsupport::escreve(semCalc, "#!/bin/sh\nsleep 2\nexit 1\n");
    ASSERT_EQ(::chmod(QFile::encodeName(semCalc).constData(), 0755), 0);
    QProcessEnvironment semLibreOffice = QProcessEnvironment::systemEnvironment();
    semLibreOffice.insert(QStringLiteral("MORVA_SOFFICE"), semCalc);
    const QStringList nomes = entregues.keys();
    const struct {
        const char* caso;
        bool segundaReservaAntes;
        bool sinal;
    } rodadas[] = {
        {"the second reserves first, its office cannot start", true, false},
        {"the second reserves first and is ended by a signal", true, true},
        {"the first reserves first, the second's office cannot start", false, false},
        {"the first reserves first, the second is ended by a signal", false, true},
    };
    for (const auto& r : rodadas) {
        SCOPED_TRACE(r.caso);
        restaura();
        liberaAPrimeiraEntrega();
        QDir(saida).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(saida));
        const QString estacao = segundaEstacaoNoServidor();
        if (estacao.isEmpty())
            GTEST_SKIP() << "sem o servidor Firebird dos testes (MORVA_FB_SERVER)";
        std::unique_ptr<QProcess> primeira;
        std::unique_ptr<QProcess> segunda;
        auto iniciaPrimeira = [&] { primeira = inicia(argumentos(base().demo, saida)); };
        auto iniciaSegunda = [&] {
            segunda = inicia(argumentos(estacao, saida), QStringLiteral("estacao-2"), semLibreOffice);
        };
        if (r.segundaReservaAntes) {
            iniciaSegunda();
            EXPECT_TRUE(AguardaReserva(saida, *segunda));
            iniciaPrimeira();
        } else {
            iniciaPrimeira();
            EXPECT_TRUE(AguardaReserva(saida, *primeira));
            iniciaSegunda();
        }
        if (r.sinal) {
            QThread::msleep(1000);
            segunda->terminate();
        }
        const testsupport::Execucao daPrimeira = termina(*primeira);
        const testsupport::Execucao daSegunda = termina(*segunda);
        // A rerun of either, neither failing now.
        const testsupport::Execucao outraVez[2] = {termina(*inicia(argumentos(estacao, saida), QStringLiteral("estacao-2"))),
                                                   termina(*inicia(argumentos(base().demo, saida)))};
        voltaAoLocal(estacao);

        EXPECT_EQ(daPrimeira.codigo, 0) << daPrimeira.saida.toStdString() << daPrimeira.erros.toStdString();
        EXPECT_FALSE(daPrimeira.saida.contains(QStringLiteral("pendente\t"))) << daPrimeira.saida.toStdString();
        EXPECT_EQ(daPrimeira.saida.count(kEnviado), 7) << daPrimeira.saida.toStdString();
        EXPECT_EQ(daSegunda.saida.count(kEnviado), 0) << daSegunda.saida.toStdString();
        if (!r.segundaReservaAntes && !r.sinal) {
            // One run at a time writes into a folder: it waited for the
            // first to end, and then had nothing to send.
            EXPECT_EQ(daSegunda.codigo, 0) << daSegunda.saida.toStdString() << daSegunda.erros.toStdString();
            EXPECT_TRUE(daSegunda.saida.contains(QString::fromUtf8("Nada a enviar ao TCE até 31/12/2024")))
                << daSegunda.saida.toStdString();
            EXPECT_FALSE(daSegunda.saida.contains(QStringLiteral("pendente\t"))) << daSegunda.saida.toStdString();
        }
        EXPECT_EQ(Planilhas(saida).keys(), nomes);
        EXPECT_EQ(Anotacoes(saida), TodasDe(nomes, IdDoBanco(base().banco)));
        EXPECT_EQ(ExecucoesNaPasta(saida), QStringList());
        EXPECT_EQ(contrato(QStringLiteral("0001/24")), "S 31/12/2024");
        EXPECT_EQ(licitacao(1001), "S 31/12/2024");
        for (const testsupport::Execucao& e : outraVez) {
            EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
            EXPECT_TRUE(e.saida.contains(QString::fromUtf8("Nada a enviar ao TCE até 31/12/2024"))) << e.saida.toStdString();
            EXPECT_FALSE(e.saida.contains(QStringLiteral("pendente\t"))) << e.saida.toStdString();
        }
    }
}

// A run killed once it reserved its names in a folder (nothing written
// yet): its installation then delivers into another folder, and runs into
// the first one again with nothing to send, which takes back the killed
// run's reservations there; another installation then delivers into that
// folder as into an empty one. Before, the second run said "Nada a enviar"
// and left the reservations, and the other installation had nine records
// refused with "o arquivo está reservado para … de outra instalação … gere
// esta instalação em outra pasta", for good.
TEST_F(LiconNoDemo, AKilledRunsReservationsAreTakenBackByItsInstallationsNextRun)
{
    liberaAPrimeiraEntrega();
    const QString f = base().pasta->filePath(QStringLiteral("f"));
    const QString travas = base().pasta->filePath(QStringLiteral("firebird-da-morta"));
    for (const QString& pasta : {f, saida, travas}) {
        QDir(pasta).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pasta));
    }
    fecha();
    // It dies holding the database: an engine lock folder of its own.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    const std::unique_ptr<QProcess> morta = inicia(argumentos(base().demo, f), {}, ambiente);
    ASSERT_TRUE(AguardaReserva(f, *morta));
    morta->kill();
    ASSERT_TRUE(morta->waitForFinished(60000));
    abre();
    ASSERT_EQ(Reservas(f), 10);
    ASSERT_EQ(Planilhas(f).size(), 0);
    EXPECT_EQ(ExecucoesNaPasta(f).size(), 1);   // left by the killed run

    testsupport::Execucao e = comando();
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_EQ(e.saida.count(kEnviado), 7) << e.saida.toStdString();

    e = comandoEm(f);
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QString::fromUtf8("Nada a enviar ao TCE até 31/12/2024"))) << e.saida.toStdString();
    EXPECT_EQ(Reservas(f), 0);
    EXPECT_EQ(Anotacoes(f), (QMap<QString, QString>()));
    EXPECT_EQ(ExecucoesNaPasta(f), QStringList());

    const QString outra = testsupport::copiaDemo(base().pasta->filePath(QStringLiteral("outra")));
    ASSERT_FALSE(outra.isEmpty());
    fecha();
    e = termina(*inicia(argumentos(outra, f)));
    abre();
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_FALSE(e.saida.contains(QStringLiteral("pendente\t"))) << e.saida.toStdString();
    EXPECT_EQ(Planilhas(f).keys(), entregues.keys());
    EXPECT_EQ(Anotacoes(f), TodasDe(entregues.keys(), IdDoBanco(outra + QStringLiteral("/ARQ2024/ZUNK2024.FDB"))));
    QDir(outra).removeRecursively();
}

// One installation, two system users, a sticky shared folder (mode 1777):
// the first user delivered every record; a tender and a contract are
// released, and the first user takes the tender's workbook and one of the
// contract's out of the folder. The second user's run delivers the tender
// and leaves the contract due, naming the first user, what the system said
// and what to do, and writes none of the contract's workbooks (so they are
// not split between the two users); exit 4. The first user's run then
// delivers the contract: together they deliver every record. Before, the
// second user's run stopped at the contract with "Não foi possível salvar a
// planilha … Operação não permitida", exit 1, nothing marked, and each
// user's run then failed on the other's file. Needs root, to run the
// command as nobody and as daemon.
TEST_F(LiconNoDemo, TwoSystemUsersOfOneInstallationInAStickyFolderDeliverEveryRecord)
{
    const std::optional<Usuario> primeiro = usuarioDoSistema("nobody");
    const std::optional<Usuario> segundo = usuarioDoSistema("daemon");
    if (!primeiro || !segundo)
        GTEST_SKIP() << "o teste roda o comando como nobody e como daemon: precisa de root e de setpriv";
    // The first user's delivery, in a sticky folder; the installation open to both.
    ASSERT_TRUE(testsupport::executa(QStringLiteral("/bin/chown"),
                                     {"-R", QStringLiteral("%1:%2").arg(primeiro->uid).arg(primeiro->gid), saida}));
    ASSERT_TRUE(testsupport::executa(QStringLiteral("/bin/chmod"), {"-R", "a+rwX", base().demo}));
    ASSERT_EQ(::chmod(QFile::encodeName(saida).constData(), 01777), 0);

    sql("update CADLICITACAO set ENVIOU_TCE = null, DTENVIO_TCE = null where NLICITACAO = 1001");
    ASSERT_TRUE(desbloqueia(QStringLiteral("0001/24")));
    QString daLicitacao;
    for (const QString& nome : entregues.keys())
        if (nome.endsWith(QStringLiteral("_1001.xls")))
            daLicitacao = nome;
    ASSERT_FALSE(daLicitacao.isEmpty());
    const QString itens = QStringLiteral("Contrato_por_itens_2024_12_0001_24.xls");
    const QString lotes = QStringLiteral("Contrato_por_lotes_2024_12_0001_24.xls");
    for (const QString& tirada : {daLicitacao, itens})
        ASSERT_TRUE(QFile::remove(saida + '/' + tirada));

    testsupport::Execucao e = comoUsuario(*segundo, base().demo);
    EXPECT_EQ(e.codigo, 4) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("enviada\tlicitacao\t'1001'\n"))) << e.saida.toStdString();
    EXPECT_TRUE(e.saida.contains(
        QString::fromUtf8("pendente\tcontrato\t'0001/24'\tContrato '0001/24': %1: o arquivo é do usuário nobody e esta "
                          "pasta só deixa o dono de um arquivo substituí-lo (Operação não permitida): gere este registro "
                          "como nobody, ou peça a nobody que tire o arquivo da pasta, ou gere em outra pasta")
            .arg(lotes)))
        << e.saida.toStdString();
    EXPECT_FALSE(QFileInfo::exists(saida + '/' + itens));
    EXPECT_EQ(Dono(saida + '/' + daLicitacao), segundo->uid);
    EXPECT_EQ(licitacao(1001), "S 31/12/2024");
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "- ");

    e = comoUsuario(*primeiro, base().demo);
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("enviado\tcontrato\t'0001/24'\n"))) << e.saida.toStdString();
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "S 31/12/2024");
    for (const QString& nome : {itens, lotes})
        EXPECT_EQ(Dono(saida + '/' + nome), primeiro->uid) << nome.toStdString();
    EXPECT_EQ(Planilhas(saida).keys(), entregues.keys());
    EXPECT_EQ(Anotacoes(saida), TodasDe(entregues.keys(), IdDoBanco(base().banco)));
}

// The installation's database restored from a backup made before its first
// LICON run, at its very path (after a damaged disk): it keeps no
// identifier, and the folder's list names its path and CNPJs; it is that
// installation, takes its identifier again and delivers into its folder as
// before, every workbook its own. Before, every record was left due as
// another installation's ("… de outra instalação (CNPJ <its own>, banco
// <its own path>) … gere esta instalação em outra pasta"), exit 4.
TEST_F(LiconNoDemo, ARestoredBackupAtItsOwnPathDeliversIntoItsFolderAgain)
{
    const QString id = IdDoBanco(base().banco);
    ASSERT_FALSE(id.isEmpty());
    const QString antes = testsupport::copiaDemo(base().pasta->filePath(QStringLiteral("antes")));
    ASSERT_FALSE(antes.isEmpty());
    fecha();
    ASSERT_TRUE(Copia(antes + QStringLiteral("/ARQ2024/ZUNK2024.FDB"), base().banco));
    abre();
    ASSERT_EQ(IdDoBanco(base().banco), QString());
    const QStringList nomes = entregues.keys();
    entregues.clear();   // each is written again

    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    EXPECT_EQ(marcados().size(), 7) << marcados().join('\n').toStdString();
    EXPECT_EQ(pendentes(), QStringList());
    EXPECT_EQ(IdDoBanco(base().banco), id);
    EXPECT_EQ(Planilhas(saida).keys(), nomes);
    EXPECT_EQ(Anotacoes(saida), TodasDe(nomes, id));
    QDir(antes).removeRecursively();
}

// The installation's database, on the suite's server, restored at its very
// file from a backup made before its first LICON run, the backup run first
// from another workstation than the one that delivered into the folder,
// which names the server otherwise ("localhost", "127.0.0.1/3050", the
// port written or not): it is that installation, takes its identifier
// again and delivers into its folder, every workbook its own, and the
// first workstation then has nothing to send. Before, the second
// workstation left every record due as another installation's ("… de
// outra instalação (CNPJ <its own>, banco localhost/3091:/…/ZUNK2024.FDB) …
// gere esta instalação em outra pasta"), exit 4, and kept a new
// identifier, so the first workstation failed the same way from then on.
// Needs the suite's server (MORVA_FB_SERVER).
TEST_F(LiconNoDemo, ARestoredBackupDeliversIntoItsFolderWhicheverWorkstationRunsFirst)
{
    if (qEnvironmentVariable("MORVA_FB_SERVER") != QLatin1String("localhost"))
        GTEST_SKIP() << "sem o servidor Firebird dos testes neste computador (MORVA_FB_SERVER=localhost)";
    const QString copia = testsupport::copiaDemo(base().pasta->filePath(QStringLiteral("antes")));
    ASSERT_FALSE(copia.isEmpty());
    const QString antes = copia + QStringLiteral("/ARQ2024/ZUNK2024.FDB");
    ASSERT_EQ(IdDoBanco(antes), QString());
    const QString f = base().pasta->filePath(QStringLiteral("f"));
    const struct {
        const char* entrega;   // how the workstation that delivers names the server
        const char* restaurado;   // and the one that runs the restored backup first
    } rodadas[] = {
        {"localhost", "127.0.0.1/3050"},
        {"127.0.0.1", "localhost/3050"},
    };
    for (const auto& r : rodadas) {
        SCOPED_TRACE(std::string(r.entrega) + " then " + r.restaurado);
        fecha();
        ASSERT_TRUE(Copia(antes, base().banco));
        QDir(f).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(f));
        const QString entrega = estacaoNoServidor(QString::fromLatin1(r.entrega), QStringLiteral("estacao-entrega"));
        const QString restaurado = estacaoNoServidor(QString::fromLatin1(r.restaurado), QStringLiteral("estacao-backup"));

        testsupport::Execucao e = termina(*inicia(argumentos(entrega, f)));
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_EQ(e.saida.count(kEnviado), 7) << e.saida.toStdString();
        const QString id = IdDoBanco(base().banco);
        ASSERT_FALSE(id.isEmpty());
        const QStringList nomes = Planilhas(f).keys();
        ASSERT_EQ(nomes.size(), 10);

        // The backup put back at the same file; the other workstation first.
        ASSERT_TRUE(Copia(antes, base().banco));
        e = termina(*inicia(argumentos(restaurado, f)));
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_FALSE(e.saida.contains(QStringLiteral("pendente\t"))) << e.saida.toStdString();
        EXPECT_EQ(e.saida.count(kEnviado), 7) << e.saida.toStdString();
        EXPECT_EQ(IdDoBanco(base().banco), id);
        EXPECT_EQ(Planilhas(f).keys(), nomes);
        EXPECT_EQ(Anotacoes(f), TodasDe(nomes, id));

        e = termina(*inicia(argumentos(entrega, f)));
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE(e.saida.contains(QString::fromUtf8("Nada a enviar ao TCE até 31/12/2024"))) << e.saida.toStdString();
        EXPECT_EQ(Anotacoes(f), TodasDe(nomes, id));
        for (const QString& estacao : {entrega, restaurado})
            QDir(estacao).removeRecursively();
    }
    restaura();
    QDir(copia).removeRecursively();
}

// A run ended by SIGTERM (a logout, a service manager), SIGINT (Ctrl+C) or
// SIGHUP (its terminal closed) once it reserved its names in a folder (its
// office still starting) takes them back as "Cancelar" does, and ends as
// the signal ends a program, leaving no file of its run; another
// installation then delivers into the folder as into an empty one. Before,
// its entries stayed "reservada" and the other installation had its records
// "pendente" ("… numa execução que parou sem entregá-la …"), exit 4.
TEST_F(LiconNoDemo, ARunEndedByASignalTakesBackItsReservations)
{
    liberaAPrimeiraEntrega();
    const QString semCalc = base().pasta->filePath(QStringLiteral("soffice-que-demora"));
    testsupport::escreve(semCalc, "#!/bin/sh\nexec sleep 60\n");
    ASSERT_EQ(::chmod(QFile::encodeName(semCalc).constData(), 0755), 0);
    const QString outra = testsupport::copiaDemo(base().pasta->filePath(QStringLiteral("outra")));
    ASSERT_FALSE(outra.isEmpty());
    const QString f = base().pasta->filePath(QStringLiteral("f"));
    const QString travas = base().pasta->filePath(QStringLiteral("firebird-do-sinal"));
    const struct {
        const char* nome;
        int sinal;
    } sinais[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const auto& s : sinais) {
        SCOPED_TRACE(s.nome);
        for (const QString& pasta : {f, travas}) {
            QDir(pasta).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(pasta));
        }
        fecha();
        // It ends holding the database: an engine lock folder of its own.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
        ambiente.insert(QStringLiteral("MORVA_SOFFICE"), semCalc);
        const std::unique_ptr<QProcess> run = inicia(argumentos(base().demo, f), {}, ambiente);
        ASSERT_TRUE(AguardaReserva(f, *run));
        ASSERT_EQ(Reservas(f), 10);
        ASSERT_EQ(::kill(pid_t(run->processId()), s.sinal), 0);
        ASSERT_TRUE(run->waitForFinished(60000));
        EXPECT_EQ(run->exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(Reservas(f), 0);
        EXPECT_EQ(ExecucoesNaPasta(f), QStringList());
        EXPECT_EQ(Planilhas(f).size(), 0);

        const testsupport::Execucao e = termina(*inicia(argumentos(outra, f)));
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_FALSE(e.saida.contains(QStringLiteral("pendente\t"))) << e.saida.toStdString();
        EXPECT_EQ(e.saida.count(kEnviado), 7) << e.saida.toStdString();
        EXPECT_EQ(Planilhas(f).keys(), entregues.keys());
        EXPECT_EQ(Anotacoes(f), TodasDe(entregues.keys(), IdDoBanco(outra + QStringLiteral("/ARQ2024/ZUNK2024.FDB"))));
        {
            // Due again in the other installation, for the next signal.
            testsupport::OpenDb daOutra(outra + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
            daOutra.exec(QStringLiteral("update CONTRATOS set ENVIOU_TCE = null, DTENVIO_TCE = null "
                                        "where DTENVIO_TCE = '2024-12-31'"));
            daOutra.exec(QStringLiteral("update CADLICITACAO set ENVIOU_TCE = null, DTENVIO_TCE = null "
                                        "where DTENVIO_TCE = '2024-12-31'"));
        }
        abre();
    }
    QDir(outra).removeRecursively();
}

} // namespace
