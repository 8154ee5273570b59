#pragma once
// Data-aware controls: a line edit, an empty-able date edit, a combo box with
// stored values, a memo or a check box bound to a field of a client dataset.
// The control shows the field of the current record, writes what the user
// types into the edit buffer while the dataset is inserting or editing, and
// is read-only otherwise. The binding belongs to the control (freed with it)
// and marks it with the property "campo", which the browse and edit states
// of a form read.
//
//   ligaCampo(ui->DBEdit2, dm->cdsAGENTE, "NOME");
//   ligaCombo(ui->cbTipo, dm->cdsAGENTE, "TIPO", {{"PREFEITO", "1"}, ...});
//   ligaCheck(ui->ckAtivo, dm->cdsRESPO, "ATIVO", "N", "S");

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/typedinput.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {
class ClientDataSet;
}

namespace platform::ui {

class DateEditVazio;
class LigacaoDados;

// Shown text and stored value of a combo item.
using ItemCombo = QPair<QString, QString>;

class VinculoCampo : public QObject {
    Q_OBJECT
public:
    VinculoCampo(QWidget* controle, ClientDataSet& dataset, const QString& campo);
    QString campo() const { return m_campo; }
    ClientDataSet& dataset() const { return m_dataset; }
    // The user types into the control (a label or a key only shown: no).
    virtual bool digitavel() const { return true; }
    // Shows the field again (the dataset calls it on every change).
    void mostra();

protected:
    // Writes a value typed by the user; ignored unless the dataset is
    // inserting or editing, or while the control is being filled.
    void grava(const QVariant& valor);
    virtual void mostraValor(const QVariant& valor, bool ativo) = 0;
    virtual void segueEstado(bool editando) = 0;

    QPointer<QWidget> m_controle;
    ClientDataSet& m_dataset;
    LigacaoDados* m_ligacao;

private:
    QString m_campo;
    bool m_preenchendo = false;
    bool m_gravando = false;
};

// The edit takes what the field holds (digitacao.h): a text longer than
// the field, a number or amount beyond its storage is refused as typed,
// never cut.
VinculoCampo* ligaCampo(QLineEdit* edit, ClientDataSet& dataset, const QString& campo);
// A field the court's layout takes less of than the field holds: a code
// written without a sign, or narrower than its column.
VinculoCampo* ligaCampo(QLineEdit* edit, ClientDataSet& dataset, const QString& campo, const TypedRule& regra);
// The typed text goes through `paraCampo` before it is stored (a CPF typed
// with its punctuation kept as its digits); the screen sets the edit's
// length limit, the field's size no longer does.
VinculoCampo* ligaCampo(QLineEdit* edit, ClientDataSet& dataset, const QString& campo,
                        std::function<QString(const QString&)> paraCampo);
// A field the user never types into (a key the database assigns): shown in
// every state, read-only, out of the tab and Enter order, and left alone by
// the browse and edit states of the form.
VinculoCampo* ligaSomenteLeitura(QLineEdit* edit, ClientDataSet& dataset, const QString& campo);
VinculoCampo* ligaCampo(DateEditVazio* edit, ClientDataSet& dataset, const QString& campo);
VinculoCampo* ligaCampo(QPlainTextEdit* memo, ClientDataSet& dataset, const QString& campo);
VinculoCampo* ligaCombo(QComboBox* combo, ClientDataSet& dataset, const QString& campo,
                        const QList<ItemCombo>& itens);
// `marcado` is stored when the box is ticked, `desmarcado` when cleared; a
// value that is neither (null included) shows the box cleared.
VinculoCampo* ligaCheck(QCheckBox* check, ClientDataSet& dataset, const QString& campo,
                        const QString& marcado, const QString& desmarcado);

} // namespace platform::ui

class QLabel;
namespace platform::ui {
// A label showing a field of the current record (read only).
VinculoCampo* ligaRotulo(QLabel* rotulo, ClientDataSet& dataset, const QString& campo);
} // namespace platform::ui
