#pragma once
// A value for a spreadsheet cell, with the kind it keeps in the cell. Header
// only: the Calc module (spreadsheet_module.h) shares it with the program.

#include <QDate>
#include <QList>
#include <QString>

namespace platform {

class CellValue {
public:
    enum Kind { Empty, Text, Date, Number, Currency, Integer };

    CellValue() = default;

    // Text is stored as typed, never read as a number or a date; a leading
    // apostrophe (the spreadsheet's "keep as text" mark) is dropped.
    static CellValue text(const QString& value)
    {
        CellValue v(Text);
        v.m_text = value.startsWith(QLatin1Char('\'')) ? value.mid(1) : value;
        return v;
    }
    // A date cell; a null date gives an empty cell.
    static CellValue date(const QDate& value)
    {
        if (!value.isValid())
            return {};
        CellValue v(Date);
        v.m_date = value;
        return v;
    }
    static CellValue number(double value)
    {
        CellValue v(Number);
        v.m_number = value;
        return v;
    }
    // A number shown in the pt-BR currency format.
    static CellValue currency(double value)
    {
        CellValue v(Currency);
        v.m_number = value;
        return v;
    }
    static CellValue integer(qint64 value)
    {
        CellValue v(Integer);
        v.m_number = double(value);
        return v;
    }

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Empty || (m_kind == Text && m_text.isEmpty()); }
    const QString& asText() const { return m_text; }
    QDate asDate() const { return m_date; }
    // Numbers, currency amounts and integers; a date as its serial number
    // (days from 1899-12-30).
    double asNumber() const
    {
        return m_kind == Date ? double(QDate(1899, 12, 30).daysTo(m_date)) : m_number;
    }

private:
    explicit CellValue(Kind kind) : m_kind(kind) {}

    Kind m_kind = Empty;
    QString m_text;
    QDate m_date;
    double m_number = 0;
};

using CellRow = QList<CellValue>;

} // namespace platform
