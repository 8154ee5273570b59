#include "court_exports/UPlanilhaTCE.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QShowEvent>

#include "core/CamposCodigo.h"
#include "core/uDm.h"
#include "core/uRetornaCaminho.h"
#include "court_exports/UPlanilhaTCETransferencia.h"
#include "platform/dataset/clientdataset.h"
#include "platform/spreadsheetstarter.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"
#include "platform/ui/periodfields.h"
#include "platform/ui/runguard.h"
#include "platform/ui/saidas.h"
#include "sagres/uFormatacaoSagres.h"
#include "ui_UPlanilhaTCE.h"

namespace {

// The screen's progress bar and notice, shown during a run: the window grows
// to hold them, and takes its size back once they are hidden (the height
// they took went to the title and the fields, a blank band above them).
class Progresso : public court_exports::AcompanhaTransferencia {
public:
    explicit Progresso(Ui::TFrmPlanilhaExecel& ui) : m_ui(ui) {}
    void inicio(int total) override
    {
        m_tamanho = m_ui.lblAtencao->window()->size();
        m_ui.lblAtencao->show();
        m_ui.ProgressBar->setMaximum(std::max(total, 1));
        m_ui.ProgressBar->setValue(0);
        m_ui.ProgressBar->show();
        QApplication::processEvents();
    }
    void avanca(int feitos) override
    {
        m_ui.ProgressBar->setValue(feitos);
        QApplication::processEvents();
    }
    void fim() override
    {
        m_ui.lblAtencao->hide();
        m_ui.ProgressBar->hide();
        QWidget* janela = m_ui.lblAtencao->window();
        if (m_tamanho.isValid()) {
            janela->layout()->activate();   // its least height without them
            janela->resize(m_tamanho);
        }
        QApplication::processEvents();
    }

private:
    Ui::TFrmPlanilhaExecel& m_ui;
    QSize m_tamanho;
};

void Atencao(const QString& texto)
{
    platform::ui::showMessage({QStringLiteral("Atenção"), texto, platform::ui::Icon::Information, platform::ui::btOk, 0, {}});
}

} // namespace

bool PeriodoPlanilhaTCE(const QString& textoMes, const QDate& dataIni, const QDate& dataFim, int exercicio,
                        QDate* inicio, QDate* fim)
{
    if (dataIni.isValid() && dataFim.isValid()) {
        *inicio = dataIni;
        *fim = dataFim;
        return true;
    }
    const QString mm = textoMes.trimmed().left(2);
    bool numero = false;
    const int mes = mm.toInt(&numero);
    if (!numero || mm.size() != 2 || mes < 1 || mes > 12 || exercicio <= 0)
        return false;
    *inicio = QDate(exercicio, mes, 1);
    *fim = QDate(exercicio, mes, sagres::UltimoDiaDoMes(mes, exercicio));
    return true;
}

TFrmPlanilhaExecel::TFrmPlanilhaExecel(QWidget* parent, platform::Connection* conexao)
    : Intercept::TForm<QDialog>(parent), ui(std::make_unique<Ui::TFrmPlanilhaExecel>()), m_conexao(conexao)
{
    ui->setupUi(this);
    platform::ui::declaraDigitacao(ui->edEmpresa, platform::ui::codigoNumerico());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    const QString escolha = QString::fromUtf8(" <Escolha o Mês>");
    // Wide enough for the prompt, which is longer than every month's name.
    ui->cbMesRef->setMinimumContentsLength(int(escolha.size()) + 1);
    ui->cbMesRef->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_mes = new platform::ui::ListaDigitavel(ui->cbMesRef, {ui->BitPlanilha}, escolha);
    m_mes->mostraConvite();
    m_entidade = CampoEntidade(ui->edEmpresa, ui->lblNome, ui->btnEntidade, TFrmPlanilhaExecel::conexao());
    connect(ui->BitPlanilha, &QPushButton::clicked, this, &TFrmPlanilhaExecel::BitPlanilhaClick);
    // "Fechar" closes as the window's close button does (refused during a run).
    connect(ui->BitFechar, &QPushButton::clicked, this, &QWidget::close);
    platform::ui::declaraSaidas({ui->BitFechar});
    m_guarda = new platform::ui::RunGuard(this);
    m_periodo = new platform::ui::PeriodFields(ui->evDataIni, ui->evDataFim, this);
}

TFrmPlanilhaExecel::~TFrmPlanilhaExecel() = default;

platform::Connection& TFrmPlanilhaExecel::conexao() const
{
    return m_conexao ? *m_conexao : dm->Conexao;
}

void TFrmPlanilhaExecel::showEvent(QShowEvent* event)
{
    if (!m_mostrada && !event->spontaneous()) {
        m_mostrada = true;
        FormShow();
    }
    Intercept::TForm<QDialog>::showEvent(event);
}

void TFrmPlanilhaExecel::FormShow()
{
    _dmPlanilhaExcel = std::make_unique<TdmPlanilhaExcel>();
    _dmPlanilhaExcel->GravaConexao(&conexao());
    mexer = _dmPlanilhaExcel->exercicio();
    // Calc starts while the user makes the choices.
    if (!m_calc)
        m_calc = std::make_unique<platform::SpreadsheetStarter>(platform::SpreadsheetApp::Mode::CanShow);
}

void TFrmPlanilhaExecel::done(int resultado)
{
    m_calc.reset();
    Intercept::TForm<QDialog>::done(resultado);
}

void TFrmPlanilhaExecel::btnEntidadeClick()
{
    m_entidade->escolhe();
}

bool TFrmPlanilhaExecel::BitPlanilhaClick()
{
    // The month is an item of its list: anything else is refused before
    // anything is read.
    const platform::ui::ItemLido mes = m_mes->le();
    if (!mes.pronto)
        return false;
    if (!m_periodo->accept())
        return false;
    if (!_dmPlanilhaExcel)
        FormShow();
    court_exports::EscolhasPlanilhaTCE escolhas;
    if (!PeriodoPlanilhaTCE(mes.texto, ui->evDataIni->data(), ui->evDataFim->data(), mexer.toInt(),
                            &escolhas.inicio, &escolhas.fim)) {
        Atencao(QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
        ui->cbMesRef->setFocus();
        return false;
    }
    // A registered entity, or none for every entity: a code typed and not yet
    // left is looked up first, and one no entity has brings the picker
    // instead of the sheet.
    const platform::ui::CodigoLido entidade = m_entidade->le();
    if (!entidade.pronto)
        return false;
    escolhas.empresa = entidade.registro ? entidade.registro->codigo : QString();
    escolhas.restos = ui->chRestos->isChecked();
    escolhas.pagamentos = ui->chPagamentos->isChecked();
    QString arquivo = arquivoSemJanela;
    if (arquivo.isEmpty())
        arquivo = RetornaCaminho(QStringLiteral("DE")) + QStringLiteral("PlanilhaTCE_%1_%2.xls")
                                                            .arg(escolhas.inicio.toString(QStringLiteral("yyyyMMdd")),
                                                                 escolhas.fim.toString(QStringLiteral("yyyyMMdd")));
    if (!m_calc)
        m_calc = std::make_unique<platform::SpreadsheetStarter>(platform::SpreadsheetApp::Mode::CanShow);
    Progresso progresso(*ui);
    const platform::ui::RunGuard::Running executando(*m_guarda);
    return court_exports::TransfereParaPlanilha(*_dmPlanilhaExcel, escolhas, arquivo, false, progresso, *m_calc);
}
