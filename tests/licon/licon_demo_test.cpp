// LICON runs over a copy of the demo (entity 1 up to 31/12/2024), each after
// a first complete run that delivered every record due: a record is marked
// as sent exactly when its workbooks were written, a record due left without
// one stays due and is named with its reason (the run never says "Sucesso"
// then), a workbook delivered is never written over by another record's, and
// a record is read, named, marked and released by its code exactly as
// stored.
//
// The first complete run is made once for the program; each test starts from
// its database and workbooks, restored.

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

namespace {

using testsupport::Leitura;

const QString kFimDoAno = QStringLiteral("31/12/2024");

// Runs into one folder at once: one writes at a time, the other waits for
// the folder for as long as the first runs (MORVA_ESPERA_PASTA).
QProcessEnvironment EsperaPelaPasta()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("MORVA_ESPERA_PASTA"), QStringLiteral("240"));
    return ambiente;
}

// Every workbook of a folder with a digest of its bytes.
QMap<QString, QByteArray> Planilhas(const QString& pasta)
{
    QMap<QString, QByteArray> planilhas;
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral("*.xls")}, QDir::Files)) {
        QFile f(pasta + QLatin1Char('/') + nome);
        planilhas.insert(nome, f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                                           : QByteArray("(ilegível)"));
    }
    return planilhas;
}

bool Copia(const QString& de, const QString& para)
{
    QFile::remove(para);
    return QFile::copy(de, para);
}

// The entries of the folder's list: file name and the identifier of the
// installation it names.
QMap<QString, QString> Donos(const QString& pasta)
{
    QFile lista(licon::ArquivoDaLista(pasta));
    QMap<QString, QString> donos;
    if (!lista.open(QIODevice::ReadOnly))
        return donos;
    for (const QJsonValue& v : QJsonDocument::fromJson(lista.readAll()).object().value("planilhas").toArray())
        donos.insert(v.toObject().value("arquivo").toString(),
                     v.toObject().value("instalacao").toObject().value("id").toString());
    return donos;
}

// The folder's list lost: every file of it gone (what a file manager that
// copies only visible files leaves behind).
void PerdeALista(const QString& pasta)
{
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral(".morva-licon-planilhas.*")},
                                                     QDir::Files | QDir::Hidden))
        QFile::remove(pasta + QLatin1Char('/') + nome);
    ASSERT_EQ(licon::ArquivoDaLista(pasta), QString());
}

// The identifier a demo's database keeps for LICON (empty before its first run).
QString IdDoBanco(const QString& banco)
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
    testsupport::Execucao comando()
    {
        fecha();
        const testsupport::Execucao e =
            testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-licon")),
                              {"--program-dir", base().demo, "--end", kFimDoAno, "--entity", "1", "--out", saida});
        abre();
        return e;
    }

    // The command's run of entity 1 into the folder from the program folder
    // `programa`, on a machine of the name `maquina` when given (where the
    // test may give one: root, with unshare); the module closed meanwhile.
    testsupport::Execucao comandoDe(const QString& programa, const QString& maquina = {})
    {
        fecha();
        const QString licon = testsupport::binario(QStringLiteral("/cli/morva-licon"));
        QStringList argumentos{"--program-dir", programa, "--end", kFimDoAno, "--entity", "1", "--out", saida};
        QString executavel = licon;
        if (!maquina.isEmpty() && outraMaquinaPossivel()) {
            argumentos = QStringList{"--uts", "/bin/sh", "-c", "hostname \"$1\" && shift && exec \"$@\"", "sh", maquina,
                                     licon}
                         + argumentos;
            executavel = QStringLiteral("/usr/bin/unshare");
        }
        const testsupport::Execucao e = testsupport::roda(executavel, argumentos);
        abre();
        return e;
    }
    static bool outraMaquinaPossivel()
    {
        return ::geteuid() == 0 && QFileInfo(QStringLiteral("/usr/bin/unshare")).isExecutable();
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
        const Leitura itens(saida + QStringLiteral("/Contrato_por_itens_2024_12_%1.xls").arg(parteDoNome),
                            QStringLiteral("Itens"));
        for (int r = 5; r <= itens.linhas(); ++r)
            linhas << itens(QStringLiteral("M%1").arg(r)) + QLatin1Char('|') + itens(QStringLiteral("B%1").arg(r));
        const Leitura lotes(saida + QStringLiteral("/Contrato_por_lotes_2024_12_%1.xls").arg(parteDoNome),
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
};

// The demo copied and run once: its database kept aside (".base") with the
// workbooks of that run.
const Base& LiconNoDemo::base()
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

// A contract without items is left due and named, with no workbook; a
// second one added later too, and the run never says there was nothing to
// send. Before, both were stored as sent on 31/12/2024 without a workbook.
TEST_F(LiconNoDemo, AContractWithoutItemsStaysDueAndIsNamed)
{
    sql("insert into CONTRATOS (CODIGO,NUMLIC,EMPRESA,TIPOCO,DTASSI,PROCLIC,OBJETO,VALCON) "
        "values ('0009/24',1002,1,'01','2024-05-02','000034/24','Contrato sem itens',1000)");
    EXPECT_FALSE(gera());
    EXPECT_EQ(pendentes(), QStringList({QString::fromUtf8("Contrato '0009/24': o contrato não tem itens")}));
    EXPECT_EQ(marcados(), QStringList());
    EXPECT_EQ(contrato(QStringLiteral("0009/24")), "- ");
    EXPECT_EQ(novasPlanilhas(), QStringList());
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0], QString::fromUtf8("Sem planilha gerada, continuam pendentes de envio ao TCE:\r"
                                           "Contrato '0009/24': o contrato não tem itens\r\r"
                                           "Nenhuma licitação ou contrato foi marcado como enviado ao TCE."));

    sql("insert into CONTRATOS (CODIGO,NUMLIC,EMPRESA,TIPOCO,DTASSI,PROCLIC,OBJETO,VALCON) "
        "values ('0010/24',1002,1,'01','2024-05-03','000034/24','Outro sem itens',1000)");
    EXPECT_FALSE(gera());
    EXPECT_EQ(pendentes(), QStringList({QString::fromUtf8("Contrato '0009/24': o contrato não tem itens"),
                                        QString::fromUtf8("Contrato '0010/24': o contrato não tem itens")}));
    EXPECT_EQ(contrato(QStringLiteral("0010/24")), "- ");
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_FALSE(caixas[0].contains(QStringLiteral("Nada a enviar"))) << caixas[0].toStdString();
    EXPECT_FALSE(caixas[0].contains(QStringLiteral("Sucesso"))) << caixas[0].toStdString();
    EXPECT_EQ(novasPlanilhas(), QStringList());
}

