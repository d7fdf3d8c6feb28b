// SPDX-License-Identifier: BSD-3-Clause
// Copy and paste of a list control's cells as tab-separated text, the way spreadsheets exchange them: a
// field that holds a tab, a line break or a double quote is written in double quotes, inner quotes doubled.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;
class QTreeView;
struct CTrvListActionSource;

/// Reads tab-separated text one line (record) at a time. Lines end with "\n" or "\r\n", a final line end
/// starts no further line, and a field that begins with a double quote runs to the closing one (""
/// inside stands for one quote), across tabs and line ends; text after the closing quote is kept as is.
class CTrvTabTextReader
{
public:
    /// text must outlive the reader.
    explicit CTrvTabTextReader(const QString &text);

    /// The first keep fields of the next line into fields; the rest of that line is skipped without
    /// being copied. False once the text is used up.
    bool Next(QStringList &fields, qsizetype keep);

private:
    /// Reads one field from m_at, into field when keep; true when it ended its line.
    bool ReadField(QString &field, bool keep);
    /// Reads a quoted field from m_at, at its opening quote, up to the character after its closing one.
    void ReadQuoted(QString &field, bool keep);

    const QString &m_text;
    qsizetype m_at = 0;
};

/// A field as the copy writes it: quoted when it holds a tab, a line break or a double quote.
QString TrvQuoteField(const QString &text);

/// The rows of view with a selected cell, in the order shown (hidden rows left out), as the display texts
/// of the visible columns in the header's visual order: tab-separated text and an HTML table. Null when
/// no row is selected.
QMimeData *TrvSelectedRowsMimeData(const QTreeView &view);

/// What a paste did with its target cells.
struct CTrvPasteCounts
{
    int pasted = 0; ///< cells the host accepted a value for, stored
    int refused = 0; ///< cells left alone: refused, unreadable text, or gone meanwhile
};

/// Pastes tab-separated text into view, a list whose posts go to host (the same object), from its current cell rightwards (visible columns in visual order)
/// and downwards (shown rows), proposing each field to the host as an editor's commit would and storing
/// its answer likewise. Only existing cells are visited: text beyond the last row is not read, fields
/// beyond the last column are skipped. The host may change or delete the list in any post; a deleted
/// list ends the paste. deferLayout, called before each cell, puts the view's item layout off until the
/// event loop (QAbstractItemView::scheduleDelayedItemsLayout, which only the view can call): with the
/// layout pending, a changed cell does not have the view add up the heights of every row above it to
/// repaint it, which over a long paste costs the square of the rows.
CTrvPasteCounts TrvPasteIntoList(QTreeView &view,
                                 const CTrvListActionSource &host,
                                 const QString &text,
                                 const std::function<void()> &deferLayout);
