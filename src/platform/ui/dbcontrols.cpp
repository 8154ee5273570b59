/*
 * Binds widgets to a field of a ClientDataSet, with one subclass of VinculoCampo for each kind of
 * control, each made by a liga* function and owned by its control. A change reported by
 * LigacaoDados calls mostra, which reads the field of the current record, passes it to the
 * subclass's mostraValor and then lets segueEstado make the control follow the editing state. The
 * control's own change signals call grava, which writes into the field only while the dataset is
 * editing. The flags m_preenchendo and m_gravando keep each direction from setting off the other.
 */
#include "platform/ui/dbcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/dataset/clientdataset.h"
#include "platform/errors.h"
#include "platform/ui/datalink.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/formstate.h"

namespace platform::ui {

VinculoCampo::VinculoCampo(QWidget* controle, ClientDataSet& dataset, const QString& campo)
    : QObject(controle), m_controle(controle), m_dataset(dataset), m_ligacao(new LigacaoDados(dataset, this)),
      m_campo(campo)
{
    // Read by the form's browse and edit states to find the bound controls; VinculoRotulo clears
    // it again.
    controle->setProperty("campo", campo);
    connect(m_ligacao, &LigacaoDados::mudou, this, &VinculoCampo::mostra);
}

void VinculoCampo::mostra()
{
    // A destroyed control shows nothing. While grava is writing, a change the dataset reports does
    // not fill again the control the user is typing into.
    if (!m_controle || m_gravando)
        return;
    // Setting the control's text, date or index emits its change signals; while this flag is set,
    // grava ignores them.
    m_preenchendo = true;
    // With an inactive dataset or an unknown field, the subclass gets a null value with ativo
    // false, so the control shows empty.
    const Field* f = m_dataset.Active() ? m_dataset.FindField(m_campo) : nullptr;
    mostraValor(f ? f->Value() : QVariant(), f != nullptr);
    segueEstado(m_ligacao->editando());
    m_preenchendo = false;
}

void VinculoCampo::grava(const QVariant& valor)
{
    // Outside insert or edit, what the user does to the control is not written.
    if (m_preenchendo || !m_ligacao->editando())
        return;
    Field* f = m_dataset.FindField(m_campo);
    if (!f)
        return;
    m_gravando = true;
    try {
        f->setValue(valor);
    } catch (const Error&) {
        // Text that does not convert to the field's type is not written; the
        // field keeps its last good value.
    }
    // Reset after the try, so a refused value does not leave mostra skipped for good.
    m_gravando = false;
}

namespace {

class VinculoEdit : public VinculoCampo {
public:
    VinculoEdit(QLineEdit* e, ClientDataSet& ds, const QString& campo,
                std::function<QString(const QString&)> paraCampo = {}, TypedRule regra = {})
        : VinculoCampo(e, ds, campo), m_edit(e), m_paraCampo(std::move(paraCampo)), m_regra(std::move(regra))
    {
        // What the field does not take is not written: it keeps its last
        // good value. An amount is written once the edit is left.
        connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
            // With paraCampo, each change writes the converted text. Otherwise a code or text is
            // written at each key, and an amount waits for editingFinished.
            if (m_paraCampo)
                grava(m_paraCampo(t));
            else if (!leNaSaida(m_edit))
                gravaDigitado();
        });
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!m_paraCampo && leNaSaida(m_edit))
                gravaDigitado();
        });
        // Called here and not in the base constructor, because mostraValor is pure virtual until
        // the subclass is built; every subclass does the same.
        mostra();
    }

protected:
    void mostraValor(const QVariant& valor, bool ativo) override
    {
        const Field* f = ativo ? m_dataset.FindField(campo()) : nullptr;
        // What the field takes is declared on the edit once it is known,
        // unless the screen stores the text converted (and limits it itself).
        if (f && !m_paraCampo && !m_declarado && digitavel(f->DataType())) {
            declaraDigitacao(m_edit, {{f->DataType(), f->Size(), f->def().scale}, m_regra});
            m_declarado = true;
        }
        // Shows the field's own AsString text, not valor, so the edit shows what the field writes
        // as its text.
        m_edit->setText(f ? f->AsString() : QString());
        Q_UNUSED(valor);
    }
    void segueEstado(bool editando) override { m_edit->setReadOnly(!editando); }