// A tender whose modality has no row for its year: no workbook kind takes
// it, so it stays due, named with the modality and the year; the tender
// written beside it in the same run is marked.
TEST_F(LiconNoDemo, ATenderWhoseModalityHasNoRowForItsYearStaysDue)
{
    sql("update CADLIC set COMP='3', ANOMOD='2019' where NUMLIC=5");
    // Another tender due in the same run, with its workbook.
    sql("update CADLICITACAO set ENVIOU_TCE = null, DTENVIO_TCE = null where NLICITACAO = 1006");
    EXPECT_FALSE(gera());
    EXPECT_EQ(pendentes(),
              QStringList({QString::fromUtf8("Licitação 91/2024, registro 1005: a modalidade PP01 não está cadastrada para o ano 2019")}));
    EXPECT_EQ(marcados(), QStringList({QString::fromUtf8("Licitação 3/2024, registro 1006")}));
    EXPECT_EQ(licitacao(1005), "- ");
    EXPECT_EQ(licitacao(1006), "S 31/12/2024");
    EXPECT_EQ(novasPlanilhas(),
              QStringList({QString::fromUtf8("Licitacao_por_itens_Modalidade_PREGÃO PRESENCIAL_Proc_000003_AnoNro_2024_3_1006.xls")}));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(QString::fromUtf8("Com suas planilhas geradas, marcados como enviados ao TCE em "
                                                     "31/12/2024:\rLicitação 3/2024, registro 1006")))
        << caixas[0].toStdString();
    EXPECT_FALSE(caixas[0].contains(QStringLiteral("Sucesso"))) << caixas[0].toStdString();
}

// A tender sent in January, its status turned by a click on the list of
// sent records (its sending date kept): the next run writes its workbook and
// marks it sent with the period end, so the run after finds nothing due.
// Before, it was written again by every run and never marked.
TEST_F(LiconNoDemo, ATenderReleasedByItsStatusClickIsWrittenAndMarkedOnce)
{
    {
        TdmLicon lista;
        lista.FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' ");
        lista.AbreTabela_SelecaoLicit();
        ASSERT_TRUE(lista.cdsLic.Locate(QStringLiteral("NLICITACAO"), {1006}));
        lista.atualizaStatusLicitacao(QStringLiteral("ENVIOU_TCE"));
    }
    ASSERT_EQ(licitacao(1006), "X 31/01/2024");
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    EXPECT_EQ(marcados(), QStringList({QString::fromUtf8("Licitação 3/2024, registro 1006")}));
    EXPECT_EQ(pendentes(), QStringList());
    EXPECT_EQ(licitacao(1006), "S 31/12/2024");
    const QString planilha = QString::fromUtf8("Licitacao_por_itens_Modalidade_PREGÃO PRESENCIAL_Proc_000003_AnoNro_2024_3_1006.xls");
    EXPECT_EQ(novasPlanilhas(), QStringList({planilha}));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Arquivos Gerados Com Sucesso."))) << caixas[0].toStdString();

    entregues = Planilhas(saida);
    EXPECT_TRUE(gera());
    EXPECT_TRUE(licon->UltimoResultado.produzidos.isEmpty());
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Nada a enviar"))) << caixas[0].toStdString();
    EXPECT_EQ(novasPlanilhas(), QStringList());
}

