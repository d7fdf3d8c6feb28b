#include "IsoFits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "CalcState.h"
#include "CalcText.h"

namespace {

// Item n names column n of ShaftUpperTable / ShaftLowerTable; item 0 is a space no designation holds.
constexpr std::string_view UpperLetters[] = {" ", "a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h"};
constexpr std::string_view LowerLetters[] =
    {" ", "m", "n", "p", "r", "s", "t", "u", "v", "x", "y", "z", "za", "zb", "zc"};

constexpr double LargestSize = 3150.0;
constexpr int LargestGrade = 16;
constexpr std::size_t MaxNumberChars = 19;
constexpr std::size_t MaxLetterChars = 9;
constexpr std::size_t MaxGradeChars = 9;

// Letter groups are one or two bytes: a plain loop beats a memcmp call on every comparison.
bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Column of letters in one of the lists above, 0 when it is none of them ("c" is 3, "cd" 4, "C" 0).
template <std::size_t Count>
int LetterColumn(const std::string_view (&list)[Count], std::string_view letters)
{
    for (std::size_t column = 1; column < Count; ++column) {
        if (SameLetters(list[column], letters))
            return static_cast<int>(column);
    }
    return 0;
}

// One part of a designation, refused once it would exceed Capacity characters.
template <std::size_t Capacity>
struct DesignationPart
{
    char chars[Capacity];
    std::size_t size = 0;

