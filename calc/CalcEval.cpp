#include "CalcEval.h"

#include "CalcEntry_p.h"
#include "CalcKeys_p.h"
#include "CalcState.h"
#include "CalcText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kInchesPerMillimetre = 0.03937007874015748;

using Shortcuts = CalcTextShortcuts;

// Whole as tested by truncation to a 32-bit integer; values beyond that range never are.
bool IsWholeInt32(double v)
{
    return v >= -2147483648.0 && v < 2147483648.0 && std::trunc(v) == v;
}

// A full stack resets the calculator: error 8.
template <typename T>
int Push(CalcState &c, T (&stack)[kCalcStackSize], int &count, T value)
{
    if (count >= kCalcStackSize) {
        ResetCalc();
        return SetError(c, CALC_ERR_STATE);
    }
    stack[count++] = value;
    return CALC_OK;
}

int PushOperator(CalcState &c, int op)
{
    return Push(c, c.operators, c.operatorCount, op);
}

int PushOperand(CalcState &c, double v)
{
    return Push(c, c.operands, c.operandCount, v);
}

bool PopOperand(CalcState &c, double *v)
{
    if (c.operandCount == 0) {
        SetError(c, CALC_ERR_STATE);
        return false;
    }
    *v = c.operands[--c.operandCount];
    return true;
}

// Inlined into the three reductions: it runs once per operator of a text.
[[gnu::always_inline]] inline int Apply(CalcState &c)
{
    const double x = c.x;
    const double y = c.y;
    double r = y;
    switch (c.reducingOperator) {
    case CALC_CODE_POWER:
        r = y == 0 ? 0 : std::pow(y, x);
        break;
    case CALC_CODE_MULTIPLY:
        r = y * x;
        break;
    case CALC_CODE_DIVIDE:
        if (x == 0)
            return SetError(c, CALC_ERR_DIVISION);
        r = y / x;
        break;
    case CALC_CODE_PLUS:
        r = y + x;
        break;
    case CALC_CODE_MINUS:
        r = y - x;
        break;
    case CALC_CODE_MAX:
        r = y < x ? x : y;
        break;
    case CALC_CODE_MIN:
        r = x < y ? x : y;
        break;
    case CALC_CODE_AND:
        r = (y != 0 && x != 0) ? 1 : 0;
        break;
    case CALC_CODE_OR:
        r = (y != 0 || x != 0) ? 1 : 0;
        break;
    case CALC_CODE_XOR:
        r = ((y != 0) != (x != 0)) ? 1 : 0;
        break;
    case CALC_CODE_GREATER:
        r = y > x ? 1 : 0;
        break;
    case CALC_CODE_LESS:
        r = y < x ? 1 : 0;
        break;
    case CALC_CODE_GREATER_EQUAL:
        r = y >= x ? 1 : 0;
        break;
    case CALC_CODE_LESS_EQUAL:
        r = y <= x ? 1 : 0;
        break;
    case CALC_CODE_EQUAL:
        r = std::fabs(y - x) < 1e-5 ? 1 : 0;
        break;
    case CALC_CODE_NOT_EQUAL:
        r = y != x ? 1 : 0;
        break;
    case CALC_CODE_MOD:
        // fmod by zero has no value: a division by zero like "/".
        if (x == 0)
            return SetError(c, CALC_ERR_DIVISION);
        r = std::fmod(y, x);
        break;
    case CALC_CODE_ROUND: {
        // y to a multiple of |x|, a half toward zero: 0.7 ROUND 1 is 1, -7.6 ROUND 2 is -8.
        const double step = std::fabs(x);
        c.x = step;
        if (step != 0 && y != 0) {
            const double q = y / step;
            double a = std::trunc(q);
            if (std::fabs(q - a) > 0.5)
                a += q > 0 ? 1 : -1;
            r = step * a;
        }
        break;
    }
    default:
        break;
    }
    c.y = r;
    if (OutOfRange(r))
        return SetError(c, CALC_ERR_OVERFLOW);
    return CALC_OK;
}

int Digit(CalcState &c, int key)
{
    if (c.newEntry) {
        ClearEntry(c);
        c.dmsLock = false;
        c.exponentPos = 0;
    }
    const char *name = CalcKeyTable[key].name;
    if (name[1] != '\0') {
        if (!AppendToEntry(c, name, std::strlen(name)))
            return c.errorCode;
    } else {
        if (!AppendChar(c, name[0]))
            return c.errorCode;
        TypeDigit(c.m_shortcuts, name[0]);
    }
    c.m_shortcuts.displayMirrors = true;
    c.entryState = 1;
    c.newEntry = false;
    return c.errorCode;
}

