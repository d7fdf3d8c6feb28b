// SPDX-License-Identifier: BSD-3-Clause
#include "IsoFits.h"

#include "CalcNumbers_p.h"
#include "IsoTables_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CalcState.h"
#include "CalcText.h"

// The spin box tries a fit on every keystroke before it evaluates the text as an expression, so the common
// path here reads the text once and looks everything up directly: no allocation, no TextToDouble, no search.

namespace {

// Item n names column n of ShaftUpperTable / ShaftLowerTable; item 0 is a space no designation holds.
constexpr std::string_view UpperLetters[] = {" ", "a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h"};
constexpr std::string_view LowerLetters[] =
    {" ", "m", "n", "p", "r", "s", "t", "u", "v", "x", "y", "z", "za", "zb", "zc"};

constexpr double LargestSize = IsoLargestSize;
constexpr int LargestGrade = 16;
constexpr std::size_t MaxNumberChars = 19;
constexpr std::size_t MaxGradeChars = 9;

// Letter groups are looked up by a key rather than searched for: "c" and "cd" are distinct keys below
// 26 * 27; anything but one or two lower-case ASCII letters is -1.
constexpr int LetterKeyCount = 26 * 27;

constexpr int LetterKey(std::string_view letters)
{
    if (letters.empty() || letters.size() > 2)
        return -1;
    const unsigned first = unsigned(static_cast<unsigned char>(letters[0])) - unsigned('a');
    if (first >= 26)
        return -1;
    unsigned second = 0;
    if (letters.size() == 2) {
        second = unsigned(static_cast<unsigned char>(letters[1])) - unsigned('a');
        if (second >= 26)
            return -1;
        ++second;
    }
    return static_cast<int>(first * 27 + second);
}

// What a letter group (lower-cased for holes) names: a column of one of the lists above, or js, j or k,
// which have rules of their own.
enum class LetterKind : std::uint8_t {
    None,
    Upper,
    Lower,
    Js,
    J,
    K
};

struct LetterClass
{
    LetterKind kind = LetterKind::None;
    std::uint8_t column = 0;
};

using LetterClasses = std::array<LetterClass, LetterKeyCount>;

template <std::size_t Count>
constexpr void AddList(LetterClasses &classes, const std::string_view (&list)[Count], LetterKind kind)
{
    for (std::size_t column = 1; column < Count; ++column)
        classes[static_cast<std::size_t>(LetterKey(list[column]))] = {kind, static_cast<std::uint8_t>(column)};
}

constexpr LetterClasses MakeLetterClasses()
{
    LetterClasses classes{};
    AddList(classes, UpperLetters, LetterKind::Upper);
    AddList(classes, LowerLetters, LetterKind::Lower);
    classes[static_cast<std::size_t>(LetterKey("js"))] = {LetterKind::Js, 0};
    classes[static_cast<std::size_t>(LetterKey("j"))] = {LetterKind::J, 0};
    classes[static_cast<std::size_t>(LetterKey("k"))] = {LetterKind::K, 0};
    return classes;
}

constexpr LetterClasses LetterClassOfKey = MakeLetterClasses();

template <std::size_t Count>
constexpr int ColumnOf(const std::string_view (&list)[Count], std::string_view letters)
{
    for (std::size_t column = 1; column < Count; ++column) {
        if (list[column] == letters)
            return static_cast<int>(column);
    }
    return 0;
}

constexpr int ColumnM = ColumnOf(LowerLetters, "m");
constexpr int ColumnN = ColumnOf(LowerLetters, "n");

LetterClass ClassOfKey(int key)
{
    return key < 0 ? LetterClass{} : LetterClassOfKey[static_cast<std::size_t>(key)];
}

bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

// Longer or non-ASCII hole groups: CalcToLower may turn them into list letters, never into a typed JS, J
// or K, which are ASCII.
[[gnu::noinline]] LetterClass ClassOfOtherHoleLetters(std::string_view letters)
{
    // Hole letters are looked up in the shaft lists in lower case; CalcToLower's exception on malformed
    // UTF-8 simply means "not a fit".
    std::string lowered(letters);
    try {
        CalcToLower(lowered);
    } catch (const CUtf8ConversionException &) {
        return {};
    }
    const LetterClass letterClass = ClassOfKey(LetterKey(lowered));
    if (letterClass.kind != LetterKind::Upper && letterClass.kind != LetterKind::Lower)
        return {};
    return letterClass;
}

// Shaft letters count as typed ("jS" is no js). Hole letters count lower-cased for the lists, while JS,
// Js, J and K are matched as typed: for an ASCII hole group, whose first letter is no lower-case one,
// that is the same as its lower-cased key being js, j or k.
[[gnu::always_inline]] inline LetterClass ClassOf(std::string_view letters, bool shaft)
{
    if (shaft)
        return ClassOfKey(LetterKey(letters));
    if (letters.size() == 1 && IsAscii(letters[0])) {
        const char lowered = AsciiToLower(letters[0]);
        return ClassOfKey(LetterKey(std::string_view(&lowered, 1)));
    }
    if (letters.size() == 2 && IsAscii(letters[0]) && IsAscii(letters[1])) {
        const char lowered[2] = {AsciiToLower(letters[0]), AsciiToLower(letters[1])};
        return ClassOfKey(LetterKey(std::string_view(lowered, 2)));
    }
    return ClassOfOtherHoleLetters(letters);
}

// TextToDouble without the whole-text check: the leading number, 0 when there is none.
double ReadLeadingNumber(std::string_view text)
{
    double value = 0;
    return ReadExactDecimal(text, &value) ? value : TextToDouble(text);
}

// A designation split into its parts; tolerance views the text between "IT(" and the final ")".
struct Designation
{
    double nominal = 0;
    int nominalCeiling = -1; // the nominal size rounded up to whole millimetres when known exactly, else -1
    char letters[2] = {};
    std::size_t letterCount = 0;
    int grade = 0;
    std::string_view tolerance;

