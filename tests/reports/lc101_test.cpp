// The two tables of the fiscal-responsibility law over a current (2024) and a
// previous (2023) exercise database, with figures worked out by hand.
//
// Revenue sheets (both exercises): 1 direct link (class 'P'), 2 autarchy link
// (class 'A', type 'A'), 3 foundation link (class 'A', type 'F'), 4 the fund
// (1724, type 'FU', link class 'L'), 5 a deduction (97...), 6 the servers'
// contribution (1210.29.07, direct link), 7 another deduction type 'OD'.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

#include <QTemporaryDir>

#include "core/uDm.h"
#include "dbscript/dbscript.h"
#include "installation.h"
#include "platform/db.h"
#include "emportugues.h"
#include "harness.h"
#include "linhas_impressas.h"
#include "testdb.h"
#include "platform/ui/messagebox.h"
#include "reports/uDm_Anexo10.h"
#include "reports/uDm_RCL.h"
#include "reports/uLinhasLC101.h"
#include "reports/uNomesCondicao.h"
#include "reports/uPE_LC101.h"
#include "reports/uSomasMensais.h"
#include "platform/errors.h"
#include "platform/packet.h"

using namespace reports;

namespace {

using testsupport::textoPdf;

class LC101 : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        ASSERT_TRUE(pasta.isValid());
        QDir(pasta.path()).mkpath(QStringLiteral("ant"));
        const QString atual = testsupport::freshAccountingDb(pasta.path(), QStringLiteral("ZUNK2024.FDB"));
        const QString anterior =
            testsupport::freshAccountingDb(pasta.filePath(QStringLiteral("ant")), QStringLiteral("ZUNK2023.FDB"));
        ASSERT_FALSE(atual.isEmpty());
        ASSERT_FALSE(anterior.isEmpty());
        testsupport::openConnection(conexao, atual);
        testsupport::openConnection(conexaoAnt, anterior);
        for (platform::Connection* c : {&conexao, &conexaoAnt}) {
            const QString ano = c == &conexao ? QStringLiteral("2024") : QStringLiteral("2023");
            c->execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)");
            c->execute("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CLNT1, CID, CONN, CON, PREN, PRE, TESN, TES) VALUES "
                       "(1, 'PE', '" + ano + "', 'PREFEITURA MUNICIPAL DE VILA NOVA', 'VILA NOVA', 'ANA', 'Contadora', "
                       "'JOAO', 'Prefeito', 'MARIA', 'Controladora')");
        }
        // The module opens the previous exercise itself.
        conexaoAnt.close();
    }
    void TearDown() override
    {
        conexao.close();
        conexaoAnt.close();
    }

    void exec(platform::Connection& c, const QString& sql, const QVariantMap& p = {}) { c.execute(sql, p); }

    QString dados() const { return pasta.filePath(QStringLiteral("dados")) + QLatin1Char('/'); }

    QTemporaryDir pasta;
    platform::Connection conexao;
    platform::Connection conexaoAnt;
};

// A "TI" line of a table as it prints: a heading ("DESPESAS COM PESSOAL",
// "(-) DEDUÇÕES") prints its caption alone, in every month and in its
// totals, never 0,00 above lines that add up to more; a total prints its
// amounts.
struct LinhaTI {
    const char* rotulo;
    bool cabecalho;
};

// Checks every line of `pdf` labelled as a line of `titulos`, and that the
// table's "TI" lines (their captions, `daTabela`) are all in `titulos`, so
// that a new one is judged too.
void confereLinhasTI(const QString& pdf, const std::vector<LinhaTI>& titulos, const QStringList& daTabela)
{
    for (const QString& nome : daTabela)
        EXPECT_TRUE(std::any_of(titulos.begin(), titulos.end(),
                                [&](const LinhaTI& t) { return nome.simplified() == QString::fromUtf8(t.rotulo); }))
            << "a \"TI\" line the test does not know: " << nome.toStdString();
    const QList<impresso::Linha> linhas = impresso::linhas(pdf);
    for (const LinhaTI& t : titulos) {
        int impressas = 0, comQuantias = 0;
        for (const impresso::Linha& l : linhas) {
            if (l.rotulo != QString::fromUtf8(t.rotulo))
                continue;
            ++impressas;
            comQuantias += l.quantias.isEmpty() ? 0 : 1;
            if (t.cabecalho) {
                EXPECT_TRUE(l.quantias.isEmpty()) << t.rotulo << ", page " << l.pagina << ": a heading with amounts";
            }
        }
        EXPECT_GT(impressas, 0) << t.rotulo << " not printed";
        if (!t.cabecalho) {
            EXPECT_GT(comQuantias, 0) << t.rotulo << ": a total without amounts";
        }
    }
}

// ------------------------------------------------------------------ RCL

class RCL : public LC101 {
protected:
    void SetUp() override
    {
        LC101::SetUp();
        if (HasFatalFailure())
            return;
        conexaoAnt.open();
        for (platform::Connection* c : {&conexao, &conexaoAnt}) {
            const char* const vinculos[][4] = {{"001", "001", "P", ""}, {"001", "002", "A", "A"},
                                               {"001", "003", "A", "F"}, {"001", "004", "L", ""}};
            int pk = 1;
            for (const auto& v : vinculos)
                exec(*c, "INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, CLASSE, TIPO) VALUES (:P, :G, :C, :K, :T)",
                     {{"P", pk++}, {"G", v[0]}, {"C", v[1]}, {"K", v[2]}, {"T", v[3]}});
            const char* const fichas[][4] = {{"1", "1112.02.00.00", "001", ""},   {"2", "1112.02.00.00", "002", ""},
                                             {"3", "1112.02.00.00", "003", ""},   {"4", "1724.01.00.00", "004", "FU"},
                                             {"5", "9724.01.00.00", "004", ""},   {"6", "1210.29.07.00", "001", ""},
                                             {"7", "1999.99.00.00", "004", "OD"}};
            for (const auto& f : fichas)
                exec(*c, "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, TIPO) VALUES (:F, 1, :C, '001', :V, :T)",
                     {{"F", QString::fromLatin1(f[0]).toInt()}, {"C", f[1]}, {"V", f[2]},
                      {"T", *f[3] ? QVariant(QString::fromLatin1(f[3])) : QVariant()}});
        }
        conexaoAnt.close();
    }
    void receita(platform::Connection& c, int ficha, const char* data, double valor)
    {
        exec(c, "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (:L, :F, :D, :V)",
             {{"L", ++nlanc}, {"F", ficha}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor}});
    }
    // The figures of the header comment of each test.
    void movimento()
    {
        conexaoAnt.open();
        receita(conexao, 1, "2024-03-10", 1000);
        receita(conexao, 1, "2024-01-15", 200);
        receita(conexao, 2, "2024-03-10", 300);
        receita(conexao, 3, "2024-04-10", 50);
        receita(conexao, 4, "2024-03-05", 100);
        receita(conexao, 4, "2024-02-05", 100);
        receita(conexao, 5, "2024-03-05", -80);
        receita(conexao, 5, "2024-02-05", -150);
        receita(conexao, 6, "2024-03-20", 40);
        receita(conexao, 7, "2024-03-20", 25);
        receita(conexaoAnt, 1, "2023-12-10", 500);
        receita(conexaoAnt, 1, "2023-03-10", 60);
        receita(conexaoAnt, 1, "2023-02-10", 999);   // before the window
        receita(conexaoAnt, 4, "2023-06-05", 100);
        receita(conexaoAnt, 5, "2023-06-05", -30);
        conexaoAnt.close();
    }
    // Typed amounts: March 5 on the direct line and April 7 on the fund
    // (current file), November 11 on the direct line (previous file).
    void digitados()
    {
        roda(QStringLiteral("03 - Março"));   // creates both files
        digita(2024, QStringLiteral("0100.00.00"), QStringLiteral("MARCO"), 5);
        digita(2024, QStringLiteral("1724.00.00"), QStringLiteral("ABRIL"), 7);
        digita(2023, QStringLiteral("0100.00.00"), QStringLiteral("NOVEMBRO"), 11);
    }
    void digita(int ano, const QString& receita, const QString& campo, const QVariant& valor)
    {
        const QString arquivo = dados() + Tdm_RCL::NomeArquivo(ano);
        ArquivoLinhas a = ArquivoLinhas::Le(arquivo, {}, QStringLiteral("RECEITA"));
        a.poe(a.localiza(receita), campo, valor);
        a.Grava(arquivo);
    }
    std::unique_ptr<Tdm_RCL> roda(const QString& mes, bool comAnterior = true)
    {
        auto m = std::make_unique<Tdm_RCL>();
        m->GravaConexao(&conexao);
        m->ConexaoAnt = comAnterior ? &conexaoAnt : nullptr;
        m->PastaDados = dados();
        m->MesRef = mes;
        QDir().mkpath(dados());
        m->LeEntidade();
        m->Prepara_impressao();
        return m;
    }
    // March of the movement and typed amounts, printed to rcl.pdf.
    std::unique_ptr<Tdm_RCL> impressoEmMarco()
    {
        movimento();
        digitados();
        auto m = std::make_unique<Tdm_RCL>();
        m->GravaConexao(&conexao);
        m->ConexaoAnt = &conexaoAnt;
        m->PastaDados = dados();
        m->MesRef = QStringLiteral("03 - Março");
        m->ArquivoPdf = pasta.filePath(QStringLiteral("rcl.pdf"));
        m->imprime();
        return m;
    }
    static const LinhaRCL& linha(const Tdm_RCL& m, const char* id)
    {
        for (const LinhaRCL& l : m.cdsImp)
            if (l.ID == QLatin1String(id))
                return l;
        throw std::runtime_error(id);
    }
    int nlanc = 0;
};

