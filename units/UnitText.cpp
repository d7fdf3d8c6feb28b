// Reading and writing the unit part of a text: inch fractions, feet and inches, unit symbols.
#include "TrelvoUnit.h"

#include "CalcText.h"
#include "UnitTable_p.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr std::string::size_type npos = std::string::npos;

// Whole inches above this cannot be told apart from their neighbours in a double (and would not fit the
// integer they are truncated to).
constexpr double kMaxWholeInches = 9007199254740992.0; // 2^53

// Above this a written text and its value differ: 10.3 in sixteenths is 10 5/16 (10.3125).
constexpr double kReadBackTolerance = 1e-4;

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

} // namespace

std::string FormatInchText(const CTrelvoUnit &unit, double inches, int denominator, bool feetAndInch, bool &ok)
{
    ok = false;
    // Without a positive denominator there is no fraction to write (and 0 would never finish reducing).
    if (denominator < 1 || !std::isfinite(inches) || std::fabs(inches) >= kMaxWholeInches)
        return {};
    ok = true;

    const double magnitude = std::fabs(inches);
    int64_t whole = static_cast<int64_t>(magnitude);
    int64_t numerator = static_cast<int64_t>((magnitude - static_cast<double>(whole)) * denominator + 0.5);
    int64_t den = denominator;
    while (numerator % 2 == 0 && den % 2 == 0) {
        numerator /= 2;
        den /= 2;
    }
    if (numerator == den) { // 2.99999 in sixteenths rounds to 3
        numerator = 0;
        ++whole;
    }
    const int64_t feet = feetAndInch ? whole / 12 : 0;
    const int64_t wholeInches = feetAndInch ? whole % 12 : whole;

    const bool compact = (unit.m_flags & UNIT_COMPACT) != 0;
    const int dimension = UnitDimension(unit.m_flags);
    const char *sep = compact ? "" : " ";
    std::string text;
    // Any negative value that is written as more than zero keeps its sign: with a fine denominator,
    // -0.00003 in twenty-thousandths is "-1/20000 in", within the read-back tolerance but not "1/20000 in".
    if (inches < 0 && (whole > 0 || numerator != 0))
        text += '-';
    if (feet > 0) {
        text += IntToText(feet);
        text += sep;
        text += UnitSuffix(Feet, dimension, compact);
        text += '-';
    }
    if (wholeInches > 0)
        text += IntToText(wholeInches);
    if (numerator != 0) {
        if (wholeInches > 0)
            text += ' ';
        text += IntToText(numerator);
        text += '/';
        text += IntToText(den);
    } else if (feet == 0 && wholeInches == 0) {
        text = "0";
        ok = false;
    }
    text += sep;
    text += UnitSuffix(Inch, dimension, compact);

    bool readOk = false;
    const double readBack = ParseInchText(text, readOk);
    if (!readOk || std::fabs(readBack - inches) > kReadBackTolerance)
        ok = false;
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
