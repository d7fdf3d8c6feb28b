// SPDX-License-Identifier: BSD-3-Clause
// The columns of a list as a host remembers them between sessions: their widths, visual order, which are
// hidden, and the sort indicator.
#pragma once

#include <QByteArray>
#include <QList>

class QHeaderView;

/// The state of header's sections: a version byte, then per logical section its visual place, width (0
/// for a hidden one, whose width Qt keeps to itself) and whether it is hidden, then the sort indicator's
/// section (-1: none) and order.
QByteArray TrvSaveColumnState(const QHeaderView &header);

/// Puts a state of TrvSaveColumnState back into header, for the sections it has in common with the state
/// (a state of more sections leaves the others out, one of fewer leaves the sections it lacks as they are
/// and in their visual places). The sort indicator goes last and through the header's signal, as a click
/// sets it; a section the state does not know is not sorted by. False, with nothing changed, for a state
/// that is corrupt, truncated, of another version or empty.
bool TrvRestoreColumnState(QHeaderView &header, const QByteArray &state);

/// The logical indexes of header's sections on show, in visual order, from the visual place of the section
/// from on (all of them for -1).
QList<int> TrvShownColumns(const QHeaderView &header, int from = -1);