    std::string_view Letters() const { return std::string_view(letters, letterCount); }
};

// The number part of a designation as scanned: text before end holds it, with spaces and "(" to skip.
struct NumberPart
{
    std::size_t end = 0;
    std::uint64_t mantissa = 0; // the digits: nineteen of them fit 64 bits
    std::size_t decimals = 0;
    std::uint64_t integerPart = 0; // the digits before the point
    bool negative = false;

    // The value TextToDouble reads, without it where that is exact: 12,5 is 125 / 10.
    bool Exact() const { return IsExactDecimal(mantissa, -int(decimals)); }
    double ExactValue() const
    {
        const double value = ExactDecimal(mantissa, -int(decimals));
        return negative ? -value : value;
    }

    // The exact value rounded up to a whole number, which is what the rounded ExactValue rounds up to as
    // well: a fraction left by at most 2^53 digits is more than half a unit in the last place of the
    // whole number below, so the division never rounds down onto that number ("3.0001" stays above 3).
    std::uint64_t ExactCeiling() const { return integerPart + (mantissa != integerPart * kPow10Int[decimals]); }

    // More digits than a double holds, as TextToDouble reads them.
    bool ReadLong(std::string_view text, double &value) const
    {
        char number[MaxNumberChars];
        std::size_t size = 0;
        for (std::size_t i = 0; i < end; ++i) {
            const char c = text[i];
            if (c != ' ' && c != '(')
                number[size++] = c == ',' ? '.' : c;
        }
        bool ok = false;
        value = TextToDouble(std::string_view(number, size), &ok);
        return ok;
    }
};

// The number, then the letters from the first other byte, then the grade from the first digit after them;
// spaces count nowhere and "(" only directly after the letters IT. Inlined, its parts stay in registers.
[[gnu::always_inline]] inline bool ParseDesignation(std::string_view text, Designation &designation)
{
    const std::size_t size = text.size();
    std::size_t i = 0;

    // Counted in locals rather than in a NumberPart, so that they stay in registers.
    std::size_t numberChars = 0;
    std::size_t digits = 0;
    std::uint64_t mantissa = 0;
    std::size_t decimals = 0;
    std::uint64_t integerPart = 0;
    bool pointSeen = false;
    bool negative = false;
    for (; i < size; ++i) {
        const char c = text[i];
        if (IsAsciiDigit(c)) {
            if (numberChars == MaxNumberChars)
                return false;
            ++numberChars;
            ++digits;
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            decimals += pointSeen;
            continue;
        }
        if (c == ' ' || c == '(')
            continue;
        if (c == ',' || c == '.') {
            // Refuses 2.5.1H7.
            if (pointSeen || numberChars == MaxNumberChars)
                return false;
            pointSeen = true;
            integerPart = mantissa;
        } else if (c == '+' || c == '-') {
            // Only a leading sign can be read, so 2+5H7 and 8-2*3 are refused here.
            if (numberChars != 0)
                return false;
            negative = c == '-';
        } else {
            break;
        }
        ++numberChars;
    }
    // "H7", "-H7" and ".H7" have no digits to read.
    if (digits == 0)
        return false;
    if (!pointSeen)
        integerPart = mantissa;
    const NumberPart number{i, mantissa, decimals, integerPart, negative};
    // Started here, the division runs alongside the scan of the letters and the grade.
    const bool exact = number.Exact();
    double nominal = exact ? number.ExactValue() : 0;

    // "25" has no letters.
    if (i == size)
        return false;
    char letters[2] = {text[i++], 0};
    std::size_t letterCount = 1;
    for (; i < size; ++i) {
        const char c = text[i];
        if (IsAsciiDigit(c))
            break;
        if (c == ' ')
            continue;
        if (c == '(') {
            if (letterCount != 2 || letters[0] != 'I' || letters[1] != 'T')
                continue;
            // 25IT(-0.1;0.2): the rest of the text up to a final ")" holds the two deviations; "25IT()" and
            // "25IT(" hold none. Spaces after the ")" count nowhere, as everywhere else.
            std::size_t close = size;
            while (close > i && text[close - 1] == ' ')
                --close;
            if (close - i < 3 || text[close - 1] != ')' || (!exact && !number.ReadLong(text, nominal)))
                return false;
            designation.nominal = nominal;
            designation.letters[0] = 'I';
            designation.letters[1] = 'T';
            designation.letterCount = 2;
            designation.grade = 0;
            designation.tolerance = std::string_view(text.data() + i + 1, close - i - 2);
            return true;
        }
        // Refuses 25H-7 and 2E-3, which are expressions, and 25ABC7: no letter group has three letters.
        if (c == '+' || c == '-' || c == ',' || c == '.' || letterCount == 2)
            return false;
        letters[letterCount++] = c;
    }

    // "25H" has no grade.
    if (i == size)
        return false;
    int grade = text[i++] - '0';
    std::size_t gradeDigits = 1;
    for (; i < size; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '(')
            continue;
        // Refuses 25H7x and 3E5*2; nine digits always fit an int.
        if (!IsAsciiDigit(c) || gradeDigits == MaxGradeChars)
            return false;
        ++gradeDigits;
        grade = grade * 10 + (c - '0');
    }

