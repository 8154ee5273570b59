// A LICON folder shared by installations, system users and runs at once,
// without Calc nor a database: the folder's list of owners, its lock and its
// generations. A name is reserved for one record of one installation before
// its workbook is written, and refused to every other while that
// installation reserved it or its workbook is there; a workbook no entry
// accounts for is nobody's this run may assume; the list's entries are input
// from anyone who may write the folder and only plain workbooks of the
// folder are followed; a change of the list is never half-written and needs
// no more than the right to create files in the folder; runs reserving at
// once get what they get one after the other.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "court_exports/LiconArquivos.h"
#include "court_exports/LiconExecucoes.h"
#include "court_exports/LiconInstalacao.h"
#include "court_exports/LiconLista.h"
#include "platform/errors.h"
#include "platform/replacingfile.h"

namespace {

using licon::DonosDasPlanilhas;
using licon::InstalacaoLicon;
using licon::RegistroLicon;

const InstalacaoLicon kEsta{QStringLiteral("id-a"), QStringLiteral("11111111000111"), QStringLiteral("pc1:/dados/A.FDB"),
                            QStringLiteral("pc1:/dados/A.FDB")};
const InstalacaoLicon kOutra{QStringLiteral("id-b"), QStringLiteral("22222222000122"), QStringLiteral("pc1:/dados/B.FDB"),
                             QStringLiteral("pc1:/dados/B.FDB")};
const RegistroLicon kContrato{RegistroLicon::Tipo::Contrato, QStringLiteral("001/24"), QStringLiteral("Contrato '001/24'")};
const RegistroLicon kOutroContrato{RegistroLicon::Tipo::Contrato, QStringLiteral("002/24"),
                                   QStringLiteral("Contrato '002/24'")};
const QString kNome = QStringLiteral("Contrato_por_itens_2024_12_001_24.xls");
const QString kTireOuOutraPasta = QString::fromUtf8("se for desta instalação, tire-o da pasta e gere de novo; se for "
                                                    "de outra, gere esta em outra pasta");

bool Escreve(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)");
}

