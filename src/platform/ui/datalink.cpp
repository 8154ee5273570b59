/*
 * Turns the dataset's listener callbacks into Qt signals: the constructor registers one listener,
 * each event emits its own signal and then mudou(), and the destructor removes the listener unless
 * the dataset reported its destruction first.
 */
#include "platform/ui/datalink.h"

#include "platform/dataset/clientdataset.h"

namespace platform::ui {

LigacaoDados::LigacaoDados(ClientDataSet& dataset, QObject* parent) : QObject(parent), m_dataset(dataset)
{
    m_id = dataset.AddListener([this](ClientDataSet&, DataSetEvent evento, Field* campo) {
        // Destroyed only marks the dataset gone, so the destructor and editando() stop touching
        // it; no signal is emitted.
        if (evento == DataSetEvent::Destroyed) {
            m_vivo = false;
            return;
        }
        switch (evento) {
        case DataSetEvent::Opened: emit abriu(); break;
        case DataSetEvent::Closed: emit fechou(); break;
        case DataSetEvent::Scrolled: emit moveuRegistro(); break;
        case DataSetEvent::StateChanged: emit mudouEstado(); break;
        case DataSetEvent::FieldChanged: emit mudouCampo(campo ? campo->FieldName() : QString()); break;
        case DataSetEvent::DataChanged: emit mudouDados(); break;
        case DataSetEvent::Destroyed: break;
        }
        emit mudou();
    });
}

LigacaoDados::~LigacaoDados()
{
    if (m_vivo)
        m_dataset.RemoveListener(m_id);
}

bool LigacaoDados::editando() const
{
    if (!m_vivo)
        return false;
    const DataSetState s = m_dataset.State();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

} // namespace platform::ui
