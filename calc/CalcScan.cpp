// SPDX-License-Identifier: BSD-3-Clause
#include "CalcScan_p.h"

#include "CalcEntry_p.h"
#include "CalcFunctions_p.h"
#include "CalcKeyRoutines_p.h"
#include "CalcKeys_p.h"

#include <cstring>
#include <string>
#include <vector>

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
    CalcKeyPress press[kCalcKeyCount] = {}; // copied whole into a call, cheaper than built from the table
    bool refusable[256] = {}; // "=" and "E", whose keys are refused before "==" and "EX"

    KeyLookup()
    {
        refusable[static_cast<unsigned char>('=')] = true;
        refusable[static_cast<unsigned char>('E')] = true;
        for (int k = 0; k < kCalcKeyCount; ++k) {
            const CalcKey &key = CalcKeyTable[k];
            routine[k] = KeyRoutineOf(k);
            press[k] = KeyPressOf(k);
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

// A function name whose parenthesis is still open: its key is pressed when the parenthesis closes.
struct PendingFunction
{
    int key;
    int inverse;
    int parens;
};

// What a scan keeps between keys, besides the calculator state.
struct ScanProgress
{
    std::vector<PendingFunction> &pending;
    bool awaitingParen = false; // a function name is waiting for its "(": refuses "SIN30"
    int balance = 0;
    int assignTarget = -1; // the memory that "M3=..." stores the result in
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

// The next digit of a number being typed goes straight into the typed form (what Digit would do,
// without its checks): the most common key, kept off the general path. The first digit of a
// number takes that path.
[[gnu::always_inline]] inline int PressDigitKey(CalcState &c, const KeyLookup &lookup, unsigned char digit)
{
    c.inverse = 0;
    CalcTextShortcuts &s = c.m_shortcuts;
    if (!c.newEntry && s.entryForm == CalcTextShortcuts::AS_TYPED
        && s.typedLength < CalcTextShortcuts::kTypedCapacity) {
        s.typed[s.typedLength++] = char(digit);
        TypeDigit(s, char(digit));
        s.displayMirrors = true;
        c.entryState = 1;
        return CALC_OK;
    }
    return Digit(c, lookup.press[lookup.keys[digit][0]]);
}

// The key whose token (inverse 0) or altName (inverse 1) starts rest, with the length of that text;
// -1 when none does. Digits do not come here.
[[gnu::always_inline]] inline int
ReadKey(const KeyLookup &lookup, std::string_view rest, std::size_t &length, int &inverse)
{
    const auto first = static_cast<unsigned char>(rest[0]);
    if (lookup.kind[first] == ByteKind::None)
        return -1;
    if (lookup.kind[first] == ByteKind::Single)
        return lookup.keys[first][0];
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
        return k;
    }
    return -1;
}

// Text at pos that starts no key: M0 to M9 recall a memory, "M3=" at the very start stores the
// result in M3, a lone M is passed over; anything else is a syntax error. Moves pos past what it read.
int ReadMemoryReference(CalcState &c, ScanProgress &scan, std::string_view rest, std::size_t &pos)
{
    if (rest[0] != 'M')
        return SetSyntaxError(c, pos == 0 ? CALC_SYNTAX_NOT_EXPRESSION : CALC_SYNTAX_UNKNOWN_NAME);
    if (rest.size() < 2 || !IsAsciiDigit(rest[1])) {
        ++pos;
        return CALC_OK;
    }
    const int m = rest[1] - '0';
    if (rest.size() > 2 && IsAsciiDigit(rest[2]))
        return SetSyntaxError(c, CALC_SYNTAX_MEMORY); // M12: there are ten registers only
    if (pos == 0 && rest.size() > 2 && rest[2] == '=') {
        c.memoryIndex = m;
        scan.assignTarget = m;
        pos += 3;
        return CALC_OK;
    }
    if (ValueBefore(c))
        return SetSyntaxError(c, CALC_SYNTAX_MISSING_OPERATOR);
    SetEntryValue(c, c.memories[m]);
    c.entryState = 1;
    pos += 2;
    return CALC_OK;
}

// 2E5, 2E+5 and 2E-5: the character after "E" takes the place of the "+" just entered (in the
// entry only). An "E" at the very end has none.
void TakeExponentSign(CalcState &c, std::string_view rest, std::size_t &length)
{
    if (length >= rest.size())
        return;
    c.WriteTexts(); // the display keeps the "+"
    std::string &entry = EntryText(c);
    if (!entry.empty())
        entry.back() = rest[length];
    ++length;
}

// A ")" that closes the parenthesis of a function name presses the function's key on what the
// parenthesis held.
int ClosePendingFunction(CalcState &c, ScanProgress &scan, const KeyLookup &lookup)
{
    if (scan.pending.empty() || --scan.pending.back().parens != 0)
        return CALC_OK;
    const PendingFunction function = scan.pending.back();
    scan.pending.pop_back();
    c.inverse = function.inverse;
    return Function(c, lookup.press[function.key]);
}

// A key the scanner does more than press: a function name waits for its parenthesis, "(" and the
// constants refuse a value before them, ")" drops a trailing operator and may close a function, "E"
// takes the sign after it. Moves length past the sign.
int PressSpecialKey(CalcState &c,
                    ScanProgress &scan,
                    const KeyLookup &lookup,
                    int key,
                    std::string_view rest,
                    std::size_t &length)
{
    const int code = CalcKeyTable[key].code;
    if (lookup.deferred[key]) {
        if (ValueBefore(c))
            return SetSyntaxError(c, CALC_SYNTAX_MISSING_OPERATOR);
        scan.pending.push_back({key, c.inverse, 0});
        scan.awaitingParen = true;
    } else {
        if (lookup.startsValue[key] && ValueBefore(c))
            return SetSyntaxError(c, CALC_SYNTAX_MISSING_OPERATOR);
        if (code == CALC_CODE_CLOSE_PAREN && c.parenDepth > 0)
            DropTrailingOperator(c);
        if (const int error = lookup.routine[key](c, lookup.press[key]))
            return error;
        if (key == CALC_KEY_EXPONENT)
            TakeExponentSign(c, rest, length);
    }
    if (code == CALC_CODE_OPEN_PAREN) {
        scan.awaitingParen = false;
        ++scan.balance;
        if (!scan.pending.empty())
            ++scan.pending.back().parens;
    } else if (code == CALC_CODE_CLOSE_PAREN) {
        --scan.balance;
        return ClosePendingFunction(c, scan, lookup);
    }
    return CALC_OK;
}

// The end of the text: every parenthesis closed and every function name given its own, then "=".
int FinishScan(CalcState &c, const ScanProgress &scan, const KeyLookup &lookup)
{
    if (scan.balance != 0)
        return SetSyntaxError(c, CALC_SYNTAX_PARENTHESES);
    if (scan.awaitingParen)
        return SetSyntaxError(c, CALC_SYNTAX_FUNCTION_PAREN);
    DropTrailingOperator(c);
    if (const int error = Equals(c, lookup.press[CALC_KEY_EQUALS]))
        return error;
    if (scan.assignTarget >= 0)
        c.memories[scan.assignTarget] = c.x;
    return CALC_OK;
}

} // namespace

int Scan(CalcState &c, std::string_view text)
{
    const KeyLookup &lookup = Lookup();
    // Kept between scans so that a keystroke allocates nothing once it has grown.
    static std::vector<PendingFunction> pending;
    pending.clear();
    ScanProgress scan{pending};

    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        const std::string_view rest(text.data() + pos, n - pos);
        const auto first = static_cast<unsigned char>(rest[0]);
        if (lookup.kind[first] == ByteKind::Digit) {
            if (const int error = PressDigitKey(c, lookup, first))
                return error;
            ++pos;
            continue;
        }
        std::size_t length = 1;
        int inverse = 0;
        const int key = ReadKey(lookup, rest, length, inverse);
        if (key < 0) {
            if (const int error = ReadMemoryReference(c, scan, rest, pos))
                return error;
            continue;
        }
        c.inverse = inverse;
        if (!lookup.special[key]) {
            // An operator, a point, an ignored key...: no bookkeeping of the scanner's own.
            if (const int error = lookup.routine[key](c, lookup.press[key]))
                return error;
        } else if (const int error = PressSpecialKey(c, scan, lookup, key, rest, length)) {
            return error;
        }
        pos += length;
    }
    return FinishScan(c, scan, lookup);
}
