/*
 * Builds the yearly commitments spreadsheet screen on top of TelaPlanilhaAnual. The first
 * application-triggered show creates the module and fills the period and path. When the base needs
 * data, fonte hands the module the category mask and the kind of commitment. done saves the path
 * to the parameters file and frees the module, so the module exists only between that show and
 * done.
 */
#include "reports/UFrmAnexo_Anuais.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QShowEvent>

#include "core/uRetornaCaminho.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "ui_UFrmAnexo_Anuais.h"

namespace {

const char kSecao[] = "MORVA_2014";
const char kChave[] = "CAMINHO_ANUAIS";

QString ArquivoParametros()
{
    return platform::findFileNoCase(RetornaCaminho(QStringLiteral("D")), QStringLiteral("MORVAPARAM.INI"));
}

} // namespace

TFRMANEXO_ANUAIS::TFRMANEXO_ANUAIS(QWidget* parent, platform::Connection* conexao)
    : reports::TelaPlanilhaAnual(parent, conexao), ui(std::make_unique<Ui::TFRMANEXO_ANUAIS>()),
      m_rd(new QButtonGroup(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Ids 0 to 3 become the module's radioIndex; checkedId gives -1 while no button is checked.
    m_rd->addButton(ui->rdOrcamentarios, 0);
    m_rd->addButton(ui->rdExtra, 1);
    m_rd->addButton(ui->rdRestos, 2);
    m_rd->addButton(ui->rdTodos, 3);
    liga({ui->EvIni, ui->EvFim, ui->edCaminho, ui->btnAbrir, ui->btnimprimi, ui->btnFechar}, false);
}

TFRMANEXO_ANUAIS::~TFRMANEXO_ANUAIS() = default;

int TFRMANEXO_ANUAIS::rdIndex() const
{
    return m_rd->checkedId();
}

void TFRMANEXO_ANUAIS::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as a restore, so only the first show the
    // application makes runs FormShow.
    if (!m_mostrada && !event->spontaneous()) {
        m_mostrada = true;
        FormShow();
    }
    reports::TelaPlanilhaAnual::showEvent(event);
}

void TFRMANEXO_ANUAIS::FormShow()
{
    _dmAnexoANUAIS = std::make_unique<TdmAnexo_ANUAIS>();
    _dmAnexoANUAIS->GravaConexao(&conexao());
    // Tag 99 selects the whole exercise, every kind and the file panel. Tag 1 to 12 sets that
    // month's dates, and any other Tag leaves the dates as they are.
    if (Tag == 99) {
        ui->rdTodos->setChecked(true);
        platform::IniFile ini(ArquivoParametros());
        ui->edCaminho->setText(ini.readString(kSecao, kChave));
        ui->pArquivo->show();
        datasDoExercicio();
    } else {
        ui->pArquivo->hide();
        if (Tag >= 1 && Tag <= 12)
            datasDoMes(Tag);
    }
}

void TFRMANEXO_ANUAIS::FormClose()
{
    _dmAnexoANUAIS.reset();
    platform::IniFile ini(ArquivoParametros());
    ini.writeString(kSecao, kChave, ui->edCaminho->text());
}

void TFRMANEXO_ANUAIS::done(int resultado)
{
    // Only a screen that was shown writes the path. Clearing m_mostrada makes the next show build
    // a new module.
    if (m_mostrada)
        FormClose();
    m_mostrada = false;
    reports::TelaPlanilhaAnual::done(resultado);
}

reports::FontePlanilha& TFRMANEXO_ANUAIS::fonte()
{
    _dmAnexoANUAIS->categoria = ui->editcategoria->displayText();
    _dmAnexoANUAIS->radioIndex = rdIndex();
    return *_dmAnexoANUAIS;
}

QString TFRMANEXO_ANUAIS::legendaCarga() const
{
    return QStringLiteral("Carregando Dados...\r Pode demorar.");
}

QString TFRMANEXO_ANUAIS::nomeArquivo() const
{
    return QStringLiteral("ANUAIS.xls");
}
