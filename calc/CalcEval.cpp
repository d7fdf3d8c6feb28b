#include "CalcEval.h"

#include "CalcState.h"
#include "CalcText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kLimit = 1e308;
constexpr double kInchesPerMillimetre = 0.03937007874015748;

int SetError(int code)
{
    Calc().errorCode = code;
    return code;
}

// Error 5 for results beyond +-1e308; a NaN (such as (-8)^0.5) has no value either.
bool OutOfRange(double v)
{
    return !(std::fabs(v) <= kLimit);
}

// Whole as tested by truncation to a 32-bit integer; values beyond that range never are.
bool IsWholeInt32(double v)
{
    return v >= -2147483648.0 && v < 2147483648.0 && std::trunc(v) == v;
}

int Fail(int code)
{
    Calc().display = "E";
    return SetError(code);
}

// A full stack resets the calculator: error 8.
template<typename T>
int Push(T (&stack)[kCalcStackSize], int &count, T value)
{
    if (count >= kCalcStackSize) {
        ResetCalc();
        return SetError(CALC_ERR_STATE);
    }
    stack[count++] = value;
    return CALC_OK;
}

int PushOperator(int op)
{
    CalcState &c = Calc();
    return Push(c.operators, c.operatorCount, op);
}

int PushOperand(double v)
{
    CalcState &c = Calc();
    return Push(c.operands, c.operandCount, v);
}

bool PopOperand(double *v)
{
    CalcState &c = Calc();
    if (c.operandCount == 0) {
        SetError(CALC_ERR_STATE);
        return false;
    }
    *v = c.operands[--c.operandCount];
    return true;
}

// Appends to the entry; a number longer than the entry holds is error 8.
bool AppendToEntry(const char *text, std::size_t length)
{
    CalcState &c = Calc();
    if (c.entry.size() + length > kCalcEntryMaxLength) {
        SetError(CALC_ERR_STATE);
        return false;
    }
    c.entry.append(text, length);
    return true;
}

// The keys to try for each first byte of a text, in table order, with their text lengths.
struct KeyLookup
{
    static constexpr int kMaxCandidates = 8;
    unsigned char count[256] = {};
    unsigned char keys[256][kMaxCandidates] = {};
    unsigned char tokenLength[kCalcKeyCount] = {};
    unsigned char altLength[kCalcKeyCount] = {};
    bool deferred[kCalcKeyCount] = {};

    KeyLookup()
    {
        for (int k = 0; k < kCalcKeyCount; ++k) {
            const CalcKey &key = CalcKeyTable[k];
            deferred[k] = IsDeferredFunctionKey(k);
            altLength[k] = static_cast<unsigned char>(std::strlen(key.altName));
            if (!key.token)
                continue;
            tokenLength[k] = static_cast<unsigned char>(std::strlen(key.token));
            const auto first = static_cast<unsigned char>(key.token[0]);
            if (count[first] < kMaxCandidates)
                keys[first][count[first]++] = static_cast<unsigned char>(k);
        }
    }
};

const KeyLookup &Lookup()
{
    static const KeyLookup lookup;
    return lookup;
}

bool StartsWith(std::string_view text, const char *prefix, std::size_t length)
{
    return text.size() >= length && std::memcmp(text.data(), prefix, length) == 0;
}

struct PendingFunction
{
    int key;
    int inverse;
    int parens;
};

// A number (or a value) directly before "(" or a function name would be swallowed: the "0 +" that
// opens a parenthesis appends its "0" to a typed 2, so 2(3) gave 23 and 2SIN(30) took the sine of
// 50. Such text is refused instead. Only the start of the text (entryState 1 with an empty entry)
// and an operator (entryState 0) may precede them.
bool ValueBefore(const CalcState &c)
{
    return c.entryState != 0 && !(c.entryState == 1 && c.entry.empty());
}

