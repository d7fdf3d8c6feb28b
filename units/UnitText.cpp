// SPDX-License-Identifier: BSD-3-Clause
#include "UnitText.h"

#include "CalcText.h"
#include "UnitTable_p.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr std::string::size_type npos = std::string::npos;

const char kSquared[] = "\xC2\xB2"; // ²
const char kCubed[] = "\xC2\xB3"; // ³

// The position of the first of marks (tried in order) that occurs in text, ignoring case; empty marks are skipped.
std::string::size_type
FindMark(const std::string &text, std::initializer_list<const std::string *> marks, std::string::size_type &markLength)
{
    for (const std::string *mark : marks) {
        if (mark->empty())
            continue;
        const auto pos = FindNoCase(text, *mark);
        if (pos >= 0) {
            markLength = mark->size();
            return static_cast<std::string::size_type>(pos);
        }
    }
    return npos;
}

bool SameText(const std::string &text, const std::string &other, bool ignoreCase)
{
    if (text.size() != other.size() || other.empty())
        return false;
    return ignoreCase ? FindNoCase(text, other) == 0 : text == other;
}

void ReplaceAll(std::string &text, const std::string &what, const std::string &with)
{
    for (auto pos = text.find(what); pos != npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

void EraseAll(std::string &text, const std::string &what)
{
    ReplaceAll(text, what, std::string());
}

// The UnitNameOverrides() text of length kind (category 0); empty when none is set.
const std::string &UnitNameOverride(int kind)
{
    // operator[]: a missing key gets an empty entry, so the map only ever grows.
    return UnitNameOverrides()[UnitNameKey(0, kind)];
}

} // namespace

std::map<UnitNameKey, std::string> &UnitNameOverrides()
{
    // Built on first use, so that a host filling it from its own static initialisers finds it ready.
    static std::map<UnitNameKey, std::string> overrides;
    return overrides;
}

std::string UnitSuffix(int kind, int dimension, bool compact)
{
    const LengthKindInfo *info = LengthKindEntry(kind);
    if (!info || kind == NoType)
        return {};
    std::string text;
    if (compact)
        text = info->compactSymbol;
    if (text.empty())
        text = UnitNameOverride(kind);
    if (text.empty())
        text = info->symbol;
    switch (dimension) {
    case UNIT_DIM_AREA:
        text += kSquared;
        break;
    case UNIT_DIM_VOLUME:
        text += kCubed;
        break;
    case UNIT_DIM_PER_TOOTH:
        text += '/';
        text += kPerToothText;
        break;
    case UNIT_DIM_PER_REV:
        text += '/';
        text += kPerRevText;
        break;
    default:
        break;
    }
    return text;
}

double ParseInchText(const std::string &text, bool &ok)
{
    ok = false;
    std::string work = Trim(text);
    const std::string feetSymbol = "ft", compactFeet = "'", inchSymbol = "in", compactInch = "\"";

    int32_t feet = 0;
    std::string::size_type markLength = 0;
    const auto feetMark = FindMark(work, {&compactFeet, &feetSymbol, &UnitNameOverride(Feet)}, markLength);
    if (feetMark != npos) {
        bool feetOk = false;
        feet = TextToInt(Trim(work.substr(0, feetMark)), &feetOk);
        if (!feetOk)
            return 0;
        work = Trim(work.substr(feetMark + markLength));
        if (!work.empty() && work[0] == '-') // 5 ft-3 in
            work.erase(0, 1);
    }

    const auto inchMark = FindMark(work, {&compactInch, &inchSymbol, &UnitNameOverride(Inch)}, markLength);
    if (inchMark != npos)
        work = Trim(work.substr(0, inchMark));

    // "3 1/2": whole inches and a fraction. Empty pieces count, so "3  1/2" is refused.
    const std::vector<std::string> pieces = Split(work, ' ');
    int32_t wholeInches = 0;
    int num = 0;
    int den = 1;
    if (pieces.size() == 1) {
        const std::string piece = Trim(pieces[0]);
        if (piece.find('/') != npos) {
            if (!ParseFraction(piece, num, den))
                return feet;
        } else {
            bool inchOk = false;
            wholeInches = TextToInt(piece, &inchOk);
            if (!inchOk)
                return feet;
        }
    } else if (pieces.size() == 2) {
        bool inchOk = false;
        wholeInches = TextToInt(Trim(pieces[0]), &inchOk);
        if (!inchOk || !ParseFraction(pieces[1], num, den))
            return feet;
    } else {
        return feet;
    }

    // In doubles: 2147483647 ft, or the magnitude of -2147483648 in, do not fit a 32-bit integer.
    double value = std::fabs(static_cast<double>(feet)) * 12.0 + std::fabs(static_cast<double>(wholeInches))
        + static_cast<double>(num) / static_cast<double>(den);
    if (feet < 0 || wholeInches < 0)
        value = -value;
    ok = true;
    return value;
}

bool ParseFraction(const std::string &text, int &num, int &den)
{
    const std::vector<std::string> pieces = Split(text, '/');
    if (pieces.size() != 2)
        return false;
    bool numOk = false;
    bool denOk = false;
    const int32_t n = TextToInt(Trim(pieces[0]), &numOk);
    const int32_t d = TextToInt(Trim(pieces[1]), &denOk);
    // 3/0 is no number of inches.
    if (!numOk || !denOk || d == 0)
        return false;
    num = n;
    den = d;
    return true;
}

std::string SplitNumberAndUnit(const std::string &text, std::string &numberText)
{
    const auto lastDigit = text.find_last_of("0123456789");
    std::string unitText = lastDigit == npos ? text : text.substr(lastDigit + 1);
    // The number is what stands before the tail itself, not before an earlier copy of it: "2 mm + 3 mm"
    // is "2 mm + 3" and "5' 3 " is "5' 3", not "2" and "5'".
    numberText = unitText.empty() ? text : text.substr(0, lastDigit + 1);
    Trim(unitText);
    EraseAll(unitText, kSquared);
    EraseAll(unitText, kCubed);
    return unitText;
}

int UnitKindFromText(const std::string &unitText)
{
    if (unitText.empty())
        return NoType;
    for (const bool ignoreCase : {false, true}) {
        for (int kind = Micrometer; kind <= NoType; ++kind) {
            const LengthKindInfo *info = LengthKindEntry(kind);
            if (SameText(unitText, info->symbol, ignoreCase) || SameText(unitText, info->compactSymbol, ignoreCase)
                || SameText(unitText, UnitNameOverride(kind), ignoreCase))
                return kind;
        }
    }
    return NoType;
}

bool ConvertInchGroups(std::string &out, const std::string &in)
{
    if (in.find('(') == npos) {
        bool ok = false;
        const double value = ParseInchText(in, ok);
        if (!ok)
            return false;
        out = FormatNumber(value, 10, true);
        return true;
    }

    const std::string source = in; // out and in may be one string
    out = source;
    bool converted = false;
    bool collecting = false;
    std::string inner;
    for (const char c : source) {
        if (c == '(') { // the innermost group is read: ((1' 6")) reads 1' 6"
            inner.clear();
            collecting = true;
        } else if (c == ')') {
            if (!collecting)
                continue;
            collecting = false;
            bool ok = false;
            const double value = ParseInchText(inner, ok);
            if (ok) {
                ReplaceAll(out, "(" + inner + ")", FormatNumber(value, 10, true));
                converted = true;
            }
        } else if (collecting) {
            inner += c;
        }
    }
    return converted;
}
