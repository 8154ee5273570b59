/*
 * Picks, fills and reads back each grid cell's editor by the field type the model reports through
 * PapelTipoCampo: amounts, whole numbers and texts get a frameless line edit, dates a
 * DateEditVazio, anything else Qt's own editor. createEditor, setEditorData and setModelData each
 * ask tipoDaCelula, so for one cell they agree on the editor's class and their static_casts match
 * what createEditor built. A refused value is never written. Its message goes through
 * RecusaAposEdicao, queued to open once the grid has closed the editor.
 */
#include "platform/ui/celleditor.h"

#include <QLineEdit>
#include <QPointer>

#include "platform/packet.h"
#include "platform/typedinput.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"

namespace platform::ui {

namespace {

// Outra covers a cell whose model tells no type and any FieldType not listed below; those cells
// fall to Qt's editor.
enum class Celula { Outra, Valor, Inteiro, Texto, Data };

Celula tipoDaCelula(const QModelIndex& index)
{
    // An invalid variant means the model gave no type for this cell (ModeloDataSet gives none
    // while its dataset is closed or the column has no field).
    const QVariant tipo = index.data(PapelTipoCampo);
    if (!tipo.isValid())
        return Celula::Outra;
    switch (FieldType(tipo.toInt())) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd:
        return Celula::Valor;
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
        return Celula::Inteiro;
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::WideString:
        return Celula::Texto;
    case FieldType::Date:
        return Celula::Data;
    default:
        return Celula::Outra;
    }
}

// The message opens over the editor's top-level window, not over the editor that is about to be
// closed.
void recusa(const QString& texto, QWidget* editor)
{
    RecusaAposEdicao(editor->window(), QString::fromUtf8("Atenção"), texto);
}

// What the cell's field and column take; a model that tells nothing gives
// the storage of the cell's type.
TypedField digitacaoDaCelula(const QModelIndex& index)
{
    const QVariant campo = index.data(PapelDigitacao);
    // Without a TypedField from the model, a default one carrying only the cell's type is built,
    // so TypedRefusal checks against that type's storage with an empty rule.
    if (campo.canConvert<TypedField>())
        return campo.value<TypedField>();
    TypedField f;
    f.storage.type = FieldType(index.data(PapelTipoCampo).toInt());
    return f;
}

// Reads a typed amount, whole number or text within what the cell takes;
// an empty amount or number is no value. Writes the value unless refused,
// then tells the refusal.
void gravaDigitado(QLineEdit* edit, QAbstractItemModel* model, const QModelIndex& index)
{
    // An editor the user did not change writes nothing, so opening and leaving a cell never writes
    // its value back from its displayed text.
    if (!edit->isModified())
        return;
    const TypedField campo = digitacaoDaCelula(index);
    QVariant valor;
    // An empty answer means the text was accepted and valor was filled; anything else is the
    // message telling the refusal.
    const QString recusada = TypedRefusal(edit->text(), campo.storage, campo.rule, &valor);
    if (!recusada.isEmpty()) {
        recusa(recusada, edit);
        return;
    }
    model->setData(index, valor, Qt::EditRole);
}

void gravaData(DateEditVazio* edit, QAbstractItemModel* model, const QModelIndex& index)
{
    QDate data;
    // leTexto accepts a field without digits as a null date, so emptying a date cell is not
    // refused.
    if (!edit->leTexto(data)) {
        recusa(MensagemDataInvalida(edit->text()), edit);
        return;
    }
    const QVariant antes = index.data(PapelValorCampo);
    // Compared with the stored value, not the shown text: a null stored value and an emptied field
    // are both an invalid QDate, so nothing is written.
    if (data == (antes.isNull() ? QDate() : antes.toDate()))
        return;
    // An emptied field is written as a null QVariant, which clears the field.
    model->setData(index, data.isValid() ? QVariant(data) : QVariant(), Qt::EditRole);
}

} // namespace

void RecusaAposEdicao(QWidget* janela, const QString& titulo, const QString& texto)
{
    QPointer<QWidget> alvo = janela;
    // Queued through the event loop, so the box opens only after setModelData has returned and the
    // grid has closed the editor.
    QMetaObject::invokeMethod(
        alvo, [alvo, titulo, texto] { warning(titulo, texto, alvo); }, Qt::QueuedConnection);
}

QWidget* DelegadoEdicao::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    switch (tipoDaCelula(index)) {
    case Celula::Valor:
    case Celula::Inteiro:
    case Celula::Texto: {
        // No length limit: a text longer than the field is refused, never cut.
        auto* edit = new QLineEdit(parent);
        // Frameless so the edit fits inside the cell's rectangle.
        edit->setFrame(false);
        return edit;
    }
    case Celula::Data: {
        auto* edit = new DateEditVazio(parent);
        // The date field checks nothing on its own focus-out, Tab or Enter; gravaData reads and
        // refuses the text instead, so the grid can close the editor without the field taking the
        // focus back.
        edit->setConfirmaAoSair(false);
        edit->setFrame(false);
        // Lifts the width cap the field sets in its constructor (about twice a date's width), so
        // the editor fills the cell.
        edit->setMaximumWidth(QWIDGETSIZE_MAX);
        return edit;
    }
    case Celula::Outra:
        break;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void DelegadoEdicao::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    switch (tipoDaCelula(index)) {
    case Celula::Valor:
    case Celula::Inteiro:
    case Celula::Texto: {
        auto* edit = static_cast<QLineEdit*>(editor);
        // Starts from the text as the grid shows it, selected so the first key typed replaces it.
        edit->setText(index.data(Qt::DisplayRole).toString());
        edit->selectAll();
        return;
    }
    case Celula::Data: {
        const QVariant valor = index.data(PapelValorCampo);
        // Dates start from the stored value; a null one shows an empty field.
        static_cast<DateEditVazio*>(editor)->setData(valor.isNull() ? QDate() : valor.toDate());
        return;
    }
    case Celula::Outra:
        break;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DelegadoEdicao::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    switch (tipoDaCelula(index)) {
    case Celula::Valor:
    case Celula::Inteiro:
    case Celula::Texto:
        gravaDigitado(static_cast<QLineEdit*>(editor), model, index);
        return;
    case Celula::Data:
        gravaData(static_cast<DateEditVazio*>(editor), model, index);
        return;
    case Celula::Outra:
        break;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace platform::ui
