// The annex catalogue offscreen: the dates a month row sets, the checks of
// a click and their messages, the items without a report, the two clicks of
// the bank-account item, a run that fails, each item running the report it
// names, and the tick of an item only after it printed.

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "fixture_relatorios.h"
#include "platform/errors.h"
#include "platform/report/preview.h"
#include "platform/ui/messagebox.h"
#include "reports/SaidaFeita.h"
#include "reports/UAguardeAnexo.h"
#include "reports/uDespachoAnexos.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uExecutaLC101.h"
#include "reports/uPE_ANEXOS.h"
#include "reports/uPeriodoAnexos.h"
#include "reports/uTabelaRegionais.h"

using namespace reports;

namespace {

class Catalogo : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 202, 2)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201, 8)");
        tela = std::make_unique<TfrmPE_ANEXOS>(nullptr, &conexao);
        tela->show();
    }
    void TearDown() override
    {
        tela.reset();
        FixtureRelatorios::TearDown();
    }
    std::unique_ptr<TfrmPE_ANEXOS> tela;
    platform::ui::RecordingSink caixas;
};

// A report that fails while it runs, and tells whether it was freed.
struct ModuloQueFalha : TdmRelatorio {
    explicit ModuloQueFalha(bool* liberado, bool* aguardeVisivel) : m_liberado(liberado), m_aguarde(aguardeVisivel) {}
    ~ModuloQueFalha() override { *m_liberado = true; }
    void imprime() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFrmAguardeAnexo*>(w) && w->isVisible())
                *m_aguarde = qobject_cast<TFrmAguardeAnexo*>(w)->legenda() == "Aguarde !!!";
        throw platform::Error("falha de teste");
    }
    bool* m_liberado;
    bool* m_aguarde;
};

} // namespace

TEST_F(Catalogo, MonthRowsSetThePeriodOfTheExercise)
{
    tela->defineMes(13);
    EXPECT_EQ(tela->textoInicio(), "01/01/2023");
    EXPECT_EQ(tela->textoFim(), "31/12/2023");
    tela->defineMes(3);
    EXPECT_EQ(tela->textoInicio(), "01/03/2023");
    EXPECT_EQ(tela->textoFim(), "31/03/2023");
    exec("UPDATE CADCLI SET MEXER = '2024'");
    tela->defineMes(2);
    EXPECT_EQ(tela->textoFim(), "29/02/2024");
    // Without a month the end follows the start's month in the exercise year.
    tela->defineMes(0);
    exec("UPDATE CADCLI SET MEXER = '2023'");
    tela->definePeriodo("15/06/2022", "");
    tela->evDTINIExit();
    EXPECT_EQ(tela->textoFim(), "30/06/2023");
    EXPECT_TRUE(caixas.boxes.isEmpty());
}

TEST(ValidaPeriodoAnexo, MessagesOfTheCheck)
{
    struct Caso { const char* inicio; const char* fim; bool valido; const char* mensagem; };
    const Caso casos[] = {
        {"01/03/2023", "31/03/2023", true, ""},
        {"", "", true, ""},
        {"31/02/2023", "31/03/2023", false, "Data inicial : 31/02/2023 inválida"},
        {"01/03/2023", "3x/03/2023", false, "Data final : 3x/03/2023 inválida"},
        {"xx", "yy", false, "Data final : yy inválida"},
        // A period that starts after it ends: the one refusal of periods.
        {"31/03/2023", "01/03/2023", false, "O início do período (31/03/2023) é posterior ao fim (01/03/2023)."},
        {"01/03/2023", "01/03/2023", true, ""},
    };
    testsupport::pinBrazilianFormat();
    for (const Caso& c : casos) {
        const ValidacaoPeriodo v = ValidaPeriodoAnexo(c.inicio, c.fim);
        EXPECT_EQ(v.valido, c.valido) << c.inicio << " " << c.fim;
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem)) << c.inicio << " " << c.fim;
    }
}