// March 2024: bimester 2, slots 0-3 April to January 2024, 4-13 December to
// March 2023. Direct: 1000 + 40 (contribution on a direct link) + 5 typed in
// March, 200 in January; 500 in December, 11 typed in November, 60 in March
// 2023. Fund: 100 against -80 gives 80 (March), 100 against -150 gives 100
// (February), no receipts in April keeps the typed 7; June 2023: 100 against
// -30 gives 30. Net revenue in March: (1045 + 300) - (40 + 80 + 25) = 1200.
TEST_F(RCL, MarchFromBothExercisesWithTypedAmounts)
{
    movimento();
    digitados();
    const auto m = roda(QStringLiteral("03 - Março"));
    EXPECT_TRUE(conexaoAnt.isOpen());   // opened on first use
    EXPECT_EQ(m->Bimestre(), 2);
    EXPECT_EQ(m->pperi4, QStringLiteral("2º BIMESTRE DE 2024"));
    EXPECT_EQ(m->ppcli4, QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA"));
    EXPECT_EQ(m->ppmuni4, QStringLiteral("MUNICIPIO: VILA NOVA"));
    ASSERT_EQ(m->cdsImp.size(), 15u);

    const LinhaRCL& direta = linha(*m, "00010");
    const QStringList nomes = {"Abril", "Marco", "Fevereiro", "Janeiro", "Dezembro", "Novembro", "Outubro",
                               "Setembro", "Agosto", "Julho", "Junho", "Maio", "Abril", "Marco"};
    for (int s = 0; s < kSlotsRCL; ++s)
        EXPECT_EQ(direta.M[s], nomes[s]) << s;
    const double esperado[kSlotsRCL] = {0, 1045, 0, 200, 500, 11, 0, 0, 0, 0, 0, 0, 0, 60};
    for (int s = 0; s < kSlotsRCL; ++s)
        EXPECT_DOUBLE_EQ(direta.valor(s), esperado[s]) << s;

    struct Caso {
        const char* id;
        int slot;
        double valor;
    };
    const Caso casos[] = {
        {"00030", 1, 300},  {"00040", 0, 50},   {"00020", 1, 300},  {"00020", 0, 50},    {"00060", 1, 1345},
        {"00060", 0, 50},   {"00060", 3, 200},  {"00090", 1, 40},   {"00110", 1, 80},    {"00110", 2, 100},
        {"00110", 0, 7},    {"00110", 3, 0},    {"00110", 10, 30},  {"00130", 1, 25},    {"00140", 1, 145},
        {"00140", 2, 100},  {"00140", 0, 7},    {"00300", 1, 1200}, {"00300", 2, -100},  {"00300", 0, 43},
        {"00300", 3, 200},  {"00300", 4, 500},  {"00300", 5, 11},   {"00300", 10, -30},  {"00300", 13, 60},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(linha(*m, c.id).valor(c.slot), c.valor) << c.id << " slot " << c.slot;
    EXPECT_DOUBLE_EQ(linha(*m, "00300").Total(), 43 + 1200 - 100 + 200 + 500 + 11 - 30);
    EXPECT_DOUBLE_EQ(linha(*m, "00300").BimAnterior(), -100 + 200 + 500 + 11 - 30 + 60);
    EXPECT_TRUE(linha(*m, "00070").MES[1].isNull());   // the deductions heading gets nothing
}

// An entity of type 2: no database sums, only the typed amounts and the
// fund's rule on the current year.
TEST_F(RCL, EntityOfType2KeepsTypedAmountsAndTheFundRule)
{
    movimento();
    digitados();
    exec(conexao, "UPDATE TABEMPRESA SET TIPO = 2");
    const auto m = roda(QStringLiteral("03 - Março"));
    EXPECT_TRUE(m->Entidade);
    EXPECT_DOUBLE_EQ(linha(*m, "00010").valor(1), 5);
    EXPECT_DOUBLE_EQ(linha(*m, "00010").valor(3), 0);
    EXPECT_DOUBLE_EQ(linha(*m, "00010").valor(4), 0);
    EXPECT_DOUBLE_EQ(linha(*m, "00010").valor(5), 11);
    EXPECT_DOUBLE_EQ(linha(*m, "00110").valor(1), 80);
    EXPECT_DOUBLE_EQ(linha(*m, "00110").valor(2), 100);
    EXPECT_DOUBLE_EQ(linha(*m, "00110").valor(10), 0);
    EXPECT_DOUBLE_EQ(linha(*m, "00300").valor(1), 5 - 80);
}

// Without the previous exercise the previous-year months hold the typed
// amounts only.
TEST_F(RCL, PreviousExerciseUnreachableGivesTypedAmountsOnly)
{
    movimento();
    digitados();
    platform::Connection ausente;
    ausente.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    ausente.setDatabase(pasta.filePath(QStringLiteral("nada/ZUNK2023.FDB")));
    auto m = std::make_unique<Tdm_RCL>();
    m->GravaConexao(&conexao);
    m->ConexaoAnt = &ausente;
    m->PastaDados = dados();
    m->MesRef = QStringLiteral("03 - Março");
    m->LeEntidade();
    m->Prepara_impressao();
    EXPECT_DOUBLE_EQ(linha(*m, "00010").valor(1), 1045);
    EXPECT_DOUBLE_EQ(linha(*m, "00010").valor(4), 0);
    EXPECT_DOUBLE_EQ(linha(*m, "00010").valor(5), 11);
    EXPECT_DOUBLE_EQ(linha(*m, "00010").valor(13), 0);
    EXPECT_DOUBLE_EQ(linha(*m, "00110").valor(10), 0);
}

// Both files get the default lines back; typed amounts stay.
TEST_F(RCL, DefaultLinesComeBackAndTypedAmountsStay)
{
    digitados();
    digita(2024, QStringLiteral("0100.00.00"), QStringLiteral("NOME"), QStringLiteral("MUDADO A MAO"));
    digita(2024, QStringLiteral("1724.00.00"), QStringLiteral("ID"), QStringLiteral("99999"));
    roda(QStringLiteral("03 - Março"));
    for (int ano : {2024, 2023}) {
        const QString arquivo = dados() + Tdm_RCL::NomeArquivo(ano);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(platform::isBinaryPacket(f.read(4))) << ano;
        const ArquivoLinhas a = ArquivoLinhas::Le(arquivo, {}, QStringLiteral("RECEITA"));
        EXPECT_EQ(a.linhas(), 15);
        const int direta = a.localiza(QStringLiteral("0100.00.00"));
        EXPECT_EQ(a.valor(direta, QStringLiteral("NOME")).toString(), QStringLiteral("ADMINISTRACAO DIRETA"));
        EXPECT_EQ(a.valor(a.localiza(QStringLiteral("1724.00.00")), QStringLiteral("ID")).toString(),
                  QStringLiteral("00110"));
        EXPECT_EQ(a.valor(a.localiza(QStringLiteral("0300.00.00")), QStringLiteral("NOME")).toString(),
                  QStringLiteral("  Autarquias"));
        EXPECT_DOUBLE_EQ(a.numero(direta, ano == 2024 ? QStringLiteral("MARCO") : QStringLiteral("NOVEMBRO")),
                         ano == 2024 ? 5 : 11);
    }
}

// The slots of the first and the last bimester.
TEST_F(RCL, MonthsOfTheFirstAndLastBimester)
{
    const auto dez = roda(QStringLiteral("12 - Dezembro"), false);
    const auto jan = roda(QStringLiteral("01 - Janeiro"), false);
    const QStringList seis = {"Dezembro", "Novembro", "Outubro", "Setembro", "Agosto", "Julho", "Junho",
                              "Maio",     "Abril",    "Marco",   "Fevereiro", "Janeiro", "Dezembro", "Novembro"};
    const QStringList um = {"Fevereiro", "Janeiro", "Dezembro", "Novembro", "Outubro", "Setembro", "Agosto",
                            "Julho",     "Junho",   "Maio",     "Abril",    "Marco",   "Fevereiro", "Janeiro"};
    for (int s = 0; s < kSlotsRCL; ++s) {
        EXPECT_EQ(linha(*dez, "00010").M[s], seis[s]) << s;
        EXPECT_EQ(linha(*jan, "00010").M[s], um[s]) << s;
    }
    EXPECT_EQ(dez->pperi4, QStringLiteral("6º BIMESTRE DE 2024"));
    const int bimestres[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(Tdm_RCL::BimestreDoMes(mes), bimestres[mes - 1]);
    EXPECT_THROW(MesReferencia(QStringLiteral("xx")), platform::ConversionError);
}

TEST_F(RCL, PdfShowsTheLinesAndBothTotals)
{
    const std::unique_ptr<Tdm_RCL> impresso = impressoEmMarco();
    const Tdm_RCL& m = *impresso;
    const QString texto = textoPdf(m.ArquivoPdf);
    for (const char* t : {"RECEITA CORRENTE LÍQUIDA", "2º BIMESTRE DE 2024", "MUNICIPIO: VILA NOVA", "Bim Anterior",
                          "Mes ref.", "Apuracao", "1.200,00", "1.824,00", "641,00", "Fundações Públicas"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

// The net revenue's heading "(-) DEDUÇÕES" gets no values: it printed 0,00
// in its total and in the previous bimester's, above deductions of 145 in
// March. Its totals print.
TEST_F(RCL, AHeadingPrintsItsCaptionAlone)
{
    const std::unique_ptr<Tdm_RCL> impresso = impressoEmMarco();
    const Tdm_RCL& m = *impresso;
    QStringList daTabela;
    for (const LinhaRCL& l : m.cdsImp)
        if (l.TITULO == QLatin1String("TI"))
            daTabela << l.NOME;
    confereLinhasTI(m.ArquivoPdf,
                    {{"ADMINISTRACAO INDIRETA", false},
                     {"SubTotal", false},
                     {"(-) DEDUÇÕES", true},
                     {"RECEITA CORRENTE LÍQUIDA", false}},
                    daTabela);
}

// An installation of 2024 with one entity and without the previous
// exercise's database, as the program's folder.
class RCLInstalacao : public ::testing::Test {
protected:
    static testsupport::TempInstallation::Options SemAnterior()
    {
        testsupport::TempInstallation::Options opcoes;
        opcoes.previousDb = false;
        return opcoes;
    }

    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        ASSERT_TRUE(inst.isValid());
        inst.exportProgramDir();
        testsupport::OpenDb db(inst.currentDatabase());
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)");
        db.exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CLNT1, CID) VALUES (1, 'PE', '2024', 'PREFEITURA', 'VILA')");
    }

    testsupport::TempInstallation inst{SemAnterior()};
};

// In the program the previous exercise is the main module's second
// connection: its own test warns once when the database is missing, and the
// run goes on with the typed amounts.
TEST_F(RCLInstalacao, MissingPreviousExerciseWarnsOnceAndTheRunGoesOn)
{
    platform::ui::RecordingSink caixas;
    Tdm principal;
    dm = &principal;
    dm->Conexao.open();
    Tdm_RCL m;
    m.ConexaoAnt = &dm->ConexaoAnt;
    m.MesRef = QStringLiteral("03 - Março");
    m.LeEntidade();
    m.Prepara_impressao();
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior")));
    EXPECT_EQ(m.cdsImp.size(), 15u);
    EXPECT_TRUE(QFile::exists(inst.yearDir(2024) + Tdm_RCL::NomeArquivo(2023)));
    EXPECT_TRUE(QFile::exists(inst.yearDir(2024) + Tdm_RCL::NomeArquivo(2024)));
}

// A previous exercise's database that is there but is no regular file (a
// named pipe, a folder) is no missing database: the run stops naming the
// file, its folder and what stands there, without the warning of a missing
// one. Before, it warned "Não foi encontrada a Base de Dados do ano
// Anterior !" and printed the table without the previous year.
TEST_F(RCLInstalacao, APreviousExerciseThatIsNoRegularFileStopsTheRun)
{
    const QString anterior = inst.previousDatabase();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(anterior).path()));
    const struct {
        const char* caso;
        std::function<bool()> poe;
        const char* motivo;
    } casos[] = {
        {"a named pipe", [&] { return ::mkfifo(QFile::encodeName(anterior).constData(), 0644) == 0; },
         "é um pipe nomeado"},
        {"a folder", [&] { return QDir().mkdir(anterior); }, "é uma pasta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(anterior);
        QDir().rmdir(anterior);
        ASSERT_TRUE(c.poe());
        platform::ui::RecordingSink caixas;
        Tdm principal;
        dm = &principal;
        dm->Conexao.open();
        Tdm_RCL m;
        m.ConexaoAnt = &dm->ConexaoAnt;
        m.MesRef = QStringLiteral("03 - Março");
        m.LeEntidade();
        try {
            m.Prepara_impressao();
            ADD_FAILURE() << "the table was made without the previous year";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message().toStdString(),
                      QString::fromUtf8("A Base de Dados do ano anterior não pode ser aberta !!!\r"
                                        "A base de dados %1 não é um arquivo comum (%2).")
                          .arg(anterior, QString::fromUtf8(c.motivo))
                          .toStdString());
        }
        EXPECT_EQ(caixas.boxes.size(), 0u);
        dm = nullptr;
    }
}

// ------------------------------------------------------------------ DTP

// Expense sheets: 10 power 02, 11 power 01 (the council), 12 power 02 type
// 'PR', 13 power 02 type 'ID'; revenue sheet 20 the servers' contribution.
class DTP : public LC101 {
protected:
    void SetUp() override
    {
        LC101::SetUp();
        if (HasFatalFailure())
            return;
        conexaoAnt.open();
        for (platform::Connection* c : {&conexao, &conexaoAnt}) {
            const char* const fichas[][3] = {{"10", "02", ""}, {"11", "01", ""}, {"12", "02", "PR"}, {"13", "02", "ID"}};
            for (const auto& f : fichas)
                exec(*c, "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, TIPO) VALUES (:F, 1, :P, :T)",
                     {{"F", QString::fromLatin1(f[0]).toInt()}, {"P", f[1]},
                      {"T", *f[2] ? QVariant(QString::fromLatin1(f[2])) : QVariant()}});
            exec(*c, "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (20, 1, '1210.29.07.00')");
        }
        empenho(conexao, 10, "2024-03-05", 1000, "3.1.90.11.01");
        empenho(conexao, 11, "2024-03-06", 500, "3.1.90.11.01");
        empenho(conexao, 10, "2024-01-10", 200, "3.1.90.13.00");
        empenho(conexao, 12, "2024-02-10", 300, "3.1.90.01.00");
        empenho(conexao, 13, "2024-03-10", 40, "3.1.90.94.00");
        empenho(conexao, 10, "2024-03-12", 70, "3.1.90.91.00", "PE");
        empenho(conexaoAnt, 10, "2023-12-05", 800, "3.1.90.11.01");
        empenho(conexaoAnt, 10, "2023-04-05", 900, "3.1.90.11.01");
        exec(conexao, "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 20, '2024-03-15', 60)");
        conexaoAnt.close();
    }
    void empenho(platform::Connection& c, int ficha, const char* data, double valor, const char* catec,
                 const char* tipo = "")
    {
        exec(c, "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, ELEMENTO, TIPO) VALUES (:K, :F, :D, :V, :C, :E, :T)",
             {{"K", ++pkemp}, {"F", ficha}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor}, {"C", catec},
              {"E", QString::fromLatin1(catec).mid(7, 2)}, {"T", *tipo ? QVariant(QString::fromLatin1(tipo)) : QVariant()}});
    }
    std::unique_ptr<Tdm_Anexo10> modulo(const QString& mes)
    {
        auto m = std::make_unique<Tdm_Anexo10>();
        m->GravaConexao(&conexao);
        m->ConexaoAnt = &conexaoAnt;
        m->PastaDados = dados();
        m->COMBOMES = mes;
        QDir().mkpath(dados());
        return m;
    }
    std::unique_ptr<Tdm_Anexo10> roda(const QString& mes)
    {
        auto m = modulo(mes);
        m->Prepara_impressao();
        return m;
    }
    // Typed amounts: 5 on "00020" in March 2024 (VALOR15), 9 on the heading
    // "(-) DEDUÇÕES" in March.
    void digitados()
    {
        roda(QStringLiteral("03 - Março"));
        const QString arquivo = dados() + Tdm_Anexo10::kArquivo;
        ArquivoLinhas a = ArquivoLinhas::Le(arquivo, {}, QStringLiteral("ID"));
        a.poe(a.localiza(QStringLiteral("00020")), QStringLiteral("VALOR15"), 5.0);
        a.poe(a.localiza(QStringLiteral("00110")), QStringLiteral("VALOR15"), 9.0);
        a.Grava(arquivo);
    }
    static const LinhaDTP& linha(const Tdm_Anexo10& m, const char* id)
    {
        for (const auto* pagina : {&m.cdsDP1, &m.cdsDP2})
            for (const LinhaDTP& l : *pagina)
                if (l.ID == QLatin1String(id))
                    return l;
        throw std::runtime_error(id);
    }
    void mudaNome(const QString& nome)
    {
        exec(conexao, "UPDATE CADCLI SET CLNT1 = :N", {{"N", nome}});
    }
    int pkemp = 0;
};

