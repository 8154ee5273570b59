#pragma once
// Internal to the paginator: a band taller than the room left on a page, cut
// into parts one page at a time between the lines of its stretching memos.
// Texts and pictures go with the part their top lies in; lines and
// rectangles that cross a cut are drawn in both parts. Each part costs about
// what it holds: the band is neither copied nor searched whole for each page.

#include <vector>

#include "platform/report/flow.h"

namespace platform::report {

class TallBand {
public:
    explicit TallBand(BandOutput&& block);

    // The height of what is not placed yet, and the band's name.
    double height() const { return m_height; }
    const QString& name() const { return m_name; }
    // The lowest place at or above `room` (measured from the top of what is
    // left) between two memo lines where no text or picture is cut; 0 when
    // there is none.
    double clearCut(double room);
    // Takes the part above `cut` (more than kCutSlack from the top), in the
    // order the band drew its primitives.
    BandOutput takeTop(double cut);
    // Takes all that is left.
    BandOutput takeRest();

    // Heights closer than this are the same height.
    static constexpr double kCutSlack = 0.001;

private:
    double top(int i) const { return m_items[i].rect.top() - m_base; }
    double bottom(int i) const { return m_items[i].rect.bottom() - m_base; }
    bool crosses(int i, double cut) const;
    BandOutput part(std::vector<int>&& taken, double cut);

    QString m_name;
    QList<Primitive> m_items;      // as the band made them
    std::vector<int> m_byTop;      // items by their top
    std::vector<int> m_textsByTop; // texts and pictures by their top
    std::vector<double> m_cuts;    // from the band's top, ascending
    double m_base = 0;             // where what is left starts, from the band's top
    double m_height = 0;
    size_t m_nextItem = 0, m_nextText = 0, m_nextCut = 0;
    std::vector<int> m_crossing;   // lines and rectangles cut before, going on
    std::vector<bool> m_started;   // the top of the item is placed already
};

} // namespace platform::report