    if (!exact && !number.ReadLong(text, nominal))
        return false;
    designation.nominal = nominal;
    if (exact && !negative) {
        const std::uint64_t whole = number.ExactCeiling();
        // Larger sizes are refused anyway.
        if (whole <= std::uint64_t(IsoLargestSize))
            designation.nominalCeiling = static_cast<int>(whole);
    }
    designation.letters[0] = letters[0];
    designation.letters[1] = letters[1];
    designation.letterCount = letterCount;
    designation.grade = grade;
    designation.tolerance = {};
    return true;
}

// Column of ShaftKTable: grades up to 3, 4, 5, 6, 7, 8 and above.
int ShaftKColumn(int grade)
{
    if (grade <= 3)
        return 1;
    if (grade >= 8)
        return 6;
    return grade - 2;
}

bool Available(double value)
{
    return value != NOT_AVAILABLE;
}

// A tolerance class spans one IT from its fundamental deviation; a NOT_AVAILABLE deviation gives none.
bool FromLower(double ei, double it, double &lower, double &upper)
{
    if (!Available(ei))
        return false;
    lower = ei;
    upper = ei + it;
    return true;
}

bool FromUpper(double es, double it, double &lower, double &upper)
{
    if (!Available(es))
        return false;
    lower = es - it;
    upper = es;
    return true;
}