int Point(CalcState &c, int)
{
    if (!c.pointTyped) {
        if (c.newEntry) {
            ClearEntry(c);
            AppendChar(c, '0');
        }
        if (!AppendChar(c, '.'))
            return c.errorCode;
        c.m_shortcuts.inFraction = true;
        c.m_shortcuts.displayMirrors = true;
        c.newEntry = false;
        c.pointTyped = true;
    }
    c.entryState = 1;
    return c.errorCode;
}

int Exponent(CalcState &c, int)
{
    const std::string &display = c.m_shortcuts.displayMirrors ? EntryText(c) : c.m_display;
    const std::size_t mark = display.find_first_of("eE");
    if (mark != std::string::npos)
        c.exponentPos = int(mark + 1);
    if (c.exponentPos != 0)
        return c.errorCode;
    if (!AppendToEntry(c, "E+", 2))
        return c.errorCode;
    c.m_shortcuts.displayMirrors = true;
    c.exponentPos = int(c.m_entry.size() - 1);
    c.entryState = 1;
    c.newEntry = false;
    return c.errorCode;
}

int AngleMark(CalcState &c, int key)
{
    c.angleEntry = true;
    const int code = CalcKeyTable[key].code;
    const char *mark = code == CALC_CODE_DEGREE_MARK ? "D" : code == CALC_CODE_MINUTE_MARK ? "M" : "S";
    const bool mirrors = c.m_shortcuts.displayMirrors;
    if (!AppendToEntry(c, mark, 1))
        return c.errorCode;
    if (mirrors)
        c.m_shortcuts.displayMirrors = true;
    else
        c.m_display += mark;
    return c.errorCode;
}

// Takes back the operator entered last, with the left operand stacked with it, which is the X
// register again; false when there is none (the top is an open parenthesis).
bool TakeBackOperator(CalcState &c)
{
    if (c.operatorCount == 0 || c.operandCount == 0 || c.operators[c.operatorCount - 1] == CALC_CODE_OPEN_PAREN)
        return false;
    --c.operatorCount;
    c.x = c.operands[--c.operandCount];
    return true;
}

int Operator(CalcState &c, int key)
{
    const int op = CalcKeyTable[key].code;
    if (c.dmsLock)
        return SetError(c, CALC_ERR_STATE);
    const int state = c.entryState;
    c.errorCode = CALC_OK;
    c.newEntry = true;
    c.pointTyped = false;
    if (state == 0) {
        // An operator right after another replaces it: 2*-3 is 2-3. The replaced one's left operand
        // becomes this one's, and what stands before it reduces as if this one had been typed in its
        // place: 1-2*-3 is 1-2-3.
        TakeBackOperator(c);
    } else if (state == 1 && !ReadEntry(c)) {
        return c.errorCode;
    }
    c.entryState = 0;

    bool applied = false;
    const int priority = OperatorPriority(op);
    while (c.operatorCount > 0) {
        const int top = c.operators[c.operatorCount - 1];
        if (top == CALC_CODE_OPEN_PAREN || priority > OperatorPriority(top))
            break;
        --c.operatorCount;
        if (!PopOperand(c, &c.y))
            return c.errorCode;
        c.reducingOperator = top;
        const int error = Apply(c);
        c.x = c.y;
        if (error)
            return Fail(c, error);
        applied = true;
    }
    if (PushOperand(c, c.x) || PushOperator(c, op))
        return c.errorCode;
    if (applied)
        SetEntryValue(c, c.x);
    c.exponentPos = 0;
    return CALC_OK;
}