// Contracts of the first tender registered after the first run, whose codes
// sort before the delivered ones' or have no "/": each is written under its
// own code and marked, and every workbook delivered before stays as it was.
// Before, "0000/24" took the name of "0001/24" and replaced its workbooks.
TEST_F(LiconNoDemo, AContractRegisteredLaterIsWrittenUnderItsOwnName)
{
    const struct {
        const char* codigo;
        const char* nome;   // the code's part of its names
    } casos[] = {{"0000/24", "0000_24"}, {"0009/23", "0009_23"}, {"0002-24", "0002-24"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString codigo = QString::fromLatin1(c.codigo);
        contratoComItem(codigo);
        EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
        EXPECT_EQ(marcados(), QStringList({QStringLiteral("Contrato '%1'").arg(codigo)}));
        EXPECT_EQ(contrato(codigo), "S 31/12/2024");
        const QString parte = QString::fromLatin1(c.nome);
        EXPECT_EQ(novasPlanilhas(), QStringList({QStringLiteral("Contrato_por_itens_2024_12_%1.xls").arg(parte),
                                                 QStringLiteral("Contrato_por_lotes_2024_12_%1.xls").arg(parte)}));
        entregues = Planilhas(saida);
    }
}

// Two contracts whose codes differ by a leading blank are two records: each
// workbook holds its own items, each is marked and released by its own code,
// and the listing and the messages tell them apart. Whichever comes first,
// and both due in one run. Before, the items were read by the code trimmed:
// " 001/24" got "001/24"'s items, or none when that one was sent (and was
// stored as sent all the same), and "Desbloquear" on " 001/24" released
// "001/24".
TEST_F(LiconNoDemo, CodesThatDifferByALeadingBlankAreTwoRecords)
{
    const QString branco = QStringLiteral(" 001/24");
    const QString semBranco = QStringLiteral("001/24");
    const QMap<QString, QStringList> itens{{branco, {"Cadeira", "Mesa"}}, {semBranco, {"Notebook"}}};
    // What each one's workbooks must hold.
    auto proprios = [&](const QString& codigo) {
        QStringList linhas;
        for (const QString& item : itens[codigo])
            linhas << codigo + QLatin1Char('|') + item;
        for (const QString& item : itens[codigo])
            linhas << QStringLiteral("lote|") + item;
        linhas.sort();
        return linhas;
    };
    const QMap<QString, QString> partes{{branco, QStringLiteral(" 001_24")}, {semBranco, QStringLiteral("001_24")}};

    for (const QStringList& ordem : {QStringList{semBranco, branco}, QStringList{branco, semBranco}}) {
        SCOPED_TRACE(("'" + ordem.join("' then '") + "'").toStdString());
        restaura();
        for (const QString& codigo : ordem) {
            contratoComItem(codigo, itens[codigo]);
            EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
            EXPECT_EQ(marcados(), QStringList({QStringLiteral("Contrato '%1'").arg(codigo)}));
            EXPECT_EQ(contrato(codigo), "S 31/12/2024");
            EXPECT_EQ(novasPlanilhas(), QStringList({QStringLiteral("Contrato_por_itens_2024_12_%1.xls").arg(partes[codigo]),
                                                     QStringLiteral("Contrato_por_lotes_2024_12_%1.xls").arg(partes[codigo])}));
            EXPECT_EQ(itensDasPlanilhas(partes[codigo]), proprios(codigo));
            entregues = Planilhas(saida);
        }
    }

    // Both due in one run of the command: each marked, each listed as itself.
    restaura();
    contratoComItem(semBranco, itens[semBranco]);
    contratoComItem(branco, itens[branco]);
    const testsupport::Execucao e = comando();
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_TRUE(e.saida.endsWith(QStringLiteral("enviado\tcontrato\t' 001/24'\nenviado\tcontrato\t'001/24'\n")))
        << e.saida.toStdString();
    for (const QString& codigo : {branco, semBranco}) {
        SCOPED_TRACE(("'" + codigo + "'").toStdString());
        EXPECT_EQ(contrato(codigo), "S 31/12/2024");
        EXPECT_EQ(itensDasPlanilhas(partes[codigo]), proprios(codigo));
    }

    // "Desbloquear" on each releases that one alone.
    desbloqueia(branco);
    EXPECT_EQ(contrato(branco), "- ");
    EXPECT_EQ(contrato(semBranco), "S 31/12/2024");
    desbloqueia(semBranco);
    EXPECT_EQ(contrato(semBranco), "- ");
    // Released, " 001/24" alone is due: it is named as itself.
    sql("delete from CONTRATOSITEMLICIT where CONTRATO = ' 001/24'");
    sql("update CONTRATOS set ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-12-31' where CODIGO = '001/24'");
    EXPECT_FALSE(gera());
    EXPECT_EQ(pendentes(), QStringList({QString::fromUtf8("Contrato ' 001/24': o contrato não tem itens")}));
    EXPECT_EQ(contrato(semBranco), "S 31/12/2024");
}

// Records whose workbooks once wanted one name, all due in one run of the
// entity group into one folder: codes that differ only in a character a
// file name cannot hold ("0001/24", delivered before, and "0001_24"), in
// dots (".." and "__"), and a tender number shared by two entities of the
// group. Every one is written under its own name with its own data and
// marked. Then, with the folder's list of owners gone, the second of each
// pair released and run again: it writes its own workbooks again and every
// other workbook stays byte for byte. Before, the second of a pair was left
// due for good (its name held the first's workbook) and, once the list was
// gone, written over the first's.
TEST_F(LiconNoDemo, RecordsWhoseNamesOnceCollidedAreAllDeliveredIntoOneFolder)
{
    contratoComItem(QStringLiteral("0001_24"), {QStringLiteral("Impressora")});
    contratoComItem(QStringLiteral(".."), {QStringLiteral("Cadeira")});
    contratoComItem(QStringLiteral("__"), {QStringLiteral("Mesa")});
    // Tender 4/2024 of entity 2 (court record 1007) again as entity 1's
    // (court record 1008), with a notebook in place of its first item.
    const QString empresa1 = platform::firstRow(dm->Conexao, "select EMPRESA from CADLIC where NUMLIC = 1")
                                 .value("EMPRESA").toString();
    for (const char* tabela : {"CADLIC", "CADLICITACAO", "CADLIC_SESSAO", "CADLOTELIC", "CADPROLIC",
                               "CADPROLIC_DETALHE", "CADPRO_STATUS", "CADPRO_FINAL", "PROLICS", "REGPRECO"}) {
        platform::Query q(dm->Conexao);
        q.setSql(QStringLiteral("select * from %1 where NUMLIC = 7").arg(QLatin1String(tabela)));
        QList<QVariantMap> linhas;
        for (q.open(); !q.eof(); q.next()) {
            QVariantMap linha;
            for (const QString& campo : q.fieldNames())
                linha.insert(campo, q.value(campo));
            linha["NUMLIC"] = 8;
            if (linha.contains("EMPRESA"))
                linha["EMPRESA"] = empresa1;
            if (linha.contains("NLICITACAO"))
                linha["NLICITACAO"] = 1008;
            linhas << linha;
        }
        q.close();
        for (const QVariantMap& linha : linhas)
            dm->Conexao.execute(QStringLiteral("insert into %1 (%2) values (:%3)")
                                    .arg(QLatin1String(tabela), linha.keys().join(", "), linha.keys().join(", :")),
                                linha);
    }
    sql("update CADPROLIC set CADPRO = 101 where NUMLIC = 8 and ITEM = 1");

    EXPECT_TRUE(gera(QStringLiteral("1"))) << caixas.join('\n').toStdString();
    const QString dispensa = QStringLiteral("Licitacao_por_itens_Modalidade_DISPENSA_Proc_000004_AnoNro_2024_4_%1.xls");
    QStringList esperadas{dispensa.arg(1007), dispensa.arg(1008)};
    for (const char* parte : {"0001%5F24", "..", "%5F%5F"})
        esperadas << QStringLiteral("Contrato_por_itens_2024_12_%1.xls").arg(QLatin1String(parte))
                  << QStringLiteral("Contrato_por_lotes_2024_12_%1.xls").arg(QLatin1String(parte));
    esperadas << QStringLiteral("Contrato_por_itens_2024_4_0005_24.xls")
              << QStringLiteral("Contrato_por_lotes_2024_4_0005_24.xls");
    esperadas.sort();
    EXPECT_EQ(novasPlanilhas(), esperadas);
    EXPECT_EQ(pendentes(), QStringList());
    // The two tenders of one number read apart.
    EXPECT_TRUE(marcados().contains(QString::fromUtf8("Licitação 4/2024, registro 1007"))) << marcados().join('|').toStdString();
    EXPECT_TRUE(marcados().contains(QString::fromUtf8("Licitação 4/2024, registro 1008")));
    for (const char* codigo : {"0001_24", "..", "__", "0005/24"})
        EXPECT_EQ(contrato(QString::fromLatin1(codigo)), "S 31/12/2024") << codigo;
    EXPECT_EQ(licitacao(1007), "S 31/12/2024");
    EXPECT_EQ(licitacao(1008), "S 31/12/2024");
    // Each holds its own record's data.
    EXPECT_EQ(itensDasPlanilhas("0001%5F24"), QStringList({"0001_24|Impressora", "lote|Impressora"}));
    EXPECT_EQ(itensDasPlanilhas(".."), QStringList({"..|Cadeira", "lote|Cadeira"}));
    EXPECT_EQ(itensDasPlanilhas("%5F%5F"), QStringList({"__|Mesa", "lote|Mesa"}));
    EXPECT_EQ(itensDasPlanilhas("0001_24"), QStringList({"0001/24|Impressora multifuncional laser",
                                                           "0001/24|Notebook 14 polegadas, 16 GB de memória",
                                                           "lote|Impressora multifuncional laser",
                                                           "lote|Notebook 14 polegadas, 16 GB de memória"}));
    EXPECT_NE(Leitura(saida + '/' + dispensa.arg(1007), "Itens")("B6"),
              Leitura(saida + '/' + dispensa.arg(1008), "Itens")("B6"));
    EXPECT_EQ(Leitura(saida + '/' + dispensa.arg(1008), "Itens")("B6"),
              QString::fromUtf8("Notebook 14 polegadas, 16 GB de memória"));

    // The list lost, the second of each pair released and run again (its
    // workbooks meanwhile replaced by others'): a workbook no entry accounts
    // for may be another installation's, so each stays as it is and its
    // record stays due, saying what to do; taken out of the folder, the
    // records are written again and every other workbook stays byte for byte.
    PerdeALista(saida);
    QStringList reescritas;
    for (const char* parte : {"0001%5F24", "%5F%5F"}) {
        for (const char* tipo : {"itens", "lotes"}) {
            const QString nome = QStringLiteral("Contrato_por_%1_2024_12_%2.xls").arg(QLatin1String(tipo), QLatin1String(parte));
            reescritas << nome;
            testsupport::escreve(saida + '/' + nome, testsupport::planilhaAnterior("velha"));
        }
    }
    entregues = Planilhas(saida);
    desbloqueia(QStringLiteral("0001_24"));
    desbloqueia(QStringLiteral("__"));
    EXPECT_FALSE(gera());
    EXPECT_EQ(novasPlanilhas(), QStringList());
    ASSERT_EQ(pendentes().size(), 2) << pendentes().join('\n').toStdString();
    for (const QString& p : pendentes())
        EXPECT_EQ(p.count(QString::fromUtf8("a lista das planilhas desta pasta não diz de quem é")), 2) << p.toStdString();
    EXPECT_EQ(contrato(QStringLiteral("0001_24")), "- ");
    const QString tiradas = base().pasta->filePath(QStringLiteral("tiradas"));
    QDir(tiradas).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(tiradas));
    for (const QString& nome : reescritas) {
        ASSERT_TRUE(QFile::rename(saida + '/' + nome, tiradas + '/' + nome));
        entregues.remove(nome);
    }
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    reescritas.sort();
    EXPECT_EQ(novasPlanilhas(), reescritas);   // each delivered before is as it was
    EXPECT_EQ(itensDasPlanilhas("0001%5F24"), QStringList({"0001_24|Impressora", "lote|Impressora"}));
    EXPECT_EQ(itensDasPlanilhas("%5F%5F"), QStringList({"__|Mesa", "lote|Mesa"}));
}