    bool Add(char c)
    {
        if (size >= Capacity)
            return false;
        chars[size++] = c;
        return true;
    }
    std::string_view View() const { return std::string_view(chars, size); }
};

// Hole letters are looked up in the shaft lists in lower case. ASCII is lowered here (CalcToLower maps it
// the same way) to spare a UTF-16 round trip on every keystroke; anything else goes through CalcToLower,
// whose exception on malformed UTF-8 simply means "not a fit".
bool LowerCased(std::string_view letters, std::string &lowered)
{
    lowered.assign(letters);
    bool ascii = true;
    for (char &c : lowered) {
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (ascii)
        return true;
    try {
        lowered.assign(letters);
        CalcToLower(lowered);
    } catch (...) {
        return false;
    }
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

bool ShaftDeviations(double size, std::string_view letters, int grade, double it, double &lower, double &upper)
{
    if (const int column = LetterColumn(UpperLetters, letters))
        return FromUpper(ShaftUpperTable[IsoRowIndex(ShaftUpperTable, size)][column], it, lower, upper);
    if (SameLetters(letters, "js"))
        return Symmetric(it, lower, upper);
    if (SameLetters(letters, "j")) {
        return grade >= 5 && grade <= 8
            && FromLower(ShaftJTable[IsoRowIndex(ShaftJTable, size)][1 + grade - 5], it, lower, upper);
    }
    if (SameLetters(letters, "k"))
        return FromLower(ShaftKTable[IsoRowIndex(ShaftKTable, size)][ShaftKColumn(grade)], it, lower, upper);
    if (const int column = LetterColumn(LowerLetters, letters))
        return FromLower(ShaftLowerTable[IsoRowIndex(ShaftLowerTable, size)][column], it, lower, upper);
    return false;
}

bool HoleDeviations(double size, std::string_view letters, int grade, double it, double &lower, double &upper)
{
    std::string lowered;
    if (!LowerCased(letters, lowered))
        return false;

    // A to H mirror the shafts a to h: EI = -es.
    if (const int column = LetterColumn(UpperLetters, lowered)) {
        const double es = ShaftUpperTable[IsoRowIndex(ShaftUpperTable, size)][column];
        return Available(es) && FromLower(-es, it, lower, upper);
    }
    if (SameLetters(letters, "JS") || SameLetters(letters, "Js"))
        return Symmetric(it, lower, upper);
    if (SameLetters(letters, "J")) {
        return grade >= 6 && grade <= 8
            && FromUpper(HoleJTable[IsoRowIndex(HoleJTable, size)][1 + grade - 6], it, lower, upper);
    }

    // DeltaTable has no bound column: its rows follow ShaftLowerTable's.
    const int fineRow = IsoRowIndex(ShaftLowerTable, size);
    if (SameLetters(letters, "K")) {
        if (grade >= 9)
            return FromUpper(0, it, lower, upper);
        if (grade < 3)
            return false;
        const double k = ShaftKTable[IsoRowIndex(ShaftKTable, size)][ShaftKColumn(4)];
        const double delta = DeltaTable[fineRow][grade - 3];
        return Available(k) && Available(delta) && FromUpper(-k + delta, it, lower, upper);
    }
    if (const int column = LetterColumn(LowerLetters, lowered)) {
        const double v = ShaftLowerTable[fineRow][column];
        if (!Available(v))
            return false;
        const bool m = SameLetters(lowered, "m");
        const bool n = SameLetters(lowered, "n");
        if (n && grade >= 9)
            return FromUpper(size > 3 ? 0 : -4, it, lower, upper);
        double delta = 0;
        if (((m || n) && grade <= 8) || grade <= 7) {
            if (grade < 3)
                return false;
            delta = DeltaTable[fineRow][grade - 3];
            if (!Available(delta))
                return false;
        }
        // ISO 286-2 lists M6 over 250 to 315 mm as -9, not the -11 the rule gives.
        if (m && grade == 6 && size > 250 && size <= 315)
            delta += 2;
        return FromUpper(delta - v, it, lower, upper);
    }
    return false;
}

} // namespace

int ParseFitDesignation(const std::string &text,
                        double &nominal,
                        std::string &letters,
                        int &grade,
                        std::string &tolerance)
{
    enum class State {
        Number,
        Letters,
        Grade
    };
    State state = State::Number;
    DesignationPart<MaxNumberChars> number;
    DesignationPart<MaxLetterChars> letterPart;
    DesignationPart<MaxGradeChars> gradePart;
    bool pointSeen = false;
    bool signSeen = false;

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        if (c == '(') {
            if (state != State::Letters || !SameLetters(letterPart.View(), "IT"))
                continue;
            // 25IT(-0.1;0.2): the rest of the text up to a final ")" holds the two deviations.
            std::string rest = text.substr(i + 1);
            if (rest.empty() || rest.back() != ')')
                return 1;
            rest.pop_back();
            if (rest.empty())
                return 1;
            bool ok = false;
            const double value = TextToDouble(number.View(), &ok);
            if (!ok)
                return 1;
            nominal = value;
            letters.assign(letterPart.View());
            grade = 0;
            tolerance = std::move(rest);
            return 0;
        }
        const bool digit = IsAsciiDigit(c);
        const bool sign = c == '+' || c == '-';
        const bool point = c == ',' || c == '.';
        switch (state) {
        case State::Number:
            if (digit) {
                if (!number.Add(c))
                    return 1;
            } else if (point) {
                // Refuses 2.5.1H7.
                if (pointSeen || !number.Add('.'))
                    return 1;
                pointSeen = true;
            } else if (sign) {
                if (signSeen || !number.Add(c))
                    return 1;
                signSeen = true;
            } else {
                state = State::Letters;
                letterPart.Add(c);
            }
            break;
        case State::Letters:
            if (digit) {
                state = State::Grade;
                gradePart.Add(c);
            } else if (sign || point) {
                // Refuses 25H-7 and 2E-3, which are expressions.
                return 1;
            } else if (!letterPart.Add(c)) {
                return 1;
            }
            break;
        case State::Grade:
            // Refuses 25H7x and 3E5*2.
            if (!digit || !gradePart.Add(c))
                return 1;
            break;
        }
    }

    bool gradeOk = false;
    const int gradeValue = TextToInt(gradePart.View(), &gradeOk);
    bool numberOk = false;
    const double value = TextToDouble(number.View(), &numberOk);
    if (!gradeOk || !numberOk || letterPart.size == 0 || letterPart.size > 2)
        return 1;
    nominal = value;
    letters.assign(letterPart.View());
    grade = gradeValue;
    tolerance.clear();
    return 0;
}

int IsoDeviations(double size, const std::string &letters, int grade, double &lower, double &upper)
{
    // Written so that a NaN size fails too.
    if (!(size >= 0 && size <= LargestSize) || grade < 0 || grade > LargestGrade || letters.empty())
        return 1;
    const double it = ItGradeTable[IsoRowIndex(ItGradeTable, size)][1 + grade];
    if (!Available(it))
        return 1;

    double low = 0;
    double high = 0;
    const char first = letters.front();
    const bool shaft = first >= 'a' && first <= 'z';
    const bool found = shaft ? ShaftDeviations(size, letters, grade, it, low, high)
                             : HoleDeviations(size, letters, grade, it, low, high);
    if (!found)
        return 1;
    lower = low;
    upper = high;
    return 0;
}

int IsoFitLimits(const std::string &text, double &nominal, double &lower, double &upper, double &mean)
{
    double size = 0;
    std::string letters;
    int grade = 0;
    std::string tolerance;
    if (ParseFitDesignation(text, size, letters, grade, tolerance) != 0)
        return 1;

    double low = 0;
    double high = 0;
    if (!tolerance.empty()) {
        Trim(tolerance);
        // Exactly two pieces around ";", as Split would give them, without its vector on every keystroke.
        const std::string_view pieces(tolerance);
        const std::size_t separator = pieces.find(';');
        if (separator == std::string_view::npos || pieces.find(';', separator + 1) != std::string_view::npos)
            return 1;
        const double first = TextToDouble(pieces.substr(0, separator));
        const double second = TextToDouble(pieces.substr(separator + 1));
        low = std::min(first, second);
        high = std::max(first, second);
    } else {
        if (IsoDeviations(size, letters, grade, low, high) != 0)
            return 1;
        low /= 1000;
        high /= 1000;
    }

    const double middle = (size + high + size + low) / 2;
    // 1IT(1e308;1.7e308): each deviation is finite, their mean is not.
    if (!std::isfinite(size + high) || !std::isfinite(size + low) || !std::isfinite(middle))
        return 1;
    nominal = size;
    lower = low;
    upper = high;
    mean = middle;
    return 0;
}

int CalcEvaluateFit(std::string &text)
{
    if (text.empty())
        return 1;
    const char last = text.back();
    const bool sign = last == '+' || last == '-';
    if (sign)
        text.pop_back();

    double nominal = 0;
    double lower = 0;
    double upper = 0;
    double mean = 0;
    if (IsoFitLimits(text, nominal, lower, upper, mean) != 0) {
        if (sign)
            text.push_back(last);
        return 1;
    }
    if (last == '+')
        Calc().x = nominal + upper;
    else if (last == '-')
        Calc().x = nominal + lower;
    else
        Calc().x = mean;
    return 0;
}
