#pragma once
// A date edit that can be empty: an empty edit has no date (a null QDate).
// Delete or Backspace over the whole text empties it. Typing into an empty
// edit, or opening its calendar, starts from today's date.

#include <QDateEdit>

namespace platform::ui {

class DateEditVazio : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEditVazio(QWidget* parent = nullptr);
    QDate data() const;              // null when empty
    void setData(const QDate& data); // a null date empties it
    bool vazio() const;
    void limpa();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static QDate sentinela();
};

} // namespace platform::ui
