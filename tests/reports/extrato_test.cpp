// The bank statement (checks of its print button, the values bound to the
// database routine, the printed statement) and its three pickers, over a
// small fixture of March 2023.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "dialogos.h"
#include "fixture_relatorios.h"
#include "platform/ui/messagebox.h"
#include "reports/Extrato.h"
#include "reports/LocalizaConta.h"
#include "reports/LocalizaVinculo.h"
#include "reports/uDm_Extrato.h"
#include "reports/uDmAnexosExtraCaixa.h"
#include "teclado.h"
#include "ui_Extrato.h"
#include "ui_LocalizaConta.h"
#include "ui_LocalizaVinculo.h"

using namespace reports;

namespace {

class Extrato : public FixtureRelatorios {
protected:
    // Two accounts of bank 001 (one of them the cash account, BALCO 3111..)
    // and one of bank 104, with movements in February and March.
    void contas()
    {
        exec("INSERT INTO BANCOS (BANCO, NOME, SIGLA) VALUES ('001', 'BANCO DO BRASIL', 'BB')");
        exec("INSERT INTO BANCOS (BANCO, NOME, SIGLA) VALUES ('104', 'CAIXA ECONOMICA', 'CEF')");
        conta("1001-1", "001", "311201", "B RECURSO", "FM", "001", "002");
        conta("CX", "001", "311101", "C CAIXA", "FO", "001", "001");
        conta("2002-2", "104", "311202", "A FUNDEB", "FM", "002", "001");
        exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (1, 77, '1001-1', '000123')");
        exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (2, 78, '1001-1', 'DESCONTO')");
        movimento(1, "1001-1", "10/02/2023", 0, 1000, {}, {});         // before the period
        movimento(2, "1001-1", "05/03/2023", 0, 500, {}, 9);          // credit order 9
        movimento(3, "1001-1", "06/03/2023", 200, 0, 1, {});          // cheque 000123, order 77
        movimento(4, "1001-1", "07/03/2023", 50, 0, 2, {});           // discount
        movimento(5, "CX", "08/03/2023", 0, 30, {}, {});
        movimento(6, "2002-2", "09/03/2023", 10, 0, {}, {});
    }
    void conta(const QString& c, const QString& banco, const QString& balco, const QString& recur, const QString& tipo,
               const QString& grupo, const QString& codigo)
    {
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, BALCO, RECUR, TIPO, VINGRUPO, VINCODIGO) "
             "VALUES (:C, 0, :B, '1234', :BA, :R, :T, :G, :V)",
             {{"C", c}, {"B", banco}, {"BA", balco}, {"R", recur}, {"T", tipo}, {"G", grupo}, {"V", codigo}});
    }
    void movimento(int reg, const QString& c, const QString& data, double debito, double credito,
                   const QVariant& cheque, const QVariant& ordcre)
    {
        exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, CHEQORD, ORDCRE) "
             "VALUES (:R, :C, :D, :DE, :CR, :N, :CH, :OC)",
             {{"R", reg}, {"C", c}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"DE", debito}, {"CR", credito},
              {"N", QStringLiteral("HISTORICO %1").arg(reg)},
              {"CH", cheque.isNull() ? QVariant(QMetaType(QMetaType::Int)) : cheque},
              {"OC", ordcre.isNull() ? QVariant(QMetaType(QMetaType::Int)) : ordcre}});
    }
    Tdm_Extrato& modulo()
    {
        m.GravaConexao(&conexao);
        return m;
    }
    static PedidoExtrato marco()
    {
        PedidoExtrato p;
        p.dataInicial = "01/03/2023";
        p.dataFinal = "31/03/2023";
        return p;
    }
    Tdm_Extrato m;
};

} // namespace