mode_t Modo(const QString& caminho)
{
    struct stat info {};
    return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A list entry: of this version (an installation with its identifier), of
// the version before (an installation without one) or of the one before it
// (none).
QJsonObject Entrada(const QString& arquivo, const RegistroLicon& registro, const InstalacaoLicon* instalacao,
                    bool comId = true, const char* estado = nullptr)
{
    QJsonObject item{{"arquivo", arquivo}, {"tipo", "contrato"}, {"chave", registro.chave}, {"registro", registro.rotulo}};
    if (instalacao) {
        QJsonObject dados{{"cnpj", instalacao->cnpj}, {"banco", instalacao->banco}};
        if (comId)
            dados.insert("id", instalacao->id);
        if (instalacao->lugar.conhecido())
            dados.insert("lugar", QJsonObject{{"caminho", instalacao->lugar.caminho},
                                              {"porta", instalacao->lugar.porta},
                                              {"maquina", instalacao->lugar.maquina},
                                              {"enderecos", QJsonArray::fromStringList(instalacao->lugar.enderecos)}});
        item.insert("instalacao", dados);
    }
    if (estado) {
        item.insert("estado", estado);
        item.insert("reservada_em", "2025-12-16T10:00:00");
    }
    return item;
}

// A reservation of `registro` of `instalacao` by the run `execucao`, made
// `horas` ago; `comArquivo` when that run kept its file in the folder.
QJsonObject Reserva(const QString& arquivo, const RegistroLicon& registro, const InstalacaoLicon& instalacao,
                    const QString& execucao, double horas, bool comArquivo)
{
    QJsonObject item = Entrada(arquivo, registro, &instalacao, true, "reservada");
    item.insert("execucao", execucao);
    item.insert("reservada_em",
                QDateTime::currentDateTimeUtc().addSecs(-qint64(horas * 3600)).toString(Qt::ISODate));
    item.insert("execucao_de", "fulano em pc2");
    if (comArquivo)
        item.insert("arquivo_da_execucao", licon::ArquivoDaExecucao(execucao));
    return item;
}

// A run of `instalacao` that delivers the workbook `nome` of `registro`
// into `pasta`: reserved, written, confirmed. Answers 0 when it did.
int Entrega(const QString& pasta, const InstalacaoLicon& instalacao, const RegistroLicon& registro, const QString& nome)
{
    DonosDasPlanilhas donos(pasta, instalacao);
    if (donos.reserva({{registro, nome}}) != QStringList({""}))
        return 2;
    if (!Escreve(pasta + QLatin1Char('/') + nome, "entregue"))
        return 3;
    QString motivo = QStringLiteral("?");
    donos.emSessao([&] {
        motivo = donos.confirma({registro, nome});
        donos.liberaReservas();
    });
    return motivo.isEmpty() ? 0 : 4;
}

// Runs `corpo` in a child process (as `usuario` when given) and answers its
// exit status; a platform::Error there is printed and exits 1.
int NoFilho(const std::function<int()>& corpo, const passwd* usuario = nullptr)
{
    const pid_t filho = ::fork();
    if (filho == 0) {
        int codigo = 3;
        if (!usuario || (::setgid(usuario->pw_gid) == 0 && ::setuid(usuario->pw_uid) == 0)) {
            try {
                codigo = corpo();
            } catch (const platform::Error& e) {
                std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
                codigo = 1;
            }
        }
        ::_exit(codigo);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

class PastaLicon : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString caminho(const QString& nome) const { return dir.path() + QLatin1Char('/') + nome; }

    // The folder emptied, with a list of the version before holding `entradas`.
    void lista(const QJsonArray& entradas)
    {
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        ASSERT_TRUE(Escreve(caminho(licon::kArquivoDonos), QJsonDocument(QJsonObject{{"planilhas", entradas}}).toJson()));
    }
    QJsonArray entradas() const
    {
        return QJsonDocument::fromJson(Le(licon::ArquivoDaLista(dir.path()))).object().value("planilhas").toArray();
    }
    QStringList arquivosDaLista() const
    {
        QStringList nomes;
        for (const QJsonValue& v : entradas())
            nomes << v.toObject().value("arquivo").toString();
        return nomes;
    }
    QString donoNaLista(const QString& nome) const
    {
        for (const QJsonValue& v : entradas())
            if (v.toObject().value("arquivo").toString() == nome)
                return v.toObject().value("instalacao").toObject().value("id").toString();
        return {};
    }
    // Reserves `nome` for `registro` of `instalacao` and answers why not.
    QString reserva(const QString& nome, const RegistroLicon& registro, const InstalacaoLicon& instalacao = kEsta)
    {
        return DonosDasPlanilhas(dir.path(), instalacao).reserva({{registro, nome}}).value(0);
    }

    QTemporaryDir dir;
};

// Who may write a name, for the record 001/24 of this installation: only its
// own entry (of this version, or of the version before when it names this
// database as that version would), or a name that is free. A refusal leaves
// the list as it was and says what the user can do, never to remove the
// protection.
TEST_F(PastaLicon, ANameIsReservedOnlyForItsOwnRecordOfItsOwnInstallation)
{
    const InstalacaoLicon outroMunicipio{kEsta.id, QStringLiteral("33333333000133"), kEsta.banco, {}};
    const InstalacaoLicon movida{{}, kEsta.cnpj, QStringLiteral("pc9:/antigo/A.FDB"), {}};
    const struct {
        const char* caso;
        QJsonArray lista;
        bool arquivo;   // the workbook is in the folder
        QString recusa; // empty: reserved
    } casos[] = {
        {"its own", {Entrada(kNome, kContrato, &kEsta)}, true, {}},
        {"its own, as the version before wrote it here", {Entrada(kNome, kContrato, &kEsta, false)}, true, {}},
        {"another installation's record of the same code", {Entrada(kNome, kContrato, &kOutra)}, true,
         QString::fromUtf8("o arquivo já guarda a planilha de Contrato '001/24' de outra instalação (CNPJ "
                           "22222222000122, banco pc1:/dados/B.FDB) e não será substituído: gere esta instalação em "
                           "outra pasta")},
        {"another installation's reservation, its workbook not written yet, its run stopped",
         {Entrada(kNome, kContrato, &kOutra, true, "reservada")}, false,
         QString::fromUtf8("o arquivo está reservado para a planilha de Contrato '001/24' de outra instalação (CNPJ "
                           "22222222000122, banco pc1:/dados/B.FDB) desde 16/12/2025 10:00, numa execução que parou "
                           "sem entregá-la; a reserva acaba quando aquela instalação gerar de novo nesta pasta, e até "
                           "lá o arquivo não será usado: gere aquela instalação de novo nesta pasta, ou esta em outra "
                           "pasta")},
        {"a copy of this database given other CNPJs", {Entrada(kNome, kContrato, &outroMunicipio)}, true,
         QString::fromUtf8("o arquivo já guarda a planilha de Contrato '001/24' de outra instalação (CNPJ "
                           "33333333000133, banco pc1:/dados/A.FDB) e não será substituído: gere esta instalação em "
                           "outra pasta")},
        {"another installation's workbook, gone since", {Entrada(kNome, kContrato, &kOutra)}, false, {}},
        {"another record of this installation", {Entrada(kNome, kOutroContrato, &kEsta)}, true,
         QString::fromUtf8("o arquivo já guarda a planilha de Contrato '002/24' e não será substituído")},
        {"an entry of a version that named no installation", {Entrada(kNome, kContrato, nullptr)}, true,
         QString::fromUtf8("o arquivo já guarda a planilha de Contrato '001/24' anotada por uma versão anterior do "
                           "programa, que não dizia a instalação, e não será substituído: ")
             + kTireOuOutraPasta},
        {"an entry of the version before, its database moved since", {Entrada(kNome, kContrato, &movida, false)}, true,
         QString::fromUtf8("o arquivo já guarda a planilha de Contrato '001/24' de outra instalação (CNPJ "
                           "11111111000111, banco pc9:/antigo/A.FDB), ou desta, anotada antes de o banco mudar de "
                           "lugar, de máquina ou de nome, e não será substituído: ")
             + kTireOuOutraPasta},
        {"a workbook no entry accounts for", {Entrada("Contrato_por_itens_2024_12_009_24.xls", kOutroContrato, &kOutra)},
         true,
         QString::fromUtf8("o arquivo já está na pasta e a lista das planilhas desta pasta não diz de quem é: pode ser "
                           "de outra instalação que gera nesta pasta (a lista conhece: CNPJ 22222222000122, banco "
                           "pc1:/dados/B.FDB), ou desta, gravado antes de a pasta ter lista ou depois de a lista se "
                           "perder; não será substituído: ")
             + kTireOuOutraPasta},
        {"a free name", {}, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        lista(c.lista);
        if (c.arquivo) {
            ASSERT_TRUE(Escreve(caminho(kNome), "de antes"));
        }
        EXPECT_EQ(reserva(kNome, kContrato), c.recusa);
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(licon::ArquivoDaLista(dir.path()), caminho(licon::kArquivoDonos));
            EXPECT_EQ(entradas(), c.lista);
        } else {
            EXPECT_EQ(donoNaLista(kNome), kEsta.id);
        }
        if (c.arquivo) {
            EXPECT_EQ(Le(caminho(kNome)), "de antes");
        }
    }
}

// A workbook written on a name reserved is confirmed for its record; one the
// run did not write is given back (to the record's earlier workbook, when
// one is there). Another installation meanwhile is refused either way.
TEST_F(PastaLicon, AReservationIsConfirmedOnceWrittenOrGivenBack)
{
    const QString velho = QStringLiteral("Contrato_por_lotes_2024_12_001_24.xls");
    const QString nunca = QStringLiteral("Contrato_por_itens_2024_12_002_24.xls");
    lista({Entrada(velho, kContrato, &kEsta)});
    ASSERT_TRUE(Escreve(caminho(velho), "de antes"));
    DonosDasPlanilhas donos(dir.path(), kEsta);
    EXPECT_EQ(donos.reserva({{kContrato, kNome}, {kContrato, velho}, {kOutroContrato, nunca}}),
              QStringList({"", "", ""}));
    const QString deOutra = reserva(kNome, kContrato, kOutra);
    EXPECT_TRUE(deOutra.startsWith(QString::fromUtf8("o arquivo está reservado para a planilha de Contrato '001/24' de "
                                                     "outra instalação (CNPJ 11111111000111")))
        << deOutra.toStdString();
    ASSERT_TRUE(Escreve(caminho(kNome), "nova"));
    QString confirmada, semArquivo;
    donos.emSessao([&] {
        confirmada = donos.confirma({kContrato, kNome});
        semArquivo = donos.confirma({kOutroContrato, nunca});
        donos.liberaReservas();
    });
    EXPECT_EQ(confirmada, QString());
    EXPECT_EQ(semArquivo, QString::fromUtf8("o arquivo não está mais na pasta"));
    QMap<QString, QString> estados;
    for (const QJsonValue& v : entradas())
        estados.insert(v.toObject().value("arquivo").toString(), v.toObject().value("estado").toString());
    EXPECT_EQ(estados, (QMap<QString, QString>{{kNome, "gravada"}, {velho, "gravada"}}));
}

// Two runs of one installation (two workstations) reserve the same name:
// the second never takes over the first's reservation while the first
// runs; it is told the workbook is being written by the other run, and when
// it gives up (no LibreOffice, "Cancelar", a failure) it takes back only
// what it reserved itself. The first then confirms its workbook as its own.
// Before, the second wrote its run over the first's entry and, giving up,
// took it back: the first's workbook lost its entry ("a lista das planilhas
// desta pasta perdeu a anotação do arquivo") and its record stayed due.
TEST_F(PastaLicon, ARunThatGivesUpTakesBackOnlyItsOwnReservations)
{
    lista({});
    const QString daSegunda = QStringLiteral("Contrato_por_itens_2024_12_002_24.xls");
    auto estados = [&] {
        QMap<QString, QString> mapa;
        for (const QJsonValue& v : entradas())
            mapa.insert(v.toObject().value("arquivo").toString(), v.toObject().value("estado").toString());
        return mapa;
    };
    DonosDasPlanilhas primeira(dir.path(), kEsta);
    ASSERT_EQ(primeira.reserva({{kContrato, kNome}}), QStringList({""}));
    {
        DonosDasPlanilhas segunda(dir.path(), kEsta);
        const QStringList motivos = segunda.reserva({{kContrato, kNome}, {kOutroContrato, daSegunda}});
        ASSERT_EQ(motivos.size(), 2);
        EXPECT_TRUE(motivos[0].startsWith(QString::fromUtf8("está sendo gravado por outra execução desta instalação "
                                                            "(desde ")))
            << motivos[0].toStdString();
        EXPECT_TRUE(motivos[0].endsWith(QStringLiteral(", por %1)").arg(licon::QuemExecuta()))) << motivos[0].toStdString();
        EXPECT_EQ(motivos[1], QString());
        EXPECT_TRUE(segunda.emOutraExecucao(kNome));
        EXPECT_FALSE(segunda.emOutraExecucao(daSegunda));
        EXPECT_EQ(estados(), (QMap<QString, QString>{{kNome, "reservada"}, {daSegunda, "reservada"}}));
        segunda.desisteDasReservas();
    }
    EXPECT_EQ(estados(), (QMap<QString, QString>{{kNome, "reservada"}}));
    ASSERT_TRUE(Escreve(caminho(kNome), "da primeira"));
    QString confirmada = QStringLiteral("?");
    primeira.emSessao([&] {
        confirmada = primeira.confirma({kContrato, kNome});
        primeira.liberaReservas();
    });
    EXPECT_EQ(confirmada, QString());
    EXPECT_EQ(estados(), (QMap<QString, QString>{{kNome, "gravada"}}));
    EXPECT_EQ(Le(caminho(kNome)), "da primeira");
}

// A reservation whose run stopped without taking it back (killed, its
// machine switched off) is taken back by the next run of its installation
// into the folder, even one with nothing to deliver: a workbook at its name
// stays its record's, a name without one is free again, and the run's file
// goes once no reservation names it. Another installation's stays; this
// installation is told whether that one's run still runs, and what ends its
// reservation. A run still running keeps all of it. Before, such a
// reservation was never taken back, and another installation was told to
// go to another folder for good.
TEST_F(PastaLicon, AStoppedRunsReservationsAreTakenBackByItsInstallationsNextRun)
{
    const QString outroNome = QStringLiteral("Contrato_por_itens_2024_12_002_24.xls");
    const QString daOutra = QStringLiteral("Contrato_por_itens_2024_12_003_24.xls");
    const QString execucao = QStringLiteral("11111111-2222-3333-4444-555555555555");
    const QString execucaoDaOutra = QStringLiteral("66666666-7777-8888-9999-000000000000");
    const QString parou = QString::fromUtf8("numa execução que parou sem entregá-la; a reserva acaba quando aquela "
                                            "instalação gerar de novo nesta pasta");
    const QString gerando = QString::fromUtf8("numa execução que ainda está gerando nesta pasta, e não será usado");
    const QString talvez = QString::fromUtf8("numa execução que pode ter parado (não há como saber daqui se ela ainda "
                                             "gera); a reserva acaba quando aquela instalação gerar de novo nesta "
                                             "pasta, ou 12 horas depois de feita");
    enum Arquivo { Nenhum, Solto, Travado };
    const struct {
        const char* caso;
        bool comArquivo;   // the runs said they kept their file in the folder
        Arquivo arquivos;  // what stands there
        double horas;      // since they reserved
        bool paradas;
        QString comoOutra;
    } casos[] = {
        {"killed: its file left unlocked", true, Solto, 0.1, true, parou},
        {"its file gone", true, Nenhum, 0.1, true, parou},
        {"a version that kept no file, a day ago", false, Nenhum, 24, true, parou},
        {"still running: its file locked", true, Travado, 0.1, false, gerando},
        {"a version that kept no file, an hour ago", false, Nenhum, 1, false, talvez},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        lista({Reserva(kNome, kContrato, kEsta, execucao, c.horas, c.comArquivo),
               Reserva(outroNome, kOutroContrato, kEsta, execucao, c.horas, c.comArquivo),
               Reserva(daOutra, kContrato, kOutra, execucaoDaOutra, c.horas, c.comArquivo)});
        ASSERT_TRUE(Escreve(caminho(kNome), "escrita antes de parar"));
        std::unique_ptr<licon::ExecucaoNaPasta> travadas[2];
        for (int i = 0; i < 2 && c.arquivos != Nenhum; ++i) {
            const QString id = i == 0 ? execucao : execucaoDaOutra;
            if (c.arquivos == Travado) {
                travadas[i] = std::make_unique<licon::ExecucaoNaPasta>(dir.path(), id);
                ASSERT_TRUE(travadas[i]->marca());
            } else {
                ASSERT_TRUE(Escreve(caminho(licon::ArquivoDaExecucao(id)), ""));
            }
        }
        const QJsonArray antes = entradas();

        // This installation's next run, with nothing to deliver.
        EXPECT_EQ(DonosDasPlanilhas(dir.path(), kEsta).reserva({}), QStringList());
        QMap<QString, QString> estados;
        for (const QJsonValue& v : entradas())
            estados.insert(v.toObject().value("arquivo").toString(), v.toObject().value("estado").toString());
        if (c.paradas) {
            EXPECT_EQ(estados, (QMap<QString, QString>{{kNome, "gravada"}, {daOutra, "reservada"}}));
            EXPECT_EQ(donoNaLista(kNome), kEsta.id);
        } else {
            EXPECT_EQ(entradas(), antes);
        }
        if (c.arquivos == Solto) {
            EXPECT_FALSE(QFileInfo::exists(caminho(licon::ArquivoDaExecucao(execucao))));
            EXPECT_TRUE(QFileInfo::exists(caminho(licon::ArquivoDaExecucao(execucaoDaOutra))));
        }
        EXPECT_EQ(Le(caminho(kNome)), "escrita antes de parar");

        // The other installation's reservation, as this one meets it.
        const QString motivo = reserva(daOutra, kContrato);
        EXPECT_TRUE(motivo.startsWith(QString::fromUtf8("o arquivo está reservado para a planilha de Contrato '001/24' de "
                                                        "outra instalação (CNPJ 22222222000122, banco "
                                                        "pc1:/dados/B.FDB) desde ")))
            << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QStringLiteral(", por fulano em pc2, ") + c.comoOutra)) << motivo.toStdString();
    }
}

