// The headless command writes each cash, payment and personnel annex and the
// covering letter for the demo installation in March; the PDF text shows
// the heads and totals.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <utility>

#include <sys/mount.h>
#include <unistd.h>

#include "harness.h"

namespace {

using testsupport::binario;
using testsupport::executa;

class HarnessCaixa : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = std::make_unique<QTemporaryDir>();
        testsupport::copiaDemo(pasta->path() + "/demo");
    }
    static void TearDownTestSuite() { pasta.reset(); }

    // Writes the report and answers its text (pdftotext, blanks made one).
    static QString relatorio(const QString& codigo, const QStringList& extras = {}, const QString& arquivo = {})
    {
        const QString pdf = pasta->filePath(codigo + ".pdf");
        if (!executa(binario("/cli/morva-relatorio"),
                     QStringList{"--program-dir", pasta->path() + "/demo", "--report", codigo, "--ref", "03",
                                 "--out", pdf} + extras))
            return {};
        QString texto;
        executa("pdftotext", {"-layout", arquivo.isEmpty() ? pdf : pasta->filePath(arquivo), "-"}, &texto);
        return texto.simplified();
    }

    static std::unique_ptr<QTemporaryDir> pasta;
};

std::unique_ptr<QTemporaryDir> HarnessCaixa::pasta;

} // namespace

