// LICON runs on a real Calc (one for the whole program): every workbook kind
// with the cells of its layout read back from the saved .xls, the marks, the
// runs that must mark nothing (cancel, a folder that cannot be written) and
// the one that marks only what it wrote (a workbook not produced).

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <unistd.h>

#include "arquivos.h"
#include "calc.h"
#include "court_exports/LiconArquivos.h"
#include "court_exports/LiconDevidos.h"
#include "court_exports/LiconInstalacao.h"
#include "court_exports/LiconModelos.h"
#include "court_exports/UGeraArquivoExcelLiCon.h"
#include "fixture_licon.h"
#include "leitura.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/spreadsheet.h"
#include "platform/ui/dateedit.h"
#include "platform/workbook.h"
#include "ui_UGeraArquivoExcelLiCon.h"

namespace {

using testsupport::Leitura;

class GeracaoLicon : public FixtureLicon {
protected:
    void SetUp() override
    {
        FixtureLicon::SetUp();
        if (HasFatalFailure())
            return;
        calc = testsupport::sharedCalc(&motivo);
    }

    // Writes our five templates into the installation's "TD" folder.
    void modelos()
    {
        licon::EscreveModelosLicon(*calc, pastaModelos());
    }

    // Check and run for entity 1 up to 31/03/2024.
    bool gera(const QString& empresa = QStringLiteral("1"))
    {
        TdmLicon& m = modulo();
        m.Calc = calc;
        m.SempreSalvar = true;
        EXPECT_FALSE(m.TEM_ERRO(QStringLiteral("31/03/2024"), empresa, {}, 0)) << m.mErroLista.join('|').toStdString();
        return m.GERA_LICON(QStringLiteral("31/03/2024"), empresa, {}, saida.path());
    }

    QString arquivo(const char* nome) const { return saida.filePath(QString::fromUtf8(nome)); }

    QStringList marcados(const QString& sql) const
    {
        QStringList lista;
        platform::Query q(dm->Conexao);
        q.setSql(sql);
        for (q.open(); !q.eof(); q.next())
            lista << q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed() + QLatin1Char(' ')
                         + q.asDate(q.fieldNames().at(2)).toString(QStringLiteral("dd/MM/yyyy"));
        return lista;
    }

    // Every file of the output folder with its bytes.
    QMap<QString, QByteArray> conteudoDaPasta() const
    {
        QMap<QString, QByteArray> arquivos;
        for (const QString& nome : QDir(saida.path()).entryList(QDir::Files)) {
            QFile f(saida.filePath(nome));
            arquivos.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)"));
        }
        return arquivos;
    }

    std::shared_ptr<platform::SpreadsheetApp> calc;
    QString motivo;
};

#define NEED_LICON_CALC()                                                     \
    if (!calc && !testsupport::calcModuleBuilt())                             \
        GTEST_SKIP() << "sem o módulo do LibreOffice Calc";                   \
    ASSERT_TRUE(calc) << motivo.toStdString();                                \
    modelos()

const char kPorLotes[] = "Licitacao_por_lotes_Modalidade_PREGÃO PRESENCIAL_Proc_000012_AnoNro_2024_12_101.xls";
// The "/" of the modality would name a folder.
const char kPorItens[] = "Licitacao_por_itens_Modalidade_MAT _ SERV - TOMADA_Proc_000034_AnoNro_2024_34_102.xls";
const char kObras[] = "Licitacao_engenharia_Modalidade_OBRA CONCORRENCIA_Proc_000056_AnoNro_2024_56_103.xls";
const char kEngenhariaSemItens[] = "Licitacao_engenharia_Modalidade_OBRA CONCORRENCIA_Proc_000078_AnoNro_2024_78_108.xls";
const char kContratoLotes1[] = "Contrato_por_lotes_2024_12_0001_24.xls";
const char kContratoLotes2[] = "Contrato_por_lotes_2024_12_0002_24.xls";
const char kContratoItens1[] = "Contrato_por_itens_2024_12_0001_24.xls";
const char kContratoItens2[] = "Contrato_por_itens_2024_12_0002_24.xls";

