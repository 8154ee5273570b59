#pragma once
// The generic part of running a printed report: the optional layout
// template "MORVA_" + form name + ".RTM" in the template folder, the layout
// and the modal preview. The template folder comes from the caller (the
// folder resolver of the core).

#include <QString>

#include "platform/report/model.h"
#include "platform/report/primitives.h"

class QWidget;

namespace platform::report {

class ReportRun {
public:
    ReportRun(Report& report, QString templateFolder);

    // "MORVA_" + formName + ".RTM".
    static QString templateFileName(const QString& formName);
    // Path of the form's template in the folder (found without regard to
    // case); it may not exist.
    QString templatePath(const QString& formName) const;
    // Applies the form's template when the file exists and is in our format:
    // true when applied. A legacy designer file is ignored with a warning; a
    // malformed file throws platform::Error.
    bool loadTemplate(const QString& formName);

    Document layout();
    // Lays the report out and previews it (modal, maximised, 100 %), the
    // first page on screen while the others are laid out; returns when the
    // preview is closed, after the report's preview-closed callback.
    void print(QWidget* parent = nullptr);

private:
    Report& m_report;
    QString m_templateFolder;
};

} // namespace platform::report
