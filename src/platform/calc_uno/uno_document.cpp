#include "uno_document.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/i18n/NumberFormatIndex.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <algorithm>

#include "uno_text.h"

using namespace css;
using platform::CellRow;
using platform::CellValue;

namespace calcuno {

namespace {

// Rows sent to Calc in one call.
constexpr int kBlockRows = 1000;

uno::Any toAny(const CellValue& value)
{
    switch (value.kind()) {
    case CellValue::Empty:
        // An empty string leaves the cell empty (a void value would make it #N/A).
        return uno::Any(rtl::OUString());
    case CellValue::Text:
        // Calc stores a string of a data array as text, never parsed.
        return uno::Any(toUno(value.asText()));
    case CellValue::Date:
    case CellValue::Number:
    case CellValue::Currency:
    case CellValue::Integer:
        return uno::Any(value.asNumber());
    }
    return {};
}

uno::Sequence<beans::PropertyValue> storeArguments(const QString& filter)
{
    uno::Sequence<beans::PropertyValue> args(2);
    args.getArray()[0].Name = "FilterName";
    args.getArray()[0].Value <<= toUno(filter);
    args.getArray()[1].Name = "Overwrite";
    args.getArray()[1].Value <<= true;
    return args;
}

} // namespace

UnoDocument::UnoDocument(uno::Reference<lang::XComponent> component, std::function<void()> shown,
                         std::function<bool()> officeEnded)
    : m_component(std::move(component)), m_shown(std::move(shown)), m_officeEnded(std::move(officeEnded))
{
}

UnoDocument::~UnoDocument() = default;

bool UnoDocument::guarded(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const uno::Exception&) {
        m_error = describeCaught(m_officeEnded && m_officeEnded());
    } catch (const std::exception&) {
        m_error = describeCaught(m_officeEnded && m_officeEnded());
    }
    return false;
}

// Every call reaches the office over its pipe: the sheets and the selected
// sheet are kept rather than asked for again.
uno::Reference<container::XIndexAccess> UnoDocument::sheets()
{
    if (!m_sheets.is()) {
        uno::Reference<sheet::XSpreadsheetDocument> document(m_component, uno::UNO_QUERY_THROW);
        m_sheets.set(document->getSheets(), uno::UNO_QUERY_THROW);
    }
    return m_sheets;
}

uno::Reference<sheet::XSpreadsheet> UnoDocument::sheet()
{
    if (!m_selected.is())
        m_selected.set(sheets()->getByIndex(m_sheet), uno::UNO_QUERY_THROW);
    return m_selected;
}

int UnoDocument::sheetCount()
{
    int count = -1;
    guarded([&] { count = sheets()->getCount(); });
    return count;
}

bool UnoDocument::selectSheet(int index)
{
    if (index != m_sheet && !settle())
        return false;
    const int count = sheetCount();
    if (index < 0 || index >= count) {
        if (count >= 0)
            m_error = QStringLiteral("a pasta de trabalho tem %1 planilha(s)").arg(count);
        return false;
    }
    if (index != m_sheet)
        m_selected.clear();
    m_sheet = index;
    return true;
}

QString UnoDocument::sheetName()
{
    QString name;
    guarded([&] {
        uno::Reference<container::XNamed> named(sheet(), uno::UNO_QUERY_THROW);
        name = fromUno(named->getName());
    });
    return name;
}

bool UnoDocument::renameSheet(const QString& name)
{
    return guarded([&] {
        uno::Reference<container::XNamed> named(sheet(), uno::UNO_QUERY_THROW);
        named->setName(toUno(name));
    });
}

bool UnoDocument::appendSheet(const QString& name)
{
    return guarded([&] {
        uno::Reference<sheet::XSpreadsheets> named(sheets(), uno::UNO_QUERY_THROW);
        named->insertNewByName(toUno(name), sal_Int16(sheets()->getCount()));
    });
}