// The list's entries are written by anyone who may write the folder. One
// that names no plain workbook of the folder itself (another folder, "..",
// an absolute path, a program's file, no workbook's name) or says it badly is
// refused with its reason and never followed: the files outside, and the
// one a link leads to, stay. The next generation leaves the refused out.
TEST_F(PastaLicon, OnlyPlainWorkbooksOfTheFolderAreFollowed)
{
    const QString pasta = caminho("pasta");
    ASSERT_TRUE(QDir().mkpath(pasta));
    for (const char* fora : {"fora.xls", "absoluta.xls", "alvo.xls"})
        ASSERT_TRUE(Escreve(caminho(fora), "de fora"));
    ASSERT_TRUE(QDir().mkpath(pasta + "/sub"));
    ASSERT_TRUE(Escreve(pasta + "/sub/x.xls", "sub"));
    const QString link = QStringLiteral("Contrato_por_itens_2024_12_velho.xls");
    ASSERT_TRUE(QFile::link(caminho("alvo.xls"), pasta + '/' + link));
    const QString repetida = QStringLiteral("Contrato_por_lotes_2024_12_001_24.xls");
    QJsonObject semChave = Entrada("Contrato_por_itens_2024_12_003_24.xls", kContrato, &kEsta);
    semChave.remove("chave");
    QJsonObject instalacaoRuim = Entrada("Contrato_por_itens_2024_12_004_24.xls", kContrato, &kEsta);
    instalacaoRuim.insert("instalacao", QJsonObject{{"cnpj", 1}});
    // A run's file is named by its identifier, never by the entry.
    QJsonObject execucaoRuim = Reserva("Contrato_por_itens_2024_12_006_24.xls", kContrato, kEsta,
                                       "00000000-0000-0000-0000-000000000001", 0, true);
    execucaoRuim.insert("arquivo_da_execucao", "../fora.xls");
    const QJsonArray anotadas{Entrada("../fora.xls", kContrato, &kEsta),
                              Entrada(caminho("absoluta.xls"), kContrato, &kEsta),
                              Entrada("sub/x.xls", kContrato, &kEsta),
                              Entrada(licon::kArquivoTrava, kContrato, &kEsta),
                              Entrada("Contrato_por_itens_2024_12_001_24.ods", kContrato, &kEsta),
                              Entrada(QStringLiteral("Contrato_por_itens_\t.xls"), kContrato, &kEsta),
                              semChave,
                              instalacaoRuim,
                              Entrada("Contrato_por_itens_2024_12_005_24.xls", kContrato, &kEsta, true, "perdida"),
                              Entrada(repetida, kContrato, &kEsta),
                              Entrada(repetida, kContrato, &kOutra),
                              Entrada(link, kContrato, &kEsta),
                              "texto",
                              execucaoRuim};
    ASSERT_TRUE(Escreve(pasta + '/' + licon::kArquivoDonos, QJsonDocument(QJsonObject{{"planilhas", anotadas}}).toJson()));

    DonosDasPlanilhas donos(pasta, kEsta);
    EXPECT_EQ(donos.recusadas(),
              QStringList({QString::fromUtf8("anotação 1 (arquivo \"../fora.xls\"): sai da pasta por \"..\""),
                           QString::fromUtf8("anotação 2 (arquivo \"%1\"): é um caminho absoluto").arg(caminho("absoluta.xls")),
                           QString::fromUtf8("anotação 3 (arquivo \"sub/x.xls\"): é de outra pasta (tem \"/\")"),
                           QString::fromUtf8("anotação 4 (arquivo \".morva-licon-planilhas.trava\"): não é o nome de "
                                             "uma planilha do LICON"),
                           QString::fromUtf8("anotação 5 (arquivo \"Contrato_por_itens_2024_12_001_24.ods\"): não é o "
                                             "nome de uma planilha do LICON"),
                           QString::fromUtf8("anotação 6 (arquivo \"Contrato_por_itens_ .xls\"): tem caracteres de "
                                             "controle"),
                           QString::fromUtf8("anotação 7 (arquivo \"Contrato_por_itens_2024_12_003_24.xls\"): não diz o "
                                             "registro"),
                           QString::fromUtf8("anotação 8 (arquivo \"Contrato_por_itens_2024_12_004_24.xls\"): não diz de "
                                             "qual instalação é"),
                           QString::fromUtf8("anotação 9 (arquivo \"Contrato_por_itens_2024_12_005_24.xls\"): tem um "
                                             "estado desconhecido"),
                           QString::fromUtf8("anotação 10 (arquivo \"%1\"): outra anotação diz o mesmo arquivo").arg(repetida),
                           QString::fromUtf8("anotação 11 (arquivo \"%1\"): outra anotação diz o mesmo arquivo").arg(repetida),
                           QString::fromUtf8("anotação 13 (arquivo \"\"): não é uma anotação de planilha"),
                           QString::fromUtf8("anotação 14 (arquivo \"Contrato_por_itens_2024_12_006_24.xls\"): não diz "
                                             "bem a execução que a reservou")}));
    // The record delivered under its name: what the entries name is never
    // removed, and the link is refused.
    QString falha;
    QStringList anteriores, apagadas;
    donos.emSessao([&] { apagadas = donos.apagaSubstituidas(kContrato, {kNome}, falha, anteriores); });
    EXPECT_EQ(apagadas, QStringList());
    EXPECT_EQ(falha, QString::fromUtf8("a planilha anterior \"%1\" não pôde ser apagada: é um link simbólico, e o "
                                       "programa não grava através de um link")
                         .arg(link));
    for (const char* fora : {"fora.xls", "absoluta.xls", "alvo.xls"})
        EXPECT_EQ(Le(caminho(fora)), "de fora") << fora;
    EXPECT_EQ(Le(pasta + "/sub/x.xls"), "sub");
    EXPECT_TRUE(QFileInfo(pasta + '/' + link).isSymLink());
    // A file two entries named is nobody's now.
    ASSERT_TRUE(Escreve(pasta + '/' + repetida, "de alguém"));
    EXPECT_TRUE(DonosDasPlanilhas(pasta, kEsta)
                    .reserva({{kContrato, repetida}})
                    .value(0)
                    .startsWith(QString::fromUtf8("o arquivo já está na pasta e a lista das planilhas desta pasta não "
                                                  "diz de quem é")));
    // Written again, the list keeps only what it could follow.
    EXPECT_EQ(DonosDasPlanilhas(pasta, kEsta).reserva({{kContrato, kNome}}), QStringList({""}));
    QStringList nomes;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(Le(licon::ArquivoDaLista(pasta))).object().value("planilhas").toArray())
        nomes << v.toObject().value("arquivo").toString();
    EXPECT_EQ(nomes, QStringList({kNome, link}));
}

