// SPDX-License-Identifier: BSD-3-Clause
// The values behind the cells and column headers of a list control.
//
// A cell carries a CTrvListDataField in QVariant under LS_ROLE_VALUE, with the host's row and column
// identifiers under LS_ROLE_ROW_ID and LS_ROLE_COLUMN_ID; a header section carries a CTrvListDataCol under
// LS_ROLE_VALUE (TrvListCodes.h). The host fills and reads these records in memory it shares with the
// library, so the members, their order and their standard-library types are fixed.
#pragma once

#include "TrelvoWidget_Export.h"
#include "TrvListCodes.h"

#include <QMetaType>
#include <QVariant>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// Value kinds (CTrvListDataField::m_kind). Other numbers have no editor and order as equal.
enum : int32_t {
    LS_KIND_NONE = -1, ///< no value
    LS_KIND_TEXT = 0, ///< text; ordered by the cell's data type code
    LS_KIND_INT = 1, ///< integer, or the 1-based item number of a choice cell
    LS_KIND_REAL = 2, ///< real number in the stored unit
    LS_KIND_CHECK = 3, ///< check box
    LS_KIND_TEXT_NOCASE = 6, ///< text ordered without regard to case
    LS_KIND_CHOICE = 7, ///< choice among m_items with nothing chosen yet
    LS_KIND_LABEL = 9, ///< text that is neither edited nor ordered
    LS_KIND_ICON = 13, ///< icon number; -1 = no icon
};

/// The icon number of an LS_KIND_ICON cell: a type of its own, so that m_value tells it from an integer.
struct CTrvIconNumber
{
    int32_t m_number = -1;

    friend bool operator==(CTrvIconNumber a, CTrvIconNumber b) { return a.m_number == b.m_number; }
    friend bool operator!=(CTrvIconNumber a, CTrvIconNumber b) { return a.m_number != b.m_number; }
};

/// An editor bound: integer or double.
using CTrvListBound = std::variant<int32_t, double>;
/// A cell value; the alternative follows m_kind (text kinds 0, 6 and 9: string; LS_KIND_INT: int32_t;
/// LS_KIND_REAL: double; LS_KIND_CHECK: bool; LS_KIND_ICON: CTrvIconNumber).
using CTrvListValue = std::variant<std::string, int32_t, double, bool, CTrvIconNumber>;

/// What cells and columns share.
struct TRELVO_EXPORT CTrvListDataCommon
{
    int32_t m_type = -1; ///< the host's data type code; for real cells also the unit-kind code
    std::vector<std::string> m_items; ///< item texts of a choice cell (UTF-8)
    std::vector<std::string> m_icons; ///< image file path of each item (UTF-8)
    CTrvListBound m_min = int32_t(-2147483647); ///< lower editor bound, one above INT32_MIN
    CTrvListBound m_max = int32_t(2147483647); ///< upper editor bound

    /// m_min and m_max where they hold integers, else -2147483647 and 2147483647.
    void GetIntRange(int &min, int &max) const;
    /// m_min and m_max where they hold doubles, else the lowest and the highest double: an integer bound
    /// does not limit a real editor.
    void GetRealRange(double &min, double &max) const;
};

/// Same type code, same item and icon texts byte for byte, bounds of the same alternative and equal value
/// (a NaN bound is never equal).
TRELVO_EXPORT bool operator==(const CTrvListDataCommon &a, const CTrvListDataCommon &b);

/// A column header.
struct TRELVO_EXPORT CTrvListDataCol : CTrvListDataCommon
{
    std::string m_hostText1; ///< kept for the host
    std::string m_hostText2; ///< kept for the host
    int32_t m_id = 0; ///< the column's identifier, reported with header actions
    int32_t m_hostInt1 = -1; ///< kept for the host
    bool m_hostFlag = true; ///< kept for the host
    int32_t m_hostInt2 = 0; ///< kept for the host
    bool m_sortable = true; ///< a click on the header may sort by this column
    int32_t m_hostInt3 = -1; ///< kept for the host
    int32_t m_hostInt4 = 0; ///< kept for the host

    /// The header value a variant holds; the default one (identifier 0, sortable) when it holds none.
    static CTrvListDataCol FromVariant(const QVariant &variant);
};

/// Every member equal.
TRELVO_EXPORT bool operator==(const CTrvListDataCol &a, const CTrvListDataCol &b);
inline bool operator!=(const CTrvListDataCol &a, const CTrvListDataCol &b)
{
    return !(a == b);
}