// Whose cells a workbook holds, "A" or "B": the other demo's tenders'
// objects and contract items start with "(B) ".
QString DeQuem(const QString& arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    QString celula;
    if (nome.startsWith(QStringLiteral("Licitacao_engenharia")))
        celula = Leitura(arquivo, QString::fromUtf8("Dados da Licitação"))(QStringLiteral("B7"));
    else if (nome.startsWith(QStringLiteral("Licitacao_")))
        celula = Leitura(arquivo, QString::fromUtf8("Dados Básicos"))(QStringLiteral("B8"));
    else if (nome.startsWith(QStringLiteral("Contrato_por_itens")))
        celula = Leitura(arquivo, QStringLiteral("Itens"))(QStringLiteral("B5"));
    else
        celula = Leitura(arquivo, QStringLiteral("Itens dos Lotes"))(QStringLiteral("C5"));
    return celula.startsWith(QStringLiteral("(B) ")) ? QStringLiteral("B") : QStringLiteral("A");
}

// Two installations (A: this demo, entity 1, with two contracts more; B:
// another demo, whose tenders' objects and contract items say "(B)") run at
// once into one empty folder, in several rounds and orders: every workbook
// holds the cells of the installation the folder's list names for it, every
// record either database marked as sent has all its workbooks, its own, a
// run exits 0 only when it delivered every record, and each round gives
// what the two runs give one after the other: one of them has every one of
// the ten names both want, the other none, and its seven records are left
// due naming the first. Before, one's workbooks were written over by the
// other's, and a run marked records whose files held the other's cells and
// said "Sucesso".
TEST_F(LiconNoDemo, TwoInstallationsAtOnceGiveWhatTheyGiveOneAfterTheOther)
{
    contratoComItem(QStringLiteral("0006/24"));
    contratoComItem(QStringLiteral("0007/24"));
    sql("update CONTRATOS set ENVIOU_TCE = null, DTENVIO_TCE = null where DTENVIO_TCE = '2024-12-31'");
    sql("update CADLICITACAO set ENVIOU_TCE = null, DTENVIO_TCE = null where DTENVIO_TCE = '2024-12-31'");
    const QString outra = testsupport::copiaDemo(base().pasta->filePath(QStringLiteral("outra")));
    ASSERT_FALSE(outra.isEmpty());
    const QString bancos[2] = {base().banco, outra + QStringLiteral("/ARQ2024/ZUNK2024.FDB")};
    {
        testsupport::OpenDb b(bancos[1]);
        b.exec("update CADLIC set DISCR = '(B) ' || coalesce(DISCR, '')");
        b.exec("update CONTRATOSITEMLICIT set DESCR = '(B) ' || coalesce(DESCR, '')");
    }
    fecha();
    for (const QString& banco : bancos)
        ASSERT_TRUE(Copia(banco, banco + QStringLiteral(".rodada")));
    const QStringList argumentos[2] = {
        {"--program-dir", base().demo, "--end", kFimDoAno, "--entity", "1", "--out", saida},
        {"--program-dir", outra, "--end", kFimDoAno, "--entity", "1", "--out", saida}};
    const QString nomes[2] = {QStringLiteral("A"), QStringLiteral("B")};
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        for (const QString& banco : bancos)
            ASSERT_TRUE(Copia(banco + QStringLiteral(".rodada"), banco));
        QDir(saida).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(saida));
        // Together; B first in the second round, a moment later in the third.
        std::unique_ptr<QProcess> runs[2];
        for (int i : rodada == 1 ? QList<int>{1, 0} : QList<int>{0, 1}) {
            if (rodada == 2 && i == 1)
                QThread::msleep(300);
            runs[i] = std::make_unique<QProcess>();
            runs[i]->setProcessEnvironment(EsperaPelaPasta());
            runs[i]->start(testsupport::binario(QStringLiteral("/cli/morva-licon")), argumentos[i]);
        }
        QString listagens[2];
        int codigos[2];
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(runs[i]->waitForFinished(240000));
            listagens[i] = QString::fromUtf8(runs[i]->readAllStandardOutput());
            codigos[i] = runs[i]->exitCode();
        }
        const QString ids[2] = {IdDoBanco(bancos[0]), IdDoBanco(bancos[1])};
        ASSERT_NE(ids[0], ids[1]);
        const QMap<QString, QString> donos = Donos(saida);
        EXPECT_EQ(donos.keys(), Planilhas(saida).keys());
        QMap<QString, int> deCada;   // names both want, by who has them
        for (auto d = donos.cbegin(); d != donos.cend(); ++d) {
            const int dono = d.value() == ids[0] ? 0 : d.value() == ids[1] ? 1 : -1;
            ASSERT_GE(dono, 0) << d.key().toStdString();
            EXPECT_EQ(DeQuem(saida + '/' + d.key()), nomes[dono]) << d.key().toStdString();
            if (!d.key().contains(QStringLiteral("_0006_24")) && !d.key().contains(QStringLiteral("_0007_24")))
                ++deCada[nomes[dono]];
        }
        EXPECT_EQ(deCada.size(), 1) << "the ten names both want went to one run";
        EXPECT_EQ(deCada.first(), 10);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(nomes[i].toStdString());
            const bool tudo = !listagens[i].contains(QStringLiteral("pendente\t"));
            EXPECT_EQ(codigos[i], tudo ? 0 : 4) << listagens[i].toStdString();
            EXPECT_EQ(tudo, deCada.contains(nomes[i])) << listagens[i].toStdString();
            EXPECT_FALSE(!tudo && listagens[i].contains(QStringLiteral("Sucesso"))) << listagens[i].toStdString();
            // Each record marked has every workbook of its name, its own.
            testsupport::OpenDb db(bancos[i]);
            QStringList marcados;
            for (const char* consulta : {"select 'contrato|' || trim(CODIGO) from CONTRATOS where DTENVIO_TCE = '2024-12-31'",
                                         "select 'licitacao|' || NLICITACAO from CADLICITACAO where DTENVIO_TCE = '2024-12-31'"}) {
                QSqlQuery q(db.db());
                ASSERT_TRUE(q.exec(QString::fromLatin1(consulta)));
                while (q.next())
                    marcados << q.value(0).toString();
            }
            QStringList comPlanilha;
            QFile lista(licon::ArquivoDaLista(saida));
            ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
            for (const QJsonValue& v : QJsonDocument::fromJson(lista.readAll()).object().value("planilhas").toArray()) {
                const QJsonObject e = v.toObject();
                if (e.value("instalacao").toObject().value("id").toString() == ids[i] && e.value("estado").toString() == "gravada")
                    comPlanilha << e.value("tipo").toString() + '|' + e.value("chave").toString();
            }
            for (const QString& m : marcados)
                EXPECT_TRUE(comPlanilha.contains(m)) << m.toStdString();
            EXPECT_EQ(marcados.size(), tudo ? (i == 0 ? 9 : 7) : (i == 0 ? 2 : 0)) << marcados.join(' ').toStdString();
        }
    }
    for (const QString& banco : bancos)
        QFile::remove(banco + QStringLiteral(".rodada"));
    QDir(base().pasta->filePath(QStringLiteral("outra"))).removeRecursively();
    abre();
}