// A record delivered under a new name: its workbooks of a former name go,
// only those the list holds as its own of this installation (one an
// earlier version's entry holds as the same record's is named, and stays);
// one that cannot go leaves the record named, with the file and why.
TEST_F(PastaLicon, OnlyTheRecordsOwnFormerWorkbooksAreRemoved)
{
    auto nome = [](const char* parte) { return QStringLiteral("Contrato_por_itens_2024_12_%1.xls").arg(QLatin1String(parte)); };
    lista({Entrada(nome("novo"), kContrato, &kEsta), Entrada(nome("antigo"), kContrato, &kEsta),
           Entrada(nome("sumido"), kContrato, &kEsta), Entrada(nome("da-outra"), kContrato, &kOutra),
           Entrada(nome("de-antes"), kContrato, nullptr), Entrada(nome("outro"), kOutroContrato, &kEsta)});
    for (const char* parte : {"novo", "antigo", "da-outra", "de-antes", "outro"})
        ASSERT_TRUE(Escreve(caminho(nome(parte)), parte));
    DonosDasPlanilhas donos(dir.path(), kEsta);
    QString falha;
    QStringList anteriores, apagadas;
    donos.emSessao([&] { apagadas = donos.apagaSubstituidas(kContrato, {nome("novo")}, falha, anteriores); });
    EXPECT_EQ(apagadas, QStringList({caminho(nome("antigo"))}));
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(anteriores, QStringList({caminho(nome("de-antes"))}));
    const QStringList ficam{nome("da-outra"), nome("de-antes"), nome("novo"), nome("outro")};
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), ficam);
    EXPECT_EQ(arquivosDaLista(), ficam);

    // Open in LibreOffice elsewhere: it stays, named with who holds it.
    lista({Entrada(nome("novo"), kContrato, &kEsta), Entrada(nome("antigo"), kContrato, &kEsta)});
    for (const char* parte : {"novo", "antigo"})
        ASSERT_TRUE(Escreve(caminho(nome(parte)), parte));
    const QString trava = caminho(QStringLiteral(".~lock.%1#").arg(nome("antigo")));
    ASSERT_TRUE(Escreve(trava, "Fulano,fulano,pc2,16.12.2026 10:00,file:///home/fulano/lo;"));
    DonosDasPlanilhas outra(dir.path(), kEsta);
    outra.emSessao([&] { apagadas = outra.apagaSubstituidas(kContrato, {nome("novo")}, falha, anteriores); });
    EXPECT_EQ(apagadas, QStringList());
    EXPECT_EQ(falha, QString::fromUtf8("a planilha anterior \"%1\" não pôde ser apagada: está aberto no LibreOffice "
                                       "por fulano em pc2 (trava \"%2\"); feche-o e gere de novo")
                         .arg(nome("antigo"), trava));
    EXPECT_EQ(Le(caminho(nome("antigo"))), "antigo");
    EXPECT_EQ(arquivosDaLista(), QStringList({nome("novo"), nome("antigo")}));
}