int Scan(std::string_view text)
{
    CalcState &c = Calc();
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
        const std::string_view rest = text.substr(pos);
        const auto first = static_cast<unsigned char>(rest[0]);
        int key = -1;
        std::size_t length = 0;
        int inverse = 0;
        for (int i = 0; i < lookup.count[first]; ++i) {
            const int k = lookup.keys[first][i];
            const CalcKey &candidate = CalcKeyTable[k];
            if (StartsWith(rest, candidate.token, lookup.tokenLength[k])) {
                length = lookup.tokenLength[k];
                inverse = 0;
            } else if (StartsWith(rest, candidate.altName, lookup.altLength[k])) {
                length = lookup.altLength[k];
                inverse = 1;
            } else {
                continue;
            }
            // "=" must not swallow "==", nor "E" the start of "EXP".
            if (StartsWith(rest, "==", 2) && candidate.token[1] != '=')
                continue;
            if (StartsWith(rest, "EX", 2) && candidate.token[1] != 'X')
                continue;
            key = k;
            break;
        }

        if (key < 0) {
            if (first == 'M' && rest.size() > 1 && IsAsciiDigit(rest[1])) {
                const int m = rest[1] - '0';
                if (rest.size() > 2 && IsAsciiDigit(rest[2]))
                    return SetError(CALC_ERR_SYNTAX); // M12: there are ten registers only
                if (pos == 0 && rest.size() > 2 && rest[2] == '=') {
                    c.memoryIndex = m;
                    assignTarget = m;
                    pos += 3;
                } else {
                    FormatToEntry(c.memories[m]);
                    c.entryState = 1;
                    pos += 2;
                }
                continue;
            }
            if (first == 'M') {
                ++pos;
                continue;
            }
            return SetError(CALC_ERR_SYNTAX);
        }

        c.inverse = inverse;
        const int code = CalcKeyTable[key].code;
        if (lookup.deferred[key]) {
            if (ValueBefore(c))
                return SetError(CALC_ERR_SYNTAX);
            pending.push_back({key, inverse, 0});
            awaitingParen = true;
        } else {
            if (code == CALC_CODE_OPEN_PAREN && ValueBefore(c))
                return SetError(CALC_ERR_SYNTAX);
            if (const int error = CalcKeyTable[key].handler(key))
                return error;
            // 2E5, 2E+5 and 2E-5: the character after "E" takes the place of the "+" just entered.
            // An "E" at the very end has none.
            if (key == CALC_KEY_EXPONENT && length < rest.size()) {
                if (!c.entry.empty())
                    c.entry.back() = rest[length];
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
                if (const int error = FunctionKey(function.key))
                    return error;
            }
        }
        pos += length;
    }

    if (balance != 0 || awaitingParen)
        return SetError(CALC_ERR_SYNTAX);
    if (const int error = EqualsKey(CALC_KEY_EQUALS))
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

} // namespace

int CalcEvaluate(std::string &text, double &value)
{
    value = 0;
    if (g_iifDepth >= kCalcMaxIifDepth)
        return SetError(CALC_ERR_STATE);
    const IifDepthGuard guard;

    std::size_t pos = text.find("IIF");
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
                return SetError(error);
            }
            out.append(text, copied, pos - copied);
            out += FormatNumber(branch, 10, true);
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
    const int result = Scan(text);
    c.inverse = inverse;
    return result;
}

double EntryValue()
{
    CalcState &c = Calc();
    if (c.angleEntry)
        return DmsEntryToDegrees();
    return TextToDouble(c.entry);
}

double DmsEntryToDegrees()
{
    CalcState &c = Calc();
    c.angleEntry = false;
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < c.entry.size(); ++i) {
        const char ch = c.entry[i];
        if (ch != 'D' && ch != 'M' && ch != 'S')
            continue;
        const double v = TextToDouble(std::string_view(c.entry).substr(start, i - start));
        if (ch == 'D')
            degrees = v;
        else if (ch == 'M')
            minutes = v;
        else
            seconds = v;
        start = i + 1;
    }
    c.x = degrees + minutes / 60 + seconds / 3600;
    return c.x;
}

void FormatToEntry(double v)
{
    CalcState &c = Calc();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 8);
    c.entry.assign(buffer, result.ptr);
    c.display = c.entry;
}

int ApplyOperator()
{
    CalcState &c = Calc();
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
            return SetError(CALC_ERR_DIVISION);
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
            return SetError(CALC_ERR_DIVISION);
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
        return SetError(CALC_ERR_OVERFLOW);
    return CALC_OK;
}

int DigitKey(int key)
{
    CalcState &c = Calc();
    if (c.newEntry) {
        c.display.clear();
        c.entry.clear();
        c.dmsLock = false;
        c.exponentPos = 0;
    }
    const char *name = CalcKeyTable[key].name;
    if (!AppendToEntry(name, std::strlen(name)))
        return c.errorCode;
    c.display = c.entry;
    c.entryState = 1;
    c.newEntry = false;
    return c.errorCode;
}

int PointKey(int)
{
    CalcState &c = Calc();
    if (!c.pointTyped) {
        if (c.newEntry) {
            c.entry = "0";
            c.display = "0";
        }
        if (!AppendToEntry(".", 1))
            return c.errorCode;
        c.display = c.entry;
        c.newEntry = false;
        c.pointTyped = true;
    }
    c.entryState = 1;
    return c.errorCode;
}

int ExponentKey(int)
{
    CalcState &c = Calc();
    const std::size_t mark = c.display.find_first_of("eE");
    if (mark != std::string::npos)
        c.exponentPos = int(mark + 1);
    if (c.exponentPos != 0)
        return c.errorCode;
    if (!AppendToEntry("E+", 2))
        return c.errorCode;
    c.display = c.entry;
    c.exponentPos = int(c.entry.size() - 1);
    c.entryState = 1;
    c.newEntry = false;
    return c.errorCode;
}