TEST_F(GeracaoLicon, EveryKindWritesTheCellsOfItsLayout)
{
    NEED_LICON_CALC();
    ASSERT_TRUE(gera());

    QStringList esperados;
    for (const char* nome : {kPorLotes, kPorItens, kObras, kEngenhariaSemItens, kContratoLotes1, kContratoLotes2,
                             kContratoItens1, kContratoItens2})
        esperados << arquivo(nome);
    EXPECT_EQ(licon->UltimoResultado.produzidos, esperados);
    EXPECT_EQ(licon->UltimoResultado.salvos, esperados);
    EXPECT_TRUE(licon->UltimoResultado.naoProduzidos.isEmpty());
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0], QStringLiteral("Arquivos Gerados Com Sucesso.\r\rPlanilhas salvas:\r") + esperados.join('\r'));
    // Only the workbooks: no template copy is left behind.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), esperados.size());

    {
        SCOPED_TRACE("tender by lotes");
        const Leitura id(arquivo(kPorLotes), QStringLiteral("Identificação"));
        EXPECT_EQ(id.linha(4, "B").last(), "000012");
        QStringList b;
        for (int r = 4; r <= 10; ++r)
            b << id(QStringLiteral("B%1").arg(r));
        EXPECT_EQ(b, QStringList({"000012", "2024", "12", QString::fromUtf8("PREGÃO PRESENCIAL"), "2024", "Compras",
                                  "Por Lotes"}));
        EXPECT_EQ(Leitura(arquivo(kPorLotes), QStringLiteral("Dados Básicos"))("B8"),
                  QString::fromUtf8("Equipamentos de informática"));
        const Leitura lotes(arquivo(kPorLotes), QStringLiteral("Lotes"));
        EXPECT_EQ(lotes.linha(6, "H"),
                  QStringList({"1", "LOTE", "1", "UN", "1200,5", "11222333000144", "1", "1100,25"}));
        EXPECT_EQ(lotes.linha(7, "H"), QStringList({"2", "LOTE", "1", "UN", "300", "11222333000144", "1", "280"}));
        EXPECT_EQ(lotes.linhas(), 7);
        // The same lote rows again, under the item columns.
        const Leitura itens(arquivo(kPorLotes), QStringLiteral("Itens dos Lotes"));
        EXPECT_EQ(itens.linha(5, "N"),
                  QStringList({"1", "1", "LOTE", "", "", "", "", "", "1", "UN", "1200,5", "", "", "1100,25"}));
        EXPECT_EQ(itens.linha(6, "C"), QStringList({"2", "2", "LOTE"}));
    }
    {
        SCOPED_TRACE("tender by items");
        const Leitura id(arquivo(kPorItens), QStringLiteral("Identificação"));
        EXPECT_EQ(id("B7"), "MAT / SERV - TOMADA");
        EXPECT_EQ(id("B9"), QString::fromUtf8("Alienação de Bens"));
        EXPECT_EQ(id("B10"), "Por Itens");
        const Leitura itens(arquivo(kPorItens), QStringLiteral("Itens"));
        EXPECT_EQ(itens.linha(6, "O"), QStringList({"1", "Papel A4", "", "", "", "", "", "10", "CX", "25,9", "",
                                                     "55666777000188", "", "10", "22,5"}));
        EXPECT_EQ(itens.linha(7, "O"), QStringList({"2", "Caneta", "", "", "", "", "", "100", "UN", "1,2", "",
                                                     "55666777000188", "", "100", "1,05"}));
    }
    {
        SCOPED_TRACE("works");
        const Leitura dados(arquivo(kObras), QString::fromUtf8("Dados da Licitação"));
        EXPECT_EQ(dados.linha(4, "C"), QStringList({"", "000056", "2024"}));
        EXPECT_EQ(dados.linha(5, "C"), QStringList({"", "OBRA CONCORRENCIA", "05/02/2024"}));
        EXPECT_EQ(dados.linha(6, "C"), QStringList({"", "56", "2024"}));
        EXPECT_EQ(dados("B7"), QString::fromUtf8("Pavimentação da Rua A"));
        EXPECT_EQ(dados.linha(12, "F"), QStringList({"1", QString::fromUtf8("Pavimentação"), "80", "", "99888777000166", "75,4"}));
        const Leitura orcamento(arquivo(kObras), QString::fromUtf8("Orçamento"));
        EXPECT_EQ(orcamento.linha(5, "P"),
                  QStringList({"1", "", "", "1", "", "", "", QString::fromUtf8("Pavimentação"), "M2", "500", "80", "",
                               "25", "", "75,4", "22"}));
    }
    {
        SCOPED_TRACE("engineering without items: detail sheets untouched");
        const Leitura dados(arquivo(kEngenhariaSemItens), QString::fromUtf8("Dados da Licitação"));
        EXPECT_EQ(dados("B4"), "000078");
        EXPECT_EQ(dados.linhas(), 7);
        const Leitura orcamento(arquivo(kEngenhariaSemItens), QString::fromUtf8("Orçamento"));
        EXPECT_EQ(orcamento.linhas(), 1);   // the template's heading alone
        EXPECT_EQ(orcamento("A1"), QString::fromUtf8("LICON - Orçamento"));
    }
    {
        SCOPED_TRACE("contracts by lotes, one workbook each");
        const Leitura id1(arquivo(kContratoLotes1), QStringLiteral("Identificação"));
        EXPECT_EQ(id1.linha(4, "B").last() + id1("B5") + id1("B6") + id1("B7"), "122024ComprasPor Lotes");
        const Leitura lotes1(arquivo(kContratoLotes1), QStringLiteral("Lotes"));
        EXPECT_EQ(lotes1.linha(5, "G"), QStringList({"1", "LOTE", "", "", "2", "UN", "1100,25"}));
        EXPECT_EQ(lotes1.linha(6, "G"), QStringList({"2", "LOTE", "", "", "1", "UN", "280"}));
        const Leitura itens1(arquivo(kContratoLotes1), QStringLiteral("Itens dos Lotes"));
        EXPECT_EQ(itens1.linha(5, "H"), QStringList({"1", "1", "Notebook", "", "", "2", "UN", "1100,25"}));
        EXPECT_EQ(itens1.linha(6, "H"), QStringList({"2", "2", "Impressora", "", "", "1", "UN", "280"}));

        const Leitura id2(arquivo(kContratoLotes2), QStringLiteral("Identificação"));
        EXPECT_EQ(id2("B6"), QString::fromUtf8("Outros Serviços"));
        const Leitura lotes2(arquivo(kContratoLotes2), QStringLiteral("Lotes"));
        EXPECT_EQ(lotes2.linha(5, "G"), QStringList({"1", "LOTE", "", "", "1", "UN", "1100,25"}));
        EXPECT_EQ(lotes2.linhas(), 5);
    }
    {
        SCOPED_TRACE("contracts by items");
        const Leitura id(arquivo(kContratoItens1), QStringLiteral("Identificação"));
        EXPECT_EQ(id("B7"), "Por Itens");
        // The statement orders by tender only: the items come in the database's order.
        const Leitura itens(arquivo(kContratoItens1), QStringLiteral("Itens"));
        QStringList linhas{itens.linha(5, "M").join('|'), itens.linha(6, "M").join('|')};
        linhas.sort();
        EXPECT_EQ(linhas, QStringList({"1|Notebook||||2|UN|1100,25|||||0001/24", "2|Impressora||||1|UN|280|||||0001/24"}));
        EXPECT_EQ(itens.linhas(), 6);
        const Leitura itens2(arquivo(kContratoItens2), QStringLiteral("Itens"));
        EXPECT_EQ(itens2("M5"), "0002/24");
    }
}

