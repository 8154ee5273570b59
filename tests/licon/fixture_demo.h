#pragma once
// LICON runs over a copy of the demo (entity 1 up to 31/12/2024), each
// after a first complete run that delivered every record due. The first
// complete run is made once for the test program; each test starts from its
// database and workbooks, restored.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "arquivos.h"
#include "calc.h"
#include "core/uDm.h"
#include "court_exports/LiconArquivos.h"
#include "court_exports/LiconDevidos.h"
#include "court_exports/uDm_Licon.h"
#include "harness.h"
#include "leitura.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/spreadsheet.h"
#include "platform/ui/messagebox.h"
#include "testdb.h"

namespace liconteste {

inline const QString kFimDoAno = QStringLiteral("31/12/2024");

// Every workbook of a folder with a digest of its bytes.
inline QMap<QString, QByteArray> Planilhas(const QString& pasta)
{
    QMap<QString, QByteArray> planilhas;
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral("*.xls")}, QDir::Files)) {
        QFile f(pasta + QLatin1Char('/') + nome);
        planilhas.insert(nome, f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                                           : QByteArray("(ilegível)"));
    }
    return planilhas;
}

inline bool Copia(const QString& de, const QString& para)
{
    QFile::remove(para);
    return QFile::copy(de, para);
}

// The entries of the folder's list now (none while there is no list).
inline QJsonArray EntradasDaLista(const QString& pasta)
{
    const QString arquivo = licon::ArquivoDaLista(pasta);
    QFile lista(arquivo);
    if (arquivo.isEmpty() || !lista.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(lista.readAll()).object().value("planilhas").toArray();
}

// The entries of the folder's list: file name and the identifier of the
// installation it names.
inline QMap<QString, QString> Donos(const QString& pasta)
{
    QMap<QString, QString> donos;
    for (const QJsonValue& v : EntradasDaLista(pasta))
        donos.insert(v.toObject().value("arquivo").toString(),
                     v.toObject().value("instalacao").toObject().value("id").toString());
    return donos;
}

// The folder's list lost: every file of it gone (what a file manager that
// copies only visible files leaves behind).
inline void PerdeALista(const QString& pasta)
{
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral(".morva-licon-planilhas.*")},
                                                     QDir::Files | QDir::Hidden))
        QFile::remove(pasta + QLatin1Char('/') + nome);
    ASSERT_EQ(licon::ArquivoDaLista(pasta), QString());
}

// The identifier a demo's database keeps for LICON (empty before its first run).
inline QString IdDoBanco(const QString& banco)
{
    testsupport::OpenDb db(banco);
    return db.scalar("select VALOR from CONFIG_ZUNK where MODULO = 'LICON' and PARAMETRO = 'INSTALACAO'").toString().trimmed();
}

// The demo copy of the program and what its first complete run left.
struct Base {
    std::unique_ptr<QTemporaryDir> pasta;
    QString demo;
    QString banco;       // the exercise's database
    QString entregues;   // the first run's workbooks
    QString falha;       // why the base could not be made
};

using testsupport::PastaDoPrograma;

class LiconNoDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        calc = testsupport::sharedCalc(&motivo);
        if (!calc && !testsupport::calcModuleBuilt())
            GTEST_SKIP() << "sem o módulo do LibreOffice Calc";
        ASSERT_TRUE(calc) << motivo.toStdString();
        ASSERT_TRUE(base().falha.isEmpty()) << base().falha.toStdString();
        restaura();
    }

    // The first run's database and workbooks, as it left them, the module
    // open on them.
    void restaura()
    {
        fecha();
        const Base& b = base();
        ASSERT_TRUE(Copia(b.banco + QStringLiteral(".base"), b.banco));
        saida = b.pasta->filePath(QStringLiteral("saida"));
        QDir(saida).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(saida));
        for (const QString& nome : QDir(b.entregues).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(b.entregues + QLatin1Char('/') + nome, saida + QLatin1Char('/') + nome));
        entregues = Planilhas(saida);
        ASSERT_EQ(entregues.size(), 10) << QStringList(entregues.keys()).join('\n').toStdString();
        abre();
    }

    void TearDown() override { fecha(); }

    // The main data module on the demo, the run's messages recorded.
    void abre()
    {
        programa = std::make_unique<PastaDoPrograma>(base().demo);
        dm = new Tdm();
        dm->DataModuleCreate();
        platform::ui::setMessageSink([this](const platform::ui::MessageBoxRequest& r) {
            caixas << r.text;
            return int(platform::ui::mrOk);
        });
    }

    void fecha()
    {
        licon.reset();
        platform::ui::setMessageSink({});
        delete dm;
        dm = nullptr;
        programa.reset();
    }

    // A run for entity 1 (or the group given) up to the end of the year into
    // the folder, as the screen's "Gerar Arquivos" does; its module is kept
    // for the checks.
    bool gera(const QString& grupo = {})
    {
        caixas.clear();
        licon = std::make_unique<TdmLicon>();
        licon->Calc = calc;
        licon->SempreSalvar = true;
        const QString empresa = grupo.isEmpty() ? QStringLiteral("1") : QString();
        EXPECT_FALSE(licon->TEM_ERRO(kFimDoAno, empresa, grupo, grupo.isEmpty() ? 0 : 1))
            << licon->mErroLista.join('|').toStdString();
        return licon->GERA_LICON(kFimDoAno, empresa, grupo, saida);
    }

    // The command's run of entity 1 into the folder (the module closed
    // meanwhile: the command opens the database itself).
    testsupport::Execucao comando() { return comandoDe(base().demo); }

    // The command's arguments for a run of `entidade` up to the end of the
    // year from the program folder `programa` into `pasta`.
    static QStringList argumentos(const QString& programa, const QString& pasta, const QString& entidade = QStringLiteral("1"))
    {
        return {"--program-dir", programa, "--end", kFimDoAno, "--entity", entidade, "--out", pasta};
    }

    // The command started with `argumentos`, on a machine of the name
    // `maquina` when given (where the test may give one: root, with
    // unshare), in `ambiente`. Runs into one folder at once write one at a
    // time: the other waits for the folder as long as the first runs
    // (MORVA_ESPERA_PASTA), where a user would be told it is in use.
    static std::unique_ptr<QProcess> inicia(const QStringList& argumentos, const QString& maquina = {},
                                            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment())
    {
        const QString licon = testsupport::binario(QStringLiteral("/cli/morva-licon"));
        auto processo = std::make_unique<QProcess>();
        if (!ambiente.contains(QStringLiteral("MORVA_ESPERA_PASTA")))
            ambiente.insert(QStringLiteral("MORVA_ESPERA_PASTA"), QStringLiteral("240"));
        processo->setProcessEnvironment(ambiente);
        if (!maquina.isEmpty() && outraMaquinaPossivel())
            processo->start(QStringLiteral("/usr/bin/unshare"),
                            QStringList{"--uts", "/bin/sh", "-c", "hostname \"$1\" && shift && exec \"$@\"", "sh",
                                        maquina, licon}
                                + argumentos);
        else
            processo->start(licon, argumentos);
        return processo;
    }

    // What a started command printed, and how it ended (-1: by a signal).
    static testsupport::Execucao termina(QProcess& processo)
    {
        EXPECT_TRUE(processo.waitForFinished(240000));
        return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
                QString::fromUtf8(processo.readAllStandardOutput()), QString::fromUtf8(processo.readAllStandardError())};
    }

    // The command's run of entity 1 into the folder from the program folder
    // `programa`, on a machine of the name `maquina` when given; the module
    // closed meanwhile.
    testsupport::Execucao comandoDe(const QString& programa, const QString& maquina = {})
    {
        fecha();
        const testsupport::Execucao e = termina(*inicia(argumentos(programa, saida), maquina));
        abre();
        return e;
    }
    // The command's run of entity 1 into `pasta`; the module closed meanwhile.
    testsupport::Execucao comandoEm(const QString& pasta)
    {
        fecha();
        const testsupport::Execucao e = termina(*inicia(argumentos(base().demo, pasta)));
        abre();
        return e;
    }
    static bool outraMaquinaPossivel()
    {
        return ::geteuid() == 0 && QFileInfo(QStringLiteral("/usr/bin/unshare")).isExecutable();
    }

    // A system user the command may run as.
    struct Usuario {
        QString nome;
        uid_t uid = 0;
        gid_t gid = 0;
    };
    // The system user `nome`, where the test may run the command as that
    // user (root, with setpriv).
    static std::optional<Usuario> usuarioDoSistema(const char* nome)
    {
        const passwd* registro = ::getpwnam(nome);
        if (::geteuid() != 0 || !QFileInfo(QStringLiteral("/usr/bin/setpriv")).isExecutable() || !registro)
            return std::nullopt;
        return Usuario{QString::fromLocal8Bit(registro->pw_name), registro->pw_uid, registro->pw_gid};
    }

    // The command's run of `entidade` from the program folder `programa`
    // into the folder as the system user `usuario` (root runs it through
    // setpriv), with a home, a temporary folder and an engine lock folder of
    // that user's own; the module closed meanwhile.
    testsupport::Execucao comoUsuario(const Usuario& usuario, const QString& programa,
                                      const QString& entidade = QStringLiteral("1"))
    {
        const QString casa = base().pasta->filePath(QStringLiteral("casa-de-%1").arg(usuario.nome));
        const QString travas = casa + QStringLiteral("/firebird");
        EXPECT_TRUE(QDir().mkpath(travas));
        EXPECT_EQ(::chmod(QFile::encodeName(base().pasta->path()).constData(), 0755), 0);
        EXPECT_TRUE(testsupport::executa(QStringLiteral("/bin/chown"),
                                         {"-R", QStringLiteral("%1:%2").arg(usuario.uid).arg(usuario.gid), casa}));
        fecha();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("HOME"), casa);
        ambiente.insert(QStringLiteral("TMPDIR"), casa);
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
        const testsupport::Execucao e = testsupport::roda(
            QStringLiteral("/usr/bin/setpriv"),
            QStringList{QStringLiteral("--reuid=%1").arg(usuario.uid), QStringLiteral("--regid=%1").arg(usuario.gid),
                        "--clear-groups", testsupport::binario(QStringLiteral("/cli/morva-licon"))}
                + argumentos(programa, saida, entidade),
            ambiente);
        abre();
        return e;
    }

    // The demo reached through the suite's server, as its workstations
    // reach it ("Servidor=<host>/3050"): the demo's own program folder and a
    // second one with the same settings, which this answers; empty when the
    // suite has no server (MORVA_FB_SERVER). The module is closed;
    // voltaAoLocal() puts the demo's settings back and opens it again.
    QString segundaEstacaoNoServidor()
    {
        const QString servidor = qEnvironmentVariable("MORVA_FB_SERVER");
        if (servidor.isEmpty())
            return {};
        fecha();
        const QString ini = base().demo + QStringLiteral("/ZUNK.INI");
        iniLocal = testsupport::conteudo(ini);
        QByteArray noServidor = iniLocal;
        noServidor.replace("\r\nServidor=\r\n", "\r\nServidor=" + servidor.toLatin1() + "/3050\r\n");
        EXPECT_NE(noServidor, iniLocal);
        testsupport::escreve(ini, noServidor);
        const QString estacao = base().pasta->filePath(QStringLiteral("estacao2"));
        QDir(estacao).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(estacao));
        testsupport::escreve(estacao + QStringLiteral("/ZUNK.INI"), noServidor);
        return estacao;
    }
    // A workstation of the demo reached through the suite's server, which it
    // names `servidor` ("localhost", "127.0.0.1/3050"): a program folder of
    // the name `nome` with the demo's settings but that name.
    QString estacaoNoServidor(const QString& servidor, const QString& nome)
    {
        QByteArray ini = testsupport::conteudo(base().demo + QStringLiteral("/ZUNK.INI"));
        const QByteArray local = ini;
        ini.replace("\r\nServidor=\r\n", "\r\nServidor=" + servidor.toLatin1() + "\r\n");
        EXPECT_NE(ini, local);
        const QString estacao = base().pasta->filePath(nome);
        QDir(estacao).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(estacao));
        testsupport::escreve(estacao + QStringLiteral("/ZUNK.INI"), ini);
        return estacao;
    }

    void voltaAoLocal(const QString& estacao)
    {
        testsupport::escreve(base().demo + QStringLiteral("/ZUNK.INI"), iniLocal);
        QDir(estacao).removeRecursively();
        abre();
    }

    // The records the first run delivered (dated 31/12/2024) due again.
    void liberaAPrimeiraEntrega()
    {
        sql("update CONTRATOS set ENVIOU_TCE = null, DTENVIO_TCE = null where DTENVIO_TCE = '2024-12-31'");
        sql("update CADLICITACAO set ENVIOU_TCE = null, DTENVIO_TCE = null where DTENVIO_TCE = '2024-12-31'");
    }

    void sql(const QString& comando) { dm->Conexao.execute(comando); }

    // The status and sending date of each court record of a tender, or of a
    // contract: "S 31/12/2024", "- " when not sent.
    QString situacao(const QString& consulta)
    {
        const QVariantMap r = platform::firstRow(dm->Conexao, consulta);
        const QString status = r.value(QStringLiteral("ENVIOU_TCE")).toString();
        return (status.isEmpty() ? QStringLiteral("-") : status) + QLatin1Char(' ')
               + r.value(QStringLiteral("DTENVIO_TCE")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    QString licitacao(int nlicitacao)
    {
        return situacao(QStringLiteral("select ENVIOU_TCE, DTENVIO_TCE from CADLICITACAO where NLICITACAO = %1").arg(nlicitacao));
    }
    QString contrato(const QString& codigo)
    {
        return situacao(QStringLiteral("select ENVIOU_TCE, DTENVIO_TCE from CONTRATOS where CODIGO = '%1'")
                            .arg(QString(codigo).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }

    QStringList marcados() const
    {
        QStringList lista;
        for (const licon::RegistroLicon& r : licon->UltimoResultado.marcados)
            lista << r.rotulo;
        return lista;
    }
    QStringList pendentes() const
    {
        QStringList lista;
        for (const licon::PendenciaLicon& p : licon->UltimoResultado.pendentes)
            lista << licon::TextoPendencia(p);
        return lista;
    }

    // The workbooks of the folder beyond the first run's; each of the first
    // run's must be as it was, byte for byte.
    QStringList novasPlanilhas()
    {
        const QMap<QString, QByteArray> agora = Planilhas(saida);
        QStringList novas;
        for (auto p = agora.cbegin(); p != agora.cend(); ++p) {
            if (!entregues.contains(p.key()))
                novas << p.key();
        }
        for (auto p = entregues.cbegin(); p != entregues.cend(); ++p)
            EXPECT_EQ(agora.value(p.key()), p.value()) << "a workbook delivered before changed: " << p.key().toStdString();
        return novas;
    }

    // A contract of tender 12/2024 (court record 1001) signed on 2 June,
    // with its items, each of lote 1 (one: a notebook).
    void contratoComItem(const QString& codigo, const QStringList& itens = {QStringLiteral("Notebook")})
    {
        dm->Conexao.execute(QStringLiteral("insert into CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI, PROCLIC, "
                                           "OBJETO, VALCON) values (:C, 1001, 1, '01', '2024-06-02', '000012/24', "
                                           "'Contrato registrado depois', 500)"),
                            {{QStringLiteral("C"), codigo}});
        for (int i = 0; i < itens.size(); ++i)
            dm->Conexao.execute(QStringLiteral("insert into CONTRATOSITEMLICIT (CONTRATO, LOTELIC, ITEM, DESCR, QTD, "
                                               "UND, VLUNIT) values (:C, '1', :I, :D, 1, 'UN', 500)"),
                                {{QStringLiteral("C"), codigo}, {QStringLiteral("I"), i + 1}, {QStringLiteral("D"), itens[i]}});
    }

    // The items a contract's workbooks hold, as "code|item" rows of its
    // "Itens" sheet and "lote|item" rows of "Itens dos Lotes", sorted.
    QStringList itensDasPlanilhas(const QString& parteDoNome)
    {
        QStringList linhas;
        const testsupport::Leitura itens(saida + QStringLiteral("/Contrato_por_itens_2024_12_%1.xls").arg(parteDoNome),
                            QStringLiteral("Itens"));
        for (int r = 5; r <= itens.linhas(); ++r)
            linhas << itens(QStringLiteral("M%1").arg(r)) + QLatin1Char('|') + itens(QStringLiteral("B%1").arg(r));
        const testsupport::Leitura lotes(saida + QStringLiteral("/Contrato_por_lotes_2024_12_%1.xls").arg(parteDoNome),
                            QStringLiteral("Itens dos Lotes"));
        for (int r = 5; r <= lotes.linhas(); ++r)
            linhas << QStringLiteral("lote|") + lotes(QStringLiteral("C%1").arg(r));
        linhas.sort();   // the statements order by tender only
        return linhas;
    }

    // "Desbloquear" on the contract's row of the list of sent records.
    bool desbloqueia(const QString& codigo)
    {
        TdmLicon lista;
        lista.FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' ");
        lista.AbreTabela_SelecaoLicit();
        EXPECT_TRUE(lista.cdsContratos.Locate(QStringLiteral("CODIGO"), {codigo})) << codigo.toStdString();
        const bool liberado = lista.desbloqueiaContrato();
        EXPECT_TRUE(liberado) << lista.MsgErro.toStdString();
        return liberado;
    }

    static const Base& base();

    std::shared_ptr<platform::SpreadsheetApp> calc;
    QString motivo;
    std::unique_ptr<PastaDoPrograma> programa;
    std::unique_ptr<TdmLicon> licon;
    QString saida;
    QMap<QString, QByteArray> entregues;
    QStringList caixas;
    QByteArray iniLocal;   // the demo's settings while it is reached through the server
};

// The demo copied and run once: its database kept aside (".base") with the
// workbooks of that run.
inline const Base& LiconNoDemo::base()
{
    static Base b = [] {
        Base feita;
        feita.pasta = std::make_unique<QTemporaryDir>();
        feita.demo = testsupport::copiaDemo(feita.pasta->filePath(QStringLiteral("demo")));
        if (feita.demo.isEmpty()) {
            feita.falha = QStringLiteral("demo não copiado");
            return feita;
        }
        feita.entregues = feita.pasta->filePath(QStringLiteral("entregues"));
        QDir().mkpath(feita.entregues);
        PastaDoPrograma programa(feita.demo);
        QStringList caixas;
        platform::ui::setMessageSink([&](const platform::ui::MessageBoxRequest& r) {
            caixas << r.text;
            return int(platform::ui::mrOk);
        });
        dm = new Tdm();
        dm->DataModuleCreate();
        feita.banco = dm->Conexao.database();
        bool completo = false;
        {
            TdmLicon licon;
            licon.Calc = testsupport::sharedCalc(&feita.falha);
            licon.SempreSalvar = true;
            if (!licon.TEM_ERRO(kFimDoAno, QStringLiteral("1"), {}, 0))
                completo = licon.GERA_LICON(kFimDoAno, QStringLiteral("1"), {}, feita.entregues);
        }
        delete dm;
        dm = nullptr;
        platform::ui::setMessageSink({});
        if (!completo)
            feita.falha = QStringLiteral("primeira geração: ") + caixas.join('\n');
        else if (!Copia(feita.banco, feita.banco + QStringLiteral(".base")))
            feita.falha = QStringLiteral("cópia do banco não gravada");
        return feita;
    }();
    return b;
}

} // namespace liconteste