int OpenParen(CalcState &c, int)
{
    if (PushOperator(c, CALC_CODE_OPEN_PAREN))
        return c.errorCode;
    // Every parenthesis starts as "0 + ...", so that (-5) is 0 - 5.
    if (c.newEntry) {
        // Digit "0" starts a new number and "+" reads it back and stacks it with nothing to reduce
        // (the top is the parenthesis): the same effect in one step.
        ClearEntry(c);
        Shortcuts &s = c.m_shortcuts;
        s.typed[0] = '0';
        s.typedLength = 1;
        s.displayMirrors = true;
        c.dmsLock = false;
        c.exponentPos = 0;
        c.angleEntry = false;
        c.errorCode = CALC_OK;
        c.pointTyped = false;
        c.entryState = 0;
        c.x = 0;
        if (PushOperand(c, 0) || PushOperator(c, CALC_CODE_PLUS))
            return c.errorCode;
    } else if (Digit(c, CALC_KEY_ZERO) || Operator(c, CALC_KEY_PLUS)) {
        return c.errorCode;
    }
    if (++c.parenDepth > kCalcMaxParenDepth)
        return SetError(c, CALC_ERR_STATE);
    return CALC_OK;
}

int CloseParen(CalcState &c, int)
{
    if (c.dmsLock)
        return SetError(c, CALC_ERR_STATE);
    c.errorCode = CALC_OK;
    if (c.entryState == 0 || c.parenDepth == 0)
        return CALC_OK;
    c.newEntry = true;
    c.pointTyped = false;
    if (!ReadEntry(c) || PushOperand(c, c.x))
        return c.errorCode;
    while (c.operatorCount > 0) {
        const int top = c.operators[--c.operatorCount];
        if (top == CALC_CODE_OPEN_PAREN)
            break;
        if (!PopOperand(c, &c.x) || c.operandCount == 0)
            return SetError(c, CALC_ERR_STATE);
        double &left = c.operands[c.operandCount - 1];
        c.y = left;
        c.reducingOperator = top;
        const int error = Apply(c);
        left = c.y;
        c.x = c.y;
        if (error)
            return Fail(c, error);
    }
    if (OutOfRange(c.x))
        return Fail(c, CALC_ERR_OVERFLOW);
    if (c.operandCount == 0)
        return SetError(c, CALC_ERR_STATE);
    --c.parenDepth;
    --c.operandCount;
    // entryState stays as it was: after a typed number the next key reads this back from the entry
    // with its 8 digits, so (1/3)*3 is 0.99999999.
    SetEntryValue(c, c.x);
    return CALC_OK;
}

int Equals(CalcState &c, int)
{
    if (c.dmsLock)
        return SetError(c, CALC_ERR_STATE);
    c.errorCode = CALC_OK;
    if (c.entryState == 0) {
        // "1+": the X register keeps the last operand, which is the result and so is range-checked too
        // ("1.5E308+" would otherwise report a value that "1.5E308" refuses).
        return OutOfRange(c.x) ? Fail(c, CALC_ERR_OVERFLOW) : CALC_OK;
    }
    c.newEntry = true;
    c.pointTyped = false;
    c.exponentPos = 0;
    if (c.entryState == 1 && !ReadEntry(c))
        return c.errorCode;
    c.entryState = 2;
    if (PushOperand(c, c.x))
        return c.errorCode;
    while (c.operatorCount > 0) {
        if (!PopOperand(c, &c.x) || !PopOperand(c, &c.y))
            return c.errorCode;
        c.reducingOperator = c.operators[--c.operatorCount];
        const int error = Apply(c);
        PushOperand(c, c.y);
        c.x = c.y;
        if (error)
            return Fail(c, error);
    }
    if (OutOfRange(c.x))
        return Fail(c, CALC_ERR_OVERFLOW);
    SetEntryValue(c, c.x);
    return CALC_OK;
}

// The keypad D key: decimal degrees to degrees.MMSS and back.
int DmsKey(CalcState &c, double *b)
{
    if (c.exponentPos != 0)
        return SetError(c, CALC_ERR_STATE);
    double v = *b;
    if (!c.dmsShown) {
        c.dmsShown = true;
        double w = std::trunc(v);
        const double m = (v - w) * 60;
        double mi = std::trunc(m);
        const double s = (m - mi) * 60;
        double si = std::trunc(s);
        if (s - si > 0.5)
            si += 1;
        if (si >= 60) {
            si -= 60;
            mi += 1;
        }
        if (mi >= 60) {
            mi -= 60;
            w += 1;
        }
        v = w + mi / 100 + si / 10000;
        c.dmsLock = true;
    } else {
        c.dmsShown = false;
        c.dmsLock = false;
        const double hundred = v * 100;
        const double e = TextToInt(FormatGeneral(hundred, 5));
        v = v - (hundred - e) / 100;
        const double w = std::trunc(v);
        v = (v - w + (hundred - e) / 60) / 0.6 + w;
    }
    *b = v;
    return CALC_OK;
}