int AngleMarkKey(int key)
{
    CalcState &c = Calc();
    c.angleEntry = true;
    const char *mark = key == 57 ? "D" : key == 58 ? "M" : "S";
    if (!AppendToEntry(mark, 1))
        return c.errorCode;
    c.display += mark;
    return c.errorCode;
}

int OperatorKey(int key)
{
    CalcState &c = Calc();
    const int op = CalcKeyTable[key].code;
    if (c.dmsLock)
        return SetError(CALC_ERR_STATE);
    const int state = c.entryState;
    c.errorCode = CALC_OK;
    c.newEntry = true;
    c.pointTyped = false;
    if (state == 0) {
        // An operator right after another replaces it: 2*-3 is 2-3.
        if (c.operatorCount > 0)
            --c.operatorCount;
        return PushOperator(op);
    }
    if (state == 1)
        c.x = EntryValue();
    c.entryState = 0;

    bool applied = false;
    while (c.operatorCount > 0) {
        const int top = c.operators[c.operatorCount - 1];
        if (top == CALC_CODE_OPEN_PAREN || OperatorPriority(op) > OperatorPriority(top))
            break;
        --c.operatorCount;
        if (!PopOperand(&c.y))
            return c.errorCode;
        c.reducingOperator = top;
        const int error = ApplyOperator();
        c.x = c.y;
        if (error)
            return Fail(error);
        applied = true;
    }
    if (PushOperand(c.x) || PushOperator(op))
        return c.errorCode;
    if (applied)
        FormatToEntry(c.x);
    c.exponentPos = 0;
    return CALC_OK;
}

int OpenParenKey(int)
{
    CalcState &c = Calc();
    if (PushOperator(CALC_CODE_OPEN_PAREN))
        return c.errorCode;
    // Every parenthesis starts as "0 + ...", so that (-5) is 0 - 5.
    if (DigitKey(CALC_KEY_ZERO) || OperatorKey(CALC_KEY_PLUS))
        return c.errorCode;
    if (++c.parenDepth > kCalcMaxParenDepth)
        return SetError(CALC_ERR_STATE);
    return CALC_OK;
}

int CloseParenKey(int)
{
    CalcState &c = Calc();
    if (c.dmsLock)
        return SetError(CALC_ERR_STATE);
    c.errorCode = CALC_OK;
    if (c.entryState == 0 || c.parenDepth == 0)
        return CALC_OK;
    c.newEntry = true;
    c.pointTyped = false;
    c.x = EntryValue();
    if (PushOperand(c.x))
        return c.errorCode;
    while (c.operatorCount > 0) {
        const int top = c.operators[--c.operatorCount];
        if (top == CALC_CODE_OPEN_PAREN)
            break;
        if (!PopOperand(&c.x) || c.operandCount == 0)
            return SetError(CALC_ERR_STATE);
        double &left = c.operands[c.operandCount - 1];
        c.y = left;
        c.reducingOperator = top;
        const int error = ApplyOperator();
        left = c.y;
        c.x = c.y;
        if (error)
            return Fail(error);
    }
    if (OutOfRange(c.x))
        return Fail(CALC_ERR_OVERFLOW);
    if (c.operandCount == 0)
        return SetError(CALC_ERR_STATE);
    --c.parenDepth;
    --c.operandCount;
    // entryState stays as it was: after a typed number the next key reads this back from the entry
    // with its 8 digits, so (1/3)*3 is 0.99999999.
    FormatToEntry(c.x);
    return CALC_OK;
}

int EqualsKey(int)
{
    CalcState &c = Calc();
    if (c.dmsLock)
        return SetError(CALC_ERR_STATE);
    c.errorCode = CALC_OK;
    if (c.entryState == 0)
        return CALC_OK; // "1+": the X register keeps the last operand
    c.newEntry = true;
    c.pointTyped = false;
    c.exponentPos = 0;
    if (c.entryState == 1)
        c.x = EntryValue();
    c.entryState = 2;
    if (PushOperand(c.x))
        return c.errorCode;
    while (c.operatorCount > 0) {
        if (!PopOperand(&c.x) || !PopOperand(&c.y))
            return c.errorCode;
        c.reducingOperator = c.operators[--c.operatorCount];
        const int error = ApplyOperator();
        PushOperand(c.y);
        c.x = c.y;
        if (error)
            return Fail(error);
    }
    if (OutOfRange(c.x))
        return Fail(CALC_ERR_OVERFLOW);
    FormatToEntry(c.x);
    return CALC_OK;
}