private:
    void gravaDigitado()
    {
        QVariant valor;
        // A text the declaration does not take is not written, and the field keeps its last value.
        if (leDigitado(m_edit, valor))
            grava(valor);
    }

    // Only these numeric and string types get a declaration; an edit for any other type takes any
    // text.
    static bool digitavel(FieldType tipo)
    {
        switch (tipo) {
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::Bcd:
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::LargeInt:
        case FieldType::String:
        case FieldType::FixedString:
        case FieldType::WideString:
            return true;
        default:
            return false;
        }
    }

    QLineEdit* m_edit;
    std::function<QString(const QString&)> m_paraCampo;
    TypedRule m_regra;
    bool m_declarado = false;
};

class VinculoExibicao : public VinculoCampo {
public:
    VinculoExibicao(QLineEdit* e, ClientDataSet& ds, const QString& campo) : VinculoCampo(e, ds, campo), m_edit(e)
    {
        // With no focus it is out of the Tab order, and its empty segueEstado keeps it read-only
        // in every state.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setProperty("estado", false);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, corSomenteLeitura);
        e->setPalette(p);
        mostra();
    }

    bool digitavel() const override { return false; }

protected:
    // Shows the raw value, with no declaration and no formatting by the field.
    void mostraValor(const QVariant& valor, bool) override { m_edit->setText(valor.toString()); }
    void segueEstado(bool) override {}

private:
    QLineEdit* m_edit;
};

class VinculoData : public VinculoCampo {
public:
    VinculoData(DateEditVazio* e, ClientDataSet& ds, const QString& campo) : VinculoCampo(e, ds, campo), m_edit(e)
    {
        connect(e, &DateEditVazio::dateChanged, this, [this] {
            const QDate d = m_edit->data();
            // An emptied field gives an invalid date, which is written as null. The setData call
            // in mostraValor also emits this signal, but only while m_preenchendo is set.
            grava(d.isValid() ? QVariant(d) : QVariant());
        });
        mostra();
    }

protected:
    void mostraValor(const QVariant& valor, bool) override
    {
        m_edit->setData(valor.isNull() ? QDate() : valor.toDate());
    }
    void segueEstado(bool editando) override { m_edit->setReadOnly(!editando); }

private:
    DateEditVazio* m_edit;
};

class VinculoMemo : public VinculoCampo {
public:
    VinculoMemo(QPlainTextEdit* e, ClientDataSet& ds, const QString& campo) : VinculoCampo(e, ds, campo), m_edit(e)
    {
        // The whole text is written at each change.
        connect(e, &QPlainTextEdit::textChanged, this, [this] { grava(m_edit->toPlainText()); });
        mostra();
    }

protected:
    void mostraValor(const QVariant& valor, bool) override { m_edit->setPlainText(valor.toString()); }
    void segueEstado(bool editando) override { m_edit->setReadOnly(!editando); }

private:
    QPlainTextEdit* m_edit;
};

class VinculoCombo : public VinculoCampo {
public:
    VinculoCombo(QComboBox* c, ClientDataSet& ds, const QString& campo, const QList<ItemCombo>& itens)
        : VinculoCampo(c, ds, campo), m_combo(c)
    {
        c->clear();
        for (const ItemCombo& item : itens)
            c->addItem(item.first, item.second);
        // Connected after the items are added, so filling the list writes nothing.
        connect(c, &QComboBox::currentIndexChanged, this, [this](int i) {
            // An index of -1 means no item is selected, which stores null.
            grava(i < 0 ? QVariant() : m_combo->itemData(i));
        });
        mostra();
    }

protected:
    void mostraValor(const QVariant& valor, bool) override
    {
        // Matched after trimming, so a padded "1 " selects the item stored as "1". A value not in
        // the list gives -1, and the combo shows no item.
        m_combo->setCurrentIndex(valor.isNull() ? -1 : m_combo->findData(valor.toString().trimmed()));
    }
    void segueEstado(bool) override {}   // enabled and disabled by the form's state

private:
    QComboBox* m_combo;
};