bool UnoDocument::setDefaultFont(const QString& name, double points)
{
    return guarded([&] {
        uno::Reference<style::XStyleFamiliesSupplier> supplier(m_component, uno::UNO_QUERY_THROW);
        uno::Reference<container::XNameAccess> cellStyles(supplier->getStyleFamilies()->getByName("CellStyles"),
                                                          uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> standard(cellStyles->getByName("Default"), uno::UNO_QUERY_THROW);
        standard->setPropertyValue("CharFontName", uno::Any(toUno(name)));
        standard->setPropertyValue("CharHeight", uno::Any(float(points)));
    });
}

sal_Int32 UnoDocument::formatKey(CellValue::Kind kind)
{
    sal_Int32& key = kind == CellValue::Date ? m_dateFormat : m_currencyFormat;
    if (key < 0) {
        uno::Reference<util::XNumberFormatsSupplier> supplier(m_component, uno::UNO_QUERY_THROW);
        uno::Reference<util::XNumberFormatTypes> types(supplier->getNumberFormats(), uno::UNO_QUERY_THROW);
        const lang::Locale brazil("pt", "BR", "");
        key = kind == CellValue::Date ? types->getFormatIndex(i18n::NumberFormatIndex::DATE_SYS_DDMMYYYY, brazil)
                                      : types->getStandardFormat(util::NumberFormat::CURRENCY, brazil);
    }
    return key;
}

// Date and currency cells get their number format, a column at a time, over
// runs of rows of that kind (empty cells inside a run go with it). A run is
// set when it ends, so that blocks written one below the other make one run
// (and one call) per column; the runs still open are set before the
// document is stored or shown and before another sheet is selected.
void UnoDocument::applyFormats(int row, int column, const QList<CellRow>& rows)
{
    if (row != m_nextRow)
        setPendingFormats();
    m_nextRow = row + int(rows.size());
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows.at(r).size()); ++c) {
            const CellValue& value = rows.at(r).at(c);
            if (value.isEmpty())
                continue;
            const auto open = m_pendingFormats.find(column + c);
            if (open != m_pendingFormats.end() && open->kind == value.kind()) {
                open->last = row + r;
                continue;
            }
            if (open != m_pendingFormats.end()) {
                setFormat(column + c, *open);
                m_pendingFormats.erase(open);
            }
            if (value.kind() == CellValue::Date || value.kind() == CellValue::Currency)
                m_pendingFormats.insert(column + c, FormatRun{value.kind(), row + r, row + r});
        }
    }
}

void UnoDocument::setFormat(int column, const FormatRun& run)
{
    uno::Reference<beans::XPropertySet> range(sheet()->getCellRangeByPosition(column, run.first, column, run.last),
                                              uno::UNO_QUERY_THROW);
    range->setPropertyValue("NumberFormat", uno::Any(formatKey(run.kind)));
}

void UnoDocument::setPendingFormats()
{
    const QMap<int, FormatRun> runs = std::exchange(m_pendingFormats, {});
    m_nextRow = -1;
    for (auto run = runs.cbegin(); run != runs.cend(); ++run)
        setFormat(run.key(), run.value());
}

// What must be set before the document is stored or shown, or another sheet
// is selected.
bool UnoDocument::settle()
{
    return guarded([&] { setPendingFormats(); });
}

bool UnoDocument::writeBlock(int row, int column, const QList<CellRow>& rows)
{
    return guarded([&] {
        for (int start = 0; start < int(rows.size()); start += kBlockRows) {
            const QList<CellRow> block = rows.mid(start, kBlockRows);
            int width = 1;
            for (const CellRow& r : block)
                width = std::max(width, int(r.size()));
            uno::Sequence<uno::Sequence<uno::Any>> data(sal_Int32(block.size()));
            uno::Sequence<uno::Any>* out = data.getArray();
            for (int r = 0; r < int(block.size()); ++r) {
                out[r].realloc(width);
                uno::Any* cells = out[r].getArray();
                for (int c = 0; c < width; ++c)
                    cells[c] = c < int(block.at(r).size()) ? toAny(block.at(r).at(c)) : uno::Any(rtl::OUString());
            }
            uno::Reference<sheet::XCellRangeData> range(
                sheet()->getCellRangeByPosition(column, row + start, column + width - 1, row + start + int(block.size()) - 1),
                uno::UNO_QUERY_THROW);
            range->setDataArray(data);
            applyFormats(row + start, column, block);
        }
    });
}

