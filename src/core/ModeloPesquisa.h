#pragma once
// What the lookup dialogs share: a read-only table model over a client
// dataset (the current row of the grid is the dataset's current record) and
// the wiring of their grid (row colours, double-click confirms).

#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/db.h"

class QAbstractButton;

namespace platform::ui {
class GradeDados;
}

class ModeloPesquisa : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;      // the field name when empty
        bool destaque = false;   // bold, underlined, centred title
    };

    ModeloPesquisa(platform::ClientDataSet& dataset, QList<Coluna> colunas, QObject* parent = nullptr);

    // Reads the dataset again (after it was opened or closed).
    void Recarrega();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    platform::ClientDataSet& m_dataset;
    QList<Coluna> m_colunas;
};

struct CoresPesquisa {
    QColor impar;
    QColor par;
    QColor selecao;
};

// Puts the model on the grid: rows painted by record number, the selected
// row in `cores.selecao`, the grid's current row kept as the dataset's
// current record, a double-click presses `confirma`.
void LigaGradePesquisa(platform::ui::GradeDados* grade, ModeloPesquisa* modelo, platform::ClientDataSet& dataset,
                       const CoresPesquisa& cores, QAbstractButton* confirma);

// A lookup dialog: a client dataset over one statement, opened when the
// dialog is shown and closed when it is destroyed; the confirm button ends it
// with OK (1), Esc and the cancel button with Cancel (2), and the opener
// reads the current record of Dataset().
class TDialogoPesquisa : public QDialog {
    Q_OBJECT
public:
    // `conexao` empty: dm->Conexao.
    TDialogoPesquisa(QWidget* parent, platform::Connection* conexao, const QString& nomeDataset,
                     const QString& sql);
    ~TDialogoPesquisa() override;

    platform::ClientDataSet& Dataset() { return m_dataset; }
    void reject() override;

protected:
    void Liga(platform::ui::GradeDados* grade, QList<ModeloPesquisa::Coluna> colunas, const CoresPesquisa& cores,
              QAbstractButton* confirma, QAbstractButton* cancela);
    void showEvent(QShowEvent* event) override;

private:
    platform::Provider m_provider;
    platform::ClientDataSet m_dataset;
    ModeloPesquisa* m_modelo = nullptr;
};
