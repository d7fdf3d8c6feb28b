// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListData.h"
#include "TrvListData_p.h"

#include "CalcText.h"
#include "TrelvoWidget_Hooks.h"
#include "TrvSystemColor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// Registered when the library loads, so that a host finds both types by name (QMetaType::fromName)
// before it has made a variant of either.
const bool s_metaTypesRegistered = [] {
    qRegisterMetaType<CTrvListDataCol>("CTrvListDataCol");
    qRegisterMetaType<CTrvListDataField>("CTrvListDataField");
    return true;
}();

// What GetText gives a cell without text; at namespace scope, so that reading it needs no guard.
const std::string kNoText;

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

template <typename T>
int CompareValues(T a, T b)
{
    return (b < a) - (a < b);
}

int CompareBytes(std::string_view a, std::string_view b)
{
    // std::char_traits<char>::compare compares as unsigned char, as memcmp does.
    return Sign(a.compare(b));
}

// CalcToUpper of a copy; a text that is not well-formed UTF-8 gets only its ASCII letters upper-cased, so
// that ordering a list never throws.
std::string UpperCopy(std::string_view text)
{
    std::string upper(text);
    try {
        CalcToUpper(upper);
    } catch (const std::exception &) {
        for (char &c : upper)
            c = AsciiToUpper(c);
    }
    return upper;
}

// Out of line, so that the ASCII loop of CompareUpper needs no stack frame for the copies.
[[gnu::noinline]] int CompareUpperCopies(std::string_view a, std::string_view b)
{
    return CompareBytes(UpperCopy(a), UpperCopy(b));
}

// The byte order of the upper-cased texts without upper-casing copies of them. CalcToUpper maps every
// character on its own and ASCII to ASCII, so over a common ASCII prefix it is AsciiToUpper byte by byte;
// from the first byte >= 0x80 on either side, the rest of both texts goes through UpperCopy.
int CompareUpper(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if ((ca | cb) >= 0x80)
            return CompareUpperCopies(a.substr(i), b.substr(i));
        if (ca != cb) {
            const auto ua = static_cast<unsigned char>(AsciiToUpper(char(ca)));
            const auto ub = static_cast<unsigned char>(AsciiToUpper(char(cb)));
            if (ua != ub)
                return ua < ub ? -1 : 1;
        }
    }
    // Upper-casing keeps a non-empty rest non-empty, so the longer text stays the greater.
    return CompareValues(a.size(), b.size());
}

int CompareNumberTexts(std::string_view a, std::string_view b)
{
    bool okA = false;
    bool okB = false;
    const double x = TextToDouble(a, &okA);
    const double y = TextToDouble(b, &okB);
    if (!okA || !okB)
        return 0;
    return CompareValues(x, y);
}

std::string_view Extension(std::string_view text)
{
    const size_t point = text.rfind('.');
    return point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
}

// One "%d" of sscanf: white space, an optional sign, at least one digit. Where sscanf's result would be
// undefined (a number beyond int), the nearest 32-bit value stands.
bool ReadInt(std::string_view text, size_t &pos, int32_t &value)
{
    while (pos < text.size() && IsAsciiSpace(text[pos]))
        ++pos;
    bool negative = false;
    size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || !IsAsciiDigit(text[i]))
        return false;
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
    const int64_t signedValue = negative ? -magnitude : magnitude;
    value = int32_t(std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(), kLimit - 1));
    pos = i;
    return true;
}

// The date key of "%d/%d/%d %d:%d": day, month, year, hour, minute, as many as the text supplies in order.
double DateKey(std::string_view text)
{
    int32_t parts[5] = {0, 0, 0, 0, 0};
    // What must stand before each number: nothing, "/", "/", white space (any amount, also none), ":".
    static constexpr char kBefore[5] = {0, '/', '/', ' ', ':'};
    size_t pos = 0;
    int read = 0;
    for (; read < 5; ++read) {
        if (kBefore[read] == ' ') {
            while (pos < text.size() && IsAsciiSpace(text[pos]))
                ++pos;
        } else if (kBefore[read] != 0) {
            if (pos >= text.size() || text[pos] != kBefore[read])
                break;
            ++pos;
        }
        if (!ReadInt(text, pos, parts[read]))
            break;
    }
    const double day = parts[0];
    const double month = parts[1];
    double year = parts[2];
    if (read >= 3 && parts[2] == 0)
        year = 100;
    const double hour = parts[3];
    const double minute = parts[4];
    return year * 10000 + month * 100 + day + (hour * 100 + minute) / 10000;
}

int CompareDateTexts(std::string_view a, std::string_view b)
{
    const double difference = DateKey(a) - DateKey(b);
    if (std::fabs(difference) < 1e-8)
        return 0;
    return difference > 0 ? 1 : -1;
}

int CompareTexts(int32_t leftType, const std::string &a, const std::string &b)
{
    switch (leftType) {
    case LS_TYPE_NUMBER_TEXT:
        return CompareNumberTexts(a, b);
    case LS_TYPE_EXTENSION_TEXT:
        return CompareUpper(Extension(a), Extension(b));
    case LS_TYPE_DATE_TEXT:
        return CompareDateTexts(a, b);
    default:
        if (HostCompareFields)
            return Sign(HostCompareFields(a, b));
        return CompareUpper(a, b);
    }
}

// The value of alternative T when the kind is one of those that use T, else fallback.
template <typename T>
T ValueOf(const CTrvListValue &value, bool kindUsesT, T fallback)
{
    if (!kindUsesT)
        return fallback;
    const T *held = std::get_if<T>(&value);
    return held ? *held : fallback;
}

} // namespace

