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

UnoDocument::UnoDocument(uno::Reference<lang::XComponent> component, std::function<void()> shown)
    : m_component(std::move(component)), m_shown(std::move(shown))
{
}

UnoDocument::~UnoDocument() = default;

bool UnoDocument::guarded(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const uno::Exception& e) {
        m_error = describe(e);
    } catch (const std::exception& e) {
        m_error = QString::fromLocal8Bit(e.what());
    }
    return false;
}

uno::Reference<sheet::XSpreadsheet> UnoDocument::sheet()
{
    uno::Reference<sheet::XSpreadsheetDocument> document(m_component, uno::UNO_QUERY_THROW);
    uno::Reference<container::XIndexAccess> sheets(document->getSheets(), uno::UNO_QUERY_THROW);
    uno::Reference<sheet::XSpreadsheet> sheet(sheets->getByIndex(m_sheet), uno::UNO_QUERY_THROW);
    return sheet;
}

int UnoDocument::sheetCount()
{
    int count = -1;
    guarded([&] {
        uno::Reference<sheet::XSpreadsheetDocument> document(m_component, uno::UNO_QUERY_THROW);
        uno::Reference<container::XIndexAccess> sheets(document->getSheets(), uno::UNO_QUERY_THROW);
        count = sheets->getCount();
    });
    return count;
}

bool UnoDocument::selectSheet(int index)
{
    const int count = sheetCount();
    if (index < 0 || index >= count) {
        if (count >= 0)
            m_error = QStringLiteral("a pasta de trabalho tem %1 planilha(s)").arg(count);
        return false;
    }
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
        uno::Reference<sheet::XSpreadsheetDocument> document(m_component, uno::UNO_QUERY_THROW);
        uno::Reference<sheet::XSpreadsheets> sheets = document->getSheets();
        uno::Reference<container::XIndexAccess> indexed(sheets, uno::UNO_QUERY_THROW);
        sheets->insertNewByName(toUno(name), sal_Int16(indexed->getCount()));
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
// runs of rows of that kind (empty cells inside a run go with it).
void UnoDocument::applyFormats(int row, int column, const QList<CellRow>& rows)
{
    int width = 0;
    for (const CellRow& r : rows)
        width = std::max(width, int(r.size()));
    uno::Reference<sheet::XSpreadsheet> target = sheet();
    auto format = [&](int c, int first, int last, CellValue::Kind kind) {
        uno::Reference<beans::XPropertySet> range(
            target->getCellRangeByPosition(column + c, row + first, column + c, row + last), uno::UNO_QUERY_THROW);
        range->setPropertyValue("NumberFormat", uno::Any(formatKey(kind)));
    };
    for (int c = 0; c < width; ++c) {
        CellValue::Kind kind = CellValue::Empty;
        int first = -1;
        int last = -1;
        for (int r = 0; r <= int(rows.size()); ++r) {
            const bool end = r == int(rows.size());
            const CellValue value = end || c >= rows.at(r).size() ? CellValue() : rows.at(r).at(c);
            if (!end && value.isEmpty())
                continue;
            if (!end && value.kind() == kind) {
                last = r;
                continue;
            }
            if (first >= 0)
                format(c, first, last, kind);
            first = -1;
            kind = end ? CellValue::Empty : value.kind();
            if (kind == CellValue::Date || kind == CellValue::Currency)
                first = last = r;
        }
    }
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
    return guarded([&] {
        uno::Reference<frame::XStorable> storable(m_component, uno::UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(path), storeArguments(filter));
    });
}

bool UnoDocument::storeAs(const QString& path, const QString& filter)
{
    return guarded([&] {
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
    return guarded([&] {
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
    m_component.clear();
    return ok;
}

} // namespace calcuno