class VinculoCheck : public VinculoCampo {
public:
    VinculoCheck(QCheckBox* c, ClientDataSet& ds, const QString& campo, QString marcado, QString desmarcado)
        : VinculoCampo(c, ds, campo), m_check(c), m_marcado(std::move(marcado)), m_desmarcado(std::move(desmarcado))
    {
        // clicked comes only from the user, not from setChecked, so mostraValor never writes back.
        connect(c, &QCheckBox::clicked, this, [this](bool ligado) { grava(ligado ? m_marcado : m_desmarcado); });
        mostra();
    }

protected:
    void mostraValor(const QVariant& valor, bool) override
    {
        // Any value other than marcado, null included, shows the box cleared.
        m_check->setChecked(valor.toString().trimmed() == m_marcado);
    }
    void segueEstado(bool) override {}

private:
    QCheckBox* m_check;
    QString m_marcado;
    QString m_desmarcado;
};

class VinculoRotulo : public VinculoCampo {
public:
    VinculoRotulo(QLabel* r, ClientDataSet& ds, const QString& campo) : VinculoCampo(r, ds, campo), m_rotulo(r)
    {
        // Clears the mark the base constructor set, so the form's states do not treat the label as
        // an input.
        r->setProperty("campo", QVariant());   // not an input control
        mostra();
    }

    bool digitavel() const override { return false; }

protected:
    void mostraValor(const QVariant& valor, bool) override { m_rotulo->setText(valor.toString().trimmed()); }
    void segueEstado(bool) override {}

private:
    QLabel* m_rotulo;
};

} // namespace

// Each binding is a child of its control and is freed with it, so callers do not delete the
// pointer they get back.
VinculoCampo* ligaRotulo(QLabel* rotulo, ClientDataSet& dataset, const QString& campo)
{
    return new VinculoRotulo(rotulo, dataset, campo);
}

VinculoCampo* ligaCampo(QLineEdit* edit, ClientDataSet& dataset, const QString& campo)
{
    return new VinculoEdit(edit, dataset, campo);
}

VinculoCampo* ligaCampo(QLineEdit* edit, ClientDataSet& dataset, const QString& campo,
                        std::function<QString(const QString&)> paraCampo)
{
    return new VinculoEdit(edit, dataset, campo, std::move(paraCampo));
}

VinculoCampo* ligaCampo(QLineEdit* edit, ClientDataSet& dataset, const QString& campo, const TypedRule& regra)
{
    // An empty paraCampo keeps the typing declaration, which is now narrowed by regra.
    return new VinculoEdit(edit, dataset, campo, {}, regra);
}

VinculoCampo* ligaSomenteLeitura(QLineEdit* edit, ClientDataSet& dataset, const QString& campo)
{
    return new VinculoExibicao(edit, dataset, campo);
}

VinculoCampo* ligaCampo(DateEditVazio* edit, ClientDataSet& dataset, const QString& campo)
{
    return new VinculoData(edit, dataset, campo);
}

VinculoCampo* ligaCampo(QPlainTextEdit* memo, ClientDataSet& dataset, const QString& campo)
{
    return new VinculoMemo(memo, dataset, campo);
}

VinculoCampo* ligaCombo(QComboBox* combo, ClientDataSet& dataset, const QString& campo, const QList<ItemCombo>& itens)
{
    return new VinculoCombo(combo, dataset, campo, itens);
}

VinculoCampo* ligaCheck(QCheckBox* check, ClientDataSet& dataset, const QString& campo, const QString& marcado,
                        const QString& desmarcado)
{
    return new VinculoCheck(check, dataset, campo, marcado, desmarcado);
}

} // namespace platform::ui