// A lote is one unit (quantity 1): its estimate is what its items come to,
// unit estimate times quantity, and its awarded price counts once however
// many items it holds; in both sheets of the workbook.
TEST_F(GeracaoLicon, ALoteOfTwoItemsIsValuedOnce)
{
    NEED_LICON_CALC();
    {
        testsupport::OpenDb db(inst->currentDatabase());
        // Lote 1 of tender 12: the notebook (1 x 1200,50) and 3 printers at 100.
        db.exec(QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1) "
                               "VALUES (1, 3, '1', 402, 3, 100)"));
        db.exec(QStringLiteral("INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) VALUES (1, 3)"));
    }
    ASSERT_TRUE(gera());
    const Leitura lotes(arquivo(kPorLotes), QStringLiteral("Lotes"));
    EXPECT_EQ(lotes.linha(6, "H"), QStringList({"1", "LOTE", "1", "UN", "1500,5", "11222333000144", "1", "1100,25"}));
    EXPECT_EQ(lotes.linha(7, "H"), QStringList({"2", "LOTE", "1", "UN", "300", "11222333000144", "1", "280"}));
    EXPECT_EQ(lotes.linhas(), 7);
    const Leitura itens(arquivo(kPorLotes), QStringLiteral("Itens dos Lotes"));
    EXPECT_EQ(itens.linha(5, "N"),
              QStringList({"1", "1", "LOTE", "", "", "", "", "", "1", "UN", "1500,5", "", "", "1100,25"}));
    EXPECT_EQ(itens.linhas(), 6);
}

TEST_F(GeracaoLicon, MarksTheClosedTendersAndReleasedContractsWithThePeriodEnd)
{
    NEED_LICON_CALC();
    ASSERT_TRUE(gera());
    // Every closed tender of entity 1 up to the end, whatever its kind, with
    // the end as sending date; the one sent in January keeps its date.
    EXPECT_EQ(marcados("select NLICITACAO, coalesce(ENVIOU_TCE, '') || coalesce(CADLIC, '-'), DTENVIO_TCE from CADLICITACAO order by 1"),
              QStringList({"101 SS 31/03/2024", "102 SS 31/03/2024", "103 SS 31/03/2024", "104 - ", "105 - ",
                           "106 S- 31/01/2024", "107 - ", "108 SS 31/03/2024"}));
    // The contract of the unreleased tender is neither produced nor marked.
    EXPECT_EQ(marcados("select CODIGO, coalesce(ENVIOU_TCE, '-'), DTENVIO_TCE from CONTRATOS order by 1"),
              QStringList({"0001/24 S 31/03/2024", "0002/24 S 31/03/2024", "0003/24 - ", "0004/24 S 31/01/2024",
                           "0005/24 - "}));
    for (const QString& f : licon->UltimoResultado.produzidos)
        EXPECT_FALSE(f.contains(QStringLiteral("Contrato_por_lotes_2024_34"))) << f.toStdString();

    // A second run finds nothing due and says so, not that files were made.
    caixas.clear();
    EXPECT_TRUE(gera());
    EXPECT_TRUE(licon->UltimoResultado.produzidos.isEmpty());
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QString::fromUtf8("Nada a enviar ao TCE até 31/03/2024"))) << caixas[0].toStdString();
    EXPECT_FALSE(caixas[0].contains(QStringLiteral("Sucesso"))) << caixas[0].toStdString();
}

