#include "registrations/URelUnidade.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

#include "core/uDm.h"
#include "core/uRetornaCaminho.h"
#include "platform/report/report_run.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/messagebox.h"
#include "registrations/RelatorioUnidade.h"
#include "ui_URelUnidade.h"

namespace {

// What a title bar takes beside the caption: icon and buttons.
constexpr int kMolduraTitulo = 160;

} // namespace

TfrmRelUnidade::TfrmRelUnidade(QWidget* parent) : TfrmRelUnidade(dm->Conexao, parent) {}

TfrmRelUnidade::TfrmRelUnidade(platform::Connection& conexao, QWidget* parent) : QDialog(parent), m_conexao(conexao)
{
    Ui::TfrmRelUnidade ui;
    ui.setupUi(this);
    // The budget unit as TABUNIDADE.CODLO keeps it.
    platform::ui::declaraDigitacao(ui.edUO, platform::ui::codigoTexto(8));
    // Wide enough for its caption: the window title is the report's name.
    QFont titulo = font();
    titulo.setBold(true);
    setMinimumWidth(QFontMetrics(titulo).horizontalAdvance(windowTitle()) + kMolduraTitulo);
    edUO = ui.edUO;
    connect(ui.btnprint, &QPushButton::clicked, this, &TfrmRelUnidade::btnprintClick);
    connect(ui.btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRelUnidade::btnprintClick()
{
    const QString unidade = edUO->text();
    if (unidade.isEmpty()) {
        platform::ui::information(QStringLiteral("ROV-AD"),
                                  QString::fromUtf8("Informe o Código da Unidade Orçamentária Conforme SAGRES!"), this);
        edUO->setFocus();
        return;
    }
    RelatorioUnidade rel(m_conexao);
    const QString aviso = rel.prepara(unidade);
    if (!aviso.isEmpty()) {
        platform::ui::information(QStringLiteral("ROV-AD"), aviso, this);
        return;
    }
    platform::report::ReportRun(*rel.relatorio, RetornaCaminho(QStringLiteral("RTM"))).print(this);
}
