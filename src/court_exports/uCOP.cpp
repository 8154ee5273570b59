#include "court_exports/uCOP.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include "core/CamposCodigo.h"
#include "core/uMeses.h"
#include "core/uDm.h"
#include "core/uRetornaCaminho.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/periodfields.h"
#include "platform/ui/runguard.h"
#include "platform/ui/modal.h"
#include "platform/ui/filedialogs.h"
#include "sagres/PastaDeSaida.h"
#include "sagres/uFormatacaoSagres.h"
#include "ui_uCOP.h"

TfrmCOP* frmCOP = nullptr;

namespace {

namespace ui = platform::ui;

const QString kSecaoCop = QStringLiteral("COP");
const QString kAtencao = QString::fromUtf8("Atenção");

// State images of the status list: 0 errors, 1 written, 2 being filled, 3 nothing found.
const QStyle::StandardPixmap kIcones[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogApplyButton,
                                          QStyle::SP_BrowserReload, QStyle::SP_MessageBoxInformation};

QString entreAspas(const QDate& data)
{
    return QLatin1Char('\'') + data.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

// An information box titled "Atenção".
void aviso(const QString& texto, QWidget* pai)
{
    ui::showMessage({kAtencao, texto, ui::Icon::Information, ui::btOk, 0, {}}, pai);
}

// The month of the list's text: its first two characters, 01 to 12; 0 when
// they are not a month.
int mesDoTexto(const QString& texto)
{
    const QString mm = texto.left(2);
    if (mm.size() != 2 || !mm.at(0).isDigit() || !mm.at(1).isDigit())
        return 0;
    const int mes = mm.toInt();
    return mes >= 1 && mes <= 12 ? mes : 0;
}

} // namespace

TfrmCOP::TfrmCOP(platform::Connection* conexao, QWidget* parent)
    : Intercept::TForm<QWidget>(parent), ui(std::make_unique<Ui::TfrmCOP>()),
      m_conexao(conexao ? *conexao : dm->Conexao)
{
    ui->setupUi(this);
    platform::ui::declaraDigitacao(ui->edEmpresa, platform::ui::codigoNumerico());
    setAttribute(Qt::WA_DeleteOnClose);
    guarda = new platform::ui::RunGuard(this);
    periodo = new platform::ui::PeriodFields(ui->evDataIni, ui->evDataFim, this);
    ui->cbMesRef->addItems(MesesReferencia());
    m_mes = new platform::ui::ListaDigitavel(ui->cbMesRef, {ui->btnGeraArq}, QString::fromUtf8(" <Escolha o Mês>"));
    m_mes->mostraConvite();
    ui->lstStatus->setColumnWidth(0, 420);
    ui->lstStatus->setColumnWidth(1, 80);
    ui->lstStatus->setColumnWidth(2, 90);
    ui->lblLegenda->setText(QString::fromUtf8(
        "Legenda:  Dados incorretos no arquivo  |  Gerado com Sucesso  |  Nenhuma Informação Encontrada  |  Sendo Preenchido"));

    connect(ui->cbMesRef, &QComboBox::currentTextChanged, this, [this] { cbMesRefChange(); });
    connect(ui->btnAbrir, &QToolButton::clicked, this, [this] { btnAbrirClick(); });
    m_entidade = CampoEntidade(ui->edEmpresa, ui->lblNome, ui->btnEntidade, m_conexao);
    connect(ui->btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
}

TfrmCOP::~TfrmCOP()
{
    if (frmCOP == this)
        frmCOP = nullptr;
}

void TfrmCOP::showEvent(QShowEvent* event)
{
    Intercept::TForm<QWidget>::showEvent(event);
    if (!mostrado && !event->spontaneous()) {
        mostrado = true;
        FormShow();
    }
}

// ---- settings

QString TfrmCOP::arquivoParametros() const
{
    const QString pasta = pastaParametros.isEmpty() ? RetornaCaminho(QStringLiteral("D")) : pastaParametros;
    return platform::findFileNoCase(pasta, QStringLiteral("COP4320.ini"));
}

void TfrmCOP::gravaParametros()
{
    platform::IniFile ini(arquivoParametros());
    ini.writeString(kSecaoCop, QStringLiteral("EMPRESA"), ui->edEmpresa->text());
    // The name as one line: a line break inside an entity's name is no
    // setting's value.
    ini.writeString(kSecaoCop, QStringLiteral("NOME"), ui->lblNome->text().simplified());
    ini.writeString(kSecaoCop, QStringLiteral("REFERENCIA"), ui->cbMesRef->currentText());
    ini.writeString(kSecaoCop, QStringLiteral("CAMINHO"), ui->edCaminho->text());
}

// ---- handlers

void TfrmCOP::FormShow()
{
    {
        // The saved entity comes back with its name as the database holds it,
        // or not at all when no entity has its code any more.
        platform::IniFile ini(arquivoParametros());
        m_entidade->mostra(ini.readString(kSecaoCop, QStringLiteral("EMPRESA")));
        ui->edCaminho->setText(ini.readString(kSecaoCop, QStringLiteral("CAMINHO")));
    }
    platform::Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.open();
    mexer = q.eof() ? QString() : q.asString(QStringLiteral("MEXER")).trimmed();
}

void TfrmCOP::cbMesRefChange()
{
    const int mes = mesDoTexto(ui->cbMesRef->currentText());
    bool anoValido = false;
    const int ano = mexer.toInt(&anoValido);
    if (mes == 0 || !anoValido)
        return;
    sDtIni = entreAspas(QDate(ano, mes, 1));
    sDtFim = entreAspas(QDate(ano, mes, sagres::UltimoDiaDoMes(mes, ano)));
}

void TfrmCOP::btnAbrirClick()
{
    const QString escolhido = platform::ui::askSaveFileName(this, QStringLiteral("Salvando Arquivo Texto"),
                                                            ui->edCaminho->text(),
                                                            QStringLiteral("Arquivo Texto (*.txt)"), QStringLiteral("txt"));
    if (!escolhido.isEmpty())
        ui->edCaminho->setText(escolhido);
}

void TfrmCOP::btnEntidadeClick()
{
    m_entidade->escolhe();
}

// Both date edits win over the month; without both, the month read from
// the list (1 to 12, 0 for none) is the period (never the dates of an
// earlier run).
bool TfrmCOP::definePeriodo(int mes, QDate& inicio, QDate& fim)
{
    if (!ui->evDataIni->vazio() && !ui->evDataFim->vazio()) {
        inicio = ui->evDataIni->data();
        fim = ui->evDataFim->data();
    } else {
        bool anoValido = false;
        const int ano = mexer.toInt(&anoValido);
        if (mes < 1 || mes > 12 || !anoValido)
            return false;
        inicio = QDate(ano, mes, 1);
        fim = QDate(ano, mes, sagres::UltimoDiaDoMes(mes, ano));
    }
    sDtIni = entreAspas(inicio);
    sDtFim = entreAspas(fim);
    return true;
}

void TfrmCOP::limpaAndamento()
{
    ui->GTodos->setRange(0, 100);
    ui->GTodos->setValue(0);
    ui->GParte->setRange(0, 100);
    ui->GParte->setValue(0);
    ui->lblStatus->clear();
    repaint();
}

void TfrmCOP::btnGeraArqClick()
{
    ui->lstStatus->clear();
    ilst = nullptr;
    limpaAndamento();

    // The month is an item of its list: anything else is refused before
    // anything is read or written.
    const platform::ui::ItemLido mes = m_mes->le();
    if (!mes.pronto)
        return;
    // Only an entity the database holds is written: a code typed and not yet
    // left is looked up first, and one no entity has brings the picker
    // instead of the run.
    const platform::ui::CodigoLido entidade = m_entidade->le();
    if (!entidade.pronto)
        return;
    if (!entidade.registro) {
        aviso(QStringLiteral("Escolha uma Entidade Antes de Continuar!"), this);
        ui->edEmpresa->setFocus();
        return;
    }
    cop::ParametrosCOP p;
    p.periodo.empresa = entidade.registro->codigo.toInt();
    if (!definePeriodo(mes.indice + 1, p.periodo.inicio, p.periodo.fim)) {
        aviso(QString::fromUtf8("Escolha o Mês de Referência ou Informe um Período !"), this);
        ui->cbMesRef->setFocus();
        return;
    }
    if (!periodo->accept())
        return;
    // A folder typed as the path gets the file inside it.
    if (const QString arquivo = platform::fileToSave(ui->edCaminho->text(), cop::kArquivoCOP); !arquivo.isEmpty())
        ui->edCaminho->setText(arquivo);
    // A folder no output is written into, or one another run writes, is
    // refused before anything is; the run holds the folder until it ends,
    // and its boxes show once it let the folder go.
    const platform::ui::RunGuard::Running executando(*guarda);
    auto trava = sagres::PastaDoArquivoAceita(ui->edCaminho->text().trimmed(), this);
    if (!trava) {
        ui->edCaminho->setFocus();
        return;
    }
    gravaParametros();
    p.mexer = mexer;
    p.caminho = ui->edCaminho->text().trimmed();
    try {
        cop::GeraArquivoCOP(m_conexao, p, *this);
    } catch (...) {
        limpaAndamento();
        throw;
    }
    trava.reset();
    aviso(QString::fromUtf8("Arquivo Gerado Com Sucesso!\r") + p.caminho, this);
    ui->lblStatus->clear();
}

void TfrmCOP::ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO, int QuantasLin, int Erros)
{
    auto marca = [this](int estado) {
        ilst->setData(0, Qt::UserRole, estado);
        ilst->setIcon(0, style()->standardIcon(kIcones[qBound(0, estado, 3)]));
    };
    if (CONDICAO == QLatin1String("2")) {
        ilst = new QTreeWidgetItem(ui->lstStatus, {ARQ});
        marca(2);
        ui->lstStatus->scrollToItem(ilst);
        QApplication::processEvents();
        ui->lstStatus->setFocus();
        return;
    }
    if (!ilst)
        return;
    if (CONDICAO == QLatin1String("3")) {
        marca(3);
        return;
    }
    ilst->setText(1, QString::number(QuantasLin));
    ilst->setText(2, platform::DateToStr(QDate::currentDate()));
    ilst->setText(3, QString::number(Erros));
    marca(CONDICAO.toInt());
}

// ---- what the run shows

void TfrmCOP::inicioSecao(const cop::SecaoCOP& secao)
{
    ESCREVE_ESTATUS(secao.legenda, QStringLiteral("2"), 0, 0);
    ui->lblStatus->setText(secao.rotulo);
    ui->GParte->setRange(0, 100);
    ui->GParte->setValue(0);
}

void TfrmCOP::linhasSecao(int total)
{
    ui->GParte->setRange(0, total);
}

void TfrmCOP::linhaEscrita(int feitas)
{
    if (feitas % 200 == 0) {
        ui->GParte->setValue(feitas);
        QApplication::processEvents();
    }
}

void TfrmCOP::fimSecao(const cop::SecaoCOP&, int estado, int linhas)
{
    ui->GParte->setRange(0, qMax(linhas, 1));
    ui->GParte->setValue(qMax(linhas, 1));
    if (estado == cop::kSecaoSemInformacao)
        ESCREVE_ESTATUS(QString(), QStringLiteral("3"), 0, 0);
    else
        ESCREVE_ESTATUS(QString(), QString::number(estado), linhas, 0);
    repaint();
}

void TfrmCOP::secoesFeitas(int feitas, int total)
{
    ui->GTodos->setRange(0, total);
    ui->GTodos->setValue(feitas);
}
