/*
 * Builds the yearly revenue spreadsheet screen. It owns its module from construction and publishes
 * it through dm_Anexo_anuais_II. DBGrid1 is backed by a ModeloFichas over the module's
 * Q_FICHA_INSS with INSS and IPSEP flag columns. Each first application-triggered show reopens
 * that query and reloads the model, and fonte always returns the same module.
 */
#include "reports/UFrmAnexo_Anuais_II.h"

#include <QShowEvent>

#include "ui_UFrmAnexo_Anuais_II.h"

TFRMANEXO_ANUAIS_II* FRMANEXO_ANUAIS_II = nullptr;

TFRMANEXO_ANUAIS_II::TFRMANEXO_ANUAIS_II(QWidget* parent, platform::Connection* conexao)
    : reports::TelaPlanilhaAnual(parent, conexao), ui(std::make_unique<Ui::TFRMANEXO_ANUAIS_II>()),
      m_modulo(std::make_unique<Tdm_Anexo_anuais_II>())
{
    ui->setupUi(this);
    dm_Anexo_anuais_II = m_modulo.get();
    m_modulo->GravaConexao(&this->conexao());
    m_modelo = new reports::ModeloFichas(m_modulo->Q_FICHA_INSS, {QStringLiteral("INSS"), QStringLiteral("IPSEP")}, this);
    reports::LigaGradeFichas(ui->DBGrid1, m_modelo);
    liga({ui->EvIni, ui->EvFim, ui->edCaminho, ui->btnAbrir, ui->RzBitBtn1, ui->btnFechar}, true);
}

TFRMANEXO_ANUAIS_II::~TFRMANEXO_ANUAIS_II()
{
    // Clears the global only while it still points at this screen's module, so a screen built
    // later keeps its own registration.
    if (dm_Anexo_anuais_II == m_modulo.get())
        dm_Anexo_anuais_II = nullptr;
}

void TFRMANEXO_ANUAIS_II::showEvent(QShowEvent* event)
{
    if (!m_mostrada && !event->spontaneous()) {
        m_mostrada = true;
        FormShow();
    }
    reports::TelaPlanilhaAnual::showEvent(event);
}

void TFRMANEXO_ANUAIS_II::FormShow()
{
    // Only Tag 99 resets the dates to the exercise. The query is reopened before the model
    // reloads, so the grid reads current rows.
    if (Tag == 99)
        datasDoExercicio();
    m_modulo->Q_FICHA_INSS.abre(conexao());
    m_modelo->recarrega();
}

reports::FontePlanilha& TFRMANEXO_ANUAIS_II::fonte()
{
    return *m_modulo;
}

QString TFRMANEXO_ANUAIS_II::legendaCarga() const
{
    return QStringLiteral("Carregando Dados...\\r Pode demorar.");
}

QString TFRMANEXO_ANUAIS_II::nomeArquivo() const
{
    return QStringLiteral("ANUAIS_II.xls");
}
