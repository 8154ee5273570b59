#include "platform/ui/celleditor.h"

#include <QLineEdit>
#include <QPair>
#include <QPointer>

#include <limits>

#include "platform/packet.h"
#include "platform/typedinput.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"

namespace platform::ui {

namespace {

enum class Celula { Outra, Valor, Inteiro, Data };

Celula tipoDaCelula(const QModelIndex& index)
{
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
    case FieldType::Date:
        return Celula::Data;
    default:
        return Celula::Outra;
    }
}

void recusa(const QString& texto, QWidget* editor)
{
    RecusaAposEdicao(editor->window(), QString::fromUtf8("Atenção"), texto);
}

// The whole numbers a field of the type holds.
QPair<qint64, qint64> limiteDoCampo(const QModelIndex& index)
{
    switch (FieldType(index.data(PapelTipoCampo).toInt())) {
    case FieldType::SmallInt:
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case FieldType::LargeInt:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    default:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }
}

// The amounts the cell's column takes.
AmountLimits limitesDoValor(const QModelIndex& index)
{
    const QVariantList l = index.data(PapelLimitesValor).toList();
    return l.size() == 2 ? AmountLimits{l[0].toDouble(), l[1].toDouble()} : AmountLimits{};
}

// Reads a typed amount or whole number within the cell's limits; an empty
// text is no value. Answers the refusal's message, empty when the text was
// read.
QString leNumero(Celula tipo, const QString& digitado, const QModelIndex& index, QVariant& valor)
{
    if (digitado.trimmed().isEmpty()) {
        valor = QVariant();
        return {};
    }
    if (tipo == Celula::Valor) {
        double v = 0;
        const QString recusa = AmountRefusal(digitado, limitesDoValor(index), &v);
        if (recusa.isEmpty())
            valor = v;
        return recusa;
    }
    const QPair<qint64, qint64> limite = limiteDoCampo(index);
    qint64 n = 0;
    const QString recusa = WholeNumberRefusal(digitado, limite.first, limite.second, &n);
    if (recusa.isEmpty())
        valor = n;
    return recusa;
}

void gravaNumero(Celula tipo, QLineEdit* edit, QAbstractItemModel* model, const QModelIndex& index)
{
    if (!edit->isModified())
        return;
    QVariant valor;
    const QString recusada = leNumero(tipo, edit->text(), index, valor);
    if (!recusada.isEmpty()) {
        recusa(recusada, edit);
        return;
    }
    model->setData(index, valor, Qt::EditRole);
}

void gravaData(DateEditVazio* edit, QAbstractItemModel* model, const QModelIndex& index)
{
    QDate data;
    if (!edit->leTexto(data)) {
        recusa(MensagemDataInvalida(edit->text()), edit);
        return;
    }
    const QVariant antes = index.data(PapelValorCampo);
    if (data == (antes.isNull() ? QDate() : antes.toDate()))
        return;
    model->setData(index, data.isValid() ? QVariant(data) : QVariant(), Qt::EditRole);
}

} // namespace

void RecusaAposEdicao(QWidget* janela, const QString& titulo, const QString& texto)
{
    QPointer<QWidget> alvo = janela;
    QMetaObject::invokeMethod(
        alvo, [alvo, titulo, texto] { warning(titulo, texto, alvo); }, Qt::QueuedConnection);
}

QWidget* DelegadoEdicao::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    switch (tipoDaCelula(index)) {
    case Celula::Valor:
    case Celula::Inteiro: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        return edit;
    }
    case Celula::Data: {
        auto* edit = new DateEditVazio(parent);
        edit->setConfirmaAoSair(false);
        edit->setFrame(false);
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
    case Celula::Inteiro: {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.data(Qt::DisplayRole).toString());
        edit->selectAll();
        return;
    }
    case Celula::Data: {
        const QVariant valor = index.data(PapelValorCampo);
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
    const Celula tipo = tipoDaCelula(index);
    switch (tipo) {
    case Celula::Valor:
    case Celula::Inteiro:
        gravaNumero(tipo, static_cast<QLineEdit*>(editor), model, index);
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
