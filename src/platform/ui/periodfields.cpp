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