// March 2024, executive: column 0 March 2024 ... column 11 April 2023.
// Active staff: 1000 + 5 typed (power 01's 500 left out); December 800 and
// April 2023 900 from the previous exercise. SubTotal 00100 in March: 1005 +
// 70 (sentences) + 40 (other: nature 94); deductions 00160: 40 (dismissal);
// February: 300 inactive in 00100 and as special resources in 00160, so
// 00170 is 0. Net 00250: 00044 (300 in February) less the contributions (60
// in March).
TEST_F(DTP, MarchExecutive)
{
    digitados();
    const auto m = roda(QStringLiteral("03 - Março"));
    EXPECT_EQ(m->peri, QStringLiteral("PODER EXECUTIVO MUNICIPAL - Abril/2023 a Março/2024"));
    EXPECT_EQ(m->muni, QStringLiteral("MUNICIPIO: VILA NOVA"));
    EXPECT_EQ(m->titulo[0], QStringLiteral("Março"));
    EXPECT_EQ(m->titulo[11], QStringLiteral("Abril"));
    EXPECT_TRUE(conexaoAnt.isOpen());
    ASSERT_EQ(m->cdsDP1.size(), 17u);
    ASSERT_EQ(m->cdsDP2.size(), 8u);
    EXPECT_EQ(m->cdsDP1.front().ID, QStringLiteral("00010"));
    EXPECT_EQ(m->cdsDP1.back().ID, QStringLiteral("00170"));
    EXPECT_EQ(m->cdsDP2.back().ID, QStringLiteral("00250"));

    struct Caso {
        const char* id;
        int coluna;
        double valor;
    };
    const Caso casos[] = {
        {"00020", 0, 1005}, {"00020", 3, 800}, {"00020", 11, 900}, {"00040", 2, 200}, {"00050", 1, 300},
        {"00080", 0, 70},   {"00090", 0, 40},  {"00100", 0, 1115}, {"00100", 1, 300}, {"00100", 3, 800},
        {"00110", 0, 9},    {"00120", 0, 40},  {"00150", 1, 300},  {"00160", 0, 40},  {"00160", 1, 300},
        {"00170", 0, 1075}, {"00170", 1, 0},   {"00170", 2, 200},  {"00170", 11, 900}, {"00190", 1, 300},
        {"00044", 1, 300},  {"00240", 0, 60},  {"00250", 0, -60},  {"00250", 1, 300}, {"00230", 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(linha(*m, c.id).coluna[c.coluna], c.valor) << c.id << " column " << c.coluna;
    EXPECT_DOUBLE_EQ(linha(*m, "00170").Totais(), 1075 + 200 + 800 + 900);
}

// A council's name in mixed case with its accent still counts as council:
// power 01 is included and the label names the legislative.
TEST_F(DTP, CouncilIncludesPower01)
{
    mudaNome(QStringLiteral("Câmara Municipal de Vila Nova"));
    const auto m = roda(QStringLiteral("03 - Março"));
    EXPECT_EQ(m->peri, QStringLiteral("PODER LEGISLATIVO MUNICIPAL - Abril/2023 a Março/2024"));
    EXPECT_DOUBLE_EQ(linha(*m, "00020").coluna[0], 1500);
    EXPECT_DOUBLE_EQ(linha(*m, "00170").coluna[0], 1570);

    const std::pair<const char*, bool> nomes[] = {{"Câmara Municipal", true},      {"CÂMARA MUNICIPAL", true},
                                                  {"camara municipal", true},      {"CAMARA", true},
                                                  {"PREFEITURA MUNICIPAL", false}, {"Fundo Municipal", false}};
    for (const auto& [nome, camara] : nomes)
        EXPECT_EQ(Tdm_Anexo10::Camara(QString::fromUtf8(nome)), camara) << nome;
}

// December and January: which amounts go into which column, and the captions.
TEST_F(DTP, ColumnsOfDecemberAndJanuary)
{
    const auto dez = roda(QStringLiteral("12 - Dezembro"));
    EXPECT_EQ(dez->peri, QStringLiteral("PODER EXECUTIVO MUNICIPAL - Janeiro/2024 a Dezembro/2024"));
    EXPECT_EQ(dez->titulo[11], QStringLiteral("Janeiro"));
    EXPECT_EQ(dez->titulo[0], QStringLiteral("Dezembro"));
    EXPECT_DOUBLE_EQ(linha(*dez, "00020").coluna[9], 1000);   // March 2024
    EXPECT_DOUBLE_EQ(linha(*dez, "00040").coluna[11], 200);   // January 2024

    const auto jan = roda(QStringLiteral("01 - Janeiro"));
    EXPECT_EQ(jan->peri, QStringLiteral("PODER EXECUTIVO MUNICIPAL - Fevereiro/2023 a Janeiro/2024"));
    EXPECT_EQ(jan->titulo[11], QStringLiteral("Fevereiro"));
    EXPECT_EQ(jan->titulo[1], QStringLiteral("Dezembro"));
    EXPECT_EQ(jan->titulo[0], QStringLiteral("Janeiro"));
    EXPECT_DOUBLE_EQ(jan->cdsDP1[1].coluna[0], 0);            // January 2024: nothing on active staff
    EXPECT_DOUBLE_EQ(linha(*jan, "00040").coluna[0], 200);
    EXPECT_DOUBLE_EQ(linha(*jan, "00020").coluna[1], 800);    // December 2023
    EXPECT_DOUBLE_EQ(linha(*jan, "00020").coluna[9], 900);    // April 2023
}

// Each column takes its month of its own exercise, to the month's last day:
// a commitment of another year's March, one of the exercise before dated on
// the year's last day, or one of the next year in the previous exercise's
// database, is in no column.
TEST_F(DTP, EachColumnTakesItsMonthOfItsExercise)
{
    conexaoAnt.open();
    empenho(conexao, 10, "2024-03-31", 11, "3.1.90.11.01");      // last day of March 2024
    empenho(conexao, 10, "2024-01-01", 44, "3.1.90.11.01");      // first day of the exercise
    empenho(conexao, 10, "2023-03-15", 22, "3.1.90.11.01");      // March 2023 in the 2024 database
    empenho(conexao, 10, "2023-12-31", 33, "3.1.90.11.01");      // the year's turn, 2024 database
    empenho(conexaoAnt, 10, "2024-04-02", 55, "3.1.90.11.01");   // April 2024 in the 2023 database
    conexaoAnt.close();

    const auto marco = roda(QStringLiteral("03 - Março"));
    const LinhaDTP& ativo = linha(*marco, "00020");
    EXPECT_DOUBLE_EQ(ativo.coluna[0], 1011);   // March 2024
    EXPECT_DOUBLE_EQ(ativo.coluna[2], 44);     // January 2024
    EXPECT_DOUBLE_EQ(ativo.coluna[3], 800);    // December 2023
    EXPECT_DOUBLE_EQ(ativo.coluna[11], 900);   // April 2023
    EXPECT_DOUBLE_EQ(ativo.Totais(), 1011 + 44 + 800 + 900);

    const auto dezembro = roda(QStringLiteral("12 - Dezembro"));
    EXPECT_DOUBLE_EQ(linha(*dezembro, "00020").coluna[0], 0);     // December 2024
    EXPECT_DOUBLE_EQ(linha(*dezembro, "00020").coluna[11], 44);   // January 2024
}

// A line of the user's own whose condition holds an OR of its own keeps the
// sums its statement always gave: in each month the month's rows its first
// term takes, and in every month the rows its second term takes, whatever
// their date or power.
TEST_F(DTP, AUsersLineWithAnOrOfItsOwnKeepsItsSums)
{
    roda(QStringLiteral("03 - Março"));
    const QString arquivo = dados() + Tdm_Anexo10::kArquivo;
    ArquivoLinhas a = ArquivoLinhas::Le(arquivo, {}, QStringLiteral("ID"));
    a.AplicaPadroes({{{"ID", "00300"},
                      {"NOME", "  Ativo ou encargos"},
                      {"TITULO", "VA"},
                      {"SEQ", 40},
                      {"FILTRO", "H.CATEC LIKE '3.1.90.11%' OR H.CATEC LIKE '3.1.90.13%'"}}});
    a.Grava(arquivo);

    const auto m = roda(QStringLiteral("03 - Março"));
    const LinhaDTP& l = linha(*m, "00300");
    // 1000 of March (the 500 of power 01 left out by the first term) and the
    // 200 of encargos of January 2024 in every month of 2024; 2023 has no
    // encargos: its months take the first term only.
    const double esperado[12] = {1200, 200, 200, 800, 0, 0, 0, 0, 0, 0, 0, 900};
    for (int k = 0; k < 12; ++k)
        EXPECT_DOUBLE_EQ(l.coluna[k], esperado[k]) << "column " << k;
    EXPECT_DOUBLE_EQ(linha(*m, "00100").coluna[0], 1000 + 70 + 40) << "the subtotal does not take the user's line";
}

// The personnel table's headings take no sums: "DESPESAS COM PESSOAL"
// printed 0,00 in every month above the lines of its sub-total (its stored
// condition asks for two natures at once, and is never run). A heading
// prints what was typed on it in the line file, and nothing when nothing
// was: 9 typed on the first "(-) DEDUÇÕES" in March prints there, the
// second prints its caption alone.
TEST_F(DTP, AHeadingPrintsItsCaptionAloneOrWhatWasTypedOnIt)
{
    const std::vector<LinhaTI> titulos = {{"DESPESAS COM PESSOAL", true},
                                          {"SubTotal", false},
                                          {"(-) DEDUÇÕES", true},
                                          {"TOTAL", false},
                                          {"DESPESAS C/ PESSOAL INAT. E PENSIONISTA", true},
                                          {"TOTAL DAS DESPESAS LÍQUIDAS", false}};
    auto m = modulo(QStringLiteral("03 - Março"));
    m->ArquivoPdf = pasta.filePath(QStringLiteral("dtp.pdf"));
    m->imprime();
    QStringList daTabela;
    for (const auto* pagina : {&m->cdsDP1, &m->cdsDP2})
        for (const LinhaDTP& l : *pagina)
            if (l.TITULO == QLatin1String("TI"))
                daTabela << l.NOME;
    confereLinhasTI(m->ArquivoPdf, titulos, daTabela);

    digitados();
    auto digitado = modulo(QStringLiteral("03 - Março"));
    digitado->ArquivoPdf = pasta.filePath(QStringLiteral("dtp-digitado.pdf"));
    digitado->imprime();
    QList<qint64> deducoes[3];   // the amounts of "(-) DEDUÇÕES" on pages 1 and 2
    for (const impresso::Linha& l : impresso::linhas(digitado->ArquivoPdf))
        if (l.rotulo == QString::fromUtf8("(-) DEDUÇÕES") && l.pagina >= 1 && l.pagina <= 2)
            for (const impresso::Quantia& q : l.quantias)
                deducoes[l.pagina] << q.valor();
    EXPECT_TRUE(deducoes[1].contains(900)) << "the amount typed on the heading";
    EXPECT_EQ(deducoes[2], QList<qint64>()) << "the heading without a typed amount";
}

// The closing step: April keeps its table, March none; the work file goes.
TEST_F(DTP, AprilKeepsItsTableMarchNone)
{
    for (const char* mes : {"03 - Março", "04 - Abril"}) {
        auto m = modulo(QString::fromUtf8(mes));
        m->ArquivoPdf = pasta.filePath(QStringLiteral("dtp.pdf"));
        m->imprime();
        EXPECT_FALSE(QFile::exists(dados() + Tdm_Anexo10::kArquivoTrabalho)) << mes;
        if (m->Mes == 3) {
            EXPECT_TRUE(QDir(dados()).entryList({QStringLiteral("LC101_DP*")}).isEmpty());
            const QString texto = textoPdf(m->ArquivoPdf);
            for (const char* t : {"Página 01 de 02", "Página 02 de 02", "DEMONSTRATIVO DAS DESPESAS COM PESSOAL",
                                  "Anexo I - Modelo 10 - RGF", "11º mes", "Totais", "Abril", "1.070,00",
                                  "TOTAL DAS DESPESAS LÍQUIDAS", "Contribuições de Segurados", "JOAO"})
                EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        }
    }
    const QString guardado = dados() + QStringLiteral("LC101_DP04.XML");
    ASSERT_TRUE(QFile::exists(guardado));
    const ArquivoLinhas a = ArquivoLinhas::Le(guardado, {}, QStringLiteral("ID"));
    EXPECT_DOUBLE_EQ(a.numero(a.localiza(QStringLiteral("00020")), QStringLiteral("VALOR15")), 1000);
    EXPECT_EQ(Tdm_Anexo10::ArquivoGuardado(8), QStringLiteral("LC101_DP08.XML"));
    EXPECT_EQ(Tdm_Anexo10::ArquivoGuardado(12), QStringLiteral("LC101_DP12.XML"));
    EXPECT_TRUE(Tdm_Anexo10::ArquivoGuardado(3).isEmpty());
}

// April's kept table cannot be written (a folder or a named pipe stands at
// its name): the run fails naming it, before its PDF, and writes neither
// the PDF nor the line file; no work or temporary file stays. Before, the
// PDF was written and then the run failed.
TEST_F(DTP, AnUnwritableKeptTableWritesNoPdf)
{
    roda(QStringLiteral("03 - Março"));
    const QString arquivo = dados() + Tdm_Anexo10::kArquivo;
    QFile linhas(arquivo);
    ASSERT_TRUE(linhas.open(QIODevice::ReadOnly));
    const QByteArray antes = linhas.readAll();
    linhas.close();
    const QString guardado = dados() + QStringLiteral("LC101_DP04.XML");
    const struct {
        const char* caso;
        std::function<bool()> poe;
    } casos[] = {
        {"a folder", [&] { return QDir().mkdir(guardado); }},
        {"a named pipe", [&] { return ::mkfifo(QFile::encodeName(guardado).constData(), 0644) == 0; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QDir().rmdir(guardado);
        QFile::remove(guardado);
        ASSERT_TRUE(c.poe());
        auto m = modulo(QStringLiteral("04 - Abril"));
        m->ArquivoPdf = pasta.filePath(QStringLiteral("dtp.pdf"));
        try {
            m->imprime();
            ADD_FAILURE() << "the run went on";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + guardado))
                << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(m->ArquivoPdf));
        EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("dtp.pdf*")}, QDir::AllEntries).join(' ').toStdString(),
                  "");
        EXPECT_EQ(QDir(dados())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                      .join(' ')
                      .toStdString(),
                  "LC101_ANX10.XML LC101_DP04.XML");
        ASSERT_TRUE(linhas.open(QIODevice::ReadOnly));
        EXPECT_TRUE(linhas.readAll() == antes) << "the line file was rewritten";
        linhas.close();
    }
}

