#include "platform/ui/periodfields.h"

#include <QLineEdit>
#include <QWidget>

#include "platform/typedinput.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"

namespace platform::ui {

namespace {

QDate dataDoCampo(const DateEditVazio* campo)
{
    QDate lida;
    return campo->leTexto(lida) ? lida : campo->data();
}

} // namespace

PeriodFields::PeriodFields(DateEditVazio* start, DateEditVazio* end, QWidget* screen)
    : QObject(screen), m_start(start), m_end(end), m_screen(screen)
{
    setObjectName(start->objectName() + QLatin1Char('-') + end->objectName());
}

QDate PeriodFields::startDate() const
{
    return dataDoCampo(m_start);
}

QDate PeriodFields::endDate() const
{
    return dataDoCampo(m_end);
}

QString PeriodFields::refusal() const
{
    return PeriodRefusal(startDate(), endDate());
}

bool PeriodFields::accept() const
{
    // A field that shows a text that is no date (refused when it was left,
    // or still being typed) stops the action, named: the period is never
    // read from a date the field no longer shows.
    if (!confirmaDatas({m_start, m_end}))
        return false;
    const QString recusa = refusal();
    if (recusa.isEmpty())
        return true;
    showMessage({QString::fromUtf8("Atenção"), recusa, Icon::Information, btOk, 0, {}}, m_screen);
    m_start->setFocus();
    return false;
}

void PeriodFields::checkOnLeavingEnd()
{
    connect(m_end, &QLineEdit::editingFinished, this, [this] { accept(); });
}

} // namespace platform::ui