/// A cell.
struct TRELVO_EXPORT CTrvListDataField : CTrvListDataCommon
{
    CTrvListDataField();

    uint32_t m_background; ///< 0x00BBGGRR; starts as SystemWindowColor()
    uint32_t m_foreground; ///< 0x00BBGGRR; starts as SystemWindowTextColor()
    int32_t m_kind = LS_KIND_NONE; ///< LS_KIND_ value
    int32_t m_readOnly = 0; ///< non-zero refuses editing; 1 also greys a check box or combo look
    int32_t m_menuOnClick = 0; ///< 1: a left click opens the cell's context menu
    int32_t m_hostInt = 0; ///< kept for the host
    std::string m_hostText; ///< kept for the host
    CTrvListValue m_value; ///< the value; starts as an empty text

    /// Readers of the value by the kind: each gives the value when m_kind names that reader's kind and
    /// m_value holds the alternative the kind uses, and otherwise that kind's empty value, so a cell whose
    /// value does not match its kind reads as empty instead of failing.
    /// GetText: kinds 0, 6 and 9, else "". GetInt: LS_KIND_INT, else 0. GetReal: LS_KIND_REAL, else 0.
    /// GetCheck: LS_KIND_CHECK, else false. GetIcon: LS_KIND_ICON, else -1.
    const std::string &GetText() const;
    int32_t GetInt() const;
    double GetReal() const;
    bool GetCheck() const;
    int32_t GetIcon() const;

    /// m_kind = LS_KIND_INT, m_value = v.
    void SetInt(int32_t v);
    /// m_kind = LS_KIND_REAL, m_value = v.
    void SetReal(double v);
    /// m_background = c; the text colour goes back to SystemWindowTextColor().
    void SetBackground(uint32_t c);

    /// The cell value a variant holds; the default one when it holds none.
    static CTrvListDataField FromVariant(const QVariant &variant);
    /// The cell value a variant holds, in place without a copy; null when it holds another type.
    static const CTrvListDataField *InVariant(const QVariant &variant);
};

/// Every member equal; values of the same alternative and equal value (integer 1 and double 1.0 differ).
TRELVO_EXPORT bool operator==(const CTrvListDataField &a, const CTrvListDataField &b);
inline bool operator!=(const CTrvListDataField &a, const CTrvListDataField &b)
{
    return !(a == b);
}

/// The order of cells, negative, zero or positive as left sorts before, with or after right:
///
/// - different kinds: the higher kind number first (LS_KIND_REAL before LS_KIND_INT);
/// - LS_KIND_TEXT, by left's m_type: LS_TYPE_NUMBER_TEXT as numbers read with TextToDouble, equal unless
///   both whole texts are numbers; LS_TYPE_EXTENSION_TEXT by the upper-cased part after the last "."
///   (empty without one); LS_TYPE_DATE_TEXT as the date and time "day/month/year hour:minute"; any other
///   type through HostCompareFields when the host set it, else by the upper-cased texts;
/// - LS_KIND_TEXT_NOCASE: by the upper-cased texts, never through the host;
/// - LS_KIND_INT and LS_KIND_ICON as signed integers, LS_KIND_REAL as doubles (NaN equal to all),
///   LS_KIND_CHECK false before true; every other kind equal.
///
/// Texts are compared byte by byte as unsigned values, a prefix before the longer text; upper-casing is
/// CalcToUpper's, and a text that is not well-formed UTF-8 has only its ASCII letters upper-cased.
///
/// Dates: the numbers are read like sscanf's "%d/%d/%d %d:%d" in any locale, a number beyond the 32-bit
/// range standing as the nearest 32-bit value. A part the text does not supply is 0, so "5/3/2021" is
/// midnight and a text without a whole date sorts before every dated one; a year written as 0 counts as
/// 100, so the two-digit years order 00 after 99. The key year·10000 + month·100 + day +
/// (hour·100 + minute)/10000 is computed in double (a year of 999999999 does not overflow); keys within
/// 1e-8 are equal.
TRELVO_EXPORT int CompareFields(const CTrvListDataField &left, const CTrvListDataField &right);

/// CompareFields(left, right) < 0. Registered with the meta-type, so QVariant::compare orders cells by it.
inline bool operator<(const CTrvListDataField &left, const CTrvListDataField &right)
{
    return CompareFields(left, right) < 0;
}

Q_DECLARE_METATYPE(CTrvListDataCol)
Q_DECLARE_METATYPE(CTrvListDataField)