// The lock's mode follows who may write the folder, whatever the umask;
// each generation of the list is readable by all and never written again.
TEST_F(PastaLicon, TheListAndItsLockAreForWhoeverMayWriteTheFolder)
{
    const mode_t antes = ::umask(077);
    for (const auto& [pasta, trava] : {std::pair{0700, 0644}, {0755, 0644}, {0775, 0664}, {0777, 0666}, {01777, 0666}}) {
        SCOPED_TRACE(pasta);
        lista({});
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(pasta)), 0);
        EXPECT_EQ(reserva(kNome, kContrato), QString());
        EXPECT_EQ(Modo(caminho(licon::kArquivoTrava)), mode_t(trava));
        EXPECT_EQ(Modo(licon::ArquivoDaLista(dir.path())), mode_t(0644));
    }
    ::umask(antes);
    // An output of another command never takes a generation's name, nor a
    // run's file.
    for (const QString& nome :
         {licon::ArquivoDaLista(dir.path()), caminho(licon::ArquivoDaExecucao("11111111-2222-3333-4444-555555555555"))}) {
        platform::ReplacingFile saida(nome);
        EXPECT_FALSE(saida.open()) << nome.toStdString();
        EXPECT_EQ(saida.error(), platform::kProgramStateFile) << nome.toStdString();
    }
}