// What stands at a workbook's name and is no regular file, or is a link
// (to a file elsewhere, or leading nowhere), is never written through: that
// workbook's record is left due with the reason and the run goes on; once
// it is gone, the record is delivered. At the folder's list of owners, the
// same stops the run before anything is written or marked, naming the list
// and what to do. Before, a link was written through (the file it led to
// overwritten, or a file made outside the folder) and a pipe failed the
// whole run.
TEST_F(LiconNoDemo, LinksAndPipesInTheFolderAreNeverWrittenThrough)
{
    const QString fora = base().pasta->filePath(QStringLiteral("fora"));
    QDir(fora).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(fora));
    const QString vitima = fora + QStringLiteral("/vitima.xls");
    auto arquivoComum = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write("vitima") == 6;
    };
    const struct {
        const char* o_que;
        const char* motivo;
        std::function<bool(const QString&)> poe;
    } coisas[] = {
        {"a link to a file elsewhere", "é um link simbólico, e o programa não grava através de um link",
         [&](const QString& c) { return arquivoComum(vitima) && QFile::link(vitima, c); }},
        {"a link leading nowhere", "é um link simbólico, e o programa não grava através de um link",
         [&](const QString& c) { return QFile::link(fora + QStringLiteral("/nada.xls"), c); }},
        {"a named pipe", "não é um arquivo comum (é um pipe nomeado)",
         [](const QString& c) { return ::mkfifo(QFile::encodeName(c).constData(), 0600) == 0; }},
    };

    contratoComItem(QStringLiteral("0006/24"));
    contratoComItem(QStringLiteral("0007/24"));
    const QString nome = QStringLiteral("Contrato_por_lotes_2024_12_0006_24.xls");
    for (const auto& coisa : coisas) {
        SCOPED_TRACE(coisa.o_que);
        ASSERT_TRUE(coisa.poe(saida + '/' + nome));
        EXPECT_FALSE(gera());
        EXPECT_EQ(pendentes(), QStringList({QStringLiteral("Contrato '0006/24': %1: %2").arg(nome, QString::fromUtf8(coisa.motivo))}));
        EXPECT_EQ(contrato(QStringLiteral("0006/24")), "- ");
        QFile f(vitima);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == "vitima");
        EXPECT_FALSE(QFile::exists(fora + QStringLiteral("/nada.xls")));
        ASSERT_TRUE(QFile::remove(saida + '/' + nome));
    }
    EXPECT_EQ(marcados(), QStringList());   // 0007/24 went with the first run
    EXPECT_EQ(contrato(QStringLiteral("0007/24")), "S 31/12/2024");
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    EXPECT_EQ(contrato(QStringLiteral("0006/24")), "S 31/12/2024");

    // At the list: the run stops, the list and what it led to as they were.
    contratoComItem(QStringLiteral("0008/24"));
    const QString lista = licon::ArquivoDaLista(saida);
    ASSERT_FALSE(lista.isEmpty());
    const QString guardada = fora + QStringLiteral("/lista.json");
    QFile::remove(guardada);
    ASSERT_TRUE(QFile::rename(lista, guardada));
    for (const auto& coisa : coisas) {
        SCOPED_TRACE(std::string("the list as ") + coisa.o_que);
        ASSERT_TRUE(coisa.poe(lista));
        EXPECT_THROW(gera(), platform::Error);
        ASSERT_EQ(caixas.size(), 1);
        EXPECT_EQ(caixas[0], QString::fromUtf8("O seguinte erro ocorreu:\r\rNão foi possível usar a lista das planilhas "
                                               "LICON desta pasta (\"%1\"): %2.\rGere em outra pasta. Se tirar este "
                                               "arquivo da pasta, nenhuma planilha que já está nela será substituída: "
                                               "cada registro que quiser uma delas ficará pendente, com o motivo, até que "
                                               "ela seja tirada da pasta.")
                                 .arg(lista, QString::fromUtf8(coisa.motivo)));
        EXPECT_EQ(contrato(QStringLiteral("0008/24")), "- ");
        QFile f(vitima);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == "vitima");
        EXPECT_FALSE(QFile::exists(fora + QStringLiteral("/nada.xls")));
        ASSERT_TRUE(QFile::remove(lista));
    }
    EXPECT_EQ(Planilhas(saida).size(), 10 + 4);
    ASSERT_TRUE(QFile::rename(guardada, lista));
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    EXPECT_EQ(contrato(QStringLiteral("0008/24")), "S 31/12/2024");
}

