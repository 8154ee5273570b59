/*
 * Ties a report to a template folder. It builds the template's file name, finds that file without
 * regard to case, applies it to the report, and then lays the report out or previews it. An empty
 * folder skips any lookup.
 */
#include "platform/report/report_run.h"

#include "platform/files.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"
#include "platform/report/preview.h"

namespace platform::report {

ReportRun::ReportRun(Report& report, QString templateFolder)
    : m_report(report), m_templateFolder(std::move(templateFolder)) {}

QString ReportRun::templateFileName(const QString& formName)
{
    // A form named "Invoice" gives "MORVA_Invoice.RTM".
    return QStringLiteral("MORVA_") + formName + QStringLiteral(".RTM");
}

QString ReportRun::templatePath(const QString& formName) const
{
    return findFileNoCase(m_templateFolder, templateFileName(formName));
}

bool ReportRun::loadTemplate(const QString& formName)
{
    // With no folder there is nothing to look up, and no template is applied.
    if (m_templateFolder.isEmpty())
        return false;
    return applyTemplateFile(m_report, templatePath(formName));
}

Document ReportRun::layout()
{
    return layoutReport(m_report);
}

void ReportRun::print(QWidget* parent)
{
    // The count of pages returned by previewReport is dropped.
    previewReport(m_report, parent);
}

} // namespace platform::report
