#include "platform/ui/digitacao.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include "platform/ui/messagebox.h"

namespace platform::ui {

namespace {

const char* const kDigitacao = "digitacao";
// QLineEdit's own length limit, which cuts nothing a user types.
constexpr int kSemLimite = 32767;

bool ehValor(FieldType tipo)
{
    return tipo == FieldType::Float || tipo == FieldType::Currency || tipo == FieldType::Bcd;
}

// Tells a refusal once the key that caused it is handled. While the box is
// open the edit, which loses the focus to it, says nothing: a code still
// being typed is not taken for one the user left (looked up, picked).
void avisa(QLineEdit* edit, const QString& recusa)
{
    QPointer<QLineEdit> alvo = edit;
    QMetaObject::invokeMethod(
        edit,
        [alvo, recusa] {
            if (!alvo)
                return;
            const bool calado = alvo->blockSignals(true);
            warning(QString::fromUtf8("Atenção"), recusa, alvo->window());
            if (alvo)
                alvo->blockSignals(calado);
        },
        Qt::QueuedConnection);
}

// Codes and texts: a change that the field does not take is refused before
// it reaches the edit (the line edit undoes it and reports inputRejected).
// An amount is judged as a whole when the edit is left: "1," on the way to
// "1,50" is not refused.
class ValidadorDigitacao : public QValidator {
public:
    ValidadorDigitacao(QLineEdit* edit, TypedField campo) : QValidator(edit), m_edit(edit), m_campo(std::move(campo))
    {
        // A value set by the program is shown as it is; only what the user
        // types or pastes is told.
        connect(edit, &QLineEdit::inputRejected, this, [this] {
            if (m_edit->hasFocus() && !m_recusa.isEmpty())
                avisa(m_edit, m_recusa);
        });
    }

    State validate(QString& input, int&) const override
    {
        m_recusa.clear();
        // An edit is emptied on the way to another value: whether its field
        // may stay empty is asked when the record is saved.
        if (ehValor(m_campo.storage.type) || input.isEmpty())
            return Acceptable;
        // A sign alone starts a whole number that may take one.
        const QString t = input.trimmed();
        if (!m_campo.rule.noSign && (t == QLatin1String("-") || t == QLatin1String("+")))
            return Intermediate;
        m_recusa = TypedRefusal(input, m_campo.storage, m_campo.rule);
        return m_recusa.isEmpty() ? Acceptable : Invalid;
    }

private:
    QLineEdit* m_edit;
    TypedField m_campo;
    mutable QString m_recusa;
};

// The amount of an edit, read when it is left: refused, the edit shows again
// what it held when the user entered it.
class ValorAoSair : public QObject {
public:
    ValorAoSair(QLineEdit* edit) : QObject(edit), m_edit(edit), m_entrada(edit->text())
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            const std::optional<TypedField> campo = digitacaoDeclarada(m_edit);
            const QString recusa = campo ? TypedRefusal(m_edit->text(), campo->storage, campo->rule) : QString();
            if (recusa.isEmpty()) {
                m_entrada = m_edit->text();
                return;
            }
            m_edit->setText(m_entrada);
            avisa(m_edit, recusa);
        });
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            m_entrada = m_edit->text();
        return QObject::eventFilter(objeto, evento);
    }

private:
    QLineEdit* m_edit;
    QString m_entrada;
};

} // namespace

void declaraDigitacao(QLineEdit* edit, const TypedField& campo)
{
    const bool novo = !edit->property(kDigitacao).isValid();
    edit->setProperty(kDigitacao, QVariant::fromValue(campo));
    // The validator refuses, with a message, what a length limit would cut.
    edit->setMaxLength(kSemLimite);
    delete dynamic_cast<const ValidadorDigitacao*>(edit->validator());
    edit->setValidator(new ValidadorDigitacao(edit, campo));
    if (novo && ehValor(campo.storage.type))
        new ValorAoSair(edit);
}

TypedField codigoNumerico(int algarismos)
{
    return {{FieldType::Integer, 0, 0}, CodeRule(algarismos)};
}

TypedField codigoTexto(int largura)
{
    return {{FieldType::String, largura, 0}, CodeRule()};
}

std::optional<TypedField> digitacaoDeclarada(const QWidget* edit)
{
    const QVariant campo = edit ? edit->property(kDigitacao) : QVariant();
    if (!campo.canConvert<TypedField>())
        return std::nullopt;
    return campo.value<TypedField>();
}

bool leDigitado(const QLineEdit* edit, QVariant& valor)
{
    const std::optional<TypedField> campo = digitacaoDeclarada(edit);
    if (!campo) {
        valor = edit->text();
        return true;
    }
    return TypedRefusal(edit->text(), campo->storage, campo->rule, &valor).isEmpty();
}

bool leNaSaida(const QLineEdit* edit)
{
    const std::optional<TypedField> campo = digitacaoDeclarada(edit);
    return campo && ehValor(campo->storage.type);
}

} // namespace platform::ui