// A failed copy to the work file: the message, then the line file itself
// becomes the work file and the run goes on; without the line file, the
// second message.
TEST_F(DTP, CopyFailureMessages)
{
    platform::ui::RecordingSink caixas;
    auto m = modulo(QStringLiteral("03 - Março"));
    m->CopiaArquivo = [](const QString&, const QString&) { return false; };
    m->Prepara_impressao();
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].text, QStringLiteral("Erro ao Gerar o Relatorio!!!! Tente Novamente, persistindo o "
                                                   "Erro entre em contato com o suporte técnico."));
    EXPECT_DOUBLE_EQ(linha(*m, "00020").coluna[0], 1000);

    caixas.boxes.clear();
    auto sem = modulo(QStringLiteral("03 - Março"));
    sem->CopiaArquivo = [](const QString& de, const QString&) {
        QFile::remove(de);
        return false;
    };
    sem->Prepara_impressao();
    ASSERT_EQ(caixas.boxes.size(), 2);
    EXPECT_EQ(caixas.boxes[1].text,
              QStringLiteral("Entre na Digitação - Gestão Fiscal - Anexo 10b para solucionar o Problema"));
}

// A user's line file whose conditions name the commitments' texts: the
// history (a blob) and the nature, and texts of every kind the table may
// have (CHAR and VARCHAR in the set's own collation and in one that ignores
// case and accents, a UTF8 text, a blob in that collation), each with values
// the database compares as equal or groups together while a condition can
// tell them apart: a trailing space, a trailing NUL, case, an accent. The
// table sums the commitments per group; each line must come out as the
// commitments read one by one give it, to the cent, in every month, so a
// group key that merges two different texts fails it.
TEST_F(DTP, GroupedSumsEqualTheEntryByEntryReading)
{
    // Both exercises have the columns: the lines read both.
    for (const QString& banco : {pasta.filePath(QStringLiteral("ZUNK2024.FDB")),
                                 pasta.filePath(QStringLiteral("ant/ZUNK2023.FDB"))}) {
        testsupport::OpenDb dono(banco, QStringLiteral("SYSDBA"));
        ASSERT_TRUE(dono.exec("ALTER TABLE DESPES ADD SIGLA CHAR(4), ADD SIGLA_CI CHAR(4) COLLATE WIN_PTBR, ADD "
                              "NOTA_CI VARCHAR(10) COLLATE WIN_PTBR, ADD NOTA_U VARCHAR(4) CHARACTER SET UTF8 COLLATE "
                              "UNICODE_CI_AI, ADD OBS_CI BLOB SUB_TYPE TEXT CHARACTER SET WIN1252 COLLATE WIN_PTBR"));
    }
    int pk = 1000;
    auto comHistorico = [&](int ficha, const char* data, double valor, const char* catec, const QVariant& produ) {
        exec(conexao,
             "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, ELEMENTO, PRODU) VALUES (:K, :F, :D, :V, :C, :E, :P)",
             {{"K", ++pk}, {"F", ficha}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor}, {"C", catec},
              {"E", QString::fromLatin1(catec).mid(7, 2)}, {"P", produ}});
    };
    // One day, sheet, nature and amount: the same history, the same with a
    // trailing space, the same again, so that the texts alternate; then the
    // nature with a trailing space.
    comHistorico(10, "2024-03-05", 100, "3.1.90.11.01", QStringLiteral("Folha de março"));
    comHistorico(10, "2024-03-05", 100, "3.1.90.11.01", QStringLiteral("Folha de março "));
    comHistorico(10, "2024-03-05", 100, "3.1.90.11.01", QStringLiteral("Folha de março"));
    comHistorico(10, "2024-03-05", 100, "3.1.90.11.01 ", QStringLiteral("Folha de março"));
    comHistorico(10, "2024-04-10", 77, "3.3.90.47.00", QStringLiteral("Recolhimento do PASEP de abril"));
    comHistorico(10, "2024-04-20", 5, "3.3.90.47.00", QStringLiteral("recolhimento pasep"));
    comHistorico(10, "2024-05-10", 9, "3.3.90.47.00", QVariant());
    comHistorico(10, "2024-06-10", 3, "3.3.90.39.00", QStringLiteral("PASEP"));
    comHistorico(12, "2024-07-10", 50, "3.1.90.01.00", QStringLiteral("Inativos de julho"));
    // August: commitments alike but for one text column each, one after the
    // other (a blob is grouped by comparing it with its neighbour), written
    // as SQL so that a NUL can be stored.
    const struct {
        const char* coluna;
        std::vector<const char*> valores;
    } variantes[] = {
        {"PRODU", {"'Folha de agosto'", "'Folha de agosto' || ASCII_CHAR(0)", "'FOLHA DE AGOSTO'",
                   "'Folha de agosto '", "'Outra'", "'Folha de agosto'"}},
        {"SIGLA", {"'AB'", "'AB '", "'ab'", "'AB' || ASCII_CHAR(0)", "'AB'"}},
        {"SIGLA_CI", {"'ab'", "'AB'", "'áb'", "'ab' || ASCII_CHAR(0)", "'ab'"}},
        {"NOTA_CI", {"'nota'", "'NOTA'", "'nóta'", "'nota '", "'nota' || ASCII_CHAR(0)", "'nota'"}},
        {"NOTA_U", {"'ção'", "'ÇÃO'", "'cao'", "'ção '", "'ção' || ASCII_CHAR(0)"}},
        {"OBS_CI", {"'pasep'", "'PASEP'", "'Pásep'", "'pasep '", "'pasep' || ASCII_CHAR(0)", "'pasep'"}},
    };
    for (const auto& v : variantes)
        for (const char* valor : v.valores)
            exec(conexao, QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, ELEMENTO, %1) VALUES "
                                         "(:K, 10, '2024-08-05', 10, '3.1.90.11.01', '11', %2)")
                              .arg(QString::fromLatin1(v.coluna), QString::fromUtf8(valor)),
                 {{"K", ++pk}});
    // The NULs are stored.
    EXPECT_EQ(platform::firstRow(conexao, "SELECT COUNT(*) AS N FROM DESPES WHERE PRODU = 'Folha de agosto' || "
                                          "ASCII_CHAR(0) AND OCTET_LENGTH(PRODU) = 16")
                  .value("N")
                  .toInt(),
              1);

    const QStringList filtros = {
        "PRODU LIKE '%março'",                                       // the blob, unqualified
        "CHAR_LENGTH(H.CATEC) = 12 AND H.CATEC LIKE '3.1.90.11%'",   // a trailing space tells apart
        "H.PRODU LIKE '% '",                                        // only the history with a space
        QString::fromLatin1(
            "((H.CATEC LIKE '3.1.__.%' AND H.CATEC NOT LIKE '3.1.__.11%' AND  H.CATEC NOT LIKE '3.1.__.34%' AND "
            "H.CATEC NOT LIKE '3.1.__.13%' AND H.CATEC NOT LIKE '3.1.__.01%' AND H.CATEC NOT LIKE '3.1.__.03%' AND "
            "H.CATEC NOT LIKE '3.1.__.09%' AND NOT (H.CATEC LIKE '3.1.__.91%' AND  H.TIPO='PE')) OR "
            "(UPPER(CAST(SUBSTRING(PRODU FROM 1 FOR 250) AS VARCHAR(250))) LIKE '%PASEP%' AND H.ELEMENTO=47))"),
        "H.RDB$DB_KEY IS NOT NULL AND H.CATEC LIKE '3.1.90.11%'",   // a pseudo-column: read one by one
        "H.CATEC LIKE '3.1.90.01%' OR PRODU CONTAINING 'pasep'",    // an OR of its own
        "H.VADEM > 50 AND EXTRACT(DAY FROM H.DATAE) < 15",          // the amount and the date
        "PODER = '02' AND \"H\".\"ELEMENTO\" = '11'",               // a budget record's column; quoted names
        // August's texts: the history's NUL, case and space
        "PRODU = 'Folha de agosto'",
        "CHAR_LENGTH(H.PRODU) = 15",
        "H.PRODU LIKE 'Folha%'",
        // CHAR: 'AB' and 'AB ' are one stored value
        "H.SIGLA = 'AB'",
        "OCTET_LENGTH(TRIM(TRAILING FROM H.SIGLA)) = 2 AND H.SIGLA LIKE 'A%'",
        // case and accents ignored by the collation, and seen through another
        "H.SIGLA_CI = 'AB'",
        "H.SIGLA_CI COLLATE WIN1252 = 'ab'",
        "H.NOTA_CI = 'NOTA'",
        "H.NOTA_CI COLLATE WIN1252 = 'nota'",
        "CHAR_LENGTH(H.NOTA_CI) = 4",
        "H.NOTA_U = 'CAO'",
        "H.NOTA_U COLLATE UTF8 = 'ção'",
        "OCTET_LENGTH(H.NOTA_U) = 5",
        "H.OBS_CI = 'PASEP'",
        "H.OBS_CI COLLATE WIN1252 = 'pasep'",
        "CHAR_LENGTH(H.OBS_CI) = 5",
    };
    roda(QStringLiteral("03 - Março"));
    const QString arquivo = dados() + Tdm_Anexo10::kArquivo;
    ArquivoLinhas a = ArquivoLinhas::Le(arquivo, {}, QStringLiteral("ID"));
    std::vector<QVariantMap> extras;
    for (int i = 0; i < filtros.size(); ++i)
        extras.push_back({{"ID", QStringLiteral("009%1").arg(i, 2, 10, QLatin1Char('0'))},
                          {"NOME", QStringLiteral("  Linha %1").arg(i)},
                          {"TITULO", "VA"},
                          {"SEQ", 40 + i},
                          {"FILTRO", filtros[i]}});
    a.AplicaPadroes(extras);
    a.Grava(arquivo);

    const auto m = roda(QStringLiteral("12 - Dezembro"));
    QStringList restos;
    for (const QString& f : filtros)
        restos << QStringLiteral(" AND DESDIS.PODER<>'01' AND ") + f;
    const FonteMensal despesa{"DESPES", "H", "VADEM", "DATAE", "DESDIS"};
    const auto umAUm = SomasMensaisPorLancamento(conexao, despesa, restos, 2024);
    for (int i = 0; i < filtros.size(); ++i) {
        const LinhaDTP& l = linha(*m, qPrintable(QStringLiteral("009%1").arg(i, 2, 10, QLatin1Char('0'))));
        for (int k = 0; k < 12; ++k)   // column k of December is month 12 - k
            EXPECT_NEAR(l.coluna[k], umAUm[std::size_t(i)][std::size_t(11 - k)], 0.005)
                << filtros[i].toStdString() << ", month " << 12 - k;
    }
    // What those readings are: March 2024 of the first three lines, April's
    // PASEP, the OR line in every month; in August, 10 a commitment.
    const LinhaDTP& marco = linha(*m, "00900");
    EXPECT_DOUBLE_EQ(marco.coluna[9], 300);
    EXPECT_DOUBLE_EQ(linha(*m, "00901").coluna[9], 1000 + 300);   // with the fixture's 1000
    EXPECT_DOUBLE_EQ(linha(*m, "00902").coluna[9], 100);
    EXPECT_DOUBLE_EQ(linha(*m, "00903").coluna[8], 82);   // April's PASEP, either case
    EXPECT_DOUBLE_EQ(linha(*m, "00905").coluna[0], 77 + 5 + 3);   // the history term in every month
    EXPECT_DOUBLE_EQ(linha(*m, "00905").coluna[5], 77 + 5 + 3 + 50);
    const struct {
        const char* id;
        double agosto;
    } agosto[] = {
        {"00908", 30},   // 'Folha de agosto' twice and with its space; not with its NUL
        {"00911", 30},   // 'AB' twice and 'AB ', one stored value
        {"00913", 40},   // 'ab', 'AB', 'áb', 'ab'; not with its NUL
        {"00914", 20},   // 'ab' twice
        {"00916", 30},   // 'nota' twice and with its space
        {"00919", 20},   // 'ção' and with its space
        {"00922", 30},   // 'pasep' twice and with its space
    };
    for (const auto& e : agosto)
        EXPECT_DOUBLE_EQ(linha(*m, e.id).coluna[4], e.agosto) << e.id;
}

