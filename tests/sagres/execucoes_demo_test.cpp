// Every court run of the demo as its users send them: for each entity, the
// months 01 to 12 and the year's closing reference 13, in that order on one
// copy of the demo, each the whole run of the generation screen (its checks,
// every file, the verdict), in this process. None logs an error or warns
// before the files, every month delivers its files, and reference 13 passes
// its checks (it writes no file: "Nenhum Arquivo para Ser Exportado!"). The
// same for March at scale 10. And the exercise opens every bank and cash
// account on the balance the previous one closed it with: each entity's
// SaldoInicial.txt of January 2024 against its SaldoMensal.txt of December
// 2023 (run on the copy's 2023 database).

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

#include "fixture_execucao.h"
#include "harness.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/ui/messagebox.h"
#include "sagres/ExecucaoSagres.h"
#include "sagres/VerificacoesSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"
#include "testdb.h"

namespace {

namespace ui = platform::ui;

// The run's window as the headless command is: every question answered to
// go on, nothing shown; what the run said before its files and its verdict
// are kept.
class TelaDaExecucao : public sagres::TelaGeracao {
public:
    QStringList avisos;     // boxes before the files (a check that failed or warned)
    bool arquivos = false;
    bool veredito = false, gerou = false, comErro = false;

    int mensagem(const ui::MessageBoxRequest& caixa) override
    {
        if (!arquivos && !veredito)
            avisos << (caixa.title + QStringLiteral(": ") + caixa.text).simplified();
        return ui::mrOk;
    }
    int pergunta(const ui::MessageBoxRequest& caixa, int segue) override
    {
        mensagem(caixa);
        return segue;
    }
    int dialogoDiario(const QString& texto) override
    {
        ui::MessageBoxRequest caixa;
        caixa.title = QStringLiteral("BREVANT");
        caixa.text = texto;
        mensagem(caixa);
        return ui::mrCancel;
    }
    void visualiza(platform::report::Report&) override {}
    void inicioArquivos(int) override { arquivos = true; }
    void resultado(bool g, bool c) override
    {
        veredito = true;
        gerou = g;
        comErro = c;
    }
};

struct Entidade {
    const char* codigo;
    const char* unidade;
};
const Entidade kEntidades[] = {{"1", "1101"}, {"2", "1102"}, {"3", "1103"}};

void PrintTo(const Entidade& e, std::ostream* os)
{
    *os << "entity " << e.codigo << ", unit " << e.unidade;
}

// One whole run of reference `referencia` ("01" to "13") of entity `e` on
// the open database `conexao` (of the installation ZUNK_PROGRAM_DIR names);
// the files go to `pasta`. Fails the test for an error row, a box before the
// files, or (01 to 12) a verdict that is not a success.
void executa(platform::Connection& conexao, const Entidade& e, const QString& referencia, const QString& pasta)
{
    SCOPED_TRACE(QStringLiteral("entity %1, reference %2").arg(QLatin1String(e.codigo), referencia).toStdString());
    ASSERT_TRUE(QDir().mkpath(pasta));
    TdmGeraArquivoTxt dm(&conexao);
    const QVariantMap cliente = platform::firstRow(conexao, QStringLiteral("SELECT MEXER FROM CADCLI"));
    dm.Mexer = cliente.value(QStringLiteral("MEXER")).toString().trimmed();
    dm.DefinePeriodo(referencia);
    sagres::EscolhasGeracao escolhas;
    escolhas.mesIndex = referencia.toInt() <= 12 ? referencia.toInt() - 1 : 0;
    escolhas.referencia = referencia;
    escolhas.empresa = QString::fromLatin1(e.codigo);
    escolhas.unidade = QString::fromLatin1(e.unidade);
    escolhas.caminho = platform::includeTrailingSeparator(pasta);
    platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
    sagres::VerificacoesSagres verificacoes(dm);
    TelaDaExecucao tela;
    sagres::ExecucaoGeracao execucao(dm, verificacoes, erros, tela);
    execucao.caminhoLog = pasta + QStringLiteral("/LOG_ERROS.XML");
    execucao.pastaParametros = pasta;
    execucao.Executa(escolhas);

    EXPECT_TRUE(tela.avisos.isEmpty()) << tela.avisos.join(QStringLiteral("\n")).toStdString();
    const QStringList log = testsagres::LinhasDoLog(erros);
    EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral("\n")).toStdString();
    ASSERT_TRUE(tela.veredito) << "the run stopped before its verdict";
    if (referencia == QLatin1String("13"))
        EXPECT_FALSE(tela.comErro) << dm.MsgErro.toStdString();
    else
        EXPECT_TRUE(tela.gerou && !tela.comErro) << dm.MsgErro.toStdString();
}