// Two installations of one office (two databases, entity 1 of each) deliver
// into one folder, whichever runs first: the second one's records whose
// names hold the first's workbooks are left due, each named with the other
// installation, the command exits 4, and every workbook delivered stays
// byte for byte. Before, the second replaced all ten with its own contracts
// and said "Sucesso".
TEST_F(LiconNoDemo, TwoInstallationsIntoOneFolderNeverReplaceEachOthersWorkbooks)
{
    const QString outra = testsupport::copiaDemo(base().pasta->filePath(QStringLiteral("outra")));
    ASSERT_FALSE(outra.isEmpty());
    auto daOutra = [&] {
        fecha();
        const testsupport::Execucao e =
            testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-licon")),
                              {"--program-dir", outra, "--end", kFimDoAno, "--entity", "1", "--out", saida});
        abre();
        return e;
    };
    const QString deOutra = QString::fromUtf8("e não será substituído");

    // The other installation after this one.
    testsupport::Execucao e = daOutra();
    EXPECT_EQ(e.codigo, 4) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_EQ(novasPlanilhas(), QStringList());
    EXPECT_FALSE(e.saida.contains(QStringLiteral("Sucesso"))) << e.saida.toStdString();
    QStringList pendentesDaOutra;
    for (const QString& linha : e.saida.split('\n')) {
        EXPECT_FALSE(linha.startsWith(QStringLiteral("enviad"))) << linha.toStdString();
        if (linha.startsWith(QStringLiteral("pendente\t")))
            pendentesDaOutra << linha;
    }
    EXPECT_EQ(pendentesDaOutra.size(), 7) << e.saida.toStdString();   // 4 tenders, 3 contracts of two workbooks
    EXPECT_EQ(pendentesDaOutra.join('\n').count(QString::fromUtf8("de outra instalação (CNPJ ")), entregues.size());
    EXPECT_EQ(pendentesDaOutra.join('\n').count(deOutra), entregues.size());

    // This one after the other, into a folder the other filled first.
    QDir(saida).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(saida));
    e = daOutra();
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    const QMap<QString, QByteArray> entreguesDaOutra = Planilhas(saida);
    EXPECT_EQ(entreguesDaOutra.keys(), entregues.keys());
    // what the first run delivered is due again here
    sql("update CONTRATOS set ENVIOU_TCE = null, DTENVIO_TCE = null where DTENVIO_TCE = '2024-12-31'");
    sql("update CADLICITACAO set ENVIOU_TCE = null, DTENVIO_TCE = null where DTENVIO_TCE = '2024-12-31'");
    EXPECT_FALSE(gera());
    EXPECT_EQ(Planilhas(saida), entreguesDaOutra);
    EXPECT_EQ(marcados(), QStringList());
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "- ");
    EXPECT_EQ(pendentes().size(), 7);
    for (const QString& p : pendentes())
        EXPECT_TRUE(p.contains(QString::fromUtf8("de outra instalação (CNPJ ")) && p.contains(deOutra)) << p.toStdString();
    EXPECT_EQ(pendentes().join('\n').count(deOutra), entregues.size());

    // The folder's list lost (a file manager that copies only the visible
    // files), this one again: every workbook is nobody's it may assume, so
    // each stays and the seven records are left due, saying whose it may be
    // and what the user can do. Before, all ten were replaced by this one's
    // cells, with "Sucesso".
    PerdeALista(saida);
    EXPECT_FALSE(gera());
    EXPECT_EQ(Planilhas(saida), entreguesDaOutra);
    EXPECT_EQ(marcados(), QStringList());
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "- ");
    EXPECT_EQ(pendentes().size(), 7);
    const QString semDono = QString::fromUtf8("a lista das planilhas desta pasta não diz de quem é: pode ser de outra "
                                              "instalação que gera nesta pasta, ou desta");
    EXPECT_EQ(pendentes().join('\n').count(semDono), entregues.size()) << pendentes().join('\n').toStdString();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_FALSE(caixas[0].contains(QStringLiteral("Sucesso")));
    QDir(base().pasta->filePath(QStringLiteral("outra"))).removeRecursively();
}

// A workbook open in LibreOffice on another machine (its lock beside it)
// leaves that record due, named with who holds the file; the rest of the
// run is delivered and marked, and once the file is closed the record goes.
// Before, the whole run stopped and marked nothing.
TEST_F(LiconNoDemo, AWorkbookOpenInLibreOfficeElsewhereLeavesOnlyItsRecordDue)
{
    contratoComItem(QStringLiteral("0006/24"));
    ASSERT_TRUE(desbloqueia(QStringLiteral("0001/24")));
    const QString nome = QStringLiteral("Contrato_por_lotes_2024_12_0001_24.xls");
    const QString trava = saida + QStringLiteral("/.~lock.") + nome + QLatin1Char('#');
    {
        QFile f(trava);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Fulano de Tal,fulano,pc-compras,16.12.2026 10:00,file:///home/fulano/.config/libreoffice/4;");
    }
    EXPECT_FALSE(gera());
    EXPECT_EQ(pendentes(), QStringList({QString::fromUtf8("Contrato '0001/24': %1: está aberto no LibreOffice por "
                                                          "fulano em pc-compras (trava \"%2\"); feche-o e gere de novo")
                                            .arg(nome, trava)}));
    EXPECT_EQ(marcados(), QStringList({QStringLiteral("Contrato '0006/24'")}));
    EXPECT_EQ(contrato(QStringLiteral("0006/24")), "S 31/12/2024");
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "- ");
    EXPECT_EQ(Planilhas(saida).value(nome), entregues.value(nome));

    ASSERT_TRUE(QFile::remove(trava));
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "S 31/12/2024");
}

