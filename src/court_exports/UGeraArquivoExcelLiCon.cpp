/*
 * The LICON generation screen. On its first show it reads the output folder and the mode from
 * MORVALICONPARAM.ini and starts Calc. The user picks an entity or a group; "Gerar" checks the
 * choice with TEM_ERRO, takes the output folder's lock and runs GERA_LICON. The screen is handed
 * to the data module as Acompanha, and its progress methods from inicioRun to fimRun move the two
 * bars and fill the status list and the errors tab. encerraCalc ends Calc when the window closes
 * and again when it is destroyed.
 */
#include "court_exports/UGeraArquivoExcelLiCon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "core/CamposCodigo.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uRetornaCaminho.h"
#include "court_exports/USelecaoLicit.h"
#include "court_exports/uDm_Licon.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"
#include "platform/text.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/runguard.h"
#include "platform/ui/modal.h"
#include "platform/ui/filedialogs.h"
#include "sagres/PastaDeSaida.h"
#include "ui_UGeraArquivoExcelLiCon.h"

// The destructor clears this pointer only while it still points at that window.
TfrmGeraArquivoExcelLiCon* frmGeraArquivoExcelLiCon = nullptr;

namespace {

namespace ui = platform::ui;

// Both ini files keep their keys in this section. kGrupo is the text of the combo's group item:
// FormClose saves the item's text in GERALICONPOR and FormShow compares it with kGrupo. Any other
// stored value selects the entity mode.
const QString kSecaoLicon = QStringLiteral("MORVALICON");
const QString kGrupo = QStringLiteral("GRUPO DE ENTIDADE");

// The marks of the status list, as on the other generation screens: a
// workbook not produced, a workbook produced.
const QStyle::StandardPixmap kIconeNaoProduzida = QStyle::SP_MessageBoxWarning;
const QStyle::StandardPixmap kIconeProduzida = QStyle::SP_DialogApplyButton;

const QString kIniciandoCalc = QStringLiteral("Aguardando o LibreOffice Calc iniciar...");

// The columns of the status list.
enum ColunaStatus { ColArquivo, ColLinhas, ColData, ColTamanho, ColCaminho };

} // namespace