// A sticky folder (mode 1777) shared by two system users, the first one's
// list (of the version before, 0644) and lock already there: the other user
// may neither replace nor remove the first one's files there, and needs
// not: its change is a generation of its own, the first one's list stays
// byte for byte, and each user's next run keeps the other's entries,
// whatever lock an earlier run left. Before, the second user's run ended
// with "…Operação não permitida" (a rename over the first one's list).
TEST_F(PastaLicon, ASharedStickyFolderNeverStopsAnotherUser)
{
    const passwd* ninguem = ::getpwnam("nobody");
    if (::geteuid() != 0 || !ninguem)
        GTEST_SKIP() << "o teste troca de usuário: precisa rodar como root, com o usuário nobody";
    const QString b = QStringLiteral("Contrato_por_itens_2024_12_b.xls");
    const struct {
        const char* trava;
        mode_t modo;
    } casos[] = {{"left by this version", 0666}, {"left 0644 by an earlier version", 0644},
                 {"left 0600 by an earlier version", 0600}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.trava);
        lista({Entrada(kNome, kContrato, &kEsta, false)});
        ASSERT_TRUE(Escreve(caminho(kNome), "a"));
        ASSERT_EQ(::chmod(QFile::encodeName(caminho(licon::kArquivoDonos)).constData(), 0644), 0);
        ASSERT_TRUE(Escreve(caminho(licon::kArquivoTrava), ""));
        ASSERT_EQ(::chmod(QFile::encodeName(caminho(licon::kArquivoTrava)).constData(), c.modo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
        const QByteArray anterior = Le(caminho(licon::kArquivoDonos));

        EXPECT_EQ(NoFilho([&] { return Entrega(dir.path(), kOutra, kOutroContrato, b); }, ninguem), 0);
        EXPECT_EQ(Le(caminho(licon::kArquivoDonos)), anterior);
        EXPECT_EQ(arquivosDaLista(), QStringList({kNome, b}));
        // The other user's generation is its own; this user's next run keeps its entry.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(licon::ArquivoDaLista(dir.path())).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, ninguem->pw_uid);
        const QString c2 = QStringLiteral("Contrato_por_itens_2024_12_c.xls");
        EXPECT_EQ(reserva(c2, kOutroContrato), QString());
        EXPECT_EQ(arquivosDaLista(), QStringList({kNome, b, c2}));
        // and the other user's run after it keeps this one's.
        const QString d = QStringLiteral("Contrato_por_itens_2024_12_d.xls");
        EXPECT_EQ(NoFilho([&] { return Entrega(dir.path(), kOutra, kOutroContrato, d); }, ninguem), 0);
        EXPECT_EQ(arquivosDaLista(), QStringList({kNome, b, c2, d}));
    }
}

// A change of the list is never half-written: a run that cannot write the
// whole of its generation (here a file size limit, as a full disk) fails
// naming the list, and the list stays as it was, with no file left behind;
// a temporary file a stopped run left is never read, and a later run
// removes it once it is old.
TEST_F(PastaLicon, AChangeOfTheListIsNeverHalfWritten)
{
    lista({Entrada(kNome, kContrato, &kEsta)});
    ASSERT_EQ(reserva(QStringLiteral("Contrato_por_itens_2024_12_x.xls"), kContrato), QString());
    const QString antes = licon::ArquivoDaLista(dir.path());
    const QByteArray texto = Le(antes);
    const int codigo = NoFilho([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{512, 512};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        QList<licon::PlanilhaDaExecucao> planilhas;
        for (int i = 0; i < 100; ++i)
            planilhas.append({kContrato, QStringLiteral("Contrato_por_itens_2024_12_%1.xls").arg(i)});
        try {
            DonosDasPlanilhas(dir.path(), kEsta).reserva(planilhas);
        } catch (const platform::Error& e) {
            return e.message().contains(QString::fromUtf8("Não foi possível gravar a lista das planilhas LICON desta "
                                                          "pasta"))
                           && e.message().contains(QString::fromUtf8("Arquivo grande demais"))
                       ? 0
                       : 2;
        }
        return 4;
    });
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(licon::ArquivoDaLista(dir.path()), antes);
    EXPECT_EQ(Le(antes), texto);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());

    // What a stopped run left: never read; removed once old.
    const QString velho = caminho(QStringLiteral(".morva-licon-planilhas.9.json.999999.tmp"));
    const QString novo = caminho(QStringLiteral(".morva-licon-planilhas.9.json.999998.tmp"));
    for (const QString& t : {velho, novo})
        ASSERT_TRUE(Escreve(t, "{\"planilhas\": ["));
    const timeval horas[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(velho).constData(), horas), 0);
    EXPECT_EQ(licon::ArquivoDaLista(dir.path()), antes);
    EXPECT_EQ(reserva(QStringLiteral("Contrato_por_itens_2024_12_y.xls"), kContrato), QString());
    EXPECT_FALSE(QFileInfo::exists(velho));
    EXPECT_TRUE(QFileInfo::exists(novo));
    EXPECT_FALSE(QFileInfo::exists(antes));   // the generation before
}

