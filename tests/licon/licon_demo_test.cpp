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
#include <QProcess>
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

// The demo copy of the program and what its first complete run left.
struct Base {
    std::unique_ptr<QTemporaryDir> pasta;
    QString demo;
    QString banco;       // the exercise's database
    QString entregues;   // the first run's workbooks
    QString falha;       // why the base could not be made
};

// The environment variable the installation is found by, for one test.
class PastaDoPrograma {
public:
    explicit PastaDoPrograma(const QString& pasta) : m_tinha(qEnvironmentVariableIsSet("ZUNK_PROGRAM_DIR"))
    {
        m_anterior = qgetenv("ZUNK_PROGRAM_DIR");
        qputenv("ZUNK_PROGRAM_DIR", pasta.toLocal8Bit());
    }
    ~PastaDoPrograma()
    {
        if (m_tinha)
            qputenv("ZUNK_PROGRAM_DIR", m_anterior);
        else
            qunsetenv("ZUNK_PROGRAM_DIR");
    }

private:
    bool m_tinha;
    QByteArray m_anterior;
};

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

    // The list gone, the second of each pair released and run again.
    entregues = Planilhas(saida);
    ASSERT_TRUE(QFile::remove(saida + '/' + licon::kArquivoDonos));
    QStringList reescritas;
    for (const char* parte : {"0001%5F24", "%5F%5F"}) {
        for (const char* tipo : {"itens", "lotes"}) {
            const QString nome = QStringLiteral("Contrato_por_%1_2024_12_%2.xls").arg(QLatin1String(tipo), QLatin1String(parte));
            reescritas << nome;
            entregues.remove(nome);
            testsupport::escreve(saida + '/' + nome, testsupport::planilhaAnterior("velha"));
        }
    }
    desbloqueia(QStringLiteral("0001_24"));
    desbloqueia(QStringLiteral("__"));
    EXPECT_TRUE(gera(QStringLiteral("1"))) << caixas.join('\n').toStdString();
    reescritas.sort();
    EXPECT_EQ(novasPlanilhas(), reescritas);   // each delivered before is as it was
    EXPECT_EQ(itensDasPlanilhas("0001%5F24"), QStringList({"0001_24|Impressora", "lote|Impressora"}));
    EXPECT_EQ(itensDasPlanilhas("%5F%5F"), QStringList({"__|Mesa", "lote|Mesa"}));
}

// Two runs into one folder at once, from two installations (entity 1's new
// contracts, entity 2's tender and contract): the folder's list of owners
// keeps the workbooks of both. Before, each run wrote back the list it had
// read at its start with its own entries, so the last lost the other's.
TEST_F(LiconNoDemo, TwoRunsIntoOneFolderAtOnceKeepEachOthersOwners)
{
    contratoComItem(QStringLiteral("0006/24"));
    contratoComItem(QStringLiteral("0007/24"));
    const QString outra = testsupport::copiaDemo(base().pasta->filePath(QStringLiteral("outra")));
    ASSERT_FALSE(outra.isEmpty());
    fecha();
    std::unique_ptr<QProcess> runs[2];
    const QStringList argumentos[2] = {
        {"--program-dir", base().demo, "--end", kFimDoAno, "--entity", "1", "--out", saida},
        {"--program-dir", outra, "--end", kFimDoAno, "--entity", "2", "--out", saida}};
    for (int i = 0; i < 2; ++i) {
        runs[i] = std::make_unique<QProcess>();
        runs[i]->start(testsupport::binario(QStringLiteral("/cli/morva-licon")), argumentos[i]);
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(runs[i]->waitForFinished(240000));
        EXPECT_EQ(runs[i]->exitCode(), 0) << runs[i]->readAllStandardOutput().toStdString()
                                          << runs[i]->readAllStandardError().toStdString();
    }
    QDir(base().pasta->filePath(QStringLiteral("outra"))).removeRecursively();
    abre();

    QFile lista(saida + '/' + licon::kArquivoDonos);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    QStringList donos;
    for (const QJsonValue& v : QJsonDocument::fromJson(lista.readAll()).object().value("planilhas").toArray())
        donos << v.toObject().value("arquivo").toString();
    const QStringList planilhas = Planilhas(saida).keys();
    EXPECT_EQ(planilhas.size(), 10 + 4 + 3) << planilhas.join('\n').toStdString();
    EXPECT_EQ(donos, planilhas);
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
    const QString lista = saida + '/' + licon::kArquivoDonos;
    const QString guardada = fora + QStringLiteral("/lista.json");
    QFile::remove(guardada);
    ASSERT_TRUE(QFile::rename(lista, guardada));
    for (const auto& coisa : coisas) {
        SCOPED_TRACE(std::string("the list as ") + coisa.o_que);
        ASSERT_TRUE(coisa.poe(lista));
        EXPECT_THROW(gera(), platform::Error);
        ASSERT_EQ(caixas.size(), 1);
        EXPECT_EQ(caixas[0], QString::fromUtf8("O seguinte erro ocorreu:\r\rNão foi possível usar a lista das planilhas "
                                               "LICON desta pasta (\"%1\"): %2.\rApague-a ou escolha outra pasta.")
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
// folder holds no stale duplicate; no other workbook changes. Before, both
// stayed, both listed as its own.
TEST_F(LiconNoDemo, AContractMovedToAnotherTenderLeavesNoStaleWorkbook)
{
    ASSERT_TRUE(desbloqueia(QStringLiteral("0001/24")));
    sql("update CONTRATOS set NUMLIC = 1002, PROCLIC = '000034/24' where CODIGO = '0001/24'");
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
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
    QFile lista(saida + '/' + licon::kArquivoDonos);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    QStringList donos;
    for (const QJsonValue& v : QJsonDocument::fromJson(lista.readAll()).object().value("planilhas").toArray())
        donos << v.toObject().value("arquivo").toString();
    EXPECT_EQ(donos, esperadas);
    EXPECT_EQ(contrato(QStringLiteral("0001/24")), "S 31/12/2024");
}

// Another system user's run (nobody's, of entity 2 of an installation of
// its own) into the folder the first user's run made, shared afterwards
// (mode 0777), its lock left with mode 0644 by that run: the other user's
// workbooks are delivered and the list keeps both users' entries. Before,
// every run of the second user failed ("…trava…: Permissão negada.
// Apague-a…"). Needs root, to run the command as nobody.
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
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), pasta == saida ? 0777 : 0755), 0);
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
    QFile lista(saida + '/' + licon::kArquivoDonos);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    QStringList donos;
    for (const QJsonValue& v : QJsonDocument::fromJson(lista.readAll()).object().value("planilhas").toArray())
        donos << v.toObject().value("arquivo").toString();
    EXPECT_EQ(donos, Planilhas(saida).keys());
    QDir(raiz + QStringLiteral("/outra")).removeRecursively();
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
