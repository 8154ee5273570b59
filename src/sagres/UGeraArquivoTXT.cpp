#include "sagres/UGeraArquivoTXT.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "core/CamposCodigo.h"
#include "core/uMeses.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uRetornaCaminho.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/runguard.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/report/model.h"
#include "platform/report/report_run.h"
#include "platform/ui/modal.h"
#include "sagres/CodigoUnidade.h"
#include "sagres/UHelp.h"
#include "sagres/UOpenDiretorio.h"
#include "sagres/VerificacoesSagres.h"
#include "sagres/f_Aguarde.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"
#include "ui_UGeraArquivoTXT.h"

TfrmGeraArquivoTXT* frmGeraArquivoTXT = nullptr;

namespace {

// The icon of each state of a file in the status list: 0 wrong data,
// 1 written, 2 being filled, 3 nothing found (the legend shows them too).
const QStyle::StandardPixmap kIconesEstado[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogApplyButton,
                                                QStyle::SP_BrowserReload, QStyle::SP_MessageBoxInformation};

namespace ui = platform::ui;
const QString kSecao = QStringLiteral("MORVA_2014");
const QChar CR(u'\r');

// Error grid columns: field, title, width.
struct ColunaLog {
    const char* campo;
    const char* titulo;
    int largura;
};
const ColunaLog kColunasLog[] = {{"STATUS", "...", 20},  {"SEQ", "SEQ", 23},     {"TIPO", "TIPO", 133},
                                 {"ID", "CHAVE", 116},   {"ERRO", "ERRO", 221},  {"CORRIGIR", "SOLUÇÃO", 340}};

QString avisoUnidade(bool doBotao)
{
    const QString cabeca = QString::fromUtf8(
        "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
        "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r");
    return cabeca + (doBotao
        ? QString::fromUtf8("   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis (ZUNK - SAGRES)")
        : QString::fromUtf8("   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades Contábeis (ZUNK - SAGRES)"));
}

const QString kTipoNaoDefinido = QString::fromUtf8(
    "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
    "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"");

// A small dialog of its own so that its close box and Esc are told apart
// from its two buttons.
class DialogoDiario : public QDialog {
public:
    DialogoDiario(const QString& texto, QWidget* pai) : QDialog(pai)
    {
        setWindowTitle(QStringLiteral("BREVANT"));
        auto* caixa = new QMessageBox(QMessageBox::Information, QString(), QString(texto).replace(CR, u'\n'),
                                      QMessageBox::NoButton, this);
        caixa->setWindowFlags(Qt::Widget);
        auto* vou = caixa->addButton(sagres::textos::vouEfetuar, QMessageBox::YesRole);
        auto* ja = caixa->addButton(sagres::textos::jaEfetuei, QMessageBox::NoRole);
        for (QPushButton* b : {vou, ja}) {
            b->setFixedWidth(80);
            b->setCursor(Qt::PointingHandCursor);
        }
        connect(vou, &QPushButton::clicked, this, [this] { done(ui::mrYes); });
        connect(ja, &QPushButton::clicked, this, [this] { done(ui::mrNo); });
        auto* l = new QVBoxLayout(this);
        l->addWidget(caixa);
    }
    void reject() override { done(ui::mrCancel); }
};

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(platform::Connection* conexao, QWidget* parent)
    : Intercept::TForm<QWidget>(parent), ui(std::make_unique<Ui::TfrmGeraArquivoTXT>())
{
    ui->setupUi(this);
    // The unit names every file.
    platform::ui::declaraDigitacao(ui->edUnidade, sagres::CampoCodigoUnidade());
    guarda = new platform::ui::RunGuard(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // FormCreate
    _dmGeraArquivoTxt = std::make_unique<TdmGeraArquivoTxt>(conexao ? conexao : (dm ? &dm->Conexao : nullptr));
    _verificacoes = std::make_unique<sagres::VerificacoesSagres>(*_dmGeraArquivoTxt);
    sagres::CriaLogErros(cdsXML_Erros);

    mostraIconesDaLegenda();
    ui->cboMesSAGRES->addItems(MesesReferencia());
    // The closing of the year has no item: "13" is typed.
    m_referencia = new platform::ui::ListaDigitavel(ui->cboMesSAGRES, {ui->btnGeraArq},
                                                    QString::fromUtf8(" <Escolha o Mês>"));
    m_referencia->aceitaTambem({QStringLiteral("13")});
    m_referencia->mostraConvite();
    ui->lstStatus->setColumnWidth(0, 330);
    ui->lstStatus->setColumnWidth(1, 75);
    ui->lstStatus->setColumnWidth(2, 90);
    ui->lstStatus->setColumnWidth(3, 95);
    ui->lstStatus->setColumnWidth(4, 200);
    ui->DBGridLog->setColumnCount(int(std::size(kColunasLog)));
    QStringList titulos;
    for (int i = 0; i < int(std::size(kColunasLog)); ++i) {
        titulos << QString::fromUtf8(kColunasLog[i].titulo);
        ui->DBGridLog->setColumnWidth(i, kColunasLog[i].largura);
    }
    ui->DBGridLog->setHorizontalHeaderLabels(titulos);
    // A long reason or solution wraps inside its column: every row is read
    // whole without widening a column, also after the user resizes one.
    ui->DBGridLog->setWordWrap(true);
    ui->DBGridLog->setTextElideMode(Qt::ElideNone);
    connect(ui->DBGridLog->horizontalHeader(), &QHeaderView::sectionResized, ui->DBGridLog,
            [this] { ui->DBGridLog->resizeRowsToContents(); });
    ui->DBGridLog->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: white; background: #008080; }"));
    ui->RzSplitter1->setCollapsible(0, false);

    connect(ui->cboMesSAGRES, &QComboBox::currentTextChanged, this, [this] { cboMesSAGRESChange(); });
    m_entidade = CampoEntidade(ui->edEmpresa, ui->lblNome, ui->btnEntidade, modulo().conexao());
    connect(m_entidade, &platform::ui::CampoCodigo::aceito, this,
            [this](const platform::ui::CodigoRegistrado& entidade, platform::ui::CampoCodigo::Origem origem) {
                // What the user typed or chose; a code the screen shows itself warns nothing.
                if (origem != platform::ui::CampoCodigo::Origem::Mostrado)
                    entidadeAceita(entidade, origem == platform::ui::CampoCodigo::Origem::Escolhido);
            });
    // The obligation notice follows every picker, chosen or not.
    connect(m_entidade, &platform::ui::CampoCodigo::escolhaEncerrada, this, [this] {
        if (!m_escolhidaSemTipo)
            avisoObrigatoriedade();
        m_escolhidaSemTipo = false;
    });
    connect(ui->btnAbrir, &QToolButton::clicked, this, [this] { btnAbrirClick(); });
    connect(ui->btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    connect(ui->BitParar, &QPushButton::clicked, this, [this] { BitPararClick(); });
    connect(ui->btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(ui->BitVerificacao, &QPushButton::clicked, this, [this] { BitVerificacaoClick(); });
    connect(ui->lstStatus, &QTreeWidget::itemDoubleClicked, this, [this] { lstStatusDblClick(); });
    connect(ui->spHelp, &QToolButton::clicked, this, [] { AbreAjuda(QStringLiteral("::/IDH_Topic160.htm")); });
    connect(this, &QObject::destroyed, [] { frmGeraArquivoTXT = nullptr; });
    modulo().progressoArquivo = [this](int feitos, int total) { progressoArquivo(feitos, total); };
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    if (frmGeraArquivoTXT == this)
        frmGeraArquivoTXT = nullptr;
}

// ---- settings

QString TfrmGeraArquivoTXT::arquivoParametros() const
{
    const QString pasta = pastaParametros.isEmpty() ? RetornaCaminho(QStringLiteral("D")) : pastaParametros;
    return platform::findFileNoCase(pasta, QStringLiteral("MORVAPARAM.INI"));
}

QString TfrmGeraArquivoTXT::arquivoLayoutGrade() const
{
    return platform::fileBesideProgram(NomeExecutavel.toUpper() + QStringLiteral("_DBGridLog.GRD"));
}

// The grid's own layout format: "MORVA-GRID 1", then one "FIELD=width" line
// per column in display order. Anything else is treated as no layout; what
// is no file at all (a pipe, a device) is named before the default layout
// is taken.
void TfrmGeraArquivoTXT::carregaLayoutGrade()
{
    platform::InputFile f;
    QByteArray dados;
    const platform::InputFile::Status estado = f.open(arquivoLayoutGrade(), platform::FileKind::Settings);
    if (estado == platform::InputFile::Refused) {
        mensagem({QString::fromUtf8("Atenção"), f.failureText(), ui::Icon::Warning, ui::btOk, 0, {}});
        return;
    }
    if (estado != platform::InputFile::Opened || !f.readAll(dados))
        return;
    const QStringList linhas = QString::fromUtf8(dados).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (linhas.isEmpty() || linhas.first().trimmed() != QLatin1String("MORVA-GRID 1"))
        return;
    QList<QPair<int, int>> colunas;
    for (int i = 1; i < linhas.size(); ++i) {
        const QStringList partes = linhas.at(i).trimmed().split(QLatin1Char('='));
        bool ok = false;
        const int largura = partes.value(1).toInt(&ok);
        int coluna = -1;
        for (int c = 0; c < int(std::size(kColunasLog)); ++c)
            if (partes.value(0) == QLatin1String(kColunasLog[c].campo))
                coluna = c;
        if (partes.size() != 2 || !ok || largura <= 0 || largura > 5000 || coluna < 0)
            return;
        colunas.append({coluna, largura});
    }
    for (const auto& [coluna, largura] : colunas)
        ui->DBGridLog->setColumnWidth(coluna, largura);
}

void TfrmGeraArquivoTXT::salvaLayoutGrade()
{
    QString texto = QStringLiteral("MORVA-GRID 1\n");
    for (int c = 0; c < int(std::size(kColunasLog)); ++c)
        texto += QStringLiteral("%1=%2\n").arg(QLatin1String(kColunasLog[c].campo)).arg(ui->DBGridLog->columnWidth(c));
    try {
        platform::writeFileSafely(arquivoLayoutGrade(), texto.toUtf8());
    } catch (const platform::Error& e) {
        // the earlier layout stays; the error log is still saved
        mensagem({QString::fromUtf8("Atenção"), e.message(), ui::Icon::Warning, ui::btOk, 0, {}});
    }
}

void TfrmGeraArquivoTXT::defineSplit(int percentual)
{
    const int total = ui->RzSplitter1->height() > 0 ? ui->RzSplitter1->height() : 1000;
    const int superior = total * percentual / 100;
    ui->RzSplitter1->setSizes({superior, total - superior});
}

int TfrmGeraArquivoTXT::percentualSplit() const
{
    const QList<int> tamanhos = ui->RzSplitter1->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    return total > 0 ? qRound(100.0 * tamanhos.value(0) / total) : 100;
}

// ---- show and close

void TfrmGeraArquivoTXT::showEvent(QShowEvent* event)
{
    Intercept::TForm<QWidget>::showEvent(event);
    if (!mostrado && !event->spontaneous()) {
        mostrado = true;
        FormShow();
    }
}

void TfrmGeraArquivoTXT::FormShow()
{
    TdmGeraArquivoTxt& m = modulo();
    {
        platform::Query q(m.conexao());
        q.setSql(QStringLiteral("SELECT MEXER FROM CADCLI"));
        q.open();
        m.Mexer = q.eof() ? QString() : q.asString(QStringLiteral("MEXER")).trimmed();
    }
    ui->pTitulo->setText(QStringLiteral("S A G R E S  -  ") + m.Mexer);
    {
        platform::IniFile ini(arquivoParametros());
        ui->edCaminho->setText(ini.readString(kSecao, QStringLiteral("CAMINHO")));
        ui->edUnidade->setText(ini.readString(kSecao, QStringLiteral("UNIDADE")));
    }
    defineSplit(100);
    carregaLayoutGrade();
    // Today's month, taken from the date itself.
    ui->cboMesSAGRES->setCurrentIndex(QDate::currentDate().month() - 1);
    cboMesSAGRESChange();
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* event)
{
    // During a run the guard refuses the close before it gets here.
    FormClose();
    Intercept::TForm<QWidget>::closeEvent(event);
}

void TfrmGeraArquivoTXT::FormClose()
{
    try {
        platform::IniFile ini(arquivoParametros());
        ini.writeString(kSecao, QStringLiteral("PNLERRO"), QString::number(percentualSplit()));
    } catch (const platform::Error&) {
    }
    salvaLayoutGrade();
    sagres::SalvaLogErros(cdsXML_Erros, caminhoLog.isEmpty() ? sagres::CaminhoLogErros() : caminhoLog);
}

// ---- choices

void TfrmGeraArquivoTXT::cboMesSAGRESChange()
{
    const QString texto = ui->cboMesSAGRES->currentText();
    if (texto.startsWith(QLatin1String("==")))
        return;
    modulo().DefinePeriodo(texto);
    const bool janeiro = texto.left(2) == QLatin1String("01");
    ui->chINICIAL->setChecked(!janeiro);
    ui->chElenco->setChecked(janeiro);
}

void TfrmGeraArquivoTXT::mostraTipoEntidade(const QString& tipo)
{
    const bool prefeitura = tipo == QLatin1String("1");
    ui->rzChEmpresa->setVisible(prefeitura);
    // A hidden option never narrows the export of another kind of entity.
    if (!prefeitura)
        ui->rzChEmpresa->setChecked(false);
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    m_entidade->confere();
}

// The name is in the label already; a blank SAGRES code warns (in the
// picker's words or the field's), else it goes into the unit field; a blank
// type warns, else it shows or hides the town hall's option.
void TfrmGeraArquivoTXT::entidadeAceita(const platform::ui::CodigoRegistrado& entidade, bool escolhida)
{
    const QString unidade = entidade.colunas.value(QStringLiteral("CODAUDESP")).toString();
    if (unidade.isEmpty())
        mensagem({QString::fromUtf8("Atenção"), avisoUnidade(escolhida), ui::Icon::Warning, ui::btOk, 0, {}});
    else
        ui->edUnidade->setText(unidade);
    const QString tipo = entidade.colunas.value(QStringLiteral("TIPO")).toString();
    if (!tipo.isEmpty()) {
        mostraTipoEntidade(tipo);
        return;
    }
    mensagem({QString::fromUtf8("Lançamento interrompido!!!"), kTipoNaoDefinido, ui::Icon::Warning, ui::btOk, 0, {}});
    m_escolhidaSemTipo = escolhida;
}

void TfrmGeraArquivoTXT::avisoObrigatoriedade()
{
    mensagem({QString::fromUtf8("Atenção!"),
              QString::fromUtf8("Ficam obrigados ao envio de remessa de dados e informações individualizados:\r\r"
                                "    Prefeituras;\r    Câmaras municipais;\r"
                                "    Entidades vinculadas ao regime próprio de previdência social – RPPS,\r\r"
                                "As outras entidades devem usar o mesmo Código SAGRES da Prefeitura\r\r"
                                "OBS: O gerador disponibilizará a remessa de dados do 13 de forma consolidada por "
                                "medidas do TCE."),
              ui::Icon::Warning, ui::btOk, 0, {}});
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    m_entidade->escolhe();
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    auto* escolha = new TfrmOpenDiretorio(ui->edCaminho->text(), this);
    ui::MostraModal(escolha);
    if (ExisteDiretorio(escolha->DiretorioSelecionado))
        ui->edCaminho->setText(escolha->DiretorioSelecionado);
    delete escolha;
}

// ---- the run

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    if (guarda->isRunning())
        return;
    // The reference is an item of its list (or "13"): anything else is
    // refused before the run reads, writes or locks anything.
    const platform::ui::ItemLido referencia = m_referencia->le();
    if (!referencia.pronto)
        return;
    // The period is the reference read, whatever the box showed on the way.
    modulo().DefinePeriodo(referencia.texto);
    // Only an entity the database holds is exported: a code typed and not
    // yet left is looked up first, and one no entity has brings the picker
    // instead of the run.
    const platform::ui::CodigoLido entidade = m_entidade->le();
    if (!entidade.pronto)
        return;
    const platform::ui::RunGuard::Running executando(*guarda);
    ui->btnGeraArq->setEnabled(false);
    sagres::EscolhasGeracao e;
    e.mesIndex = referencia.indice;
    e.referencia = referencia.texto;
    e.empresa = entidade.registro ? entidade.registro->codigo : QString();
    e.unidade = ui->edUnidade->text();
    e.caminho = ui->edCaminho->text();
    e.somentePrefeitura = ui->rzChEmpresa->isChecked();
    e.naoIniciais = ui->chINICIAL->isChecked();
    e.elenco = ui->chElenco->isChecked();
    sagres::ExecucaoGeracao execucao(modulo(), verificacoes(), cdsXML_Erros, *this);
    execucao.pastaParametros = pastaParametros;
    execucao.caminhoLog = caminhoLog;
    execucao.Executa(e);   // a failure goes to the global handler
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    modulo().Parar = true;
    QApplication::processEvents();
}

int TfrmGeraArquivoTXT::mensagem(const ui::MessageBoxRequest& caixa)
{
    return ui::showMessage(caixa, this);
}

int TfrmGeraArquivoTXT::dialogoDiario(const QString& texto)
{
    if (ui::hasMessageSink())
        return sagres::TelaGeracao::dialogoDiario(texto);
    ui::showHeldMessages();   // the boxes the run held come before the question
    DialogoDiario dialogo(texto, this);
    return dialogo.exec();
}

void TfrmGeraArquivoTXT::visualiza(platform::report::Report& relatorio)
{
    platform::report::ReportRun(relatorio, RetornaCaminho(QStringLiteral("RTM"))).print(this);
}

void TfrmGeraArquivoTXT::foco(const QString& componente)
{
    if (componente.isEmpty())
        return;
    QString nome = componente;
    if (nome.startsWith(QLatin1String("edt")))
        nome = QStringLiteral("ed") + nome.mid(3);
    if (auto* w = findChild<QWidget*>(nome))
        w->setFocus();
}

void TfrmGeraArquivoTXT::processaEventos()
{
    QApplication::processEvents();
}

void TfrmGeraArquivoTXT::inicioArquivos(int maximo)
{
    defineSplit(100);
    ui->lstStatus->clear();
    ilst = nullptr;
    ui->lblStatus->clear();
    ui->btnVisualizar->setVisible(false);
    ui->btnGeraArq->setEnabled(false);
    ui->btnVisualizar->setEnabled(false);
    ui->BitParar->setEnabled(true);
    ui->GTodos->setMaximum(maximo);
    ui->GTodos->setValue(0);
    atualizaGradeErros();
    repaint();
}

void TfrmGeraArquivoTXT::estatus(const QString& arquivo, const QString& condicao)
{
    if (condicao == QLatin1String("2"))
        ui->GParte->setValue(0);
    ESCREVE_ESTATUS(arquivo, condicao);
    if (condicao != QLatin1String("2"))
        atualizaGradeErros();
}

void TfrmGeraArquivoTXT::legenda(const QString& texto)
{
    ui->lblStatus->setText(texto);
    ui->lblStatus->repaint();
}

// The per-file bar follows the records written; the screen is brought up to
// date a few times a second, not at every record.
void TfrmGeraArquivoTXT::progressoArquivo(int feitos, int total)
{
    if (feitos == 0) {
        ui->GParte->setMaximum(std::max(total, 1));
        ui->GParte->setValue(0);
        relogioParte.start();
        return;
    }
    ui->GParte->setValue(std::min(feitos, ui->GParte->maximum()));
    if (feitos == total || !relogioParte.isValid() || relogioParte.elapsed() >= 50) {
        QApplication::processEvents();
        relogioParte.restart();
    }
}

void TfrmGeraArquivoTXT::passoConcluido(int feitos)
{
    ui->GTodos->setValue(feitos);
}

void TfrmGeraArquivoTXT::resultado(bool, bool comErro)
{
    ui->btnVisualizar->setVisible(comErro);
}

void TfrmGeraArquivoTXT::instrucoesJaneiro()
{
    auto* ajuda = new TFrmHelp(this);
    ui::MostraModal(ajuda);
    delete ajuda;
}

void TfrmGeraArquivoTXT::fim()
{
    ui->GParte->setValue(0);
    ui->GTodos->setValue(0);
    ui->lblStatus->clear();
    ui->btnGeraArq->setEnabled(true);
    ui->BitParar->setEnabled(true);
    ui->btnVisualizar->setEnabled(true);
    atualizaGradeErros();
    repaint();
}

QString TfrmGeraArquivoTXT::TextoTamanho(qint64 bytes)
{
    // Kilobytes rounded to cents, written in the shortest form (the number
    // is never parsed back from its formatted text).
    const double kb = std::round(double(bytes) / 1024.0 * 100.0) / 100.0;
    return platform::FloatToStr(kb) + QStringLiteral(" Kb");
}

// Each label of the legend after the icon that the status list shows for it.
void TfrmGeraArquivoTXT::mostraIconesDaLegenda()
{
    QLabel* const legendas[] = {ui->lblLegenda0, ui->lblLegenda1, ui->lblLegenda2, ui->lblLegenda3};
    for (int estado = 0; estado < 4; ++estado) {
        auto* icone = new QLabel(this);
        icone->setObjectName(QStringLiteral("imgLegenda%1").arg(estado));
        icone->setPixmap(style()->standardIcon(kIconesEstado[estado]).pixmap(16, 16));
        icone->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        ui->lLegenda->insertWidget(ui->lLegenda->indexOf(legendas[estado]), icone);
    }
}

void TfrmGeraArquivoTXT::ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO)
{
    const QString caminho = platform::includeTrailingSeparator(ui->edCaminho->text()) + ARQ;
    if (CONDICAO == QLatin1String("2")) {
        ilst = new QTreeWidgetItem(ui->lstStatus, {ARQ});
        ilst->setData(0, Qt::UserRole, 2);
        ilst->setIcon(0, style()->standardIcon(kIconesEstado[2]));
        ui->lstStatus->scrollToItem(ilst);
        QApplication::processEvents();
        ui->lstStatus->setFocus();
        return;
    }
    if (!ilst)
        return;
    if (CONDICAO == QLatin1String("3")) {
        marcaEstado(3);
        return;
    }
    // The lines and size the writer wrote: the folder is not read back (an
    // entry there may be a pipe, a device or another program's file).
    const TdmGeraArquivoTxt& modulo = *_dmGeraArquivoTxt;
    if (modulo.LinhasGravadas < 1) {
        marcaEstado(3);
        return;
    }
    ilst->setText(1, QString::number(modulo.LinhasGravadas));
    ilst->setText(2, platform::DateToStr(QDate::currentDate()));
    ilst->setText(3, TextoTamanho(modulo.BytesGravados));
    ilst->setText(4, caminho);
    marcaEstado(CONDICAO.toInt());
}

void TfrmGeraArquivoTXT::marcaEstado(int estado)
{
    ilst->setData(0, Qt::UserRole, estado);
    ilst->setIcon(0, style()->standardIcon(kIconesEstado[qBound(0, estado, 3)]));
}

// A file that was not written shows the mark of wrong data, not "nothing
// found", and none of the figures of a file an earlier run left there; the
// reason is in the error grid and in the row's tip.
void TfrmGeraArquivoTXT::naoGravado(const QString&, const QString& motivo)
{
    if (!ilst)
        return;
    marcaEstado(0);
    for (int coluna = 0; coluna < ui->lstStatus->columnCount(); ++coluna)
        ilst->setToolTip(coluna, motivo);
    atualizaGradeErros();
}

void TfrmGeraArquivoTXT::lstStatusDblClick()
{
    QTreeWidgetItem* item = ui->lstStatus->currentItem();
    if (!item)
        return;
    const QString arquivo = item->text(4);
    if (arquivo.trimmed().isEmpty() || !QFileInfo::exists(arquivo))
        return;
    platform::IniFile ini(platform::findFileNoCase(DiretorioIni(QStringLiteral("ZUNK.INI")), QStringLiteral("Zunk.ini")));
    const QString visualizador = ini.readString(kSecao, QStringLiteral("BLOCO_NOTAS"));
    if (!visualizador.isEmpty() && QFileInfo::exists(visualizador))
        ExecutaPrograma(visualizador, {arquivo});
}

// ---- error log

void TfrmGeraArquivoTXT::abrePainelErros()
{
    QString valor;
    try {
        platform::IniFile ini(arquivoParametros());
        valor = ini.readString(kSecao, QStringLiteral("PNLERRO"));
    } catch (const platform::Error&) {
    }
    bool ok = false;
    const int percentual = valor.toInt(&ok);
    // A pane saved closed (100) opens like an absent setting.
    defineSplit(ok && percentual != 99 && percentual < 100 && percentual > 0 ? percentual : 70);
}

void TfrmGeraArquivoTXT::atualizaGradeErros()
{
    const int antes = ui->DBGridLog->rowCount();
    const int linhas = cdsXML_Erros.Active() ? cdsXML_Erros.RecordCount() : 0;
    ui->DBGridLog->setRowCount(linhas);
    if (linhas == 0)
        return;
    int r = 0;
    for (cdsXML_Erros.First(); !cdsXML_Erros.Eof(); cdsXML_Erros.Next(), ++r) {
        const QColor fundo = (r + 1) % 2 ? QColor(0xE2, 0xF1, 0xF1) : QColor(0xB8, 0xDC, 0xDC);
        for (int c = 0; c < int(std::size(kColunasLog)); ++c) {
            auto* item = new QTableWidgetItem(
                cdsXML_Erros.FieldByName(QString::fromLatin1(kColunasLog[c].campo)).AsString().trimmed());
            item->setBackground(fundo);
            item->setForeground(Qt::black);
            if (c < 2)
                item->setTextAlignment(Qt::AlignCenter);
            ui->DBGridLog->setItem(r, c, item);
        }
    }
    ui->DBGridLog->resizeRowsToContents();
    if (antes == 0)
        abrePainelErros();
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    auto* aguarde = new TFrmAguarde(this);
    aguarde->show();
    aguarde->repaint();
    sagres::CabecalhoRelatorio c = verificacoes().LeCabecalho();
    // The reference of the run that logged the errors, whatever the list shows now.
    c.referencia = QString::fromUtf8("Referência: ") + modulo().camposValidacao.MesSagres;
    sagres::RelatorioMontado rel = sagres::MontaRelatorio(sagres::RelatorioProblema::Relatorio, cdsXML_Erros, c);
    visualiza(*rel.report);
    delete aguarde;
}

void TfrmGeraArquivoTXT::BitVerificacaoClick()
{
    if (verificacoes().verificaInconsistenciaUnidadeOrcamentaria()) {
        mensagem({QString(), modulo().FMsgAux, ui::Icon::None, ui::btOk, 0, {}});
        return;
    }
    sagres::RelatorioMontado rel =
        sagres::MontaRelatorio(sagres::RelatorioProblema::RelErro, verificacoes().cdsErro, verificacoes().cabecalho);
    visualiza(*rel.report);
}
