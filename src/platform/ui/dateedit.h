#pragma once
// The date field of every screen and grid: a text field with the short date
// mask ("  /  /    "), a button that opens a calendar, and no date at all
// when it is empty.
//
// What is typed is read as a whole when the field is left or Enter is
// pressed (in a grid, when the cell is left): "29022024", "29/02/2024" and "1/3/24" give a date; an impossible
// or incomplete date ("31/02/2024", "29/02") is refused with a message that
// names it, and the field keeps the text and the focus, for the user to
// correct it (its date stays the last one read until then); leaving it for a
// way out of the screen (platform/ui/saidas.h), or with the screen as it
// closes, reads nothing. Entering the
// field (Tab) and every click into it select its text, so typing replaces the
// date; Delete or Backspace over the whole text empties it.

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFocusEvent;

namespace platform::ui {

class DateEditVazio : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEditVazio(QWidget* parent = nullptr);
    QDate data() const;              // null when empty
    void setData(const QDate& data); // a null date empties it
    bool vazio() const;
    void limpa();
    // Reads the typed text now; false (after the message) when it was refused.
    bool confirma();
    // Reads the typed text without a message: true with the date (null when
    // the field is empty), false when the text is no date.
    bool leTexto(QDate& data) const;
    // Off for a grid's cell editor: the grid reads the text when the cell is
    // left (leTexto) and tells the refusal itself, after the editor closed.
    void setConfirmaAoSair(bool confirma) { m_confirmaAoSair = confirma; }
    // The calendar popup (also Alt+Down or F4); it opens on the field's date,
    // or on today when the field is empty.
    void abreCalendario();
    QCalendarWidget* calendario() const { return m_calendario; }

signals:
    // The field's date changed (null: emptied), typed or set.
    void dateChanged(const QDate& data);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool saiSemLer(const QFocusEvent* event) const;
    void mostra(const QDate& data);
    void muda(const QDate& data);
    void escolheNoCalendario(const QDate& data);

    QDate m_data;
    QCalendarWidget* m_calendario = nullptr;
    bool m_confirmando = false;
    bool m_devolvendo = false;   // the focus is being given back after a refusal
    bool m_confirmaAoSair = true;
    bool m_selecionaAoVoltar = false;   // a refused text is selected when the field takes the focus again
};

// The refusal of a typed date: "'31/02/2024' não é uma data válida. ...".
QString MensagemDataInvalida(const QString& digitado);

// Before an action that reads the date fields of `tela`: each one that
// shows a text that is no date (refused when it was left, or still being
// typed) is refused again, takes the cursor, and false is returned; the
// action then reads nothing. True when every field holds a date or nothing.
bool confirmaDatas(const QList<DateEditVazio*>& campos);
bool confirmaDatas(const QWidget* tela);

} // namespace platform::ui