// A one-day period is a period: the January rule never makes the start the
// annexes get later than the end the user gave. Before, 01/01/2024 to
// 01/01/2024 became 02/01 to 01/01, and the bank statement refused it
// naming 02/01/2024, a date the user never typed.
TEST(DespachaAnexo, TheJanuaryRuleNeverStartsAPeriodAfterItsEnd)
{
    testsupport::pinBrazilianFormat();
    std::vector<LinhaRelatorio> tabela(1);
    tabela[0].codigo = "EXTRATO";
    const struct {
        const char *inicio, *fim, *inicioAnexos;
    } casos[] = {
        {"01/01/2024", "01/01/2024", "01.01.2024"},
        {"01/01/2024", "02/01/2024", "02.01.2024"},
        {"01/01/2024", "31/12/2024", "02.01.2024"},
        {"15/03/2024", "15/03/2024", "15.03.2024"},
        {"31/12/2024", "31/12/2024", "31.12.2024"},
    };
    for (const auto& c : casos) {
        PedidoAnexo p;
        p.relatorio = "EXTRATO";
        p.inicio = c.inicio;
        p.fim = c.fim;
        const Despacho d = DespachaAnexo(p, tabela);
        ASSERT_EQ(d.acao, Despacho::Roda) << c.inicio << " " << c.fim;
        EXPECT_EQ(d.DtIniAnexos, c.inicioAnexos) << c.inicio << " " << c.fim;
        EXPECT_EQ(d.DtFimAnexos, QString(c.fim).replace('/', '.'));
    }
}

TEST(DespachaAnexo, JanuaryStartMovesToTheSecondOnlyFromTheFirst)
{
    testsupport::pinBrazilianFormat();
    std::vector<LinhaRelatorio> tabela(2);
    tabela[0].codigo = "TC-02";
    tabela[0].aguarde = "Aguarde !!!";
    tabela[1].codigo = "TC217-XVI";
    tabela[1].necessidade = Necessidade::MesEPeriodo;
    tabela[1].periodoDigitado = true;
    PedidoAnexo p;
    p.relatorio = "TC-02";
    p.inicio = "01/01/2023";
    p.fim = "31/01/2023";
    Despacho d = DespachaAnexo(p, tabela);
    ASSERT_EQ(d.acao, Despacho::Roda);
    EXPECT_EQ(d.DtIniAnexos, "02.01.2023");
    EXPECT_EQ(d.DtFimAnexos, "31.01.2023");
    p.inicio = "15/01/2023";
    EXPECT_EQ(DespachaAnexo(p, tabela).DtIniAnexos, "15.01.2023");
    // The TC 217 annex XVI gets the typed start.
    p.relatorio = "TC217-XVI";
    p.linhaMes = 1;
    p.inicio = "01/01/2023";
    d = DespachaAnexo(p, tabela);
    ASSERT_EQ(d.acao, Despacho::Roda);
    EXPECT_EQ(d.DTAINICIODIG, "01.01.2023");
    // The whole year: month name "Anual", bimester 6.
    tabela[0].tag = ValorTag::Bimestre;
    p.relatorio = "TC-02";
    p.linhaMes = 13;
    p.fim = "31/12/2023";
    d = DespachaAnexo(p, tabela);
    EXPECT_EQ(d.mes, "Anual");
    EXPECT_EQ(d.FormTag, 6);
}

