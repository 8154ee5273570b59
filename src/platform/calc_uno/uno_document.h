#pragma once
// One Calc document reached through UNO.

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <QMap>

#include <functional>

#include "platform/spreadsheet_module.h"

namespace calcuno {

class UnoDocument : public platform::calcmodule::Document {
public:
    // shown: told when the document is handed to the user; officeEnded:
    // whether the office process is gone, asked when a call fails.
    UnoDocument(css::uno::Reference<css::lang::XComponent> component, std::function<void()> shown,
                std::function<bool()> officeEnded);
    ~UnoDocument() override;

    QString lastError() const override { return m_error; }
    int sheetCount() override;
    bool selectSheet(int index) override;
    QString sheetName() override;
    bool renameSheet(const QString& name) override;
    bool appendSheet(const QString& name) override;
    bool setDefaultFont(const QString& name, double points) override;
    bool writeBlock(int row, int column, const QList<platform::CellRow>& rows) override;
    bool setBold(int firstRow, int firstColumn, int lastRow, int lastColumn) override;
    bool setColumnWidth(int column, int hundredthsOfMm) override;
    bool isBold(int row, int column, bool* bold) override;
    bool columnWidth(int column, int* hundredthsOfMm) override;
    bool isEmptyCell(int row, int column, bool* empty) override;
    bool storeTo(const QString& path, const QString& filter) override;
    bool storeAs(const QString& path, const QString& filter) override;
    bool setSaveFilter(const QString& filter) override;
    bool show() override;
    bool close() override;

private:
    // Runs a UNO call; an exception becomes lastError() (in Portuguese,
    // uno_text.h) and false.
    bool guarded(const std::function<void()>& call);
    css::uno::Reference<css::container::XIndexAccess> sheets();
    css::uno::Reference<css::sheet::XSpreadsheet> sheet();
    // The number format of dates or currency amounts (pt-BR), made once.
    sal_Int32 formatKey(platform::CellValue::Kind kind);
    struct FormatRun {
        platform::CellValue::Kind kind;
        int first, last;   // rows
    };
    void applyFormats(int row, int column, const QList<platform::CellRow>& rows);
    void setFormat(int column, const FormatRun& run);
    void setPendingFormats();
    bool settle();

    css::uno::Reference<css::lang::XComponent> m_component;
    std::function<void()> m_shown;
    std::function<bool()> m_officeEnded;
    css::uno::Reference<css::container::XIndexAccess> m_sheets;
    css::uno::Reference<css::sheet::XSpreadsheet> m_selected;
    int m_sheet = 0;
    QMap<int, FormatRun> m_pendingFormats;   // by column, on the selected sheet
    int m_nextRow = -1;                      // the row below the last block written
    sal_Int32 m_dateFormat = -1;
    sal_Int32 m_currencyFormat = -1;
    QString m_error;
};

} // namespace calcuno
