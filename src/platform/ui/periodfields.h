#pragma once
// A period entry of a screen: its two date fields, declared once by the
// screen, so that its action runs only on a period the one rule of periods
// accepts (platform::PeriodRefusal) and so that every period entry of the
// program can be found on its screen (the object is a child of the screen).
//
//     m_periodo = new platform::ui::PeriodFields(ui->evDataIni, ui->evDataFim, this);
//     ...
//     void Tela::gerarClick()
//     {
//         if (!m_periodo->accept())
//             return;   // told, the cursor in the start field; nothing read
//         ...
//     }

#include <QDate>
#include <QObject>
#include <QString>

class QWidget;

namespace platform::ui {

class DateEditVazio;

class PeriodFields : public QObject {
    Q_OBJECT
public:
    PeriodFields(DateEditVazio* start, DateEditVazio* end, QWidget* screen);

    DateEditVazio* start() const { return m_start; }
    DateEditVazio* end() const { return m_end; }
    // The dates as the fields hold them (a date being typed counts once it
    // reads as one); null when a field is empty.
    QDate startDate() const;
    QDate endDate() const;

    // The rule's refusal of the fields' period; empty when accepted.
    QString refusal() const;
    // Before the screen's action: true when the period is accepted; else
    // the refusal is told in a box titled "Atenção" and the start field
    // takes the cursor (a field whose text is no date is refused first,
    // naming that text, and takes the cursor itself).
    bool accept() const;
    // Tells the refusal as soon as the end field is left, too.
    void checkOnLeavingEnd();

private:
    DateEditVazio* m_start;
    DateEditVazio* m_end;
    QWidget* m_screen;
};

} // namespace platform::ui