// Where the folder's lock does not hold (a network folder) and another run
// saved the list while this one changed it, the change is made again on the
// list that run left: both entries are kept.
TEST_F(PastaLicon, AListChangedMeanwhileIsReadAgainAndTheChangeMadeOnIt)
{
    lista({});
    const QString outra = QStringLiteral("Contrato_por_itens_2024_12_outra.xls");
    int vezes = 0;
    licon::MudaListaDaPasta(dir.path(), [&](licon::ListaDaPasta& lista) {
        if (++vezes == 1) {
            // Another run's generation, saved while this one worked.
            const QJsonArray dela{Entrada(outra, kOutroContrato, &kOutra)};
            Escreve(caminho(QStringLiteral(".morva-licon-planilhas.1.json")),
                    QJsonDocument(QJsonObject{{"planilhas", dela}}).toJson());
        }
        lista.entradas.insert(kNome, {kContrato, kEsta, licon::EstadoPlanilha::Gravada, {}, {}, false, {}});
        return true;
    });
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(licon::ArquivoDaLista(dir.path()), caminho(QStringLiteral(".morva-licon-planilhas.2.json")));
    EXPECT_EQ(arquivosDaLista(), QStringList({kNome, outra}));
}

// Runs of several installations reserving at once, each the same ten names
// and two of its own, in several rounds: each round gives what the runs give
// one after the other. One installation gets all ten, every other none of
// them, and the list names the one that got them; every run's own names are
// its own.
TEST_F(PastaLicon, RunsAtOnceGetWhatTheyGetOneAfterTheOther)
{
    constexpr int kRodadas = 6;
    constexpr int kExecucoes = 4;
    QList<licon::PlanilhaDaExecucao> comuns;
    for (int i = 0; i < 10; ++i)
        comuns.append({kContrato, QStringLiteral("Contrato_por_itens_2024_12_%1.xls").arg(i)});
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE(rodada);
        lista({});
        int largada[2];
        ASSERT_EQ(::pipe(largada), 0);
        pid_t filhos[kExecucoes];
        for (int e = 0; e < kExecucoes; ++e) {
            filhos[e] = ::fork();
            if (filhos[e] == 0) {
                ::close(largada[1]);
                char c = 0;
                (void)::read(largada[0], &c, 1);   // all start together
                const InstalacaoLicon instalacao{QStringLiteral("id-%1").arg(e), QStringLiteral("%1").arg(e), "pc", "pc"};
                QList<licon::PlanilhaDaExecucao> planilhas = comuns;
                for (int p = 0; p < 2; ++p)
                    planilhas.append({kContrato, QStringLiteral("Contrato_por_itens_2024_12_e%1p%2.xls").arg(e).arg(p)});
                int codigo = 3;
                try {
                    const QStringList motivos = DonosDasPlanilhas(dir.path(), instalacao).reserva(planilhas);
                    const int livres = int(motivos.mid(0, 10).count(QString()));
                    const bool proprias = motivos.mid(10) == QStringList({"", ""});
                    codigo = !proprias ? 4 : livres == 10 ? 0 : livres == 0 ? 1 : 2;
                } catch (...) {
                }
                ::_exit(codigo);
            }
        }
        ::close(largada[0]);
        ::close(largada[1]);
        QList<int> codigos;
        for (pid_t f : filhos) {
            int estado = 0;
            ::waitpid(f, &estado, 0);
            codigos << (WIFEXITED(estado) ? WEXITSTATUS(estado) : -1);
        }
        ASSERT_EQ(codigos.count(0), 1) << QStringList([&] {
                                              QStringList t;
                                              for (int c : codigos)
                                                  t << QString::number(c);
                                              return t;
                                          }()).join(',').toStdString();
        EXPECT_EQ(codigos.count(1), kExecucoes - 1);
        const QString vencedora = QStringLiteral("id-%1").arg(codigos.indexOf(0));
        for (const licon::PlanilhaDaExecucao& p : comuns)
            EXPECT_EQ(donoNaLista(p.nome), vencedora) << p.nome.toStdString();
        for (int e = 0; e < kExecucoes; ++e)
            for (int p = 0; p < 2; ++p)
                EXPECT_EQ(donoNaLista(QStringLiteral("Contrato_por_itens_2024_12_e%1p%2.xls").arg(e).arg(p)),
                          QStringLiteral("id-%1").arg(e));
    }
}

// A database that keeps no identifier takes the one the folder's list names
// for the very same database, file on its server and CNPJs (a backup
// restored in its place), however the workstation that wrote the entry
// named the server, and only when one identifier alone is named so.
TEST(InstalacaoLicon, ARestoredBackupTakesTheIdentifierItsFolderNamesForIt)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const InstalacaoLicon semId{{}, kEsta.cnpj, kEsta.banco, kEsta.bancoAnterior};
    const InstalacaoLicon outroCaminho{QStringLiteral("id-c"), kEsta.cnpj, QStringLiteral("pc1:/copia/A.FDB"), {}};
    const InstalacaoLicon outroCnpj{QStringLiteral("id-d"), QStringLiteral("99"), kEsta.banco, {}};
    const InstalacaoLicon outroId{QStringLiteral("id-e"), kEsta.cnpj, kEsta.banco, {}};
    // On a server: this workstation names it "localhost", the entry's
    // workstation named it "127.0.0.1/3050"; or the entry names the same
    // text for another machine's server.
    const QString arquivo = QStringLiteral("/dados/ZUNK2024.FDB");
    const InstalacaoLicon semIdNoServidor{{}, kEsta.cnpj, QStringLiteral("localhost:") + arquivo, {},
                                          licon::LugarNoServidor(QStringLiteral("localhost"), arquivo)};
    const InstalacaoLicon outraEstacao{kEsta.id, kEsta.cnpj, QStringLiteral("127.0.0.1/3050:") + arquivo, {},
                                       licon::LugarNoServidor(QStringLiteral("127.0.0.1/3050"), arquivo)};
    licon::LugarDoBanco deOutraMaquina = semIdNoServidor.lugar;
    deOutraMaquina.maquina = QStringLiteral("outra-maquina");
    const InstalacaoLicon outraMaquina{kEsta.id, kEsta.cnpj, semIdNoServidor.banco, {}, deOutraMaquina};
    const struct {
        const char* caso;
        const InstalacaoLicon* esta;
        QJsonArray lista;
        QString id;
    } casos[] = {
        {"its entries", &semId, {Entrada(kNome, kContrato, &kEsta)}, kEsta.id},
        {"another workstation's entries, naming the server otherwise", &semIdNoServidor,
         {Entrada(kNome, kContrato, &outraEstacao)}, kEsta.id},
        {"entries naming the server alike, of another machine's server", &semIdNoServidor,
         {Entrada(kNome, kContrato, &outraMaquina)}, {}},
        {"another path's and another CNPJ's", &semId,
         {Entrada(kNome, kContrato, &outroCaminho), Entrada("Contrato_por_lotes_2024_12_001_24.xls", kContrato, &outroCnpj)},
         {}},
        {"two identifiers for the same database", &semId, {Entrada(kNome, kContrato, &kEsta), Entrada("Contrato_por_lotes_2024_12_001_24.xls", kContrato, &outroId)}, {}},
        {"an entry of the version before, which kept no identifier", &semId, {Entrada(kNome, kContrato, &kEsta, false)}, {}},
        {"no list", &semId, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(pasta.filePath(licon::kArquivoDonos));
        if (!c.lista.isEmpty()) {
            ASSERT_TRUE(Escreve(pasta.filePath(licon::kArquivoDonos),
                                QJsonDocument(QJsonObject{{"planilhas", c.lista}}).toJson()));
        }
        EXPECT_EQ(licon::IdentificadorAnotado(pasta.path(), *c.esta), c.id);
    }
}