TEST(DespachaAnexo, RefusalsAndTheirFocus)
{
    testsupport::pinBrazilianFormat();
    std::vector<LinhaRelatorio> tabela(2);
    tabela[0].codigo = "TC-05";
    tabela[0].necessidade = Necessidade::Mes;
    tabela[1].codigo = "TC217-XVI";
    tabela[1].necessidade = Necessidade::MesEPeriodo;
    // The item "..." of the list has no report.
    struct Caso { const char* item; int mes; const char* inicio; const char* fim; TipoEntidade ent; QString msg; Foco foco; };
    const Caso casos[] = {
        {"TC-05", 0, "", "", TipoEntidade::Consolidado, kMsgPeriodo, Foco::DataInicial},
        {"TC-05", 0, "01/03/2023", "", TipoEntidade::Consolidado, kMsgPeriodo, Foco::DataFinal},
        {"", 3, "01/03/2023", "31/03/2023", TipoEntidade::Separador, kMsgEntidade, Foco::Entidade},
        {"TC-05", 0, "01/03/2023", "31/03/2023", TipoEntidade::Consolidado, kMsgMes, Foco::Mes},
        {"TC217-XVI", 3, "", "31/03/2023", TipoEntidade::Consolidado, kMsgPeriodoXVI, Foco::DataInicial},
        // A period that starts after it ends, with a month or without one.
        {"TC-05", 3, "31/03/2023", "01/03/2023", TipoEntidade::Consolidado,
         QString::fromUtf8("O início do período (31/03/2023) é posterior ao fim (01/03/2023)."), Foco::DataInicial},
        {"TC-02", 0, "31/03/2023", "01/03/2023", TipoEntidade::Consolidado,
         QString::fromUtf8("O início do período (31/03/2023) é posterior ao fim (01/03/2023)."), Foco::DataInicial},
    };
    for (const Caso& c : casos) {
        PedidoAnexo p;
        p.relatorio = c.item;
        p.linhaMes = c.mes;
        p.inicio = c.inicio;
        p.fim = c.fim;
        p.entidade.tipo = c.ent;
        const Despacho d = DespachaAnexo(p, tabela);
        EXPECT_EQ(d.acao, Despacho::Recusa) << c.item;
        EXPECT_EQ(d.mensagem, c.msg) << c.item;
        EXPECT_EQ(d.foco, c.foco) << c.item;
    }
}

TEST_F(Catalogo, BankAccountItemNeedsTwoClicksAndAnotherItemHidesTheEntityBox)
{
    std::vector<LinhaRelatorio> tabela(2);
    bool rodou = false;
    tabela[0].codigo = "TC-15";
    tabela[0].necessidade = Necessidade::Mes;
    tabela[0].aguarde = "Aguarde !!!";
    tabela[0].escolheEntidade = true;
    tabela[1].codigo = "TC-02";
    tabela[1].aguarde = "Aguarde !!!";
    struct Registra : TdmRelatorio {
        explicit Registra(bool* r, QString* e) : rodou(r), empresa(e) {}
        void imprime() override
        {
            *rodou = true;
            *empresa = Empresa + "|" + NomeEmpresa;
            SaidaFeita();   // stands for its preview
        }
        bool* rodou;
        QString* empresa;
    };
    QString empresa;
    tabela[0].modulo = [&] { return std::make_unique<Registra>(&rodou, &empresa); };
    tabela[1].modulo = [&] { return std::make_unique<Registra>(&rodou, &empresa); };
    tela->usaTabela(tabela);
    tela->defineMes(3);
    const int contaBancaria = ItemDoRelatorio("TC-15");
    tela->ListView1Click(contaBancaria);
    EXPECT_TRUE(tela->caixaEntidadeVisivel());
    EXPECT_FALSE(tela->marcado(contaBancaria)) << "nothing was printed yet";
    EXPECT_FALSE(rodou);
    tela->ListView1Click(ItemDoRelatorio("TC-02"));
    EXPECT_FALSE(tela->caixaEntidadeVisivel());
    rodou = false;
    tela->ListView1Click(contaBancaria);
    EXPECT_FALSE(rodou);
    // Second click with the audit unit 00201 (entities 1 and 3).
    tela->escolheEntidade(5);
    tela->ListView1Click(contaBancaria);
    EXPECT_TRUE(rodou);
    EXPECT_TRUE(tela->marcado(contaBancaria));
    EXPECT_EQ(empresa, "1,3|00201 - PREFEITURA (CONSOLIDADO SAGRES)");
    EXPECT_TRUE(caixas.boxes.isEmpty());
}