// The balances of a SaldoInicial.txt or SaldoMensal.txt in folder `pasta`,
// by account (the cash accounts' as "000000000000"), in cents, with their
// sign when the file gives one.
QMap<QString, qint64> saldos(const QString& pasta, const QString& arquivo)
{
    QMap<QString, qint64> r;
    QDirIterator it(pasta, {QStringLiteral("*") + arquivo}, QDir::Files);
    if (!it.hasNext()) {
        ADD_FAILURE() << arquivo.toStdString() << " not in " << pasta.toStdString();
        return r;
    }
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << f.fileName().toStdString();
        return r;
    }
    for (QByteArray linha : f.readAll().split('\n')) {
        linha = linha.trimmed();
        if (linha.size() != 41)
            continue;
        r[QString::fromLatin1(linha.mid(6, 12))] += testsupport::centavosImpressos(QString::fromLatin1(linha.mid(18, 16)));
    }
    return r;
}

// A copy of the demo of the fixture's scale, the program folder while the
// test runs.
class DemoCopiada : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        ASSERT_TRUE(pasta.isValid());
        demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")), escala());
        ASSERT_FALSE(demo.isEmpty());
        programa = std::make_unique<testsagres::PastaPrograma>(demo);
    }
    virtual int escala() const { return 1; }

    QTemporaryDir pasta;
    QString demo;
    std::unique_ptr<testsagres::PastaPrograma> programa;
};

class ExecucoesDoDemo : public DemoCopiada, public ::testing::WithParamInterface<Entidade> {};

class ExecucoesDoDemoEscala10 : public DemoCopiada {
protected:
    int escala() const override { return 10; }
};

std::string nomeDaEntidade(const ::testing::TestParamInfo<Entidade>& i)
{
    return std::string("Entidade") + i.param.codigo;
}

} // namespace

TEST_P(ExecucoesDoDemo, EveryMonthAndTheYearRunWithoutAnError)
{
    const Entidade e = GetParam();
    platform::Connection conexao;
    testsupport::openConnection(conexao, demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
    for (int mes = 1; mes <= 13; ++mes) {
        const QString referencia = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        executa(conexao, e, referencia, pasta.filePath(QStringLiteral("2024-") + referencia));
    }
    conexao.close();

    // December 2023 on the previous exercise's database: what January 2024
    // opens with.
    platform::Connection anterior;
    testsupport::openConnection(anterior, demo + QStringLiteral("/ARQ2023/ZUNK2023.FDB"));
    executa(anterior, e, QStringLiteral("12"), pasta.filePath(QStringLiteral("2023-12")));
    anterior.close();
    const QMap<QString, qint64> fechou = saldos(pasta.filePath(QStringLiteral("2023-12")), QStringLiteral("SaldoMensal.txt"));
    const QMap<QString, qint64> abriu = saldos(pasta.filePath(QStringLiteral("2024-01")), QStringLiteral("SaldoInicial.txt"));
    EXPECT_FALSE(fechou.isEmpty());
    for (auto it = abriu.cbegin(); it != abriu.cend(); ++it)
        EXPECT_EQ(it.value(), fechou.value(it.key(), 0)) << "account " << it.key().toStdString()
                                                        << ": January 2024 opens on December 2023's balance";
    for (auto it = fechou.cbegin(); it != fechou.cend(); ++it)
        EXPECT_TRUE(abriu.contains(it.key())) << "account " << it.key().toStdString() << " not opened in 2024";
}

INSTANTIATE_TEST_SUITE_P(Entidades, ExecucoesDoDemo, ::testing::ValuesIn(kEntidades), nomeDaEntidade);

TEST_F(ExecucoesDoDemoEscala10, MarchRunsWithoutAnErrorForEveryEntity)
{
    platform::Connection conexao;
    testsupport::openConnection(conexao, demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
    for (const Entidade& e : kEntidades)
        executa(conexao, e, QStringLiteral("03"), pasta.filePath(QStringLiteral("03-") + QLatin1String(e.codigo)));
    conexao.close();
}