// A workbook's name depends on its record alone. Released, a contract is
// taken again and written under its own name; every other record's workbook
// stays as it was, byte for byte. Before, the second contract of a tender
// was named apart only when both ran together: released alone, it took the
// first's name and replaced its workbooks, and no run wrote those again.
TEST_F(GeracaoLicon, ARerunAfterAReleaseWritesOnlyTheReleasedRecordsWorkbooks)
{
    NEED_LICON_CALC();
    ASSERT_TRUE(gera());
    struct Caso {
        const char* contrato;
        QStringList arquivos;   // its workbooks
    };
    const Caso casos[] = {{"0002/24", {arquivo(kContratoLotes2), arquivo(kContratoItens2)}},
                          {"0001/24", {arquivo(kContratoLotes1), arquivo(kContratoItens1)}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contrato);
        const QMap<QString, QByteArray> antes = conteudoDaPasta();
        ASSERT_EQ(antes.size(), 8);
        // Its earlier workbooks are spoilt, so the rerun must write them.
        for (const QString& f : c.arquivos)
            testsupport::escreve(f, testsupport::planilhaAnterior("velho"));
        {
            // As "Liberar Licitação/Contrato" does on its "Contrato" tab.
            TdmLicon lista;
            lista.FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' ");
            lista.AbreTabela_SelecaoLicit();
            ASSERT_TRUE(lista.cdsContratos.Locate(QStringLiteral("CODIGO"), {QString::fromLatin1(c.contrato)}));
            ASSERT_TRUE(lista.desbloqueiaContrato()) << lista.MsgErro.toStdString();
        }
        caixas.clear();
        ASSERT_TRUE(gera());
        EXPECT_EQ(licon->UltimoResultado.produzidos, c.arquivos);
        const QMap<QString, QByteArray> depois = conteudoDaPasta();
        EXPECT_EQ(depois.keys(), antes.keys());
        for (auto f = antes.cbegin(); f != antes.cend(); ++f) {
            if (!c.arquivos.contains(f.key())) {
                EXPECT_EQ(depois.value(f.key()), f.value()) << f.key().toStdString();
            }
        }
        EXPECT_EQ(Leitura(c.arquivos[1], QStringLiteral("Itens"))("M5"), QString::fromLatin1(c.contrato));
        EXPECT_EQ(Leitura(c.arquivos[0], QStringLiteral("Lotes"))("A5"), "1");
    }
}

// Control characters of the registrations (TAB, ESC, SOH, DEL) reach no
// cell: each is a blank, as in the court's fixed-width files; in a column
// of the file name each is "_", as the names always were. (The database's
// code page holds no C1 control; the bridge's own test writes them.)
TEST_F(GeracaoLicon, ControlCharactersAreBlanksInTheCellsAndUnderscoresInTheName)
{
    NEED_LICON_CALC();
    const QChar del(0x7F);
    const QString sujo = QStringLiteral("Papel\tA4\x1B") + del + QStringLiteral("\x01" "fim");
    dm->Conexao.execute(QStringLiteral("UPDATE CADEST SET DISC1 = :T WHERE CADPRO = 501"), {{"T", sujo}});
    dm->Conexao.execute(QStringLiteral("UPDATE CADLIC SET DISCR = :T WHERE NUMLIC = 2"),
                        {{"T", QStringLiteral("Material\tde\x1B") + del + QStringLiteral("expediente")}});
    // The supplier's document in the bid's cells.
    dm->Conexao.execute(QStringLiteral("UPDATE DESFOR SET AUDESP_NUMERO = :T WHERE CODIF = 11"),
                        {{"T", QStringLiteral("55666\t777\x1B") + del + QStringLiteral("188")}});
    dm->Conexao.execute(QStringLiteral("UPDATE MODLIC SET DESCMOD = :T WHERE CODMOD = 'TOM3'"),
                        {{"T", QStringLiteral("TOMADA\t\x01") + del + QStringLiteral("\x1B")}});
    ASSERT_TRUE(gera());
    const QString porItens = arquivo("Licitacao_por_itens_Modalidade_TOMADA_____Proc_000034_AnoNro_2024_34_102.xls");
    EXPECT_TRUE(licon->UltimoResultado.produzidos.contains(porItens)) << licon->UltimoResultado.produzidos.join('\n').toStdString();
    const Leitura itens(porItens, QStringLiteral("Itens"));
    EXPECT_EQ(itens("B6"), "Papel A4   fim");
    EXPECT_EQ(itens("L6"), "55666 777  188");
    EXPECT_EQ(Leitura(porItens, QString::fromUtf8("Dados Básicos"))("B8"), "Material de  expediente");
    EXPECT_EQ(Leitura(porItens, QString::fromUtf8("Identificação"))("B7"), "TOMADA    ");
}