TEST_F(HarnessCaixa, EachCodeWritesItsHeadsAndTotals)
{
    struct Caso { const char* codigo; QStringList textos; };
    const Caso casos[] = {
        {"TC-04", {"ANEXO TC-04", "BALANCETE EXTRA ORÇAMENTARIO", "01/03/2024 até 31/03/2024", "Total Geral",
                   "Restos a Pagar Processados"}},
        {"TC-07", {"ANEXO TC-07", "RAZÃO DE BANCO/CAIXA", "Saldo Anterior:", "Resumo:", "NF 4101", "NF 4103"}},
        {"TC-12", {"ANEXO TC-12", "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS", "TOTAL GERAL"}},
        {"TC-13", {"ANEXO TC-13", "Material de consumo para as escolas municipais", "TOTAL GERAL"}},
        {"TC-14", {"ANEXO TC-14", "QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL", "Março/2024",
                   "01099 GABINETE DO VICE-PREFEITO 02001"}},
        {"TC-15", {"ANEXO TC-15", "QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA", "(CONSOLIDADO)", "TOTAL GERAL"}},
        {"TC-17", {"ANEXO TC-17", "RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA", "TOTAIS", "Baixa"}},
        {"TC-18", {"Ofício GP Nº", "mês de Março do ano em curso.", "Atenciosamente,"}},
        // The budget revenue's forecast (RECDIS.TOTOR, EXTRA 'N':
        // 28.975.000,00, the interest forecast on the balances 2023 closed
        // with, the FUNDEB's after spending 2022's leftover) and what every
        // entity collected of it in March 2024 (RECEIT.VAREC on those
        // sheets, 2.423.079,04), the interest of the balances the twelfths
        // leave included.
        {"TC-02", {"ANEXO TC-02", "BALANCETE ORÇAMENTÁRIO DAS RECEITAS", "TOTAIS 28.975.000,00 2.423.079,04"}},
        {"TC-03", {"ANEXO TC-03", "2º Bimestre de 2024", "Resumo", "1º Bimestre", "Total ....."}},
        // The allocations (DESDIS.DOTAC, EXTRA 'N'), which the reserve of
        // contingency balances against the forecast: 28.975.000,00.
        {"TC-05", {"ANEXO TC-05", "Total Unidade", "TOTAL GERAL 28.975.000,00"}},
        {"TC-06", {"ANEXO TC-06", "BALANCETE DA DESPESA", "A Pagar do Ano", "TOTAIS", "TOTAL GERAL"}},
        {"TC-08", {"ANEXO TC-08", "PARA (+) PARA (-)", "TOTAIS 28.975.000,00 2.423.079,04"}},
        // The allocations less what decree 030/2024 annulled of the ordinary
        // ones (DESALD up to March: 5.000,00 of sheet 15 and 40.000,00 of the
        // reserve) for its special credit, which the special column holds:
        // 28.975.000,00 - 45.000,00.
        {"TC-09", {"ANEXO TC-09", "Total Funcional (Projeto/Atividade)", "Total Orçamentário 28.930.000,00"}},
        {"TC-10", {"ANEXO TC-10", "TOTAL GERAL 45.000,00"}},
        {"TC-11", {"ANEXO TC-11", "TOTAL GERAL 28.975.000,00"}},
        {"TC-16", {"ANEXO TC-16", "QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString texto = relatorio(QString::fromLatin1(c.codigo));
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.left(3000).toStdString();
    }
}

TEST_F(HarnessCaixa, BankAccountTermAndOptions)
{
    relatorio("TC-15");
    const QString termo = relatorio("TC-15", {}, "TC-15-2.pdf");
    EXPECT_TRUE(termo.contains("TERMO DE CONFERÊNCIA DE SALDO"));
    EXPECT_TRUE(termo.contains("Em 31 de março de 2024, procedeu-se a apuração de saldo"));
    EXPECT_TRUE(termo.contains("PE, "));

    const QString soInscricao = relatorio("TC-17", {"--option", "processar=0"});
    EXPECT_TRUE(soInscricao.contains("TOTAIS"));
    EXPECT_FALSE(soInscricao.contains("Baixa"));

    const QString oficio = relatorio("TC-18", {"--option", "oficio=12/2024", "--option", "data=05/04/2024",
                                               "--option", "timbrado=N"});
    EXPECT_TRUE(oficio.contains("ANEXO TC-18"));
    EXPECT_TRUE(oficio.contains("Ofício GP Nº 12/2024"));
    EXPECT_TRUE(oficio.contains("5 de abril de 2024"));
}

// The restos a pagar annexes, the pension fund's reports and annex XVI on the
// demo in March.
TEST_F(HarnessCaixa, RestosFundAndEducationHealthAnnexes)
{
    struct Caso { const char* codigo; QStringList textos; };
    const Caso casos[] = {
        {"TC217-IVA", {"ANEXO IV-A", "Resolução TC Nº 217, de 06 de dezembro de 2023", "Março/2024", "FUNÇÃO 10 - Saúde",
                       "FUNÇÃO 12 - Educação", "Fundeb 40%", "Subtotal da Função",
                       "TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"}},
        {"TC217-IVB", {"ANEXO IV-B", "DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL, INSCRITOS NO EXERCÍCIO",
                       "TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS"}},
        {"TC217-IVC", {"ANEXO IV-C", "INSCRITOS EM EXERCÍCIOS ANTERIORES", "Subtotal do"}},
        {"TC217-IVD", {"ANEXO IV-D", "09.272.0007.2007", "DO RPPS"}},
        {"TC217-VA", {"ANEXO V-A", "CUJO PAGAMENTO TENHA OCORRIDO NO EXERCÍCIO", "Valor pago R$", "PAGOS NO EXERCÍCIO"}},
        {"TC217-VB", {"ANEXO V-B", "CUJO CANCELAMENTO TENHA OCORRIDO NO EXERCÍCIO", "Valor Cancelado R$",
                      "CANCELADOS NO EXERCÍCIO"}},
        {"FP-I", {"FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA", "01/03/2024 até 31/03/2024",
                  "1210.29.07 Contribuição do Servidor Ativo ao RPPS", "3.1.90.01 APOSENTADORIAS E REFORMAS", "TOTAL"}},
        {"FP-II", {"FUNDO DE PREVIDÊNCIA SOCIAL - ACOMPANHAMENTO CONTÁBIL", "ATIVO", "PASSIVO", "VARIAÇÕES PATRIMONIAIS",
                   "421101 Aposentadorias e Pensões", "RESULTADO PATRIMONIAL", "SOMA:"}},
        {"TC217-XVI", {"ANEXO XVI", "DEMONSTRATIVO DOS RECURSOS VINCULADOS ÀS FUNÇÕES EDUCAÇÃO E SAÚDE POR FONTE DE RECURSOS",
                       "01.03.2024 á 31.03.2024", "Transf. SUS União - Bloco de Custeio", "Transf. Fundeb 40%",
                       "TOTAL DE RECURSOS VINCULADOS À SAÚDE", "TOTAL DE RECURSOS VINCULADOS À EDUCAÇÃO", "Subtotal FNDE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString texto = relatorio(QString::fromLatin1(c.codigo));
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.left(3000).toStdString();
    }
}

namespace {

using testsupport::centavosImpressos;

// The amount printed right after a row's title, 0 when the row is blank
// (the next word is another title).
qint64 valorImpresso(const QString& texto, const QString& titulo)
{
    const QRegularExpression linha(QRegularExpression::escape(titulo) + QStringLiteral(" (-?[0-9.]+,[0-9]{2})\\b"));
    const QRegularExpressionMatch m = linha.match(texto);
    return m.hasMatch() ? centavosImpressos(m.captured(1)) : 0;
}

} // namespace

// The demo's books are double-entry consistent: the financial trial balance
// (TC-01) closes, receipts and payments to the cent, in each variant: from
// the diary (0) and from the collections, payments and bank movements (1 by
// function, 2 by group), whose balances are those of the bank accounts. In
// January every variant carries in the balances of the previous exercise.
//
// The extra-budgetary withholdings (sheets coded 2188...) count once, under
// "EXTRA-ORÇAMENTÁRIA", not again as capital revenue. For the whole year
// ("13") variant 0 reads the commitments to pay of the exercise and closes
// as the months do.
namespace {

// TC-01 of the demo in a variant for the reference month `mes` ("01" to
// "13"): its text, blanks made one.
QString balancete(const QString& pastaDemo, const QString& pdf, int variante, const QString& mes)
{
    if (!executa(binario("/cli/morva-relatorio"),
                 {"--program-dir", pastaDemo, "--report", "TC-01", "--ref", mes, "--option",
                  QStringLiteral("variante=%1").arg(variante), "--out", pdf}))
        return {};
    QString texto;
    executa("pdftotext", {"-layout", pdf, "-"}, &texto);
    return texto.simplified();
}

// Runs the variant for every month and the year, each closing to the cent;
// answers January's balance carried in.
qint64 fechaEmTodosOsMeses(const QString& pastaDemo, const QString& pasta, int variante)
{
    static const QRegularExpression totais(QStringLiteral("TOTAL ([-0-9.,]+) TOTAL ([-0-9.,]+)"));
    qint64 abertura = 0;
    for (int numero = 1; numero <= 13; ++numero) {
        const QString mes = QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(QStringLiteral("variant %1, month %2").arg(variante).arg(mes).toStdString());
        const QString texto =
            balancete(pastaDemo, pasta + QStringLiteral("/TC-01-%1-%2.pdf").arg(variante).arg(mes), variante, mes);
        const QRegularExpressionMatch m = totais.match(texto);
        EXPECT_TRUE(m.hasMatch()) << texto.toStdString();
        const qint64 receitas = centavosImpressos(m.captured(1)), despesas = centavosImpressos(m.captured(2));
        EXPECT_NE(receitas, 0);
        EXPECT_EQ(receitas, despesas) << "receipts " << m.captured(1).toStdString() << ", payments "
                                      << m.captured(2).toStdString();
        if (numero == 1)
            abertura = valorImpresso(texto, QStringLiteral("SALDO MES ANTERIOR"));
    }
    return abertura;
}

// January's balance carried in, from the diary.
qint64 aberturaDoDiario(const QString& pasta)
{
    return valorImpresso(balancete(pasta + "/demo", pasta + "/TC-01-janeiro.pdf", 0, "01"),
                         QStringLiteral("SALDO MES ANTERIOR"));
}

} // namespace

TEST_F(HarnessCaixa, FinancialTrialBalanceOfTheDemoClosesFromTheDiary)
{
    EXPECT_NE(fechaEmTodosOsMeses(pasta->path() + "/demo", pasta->path(), 0), 0);
}

// Variants 1 and 2 carry in January the balance the diary carries in.
TEST_F(HarnessCaixa, FinancialTrialBalanceOfTheDemoClosesByFunction)
{
    const qint64 doDiario = aberturaDoDiario(pasta->path());
    EXPECT_NE(doDiario, 0);
    EXPECT_EQ(fechaEmTodosOsMeses(pasta->path() + "/demo", pasta->path(), 1), doDiario);
}

TEST_F(HarnessCaixa, FinancialTrialBalanceOfTheDemoClosesByGroup)
{
    const qint64 doDiario = aberturaDoDiario(pasta->path());
    EXPECT_NE(doDiario, 0);
    EXPECT_EQ(fechaEmTodosOsMeses(pasta->path() + "/demo", pasta->path(), 2), doDiario);
}

// Every bank movement of the demo has its document (payment order, credit
// order or transfer), so the bank ledger (TC-07) of March lists each one and
// ends every account on the balance the bank-account detail (TC-15) shows,
// the balance carried in from the previous exercise included.
TEST_F(HarnessCaixa, BankLedgerEndsOnTheAccountsBalances)
{
    const QString razao = relatorio("TC-07");
    const QString contas = relatorio("TC-15");
    static const QRegularExpression conta(
        QStringLiteral("([0-9]{2}\\.[0-9]{3}-[0-9]) Saldo Anterior:.*?Saldo Atual = (-?[0-9.]+,[0-9]{2})"));
    int lidas = 0;
    for (auto it = conta.globalMatch(razao); it.hasNext(); ++lidas) {
        const QRegularExpressionMatch m = it.next();
        SCOPED_TRACE(m.captured(1).toStdString());
        const QRegularExpression linha(QRegularExpression::escape(m.captured(1)) +
                                       QStringLiteral(" [^0-9]*?(-?[0-9.]+,[0-9]{2})"));
        const QRegularExpressionMatch saldo = linha.match(contas);
        ASSERT_TRUE(saldo.hasMatch()) << contas.toStdString();
        EXPECT_EQ(m.captured(2).toStdString(), saldo.captured(1).toStdString());
    }
    // The town hall's main, FPM, FUNDEB, SUS and FNAS accounts, the council's
    // and the fund's: each moves in March.
    EXPECT_EQ(lidas, 7) << razao.left(3000).toStdString();
}

// A report's window and PDF are titled with its name in the catalogue, not
// with the layout's internal name; a title the layout sets stays.
TEST_F(HarnessCaixa, ReportsAreTitledWithTheirCatalogueName)
{
    const struct {
        const char* codigo;
        const char* titulo;
    } casos[] = {
        {"TC-07", "ANEXO VII - Razão de Banco/Caixa"},
        {"TC-12", "ANEXO XII - Relação dos Pagamentos Efetuados no Mês"},
        {"TC-18", "OFÍCIO DE ENCAMINHAMENTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        relatorio(QString::fromLatin1(c.codigo));
        QString info;
        executa("pdfinfo", {pasta->filePath(QString::fromLatin1(c.codigo) + ".pdf")}, &info);
        const QString titulo = info.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(':'), 1).trimmed();
        EXPECT_EQ(titulo.toStdString(), c.titulo) << info.toStdString();
    }
}

namespace {

// A small disk of its own (tmpfs) for the length of a test; only the
// superuser may make one.
class DiscoPequeno {
public:
    explicit DiscoPequeno(qint64 bytes)
    {
        const QByteArray opcoes = "size=" + QByteArray::number(bytes);
        m_montado = m_ponto.isValid() &&
                    ::mount("tmpfs", QFile::encodeName(m_ponto.path()).constData(), "tmpfs", 0, opcoes.constData()) == 0;
    }
    ~DiscoPequeno()
    {
        if (m_montado)
            ::umount2(QFile::encodeName(m_ponto.path()).constData(), MNT_DETACH);
    }
    bool montado() const { return m_montado; }
    QString arquivo(const QString& nome) const { return m_ponto.filePath(nome); }
    QStringList arquivos() const { return QDir(m_ponto.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir m_ponto;
    bool m_montado = false;
};

qint64 paginasDeMemoria(qint64 bytes)
{
    return (bytes + 4095) / 4096;
}

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// TC-15's table and term are one delivery: on a disk with room for the new
// table but not for both new files, neither earlier file is replaced (the
// table is not left new beside an old term), nothing else is left on the
// disk, and the command says why with a non-zero exit.
TEST_F(HarnessCaixa, BankAccountTableAndTermAreReplacedTogetherOrNotAtAll)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a small disk (tmpfs) needs the superuser";
    relatorio("TC-15");
    const qint64 tabela = paginasDeMemoria(QFileInfo(pasta->filePath("TC-15.pdf")).size());
    const qint64 termo = paginasDeMemoria(QFileInfo(pasta->filePath("TC-15-2.pdf")).size());
    ASSERT_GE(termo, 2);
    // The earlier files take a page each; the new table fits, and after it
    // (and the page of the table it would replace) the new term does not.
    DiscoPequeno disco((2 + tabela + termo - 2) * 4096);
    if (!disco.montado())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QByteArray tabelaAntiga = "%PDF-1.4 tabela do mes anterior\n";
    const QByteArray termoAntigo = "%PDF-1.4 termo do mes anterior\n";
    for (const auto& [nome, bytes] : {std::pair{"TC-15.pdf", tabelaAntiga}, std::pair{"TC-15-2.pdf", termoAntigo}}) {
        QFile f(disco.arquivo(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    const testsupport::Execucao r =
        testsupport::roda(binario("/cli/morva-relatorio"), {"--program-dir", pasta->path() + "/demo", "--report",
                                                              "TC-15", "--ref", "03", "--out", disco.arquivo("TC-15.pdf")});
    EXPECT_NE(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.erros.contains(QString::fromUtf8("Não há espaço disponível no disco"))) << r.erros.toStdString();
    EXPECT_EQ(conteudo(disco.arquivo("TC-15.pdf")).left(60).toStdString(), tabelaAntiga.toStdString());
    EXPECT_EQ(conteudo(disco.arquivo("TC-15-2.pdf")).left(60).toStdString(), termoAntigo.toStdString());
    EXPECT_EQ(disco.arquivos().join(' ').toStdString(), "TC-15-2.pdf TC-15.pdf");
}
