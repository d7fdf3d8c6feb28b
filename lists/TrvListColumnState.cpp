// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListColumnState_p.h"

#include <QDataStream>
#include <QHeaderView>
#include <QIODevice>

#include <algorithm>
#include <vector>

namespace {

constexpr quint8 kStateVersion = 1;
// More sections than any list shows; a count beyond it is a corrupt state, not a reason to allocate.
constexpr qint32 kMostSections = 1 << 16;
// QHeaderView's own upper bound of a section's size.
constexpr qint32 kLargestWidth = 1048575;

struct SectionState
{
    qint32 visual = 0;
    qint32 width = 0;
    bool hidden = false;
};

struct ColumnState
{
    std::vector<SectionState> sections; ///< by logical index
    qint32 sortSection = -1;
    qint32 sortOrder = Qt::AscendingOrder;
};

bool IsPermutation(const std::vector<SectionState> &sections)
{
    std::vector<bool> seen(sections.size(), false);
    for (const SectionState &s : sections) {
        if (s.visual < 0 || size_t(s.visual) >= sections.size() || seen[size_t(s.visual)])
            return false;
        seen[size_t(s.visual)] = true;
    }
    return true;
}

// The whole state read and checked, or false: nothing of a state that fails anywhere is applied.
bool ReadState(const QByteArray &bytes, ColumnState &state)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint8 version = 0;
    qint32 count = -1;
    in >> version >> count;
    if (in.status() != QDataStream::Ok || version != kStateVersion || count < 0 || count > kMostSections)
        return false;
    // Each section takes nine bytes: a truncated state is told before anything is allocated for it.
    if (bytes.size() - 5 < qsizetype(count) * 9 + 8)
        return false;
    state.sections.resize(size_t(count));
    for (SectionState &s : state.sections) {
        in >> s.visual >> s.width >> s.hidden;
        if (s.width < 0 || s.width > kLargestWidth)
            return false;
    }
    in >> state.sortSection >> state.sortOrder;
    if (in.status() != QDataStream::Ok || !in.atEnd() || !IsPermutation(state.sections))
        return false;
    if (state.sortSection < -1 || state.sortSection >= count)
        return false;
    return state.sortOrder == Qt::AscendingOrder || state.sortOrder == Qt::DescendingOrder;
}

// The visual order of header's sections with those in common with the state rearranged among their own
// places as the state orders them; the others stay where they are.
std::vector<int> VisualOrder(const QHeaderView &header, const ColumnState &state, int common)
{
    std::vector<int> order; // logical sections by visual place
    std::vector<size_t> places; // the places of the common sections
    for (int visual = 0; visual < header.count(); ++visual) {
        order.push_back(header.logicalIndex(visual));
        if (order.back() < common)
            places.push_back(size_t(visual));
    }
    std::vector<int> saved; // the common sections in the state's order
    for (int logical = 0; logical < common; ++logical)
        saved.push_back(logical);
    std::sort(saved.begin(), saved.end(), [&state](int a, int b) {
        return state.sections[size_t(a)].visual < state.sections[size_t(b)].visual;
    });
    for (size_t i = 0; i < places.size() && i < saved.size(); ++i)
        order[places[i]] = saved[i];
    return order;
}

} // namespace

QByteArray TrvSaveColumnState(const QHeaderView &header)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kStateVersion << qint32(header.count());
    for (int logical = 0; logical < header.count(); ++logical) {
        const bool hidden = header.isSectionHidden(logical);
        out << qint32(header.visualIndex(logical)) << qint32(hidden ? 0 : header.sectionSize(logical)) << hidden;
    }
    out << qint32(header.sortIndicatorSection()) << qint32(header.sortIndicatorOrder());
    return bytes;
}

bool TrvRestoreColumnState(QHeaderView &header, const QByteArray &bytes)
{
    ColumnState state;
    if (!ReadState(bytes, state))
        return false;
    const int common = std::min(header.count(), int(state.sections.size()));
    for (int logical = 0; logical < common; ++logical) {
        const SectionState &s = state.sections[size_t(logical)];
        // Qt keeps the width of a hidden section for when it is shown again.
        if (s.width > 0)
            header.resizeSection(logical, s.width);
        header.setSectionHidden(logical, s.hidden);
    }
    const std::vector<int> order = VisualOrder(header, state, common);
    for (size_t visual = 0; visual < order.size(); ++visual)
        header.moveSection(header.visualIndex(order[visual]), int(visual));
    // Last: the list hears of it as of a click, and its host may change the list there.
    if (state.sortSection < header.count())
        header.setSortIndicator(state.sortSection, Qt::SortOrder(state.sortOrder));
    return true;
}

QList<int> TrvShownColumns(const QHeaderView &header, int from)
{
    QList<int> shown;
    for (int visual = from < 0 ? 0 : header.visualIndex(from); visual >= 0 && visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical))
            shown.append(logical);
    }
    return shown;
}
