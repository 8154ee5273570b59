#pragma once
// A Qt face of a client dataset's listeners: data-aware controls and grids
// connect to its signals instead of to the dataset's single handlers, so any
// number of them can follow one dataset.

#include <QObject>
#include <QString>

namespace platform {
class ClientDataSet;
class Field;
}

namespace platform::ui {

class LigacaoDados : public QObject {
    Q_OBJECT
public:
    LigacaoDados(ClientDataSet& dataset, QObject* parent = nullptr);
    ~LigacaoDados() override;
    ClientDataSet& dataset() const { return m_dataset; }
    bool editando() const;   // inserting or editing

signals:
    void abriu();
    void fechou();
    void moveuRegistro();
    void mudouEstado();
    void mudouCampo(const QString& campo);
    void mudouDados();
    // Any of the above: what a control showing the current record needs.
    void mudou();

private:
    ClientDataSet& m_dataset;
    int m_id;
    bool m_vivo = true;   // false once the dataset was destroyed
};

} // namespace platform::ui