int Function(CalcState &c, int key)
{
    const int code = CalcKeyTable[key].code;
    c.errorCode = CALC_OK;
    if (c.dmsLock && code != CALC_CODE_DMS)
        return SetError(c, CALC_ERR_STATE);
    if (c.entryState == 1 && !ReadEntry(c))
        return c.errorCode;
    const double b = c.x;
    c.entryState = 2;

    bool checkRange = true;
    int error = CALC_OK;
    double r = b;
    switch (code) {
    case CALC_CODE_STO:
        c.memories[c.memoryIndex] = b;
        break;
    case CALC_CODE_SUM:
        c.memories[c.memoryIndex] += b;
        break;
    case CALC_CODE_RCL:
        if (c.memories[c.memoryIndex] != 0) {
            r = c.memories[c.memoryIndex];
            c.entryState = 1;
        }
        break;
    case CALC_CODE_SQR:
        if (!c.inverse)
            r = b * b;
        else if (b < 0)
            error = CALC_ERR_NEGATIVE_ROOT;
        else
            r = std::sqrt(b);
        break;
    case CALC_CODE_SIN:
    case CALC_CODE_COS:
        if (!c.inverse) {
            r = code == CALC_CODE_SIN ? std::sin(b * kDegToRad) : std::cos(b * kDegToRad);
            break;
        }
        [[fallthrough]];
    case CALC_CODE_ASIN:
    case CALC_CODE_ACOS:
        if (b < -1 || b > 1)
            error = CALC_ERR_ARC_RANGE;
        else
            r = ((code == CALC_CODE_SIN || code == CALC_CODE_ASIN) ? std::asin(b) : std::acos(b)) * kRadToDeg;
        break;
    case CALC_CODE_TAN:
        if (c.inverse) {
            r = std::atan(b) * kRadToDeg;
        } else if (IsWholeInt32(b / 90) && !IsWholeInt32(b / 180)) {
            error = CALC_ERR_TANGENT;
        } else {
            r = std::tan(b * kDegToRad);
        }
        break;
    case CALC_CODE_ATAN:
        r = std::atan(b) * kRadToDeg;
        break;
    case CALC_CODE_RECIPROCAL:
        if (b == 0)
            error = CALC_ERR_DIVISION;
        else
            r = 1 / b;
        break;
    case CALC_CODE_DMS:
        error = DmsKey(c, &r);
        break;
    case CALC_CODE_PI:
        r = kPi;
        checkRange = false;
        break;
    case CALC_CODE_ABS:
        r = std::fabs(b);
        break;
    case CALC_CODE_INT: // halves away from zero, in double so that INT(1E10) stays 1E10
        r = b > 0 ? std::trunc(b + 0.5) : std::trunc(b - 0.5);
        break;
    case CALC_CODE_NOT:
        r = b == 0 ? 1 : 0;
        break;
    case CALC_CODE_EXP:
        r = std::exp(b);
        break;
    case CALC_CODE_LN:
    case CALC_CODE_LOG:
        if (b <= 0)
            error = CALC_ERR_LOGARITHM;
        else
            r = code == CALC_CODE_LN ? std::log(b) : std::log10(b);
        break;
    case CALC_CODE_RND:
        // 0 to 32767 whatever RAND_MAX is (2^31 - 1 with glibc; at least 32767 everywhere).
        r = std::rand() & 0x7FFF;
        break;
    case CALC_CODE_SGN:
        r = b == 0 ? 0 : (b > 0 ? 1 : -1);
        checkRange = false;
        break;
    case CALC_CODE_TRUNC:
        r = std::trunc(b);
        break;
    case CALC_CODE_CINCH: // inches in a millimetre
        r = kInchesPerMillimetre;
        checkRange = false;
        break;
    default: // OFF, INV, RAD, CL: the angle unit stays degrees
        break;
    }
    if (error)
        return Fail(c, error);
    c.x = r;
    if (checkRange && OutOfRange(r))
        return Fail(c, CALC_ERR_OVERFLOW);
    SetEntryValue(c, c.x);
    c.newEntry = true;
    c.pointTyped = false;
    return CALC_OK;
}