TEST_F(Catalogo, SeparatorRefusesEveryItemAndItems21And28RunNothing)
{
    tela->defineMes(3);
    EXPECT_TRUE(tela->habilitado(20));
    EXPECT_TRUE(tela->habilitado(18));
    EXPECT_TRUE(tela->habilitado(29));
    EXPECT_TRUE(tela->habilitado(0));
    tela->escolheEntidade(4);   // the separator after the three entities
    for (int item : {0, 21, 28}) {
        tela->ListView1Click(item);
        EXPECT_FALSE(tela->marcado(item)) << item;
    }
    ASSERT_EQ(caixas.boxes.size(), 3);
    EXPECT_EQ(caixas.boxes[0].text, kMsgEntidade);
    EXPECT_EQ(caixas.boxes[0].title, QString::fromUtf8("Atenção"));
    tela->escolheEntidade(0);
    tela->ListView1Click(21);
    tela->ListView1Click(28);
    EXPECT_FALSE(tela->marcado(21)) << "an item with no report prints nothing";
    EXPECT_FALSE(tela->marcado(28));
    EXPECT_EQ(caixas.boxes.size(), 3);
}

TEST_F(Catalogo, AFailingRunFreesModuleAndWaitWindowAndDoesNotTick)
{
    bool liberado = false, aguardeVisivel = false;
    std::vector<LinhaRelatorio> tabela(1);
    tabela[0].codigo = "TC-02";
    tabela[0].aguarde = "Aguarde !!!";
    tabela[0].modulo = [&] { return std::make_unique<ModuloQueFalha>(&liberado, &aguardeVisivel); };
    tela->usaTabela(tabela);
    tela->defineMes(3);
    EXPECT_THROW(tela->ListView1Click(1), platform::Error);
    EXPECT_TRUE(aguardeVisivel) << "the wait window shows while the report runs";
    EXPECT_TRUE(liberado);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFrmAguardeAnexo*>(w), nullptr) << "wait window left behind";
    EXPECT_FALSE(tela->marcado(1));
}

// Each item runs the report it names, whatever its place: a row added in the
// middle of the list, and a table in another order than the list, change
// nothing.
TEST_F(Catalogo, EachItemRunsTheReportItNamesWhateverItsPlace)
{
    std::vector<ItemCatalogo> itens = ItensCatalogo();
    itens.insert(itens.begin() + 5, ItemCatalogo{"ANEXO NOVO", "Acrescentado no meio", "NOVO"});

    // The program's reports, last first, and the new one; each run tells its
    // code and the name it was given.
    struct Registra : TdmRelatorio {
        Registra(QStringList* rodados, QString codigo) : rodados(rodados), codigo(std::move(codigo)) {}
        void imprime() override
        {
            *rodados << codigo + " | " + Nome;
            SaidaFeita();   // stands for its preview
        }
        QStringList* rodados;
        QString codigo;
    };
    QStringList rodados;
    std::vector<LinhaRelatorio> tabela(TabelaRelatorios().rbegin(), TabelaRelatorios().rend());
    tabela.emplace_back();
    tabela.back().codigo = "NOVO";
    for (LinhaRelatorio& l : tabela) {
        l.dialogo = nullptr;
        l.modulo = [&rodados, codigo = l.codigo] { return std::make_unique<Registra>(&rodados, codigo); };
    }
    tela->usaTabela(tabela, itens);
    tela->defineMes(3);

    for (int i = 0; i < int(itens.size()); ++i) {
        rodados.clear();
        tela->ListView1Click(i);
        if (tela->caixaEntidadeVisivel())
            tela->ListView1Click(i);   // the entity filter shown by the first click
        EXPECT_EQ(tela->marcado(i), itens[i].relatorio != nullptr) << i;
        if (!itens[i].relatorio) {
            EXPECT_TRUE(rodados.isEmpty()) << i;
            continue;
        }
        const QString anexo = QString::fromUtf8(itens[i].anexo);
        const QString demonstrativo = QString::fromUtf8(itens[i].demonstrativo);
        const QString nome = QString::fromLatin1(itens[i].relatorio) == "NOVO" ? QStringLiteral("NOVO")
                             : anexo == "..."                                   ? demonstrativo
                                                                                : anexo + " - " + demonstrativo;
        EXPECT_EQ(rodados.join(" ; ").toStdString(), (QString::fromLatin1(itens[i].relatorio) + " | " + nome).toStdString())
            << i;
    }
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join('\n').toStdString();
}