// A database's place is its file on its server, whatever name a
// workstation gives the server: its name or address, the port written or
// not (3050). A workstation on the server's machine (loopback) and one
// reaching it by an address of that machine name one place; two machines
// that each hold their own server are two, even when they share a private
// address (a container network) or a path.
TEST(InstalacaoLicon, OneFileOfOneServerIsOnePlaceHoweverTheServerIsNamed)
{
    const QString arquivo = QStringLiteral("/dados/ZUNK2024.FDB");
    auto noServidor = [&](const char* servidor) { return licon::LugarNoServidor(QString::fromLatin1(servidor), arquivo); };
    auto lugar = [&](const char* maquina, QStringList enderecos, const char* porta = "3050") {
        return licon::LugarDoBanco{arquivo, QString::fromLatin1(porta), QString::fromLatin1(maquina), enderecos};
    };
    licon::LugarDoBanco outroArquivo = noServidor("localhost");
    outroArquivo.caminho = QStringLiteral("/copia/ZUNK2024.FDB");
    const struct {
        const char* caso;
        licon::LugarDoBanco a, b;
        bool mesmo;
    } casos[] = {
        {"a name and an address with the default port", noServidor("localhost"), noServidor("127.0.0.1/3050"), true},
        {"the port written and an IPv6 address", noServidor("localhost/3050"), noServidor("[::1]"), true},
        {"another port, another server", noServidor("localhost"), noServidor("localhost/3051"), false},
        {"another file", noServidor("localhost"), outroArquivo, false},
        {"on the server's machine, and by its address", lugar("maquina-a", {"10.0.0.5", "172.17.0.1"}),
         lugar("", {"10.0.0.5"}), true},
        {"two workstations by the server's address", lugar("", {"10.0.0.5"}), lugar("", {"10.0.0.5"}), true},
        {"two addresses of two machines", lugar("", {"10.0.0.5"}), lugar("", {"10.0.0.6"}), false},
        {"two machines sharing a private address", lugar("maquina-a", {"172.17.0.1"}),
         lugar("maquina-b", {"172.17.0.1"}), false},
        {"a file the workstation's engine opens and the same through a server", lugar("maquina-a", {}, ""),
         lugar("maquina-a", {}), false},
        {"an entry that does not say its place", licon::LugarDoBanco{}, lugar("", {"10.0.0.5"}), false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(licon::MesmoLugar(c.a, c.b), c.mesmo) << c.caso;
        EXPECT_EQ(licon::MesmoLugar(c.b, c.a), c.mesmo) << c.caso;
    }
    const struct {
        const char* banco;
        const char* servidor;
    } bancos[] = {
        {"srv/3051:/dados/ZUNK2024.FDB", "srv/3051"},
        {"srv:C:\\dados\\ZUNK2024.FDB", "srv"},
        {"[::1]/3050:/dados/ZUNK2024.FDB", "[::1]/3050"},
        {"/dados/ZUNK2024.FDB", ""},
    };
    for (const auto& b : bancos)
        EXPECT_EQ(licon::ServidorDoBanco(QString::fromLatin1(b.banco)), QString::fromLatin1(b.servidor)) << b.banco;
}

// An installation is its database: by its identifier and CNPJs wherever it
// is reached from; an entry of the version before by what that version
// wrote here. A server's database is named as given, with its port or a
// Windows path, never taken for a local file.
TEST(InstalacaoLicon, AnInstallationIsItsDatabase)
{
    const struct {
        const char* caso;
        InstalacaoLicon anotada;
        bool mesma;
    } casos[] = {
        {"its identifier, from any machine or path", {kEsta.id, kEsta.cnpj, "pc7:/outro/lugar/A.FDB", {}}, true},
        {"its identifier with other CNPJs", {kEsta.id, "99", kEsta.banco, {}}, false},
        {"another identifier", {"id-c", kEsta.cnpj, kEsta.banco, {}}, false},
        {"the version before, as it named this database here", {{}, kEsta.cnpj, kEsta.bancoAnterior, {}}, true},
        {"the version before, another machine or path", {{}, kEsta.cnpj, "pc2:/dados/A.FDB", {}}, false},
        {"the version before, another CNPJ", {{}, "99", kEsta.bancoAnterior, {}}, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(licon::MesmaInstalacao(c.anotada, kEsta), c.mesma) << c.caso;
    for (const char* servidor : {"localhost/3077:/srv/ZUNK_8/ARQ2024/ZUNK2024.FDB", "srv:C:\\ZUNK_8\\ARQ2024\\ZUNK2024.FDB",
                                 "srv:/dados/ZUNK2024.FDB"})
        EXPECT_EQ(licon::DescricaoDoBanco(QString::fromLatin1(servidor)), QString::fromLatin1(servidor));
    EXPECT_TRUE(licon::DescricaoDoBanco(QStringLiteral("/dados/ZUNK2024.FDB")).endsWith(":/dados/ZUNK2024.FDB"));
}

} // namespace