bool Symmetric(double it, double &lower, double &upper)
{
    lower = -it / 2;
    upper = it / 2;
    return true;
}

[[gnu::always_inline]] inline bool
ShaftDeviations(IsoRows rows, LetterClass letters, int grade, double it, double &lower, double &upper)
{
    switch (letters.kind) {
    case LetterKind::Upper:
        return FromUpper(ShaftUpperTable[rows.upper][letters.column], it, lower, upper);
    case LetterKind::Js:
        return Symmetric(it, lower, upper);
    case LetterKind::J:
        return grade >= 5 && grade <= 8 && FromLower(ShaftJTable[rows.main][1 + grade - 5], it, lower, upper);
    case LetterKind::K:
        return FromLower(ShaftKTable[rows.main][ShaftKColumn(grade)], it, lower, upper);
    case LetterKind::Lower:
        return FromLower(ShaftLowerTable[rows.fine][letters.column], it, lower, upper);
    case LetterKind::None:
        break;
    }
    return false;
}

[[gnu::always_inline]] inline bool
HoleDeviations(double size, IsoRows rows, LetterClass letters, int grade, double it, double &lower, double &upper)
{
    switch (letters.kind) {
    case LetterKind::Upper: {
        // A to H mirror the shafts a to h: EI = -es.
        const double es = ShaftUpperTable[rows.upper][letters.column];
        return Available(es) && FromLower(-es, it, lower, upper);
    }
    case LetterKind::Js:
        return Symmetric(it, lower, upper);
    case LetterKind::J:
        return grade >= 6 && grade <= 8 && FromUpper(HoleJTable[rows.main][1 + grade - 6], it, lower, upper);
    case LetterKind::K: {
        if (grade >= 9)
            return FromUpper(0, it, lower, upper);
        if (grade < 3)
            return false;
        // DeltaTable has no bound column: its rows follow ShaftLowerTable's.
        const double k = ShaftKTable[rows.main][ShaftKColumn(4)];
        const double delta = DeltaTable[rows.fine][grade - 3];
        return Available(k) && Available(delta) && FromUpper(-k + delta, it, lower, upper);
    }
    case LetterKind::Lower: {
        const double v = ShaftLowerTable[rows.fine][letters.column];
        if (!Available(v))
            return false;
        const bool m = letters.column == ColumnM;
        const bool n = letters.column == ColumnN;
        if (n && grade >= 9)
            return FromUpper(size > 3 ? 0 : -4, it, lower, upper);
        double delta = 0;
        if (((m || n) && grade <= 8) || grade <= 7) {
            if (grade < 3)
                return false;
            delta = DeltaTable[rows.fine][grade - 3];
            if (!Available(delta))
                return false;
        }
        // ISO 286-2 lists M6 over 250 to 315 mm as -9, not the -11 the rule gives.
        if (m && grade == 6 && size > 250 && size <= 315)
            delta += 2;
        return FromUpper(delta - v, it, lower, upper);
    }
    case LetterKind::None:
        break;
    }
    return false;
}

// sizeCeiling is size rounded up to whole millimetres when the caller knows it exactly, else -1.
[[gnu::always_inline]] inline bool
Deviations(double size, int sizeCeiling, std::string_view letters, int grade, double &lower, double &upper)
{
    // Written so that a NaN size fails too.
    if (!(size >= 0 && size <= LargestSize) || grade < 0 || grade > LargestGrade || letters.empty())
        return false;
    // Sizes read from digits have their rows known without the double: the look-ups need not wait for it.
    const IsoRows rows = sizeCeiling >= 0 ? IsoRowsOfWholeSize(sizeCeiling) : IsoRowsOf(size);
    const double it = ItGradeTable[rows.main][1 + grade];
    if (!Available(it))
        return false;

    double low = 0;
    double high = 0;
    const char first = letters.front();
    const bool shaft = first >= 'a' && first <= 'z';
    const LetterClass letterClass = ClassOf(letters, shaft);
    const bool found = shaft ? ShaftDeviations(rows, letterClass, grade, it, low, high)
                             : HoleDeviations(size, rows, letterClass, grade, it, low, high);
    if (!found)
        return false;
    lower = low;
    upper = high;
    return true;
}