// On the screen, the overall bar is full when the success is told (every
// kind of workbook done), not at the start of the last kind.
TEST_F(GeracaoLicon, TheOverallBarIsFullWhenTheSuccessIsTold)
{
    NEED_LICON_CALC();
    TfrmGeraArquivoExcelLiCon tela;
    TdmLicon& m = *tela._dmLicon;
    m.Calc = calc;
    m.SempreSalvar = true;
    auto* todos = tela.findChild<QProgressBar*>(QStringLiteral("GTodos"));
    ASSERT_NE(todos, nullptr);
    QStringList barras;
    platform::ui::setMessageSink([&](const platform::ui::MessageBoxRequest& r) {
        barras << QStringLiteral("%1 %2/%3").arg(r.text.section(QLatin1Char('\r'), 0, 0)).arg(todos->value()).arg(todos->maximum());
        return int(platform::ui::mrOk);
    });
    ASSERT_FALSE(m.TEM_ERRO(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, 0)) << m.mErroLista.join('|').toStdString();
    ASSERT_TRUE(m.GERA_LICON(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, saida.path()));
    const int tipos = int(licon::ConfiguracoesLicon().size());
    EXPECT_EQ(barras, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso. %1/%1").arg(tipos)});
    EXPECT_EQ(todos->value(), 0);   // and back at rest afterwards
}

// On the screen a run clears the errors of an earlier failed check (their
// tab hides) and lists what it wrote under "Geração de Arquivos": each
// workbook with its detail rows, the day and its full name (what a double
// click opens). Before, the errors stayed and the list stayed empty.
TEST_F(GeracaoLicon, TheScreenClearsAnEarlierChecksErrorsAndListsWhatItWrote)
{
    NEED_LICON_CALC();
    TfrmGeraArquivoExcelLiCon tela;
    Ui::TfrmGeraArquivoExcelLiCon& ui = *tela.ui;
    tela._dmLicon->Calc = calc;
    tela._dmLicon->SempreSalvar = true;
    ui.editfim->setData(QDate(2024, 3, 31));
    ui.edCaminho->setText(saida.path() + QLatin1Char('/'));
    ui.btnGeraArq->click();   // no entity
    const int aba = ui.pgPaginas->indexOf(ui.tsErro);
    ASSERT_TRUE(ui.pgPaginas->isTabVisible(aba));
    ASSERT_TRUE(ui.mErro->toPlainText().contains(QString::fromUtf8("Entidade Contábil não Informada.")));

    ui.edEmpresa->setText(QStringLiteral("1"));
    ui.btnGeraArq->click();
    EXPECT_EQ(ui.mErro->toPlainText(), QString());
    EXPECT_FALSE(ui.pgPaginas->isTabVisible(aba));
    EXPECT_EQ(ui.pgPaginas->currentWidget(), ui.tsGeracao);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QStringList linhas;
    for (int i = 0; i < ui.lstStatus->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ui.lstStatus->topLevelItem(i);
        EXPECT_EQ(item->text(2), hoje);
        EXPECT_EQ(item->text(4), saida.filePath(item->text(0)));
        linhas << item->text(0) + QLatin1Char(' ') + item->text(1);
    }
    EXPECT_EQ(linhas, QStringList({QString::fromUtf8(kPorLotes) + " 4", QString::fromUtf8(kPorItens) + " 2",
                                   QString::fromUtf8(kObras) + " 2", QString::fromUtf8(kEngenhariaSemItens) + " 0",
                                   QString::fromUtf8(kContratoLotes1) + " 4", QString::fromUtf8(kContratoLotes2) + " 2",
                                   QString::fromUtf8(kContratoItens1) + " 2", QString::fromUtf8(kContratoItens2) + " 1"}));
}

// Cancels after the first workbook.
class CancelaNoPrimeiro : public licon::AcompanhaLicon {
public:
    explicit CancelaNoPrimeiro(TdmLicon& m) : m_modulo(m) {}
    void registro(int, const QString&, int) override { m_modulo.Parar = true; }

private:
    TdmLicon& m_modulo;
};

TEST_F(GeracaoLicon, CancelBetweenWorkbooksMarksNothing)
{
    NEED_LICON_CALC();
    CancelaNoPrimeiro cancela(modulo());
    modulo().Acompanha = &cancela;
    EXPECT_FALSE(gera());
    EXPECT_EQ(licon->UltimoResultado.produzidos, QStringList({arquivo(kPorLotes)}));
    EXPECT_EQ(caixas, QStringList({QString::fromUtf8("Operação Cancelada pelo Usuário.")}));
    EXPECT_EQ(valor("select count(*) as V from CADLICITACAO where ENVIOU_TCE = 'S'").toInt(), 1);   // 106, from before
    EXPECT_EQ(valor("select count(*) as V from CONTRATOS where ENVIOU_TCE = 'S'").toInt(), 1);      // 0004/24
}

// A workbook that could not be produced (its template gone after the check)
// leaves its record due, named with the file and the reason; the records
// whose workbooks were written are marked, and the run says no "Sucesso".
TEST_F(GeracaoLicon, AWorkbookNotProducedLeavesItsRecordDueAndTheWrittenOnesAreMarked)
{
    NEED_LICON_CALC();
    TdmLicon& m = modulo();
    m.Calc = calc;
    m.SempreSalvar = true;
    ASSERT_FALSE(m.TEM_ERRO(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, 0));
    // The template of the works disappears after the check.
    const QString obras = pastaModelos() + QStringLiteral("licon-planilha-orcamento-adjudicacao-engenharia.xls");
    ASSERT_TRUE(QFile::rename(obras, obras + QStringLiteral(".fora")));
    EXPECT_FALSE(m.GERA_LICON(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, saida.path()));

    ASSERT_EQ(m.UltimoResultado.naoProduzidos.size(), 2);
    EXPECT_TRUE(m.UltimoResultado.naoProduzidos[0].startsWith(
        QString::fromUtf8("Licitação 56/2024, registro 103 (") + QString::fromUtf8(kObras) + QStringLiteral("): ")));
    EXPECT_TRUE(m.UltimoResultado.naoProduzidos[1].startsWith(QString::fromUtf8("Licitação 78/2024, registro 108 (")));
    EXPECT_EQ(m.UltimoResultado.produzidos.size(), 6);
    ASSERT_EQ(m.UltimoResultado.pendentes.size(), 2);
    EXPECT_EQ(m.UltimoResultado.pendentes[0].registro.chave, "103");
    EXPECT_TRUE(m.UltimoResultado.pendentes[0].motivo.startsWith(QString::fromUtf8(kObras) + QStringLiteral(": ")))
        << m.UltimoResultado.pendentes[0].motivo.toStdString();
    EXPECT_EQ(m.UltimoResultado.pendentes[1].registro.chave, "108");
    EXPECT_EQ(marcados("select NLICITACAO, coalesce(ENVIOU_TCE, '') || coalesce(CADLIC, '-'), DTENVIO_TCE from CADLICITACAO "
                       "where NLICITACAO in (101, 102, 103, 108) order by 1"),
              QStringList({"101 SS 31/03/2024", "102 SS 31/03/2024", "103 - ", "108 - "}));
    EXPECT_EQ(marcados("select CODIGO, coalesce(ENVIOU_TCE, '-'), DTENVIO_TCE from CONTRATOS "
                       "where CODIGO in ('0001/24', '0002/24') order by 1"),
              QStringList({"0001/24 S 31/03/2024", "0002/24 S 31/03/2024"}));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QString::fromUtf8("Sem planilha gerada, continuam pendentes de envio ao TCE:\r"
                                                       "Licitação 56/2024, registro 103: ")
                                     + QString::fromUtf8(kObras)))
        << caixas[0].toStdString();
    EXPECT_TRUE(caixas[0].contains(QString::fromUtf8("marcados como enviados ao TCE em 31/03/2024:\r"
                                                     "Licitação 12/2024, registro 101\rLicitação 34/2024, registro 102\r"
                                                     "Contrato '0001/24'\rContrato '0002/24'\r")))
        << caixas[0].toStdString();
    EXPECT_FALSE(caixas[0].contains(QStringLiteral("Sucesso")));

    // Its template back, the next run writes what was left and marks it.
    ASSERT_TRUE(QFile::rename(obras + QStringLiteral(".fora"), obras));
    caixas.clear();
    EXPECT_TRUE(m.GERA_LICON(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, saida.path()));
    EXPECT_EQ(m.UltimoResultado.produzidos, QStringList({arquivo(kObras), arquivo(kEngenhariaSemItens)}));
    EXPECT_EQ(valor("select count(*) as V from CADLICITACAO where DTENVIO_TCE = '2024-03-31'").toInt(), 4);
}

