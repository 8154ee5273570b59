#include "reports/Extrato.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "core/uDm.h"
#include "platform/db.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/periodfields.h"
#include "reports/Bancos.h"
#include "reports/LocalizaConta.h"
#include "ui_Extrato.h"

namespace reports {

const QString kMsgBancoNaoCadastrado = QStringLiteral("Banco não cadastrado! Deseja cadastrar?");

namespace {

QString textoData(const platform::ui::DateEditVazio* e)
{
    return e->vazio() ? QString() : e->data().toString(QStringLiteral("dd/MM/yyyy"));
}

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
    platform::ui::declaraDigitacao(ui->editbanco, platform::ui::codigoTexto(3));
    ui->DataInicial->limpa();
    ui->DataFinal->limpa();
    ui->painelbanco->setEnabled(false);
    pinta(ui->editbanco, QPalette::Button);
    m_periodo = new platform::ui::PeriodFields(ui->DataInicial, ui->DataFinal, this);
    connect(ui->checkconta, &QRadioButton::clicked, this, &TFrmextrato::checkcontaClick);
    connect(ui->checkbanco, &QRadioButton::clicked, this, &TFrmextrato::checkbancoClick);
    connect(ui->btnconsulta, &QToolButton::clicked, this, &TFrmextrato::btnconsultaClick);
    connect(ui->btnconsultabancos, &QToolButton::clicked, this, &TFrmextrato::btnconsultabancosClick);
    connect(ui->BitImprimir, &QPushButton::clicked, this, &TFrmextrato::BitImprimirClick);
    connect(ui->BitFechar, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });
    for (QWidget* w : {static_cast<QWidget*>(ui->DataInicial), static_cast<QWidget*>(ui->DataFinal),
                       static_cast<QWidget*>(ui->checkconta), static_cast<QWidget*>(ui->checkbanco),
                       static_cast<QWidget*>(ui->editconta), static_cast<QWidget*>(ui->editbanco)})
        w->installEventFilter(this);
}

TFrmextrato::~TFrmextrato() = default;

void TFrmextrato::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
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

bool TFrmextrato::existe(const QString& sql, const QString& valor)
{
    platform::Query q(m_conexao);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), valor);
    q.open();
    const bool achou = !q.eof();
    q.close();
    return achou;
}

bool TFrmextrato::editcontaExit()
{
    if (ui->editconta->text().isEmpty()
        || existe(QStringLiteral("select conta from descon where conta=:V"), ui->editconta->text()))
        return true;
    btnconsultaClick();
    return false;
}

bool TFrmextrato::editbancoExit()
{
    if (ui->editbanco->text().isEmpty()
        || existe(QStringLiteral("select nome from bancos where banco=:V"), ui->editbanco->text()))
        return true;
    platform::ui::MessageBoxRequest caixa;
    caixa.title = QStringLiteral("Atenção");
    caixa.text = kMsgBancoNaoCadastrado;
    caixa.icon = platform::ui::Icon::Question;
    caixa.buttons = platform::ui::btYes | platform::ui::btNo;
    caixa.defaultButton = platform::ui::btNo;
    if (platform::ui::showMessage(caixa, this) == platform::ui::mrYes)
        btnconsultabancosClick();
    ui->editbanco->setFocus();
    return false;
}

void TFrmextrato::btnconsultaClick()
{
    std::unique_ptr<TFrmpesqconta> picker(Frmpesqconta = new TFrmpesqconta(this, &m_conexao));
    if (picker->exec() == platform::ui::mrOk)
        ui->editconta->setText(picker->cdsLocDescon.FieldByName(QStringLiteral("conta")).AsString());
    picker.reset();
    ui->editconta->setFocus();
}

void TFrmextrato::btnconsultabancosClick()
{
    std::unique_ptr<TFRMBancos> picker(FRMBancos = new TFRMBancos(this, &m_conexao));
    if (picker->exec() == platform::ui::mrOk)
        ui->editbanco->setText(picker->cdsBancos.FieldByName(QStringLiteral("Banco")).AsString());
    else
        ui->editbanco->clear();
}

PedidoExtrato TFrmextrato::pedido() const
{
    PedidoExtrato p;
    p.dataInicial = textoData(ui->DataInicial);
    p.dataFinal = textoData(ui->DataFinal);
    p.porConta = ui->checkconta->isChecked();
    p.conta = ui->editconta->text();
    p.banco = ui->editbanco->text();
    p.quebraPagina = ui->chpage->isChecked();
    p.semCaixa = ui->CHCAIXA->isChecked();
    p.semDescontos = ui->checkdesconto->isChecked();
    p.ordem = ui->chordem->currentText();
    return p;
}

void TFrmextrato::BitImprimirClick()
{
    if (!m_periodo->accept())
        return;
    // An account or a bank that is not registered is met as leaving its edit
    // meets it (the account picker, the bank question), and nothing is
    // printed: the statement runs on the next press.
    if (!(ui->checkconta->isChecked() ? editcontaExit() : editbancoExit()))
        return;
    const ChecagemExtrato c = PreparaExtrato(pedido(), dm_Extrato);
    if (!c.ok()) {
        platform::ui::MessageBoxRequest caixa;
        caixa.title = QStringLiteral("ROV-AD");
        caixa.text = c.mensagem;
        platform::ui::showMessage(caixa, this);
        (c.foco == ChecagemExtrato::DataInicial ? ui->DataInicial : ui->DataFinal)->setFocus();
        return;
    }
    dm_Extrato.Janela = this;
    dm_Extrato.IMPRIMIR();
}

bool TFrmextrato::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Towards "Fechar" nothing is looked up (it closes); towards
        // "&Imprimir" the button checks the account or bank itself.
        const QWidget* destino = QApplication::focusWidget();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && destino != ui->BitFechar
            && destino != ui->BitImprimir) {
            if (objeto == ui->editconta)
                editcontaExit();
            else if (objeto == ui->editbanco)
                editbancoExit();
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_F1 && (objeto == ui->editconta || objeto == ui->editbanco)) {
        objeto == ui->editconta ? btnconsultaClick() : btnconsultabancosClick();
        return true;
    }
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
