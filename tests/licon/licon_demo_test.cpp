// LICON runs over a copy of the demo (entity 1 up to 31/12/2024), each after
// a first complete run that delivered every record due: a record is marked
// as sent exactly when its workbooks were written, a record due left without
// one stays due and is named with its reason (the run never says "Sucesso"
// then), and a workbook delivered is never written over by another record's.
//
// The first complete run is made once for the program; each test starts from
// its database and workbooks, restored.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "calc.h"
#include "core/uDm.h"
#include "court_exports/LiconDevidos.h"
#include "court_exports/uDm_Licon.h"
#include "harness.h"
#include "platform/db.h"
#include "platform/spreadsheet.h"
#include "platform/ui/messagebox.h"
#include "testdb.h"

namespace {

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
        const Base& b = base();
        ASSERT_TRUE(b.falha.isEmpty()) << b.falha.toStdString();
        // The first run's database and workbooks, as it left them.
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
        platform::ui::setMessageSink({});
        delete dm;
        dm = nullptr;
        programa.reset();
    }

    // A run for entity 1 up to the end of the year into the folder, as the
    // screen's "Gerar Arquivos" does; its module is kept for the checks.
    bool gera()
    {
        caixas.clear();
        licon = std::make_unique<TdmLicon>();
        licon->Calc = calc;
        licon->SempreSalvar = true;
        EXPECT_FALSE(licon->TEM_ERRO(kFimDoAno, QStringLiteral("1"), {}, 0)) << licon->mErroLista.join('|').toStdString();
        return licon->GERA_LICON(kFimDoAno, QStringLiteral("1"), {}, saida);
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
        return situacao(QStringLiteral("select ENVIOU_TCE, DTENVIO_TCE from CONTRATOS where CODIGO = '%1'").arg(codigo));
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
    // with one item of lote 1.
    void contratoComItem(const QString& codigo)
    {
        sql(QStringLiteral("insert into CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI, PROCLIC, OBJETO, VALCON) "
                           "values ('%1', 1001, 1, '01', '2024-06-02', '000012/24', 'Contrato registrado depois', 500)")
                .arg(codigo));
        sql(QStringLiteral("insert into CONTRATOSITEMLICIT (CONTRATO, LOTELIC, ITEM, DESCR, QTD, UND, VLUNIT) "
                           "values ('%1', '1', 1, 'Notebook', 1, 'UN', 500)")
                .arg(codigo));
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
    EXPECT_EQ(pendentes(), QStringList({QString::fromUtf8("Contrato 0009/24: o contrato não tem itens")}));
    EXPECT_EQ(marcados(), QStringList());
    EXPECT_EQ(contrato(QStringLiteral("0009/24")), "- ");
    EXPECT_EQ(novasPlanilhas(), QStringList());
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0], QString::fromUtf8("Sem planilha gerada, continuam pendentes de envio ao TCE:\r"
                                           "Contrato 0009/24: o contrato não tem itens\r\r"
                                           "Nenhuma licitação ou contrato foi marcado como enviado ao TCE."));

    sql("insert into CONTRATOS (CODIGO,NUMLIC,EMPRESA,TIPOCO,DTASSI,PROCLIC,OBJETO,VALCON) "
        "values ('0010/24',1002,1,'01','2024-05-03','000034/24','Outro sem itens',1000)");
    EXPECT_FALSE(gera());
    EXPECT_EQ(pendentes(), QStringList({QString::fromUtf8("Contrato 0009/24: o contrato não tem itens"),
                                        QString::fromUtf8("Contrato 0010/24: o contrato não tem itens")}));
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
              QStringList({QString::fromUtf8("Licitação 91/2024: a modalidade PP01 não está cadastrada para o ano 2019")}));
    EXPECT_EQ(marcados(), QStringList({QString::fromUtf8("Licitação 3/2024")}));
    EXPECT_EQ(licitacao(1005), "- ");
    EXPECT_EQ(licitacao(1006), "S 31/12/2024");
    EXPECT_EQ(novasPlanilhas(),
              QStringList({QString::fromUtf8("Licitacao_por_itens_Modalidade_PREGÃO PRESENCIAL_Proc_000003_AnoNro_2024_3.xls")}));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(QString::fromUtf8("Com suas planilhas geradas, marcados como enviados ao TCE em "
                                                     "31/12/2024:\rLicitação 3/2024")))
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
    EXPECT_EQ(marcados(), QStringList({QString::fromUtf8("Licitação 3/2024")}));
    EXPECT_EQ(pendentes(), QStringList());
    EXPECT_EQ(licitacao(1006), "S 31/12/2024");
    const QString planilha = QString::fromUtf8("Licitacao_por_itens_Modalidade_PREGÃO PRESENCIAL_Proc_000003_AnoNro_2024_3.xls");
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
        EXPECT_EQ(marcados(), QStringList({QStringLiteral("Contrato ") + codigo}));
        EXPECT_EQ(contrato(codigo), "S 31/12/2024");
        const QString parte = QString::fromLatin1(c.nome);
        EXPECT_EQ(novasPlanilhas(), QStringList({QStringLiteral("Contrato_por_itens_2024_12_%1.xls").arg(parte),
                                                 QStringLiteral("Contrato_por_lotes_2024_12_%1.xls").arg(parte)}));
        entregues = Planilhas(saida);
    }
}