int ChangeSign(CalcState &c, int)
{
    std::string &entry = EntryText(c);
    if (c.exponentPos > 0) {
        if (std::size_t(c.exponentPos) < entry.size()) {
            char &sign = entry[std::size_t(c.exponentPos)];
            if (sign == '-')
                sign = '+';
            else if (sign == '+')
                sign = '-';
        }
    } else if (!entry.empty() && entry != "0") {
        if (entry[0] == '-')
            entry.erase(0, 1);
        else
            entry.insert(0, 1, '-');
        if (c.entryState == 2)
            c.x = -c.x;
    }
    c.m_shortcuts.displayMirrors = true;
    return CALC_OK;
}

int MemoryDown(CalcState &c, int)
{
    c.memoryIndex = c.memoryIndex == 0 ? kCalcMemoryCount - 1 : c.memoryIndex - 1;
    return CALC_OK;
}

int MemoryUp(CalcState &c, int)
{
    c.memoryIndex = c.memoryIndex == kCalcMemoryCount - 1 ? 0 : c.memoryIndex + 1;
    return CALC_OK;
}

int Ignored(CalcState &, int)
{
    return CALC_OK;
}

using Routine = int (*)(CalcState &, int);

} // namespace

int DigitKey(int key)
{
    return Digit(Calc(), key);
}

int PointKey(int key)
{
    return Point(Calc(), key);
}

int ExponentKey(int key)
{
    return Exponent(Calc(), key);
}

int AngleMarkKey(int key)
{
    return AngleMark(Calc(), key);
}

int OperatorKey(int key)
{
    return Operator(Calc(), key);
}

int OpenParenKey(int key)
{
    return OpenParen(Calc(), key);
}

int CloseParenKey(int key)
{
    return CloseParen(Calc(), key);
}

int EqualsKey(int key)
{
    return Equals(Calc(), key);
}

int FunctionKey(int key)
{
    return Function(Calc(), key);
}

int ChangeSignKey(int key)
{
    return ChangeSign(Calc(), key);
}

int MemoryDownKey(int key)
{
    return MemoryDown(Calc(), key);
}

int MemoryUpKey(int key)
{
    return MemoryUp(Calc(), key);
}

int IgnoredKey(int key)
{
    return Ignored(Calc(), key);
}

double EntryValue()
{
    return Value(Calc());
}

double DmsEntryToDegrees()
{
    return Dms(Calc());
}

void FormatToEntry(double v)
{
    SetEntryValue(Calc(), v);
}

int ApplyOperator()
{
    return Apply(Calc());
}

namespace {

// How the scanner reads a text byte: most bytes are the whole token of exactly one key.
enum class ByteKind : unsigned char {
    None, // starts no key: a memory reference, a lone M, or a syntax error
    Digit, // a digit key, run without the general path
    Single, // the one-byte token of exactly one key
    Multi, // the first byte of several tokens or of a longer one: try them in table order
};

// The keys to try for each first byte of a text, in table order, with their text lengths, and the
// routines the scanner runs for them.
struct KeyLookup
{
    static constexpr int kMaxCandidates = 8;
    ByteKind kind[256] = {};
    unsigned char count[256] = {};
    unsigned char keys[256][kMaxCandidates] = {};
    unsigned char tokenLength[kCalcKeyCount] = {};
    unsigned char altLength[kCalcKeyCount] = {};
    bool deferred[kCalcKeyCount] = {};
    bool special[kCalcKeyCount] = {}; // deferred, "(", a constant, ")" or "E": the scanner does more than press it
    bool startsValue[kCalcKeyCount] = {}; // "(" or a constant: refused directly after a value
    Routine routine[kCalcKeyCount] = {};
    bool refusable[256] = {}; // "=" and "E", whose keys are refused before "==" and "EX"