// An item is ticked only when its run printed: not after "Fechar" of the
// bank statement (also after a statement with no movement) or "Sair" of
// TC-01's options, nor after a period that starts after it ends. Before,
// each of these ticked the item as printed.
TEST_F(Catalogo, OnlyAnItemThatPrintedIsTicked)
{
    int previas = 0;
    platform::report::PreviewDialog::setShowHook([&previas](platform::report::PreviewDialog& p) {
        ++previas;
        p.reject();
    });
    // The buttons pressed, in turn, in the option dialogs the runs open.
    QStringList botoes;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&botoes] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo || botoes.isEmpty())
            return;
        if (auto* botao = dialogo->findChild<QAbstractButton*>(botoes.first())) {
            botoes.removeFirst();
            botao->click();
        }
    });
    vigia.start(20);
    const QString invertido = QString::fromUtf8("O início do período (31/03/2023) é posterior ao fim (01/03/2023).");
    struct Caso {
        const char* relatorio;
        bool invertido;              // the period 31/03/2023 to 01/03/2023
        QStringList botoes;
        QStringList caixas;
        bool marcado;
    };
    const Caso casos[] = {
        {"TC-02", true, {}, {invertido}, false},
        {"EXTRATO", true, {}, {invertido}, false},
        {"EXTRATO", false, {"BitFechar"}, {}, false},
        {"EXTRATO", false, {"BitImprimir", "BitFechar"},
         {QString::fromUtf8("Não existe movimentação no periodo especificado!")}, false},
        {"TC-01", false, {"btnSair"}, {}, false},
        {"TC-02", false, {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.relatorio, c.botoes.join(' ')).toStdString());
        const int item = ItemDoRelatorio(c.relatorio);
        if (c.invertido)
            tela->definePeriodo("31/03/2023", "01/03/2023");
        else
            tela->defineMes(3);
        botoes = c.botoes;
        caixas.boxes.clear();
        const int antes = previas;
        tela->ListView1Click(item);
        EXPECT_TRUE(botoes.isEmpty()) << botoes.join(' ').toStdString();
        EXPECT_EQ(caixas.texts(), c.caixas);
        EXPECT_EQ(previas - antes, c.marcado ? 1 : 0);
        EXPECT_EQ(tela->marcado(item), c.marcado);
    }
    platform::report::PreviewDialog::setShowHook({});
}

// Every report of the three catalogues is offered by exactly one item, and
// every item that names a report names one that exists.
TEST(Catalogos, EveryReportHasOneItemAndEveryItemAReport)
{
    QStringList codigos;
    for (const ItemCatalogo& i : ItensCatalogo())
        if (i.relatorio) {
            codigos << QString::fromLatin1(i.relatorio);
            EXPECT_NE(RelatorioPorCodigo(codigos.last()), nullptr) << i.relatorio;
        }
    for (const LinhaRelatorio& l : TabelaRelatorios())
        EXPECT_EQ(codigos.count(l.codigo), 1) << l.codigo.toStdString();
    EXPECT_EQ(codigos.size(), int(TabelaRelatorios().size()));

    codigos.clear();
    for (const ItemRegional& i : ItensRegionais()) {
        EXPECT_TRUE(i.abre != nullptr) << i.anexo;
        if (i.relatorio) {
            codigos << QString::fromLatin1(i.relatorio);
            EXPECT_NE(RelatorioRegionalPorCodigo(codigos.last()), nullptr) << i.relatorio;
        }
    }
    for (const RelatorioRegional& r : RelatoriosRegionais())
        EXPECT_EQ(codigos.count(r.codigo), 1) << r.codigo.toStdString();

    for (const ItemLC101& i : ItensLC101())
        EXPECT_TRUE(i.executa != nullptr) << i.codigo;
}
