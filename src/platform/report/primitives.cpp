/*
 * Answers queries on a laid-out page, fills its page-number texts and gives the paper size turned
 * to the report's orientation. Page queries look only at text primitives. findText and byComponent
 * return pointers into page.items, so the pointers last only while that list is left unchanged.
 * fillPageNumbers rewrites every page-dependent text on each call, so a page can be filled again
 * once the count is known.
 */
#include "platform/report/primitives.h"

#include <algorithm>

namespace platform::report {

QStringList Page::texts() const
{
    QList<const Primitive*> found;
    for (const Primitive& p : items)
        if (p.kind == Primitive::Text && !p.text.isEmpty())
            found.append(&p);
    // Tops within 0.01 mm count as one row and are ordered by left: tops 10.000 at left 50 and
    // 10.005 at left 20 give the left-20 text first. The stable sort keeps item order for texts at
    // the same place.
    std::stable_sort(found.begin(), found.end(), [](const Primitive* a, const Primitive* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const Primitive* p : found)
        out.append(p->text);
    return out;
}

// The first match in item order, not in reading order.
const Primitive* Page::findText(const QString& text) const
{
    for (const Primitive& p : items)
        if (p.kind == Primitive::Text && p.text == text)
            return &p;
    return nullptr;
}

QList<const Primitive*> Page::byComponent(const QString& name) const
{
    QList<const Primitive*> out;
    // The component name matches without regard to case.
    for (const Primitive& p : items)
        if (p.kind == Primitive::Text && p.component.compare(name, Qt::CaseInsensitive) == 0)
            out.append(&p);
    return out;
}

void fillPageNumbers(Page& page, int number, int count)
{
    // A negative count shows as "?": page 3 with count -1 reads "Página 3 de ?".
    const QString total = count < 0 ? QStringLiteral("?") : QString::number(count);
    for (Primitive& p : page.items) {
        switch (p.pageVariable) {
        case PageVariable::None: break;
        case PageVariable::PageNumber: p.text = QString::number(number); break;
        case PageVariable::PageCount: p.text = total; break;
        case PageVariable::PageNofM: p.text = QStringLiteral("Página %1 de %2").arg(number).arg(total); break;
        }
    }
}

QSizeF Document::sizeMm() const
{
    const QSizeF s = paper.size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4 at 210 x 297 mm becomes 297 x 210.
    if (orientation == QPageLayout::Landscape)
        return QSizeF(s.height(), s.width());
    return s;
}

} // namespace platform::report