    KeyLookup()
    {
        const std::pair<CalcKeyHandler, Routine> routines[] = {
            {DigitKey, Digit},
            {PointKey, Point},
            {ExponentKey, Exponent},
            {AngleMarkKey, AngleMark},
            {OperatorKey, Operator},
            {OpenParenKey, OpenParen},
            {CloseParenKey, CloseParen},
            {EqualsKey, Equals},
            {FunctionKey, Function},
            {ChangeSignKey, ChangeSign},
            {MemoryDownKey, MemoryDown},
            {MemoryUpKey, MemoryUp},
            {IgnoredKey, Ignored},
        };
        refusable[static_cast<unsigned char>('=')] = true;
        refusable[static_cast<unsigned char>('E')] = true;
        for (int k = 0; k < kCalcKeyCount; ++k) {
            const CalcKey &key = CalcKeyTable[k];
            routine[k] = Ignored;
            for (const auto &pair : routines) {
                if (pair.first == key.handler)
                    routine[k] = pair.second;
            }
            deferred[k] = IsDeferredFunctionKey(k);
            startsValue[k] =
                key.code == CALC_CODE_OPEN_PAREN || key.code == CALC_CODE_PI || key.code == CALC_CODE_CINCH;
            special[k] = deferred[k] || startsValue[k] || key.code == CALC_CODE_CLOSE_PAREN || k == CALC_KEY_EXPONENT;
            altLength[k] = static_cast<unsigned char>(std::strlen(key.altName));
            if (!key.token)
                continue;
            tokenLength[k] = static_cast<unsigned char>(std::strlen(key.token));
            const auto first = static_cast<unsigned char>(key.token[0]);
            if (count[first] < kMaxCandidates)
                keys[first][count[first]++] = static_cast<unsigned char>(k);
        }
        for (int b = 0; b < 256; ++b) {
            if (count[b] == 0)
                continue;
            const int k = keys[b][0];
            const bool single =
                count[b] == 1 && tokenLength[k] == 1 && altLength[k] == 1 && !refusable[b] && !deferred[k];
            kind[b] = !single ? ByteKind::Multi : routine[k] == Digit ? ByteKind::Digit : ByteKind::Single;
        }
    }
};

const KeyLookup &Lookup()
{
    static const KeyLookup lookup;
    return lookup;
}

// Whether text (of length bytes) starts rest; the first byte is known to match. Tokens are short.
bool Follows(std::string_view rest, const char *text, std::size_t length)
{
    if (rest.size() < length)
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        if (rest[i] != text[i])
            return false;
    }
    return true;
}

struct PendingFunction
{
    int key;
    int inverse;
    int parens;
};

// A number (or a value) directly before "(", a function name, a constant or a memory recall would
// be swallowed or glued on: the "0 +" that opens a parenthesis appends its "0" to a typed 2, so
// 2(3) gave 23 and 2SIN(30) took the sine of 50, and PI or M1 replaced the 2. Such text is refused
// instead. Only the start of the text (entryState 1 with an empty entry) and an operator
// (entryState 0) may precede them.
bool ValueBefore(const CalcState &c)
{
    return c.entryState != 0 && !(c.entryState == 1 && EntryEmpty(c));
}

// A text that ends, or closes a parenthesis, right after an operator: the operator is ignored, so
// 1+2* is 1+2 and (1+) is (1). The "=" and ")" keys themselves leave it pending, as on a pocket
// calculator, where "=" after "1+2*" shows the last operand.
void DropTrailingOperator(CalcState &c)
{
    if (c.entryState == 0 && TakeBackOperator(c))
        c.entryState = 2;
}