// Revenue lines whose conditions name the budget records' columns only are
// read over the entries of the records some line takes: each line comes out
// as the entries read one by one give it, with an OR of its own (its second
// term in every month), an entry without a date and one without a record.
TEST_F(DTP, RevenueLinesOfTheBudgetRecordsEqualTheEntryByEntryReading)
{
    exec(conexao, "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO) VALUES (21, 1, '1210.99.00.00', 'CS')");
    exec(conexao, "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (22, 1, '1112.50.00.00')");
    const struct {
        int nlanc;
        QVariant ficha;
        const char* data;
        double valor;
    } entradas[] = {{2, 21, "2024-01-20", 7}, {3, 21, "2024-03-02", 11}, {4, 22, "2024-02-10", 13},
                    {5, 22, nullptr, 17},     {6, 20, "2024-12-30", 19}, {7, 99, "2024-03-05", 23},
                    {8, QVariant(), "2024-03-05", 29}};
    for (const auto& e : entradas)
        exec(conexao, "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (:N, :F, :D, :V)",
             {{"N", e.nlanc}, {"F", e.ficha},
              {"D", e.data ? QVariant(QDate::fromString(QString::fromLatin1(e.data), Qt::ISODate)) : QVariant()},
              {"V", e.valor}});
    const QStringList restos = {
        "AND (CODRE LIKE '1210.29.07%' OR (CODRE LIKE '12%' AND (TIPO='CS' OR TIPO='CP' OR TIPO='CI')))",
        "AND RECDIS.TIPO = 'CS' OR CODRE LIKE '1112%'",
        "AND CODRE NOT LIKE '9%'",
        "AND RECDIS.FICHA = 99",
    };
    const FonteMensal receita{"RECEIT", {}, "VAREC", "DTLAN", "RECDIS"};
    const auto somas = SomasMensais(conexao, receita, restos, 2024);
    const auto umAUm = SomasMensaisPorLancamento(conexao, receita, restos, 2024);
    for (int i = 0; i < restos.size(); ++i)
        for (int m = 0; m < 12; ++m)
            EXPECT_NEAR(somas[std::size_t(i)][std::size_t(m)], umAUm[std::size_t(i)][std::size_t(m)], 0.005)
                << restos[i].toStdString() << ", month " << m + 1;
    // The contributions: 60 and 11 in March, 7 in January, 19 in December;
    // the OR line: 13 + 17 of the record 22 in every month, 11 more in March.
    EXPECT_DOUBLE_EQ(somas[0][2], 60 + 11);
    EXPECT_DOUBLE_EQ(somas[0][11], 19);
    EXPECT_DOUBLE_EQ(somas[1][2], 13 + 17 + 11);
    EXPECT_DOUBLE_EQ(somas[1][6], 13 + 17);
    EXPECT_DOUBLE_EQ(somas[3][2], 0);   // an entry without its record
}

