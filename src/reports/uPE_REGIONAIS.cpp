/*
 * Builds the regional selector window. The constructor lists ItensRegionais in ListView3 with
 * alternating row colours and sets abreItem to call the clicked entry's abre with this form and
 * its connection. ListView3Click checks the index, refuses a month-less click for items that need
 * a month, runs abreItem, and calls marca when ObservaSaidas saw an output. Marks live in the
 * kPapelMarcado role, which marcado reads back.
 */
#include "reports/uPE_REGIONAIS.h"

#include <QStyle>
#include <QTreeWidgetItem>

#include "platform/ui/messagebox.h"
#include "reports/SaidaFeita.h"
#include "reports/uTabelaRegionais.h"
#include "ui_uPE_REGIONAIS.h"

reports::TfrmPE_REGIONAIS* frmPE_REGIONAIS = nullptr;

namespace reports {

// Shared with the header so that tests can compare the refusal text.
const QString kMsgMesRegional = QStringLiteral("Escolha o Mês de Referência !");

namespace {

// Rows 0, 2, 4 ... take the first colour; rows 1, 3, 5 ... take the second.
const QColor kLinhaParRegionais(0xEF, 0xEF, 0xE6);
const QColor kLinhaImparRegionais(0xF7, 0xF7, 0xEF);
// Item data role that records a successful run, separately from the icon.
constexpr int kPapelMarcado = Qt::UserRole + 1;

} // namespace

TfrmPE_REGIONAIS::TfrmPE_REGIONAIS(QWidget* parent, platform::Connection* conexao)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmPE_REGIONAIS>()), m_conexao(conexao)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    const QIcon imagem = style()->standardIcon(QStyle::SP_FileIcon);
    const auto& itens = ItensRegionais();
    for (int i = 0; i < int(itens.size()); ++i) {
        auto* item = new QTreeWidgetItem(ui->ListView3, {QString::fromUtf8(itens[i].anexo),
                                                         QString::fromUtf8(itens[i].demonstrativo)});
        item->setIcon(0, imagem);
        const QColor fundo = i % 2 == 0 ? kLinhaParRegionais : kLinhaImparRegionais;
        item->setBackground(0, fundo);
        item->setBackground(1, fundo);
    }
    ui->ListView3->setColumnWidth(0, 180);
    ui->ListView3->setColumnWidth(1, 600);
    // The default run looks up ItensRegionais by row index, so list rows and catalogue entries
    // must keep the same order. A test can replace abreItem after construction.
    abreItem = [this](int item, int mes, const QString& textoMes) {
        ItensRegionais()[std::size_t(item)].abre(this, m_conexao, mes, textoMes);
    };
    connect(ui->ListView3, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { ListView3Click(ui->ListView3->indexOfTopLevelItem(i)); });
}

TfrmPE_REGIONAIS::~TfrmPE_REGIONAIS()
{
    if (frmPE_REGIONAIS == this)
        frmPE_REGIONAIS = nullptr;
}

void TfrmPE_REGIONAIS::ListView3Click(int item)
{
    // This range check guards both the semMes lookup and abreItem, which index the catalogue
    // unchecked.
    if (item < 0 || item >= ui->ListView3->topLevelItemCount())
        return;
    // The combo index serves as the month, with 0 meaning none chosen. The index and its text go
    // to the item together.
    const int mes = ui->cbMesRef->currentIndex();
    // Items flagged semMes still run at index 0, and receive month 0 with the empty text.
    if (mes == 0 && !ItensRegionais()[std::size_t(item)].semMes) {
        // A refused click leaves the marks as they were.
        platform::ui::MessageBoxRequest caixa;
        caixa.title = QStringLiteral("Atenção");
        caixa.text = kMsgMesRegional;
        caixa.icon = platform::ui::Icon::Information;
        platform::ui::showMessage(caixa, this);
        return;
    }
    // Ticked only when the item's dialog printed or saved its sheet: not
    // after "Fechar", a refused period or a run that failed.
    const ObservaSaidas saidas;
    abreItem(item, mes, ui->cbMesRef->currentText());
    if (saidas.houve())
        marca(item);
}

void TfrmPE_REGIONAIS::marca(int item)
{
    // Sets both the icon and the role; an index without a row does nothing.
    if (QTreeWidgetItem* linha = ui->ListView3->topLevelItem(item)) {
        linha->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
        linha->setData(0, kPapelMarcado, true);
    }
}

void TfrmPE_REGIONAIS::defineMes(int mes)
{
    ui->cbMesRef->setCurrentIndex(mes);
}

bool TfrmPE_REGIONAIS::marcado(int item) const
{
    QTreeWidgetItem* linha = ui->ListView3->topLevelItem(item);
    // Out-of-range indexes report false because topLevelItem returns null.
    return linha && linha->data(0, kPapelMarcado).toBool();
}

} // namespace reports