// A contract moved to another tender after it was delivered, released and
// sent again: its workbooks go under the new tender's name and those of the
// former name are removed (and named in the closing message), so the
// folder holds no stale duplicate; no other workbook changes. Entries that
// someone added to the folder's list as the contract's own, naming a file
// outside the folder by ".." and by its full path, are refused with their
// reasons and never followed: both files stay, and the list written after
// the run leaves them out. Before, both workbooks stayed, both listed as its
// own, and such an entry made the run print "apagada …/../fora.xls" and
// delete the file outside.
TEST_F(LiconNoDemo, AContractMovedToAnotherTenderLeavesNoStaleWorkbook)
{
    ASSERT_TRUE(desbloqueia(QStringLiteral("0001/24")));
    sql("update CONTRATOS set NUMLIC = 1002, PROCLIC = '000034/24' where CODIGO = '0001/24'");
    const QString fora = base().pasta->filePath(QStringLiteral("fora.xls"));
    const QString absoluta = base().pasta->filePath(QStringLiteral("absoluta.xls"));
    for (const QString& f : {fora, absoluta})
        testsupport::escreve(f, testsupport::planilhaAnterior("de fora"));
    {
        // Another generation of the list with the two entries, as anyone
        // who may write the folder may write one.
        const QString atual = licon::ArquivoDaLista(saida);
        QFile f(atual);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject lista = QJsonDocument::fromJson(f.readAll()).object();
        QJsonArray planilhas = lista.value("planilhas").toArray();
        QJsonObject propria = planilhas.first().toObject();
        propria.insert("tipo", "contrato");
        propria.insert("chave", "0001/24");
        for (const QString& nome : {QStringLiteral("../fora.xls"), absoluta}) {
            propria.insert("arquivo", nome);
            planilhas.append(propria);
        }
        lista.insert("planilhas", planilhas);
        const qint64 geracao = QFileInfo(atual).completeBaseName().section('.', -1).toLongLong();
        testsupport::escreve(saida + QStringLiteral("/.morva-licon-planilhas.%1.json").arg(geracao + 1),
                             QJsonDocument(lista).toJson());
    }
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    for (const QString& f : {fora, absoluta})
        EXPECT_EQ(testsupport::conteudo(f), testsupport::planilhaAnterior("de fora")) << f.toStdString();
    EXPECT_FALSE(licon->UltimoResultado.apagadas.join('\n').contains(QStringLiteral("fora")));
    ASSERT_EQ(licon->UltimoResultado.recusadas.size(), 2);
    EXPECT_TRUE(licon->UltimoResultado.recusadas[0].endsWith(QString::fromUtf8("(arquivo \"../fora.xls\"): sai da pasta por \"..\"")))
        << licon->UltimoResultado.recusadas[0].toStdString();
    EXPECT_TRUE(licon->UltimoResultado.recusadas[1].endsWith(
        QString::fromUtf8("(arquivo \"%1\"): é um caminho absoluto").arg(absoluta)));
    EXPECT_TRUE(caixas.last().contains(QString::fromUtf8("Anotações recusadas da lista das planilhas desta pasta (nenhuma "
                                                         "foi seguida):\r")
                                       + licon->UltimoResultado.recusadas.join('\r')));
    QStringList antigas;
    for (const char* tipo : {"itens", "lotes"})
        antigas << saida + QStringLiteral("/Contrato_por_%1_2024_12_0001_24.xls").arg(QString::fromLatin1(tipo));
    QStringList apagadas = licon->UltimoResultado.apagadas;
    apagadas.sort();
    EXPECT_EQ(apagadas, antigas);
    QStringList novas;
    for (const QString& arquivo : licon->UltimoResultado.produzidos)
        novas << QFileInfo(arquivo).fileName();
    novas.sort();
    EXPECT_EQ(novas, QStringList({"Contrato_por_itens_2024_34_0001_24.xls", "Contrato_por_lotes_2024_34_0001_24.xls"}));
    ASSERT_FALSE(caixas.isEmpty());
    EXPECT_TRUE(caixas.last().contains(QString::fromUtf8("Planilhas anteriores apagadas (substituídas pelas novas do "
                                                         "mesmo registro):\r")
                                       + licon->UltimoResultado.apagadas.join('\r')))
        << caixas.last().toStdString();
    const QMap<QString, QByteArray> agora = Planilhas(saida);
    for (auto p = entregues.cbegin(); p != entregues.cend(); ++p)
        if (!antigas.contains(saida + QLatin1Char('/') + p.key()))
            EXPECT_EQ(agora.value(p.key()), p.value()) << p.key().toStdString();
    QStringList esperadas = entregues.keys();
    for (const QString& a : antigas)
        esperadas.removeAll(QFileInfo(a).fileName());
    esperadas << novas;
    esperadas.sort();
    EXPECT_EQ(agora.keys(), esperadas);
    EXPECT_EQ(Donos(saida).keys(), esperadas);
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "S 31/12/2024");
}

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
    const passwd* ninguem = ::getpwnam("nobody");
    const QString setpriv = QStringLiteral("/usr/bin/setpriv");
    if (::geteuid() != 0 || !ninguem || !QFileInfo(setpriv).isExecutable())
        GTEST_SKIP() << "o teste roda o comando como nobody: precisa de root e de setpriv";
    const QString raiz = base().pasta->path();
    const QString outra = testsupport::copiaDemo(raiz + QStringLiteral("/outra"));
    ASSERT_FALSE(outra.isEmpty());
    const QString casa = raiz + QStringLiteral("/casa-de-nobody");
    const QString travas = raiz + QStringLiteral("/firebird-de-nobody");
    for (const QString& pasta : {casa, travas})
        ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(testsupport::executa(QStringLiteral("/bin/chmod"), {"-R", "a+rwX", outra, casa, travas}));
    for (const QString& pasta : {raiz, saida})
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), pasta == saida ? 01777 : 0755), 0);
    const QString daPrimeira = licon::ArquivoDaLista(saida);
    const QByteArray listaDaPrimeira = testsupport::conteudo(daPrimeira);
    struct stat trava {};
    ASSERT_EQ(::stat(QFile::encodeName(saida + '/' + licon::kArquivoTrava).constData(), &trava), 0);
    EXPECT_EQ(trava.st_mode & 0777, 0644u);

    fecha();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("HOME"), casa);
    ambiente.insert(QStringLiteral("TMPDIR"), casa);
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    const testsupport::Execucao e = testsupport::roda(
        setpriv,
        {QStringLiteral("--reuid=%1").arg(ninguem->pw_uid), QStringLiteral("--regid=%1").arg(ninguem->pw_gid),
         "--clear-groups", testsupport::binario(QStringLiteral("/cli/morva-licon")), "--program-dir", outra, "--end",
         kFimDoAno, "--entity", "2", "--out", saida},
        ambiente);
    abre();
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    const QStringList novas = novasPlanilhas();
    EXPECT_EQ(novas.size(), 3) << novas.join('\n').toStdString();
    for (const QString& nome : novas) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(saida + '/' + nome).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, ninguem->pw_uid) << nome.toStdString();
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

// The demo's installation copied with its database to another folder after
// its first run, as a move to a new disk does (its settings naming the new
// folder).
QString Muda(const QString& demo, const QString& destino)
{
    QDir(destino).removeRecursively();
    if (!testsupport::executa(QStringLiteral("/bin/cp"), {"-a", demo, destino}))
        return {};
    QByteArray ini = testsupport::conteudo(destino + QStringLiteral("/ZUNK.INI"));
    ini.replace(QFile::encodeName(QDir(demo).absolutePath() + QLatin1Char('/')),
                QFile::encodeName(QDir(destino).absolutePath() + QLatin1Char('/')));
    testsupport::escreve(destino + QStringLiteral("/ZUNK.INI"), ini);
    return destino;
}