TfrmGeraArquivoExcelLiCon::TfrmGeraArquivoExcelLiCon(QWidget* parent)
    : Intercept::TForm<QWidget>(parent), _dmLicon(std::make_unique<TdmLicon>()),
      ui(std::make_unique<Ui::TfrmGeraArquivoExcelLiCon>())
{
    ui->setupUi(this);
    for (QLineEdit* codigo : {ui->edEmpresa, ui->edgrupo})
        platform::ui::declaraDigitacao(codigo, platform::ui::codigoNumerico());
    // Closing also destroys the window, so the destructor calls encerraCalc a second time after
    // FormClose has called it.
    setAttribute(Qt::WA_DeleteOnClose);
    guarda = new platform::ui::RunGuard(this);
    // The data module reports the run's progress to this screen.
    _dmLicon->Acompanha = this;
    // Both panels stay hidden until cbGeraLiConPorChange shows the one for the mode. The errors
    // tab stays hidden until mostraErros shows it.
    ui->PAINELGRUPO->hide();
    ui->PAINELEMPRESA->hide();
    ui->editinicio->hide();
    ui->lblDataInicial->hide();
    ui->pgPaginas->setTabVisible(ui->pgPaginas->indexOf(ui->tsErro), false);
    ui->lstStatus->setColumnWidth(0, 360);
    ui->DBGridLog->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: #DCDCB8; "
                                                "background-color: #F1F1E2; }"));
    ui->DBGridLog->setAlternatingRowColors(true);

    connect(ui->cbGeraLiConPor, &QComboBox::currentIndexChanged, this, [this] { cbGeraLiConPorChange(); });
    // Both fields look their codes up on the data module's own connection.
    m_entidade = CampoEntidade(ui->edEmpresa, ui->lblNome, ui->btnEntidade, _dmLicon->Conexao());
    m_grupo = CampoGrupoEntidades(ui->edgrupo, ui->LBLGRUPO, ui->spGrupo, _dmLicon->Conexao());
    // An entity typed without a type is told at once (its files need it).
    connect(m_entidade, &platform::ui::CampoCodigo::aceito, this,
            [this](const platform::ui::CodigoRegistrado& entidade, platform::ui::CampoCodigo::Origem origem) {
                if (origem == platform::ui::CampoCodigo::Origem::Digitado
                    && entidade.colunas.value(QStringLiteral("TIPO")).toString().isEmpty())
                    ui::warning(QStringLiteral("Geração de Arquivos Texto Interrompido!!!"),
                                QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu "
                                               "\"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""),
                                this);
            });
    connect(ui->btnAbrir, &QToolButton::clicked, this, [this] { btnAbrirClick(); });
    connect(ui->btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    connect(ui->BitParar, &QPushButton::clicked, this, [this] { BitPararClick(); });
    connect(ui->btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(ui->btnLiberar, &QPushButton::clicked, this, [this] { btnLiberarClick(); });
    connect(ui->lstStatus, &QTreeWidget::itemDoubleClicked, this, [this] { lstStatusDblClick(); });
}

TfrmGeraArquivoExcelLiCon::~TfrmGeraArquivoExcelLiCon()
{
    // A newer window held in the global pointer is left there.
    if (frmGeraArquivoExcelLiCon == this)
        frmGeraArquivoExcelLiCon = nullptr;
    encerraCalc();
}

// Iniciador is cleared first, so the data module keeps no pointer to the starter by the time
// m_calc is reset.
void TfrmGeraArquivoExcelLiCon::encerraCalc()
{
    // The runs' Calc ends before the starter that keeps it goes.
    _dmLicon->Iniciador = nullptr;
    _dmLicon->Calc.reset();
    m_calc.reset();
}

void TfrmGeraArquivoExcelLiCon::showEvent(QShowEvent* event)
{
    Intercept::TForm<QWidget>::showEvent(event);
    // Spontaneous show events, such as a restore by the window system, are skipped. mostrado keeps
    // FormShow to the first show, so the ini is read and Calc is started only once.
    if (!mostrado && !event->spontaneous()) {
        mostrado = true;
        FormShow();
    }
}

void TfrmGeraArquivoExcelLiCon::closeEvent(QCloseEvent* event)
{
    // The settings are saved before the base class handles the close.
    FormClose();
    Intercept::TForm<QWidget>::closeEvent(event);
}

QString TfrmGeraArquivoExcelLiCon::arquivoParametros() const
{
    // The file name is matched without regard to case in the folder that RetornaCaminho("D")
    // gives.
    return platform::findFileNoCase(RetornaCaminho(QStringLiteral("D")), QStringLiteral("MORVALICONPARAM.ini"));
}

bool TfrmGeraArquivoExcelLiCon::porGrupo() const
{
    // Index 1 is the group item and 0 the entity item.
    return ui->cbGeraLiConPor->currentIndex() == 1;
}

QString TfrmGeraArquivoExcelLiCon::textoFim() const
{
    // An empty end date is passed on as an empty text.
    return ui->editfim->vazio() ? QString() : ui->editfim->data().toString(QStringLiteral("dd/MM/yyyy"));
}

// ---- show and close

void TfrmGeraArquivoExcelLiCon::FormShow()
{
    ui->pTitulo->setText(QStringLiteral("L I C O N .::: ") + dm->Exercicio + QStringLiteral(" :::. "));
    {
        platform::IniFile ini(arquivoParametros());
        ui->edCaminho->setText(ini.readString(kSecaoLicon, QStringLiteral("CAMINHOLC")));
        const QString modo = ini.readString(kSecaoLicon, QStringLiteral("GERALICONPOR"));
        ui->cbGeraLiConPor->setCurrentIndex(modo == kGrupo ? 1 : 0);
    }
    cbGeraLiConPorChange();
    // Only the upper part of the splitter shows.
    ui->RzSplitter1->setSizes({1, 0});
    NomeExecutavel = QStringLiteral("MORVA");
    // Calc starts while the user makes the choices.
    m_calc = std::make_unique<platform::SpreadsheetStarter>(platform::SpreadsheetApp::Mode::CanShow);
    _dmLicon->Iniciador = m_calc.get();
}

void TfrmGeraArquivoExcelLiCon::FormClose()
{
    platform::IniFile ini(arquivoParametros());
    const QList<int> partes = ui->RzSplitter1->sizes();
    const int total = partes.value(0) + partes.value(1);
    // PNLERRO holds the upper pane's share of the splitter in percent. Sizes 300 and 100 give 300
    // * 100 / 400 = 75. With both sizes zero the total is 0, and 100 is written instead of
    // dividing by it.
    ini.writeString(kSecaoLicon, QStringLiteral("PNLERRO"), QString::number(total > 0 ? partes.value(0) * 100 / total : 100));
    ini.writeString(kSecaoLicon, QStringLiteral("GERALICONPOR"), ui->cbGeraLiConPor->currentText());
    NomeExecutavel = QStringLiteral("MORVA");
    encerraCalc();
}

void TfrmGeraArquivoExcelLiCon::cbGeraLiConPorChange()
{
    ui->PAINELGRUPO->setVisible(porGrupo());
    ui->PAINELEMPRESA->setVisible(!porGrupo());
}

// ---- entity and group

void TfrmGeraArquivoExcelLiCon::edEmpresaExit()
{
    m_entidade->confere();
}

void TfrmGeraArquivoExcelLiCon::btnEntidadeClick()
{
    m_entidade->escolhe();
}

void TfrmGeraArquivoExcelLiCon::edgrupoExit()
{
    m_grupo->confere();
}

void TfrmGeraArquivoExcelLiCon::spGrupoClick()
{
    m_grupo->escolhe();
}

platform::ui::CodigoLido TfrmGeraArquivoExcelLiCon::escolhaLida()
{
    // Reads the field of the current mode. pronto is false when the reading leaves nothing to act
    // on, and registro is empty when no record was found.
    return (porGrupo() ? m_grupo : m_entidade)->le();
}

void TfrmGeraArquivoExcelLiCon::btnAbrirClick()
{
    // A folder no output is written into is refused at once, as SAGRES's
    // chooser refuses it.
    const QString pasta = platform::ui::askOutputFolder(this, QStringLiteral("Salvar Arquivos do LiCon em"),
                                                        ui->edCaminho->text());
    // The path is kept ending in "/": "/dados/licon" becomes "/dados/licon/".
    if (!pasta.isEmpty())
        ui->edCaminho->setText(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
}

// ---- generation

void TfrmGeraArquivoExcelLiCon::btnGeraArqClick()
{
    // The window keeps answering during a run, so a second click while a run goes is ignored.
    if (guarda->isRunning())
        return;
    // Only a registered entity or group is written: a code typed and not yet
    // left is looked up first, and one no record has brings the picker
    // instead of the run.
    const platform::ui::CodigoLido escolha = escolhaLida();
    if (!escolha.pronto)
        return;
    // A ready reading without a record passes an empty code to TEM_ERRO.
    const QString codigo = escolha.registro ? escolha.registro->codigo : QString();
    // Only one of empresa and grupo carries the code, the one of the current mode.
    const QString empresa = porGrupo() ? QString() : codigo;
    const QString grupo = porGrupo() ? codigo : QString();
    // The guard counts as running from here until the method returns, on every path out.
    const platform::ui::RunGuard::Running executando(*guarda);
    const QString fim = textoFim();
    // TEM_ERRO gathers its messages in mErroLista. They are shown and then cleared, so the next
    // check starts with none.
    if (_dmLicon->TEM_ERRO(fim, empresa, grupo, ui->cbGeraLiConPor->currentIndex())) {
        mostraErros(_dmLicon->mErroLista);
        _dmLicon->mErroLista.clear();
        return;
    }
    // The errors of an earlier check do not stand for this run; the files it
    // writes are listed in "Geração de Arquivos".
    ui->mErro->clear();
    ui->pgPaginas->setTabVisible(ui->pgPaginas->indexOf(ui->tsErro), false);
    ui->pgPaginas->setCurrentWidget(ui->tsGeracao);
    // The run holds the folder until it ends.
    const std::optional<platform::OutputFolderLock> trava = pastaPronta();
    if (!trava)
        return;
    try {
        _dmLicon->GERA_LICON(fim, empresa, grupo, ui->edCaminho->text());
    } catch (const platform::Error&) {
        // The run's own box told the failure: no second box.
    }
}

std::optional<platform::OutputFolderLock> TfrmGeraArquivoExcelLiCon::pastaPronta()
{
    // These are the two dialogs PreparaPastaDeSaida may show, both over this window. The first
    // gives back the button chosen, while the second's answer is dropped.
    const sagres::DialogosPasta dialogos{
        [this](const ui::MessageBoxRequest& caixa) { return ui::showMessage(caixa, this); },
        [this](const ui::MessageBoxRequest& caixa) { ui::showMessage(caixa, this); }};
    std::optional<platform::OutputFolderLock> trava = sagres::PreparaPastaDeSaida(ui->edCaminho->text(), dialogos);
    if (!trava)
        ui->edCaminho->setFocus();
    return trava;
}

void TfrmGeraArquivoExcelLiCon::mostraErros(const QStringList& linhas)
{
    // Lines are appended to what the tab already holds. btnGeraArqClick clears the tab before a
    // run, so the lines pendentes adds during that run start a fresh tab.
    for (const QString& linha : linhas)
        ui->mErro->appendPlainText(linha);
    const int aba = ui->pgPaginas->indexOf(ui->tsErro);
    ui->pgPaginas->setTabVisible(aba, true);
    ui->pgPaginas->setCurrentIndex(aba);
    ui->mErro->setFocus();
}

void TfrmGeraArquivoExcelLiCon::BitPararClick()
{
    // Parar is only a flag: esperaCalc's wait ends when it is set. processEvents lets the events
    // already queued run first.
    _dmLicon->Parar = true;
    QApplication::processEvents();
}

void TfrmGeraArquivoExcelLiCon::btnVisualizarClick() {}

void TfrmGeraArquivoExcelLiCon::inicioRun()
{
    // Busy for the whole run; the window keeps answering ("Parar").
    setCursor(Qt::BusyCursor);
    ui->lstStatus->clear();
    ui->gParte->setValue(0);
    ui->GTodos->setValue(0);
    ui->lblStatus->clear();
    ui->btnGeraArq->setEnabled(false);
    repaint();
    esperaCalc();
}

void TfrmGeraArquivoExcelLiCon::esperaCalc()
{
    // Without a starter, or with Calc already ready, there is nothing to wait for.
    if (!m_calc || m_calc->ready())
        return;
    ui->lblStatus->setText(kIniciandoCalc);
    ui->gParte->setRange(0, 0);   // a bar that moves while nothing can be counted
    QEventLoop espera;
    QTimer relogio;
    // The starter is asked every 50 ms. The local loop keeps the window answering, so "Parar" can
    // end the wait before Calc is ready.
    connect(&relogio, &QTimer::timeout, &espera, [&] {
        if (m_calc->ready() || _dmLicon->Parar)
            espera.quit();
    });
    relogio.start(50);
    espera.exec();
    // The bar gets a countable range again.
    ui->gParte->setRange(0, 1);
    ui->gParte->setValue(0);
    ui->lblStatus->clear();
}

QString TextoStatusLicon(const QString& descricao, int registros, int tipo, int tipos)
{
    // For example, ("Contratos", 3, 2, 5) gives "Contratos (2 de 5): 3 planilhas", and 0 records
    // gives "nenhuma planilha".
    const QString quantas = registros == 0   ? QStringLiteral("nenhuma planilha")
                            : registros == 1 ? QStringLiteral("1 planilha")
                                             : QStringLiteral("%1 planilhas").arg(registros);
    return QStringLiteral("%1 (%2 de %3): %4").arg(descricao).arg(tipo).arg(tipos).arg(quantas);
}

void TfrmGeraArquivoExcelLiCon::inicioTipo(const QString& descricao, int registros, int tipo, int tipos)
{
    ui->GTodos->setRange(0, tipos);
    // The overall bar shows the kinds finished before this one: kind 2 of 5 sets it to 1 of 5.
    ui->GTodos->setValue(tipo - 1);
    // The part bar's maximum is at least 1, so a kind with no records still has a range that
    // fimTipo can fill.
    ui->gParte->setRange(0, qMax(registros, 1));
    ui->gParte->setValue(0);
    ui->lblStatus->setText(TextoStatusLicon(descricao, registros, tipo, tipos));
    repaint();
}

void TfrmGeraArquivoExcelLiCon::registro(int feitos, const QString& arquivo, int linhas)
{
    // feitos is the count of records done in this kind so far.
    ui->gParte->setValue(feitos);
    ui->lblStatus->setText(QFileInfo(arquivo).fileName());
    // The size is Calc's to know (and no size at all while the workbook waits
    // unsaved in its window): the folder is not read back.
    QTreeWidgetItem* item = itemStatus(arquivo, kIconeProduzida);
    item->setText(ColLinhas, QString::number(linhas));
    item->setText(ColCaminho, arquivo);
    QApplication::processEvents();
}

void TfrmGeraArquivoExcelLiCon::naoProduzido(const QString& arquivo, const QString& motivo)
{
    QTreeWidgetItem* item = itemStatus(arquivo, kIconeNaoProduzida);
    // The reason shows as the tooltip on every column of the row.
    for (int coluna = 0; coluna < ui->lstStatus->columnCount(); ++coluna)
        item->setToolTip(coluna, motivo);
    QApplication::processEvents();
}

// Each record left due, in the words of the check's errors, before the
// run's closing message.
void TfrmGeraArquivoExcelLiCon::pendentes(const QList<licon::PendenciaLicon>& pendentes)
{
    QStringList linhas;
    for (const licon::PendenciaLicon& p : pendentes) {
        // A contract takes the masculine "marcado/enviado" and a tender the feminine form. An
        // empty line follows each record to set it apart from the next.
        const bool contrato = p.registro.tipo == licon::RegistroLicon::Tipo::Contrato;
        linhas << QStringLiteral("ERRO: %1 sem planilha gerada: %2.").arg(p.registro.rotulo, p.motivo)
               << (contrato ? QStringLiteral("Não foi marcado como enviado ao TCE: continua pendente.")
                            : QStringLiteral("Não foi marcada como enviada ao TCE: continua pendente."))
               << QString();
    }
    mostraErros(linhas);
}

QTreeWidgetItem* TfrmGeraArquivoExcelLiCon::itemStatus(const QString& arquivo, QStyle::StandardPixmap icone)
{
    // Each call adds a new row, so a file reported twice shows twice. The date column gets today's
    // date.
    auto* item = new QTreeWidgetItem(ui->lstStatus, {QFileInfo(arquivo).fileName()});
    item->setIcon(ColArquivo, style()->standardIcon(icone));
    item->setText(ColData, platform::DateToStr(QDate::currentDate()));
    ui->lstStatus->scrollToItem(item);
    return item;
}

// The overall bar counts the kinds done: full when the last one ends, before
// the run's verdict is shown.
void TfrmGeraArquivoExcelLiCon::fimTipo(int tipo, int tipos)
{
    ui->GTodos->setRange(0, tipos);
    ui->GTodos->setValue(tipo);
    // Fills the part bar even when fewer records were counted than its maximum.
    ui->gParte->setValue(ui->gParte->maximum());
    repaint();
}

// Another run of the installation writes some of this run's workbooks:
// the bar moves while nothing can be counted, "Cancelar" still heard.
void TfrmGeraArquivoExcelLiCon::aguarda(const QString& texto)
{
    ui->lblStatus->setText(texto);
    // The busy range stays until the next inicioTipo sets a range.
    ui->gParte->setRange(0, 0);
    QApplication::processEvents();
}

void TfrmGeraArquivoExcelLiCon::processa()
{
    QApplication::processEvents();
}

void TfrmGeraArquivoExcelLiCon::fimRun()
{
    unsetCursor();
    ui->gParte->setValue(0);
    ui->GTodos->setValue(0);
    ui->lblStatus->clear();
    repaint();
    // Re-enables the "Gerar" button that inicioRun disabled.
    ui->btnGeraArq->setEnabled(true);
    ui->BitParar->setEnabled(true);
    ui->btnVisualizar->setEnabled(true);
}

// ---- release list

bool TfrmGeraArquivoExcelLiCon::condicaoDaLista()
{
    const platform::ui::CodigoLido escolha = escolhaLida();
    if (!escolha.pronto)
        return false;
    // This field gets the focus when nothing registered was chosen.
    QLineEdit* campo = porGrupo() ? ui->edgrupo : ui->edEmpresa;
    if (!escolha.registro) {
        ui::showMessage({QStringLiteral("Atenção"),
                         porGrupo() ? QStringLiteral("Informe o Grupo de Entidade Contábil!")
                                    : QStringLiteral("Informe a Entidade Contábil!"),
                         ui::Icon::Information, ui::btOk, 0, {}},
                        this);
        campo->setFocus();
        return false;
    }
    const QString codigo = escolha.registro->codigo;
    if (porGrupo()) {
        // A group with no entity lists nothing: the picker is offered again.
        const QString grupo = FiltroGrupoEmpresas(QStringLiteral("TABEMPRESA."), codigo);
        if (grupo.isEmpty()) {
            m_grupo->escolhe();
            return false;
        }
        // The condition is left in dmLicon->FILTRO_EMPRESA before the list opens. It starts with "
        // AND " so it can follow another condition.
        dmLicon->FILTRO_EMPRESA = QStringLiteral(" AND ") + grupo;
        return true;
    }
    dmLicon->FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '%1' ").arg(codigo);
    return true;
}

void TfrmGeraArquivoExcelLiCon::btnLiberarClick()
{
    if (!condicaoDaLista())
        return;
    // The list is shown modally and deleted once it closes.
    auto* lista = new TFrmSelecaoLicit(this);
    ui::MostraModal(lista);
    delete lista;
}

void TfrmGeraArquivoExcelLiCon::lstStatusDblClick()
{
    try {
        QTreeWidgetItem* item = ui->lstStatus->currentItem();
        const QString arquivo = item ? item->text(ColCaminho) : QString();
        // A row that naoProduzido made has no path, and a file may be gone since it was listed;
        // either way nothing opens.
        if (TextoVazio(arquivo) || !QFileInfo::exists(arquivo))
            return;
        // The viewer is the BLOCO_NOTAS entry of the MORVALICON section in Zunk.ini, found in the
        // program's folder without regard to case. When the entry is missing or names no existing
        // file, nothing opens.
        platform::IniFile zunk(platform::findFileNoCase(platform::programDir(), QStringLiteral("Zunk.ini")));
        const QString visualizador = zunk.readString(kSecaoLicon, QStringLiteral("BLOCO_NOTAS"));
        if (QFileInfo::exists(visualizador))
            ExecutaPrograma(visualizador, {arquivo});
    } catch (...) {
        // A viewer that cannot start is no error of the screen.
    }
}