// A run whose sums cannot be read fails: no kept table of the month, no work
// file left behind, and the user's line file (here an XML packet, as another
// program may leave it) exactly as it was, however long its conditions.
TEST_F(DTP, AFailedRunKeepsNoTableAndLeavesTheLineFileAsItWas)
{
    struct Caso {
        const char* nome;
        QString filtro;
    };
    const Caso casos[] = {
        {"a condition failing while its rows are read", QStringLiteral("1/0 = 1")},
        {"a condition the database refuses (a literal of 70,000 characters)",
         QStringLiteral("H.CATEC = '") + QString(70000, QLatin1Char('x')) + QStringLiteral("'")},
    };
    // The engine's error on the read, as the database layer raises it.
    conexao.setQueryObserver([](const QString& sql, const QVariantMap&) {
        if (sql.contains(QLatin1String("1/0 = 1")))
            throw platform::DatabaseError(QStringLiteral("arithmetic exception, numeric overflow, or string "
                                                         "truncation\nInteger divide by zero."),
                                          -802);
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(dados()).removeRecursively();
        roda(QStringLiteral("03 - Março"));
        const QString arquivo = dados() + Tdm_Anexo10::kArquivo;
        ArquivoLinhas a = ArquivoLinhas::Le(arquivo, {}, QStringLiteral("ID"));
        a.AplicaPadroes({{{"ID", "00900"}, {"NOME", "  Linha do usuário"}, {"TITULO", "VA"}, {"SEQ", 40},
                          {"FILTRO", c.filtro}}});
        platform::writeXmlPacketFile(arquivo, a.pacote());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();

        auto m = modulo(QStringLiteral("04 - Abril"));
        m->ArquivoPdf = pasta.filePath(QStringLiteral("dtp.pdf"));
        EXPECT_THROW(m->imprime(), platform::DatabaseError);
        EXPECT_FALSE(QFile::exists(dados() + QStringLiteral("LC101_DP04.XML")));
        EXPECT_FALSE(QFile::exists(dados() + Tdm_Anexo10::kArquivoTrabalho));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == antes) << "the line file was rewritten";
        f.close();
    }
    conexao.setQueryObserver({});
}

