/*
 * Builds the yearly expense spreadsheet screen, whose grid shows INSS, RPPS, IRRF and ISSQN flag
 * columns over the module's Q_FICHA_INSS. The screen owns the module for its whole life and
 * publishes it through dm_Anexo_anuais_III. The first application-triggered show sets the exercise
 * dates for Tag 99, reopens the query and reloads the grid model, and fonte hands over that same
 * module.
 */
#include "reports/UFrmAnexo_Anuais_III.h"

#include <QShowEvent>

#include "ui_UFrmAnexo_Anuais_III.h"

TFRMANEXO_ANUAIS_III* FRMANEXO_ANUAIS_III = nullptr;

TFRMANEXO_ANUAIS_III::TFRMANEXO_ANUAIS_III(QWidget* parent, platform::Connection* conexao)
    : reports::TelaPlanilhaAnual(parent, conexao), ui(std::make_unique<Ui::TFRMANEXO_ANUAIS_III>()),
      m_modulo(std::make_unique<Tdm_Anexo_anuais_III>())
{
    ui->setupUi(this);
    dm_Anexo_anuais_III = m_modulo.get();
    m_modulo->GravaConexao(&this->conexao());
    m_modelo = new reports::ModeloFichas(m_modulo->Q_FICHA_INSS, {QStringLiteral("INSS"), QStringLiteral("RPPS"), QStringLiteral("IRRF"), QStringLiteral("ISSQN")}, this);
    reports::LigaGradeFichas(ui->DBGrid1, m_modelo);
    liga({ui->EvIni, ui->EvFim, ui->edCaminho, ui->btnAbrir, ui->RzBitBtn1, ui->btnFechar}, true);
}

TFRMANEXO_ANUAIS_III::~TFRMANEXO_ANUAIS_III()
{
    // Leaves the global alone if another screen has since registered its own module.
    if (dm_Anexo_anuais_III == m_modulo.get())
        dm_Anexo_anuais_III = nullptr;
}

void TFRMANEXO_ANUAIS_III::showEvent(QShowEvent* event)
{
    if (!m_mostrada && !event->spontaneous()) {
        m_mostrada = true;
        FormShow();
    }
    reports::TelaPlanilhaAnual::showEvent(event);
}

void TFRMANEXO_ANUAIS_III::FormShow()
{
    if (Tag == 99)
        datasDoExercicio();
    // Reopening before recarrega makes the grid list the accounts the connection holds now.
    m_modulo->Q_FICHA_INSS.abre(conexao());
    m_modelo->recarrega();
}

reports::FontePlanilha& TFRMANEXO_ANUAIS_III::fonte()
{
    return *m_modulo;
}

QString TFRMANEXO_ANUAIS_III::legendaCarga() const
{
    return QStringLiteral("Carregando Dados... \\rPode demorar.");
}

QString TFRMANEXO_ANUAIS_III::nomeArquivo() const
{
    return QStringLiteral("ANUAIS_III.xls");
}
