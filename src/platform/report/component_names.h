#pragma once
// Internal to the template reader: the components of the reports being read,
// by name, found as Report::component finds them (a report's own components
// first, then those of its sub-reports in order) without going through every
// component for each element read, so that a template of many components
// is read in time proportional to its size.

#include <QHash>
#include <QSet>
#include <QString>
#include <unordered_map>

#include "platform/report/model.h"

namespace platform::report {

class ComponentNames {
public:
    // Report::component(name) of `report`.
    Component* find(const Report& report, const QString& name);
    // `c` was just added to a band of `report` (a sub-report component made
    // by the reader comes with its empty report).
    void added(const Report& report, Component* c);

private:
    struct Names {
        QHash<QString, Component*> first;
        // Names added again elsewhere in the report after its names were
        // taken (not in `first`): which comes first is left to
        // Report::component.
        QSet<QString> ambiguous;
    };
    Names& names(const Report& report);

    // Node-based: a report's names stay in place while its sub-reports'
    // are made.
    std::unordered_map<const Report*, Names> m_names;
    QHash<const Report*, const Report*> m_parent;
};

} // namespace platform::report
