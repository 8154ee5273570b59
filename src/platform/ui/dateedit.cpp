#include "platform/ui/dateedit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform::ui {

QDate DateEditVazio::sentinela()
{
    return QDate(1752, 9, 14);
}

DateEditVazio::DateEditVazio(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat("dd/MM/yyyy");
    setCalendarPopup(true);
    setMinimumDate(sentinela());
    setSpecialValueText(QStringLiteral(" "));
    limpa();
}

QDate DateEditVazio::data() const
{
    return vazio() ? QDate() : date();
}

bool DateEditVazio::vazio() const
{
    return date() == sentinela();
}

void DateEditVazio::setData(const QDate& d)
{
    setDate(d.isValid() ? d : sentinela());
}

void DateEditVazio::limpa()
{
    setDate(sentinela());
}

void DateEditVazio::keyPressEvent(QKeyEvent* event)
{
    const bool apaga = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (apaga && lineEdit()->selectedText() == lineEdit()->text()) {
        limpa();
        return;
    }
    // A separator typed right after the edit moved past one by itself (two
    // digits fill a section) is the same step: swallowing it keeps
    // "15/03/2024" from skipping the month.
    if (event->text() == QStringLiteral("/")) {
        const int cursor = lineEdit()->cursorPosition();
        if (cursor > 0 && lineEdit()->text().at(cursor - 1) == u'/')
            return;
    }
    // The typed digits fill the sections in order, day first.
    if (vazio() && !isReadOnly() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        setDate(QDate::currentDate());
        setCurrentSection(QDateTimeEdit::DaySection);
        lineEdit()->setSelection(0, 2);
    }
    QDateEdit::keyPressEvent(event);
}

void DateEditVazio::mousePressEvent(QMouseEvent* event)
{
    // The calendar of an empty edit opens on today, not on the empty marker,
    // and what is typed next starts at the day, wherever the click fell.
    const bool estavaVazio = vazio() && !isReadOnly() && isEnabled();
    if (estavaVazio)
        setDate(QDate::currentDate());
    QDateEdit::mousePressEvent(event);
    if (estavaVazio)
        setSelectedSection(QDateTimeEdit::DaySection);
}

} // namespace platform::ui
