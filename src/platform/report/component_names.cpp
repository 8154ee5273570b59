/*
 * Finds a report's components by case-folded name from a per-report cache: names() records the
 * first component of each name in the report's own bands, then in its subreports', and find()
 * answers from that record. A name no single component can claim is marked ambiguous and left to
 * Report::component. added() updates every cached report on the parent chain.
 */
#include "platform/report/component_names.h"

namespace platform::report {

namespace {

// Names compare without regard to case, as Band::component compares them.
QString componentNameKey(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

ComponentNames::Names& ComponentNames::names(const Report& report)
{
    if (auto known = m_names.find(&report); known != m_names.end())
        return known->second;
    // The entry is made before the subreports are read; m_parent links each subreport to this
    // report so added() can climb.
    Names& n = m_names[&report];
    const std::vector<Band*> bands = report.allBands();
    for (const Band* band : bands)
        for (const auto& c : band->components) {
            if (c->name.isEmpty())
                continue;
            const QString key = componentNameKey(c->name);
            if (!n.first.contains(key))
                n.first.insert(key, c.get());
        }
    // Own bands win: a subreport's name is taken only when no own component has it and it is not
    // already ambiguous.
    for (const Band* band : bands)
        for (const auto& c : band->components) {
            if (!c->subReport)
                continue;
            m_parent.insert(c->subReport.get(), &report);
            const Names& inner = names(*c->subReport);
            for (auto it = inner.first.cbegin(); it != inner.first.cend(); ++it)
                if (!n.first.contains(it.key()) && !n.ambiguous.contains(it.key()))
                    n.first.insert(it.key(), it.value());
            for (const QString& key : inner.ambiguous)
                if (!n.first.contains(key))
                    n.ambiguous.insert(key);
        }
    return n;
}

Component* ComponentNames::find(const Report& report, const QString& name)
{
    if (name.isEmpty())
        return report.component(name);
    const Names& n = names(report);
    const QString key = componentNameKey(name);
    // An ambiguous name goes to Report::component; an unknown one gives null from value().
    if (n.ambiguous.contains(key))
        return report.component(name);
    return n.first.value(key);
}

void ComponentNames::added(const Report& report, Component* c)
{
    if (c->subReport)
        m_parent.insert(c->subReport.get(), &report);
    if (c->name.isEmpty())
        return;
    const QString key = componentNameKey(c->name);
    // Up through the reports around it whose names are known: a name new to
    // a report is its component's; one it knew already may now be found
    // first in either place.
    for (const Report* r = &report; r; r = m_parent.value(r, nullptr)) {
        auto known = m_names.find(r);
        if (known == m_names.end())
            continue;
        Names& n = known->second;
        if (n.ambiguous.contains(key))
            continue;
        if (auto found = n.first.constFind(key); found == n.first.cend()) {
            n.first.insert(key, c);
        } else if (found.value() != c) {
            n.first.erase(found);
            n.ambiguous.insert(key);
        }
    }
}

} // namespace platform::report