int Scan(CalcState &c, std::string_view text)
{
    const KeyLookup &lookup = Lookup();
    // Kept between scans so that a keystroke allocates nothing once it has grown.
    static std::vector<PendingFunction> pending;
    pending.clear();
    bool awaitingParen = false; // a function name is waiting for its "(": refuses "SIN30"
    int balance = 0;
    int assignTarget = -1;

    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        const std::string_view rest(text.data() + pos, n - pos);
        const auto first = static_cast<unsigned char>(rest[0]);
        int key = -1;
        std::size_t length = 1;
        int inverse = 0;
        switch (lookup.kind[first]) {
        case ByteKind::Digit: {
            // The most common key, kept off the general path below: the next digit of a number being
            // typed goes straight into the typed form (what Digit would do, without its checks).
            c.inverse = 0;
            Shortcuts &s = c.m_shortcuts;
            if (!c.newEntry && s.entryForm == Shortcuts::AS_TYPED && s.typedLength < Shortcuts::kTypedCapacity) {
                s.typed[s.typedLength++] = char(first);
                TypeDigit(s, char(first));
                s.displayMirrors = true;
                c.entryState = 1;
            } else if (const int error = Digit(c, lookup.keys[first][0])) {
                return error;
            }
            ++pos;
            continue;
        }
        case ByteKind::Single:
            key = lookup.keys[first][0];
            break;
        case ByteKind::Multi:
            for (int i = 0; i < lookup.count[first]; ++i) {
                const int k = lookup.keys[first][i];
                const CalcKey &candidate = CalcKeyTable[k];
                if (Follows(rest, candidate.token, lookup.tokenLength[k])) {
                    length = lookup.tokenLength[k];
                    inverse = 0;
                } else if (candidate.altName[0] == rest[0] && Follows(rest, candidate.altName, lookup.altLength[k])) {
                    length = lookup.altLength[k];
                    inverse = 1;
                } else {
                    continue;
                }
                // "=" must not swallow "==", nor "E" the start of "EXP".
                if (lookup.refusable[first] && rest.size() > 1) {
                    if (first == '=' && rest[1] == '=' && candidate.token[1] != '=')
                        continue;
                    if (first == 'E' && rest[1] == 'X' && candidate.token[1] != 'X')
                        continue;
                }
                key = k;
                break;
            }
            break;
        case ByteKind::None:
            break;
        }

        if (key < 0) {
            if (first == 'M' && rest.size() > 1 && IsAsciiDigit(rest[1])) {
                const int m = rest[1] - '0';
                if (rest.size() > 2 && IsAsciiDigit(rest[2]))
                    return SetError(c, CALC_ERR_SYNTAX); // M12: there are ten registers only
                if (pos == 0 && rest.size() > 2 && rest[2] == '=') {
                    c.memoryIndex = m;
                    assignTarget = m;
                    pos += 3;
                } else {
                    if (ValueBefore(c))
                        return SetError(c, CALC_ERR_SYNTAX);
                    SetEntryValue(c, c.memories[m]);
                    c.entryState = 1;
                    pos += 2;
                }
                continue;
            }
            if (first == 'M') {
                ++pos;
                continue;
            }
            return SetError(c, CALC_ERR_SYNTAX);
        }

        c.inverse = inverse;
        if (!lookup.special[key]) {
            // An operator, a point, an ignored key...: no bookkeeping of the scanner's own.
            if (const int error = lookup.routine[key](c, key))
                return error;
            pos += length;
            continue;
        }
        const int code = CalcKeyTable[key].code;
        if (lookup.deferred[key]) {
            if (ValueBefore(c))
                return SetError(c, CALC_ERR_SYNTAX);
            pending.push_back({key, inverse, 0});
            awaitingParen = true;
        } else {
            if (lookup.startsValue[key] && ValueBefore(c))
                return SetError(c, CALC_ERR_SYNTAX);
            if (code == CALC_CODE_CLOSE_PAREN && c.parenDepth > 0)
                DropTrailingOperator(c);
            if (const int error = lookup.routine[key](c, key))
                return error;
            // 2E5, 2E+5 and 2E-5: the character after "E" takes the place of the "+" just entered
            // (in the entry only). An "E" at the very end has none.
            if (key == CALC_KEY_EXPONENT && length < rest.size()) {
                c.WriteTexts();
                std::string &entry = EntryText(c);
                if (!entry.empty())
                    entry.back() = rest[length];
                ++length;
            }
        }

        if (code == CALC_CODE_OPEN_PAREN) {
            awaitingParen = false;
            ++balance;
            if (!pending.empty())
                ++pending.back().parens;
        } else if (code == CALC_CODE_CLOSE_PAREN) {
            --balance;
            if (!pending.empty() && --pending.back().parens == 0) {
                const PendingFunction function = pending.back();
                pending.pop_back();
                c.inverse = function.inverse;
                if (const int error = Function(c, function.key))
                    return error;
            }
        }
        pos += length;
    }

    if (balance != 0 || awaitingParen)
        return SetError(c, CALC_ERR_SYNTAX);
    DropTrailingOperator(c);
    if (const int error = Equals(c, CALC_KEY_EQUALS))
        return error;
    if (assignTarget >= 0)
        c.memories[assignTarget] = c.x;
    return CALC_OK;
}

// Depth of IIF forms being evaluated inside the conditions and branches of others.
int g_iifDepth = 0;

struct IifDepthGuard
{
    IifDepthGuard() { ++g_iifDepth; }
    ~IifDepthGuard() { --g_iifDepth; }
    IifDepthGuard(const IifDepthGuard &) = delete;
    IifDepthGuard &operator=(const IifDepthGuard &) = delete;
};

struct IifParts
{
    std::size_t condBegin = 0, condEnd = 0, thenBegin = 0, thenEnd = 0, elseBegin = 0, elseEnd = 0, close = 0;
};