// A run that fails on its PDF (a folder that is not there, as a full disk
// fails it) leaves a line file that was missing before missing: the default
// lines reach it only with the output.
TEST_F(DTP, AFailedRunMakesNoLineFileThatWasMissing)
{
    const QString arquivo = dados() + Tdm_Anexo10::kArquivo;
    QFile::remove(arquivo);
    ASSERT_FALSE(QFile::exists(arquivo));
    auto m = modulo(QStringLiteral("04 - Abril"));
    m->ArquivoPdf = pasta.filePath(QStringLiteral("sem-pasta/dtp.pdf"));
    EXPECT_THROW(m->imprime(), platform::Error);
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_FALSE(QFile::exists(dados() + QStringLiteral("LC101_DP04.XML")));
    EXPECT_FALSE(QFile::exists(dados() + Tdm_Anexo10::kArquivoTrabalho));

    m = modulo(QStringLiteral("04 - Abril"));
    m->ArquivoPdf = pasta.filePath(QStringLiteral("dtp.pdf"));
    m->imprime();
    EXPECT_TRUE(QFile::exists(arquivo)) << "the default lines come with the output";
}

// A line file that cannot be read as one is named in Portuguese, with where
// the reader stopped (the byte of a binary packet, the line of an XML one;
// an empty file has neither) and the way back to the default lines, and
// left as it is.
TEST_F(DTP, ADamagedLineFileIsNamed)
{
    roda(QStringLiteral("03 - Março"));
    const QString arquivo = dados() + Tdm_Anexo10::kArquivo;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inteiro = f.readAll();
    f.close();
    const struct {
        const char* nome;
        QByteArray bytes;
        QString onde;
    } casos[] = {
        {"a binary packet cut short", inteiro.left(inteiro.size() / 2), QString::fromUtf8("(posição ")},
        {"an XML packet cut short", QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"),
         QStringLiteral("(linha 1, coluna ")},
        {"an empty file", QByteArray(), QString::fromUtf8("o texto está vazio.")},
    };
    for (const auto& [nome, bytes, onde] : casos) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        try {
            roda(QStringLiteral("03 - Março"));
            ADD_FAILURE() << "the run went on";
        } catch (const platform::Error& e) {
            const QString texto = e.message();
            EXPECT_TRUE(texto.contains(arquivo)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("danificado"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Remova-o"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("linhas padrão"))) << texto.toStdString();
            EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Não foi possível ler a tabela \"%1\": ").arg(arquivo)))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(onde)) << texto.toStdString();
            EXPECT_EQ(testsupport::palavrasEmIngles(texto), QStringList()) << texto.toStdString();
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == bytes);
        f.close();
    }
}