// A contract whose code gives the name of a workbook delivered for another
// ("0001:24" and "0001/24" both give "0001_24"): the run refuses to write
// over it, names both, and leaves the new contract due. Two such contracts
// due in one run: the first is written, the second refused.
TEST_F(LiconNoDemo, AWorkbookAnotherRecordHoldsIsNeverWrittenOver)
{
    const QString recusa = QString::fromUtf8("o arquivo já guarda a planilha de Contrato %1 e não será substituído");
    auto pendencia = [&](const char* contrato, const char* parte, const char* dono) {
        return QStringLiteral("Contrato %1: Contrato_por_lotes_2024_12_%2.xls: %3; Contrato_por_itens_2024_12_%2.xls: %3")
            .arg(QString::fromLatin1(contrato), QString::fromLatin1(parte), recusa.arg(QString::fromLatin1(dono)));
    };
    contratoComItem(QStringLiteral("0001:24"));
    EXPECT_FALSE(gera());
    EXPECT_EQ(pendentes(), QStringList({pendencia("0001:24", "0001_24", "0001/24")}));
    EXPECT_EQ(marcados(), QStringList());
    EXPECT_EQ(contrato(QStringLiteral("0001:24")), "- ");
    EXPECT_EQ(novasPlanilhas(), QStringList());

    contratoComItem(QStringLiteral("0007/24"));
    contratoComItem(QStringLiteral("0007:24"));
    EXPECT_FALSE(gera());
    EXPECT_EQ(marcados(), QStringList({QStringLiteral("Contrato 0007/24")}));
    EXPECT_EQ(pendentes(), QStringList({pendencia("0001:24", "0001_24", "0001/24"),
                                        pendencia("0007:24", "0007_24", "0007/24")}));
    EXPECT_EQ(contrato(QStringLiteral("0007:24")), "- ");
    EXPECT_EQ(novasPlanilhas(), QStringList({QStringLiteral("Contrato_por_itens_2024_12_0007_24.xls"),
                                             QStringLiteral("Contrato_por_lotes_2024_12_0007_24.xls")}));
    EXPECT_EQ(licon->UltimoResultado.produzidos.size(), 2);
}

// The command names what it left, exits 4 and lists nothing as sent.
TEST_F(LiconNoDemo, TheCommandListsWhatItLeftDueAndExitsFour)
{
    sql("insert into CONTRATOS (CODIGO,NUMLIC,EMPRESA,TIPOCO,DTASSI,PROCLIC,OBJETO,VALCON) "
        "values ('0009/24',1002,1,'01','2024-05-02','000034/24','Contrato sem itens',1000)");
    fecha();   // the command opens the database itself
    const testsupport::Execucao e =
        testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-licon")),
                          {"--program-dir", base().demo, "--end", kFimDoAno, "--entity", "1", "--out", saida});
    EXPECT_EQ(e.codigo, 4) << e.saida.toStdString() << e.erros.toStdString();
    EXPECT_TRUE(e.saida.endsWith(QString::fromUtf8("pendente\tcontrato\t0009/24\tContrato 0009/24: o contrato não tem itens\n")))
        << e.saida.toStdString();
    EXPECT_FALSE(e.saida.contains(QStringLiteral("enviado\t"))) << e.saida.toStdString();
    EXPECT_FALSE(e.saida.contains(QStringLiteral("Sucesso"))) << e.saida.toStdString();
    EXPECT_EQ(novasPlanilhas(), QStringList());
    abre();
    EXPECT_EQ(contrato(QStringLiteral("0009/24")), "- ");
}

} // namespace