// Reads IIF(condition?then?else) whose "IIF" starts at pos; false when it is malformed.
bool ReadIif(const std::string &text, std::size_t pos, IifParts *parts)
{
    std::size_t i = pos + 3;
    for (; i < text.size() && text[i] != '('; ++i) {
        if (text[i] == ')')
            return false;
    }
    if (i >= text.size())
        return false;
    parts->condBegin = i + 1;
    int depth = 1;
    int marks = 0;
    for (++i; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '(') {
            ++depth;
        } else if (ch == ')') {
            if (--depth == 0) {
                if (marks < 2)
                    return false;
                parts->elseEnd = i;
                parts->close = i;
                return true;
            }
        } else if (ch == '?' && depth == 1) {
            ++marks;
            if (marks == 1) {
                parts->condEnd = i;
                parts->thenBegin = i + 1;
            } else if (marks == 2) {
                parts->thenEnd = i;
                parts->elseBegin = i + 1;
            } else {
                return false;
            }
        }
    }
    return false;
}

// Whether text ends (spaces aside) where a number starts a new operand: at its start, after "(" or
// after an operator, such as "*", ">=" or MAX.
bool EndsBeforeOperand(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty() || std::string_view("+-*/^=<>(").find(text.back()) != std::string_view::npos)
        return true;
    for (const std::string_view word : {"MAX", "MIN", "AND", "OR", "MOD", "ROUND"}) {
        if (text.size() >= word.size() && text.substr(text.size() - word.size()) == word)
            return true;
    }
    return false;
}

// Appends the value of an IIF to the text written so far: as it is where a new operand starts,
// 2*IIF(1>2?5?7) becoming 2*7. A negative value goes in parentheses, so that its minus is no
// operator that replaces the one before (1-IIF(1?-2?0) is 1-(-2)), and so does a value after
// anything else, which the scanner then refuses as a value directly before "(" (2IIF(1?3?4) is
// no 23).
void PasteBranch(std::string &out, const std::string &value)
{
    if (value[0] != '-' && EndsBeforeOperand(out)) {
        out += value;
        return;
    }
    out += '(';
    out += value;
    out += ')';
}

} // namespace

int CalcEvaluate(std::string &text, double &value)
{
    value = 0;
    if (g_iifDepth >= kCalcMaxIifDepth)
        return SetError(Calc(), CALC_ERR_STATE);
    const IifDepthGuard guard;

    // Most texts hold no "I" at all.
    std::size_t pos = std::memchr(text.data(), 'I', text.size()) ? text.find("IIF") : std::string::npos;
    if (pos != std::string::npos) {
        // Each IIF is replaced by its branch value and the search goes on after it: the text before
        // holds no IIF and a number cannot complete one, so nothing is scanned twice and a pasted
        // text full of IIFs stays linear.
        std::string out;
        out.reserve(text.size());
        std::size_t copied = 0;
        while (pos != std::string::npos) {
            IifParts parts;
            int error = ReadIif(text, pos, &parts) ? CALC_OK : CALC_ERR_SYNTAX;
            double branch = 0;
            if (!error) {
                std::string condition = text.substr(parts.condBegin, parts.condEnd - parts.condBegin);
                double test = 0;
                error = CalcEvaluate(condition, test);
                if (!error) {
                    const bool isElse = std::fabs(test) < 1e-8;
                    std::string chosen = isElse ? text.substr(parts.elseBegin, parts.elseEnd - parts.elseBegin)
                                                : text.substr(parts.thenBegin, parts.thenEnd - parts.thenBegin);
                    error = CalcEvaluate(chosen, branch);
                }
            }
            if (error) {
                // Leave the IIFs resolved so far replaced, as a step-by-step rewrite would.
                out.append(text, copied, std::string::npos);
                text.swap(out);
                return SetError(Calc(), error);
            }
            out.append(text, copied, pos - copied);
            PasteBranch(out, FormatNumber(branch, 10, true));
            copied = parts.close + 1;
            pos = text.find("IIF", copied);
        }
        out.append(text, copied, std::string::npos);
        text.swap(out);
    }

    const int result = ScanExpression(text);
    if (result == CALC_OK)
        value = Calc().x;
    return result;
}

int ScanExpression(std::string_view text)
{
    CalcState &c = Calc();
    const int inverse = c.inverse;
    ResetCalc();
    const int result = Scan(c, text);
    c.inverse = inverse;
    return result;
}