// A file under a workbook's name that no entry of the folder's list accounts
// for (a folder filled before it kept a list, or whose list was lost) may be
// another installation's: it stays as it is and its record stays due, named
// with what the user can do; the rest of the run is delivered. Taken out of
// the folder, its record is delivered. Before, it was written over and the
// run said "Sucesso".
TEST_F(GeracaoLicon, AWorkbookNoEntryAccountsForIsNeverWrittenOver)
{
    NEED_LICON_CALC();
    const QString antigo = arquivo(kPorLotes);
    const QString modelo = pastaModelos() + QStringLiteral("licon_planilha_orcamento-adjudicacao_por_lotes.xls");
    ASSERT_TRUE(QFile::copy(modelo, antigo));
    const QByteArray antes = testsupport::conteudo(antigo);
    EXPECT_FALSE(gera());
    EXPECT_FALSE(licon->UltimoResultado.produzidos.contains(antigo));
    EXPECT_EQ(testsupport::conteudo(antigo), antes);
    ASSERT_EQ(licon->UltimoResultado.pendentes.size(), 1);
    EXPECT_EQ(licon::TextoPendencia(licon->UltimoResultado.pendentes[0]),
              QString::fromUtf8("Licitação 12/2024, registro 101: %1: o arquivo já está na pasta e a lista das planilhas "
                                "desta pasta não diz de quem é: pode ser de outra instalação que gera nesta pasta, ou "
                                "desta, gravado antes de a pasta ter lista ou depois de a lista se perder; não será "
                                "substituído: se for desta instalação, tire-o da pasta e gere de novo; se for de outra, "
                                "gere esta em outra pasta")
                  .arg(QString::fromUtf8(kPorLotes)));
    EXPECT_EQ(valor("select coalesce(ENVIOU_TCE, '-') as V from CADLICITACAO where NLICITACAO = 101").toString(), "-");
    EXPECT_EQ(valor("select ENVIOU_TCE as V from CONTRATOS where CODIGO = '0001/24'").toString(), "S");

    ASSERT_TRUE(QFile::rename(antigo, saida.filePath(QStringLiteral("tirada.xls"))));
    caixas.clear();
    EXPECT_TRUE(gera()) << caixas.join('\n').toStdString();
    EXPECT_EQ(licon->UltimoResultado.produzidos, QStringList({antigo}));
    EXPECT_EQ(Leitura(antigo, QStringLiteral("Identificação"))("B10"), "Por Lotes");
}

// Where the program saves the workbooks, a rerun over the outputs of an
// earlier run starts from the template: a contract item deleted since then
// is gone from the workbook, and nothing of the earlier file is kept.
TEST_F(GeracaoLicon, ARerunHoldsOnlyItsOwnRows)
{
    NEED_LICON_CALC();
    ASSERT_TRUE(gera());
    const QString contrato = arquivo(kContratoItens1);
    ASSERT_EQ(Leitura(contrato, QStringLiteral("Itens")).linhas(), 6);

    dm->Conexao.execute("DELETE FROM CONTRATOSITEMLICIT WHERE CONTRATO = '0001/24' AND DESCR = 'Impressora'");
    dm->Conexao.execute("UPDATE CONTRATOS SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL WHERE CODIGO = '0001/24'");
    caixas.clear();
    ASSERT_TRUE(gera());
    EXPECT_TRUE(licon->UltimoResultado.produzidos.contains(contrato));
    const Leitura itens(contrato, QStringLiteral("Itens"));
    EXPECT_EQ(itens.linhas(), 5);
    EXPECT_EQ(itens.linha(5, "H"), QStringList({"1", "Notebook", "", "", "", "2", "UN", "1100,25"}));
    EXPECT_EQ(itens.linha(6, "B"), QStringList({"", ""}));
}

} // namespace

