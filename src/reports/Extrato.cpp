/*
 * The bank-statement dialog. It gathers a period, an account or a bank, the order and the options
 * into a PedidoExtrato and prints it through the statement module it was given. The account and
 * bank edits are CampoCodigo fields that look codes up in DESCON and BANCOS and open their
 * pickers. The radio buttons switch which edit is active, and a key filter moves the focus on
 * Enter and arrow keys and opens a picker on F1. Printing first validates the period, then the
 * active code, then PreparaExtrato's checks.
 */
#include "reports/Extrato.h"

#include <QKeyEvent>

#include "core/uDm.h"
#include "platform/db.h"
#include "platform/ui/campocodigo.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/periodfields.h"
#include "platform/ui/saidas.h"
#include "reports/Bancos.h"
#include "reports/LocalizaConta.h"
#include "ui_Extrato.h"

namespace reports {

// The question asked before choosing a bank when the typed one is not registered.
const QString kMsgBancoNaoCadastrado = QStringLiteral("Banco não cadastrado! Deseja cadastrar?");

namespace {

QString textoData(const platform::ui::DateEditVazio* e)
{
    // An empty date becomes empty text, not a formatted date.
    return e->vazio() ? QString() : e->data().toString(QStringLiteral("dd/MM/yyyy"));
}

using platform::ui::CodigoRegistrado;

// The first row of a lookup by one code: its two columns as code and name.
std::optional<CodigoRegistrado> registroDe(platform::Connection& conexao, const QString& sql, const QString& codigo)
{
    // The code is bound to :V; RegistroDaConsulta turns the first row, if any, into code and name.
    platform::Query q(conexao);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), codigo);
    q.open();
    return platform::ui::RegistroDaConsulta(q);
}

// The typed code keeps its own type: one longer than the column is simply
// no match.
const QString kSqlConta = QStringLiteral("select CONTA, RECUR from DESCON where CONTA = CAST(:V AS VARCHAR(100))");
const QString kSqlBanco = QStringLiteral("select BANCO, NOME from BANCOS where BANCO = CAST(:V AS VARCHAR(100))");

// Copies the colour of `papel` into the edit's Base colour, so a disabled edit looks like a
// button; setPalette(QPalette()) undoes it.
void pinta(QWidget* w, QPalette::ColorRole papel)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, w->palette().color(papel));
    w->setPalette(p);
}

} // namespace

TFrmextrato::TFrmextrato(Tdm_Extrato& modulo, QWidget* parent, platform::Connection* conexao)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFrmextrato>()), dm_Extrato(modulo), m_conexao(conexao ? *conexao : dm->Conexao)
{
    ui->setupUi(this);
    // The account and the bank as DESCON keeps them.
    platform::ui::declaraDigitacao(ui->editconta, platform::ui::codigoTexto(12));
    // The account is declared with codigoTexto(12) and the bank with codigoTexto(3).
    platform::ui::declaraDigitacao(ui->editbanco, platform::ui::codigoTexto(3));
    // The lambdas capture this reference, so they use the same connection object as m_conexao
    // after the constructor returns.
    platform::Connection& banco = m_conexao;
    // The second argument is null; the lookup and the picker both go through registroDe, so a
    // chosen and a typed code settle alike.
    m_conta = new platform::ui::CampoCodigo(
        ui->editconta, nullptr, ui->btnconsulta,
        [&banco](const QString& texto) { return registroDe(banco, kSqlConta, texto); },
        [this, &banco]() -> std::optional<CodigoRegistrado> {
            std::unique_ptr<TFrmpesqconta> picker(Frmpesqconta = new TFrmpesqconta(this, &banco));
            // Leaving the picker without a choice returns nullopt, and the field empties its edit.
            if (!platform::ui::EscolheuNaLista(picker->exec(), picker->cdsLocDescon))
                return std::nullopt;
            // The chosen code is looked up again so code and name come from the same query as a
            // typed one.
            return registroDe(banco, kSqlConta, picker->cdsLocDescon.FieldByName(QStringLiteral("conta")).AsString());
        });
    m_banco = new platform::ui::CampoCodigo(
        ui->editbanco, nullptr, ui->btnconsultabancos,
        [&banco](const QString& texto) { return registroDe(banco, kSqlBanco, texto); },
        [this, &banco]() -> std::optional<CodigoRegistrado> {
            std::unique_ptr<TFRMBancos> picker(FRMBancos = new TFRMBancos(this, &banco));
            if (!platform::ui::EscolheuNaLista(picker->exec(), picker->cdsBancos))
                return std::nullopt;
            return registroDe(banco, kSqlBanco, picker->cdsBancos.FieldByName(QStringLiteral("Banco")).AsString());
        });
    // An unknown bank asks first; "Não" (the default) empties the edit.
    m_banco->setAntesDaEscolha([this](const QString&) {
        platform::ui::MessageBoxRequest caixa;
        caixa.title = QStringLiteral("Atenção");
        caixa.text = kMsgBancoNaoCadastrado;
        caixa.icon = platform::ui::Icon::Question;
        caixa.buttons = platform::ui::btYes | platform::ui::btNo;
        caixa.defaultButton = platform::ui::btNo;
        // Only "Sim" lets the field go on to choose a bank; any other answer is false.
        return platform::ui::showMessage(caixa, this) == platform::ui::mrYes;
    });
    // Towards "Fechar" nothing is looked up (it closes); towards "&Imprimir"
    // the button reads the edit itself.
    for (platform::ui::CampoCodigo* campo : {m_conta, m_banco})
        campo->setSaidasSemConferir({ui->BitFechar, ui->BitImprimir});
    // Both dates start empty, and the bank side starts disabled and painted as inactive.
    ui->DataInicial->limpa();
    ui->DataFinal->limpa();
    ui->painelbanco->setEnabled(false);
    pinta(ui->editbanco, QPalette::Button);
    // The period fields check the two dates when BitImprimirClick calls accept.
    m_periodo = new platform::ui::PeriodFields(ui->DataInicial, ui->DataFinal, this);
    connect(ui->checkconta, &QRadioButton::clicked, this, &TFrmextrato::checkcontaClick);
    connect(ui->checkbanco, &QRadioButton::clicked, this, &TFrmextrato::checkbancoClick);
    connect(ui->BitImprimir, &QPushButton::clicked, this, &TFrmextrato::BitImprimirClick);
    connect(ui->BitFechar, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });
    platform::ui::declaraSaidas({ui->BitFechar});
    // Key presses on these six widgets pass through eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(ui->DataInicial), static_cast<QWidget*>(ui->DataFinal),
                       static_cast<QWidget*>(ui->checkconta), static_cast<QWidget*>(ui->checkbanco),
                       static_cast<QWidget*>(ui->editconta), static_cast<QWidget*>(ui->editbanco)})
        w->installEventFilter(this);
}

