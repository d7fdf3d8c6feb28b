#include "CalcEval.h"

#include "CalcEntry_p.h"
#include "CalcFunctions_p.h"
#include "CalcKeyRoutines_p.h"
#include "CalcKeys_p.h"
#include "CalcState.h"
#include "CalcText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    return ApplyReducingOperator(Calc());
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
    CalcKeyRoutine routine[kCalcKeyCount] = {};
    bool refusable[256] = {}; // "=" and "E", whose keys are refused before "==" and "EX"

    KeyLookup()
    {
        refusable[static_cast<unsigned char>('=')] = true;
        refusable[static_cast<unsigned char>('E')] = true;
        for (int k = 0; k < kCalcKeyCount; ++k) {
            const CalcKey &key = CalcKeyTable[k];
            routine[k] = KeyRoutineOf(k);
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
            CalcTextShortcuts &s = c.m_shortcuts;
            if (!c.newEntry && s.entryForm == CalcTextShortcuts::AS_TYPED
                && s.typedLength < CalcTextShortcuts::kTypedCapacity) {
                s.typed[s.typedLength++] = char(first);
                TypeDigit(s, char(first));
                s.displayMirrors = true;
                c.entryState = 1;
            } else if (const int error = Digit(c, KeyPressOf(lookup.keys[first][0]))) {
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
            if (const int error = lookup.routine[key](c, KeyPressOf(key)))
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
            if (const int error = lookup.routine[key](c, KeyPressOf(key)))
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
                if (const int error = Function(c, KeyPressOf(function.key)))
                    return error;
            }
        }
        pos += length;
    }

    if (balance != 0 || awaitingParen)
        return SetError(c, CALC_ERR_SYNTAX);
    DropTrailingOperator(c);
    if (const int error = Equals(c, KeyPressOf(CALC_KEY_EQUALS)))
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
