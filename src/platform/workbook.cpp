// Workbook: the file is checked here and read by the reader program
// (workbookreader.h); the cells it answers are kept sorted by row and column.

#include <QDateTime>

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/inputfile.h"
#include "platform/workbook.h"
#include "platform/workbookreader.h"

namespace platform {

namespace {

// Wraps the reason in the failure text for a workbook at path and throws it as platform::Error.
[[noreturn]] void failReading(const QString& path, const QString& why)
{
    throw Error(readFailureText(path, FileKind::Workbook, why));
}

bool isEmptyValue(const QVariant& value)
{
    // Only a null value or an empty QString counts as empty; a zero or false is kept.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

bool comesBefore(const Workbook::Cell& a, const Workbook::Cell& b)
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

bool samePlace(const Workbook::Cell& a, const Workbook::Cell& b)
{
    return a.row == b.row && a.column == b.column;
}

// The cells by row and column, each place once with the last value given
// for it, the empty ones left out.
QList<Workbook::Cell> sortedCells(QList<Workbook::Cell> cells)
{
    // Being stable keeps duplicates in the order given, so the last of them is the one kept below.
    std::stable_sort(cells.begin(), cells.end(), comesBefore);
    QList<Workbook::Cell> kept;
    kept.reserve(cells.size());
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // Example: (2,3,"a") then (2,3,"b") sort next to each other; the first is skipped and "b"
        // kept. A last value that is empty drops the place entirely, even if an earlier value was
        // not.
        if (i + 1 < cells.size() && samePlace(cells[i], cells[i + 1]))
            continue;
        if (!isEmptyValue(cells[i].value))
            kept.append(std::move(cells[i]));
    }
    return kept;
}

} // namespace

Workbook::Workbook(Sheet sheet)
    : m_sheetNames(std::move(sheet.names)), m_sheetName(std::move(sheet.name)),
      m_cells(sortedCells(std::move(sheet.cells)))
{
    // The cells are sorted by row first, so the last cell holds the largest row; the largest
    // column must be searched across all of them.
    if (!m_cells.isEmpty())
        m_rowCount = m_cells.last().row;
    for (const Cell& c : m_cells)
        m_columnCount = std::max(m_columnCount, c.column);
}

Workbook Workbook::open(const QString& path, const QString& sheetName)
{
    InputFile file;
    if (file.open(path, FileKind::Workbook) != InputFile::Opened)
        failReading(path, file.reason());
    Workbook::Sheet sheet;
    QString reason;
    if (!readSheetInReader(file.handle(), sheetName, sheet, reason))
        failReading(path, reason);
    return Workbook(std::move(sheet));
}

QVariant Workbook::cell(int row, int column) const
{
    const Cell wanted{row, column, {}};
    // Binary search over the sorted cells; a place absent or out of range lands on another cell or
    // the end, and gives a null QVariant.
    const auto found = std::lower_bound(m_cells.cbegin(), m_cells.cend(), wanted, comesBefore);
    return found != m_cells.cend() && samePlace(*found, wanted) ? found->value : QVariant();
}

QString Workbook::text(int row, int column) const
{
    const QVariant v = cell(row, column);
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Whole numbers under 1e15 print as integers, so 11120000.0 gives "11120000"; 2.5 or 1e20
        // take the shortest 'g' form.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate: return v.toDate().toString("dd/MM/yyyy");
    case QMetaType::QDateTime: return v.toDateTime().toString("dd/MM/yyyy hh:mm:ss");
    case QMetaType::QTime: return v.toTime().toString("hh:mm:ss");
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    default: return v.toString();
    }
}

} // namespace platform