TFrmextrato::~TFrmextrato() = default;

void TFrmextrato::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the start date on every show.
    ui->DataInicial->setFocus();
}

void TFrmextrato::defineDatas(const QDate& inicial, const QDate& final_)
{
    ui->DataInicial->setData(inicial);
    ui->DataFinal->setData(final_);
}

void TFrmextrato::checkcontaClick()
{
    ui->painelbanco->setEnabled(false);
    ui->editbanco->setEnabled(false);
    ui->painelconta->setEnabled(true);
    ui->editconta->setEnabled(true);
    // Restores the default palette, undoing pinta on the edit that becomes active.
    ui->editconta->setPalette(QPalette());
    pinta(ui->editbanco, QPalette::Button);
    ui->editconta->setFocus();
}

void TFrmextrato::checkbancoClick()
{
    ui->painelconta->setEnabled(false);
    ui->editconta->setEnabled(false);
    ui->painelbanco->setEnabled(true);
    ui->editbanco->setEnabled(true);
    ui->editbanco->setPalette(QPalette());
    pinta(ui->editconta, QPalette::Button);
    ui->editbanco->setFocus();
}

bool TFrmextrato::editcontaExit()
{
    // Reading the field runs the same lookup, picker or question as leaving the edit, and returns
    // whether it settled.
    return m_conta->le().pronto;
}

bool TFrmextrato::editbancoExit()
{
    return m_banco->le().pronto;
}

void TFrmextrato::btnconsultaClick()
{
    m_conta->escolhe();
}

void TFrmextrato::btnconsultabancosClick()
{
    m_banco->escolhe();
}

PedidoExtrato TFrmextrato::pedido() const
{
    PedidoExtrato p;
    p.dataInicial = textoData(ui->DataInicial);
    p.dataFinal = textoData(ui->DataFinal);
    p.porConta = ui->checkconta->isChecked();
    // A field with no settled record gives an empty code.
    p.conta = m_conta->atual() ? m_conta->atual()->codigo : QString();
    p.banco = m_banco->atual() ? m_banco->atual()->codigo : QString();
    p.quebraPagina = ui->chpage->isChecked();
    p.semCaixa = ui->CHCAIXA->isChecked();
    p.semDescontos = ui->checkdesconto->isChecked();
    p.ordem = ui->chordem->currentText();
    return p;
}

void TFrmextrato::BitImprimirClick()
{
    // A period refused by the period fields prints nothing.
    if (!m_periodo->accept())
        return;
    // An account or a bank that is not registered is met as leaving its edit
    // meets it (the account picker, the bank question), and nothing is
    // printed: the statement runs on the next press, on what the edit holds.
    if (!(ui->checkconta->isChecked() ? m_conta : m_banco)->le().pronto)
        return;
    // PreparaExtrato checks the request and fills the module; a failure names the date field to
    // focus.
    const ChecagemExtrato c = PreparaExtrato(pedido(), dm_Extrato);
    if (!c.ok()) {
        platform::ui::MessageBoxRequest caixa;
        caixa.title = QStringLiteral("ROV-AD");
        caixa.text = c.mensagem;
        platform::ui::showMessage(caixa, this);
        (c.foco == ChecagemExtrato::DataInicial ? ui->DataInicial : ui->DataFinal)->setFocus();
        return;
    }
    // The module gets this window before printing.
    dm_Extrato.Janela = this;
    dm_Extrato.IMPRIMIR();
}

bool TFrmextrato::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only key presses are handled here; every other event goes to QDialog.
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // F1 opens the picker only on the account or bank edit, and the key is consumed there.
    if (tecla == Qt::Key_F1 && (objeto == ui->editconta || objeto == ui->editbanco)) {
        (objeto == ui->editconta ? m_conta : m_banco)->escolhe();
        return true;
    }
    // Enter and Down move to the next widget and Up to the previous one. Returning true keeps the
    // key from reaching the widget.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (tecla == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace reports
