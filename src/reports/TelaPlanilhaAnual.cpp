#include "reports/TelaPlanilhaAnual.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include "core/UAguardeVista.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/spreadsheetstarter.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/periodfields.h"
#include "platform/ui/runguard.h"
#include "platform/ui/saidas.h"
#include "reports/PlanilhaAnual.h"
#include "sagres/PastaDeSaida.h"
#include "sagres/uFormatacaoSagres.h"

namespace reports {

namespace {

// The wait form of the run.
class FormaAguarde : public AcompanhaPlanilha {
public:
    void legenda(const QString& texto) override
    {
        if (!m_forma) {
            m_forma = new TfrmAguardeVista;
            m_forma->PROGRESS()->setMaximum(1);
            m_forma->show();
        }
        m_forma->Lmens1()->setText(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        m_forma->repaint();
        QApplication::processEvents();
    }
    void maximo(int total) override
    {
        m_forma->PROGRESS()->setMaximum(std::max(total, 1));
        m_forma->PROGRESS()->setVisible(total > 1);
    }
    void posicao(int feitos) override
    {
        m_forma->PROGRESS()->setValue(feitos);
        m_forma->repaint();
        QApplication::processEvents();
    }
    void fim() override
    {
        delete m_forma;
        m_forma = nullptr;
    }
    ~FormaAguarde() override { fim(); }

private:
    TfrmAguardeVista* m_forma = nullptr;
};

} // namespace

TelaPlanilhaAnual::TelaPlanilhaAnual(QWidget* parent, platform::Connection* conexao)
    : Intercept::TForm<QDialog>(parent), m_conexao(conexao), m_guarda(new platform::ui::RunGuard(this))
{
}

TelaPlanilhaAnual::~TelaPlanilhaAnual() = default;

void TelaPlanilhaAnual::showEvent(QShowEvent* event)
{
    // Calc starts while the user fills the fields.
    if (!m_calc && !event->spontaneous())
        m_calc = std::make_unique<platform::SpreadsheetStarter>(platform::SpreadsheetApp::Mode::Hidden);
    Intercept::TForm<QDialog>::showEvent(event);
}

void TelaPlanilhaAnual::done(int resultado)
{
    m_calc.reset();
    Intercept::TForm<QDialog>::done(resultado);
}

platform::Connection& TelaPlanilhaAnual::conexao() const
{
    return m_conexao ? *m_conexao : dm->Conexao;
}

void TelaPlanilhaAnual::liga(const Campos& campos, bool verificaOrdem)
{
    c = campos;
    c.EvIni->installEventFilter(this);
    c.EvFim->installEventFilter(this);
    m_periodo = new platform::ui::PeriodFields(c.EvIni, c.EvFim, this);
    if (verificaOrdem)
        m_periodo->checkOnLeavingEnd();
    connect(c.btnAbrir, &QPushButton::clicked, this, &TelaPlanilhaAnual::btnAbrirClick);
    connect(c.gerar, &QPushButton::clicked, this, &TelaPlanilhaAnual::gera);
    // "Fechar" closes as the window's close button does (refused during a run).
    connect(c.fechar, &QPushButton::clicked, this, &QWidget::close);
    platform::ui::declaraSaidas({c.fechar});
}

void TelaPlanilhaAnual::datasDoExercicio()
{
    const QString ano = platform::firstRow(conexao(), QStringLiteral("SELECT MEXER FROM CADCLI")).value("MEXER").toString().trimmed();
    c.EvIni->setData(QDate::fromString(QStringLiteral("01/01/") + ano, QStringLiteral("dd/MM/yyyy")));
    c.EvFim->setData(QDate::fromString(QStringLiteral("31/12/") + ano, QStringLiteral("dd/MM/yyyy")));
}

void TelaPlanilhaAnual::datasDoMes(int mes)
{
    const int ano = QDate::currentDate().year();
    c.EvIni->setData(QDate(ano, mes, mes == 1 ? 2 : 1));
    c.EvFim->setData(QDate(ano, mes, sagres::UltimoDiaDoMes(mes, ano)));
}

bool TelaPlanilhaAnual::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && (objeto == c.EvIni || objeto == c.EvFim)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return Intercept::TForm<QDialog>::eventFilter(objeto, evento);
}

void TelaPlanilhaAnual::btnAbrirClick()
{
    const QString escolhido = platform::ui::askSaveFileName(this, QStringLiteral("Salvar o Arquivo em"), c.edCaminho->text(),
                                                            QStringLiteral("Arquivos XLS (*.xls)"), QStringLiteral("xls"));
    if (!escolhido.isEmpty())
        c.edCaminho->setText(escolhido);
}

bool TelaPlanilhaAnual::gera()
{
    if (!m_periodo->accept())
        return false;
    const QString digitado = platform::fileToSave(c.edCaminho->text(), nomeArquivo());
    if (!digitado.isEmpty())
        c.edCaminho->setText(ComExtensaoXls(digitado));
    const QString caminho = c.edCaminho->text().trimmed();
    // A folder no output is written into, or one another run writes, is
    // refused, naming it, first; the run holds the folder until it ends,
    // and its boxes show once it let the folder go.
    const platform::ui::RunGuard::Running executando(*m_guarda);
    const auto trava = sagres::PastaDoArquivoAceita(caminho, this);
    if (!trava) {
        c.edCaminho->setFocus();
        return false;
    }
    switch (VerificaCamposPlanilha(caminho, c.EvIni->data(), c.EvFim->data())) {
    case CampoPlanilha::Caminho: c.edCaminho->setFocus(); return false;
    case CampoPlanilha::DataInicial: c.EvIni->setFocus(); return false;
    case CampoPlanilha::DataFinal: c.EvFim->setFocus(); return false;
    case CampoPlanilha::Nenhum: break;
    }
    if (!PodeGravarArquivo(caminho))
        return false;
    if (!m_calc)
        m_calc = std::make_unique<platform::SpreadsheetStarter>(platform::SpreadsheetApp::Mode::Hidden);
    FormaAguarde aguarde;
    if (!ExecutaPlanilhaAnual(fonte(), c.EvIni->data(), c.EvFim->data(), caminho, legendaCarga(), aguarde, *m_calc))
        return false;
    accept();
    return true;
}

} // namespace reports