// The same installation moved to another folder and run on a machine of
// another name: its own records are its own, its workbooks written again,
// every other workbook byte for byte. The folder's list as the version
// before wrote it (the database named by machine and path) is still read as
// then: from the database where it was, its entries are this installation's,
// and from then on carry its identifier. Before, a renamed machine or a
// moved database had its own records refused ("…de outra instalação (CNPJ
// …, banco vm:/…) e não será substituído") with no way out.
TEST_F(LiconNoDemo, TheSameInstallationMovedOrOnAnotherMachineIsStillItself)
{
    ASSERT_TRUE(desbloqueia(QStringLiteral("0001/24")));
    fecha();
    const QString movida = Muda(base().demo, base().pasta->filePath(QStringLiteral("movida")));
    ASSERT_FALSE(movida.isEmpty());
    abre();
    const QStringList doContrato{QStringLiteral("Contrato_por_itens_2024_12_0001_24.xls"),
                                 QStringLiteral("Contrato_por_lotes_2024_12_0001_24.xls")};
    for (const QString& nome : doContrato)
        entregues.remove(nome);
    testsupport::Execucao e = comandoDe(movida, QStringLiteral("outra-maquina"));
    EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("enviado\tcontrato\t'0001/24'\n"))) << e.saida.toStdString();
    EXPECT_EQ(novasPlanilhas(), doContrato);
    const QString id = IdDoBanco(base().banco);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(IdDoBanco(movida + QStringLiteral("/ARQ2024/ZUNK2024.FDB")), id);

    // The list as the version before wrote it for the database where it was.
    QJsonArray anteriores;
    {
        QFile f(licon::ArquivoDaLista(saida));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString banco = QSysInfo::machineHostName() + QLatin1Char(':') + QFileInfo(base().banco).canonicalFilePath();
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value("planilhas").toArray()) {
            QJsonObject entrada = v.toObject();
            entrada.remove("estado");
            QJsonObject instalacao = entrada.value("instalacao").toObject();
            instalacao.remove("id");
            instalacao.insert("banco", banco);
            entrada.insert("instalacao", instalacao);
            anteriores.append(entrada);
        }
    }
    PerdeALista(saida);
    testsupport::escreve(saida + '/' + licon::kArquivoDonos, QJsonDocument(QJsonObject{{"planilhas", anteriores}}).toJson());
    // From where it was: its own, and the list then names its identifier.
    // (From the moved database such an entry cannot be told from another
    // installation's: the list's own test shows the message.)
    for (const QString& nome : doContrato)
        entregues.remove(nome);
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    EXPECT_EQ(marcados(), QStringList({QStringLiteral("Contrato '0001/24'")}));
    EXPECT_EQ(novasPlanilhas(), doContrato);
    const QMap<QString, QString> donos = Donos(saida);
    EXPECT_EQ(donos.keys(), Planilhas(saida).keys());
    for (auto d = donos.cbegin(); d != donos.cend(); ++d)
        EXPECT_EQ(d.value(), id) << d.key().toStdString();
    QDir(movida).removeRecursively();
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
    const QString servidor = qEnvironmentVariable("MORVA_FB_SERVER");
    if (servidor.isEmpty())
        GTEST_SKIP() << "sem o servidor Firebird dos testes (MORVA_FB_SERVER)";
    sql("update CONTRATOS set ENVIOU_TCE = null, DTENVIO_TCE = null where DTENVIO_TCE = '2024-12-31'");
    sql("update CADLICITACAO set ENVIOU_TCE = null, DTENVIO_TCE = null where DTENVIO_TCE = '2024-12-31'");
    fecha();
    const QString ini = base().demo + QStringLiteral("/ZUNK.INI");
    const QByteArray local = testsupport::conteudo(ini);
    QByteArray noServidor = local;
    noServidor.replace("\r\nServidor=\r\n", "\r\nServidor=" + servidor.toLatin1() + "/3050\r\n");
    ASSERT_NE(noServidor, local);
    testsupport::escreve(ini, noServidor);
    const QString estacao = base().pasta->filePath(QStringLiteral("estacao2"));
    QDir(estacao).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(estacao));
    testsupport::escreve(estacao + QStringLiteral("/ZUNK.INI"), noServidor);

    const QString licon = testsupport::binario(QStringLiteral("/cli/morva-licon"));
    const QStringList comuns{"--end", kFimDoAno, "--entity", "1", "--out", saida};
    std::unique_ptr<QProcess> runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i] = std::make_unique<QProcess>();
        runs[i]->setProcessEnvironment(EsperaPelaPasta());
        const QStringList argumentos = QStringList{"--program-dir", i == 0 ? base().demo : estacao} + comuns;
        if (i == 1 && outraMaquinaPossivel())
            runs[i]->start(QStringLiteral("/usr/bin/unshare"),
                           QStringList{"--uts", "/bin/sh", "-c", "hostname \"$1\" && shift && exec \"$@\"", "sh",
                                       "estacao-2", licon}
                               + argumentos);
        else
            runs[i]->start(licon, argumentos);
    }
    QString listagens[2];
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(runs[i]->waitForFinished(240000));
        listagens[i] = QString::fromUtf8(runs[i]->readAllStandardOutput());
        EXPECT_EQ(runs[i]->exitCode(), 0) << listagens[i].toStdString()
                                          << runs[i]->readAllStandardError().toStdString();
        EXPECT_FALSE(listagens[i].contains(QStringLiteral("pendente\t"))) << listagens[i].toStdString();
    }
    testsupport::escreve(ini, local);
    QDir(estacao).removeRecursively();
    abre();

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
    QFile lista(licon::ArquivoDaLista(saida));
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    const QString id = IdDoBanco(base().banco);
    for (const QJsonValue& v : QJsonDocument::fromJson(lista.readAll()).object().value("planilhas").toArray()) {
        const QJsonObject instalacao = v.toObject().value("instalacao").toObject();
        EXPECT_EQ(instalacao.value("id").toString(), id);
        EXPECT_TRUE(instalacao.value("banco").toString().startsWith(servidor + QStringLiteral("/3050:/")))
            << instalacao.value("banco").toString().toStdString();
        EXPECT_EQ(v.toObject().value("estado").toString(), "gravada");
    }
}

// The command names what it left, exits 4 and lists nothing as sent.
TEST_F(LiconNoDemo, TheCommandListsWhatItLeftDueAndExitsFour)
{
    sql("insert into CONTRATOS (CODIGO,NUMLIC,EMPRESA,TIPOCO,DTASSI,PROCLIC,OBJETO,VALCON) "
        "values ('0009/24',1002,1,'01','2024-05-02','000034/24','Contrato sem itens',1000)");
    const testsupport::Execucao e = comando();
    EXPECT_EQ(e.codigo, 4) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_TRUE(e.saida.endsWith(
        QString::fromUtf8("pendente\tcontrato\t'0009/24'\tContrato '0009/24': o contrato não tem itens\n")))
        << e.saida.toStdString();
    EXPECT_FALSE(e.saida.contains(QStringLiteral("enviado\t"))) << e.saida.toStdString();
    EXPECT_FALSE(e.saida.contains(QStringLiteral("Sucesso"))) << e.saida.toStdString();
    EXPECT_EQ(novasPlanilhas(), QStringList());
    EXPECT_EQ(contrato(QStringLiteral("0009/24")), "- ");
}

} // namespace