// A run with nothing due writes nothing, needs no Calc and says so, naming
// the records of the choice already sent (at most twenty, the rest counted);
// it still ends well. Before, it said "Arquivos Gerados Com Sucesso.".
TEST_F(FixtureLicon, NothingDueIsToldWithTheRecordsAlreadySent)
{
    modelosVazios();
    dm->Conexao.execute("UPDATE CADLICITACAO SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-03-31' WHERE ENVIOU_TCE IS NULL");
    dm->Conexao.execute("UPDATE CONTRATOS SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-03-31' WHERE ENVIOU_TCE IS NULL");
    TdmLicon& m = modulo();
    ASSERT_FALSE(m.TEM_ERRO(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, 0));
    EXPECT_TRUE(m.GERA_LICON(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, saida.path()));
    EXPECT_TRUE(m.UltimoResultado.produzidos.isEmpty());
    EXPECT_TRUE(QDir(saida.path()).isEmpty());
    const QString nada = QString::fromUtf8("Nada a enviar ao TCE até 31/03/2024: nenhuma licitação encerrada ou contrato "
                                           "assinado está pendente de envio, nenhuma planilha foi gerada.");
    // Entity 1's closed tenders and the contracts of its released tender up
    // to the end, by sending date; not the open one, the one after the end,
    // the other entity's or the contract of the tender not released.
    EXPECT_EQ(caixas, QStringList{nada + QString::fromUtf8(
                                             "\r\rJá enviados ao TCE (para gerá-los de novo, libere-os em \"Liberar "
                                             "Licitação/Contrato\"):\r"
                                             "Licitação 92/2024, registro 106, enviada em 31/01/2024\r"
                                             "Licitação 12/2024, registro 101, enviada em 31/03/2024\r"
                                             "Licitação 34/2024, registro 102, enviada em 31/03/2024\r"
                                             "Licitação 56/2024, registro 103, enviada em 31/03/2024\r"
                                             "Licitação 78/2024, registro 108, enviada em 31/03/2024\r"
                                             "Contrato '0004/24', enviado em 31/01/2024\r"
                                             "Contrato '0001/24', enviado em 31/03/2024\r"
                                             "Contrato '0002/24', enviado em 31/03/2024")});

    // Twenty named, the rest counted.
    for (int i = 10; i < 30; ++i)
        dm->Conexao.execute(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI, ENVIOU_TCE, "
                                           "DTENVIO_TCE) VALUES ('00%1/24', 101, 1, '01', '2024-03-01', 'S', '2024-03-31')")
                                .arg(i));
    caixas.clear();
    EXPECT_TRUE(m.GERA_LICON(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, saida.path()));
    ASSERT_EQ(caixas.size(), 1);
    const QStringList linhas = caixas[0].split(QLatin1Char('\r'));
    EXPECT_EQ(linhas.size(), 3 + 20 + 1) << caixas[0].toStdString();
    EXPECT_EQ(linhas.last(), QStringLiteral("e mais 8."));

    // Nothing sent up to an end before every record: the first sentence alone.
    caixas.clear();
    EXPECT_TRUE(m.GERA_LICON(QStringLiteral("31/12/2023"), QStringLiteral("1"), {}, saida.path()));
    EXPECT_EQ(caixas, QStringList{QString::fromUtf8("Nada a enviar ao TCE até 31/12/2023: nenhuma licitação encerrada "
                                                    "ou contrato assinado está pendente de envio, nenhuma planilha foi "
                                                    "gerada.")});
}

// Runs that stop before Calc: a folder that cannot take the workbooks, named
// with the reason (a read-only one; root writes anywhere but in /sys, so
// there only the others).
TEST_F(FixtureLicon, AnUnwritableFolderGivesAMessageAndMarksNothing)
{
    modelosVazios();
    QDir(saida.path()).mkdir(QStringLiteral("ro"));
    const QString somenteLeitura = saida.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QFile arquivoComum(saida.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivoComum.open(QIODevice::WriteOnly));
    struct Caso {
        QString pasta;
        const char* motivo;
    };
    QList<Caso> casos{{saida.filePath(QStringLiteral("nao_existe")), "Arquivo ou pasta não encontrado"},
                      {arquivoComum.fileName(), "Um arquivo ocupa o lugar de uma pasta do caminho"},
                      {QStringLiteral("/sys"), "Permissão negada"}};
    if (::geteuid() != 0)
        casos.append({somenteLeitura, "Permissão negada"});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        caixas.clear();
        TdmLicon& m = modulo();
        ASSERT_FALSE(m.TEM_ERRO(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, 0));
        EXPECT_FALSE(m.GERA_LICON(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, c.pasta));
        ASSERT_EQ(caixas.size(), 1);
        EXPECT_EQ(caixas[0], QString::fromUtf8("Não é possível gravar os arquivos do LiCon na pasta \"%1\": %2.\r"
                                               "Verifique se a pasta existe e permite gravação.")
                                 .arg(c.pasta, QString::fromUtf8(c.motivo)));
        EXPECT_EQ(valor("select count(*) as V from CADLICITACAO where ENVIOU_TCE = 'S'").toInt(), 1);
    }
    EXPECT_TRUE(QDir(somenteLeitura).isEmpty());
    QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A record due that no workbook kind takes (a contract without items) is
