/*
 * Builds the LC 101 selector window. The constructor adds one row per entry of ItensLC101, each
 * with a file icon, and sends each click to ListView2Click by its row index. A click first
 * requires a non-empty month text. It then runs ExecutaLC101 for that row, with the month text,
 * both connections and an output descriptor, while a wait window is shown. The row gets a check
 * icon and the kMarcado flag only when ObservaSaidas reports that the run produced output.
 */
#include "reports/uPE_LC101.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidgetItem>

#include "core/uDm.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"
#include "reports/SaidaFeita.h"
#include "reports/UAguardeAnexo.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uExecutaLC101.h"
#include "ui_uPE_LC101.h"

// The open selector, if any; the destructor resets it only when it still points at this instance.
reports::TfrmPE_LC101* frmPE_LC101 = nullptr;

namespace reports {

namespace {

// Item data role that holds the mark; marcado reads this role, not the icon.
constexpr int kMarcado = Qt::UserRole + 1;

} // namespace

TfrmPE_LC101::TfrmPE_LC101(QWidget* parent, platform::Connection* conexao, platform::Connection* anterior)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmPE_LC101>()),
      m_conexao(conexao ? conexao : (dm ? &dm->Conexao : nullptr)),
      m_anterior(anterior ? anterior : (dm ? &dm->ConexaoAnt : nullptr))
{
    ui->setupUi(this);
    // Closing the window deletes it, so the destructor is what clears frmPE_LC101.
    setAttribute(Qt::WA_DeleteOnClose);
    const QIcon imagem = style()->standardIcon(QStyle::SP_FileIcon);
    for (const ItemLC101& i : ItensLC101()) {
        auto* item = new QTreeWidgetItem(ui->ListView2, {QString::fromUtf8(i.anexo), QString::fromUtf8(i.demonstrativo)});
        item->setIcon(0, imagem);
    }
    ui->ListView2->setColumnWidth(0, 180);
    ui->ListView2->setColumnWidth(1, 600);
    connect(ui->ListView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { ListView2Click(ui->ListView2->indexOfTopLevelItem(i)); });
}

TfrmPE_LC101::~TfrmPE_LC101()
{
    if (frmPE_LC101 == this)
        frmPE_LC101 = nullptr;
}

void TfrmPE_LC101::defineMes(int linha)
{
    ui->cbMesRef->setCurrentIndex(linha);
}

bool TfrmPE_LC101::marcado(int item) const
{
    const QTreeWidgetItem* linha = ui->ListView2->topLevelItem(item);
    return linha && linha->data(0, kMarcado).toBool();
}

void TfrmPE_LC101::ListView2Click(int item)
{
    // The test is on the combo's text, so the empty first row counts as no month.
    if (ui->cbMesRef->currentText().isEmpty()) {
        platform::ui::MessageBoxRequest caixa;
        caixa.title = QStringLiteral("Atenção");
        caixa.text = QStringLiteral("Escolha o Mês de Referência !");
        caixa.icon = platform::ui::Icon::Information;
        platform::ui::showMessage(caixa, this);
        return;
    }
    QTreeWidgetItem* linha = ui->ListView2->topLevelItem(item);
    // An index outside the list, or a missing exercise connection, ends the click silently, with
    // no message and no mark.
    if (!linha || !m_conexao)
        return;
    SaidaLC101 saida;
    saida.janela = this;
    saida.pastaDados = m_pastaDados;
    saida.pastaModelos = PastaModelosInstalacao();
    // Created before the run and queried after it, so the mark depends on what this run produced.
    const ObservaSaidas saidas;
    {
        TFrmAguardeAnexo aguarde(QStringLiteral("Aguarde !!!"), this);
        aguarde.show();
        aguarde.repaint();
        // Lets the wait window paint while keyboard and mouse input is held back, so no second
        // click reaches the list during the run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ExecutaLC101(item, ui->cbMesRef->currentText(), *m_conexao, m_anterior, saida);
    }
    // A run without output leaves the row as it was; an earlier mark is kept.
    if (!saidas.houve())
        return;
    linha->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
    linha->setData(0, kMarcado, true);
}

} // namespace reports
