#include "platform/report/tall_band.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace platform::report {

TallBand::TallBand(BandOutput&& block)
    : m_name(std::move(block.band)), m_items(std::move(block.items)), m_height(block.height),
      m_started(size_t(m_items.size()), false)
{
    m_byTop.resize(size_t(m_items.size()));
    std::iota(m_byTop.begin(), m_byTop.end(), 0);
    std::stable_sort(m_byTop.begin(), m_byTop.end(),
                     [this](int a, int b) { return m_items[a].rect.top() < m_items[b].rect.top(); });
    for (int i : m_byTop)
        if (m_items[i].kind == Primitive::Text || m_items[i].kind == Primitive::Image)
            m_textsByTop.push_back(i);
    m_cuts.assign(block.cuts.cbegin(), block.cuts.cend());
    std::sort(m_cuts.begin(), m_cuts.end());
}

// A line or rectangle that runs on below the cut is drawn in both parts.
bool TallBand::crosses(int i, double cut) const
{
    const Primitive& p = m_items[i];
    const double pieceTop = m_started[i] ? 0 : top(i);
    return (p.kind == Primitive::Line || p.kind == Primitive::Rect) && pieceTop < cut - kCutSlack &&
           bottom(i) > cut + kCutSlack;
}

double TallBand::clearCut(double room)
{
    // The cuts are tried from the top down the page; a cut is clear when no
    // text above it reaches below it.
    double best = 0;
    double lowestTextBottom = -std::numeric_limits<double>::infinity();
    size_t text = m_nextText;
    for (size_t k = m_nextCut; k < m_cuts.size(); ++k) {
        const double cut = m_cuts[k] - m_base;
        if (cut > room + kCutSlack)
            break;
        if (cut <= 0)
            continue;
        for (; text < m_textsByTop.size() && top(m_textsByTop[text]) < cut - kCutSlack; ++text)
            lowestTextBottom = std::max(lowestTextBottom, bottom(m_textsByTop[text]));
        if (lowestTextBottom <= cut + kCutSlack)
            best = cut;
    }
    return best;
}

// The primitives `taken` (lines and rectangles cut before included), placed
// from the top of what is left; those that cross `cut` are drawn down to it
// and go on.
BandOutput TallBand::part(std::vector<int>&& taken, double cut)
{
    std::sort(taken.begin(), taken.end());
    BandOutput out;
    out.band = m_name;
    out.items.reserve(qsizetype(taken.size()));
    for (int i : taken) {
        const bool goesOn = crosses(i, cut);
        Primitive p = goesOn ? m_items[i] : std::move(m_items[i]);
        p.rect.translate(0, -m_base);
        if (m_started[i])
            p.rect.setTop(0);
        if (goesOn) {
            p.rect.setBottom(cut);
            m_started[i] = true;
            m_crossing.push_back(i);
        }
        out.items.append(std::move(p));
    }
    return out;
}

BandOutput TallBand::takeTop(double cut)
{
    std::vector<int> taken = std::exchange(m_crossing, {});
    for (; m_nextItem < m_byTop.size() && top(m_byTop[m_nextItem]) < cut - kCutSlack; ++m_nextItem)
        taken.push_back(m_byTop[m_nextItem]);
    while (m_nextText < m_textsByTop.size() && top(m_textsByTop[m_nextText]) < cut - kCutSlack)
        ++m_nextText;
    BandOutput head = part(std::move(taken), cut);
    head.height = cut;
    while (m_nextCut < m_cuts.size() && m_cuts[m_nextCut] - m_base <= cut + kCutSlack)
        ++m_nextCut;
    m_base += cut;
    m_height -= cut;
    return head;
}

BandOutput TallBand::takeRest()
{
    std::vector<int> taken = std::exchange(m_crossing, {});
    for (; m_nextItem < m_byTop.size(); ++m_nextItem)
        taken.push_back(m_byTop[m_nextItem]);
    BandOutput rest = part(std::move(taken), std::numeric_limits<double>::infinity());
    rest.height = m_height;
    for (size_t k = m_nextCut; k < m_cuts.size(); ++k)
        rest.cuts.append(m_cuts[k] - m_base);
    m_nextCut = m_cuts.size();
    return rest;
}

} // namespace platform::report
