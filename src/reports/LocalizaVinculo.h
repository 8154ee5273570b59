#pragma once
// Link picker: the revenue/expense links (VINCODIGO) in a tree under their
// groups (VINGRUPO), all expanded. Choosing a link positions cdsLocVinculo
// on it; after the result OK (1) the opener reads vingrupo, vincodigo,
// vinGRUPONOME and vinCODIGONOME of its current record.

#include <QDialog>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

class QTreeWidgetItem;

namespace Ui {
class TFrmPesquisaVinculo;
}

namespace platform {
class Connection;
}

namespace reports {

extern const QString kMsgEscolhaVinculo;   // "Clique duas vezes sobre o grupo e escolha o vínculo!"

class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFrmPesquisaVinculo() override;

    platform::ClientDataSet cdsLocVinculo;

    // Loads the tree from the links of the database.
    void CARREGA();
    // Positions the dataset on the link of the selected node.
    void PEGA();
    // Selects a node as a click does (a group node: its first link).
    void clica(QTreeWidgetItem* no);
    QTreeWidgetItem* no(const QString& legenda) const;

    std::unique_ptr<Ui::TFrmPesquisaVinculo> ui;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    platform::Provider m_provider;
};

} // namespace reports

extern reports::TFrmPesquisaVinculo* FrmPesquisaVinculo;