// named on the screen's "Erros" page with its reason, and the closing
// message says no "Sucesso"; it stays due. No workbook, so no Calc.
TEST_F(FixtureLicon, TheScreenNamesARecordLeftDueUnderErros)
{
    modelosVazios();
    dm->Conexao.execute("UPDATE CADLICITACAO SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-03-31' WHERE ENVIOU_TCE IS NULL");
    dm->Conexao.execute("UPDATE CONTRATOS SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-03-31' WHERE ENVIOU_TCE IS NULL");
    dm->Conexao.execute("INSERT INTO CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI) VALUES ('0009/24', 101, 1, '01', "
                        "'2024-03-02')");
    TfrmGeraArquivoExcelLiCon tela;
    Ui::TfrmGeraArquivoExcelLiCon& ui = *tela.ui;
    ui.editfim->setData(QDate(2024, 3, 31));
    ui.edCaminho->setText(saida.path() + QLatin1Char('/'));
    ui.edEmpresa->setText(QStringLiteral("1"));
    ui.btnGeraArq->click();

    EXPECT_TRUE(ui.pgPaginas->isTabVisible(ui.pgPaginas->indexOf(ui.tsErro)));
    EXPECT_EQ(ui.pgPaginas->currentWidget(), ui.tsErro);
    EXPECT_EQ(ui.mErro->toPlainText(), QString::fromUtf8("ERRO: Contrato '0009/24' sem planilha gerada: o contrato não tem "
                                                         "itens.\nNão foi marcado como enviado ao TCE: continua pendente.\n"));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_FALSE(caixas[0].contains(QStringLiteral("Sucesso"))) << caixas[0].toStdString();
    EXPECT_TRUE(caixas[0].startsWith(QString::fromUtf8("Sem planilha gerada, continuam pendentes de envio ao TCE:\r"
                                                       "Contrato '0009/24': o contrato não tem itens")));
    EXPECT_EQ(valor("select coalesce(ENVIOU_TCE, '-') as V from CONTRATOS where CODIGO = '0009/24'").toString(), "-");
    EXPECT_TRUE(QDir(saida.path()).isEmpty());
}

// An installation is its database: its identifier is made at its first run
// and kept in it, so a copy made after that run is the same installation
// and one made before is another (it makes its own at its first run).
TEST_F(FixtureLicon, AnInstallationsIdentifierIsKeptInItsDatabase)
{
    const QString banco = inst->currentDatabase();
    auto deUmaCopia = [&](const QString& copia) {
        dm->Conexao.close();
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(banco, copia));
        platform::Connection outra(QStringLiteral("copia"));
        outra.setDatabase(copia);
        outra.setCredentials({dm->Conexao.sql().userName(), dm->Conexao.sql().password()});
        outra.open();
        const licon::InstalacaoLicon instalacao = licon::EstaInstalacao(outra);
        outra.close();
        dm->Conexao.open();
        return instalacao;
    };
    const licon::InstalacaoLicon antesDaPrimeira = deUmaCopia(saida.filePath(QStringLiteral("antes.fdb")));
    const licon::InstalacaoLicon esta = licon::EstaInstalacao(dm->Conexao);
    EXPECT_EQ(esta.cnpj, antesDaPrimeira.cnpj);
    EXPECT_FALSE(esta.id.isEmpty());
    EXPECT_NE(esta.id, antesDaPrimeira.id);
    EXPECT_EQ(licon::EstaInstalacao(dm->Conexao).id, esta.id);
    EXPECT_EQ(valor("select VALOR as V from CONFIG_ZUNK where MODULO = 'LICON' and PARAMETRO = 'INSTALACAO'").toString(),
              esta.id);
    const licon::InstalacaoLicon depois = deUmaCopia(saida.filePath(QStringLiteral("depois.fdb")));
    EXPECT_EQ(depois.id, esta.id);
    EXPECT_TRUE(licon::MesmaInstalacao(depois, esta));
    EXPECT_FALSE(licon::MesmaInstalacao(antesDaPrimeira, esta));
    EXPECT_NE(depois.banco, esta.banco);
}

// The list of which record holds each workbook of the folder, when it is
// no such list, stops the run before anything is written or marked, naming
// the file and what is wrong with it.
TEST_F(FixtureLicon, AFoldersListOfWorkbooksThatCannotBeTakenStopsTheRun)
{
    modelosVazios();
    QFile lista(saida.filePath(licon::kArquivoDonos));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write("{\"planilhas\": [");
    lista.close();
    TdmLicon& m = modulo();
    ASSERT_FALSE(m.TEM_ERRO(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, 0));
    EXPECT_THROW(m.GERA_LICON(QStringLiteral("31/03/2024"), QStringLiteral("1"), {}, saida.path()), platform::Error);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0], QString::fromUtf8("O seguinte erro ocorreu:\r\rNão foi possível usar a lista das planilhas LICON "
                                           "desta pasta (\"%1\"): o texto não é uma lista de planilhas do LICON "
                                           "(posição 16).\rGere em outra pasta. Se tirar este arquivo da pasta, nenhuma "
                                           "planilha que já está nela será substituída: cada registro que quiser uma "
                                           "delas ficará pendente, com o motivo, até que ela seja tirada da pasta.")
                             .arg(lista.fileName()));
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList({licon::kArquivoDonos}));
    EXPECT_EQ(valor("select count(*) as V from CADLICITACAO where ENVIOU_TCE = 'S'").toInt(), 1);
}