// The names a line condition cites, which the grouped reading carries.
TEST(CondicaoLinha, NamesOutsideLiteralsAndComments)
{
    struct Caso {
        const char* condicao;
        const char* nomes;   // "Q.NAME" or "NAME", space separated
    };
    const Caso casos[] = {
        {"H.CATEC LIKE '3.1.__.11%' AND DESDIS.TIPO='PR'", "H.CATEC LIKE AND DESDIS.TIPO"},
        {"h . catec = 'H.PRODU' -- H.VADEM\n OR prodU IS NULL", "H.CATEC OR PRODU IS NULL"},
        {"/* H.X */ \"H\".\"Produ\" = x'4142' AND 1.5E3 > 2", "H.Produ AND"},
        {"CODRE = q'{it's H.CATEC}' AND _WIN1252 'a' = :P AND \"A\"\"B\" = 1", "CODRE AND _WIN1252 AND A\"B"},
        {"UPPER(CAST(SUBSTRING(PRODU FROM 1 FOR 250) AS VARCHAR(250)))",
         "UPPER CAST SUBSTRING PRODU FROM FOR AS VARCHAR"},
    };
    for (const Caso& c : casos) {
        QStringList lidos;
        for (const NomeCitado& n : NomesCitados(QString::fromUtf8(c.condicao)))
            lidos << (n.qualificador.isEmpty() ? n.nome : n.qualificador + QLatin1Char('.') + n.nome);
        EXPECT_EQ(lidos.join(QLatin1Char(' ')).toStdString(), c.nomes) << c.condicao;
    }
}

// ------------------------------------------------------------------ selector

TEST(SeletorLC101, WithoutAMonthAsksForOneAndRunsNothing)
{
    platform::ui::RecordingSink caixas;
    platform::Connection nenhuma;
    TfrmPE_LC101 tela(nullptr, &nenhuma, nullptr);
    tela.ListView2Click(0);
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(caixas.boxes[0].text, QStringLiteral("Escolha o Mês de Referência !"));
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Information);
    EXPECT_FALSE(tela.marcado(0));
}

} // namespace