bool UnoDocument::setBold(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    return guarded([&] {
        uno::Reference<beans::XPropertySet> range(
            sheet()->getCellRangeByPosition(firstColumn, firstRow, lastColumn, lastRow), uno::UNO_QUERY_THROW);
        range->setPropertyValue("CharWeight", uno::Any(awt::FontWeight::BOLD));
    });
}

bool UnoDocument::isBold(int row, int column, bool* bold)
{
    return guarded([&] {
        uno::Reference<beans::XPropertySet> cell(sheet()->getCellByPosition(column, row), uno::UNO_QUERY_THROW);
        float weight = awt::FontWeight::NORMAL;
        cell->getPropertyValue("CharWeight") >>= weight;
        *bold = weight > awt::FontWeight::NORMAL;
    });
}

bool UnoDocument::isEmptyCell(int row, int column, bool* empty)
{
    return guarded([&] { *empty = sheet()->getCellByPosition(column, row)->getType() == table::CellContentType_EMPTY; });
}

namespace {

uno::Reference<beans::XPropertySet> columnOf(const uno::Reference<sheet::XSpreadsheet>& sheet, int column)
{
    uno::Reference<table::XColumnRowRange> range(sheet, uno::UNO_QUERY_THROW);
    uno::Reference<container::XIndexAccess> columns(range->getColumns(), uno::UNO_QUERY_THROW);
    return uno::Reference<beans::XPropertySet>(columns->getByIndex(column), uno::UNO_QUERY_THROW);
}

} // namespace

bool UnoDocument::setColumnWidth(int column, int hundredthsOfMm)
{
    return guarded([&] { columnOf(sheet(), column)->setPropertyValue("Width", uno::Any(sal_Int32(hundredthsOfMm))); });
}

bool UnoDocument::columnWidth(int column, int* hundredthsOfMm)
{
    return guarded([&] {
        sal_Int32 width = 0;
        columnOf(sheet(), column)->getPropertyValue("Width") >>= width;
        *hundredthsOfMm = width;
    });
}

bool UnoDocument::storeTo(const QString& path, const QString& filter)
{
    return settle() && guarded([&] {
        uno::Reference<frame::XStorable> storable(m_component, uno::UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(path), storeArguments(filter));
    });
}

bool UnoDocument::storeAs(const QString& path, const QString& filter)
{
    return settle() && guarded([&] {
        uno::Reference<frame::XStorable> storable(m_component, uno::UNO_QUERY_THROW);
        storable->storeAsURL(fileUrl(path), storeArguments(filter));
    });
}

bool UnoDocument::setSaveFilter(const QString& filter)
{
    return guarded([&] {
        uno::Reference<frame::XModel> model(m_component, uno::UNO_QUERY_THROW);
        uno::Sequence<beans::PropertyValue> args(1);
        args.getArray()[0].Name = "FilterName";
        args.getArray()[0].Value <<= toUno(filter);
        model->attachResource(model->getURL(), args);
    });
}

bool UnoDocument::show()
{
    return settle() && guarded([&] {
        uno::Reference<frame::XModel> model(m_component, uno::UNO_QUERY_THROW);
        uno::Reference<awt::XWindow> window = model->getCurrentController()->getFrame()->getContainerWindow();
        window->setVisible(true);
        uno::Reference<awt::XTopWindow> top(window, uno::UNO_QUERY);
        if (top.is())
            top->toFront();
        if (m_shown)
            m_shown();
    });
}

bool UnoDocument::close()
{
    if (!m_component.is())
        return true;
    const bool ok = guarded([&] {
        uno::Reference<util::XCloseable> closeable(m_component, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else
            m_component->dispose();
    });
    m_selected.clear();
    m_sheets.clear();
    m_component.clear();
    return ok;
}

} // namespace calcuno