[[gnu::always_inline]] inline bool
FitLimits(std::string_view text, double &nominal, double &lower, double &upper, double &mean)
{
    Designation designation;
    if (!ParseDesignation(text, designation))
        return false;
    const double size = designation.nominal;

    double low = 0;
    double high = 0;
    if (!designation.tolerance.empty()) {
        // Trim: with no white space at the end only leading ASCII white space can go, and the view can
        // lose it without a copy.
        std::string_view pieces = designation.tolerance;
        std::string trimmed;
        if (IsAsciiSpace(pieces.back())) {
            trimmed.assign(pieces);
            Trim(trimmed);
            pieces = trimmed;
        } else {
            while (!pieces.empty() && IsAsciiSpace(pieces.front()))
                pieces.remove_prefix(1);
        }
        // Exactly two pieces around ";", as Split would give them, without its vector on every keystroke.
        const char *const begin = pieces.data();
        const char *const end = begin + pieces.size();
        const char *separator = nullptr;
        for (const char *p = begin; p != end; ++p) {
            if (*p == ';') {
                if (separator)
                    return false;
                separator = p;
            }
        }
        if (!separator)
            return false;
        const double first = ReadLeadingNumber(std::string_view(begin, std::size_t(separator - begin)));
        const double second = ReadLeadingNumber(std::string_view(separator + 1, std::size_t(end - separator - 1)));
        low = std::min(first, second);
        high = std::max(first, second);
    } else {
        if (!Deviations(size, designation.nominalCeiling, designation.Letters(), designation.grade, low, high))
            return false;
        low /= 1000;
        high /= 1000;
    }

    const double middle = (size + high + size + low) / 2;
    // 1IT(1e308;1.7e308): each deviation is finite, their mean is not.
    if (!std::isfinite(size + high) || !std::isfinite(size + low) || !std::isfinite(middle))
        return false;
    nominal = size;
    lower = low;
    upper = high;
    mean = middle;
    return true;
}

} // namespace

int ParseFitDesignation(const std::string &text,
                        double &nominal,
                        std::string &letters,
                        int &grade,
                        std::string &tolerance)
{
    Designation designation;
    if (!ParseDesignation(text, designation))
        return 1;
    // The tolerance views text: copy it out first.
    tolerance.assign(designation.tolerance);
    nominal = designation.nominal;
    letters.assign(designation.Letters());
    grade = designation.grade;
    return 0;
}

int IsoDeviations(double size, const std::string &letters, int grade, double &lower, double &upper)
{
    return Deviations(size, -1, letters, grade, lower, upper) ? 0 : 1;
}

int IsoFitLimits(const std::string &text, double &nominal, double &lower, double &upper, double &mean)
{
    return FitLimits(text, nominal, lower, upper, mean) ? 0 : 1;
}

int CalcEvaluateFit(std::string &text)
{
    if (text.empty())
        return 1;
    const char last = text.back();
    const bool sign = last == '+' || last == '-';
    std::string_view designation(text);
    if (sign)
        designation.remove_suffix(1);

    double nominal = 0;
    double lower = 0;
    double upper = 0;
    double mean = 0;
    // The text keeps its sign until the fit is known, so a refusal leaves it as it was.
    if (!FitLimits(designation, nominal, lower, upper, mean))
        return 1;
    if (sign)
        text.pop_back();
    if (last == '+')
        Calc().x = nominal + upper;
    else if (last == '-')
        Calc().x = nominal + lower;
    else
        Calc().x = mean;
    return 0;
}