namespace {

// The keypad D key: decimal degrees to degrees.MMSS and back.
int DmsKey(double *b)
{
    CalcState &c = Calc();
    if (c.exponentPos != 0)
        return SetError(CALC_ERR_STATE);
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

} // namespace

int FunctionKey(int key)
{
    CalcState &c = Calc();
    const int code = CalcKeyTable[key].code;
    c.errorCode = CALC_OK;
    if (c.dmsLock && code != CALC_CODE_DMS)
        return SetError(CALC_ERR_STATE);
    double b = c.x;
    if (c.entryState == 1) {
        b = EntryValue();
        c.x = b;
    }
    c.entryState = 2;

    bool checkRange = true;
    int error = CALC_OK;
    double r = b;
    switch (code) {
    case 2: // STO
        c.memories[c.memoryIndex] = b;
        break;
    case 3: // SUM
        c.memories[c.memoryIndex] += b;
        break;
    case 4: // RCL
        if (c.memories[c.memoryIndex] != 0) {
            r = c.memories[c.memoryIndex];
            c.entryState = 1;
        }
        break;
    case 6:
        if (!c.inverse)
            r = b * b;
        else if (b < 0)
            error = CALC_ERR_NEGATIVE_ROOT;
        else
            r = std::sqrt(b);
        break;
    case 7:
    case 8:
        if (!c.inverse) {
            r = code == 7 ? std::sin(b * kDegToRad) : std::cos(b * kDegToRad);
            break;
        }
        [[fallthrough]];
    case 64:
    case 65:
        if (b < -1 || b > 1)
            error = CALC_ERR_ARC_RANGE;
        else
            r = ((code == 7 || code == 64) ? std::asin(b) : std::acos(b)) * kRadToDeg;
        break;
    case 9:
        if (c.inverse) {
            r = std::atan(b) * kRadToDeg;
        } else if (IsWholeInt32(b / 90) && !IsWholeInt32(b / 180)) {
            error = CALC_ERR_TANGENT;
        } else {
            r = std::tan(b * kDegToRad);
        }
        break;
    case 66:
        r = std::atan(b) * kRadToDeg;
        break;
    case 13:
        if (b == 0)
            error = CALC_ERR_DIVISION;
        else
            r = 1 / b;
        break;
    case CALC_CODE_DMS:
        error = DmsKey(&r);
        break;
    case 35: // PI
        r = kPi;
        checkRange = false;
        break;
    case 37: // ABS
        r = std::fabs(b);
        break;
    case 38: // INT: halves away from zero, in double so that INT(1E10) stays 1E10
        r = b > 0 ? std::trunc(b + 0.5) : std::trunc(b - 0.5);
        break;
    case 43: // NOT
        r = b == 0 ? 1 : 0;
        break;
    case 52: // EXP
        r = std::exp(b);
        break;
    case 53: // LN
    case 54: // LOG
        if (b <= 0)
            error = CALC_ERR_LOGARITHM;
        else
            r = code == 53 ? std::log(b) : std::log10(b);
        break;
    case 55: // RND
        r = std::rand();
        break;
    case 56: // SGN
        r = b == 0 ? 0 : (b > 0 ? 1 : -1);
        checkRange = false;
        break;
    case 68: // TRUNC
        r = std::trunc(b);
        break;
    case 69: // CI: inches in a millimetre
        r = kInchesPerMillimetre;
        checkRange = false;
        break;
    default: // OFF, INV, RAD, CL: the angle unit stays degrees
        break;
    }
    if (error)
        return Fail(error);
    c.x = r;
    if (checkRange && OutOfRange(r))
        return Fail(CALC_ERR_OVERFLOW);
    FormatToEntry(c.x);
    c.newEntry = true;
    c.pointTyped = false;
    return CALC_OK;
}

int ChangeSignKey(int)
{
    CalcState &c = Calc();
    if (c.exponentPos > 0) {
        if (std::size_t(c.exponentPos) < c.entry.size()) {
            char &sign = c.entry[std::size_t(c.exponentPos)];
            if (sign == '-')
                sign = '+';
            else if (sign == '+')
                sign = '-';
        }
    } else if (!c.entry.empty() && c.entry != "0") {
        if (c.entry[0] == '-')
            c.entry.erase(0, 1);
        else
            c.entry.insert(0, 1, '-');
        if (c.entryState == 2)
            c.x = -c.x;
    }
    c.display = c.entry;
    return CALC_OK;
}

int MemoryDownKey(int)
{
    CalcState &c = Calc();
    c.memoryIndex = c.memoryIndex == 0 ? kCalcMemoryCount - 1 : c.memoryIndex - 1;
    return CALC_OK;
}

int MemoryUpKey(int)
{
    CalcState &c = Calc();
    c.memoryIndex = c.memoryIndex == kCalcMemoryCount - 1 ? 0 : c.memoryIndex + 1;
    return CALC_OK;
}

int IgnoredKey(int)
{
    return CALC_OK;
}