TEST_F(Extrato, PrintButtonChecksAndTheValuesItSends)
{
    struct Caso {
        const char* nome;
        std::function<void(PedidoExtrato&)> muda;
        QString mensagem, conta, banco, ordem, filtra;
        bool semCaixa;
    };
    const QString todos = QStringLiteral("%");
    const Caso casos[] = {
        {"sem data inicial", [](PedidoExtrato& p) { p.dataInicial.clear(); }, kMsgDataInicialExtrato, {}, {}, {}, {}, false},
        {"data inicial vazia", [](PedidoExtrato& p) { p.dataInicial = " /  /  "; }, kMsgDataInicialExtrato, {}, {}, {}, {}, false},
        {"sem data final", [](PedidoExtrato& p) { p.dataFinal.clear(); }, kMsgDataFinalExtrato, {}, {}, {}, {}, false},
        {"conta vazia: todas", [](PedidoExtrato& p) { p.banco = "104"; }, {}, todos, todos, "C", {}, false},
        {"conta com brancos: como digitada", [](PedidoExtrato& p) { p.conta = " 1001-1 "; }, {}, " 1001-1 ", todos, "C", {}, false},
        {"banco", [](PedidoExtrato& p) { p.porConta = false; p.conta = "1001-1"; p.banco = "104"; }, {}, todos, "104", "C", {}, false},
        {"banco vazio: todos", [](PedidoExtrato& p) { p.porConta = false; }, {}, todos, todos, "C", {}, false},
        {"ordem por valor", [](PedidoExtrato& p) { p.ordem = "Valor"; }, {}, todos, todos, "V", {}, false},
        {"as duas caixas", [](PedidoExtrato& p) { p.semCaixa = true; p.semDescontos = true; }, {}, todos, todos, "C", "D", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoExtrato p = marco();
        c.muda(p);
        Tdm_Extrato x;
        const ChecagemExtrato r = PreparaExtrato(p, x);
        EXPECT_EQ(r.mensagem, c.mensagem);
        if (!r.ok()) {
            EXPECT_EQ(r.foco, c.mensagem == kMsgDataInicialExtrato ? ChecagemExtrato::DataInicial : ChecagemExtrato::DataFinal);
            continue;
        }
        const QVariantMap v = x.ParametrosMovimento();
        EXPECT_EQ(v.value("CONTA").toString(), c.conta);
        EXPECT_EQ(v.value("BANCO").toString(), c.banco);
        EXPECT_EQ(v.value("ORDEM").toString(), c.ordem);
        EXPECT_EQ(v.value("FILTRA").toString(), c.filtra);
        EXPECT_EQ(v.value("DTINI").toDate(), QDate(2023, 3, 1));
        EXPECT_EQ(x.F, c.semCaixa ? kJuncaoExtratoSemCaixa : kJuncaoExtrato);
    }
    EXPECT_EQ(kJuncaoExtratoSemCaixa, " INNER JOIN DESCON C ON A.CONTA = C.CONTA WHERE C.BALCO NOT LIKE '3111%' ");
}

TEST_F(Extrato, StatementOfAllAccountsWithBalancesAndTotals)
{
    contas();
    Tdm_Extrato& x = modulo();
    ASSERT_TRUE(PreparaExtrato(marco(), x).ok());
    x.ArquivoPdf = pasta.filePath("saida.pdf");
    EXPECT_TRUE(x.IMPRIMIR());
    // 1001-1: opening 1000, +500, -200, -50; CX +30; 2002-2 -10.
    const QString texto = textoPdf(x.ArquivoPdf).simplified();
    for (const char* t : {"EXTRATO DE CONTAS CORRENTES", "Periodo de 01/03/2023 ate 31/03/2023",
                          "PREFEITURA MUNICIPAL DE VILA NOVA", "Conta: 1001-1", "BANCO DO BRASIL", "Agência: 1234",
                          "Saldo Anterior . . . 1.000,00", "00002 05/03/2023 OC 00009", "OP 00077 000123",
                          "200,00 0,00 1.300,00", "Total . . 250,00 500,00", "Saldo Atual . . . 1.250,00",
                          "Conta: CX", "Conta: 2002-2", "Total Geral . . 260,00 530,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    // Without the cash account and the discount entries.
    PedidoExtrato p = marco();
    p.semCaixa = true;
    p.semDescontos = true;
    ASSERT_TRUE(PreparaExtrato(p, x).ok());
    x.AbreMovimento();
    QStringList linhas;
    for (int i = 0; i < x.cdsMovimento.rowCount(); ++i)
        linhas << x.cdsMovimento.row(i).value("NLANC").toString();
    EXPECT_EQ(linhas, (QStringList{"2", "3", "6"}));
}

// The statement's balances are the cash book's, as the ledger (TC-07) and
// the bank-account detail (TC-15) read it: an account whose balance carried
// in is the cash book's entry of 1 January, and one that holds it only as
// its registered opening balance (SALDOINICIAL, not a movement), open and
// close the period on the same figures in all three.
TEST_F(Extrato, OpeningAndClosingBalancesAreTheLedgersAndTheAccountDetails)
{
    exec("INSERT INTO BANCOS (BANCO, NOME, SIGLA) VALUES ('001', 'BANCO DO BRASIL', 'BB')");
    conta("1001-1", "001", "311201", "MOVIMENTO", "FM", "001", "000");
    conta("2002-2", "001", "311202", "FUNDEB", "FM", "001", "000");
    exec("UPDATE DESCON SET SALDOINICIAL = 1000 WHERE CONTA = '1001-1'");
    exec("UPDATE DESCON SET SALDOINICIAL = 700 WHERE CONTA = '2002-2'");
    for (int ordem = 1; ordem <= 3; ++ordem)
        exec("INSERT INTO ORDCRE (ORDCRE, DTLAN, CONTA, VALOR) VALUES (:O, '2023-02-10', '1001-1', 0)", {{"O", ordem}});
    // 1001-1: the balance carried in (1.000) on 1 January, +500 in February;
    // in March +200 (credit order) and -300 (transfer).
    movimento(1, "1001-1", "01/01/2023", 0, 1000, {}, {});
    movimento(2, "1001-1", "10/02/2023", 0, 500, {}, 1);
    movimento(3, "1001-1", "05/03/2023", 0, 200, {}, 2);
    movimento(4, "1001-1", "06/03/2023", 300, 0, {}, {});
    // 2002-2: no entry of 1 January; +80 in February, -30 in March.
    movimento(5, "2002-2", "15/02/2023", 0, 80, {}, 3);
    movimento(6, "2002-2", "10/03/2023", 30, 0, {}, {});
    exec("UPDATE ORDCAI SET NTRANSF = REG WHERE REG IN (4, 6)");

    Tdm_Extrato& x = modulo();
    ASSERT_TRUE(PreparaExtrato(marco(), x).ok());
    x.AbreMovimento();
    QMap<QString, QPair<double, double>> extrato;   // account: opening, closing
    for (int i = 0; i < x.cdsMovimento.rowCount(); ++i) {
        const QVariantMap l = x.cdsMovimento.row(i);
        const QString c = l.value("CONTA").toString().trimmed();
        if (!extrato.contains(c))
            extrato[c].first = l.value("SALDOA").toDouble();
        extrato[c].second = l.value("SALDO").toDouble();
    }

    TdmAnexo_VII razao;
    TdmAnexo_XV detalhe;
    for (TdmRelatorio* r : {static_cast<TdmRelatorio*>(&razao), static_cast<TdmRelatorio*>(&detalhe)}) {
        r->GravaConexao(&conexao);
        r->DTAINICIO = "01.03.2023";
        r->DTAFIM = "31.03.2023";
        r->FormTag = 3;
    }
    detalhe.Empresa = "00";
    razao.abre();
    detalhe.abre();
    QMap<QString, QPair<double, double>> ledger;
    for (const QVariantMap& l : linhasDe(*razao.qrContas)) {
        const QString c = l.value("CONTA").toString().trimmed();
        ledger[c] = {l.value("SALDOANTERIOR").toDouble(), l.value("SALDOATUAL").toDouble()};
    }
    QMap<QString, double> quadro;
    for (int i = 0; i < detalhe.cdsAnalitico.rowCount(); ++i)
        quadro[detalhe.cdsAnalitico.row(i).value("CONTA").toString().trimmed()] =
            detalhe.cdsAnalitico.row(i).value("TOTAL").toDouble();

    const struct { const char* conta; double anterior, atual; } esperado[] = {{"1001-1", 1500, 1400}, {"2002-2", 80, 50}};
    for (const auto& e : esperado) {
        SCOPED_TRACE(e.conta);
        EXPECT_DOUBLE_EQ(extrato.value(e.conta).first, e.anterior);
        EXPECT_DOUBLE_EQ(extrato.value(e.conta).second, e.atual);
        EXPECT_DOUBLE_EQ(ledger.value(e.conta).first, e.anterior);
        EXPECT_DOUBLE_EQ(ledger.value(e.conta).second, e.atual);
        EXPECT_DOUBLE_EQ(quadro.value(e.conta), e.atual);
    }
}

TEST_F(Extrato, NothingToPrintAndAQuoteInTheAccountChangesNothing)
{
    contas();
    platform::ui::RecordingSink caixas;
    Tdm_Extrato& x = modulo();
    PedidoExtrato p = marco();
    p.dataInicial = "01/04/2023";
    p.dataFinal = "30/04/2023";
    p.conta = "1001-1";
    ASSERT_TRUE(PreparaExtrato(p, x).ok());
    EXPECT_FALSE(x.IMPRIMIR());
    EXPECT_EQ(caixas.texts(), QStringList{"Não existe movimentação no periodo especificado!"});

    p = marco();
    p.conta = "1' OR '1'='1";
    ASSERT_TRUE(PreparaExtrato(p, x).ok());
    x.AbreMovimento();
    EXPECT_EQ(x.cdsMovimento.rowCount(), 0);
    p.conta = "1001-1";
    ASSERT_TRUE(PreparaExtrato(p, x).ok());
    x.AbreMovimento();
    EXPECT_EQ(x.cdsMovimento.rowCount(), 3);
}

TEST_F(Extrato, AccountPickerSearches)
{
    contas();
    EXPECT_EQ(MontaConsultaContas({}).sql, "SELECT * FROM DESCON ");
    FiltroContas f;
    f.banco = "0'1";
    f.vingrupo = "0 1";
    f.balco = "3112";
    const ConsultaContas c = MontaConsultaContas(f);
    EXPECT_EQ(c.sql, "SELECT * FROM DESCON  WHERE DESCON.BANCO=:BANCO AND DESCON.VINGRUPO LIKE CAST(:VINGRUPO AS "
                     "VARCHAR(101)) AND DESCON.BALCO LIKE CAST(:BALCO AS VARCHAR(101))");
    EXPECT_EQ(c.parametros.value("BANCO").toString(), "0'1");
    EXPECT_EQ(c.parametros.value("VINGRUPO").toString(), "0_1%");
    EXPECT_EQ(c.parametros.value("BALCO").toString(), "3112%");

    TFrmpesqconta picker(nullptr, &conexao);
    picker.FormShow();
    // An empty search lists every account by resource.
    picker.btnProcurarClick();
    QStringList contas;
    for (picker.cdsLocDescon.First(); !picker.cdsLocDescon.Eof(); picker.cdsLocDescon.Next())
        contas << picker.cdsLocDescon.FieldByName("CONTA").AsString().trimmed();
    EXPECT_EQ(contas, (QStringList{"2002-2", "1001-1", "CX"}));
    // A tick in the type list searches at once.
    picker.ui->ENS->item(1)->setCheckState(Qt::Checked);   // "FO"
    ASSERT_EQ(picker.cdsLocDescon.RecordCount(), 1);
    EXPECT_EQ(picker.cdsLocDescon.FieldByName("CONTA").AsString(), "CX");
    picker.ui->ENS->item(1)->setCheckState(Qt::Unchecked);
    picker.ui->editbanco->setText("104");
    picker.btnProcurarClick();
    ASSERT_EQ(picker.cdsLocDescon.RecordCount(), 1);
    picker.done(platform::ui::mrOk);
    EXPECT_EQ(ContaEscolhida, "2002-2");
}

// The account picker's link fields hold a registered link's group and code
// with their names, or nothing: a group no link has brings the message and
// the link picker, and left without a choice both the group and its name
// are empty; a group typed by its beginning is taken whole. The search then
// finds the accounts of the whole code (a pattern one character longer
// than the column is no database error), and never runs on a code typed
// and not yet settled that no link has.
TEST_F(Extrato, AccountPickerLinkFieldsHoldARegisteredLinkOrNothing)
{
    contas();
    exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (1, '001', 'RECURSOS ORDINARIOS')");
    exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (1, '001', '001', 'LIVRE')");
    exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (2, '001', '002', 'FUNDEB')");
    platform::ui::RecordingSink caixas;
    TFrmpesqconta picker(nullptr, &conexao);
    ASSERT_TRUE(testsupport::mostraAtiva(&picker));
    // Typed as a user does, into the active window (the link picker had it).
    const auto tipa = [&](QLineEdit* campo, const QString& texto) {
        ASSERT_TRUE(testsupport::mostraAtiva(&picker));
        campo->setFocus(Qt::TabFocusReason);
        campo->selectAll();
        testsupport::digita(texto);
        testsupport::tecla(Qt::Key_Tab);
    };
    {
        testsupport::RespondeDialogos vinculos;
        picker.ui->edVingrupo->setText("002");   // the group of a link shown before
        picker.ui->LGRUPO->setText("EDUCACAO");
        tipa(picker.ui->edVingrupo, "99");
        EXPECT_EQ(vinculos.abertos, QStringList{"TFrmPesquisaVinculo"});
    }
    EXPECT_EQ(caixas.texts(), QStringList{"Não existem vinculos iniciando com 99"});
    EXPECT_EQ(picker.ui->edVingrupo->text(), "");
    EXPECT_EQ(picker.ui->LGRUPO->text(), "");

    tipa(picker.ui->edVingrupo, "00");
    tipa(picker.ui->edVinCodigo, "002");
    EXPECT_EQ(picker.ui->edVingrupo->text(), "001");
    EXPECT_EQ(picker.ui->LGRUPO->text(), "RECURSOS ORDINARIOS");
    EXPECT_EQ(picker.ui->LCODIGO->text(), "FUNDEB");
    picker.ui->edbalco->setText("311201");
    picker.btnProcurarClick();
    ASSERT_EQ(picker.cdsLocDescon.RecordCount(), 1);
    EXPECT_EQ(picker.cdsLocDescon.FieldByName("CONTA").AsString().trimmed(), "1001-1");

    caixas.boxes.clear();
    {
        testsupport::RespondeDialogos vinculos;
        ASSERT_TRUE(testsupport::mostraAtiva(&picker));
        picker.ui->edVinCodigo->setFocus();
        picker.ui->edVinCodigo->selectAll();
        testsupport::digita("77");
        picker.ui->btnProcurar->click();   // the focus stays in the code
        EXPECT_EQ(vinculos.abertos, QStringList{"TFrmPesquisaVinculo"});
    }
    EXPECT_EQ(caixas.texts(), QStringList{"Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"77\""});
    EXPECT_EQ(picker.ui->edVinCodigo->text(), "");
    EXPECT_EQ(picker.cdsLocDescon.RecordCount(), 1) << "the list of the last search stays";
}

TEST_F(Extrato, LinkPickerTakesTheGroupFromTheNodeAbove)
{
    exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (1, '001', 'RECURSOS ORDINARIOS')");
    exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, VINGRUPONOME) VALUES (2, '002', 'EDUCACAO')");
    exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (1, '001', '000', 'LIVRE')");
    exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (2, '002', '001', 'FUNDEB 70')");
    exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (3, '002', '002', 'FUNDEB 30')");
    TFrmPesquisaVinculo picker(nullptr, &conexao);
    picker.CARREGA();
    QTreeWidget* arvore = picker.ui->TreeView1;
    ASSERT_EQ(arvore->topLevelItemCount(), 2);
    EXPECT_EQ(arvore->topLevelItem(1)->text(0), "002   EDUCACAO");
    EXPECT_EQ(arvore->topLevelItem(1)->child(1)->text(0), "002 002   FUNDEB 30");
    EXPECT_TRUE(arvore->topLevelItem(1)->isExpanded());

    struct Caso { const char* no; const char* grupo; const char* codigo; const char* nome; };
    const Caso casos[] = {
        {"002 002", "002", "002", "FUNDEB 30"},   // the group from the link above
        {"001 000", "001", "000", "LIVRE"},       // the only link: from its group node
        {"002   EDUCACAO", "002", "001", "FUNDEB 70"},   // a group click takes its first link
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.no);
        picker.clica(picker.no(c.no));
        EXPECT_EQ(picker.cdsLocVinculo.FieldByName("vingrupo").AsString(), c.grupo);
        EXPECT_EQ(picker.cdsLocVinculo.FieldByName("vincodigo").AsString(), c.codigo);
        EXPECT_EQ(picker.cdsLocVinculo.FieldByName("vinCODIGONOME").AsString(), c.nome);
    }
    EXPECT_EQ(picker.cdsLocVinculo.FieldByName("vinGRUPONOME").AsString(), "EDUCACAO");
}

TEST_F(Extrato, StatementScreenLooksUpBankAndAccount)
{
    contas();
    platform::ui::RecordingSink caixas;
    caixas.defaultAnswer = platform::ui::mrNo;
    Tdm_Extrato& x = modulo();
    TFrmextrato tela(x, nullptr, &conexao);
    tela.ui->checkbanco->click();
    tela.ui->editbanco->setText("999");
    EXPECT_FALSE(tela.editbancoExit());
    EXPECT_EQ(caixas.texts(), QStringList{"Banco não cadastrado! Deseja cadastrar?"});
    EXPECT_EQ(caixas.boxes[0].defaultButton, platform::ui::btNo);
    EXPECT_EQ(tela.ui->editbanco->text(), "") << "no bank the database lacks stays in the edit";
    tela.ui->editbanco->setText("104");
    EXPECT_TRUE(tela.editbancoExit());
    EXPECT_EQ(caixas.boxes.size(), 1);

    // Missing date: the message, nothing runs.
    tela.BitImprimirClick();
    EXPECT_EQ(caixas.texts().last(), "Entre com a data inicial");
    tela.defineDatas(QDate(2023, 3, 1), QDate(2023, 3, 31));
    const PedidoExtrato p = tela.pedido();
    EXPECT_FALSE(p.porConta);
    EXPECT_EQ(p.banco, "104");
    EXPECT_EQ(p.dataInicial, "01/03/2023");
    EXPECT_EQ(p.ordem, "Cheque");
}

// An account typed that is not registered (99999), the buttons pressed with
// the mouse as a user does: "Fechar" closes without the account picker;
// "&Imprimir" opens the picker once and prints nothing (no statement of
// nothing, no "Não existe movimentação..."); left without a choice, the
// picker empties the edit. A registered account prints.
TEST_F(Extrato, FecharClosesAndImprimirPrintsNothingWithAnAccountNotRegistered)
{
    contas();
    platform::ui::RecordingSink caixas;
    Tdm_Extrato& x = modulo();
    // Every account picker shown is counted and left with "&Voltar".
    int seletores = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&seletores] {
        if (auto* seletor = qobject_cast<TFrmpesqconta*>(QApplication::activeModalWidget())) {
            ++seletores;
            seletor->reject();
        }
    });
    vigia.start(20);
    // Typed as a user does, into the active window (the picker had it).
    const auto digitaConta = [](TFrmextrato& tela, const QString& conta) {
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        tela.ui->editconta->setFocus();
        tela.ui->editconta->clear();
        testsupport::digita(conta);
    };

    {
        TFrmextrato tela(x, nullptr, &conexao);
        digitaConta(tela, "99999");
        QTest::mouseClick(tela.ui->BitFechar, Qt::LeftButton);
        EXPECT_EQ(seletores, 0) << "Fechar opened the picker";
        EXPECT_FALSE(tela.isVisible());
        EXPECT_EQ(tela.result(), platform::ui::mrCancel);
    }

    TFrmextrato tela(x, nullptr, &conexao);
    tela.defineDatas(QDate(2023, 3, 1), QDate(2023, 3, 31));
    digitaConta(tela, "99999");
    QTest::mouseClick(tela.ui->BitImprimir, Qt::LeftButton);
    EXPECT_EQ(seletores, 1);
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(tela.ui->editconta->text(), "");

    digitaConta(tela, "1001-1");
    x.ArquivoPdf = pasta.filePath("extrato.pdf");
    QTest::mouseClick(tela.ui->BitImprimir, Qt::LeftButton);
    vigia.stop();
    EXPECT_EQ(seletores, 1);
    EXPECT_TRUE(QFile::exists(x.ArquivoPdf));
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}