void CTrvListDataCommon::GetIntRange(int &min, int &max) const
{
    const int32_t *low = std::get_if<int32_t>(&m_min);
    const int32_t *high = std::get_if<int32_t>(&m_max);
    min = low ? *low : -2147483647;
    max = high ? *high : 2147483647;
}

void CTrvListDataCommon::GetRealRange(double &min, double &max) const
{
    const double *low = std::get_if<double>(&m_min);
    const double *high = std::get_if<double>(&m_max);
    min = low ? *low : std::numeric_limits<double>::lowest();
    max = high ? *high : std::numeric_limits<double>::max();
}

bool operator==(const CTrvListDataCommon &a, const CTrvListDataCommon &b)
{
    // std::variant compares the alternative first, then the values with ==: NaN is never equal.
    return a.m_type == b.m_type && a.m_min == b.m_min && a.m_max == b.m_max && a.m_items == b.m_items
        && a.m_icons == b.m_icons;
}

CTrvListDataCol CTrvListDataCol::FromVariant(const QVariant &variant)
{
    return variant.value<CTrvListDataCol>();
}

bool operator==(const CTrvListDataCol &a, const CTrvListDataCol &b)
{
    return static_cast<const CTrvListDataCommon &>(a) == static_cast<const CTrvListDataCommon &>(b)
        && a.m_hostText1 == b.m_hostText1 && a.m_hostText2 == b.m_hostText2 && a.m_id == b.m_id
        && a.m_hostInt1 == b.m_hostInt1 && a.m_hostFlag == b.m_hostFlag && a.m_hostInt2 == b.m_hostInt2
        && a.m_sortable == b.m_sortable && a.m_hostInt3 == b.m_hostInt3 && a.m_hostInt4 == b.m_hostInt4;
}

CTrvListDataField::CTrvListDataField()
    : m_background(SystemWindowColor())
    , m_foreground(SystemWindowTextColor())
{
}

const std::string &CTrvListDataField::GetText() const
{
    const bool carriesText = m_kind == LS_KIND_TEXT || m_kind == LS_KIND_TEXT_NOCASE || m_kind == LS_KIND_LABEL;
    const std::string *text = carriesText ? std::get_if<std::string>(&m_value) : nullptr;
    return text ? *text : kNoText;
}

int32_t CTrvListDataField::GetInt() const
{
    return ValueOf<int32_t>(m_value, m_kind == LS_KIND_INT, 0);
}

double CTrvListDataField::GetReal() const
{
    return ValueOf<double>(m_value, m_kind == LS_KIND_REAL, 0.0);
}

bool CTrvListDataField::GetCheck() const
{
    return ValueOf<bool>(m_value, m_kind == LS_KIND_CHECK, false);
}

int32_t CTrvListDataField::GetIcon() const
{
    return ValueOf<CTrvIconNumber>(m_value, m_kind == LS_KIND_ICON, CTrvIconNumber{}).m_number;
}

void CTrvListDataField::SetInt(int32_t v)
{
    m_kind = LS_KIND_INT;
    m_value = v;
}

void CTrvListDataField::SetReal(double v)
{
    m_kind = LS_KIND_REAL;
    m_value = v;
}

void CTrvListDataField::SetBackground(uint32_t c)
{
    m_background = c;
    m_foreground = SystemWindowTextColor() & 0x00FFFFFFu;
}

CTrvListDataField CTrvListDataField::FromVariant(const QVariant &variant)
{
    return variant.value<CTrvListDataField>();
}

const CTrvListDataField *CTrvListDataField::InVariant(const QVariant &variant)
{
    if (variant.metaType() != QMetaType::fromType<CTrvListDataField>())
        return nullptr;
    return static_cast<const CTrvListDataField *>(variant.constData());
}

bool operator==(const CTrvListDataField &a, const CTrvListDataField &b)
{
    // QMetaType::compare asks this before every ordering of two cells in variants. The kind and the value
    // first: the ordering reads them next, and both lines of each cell then load at once.
    return a.m_kind == b.m_kind && a.m_value == b.m_value
        && static_cast<const CTrvListDataCommon &>(a) == static_cast<const CTrvListDataCommon &>(b)
        && a.m_background == b.m_background && a.m_foreground == b.m_foreground && a.m_readOnly == b.m_readOnly
        && a.m_menuOnClick == b.m_menuOnClick && a.m_hostInt == b.m_hostInt && a.m_hostText == b.m_hostText;
}

int CompareFields(const CTrvListDataField &left, const CTrvListDataField &right)
{
    if (left.m_kind != right.m_kind)
        return left.m_kind > right.m_kind ? -1 : 1;
    // Before the switch: the kind of nearly every sorted column, and a jump table costs a sort of text
    // cells a tenth of its time.
    if (left.m_kind == LS_KIND_TEXT)
        return CompareTexts(left.m_type, left.GetText(), right.GetText());
    switch (left.m_kind) {
    case LS_KIND_TEXT_NOCASE:
        return CompareUpper(left.GetText(), right.GetText());
    case LS_KIND_INT:
        return CompareValues(left.GetInt(), right.GetInt());
    case LS_KIND_ICON:
        return CompareValues(left.GetIcon(), right.GetIcon());
    case LS_KIND_REAL:
        return CompareValues(left.GetReal(), right.GetReal());
    case LS_KIND_CHECK:
        return CompareValues(left.GetCheck(), right.GetCheck());
    default:
        return 0;
    }
}

int TrvCompareUpperTexts(std::string_view a, std::string_view b)
{
    return CompareUpper(a, b);
}
