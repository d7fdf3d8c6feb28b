// SPDX-License-Identifier: BSD-3-Clause
#include "CalcKeyRoutines_p.h"

#include "CalcEntry_p.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// What a parenthesis presses first, "0 +", spelled out: the routines look no key up.
constexpr CalcKeyPress kZeroKey = {"0", CALC_CODE_ZERO};
constexpr CalcKeyPress kPlusKey = {"+", CALC_CODE_PLUS};

// A full stack resets the calculator: error 8.
template <typename T>
int Push(CalcState &c, T (&stack)[kCalcStackSize], int &count, T value)
{
    // The reset comes first, so that the error code stands whatever the reset does to the state.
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

// On an empty stack v is left unwritten and error 8 is set, so a caller has to stop on false.
bool PopOperand(CalcState &c, double *v)
{
    if (c.operandCount == 0) {
        SetError(c, CALC_ERR_STATE);
        return false;
    }
    *v = c.operands[--c.operandCount];
    return true;
}

// y to a multiple of step, a half toward zero: 0.7 ROUND 1 is 1, -7.6 ROUND 2 is -8.
double RoundToMultiple(double y, double step)
{
    if (step == 0 || y == 0)
        return y;
    const double q = y / step;
    // Only a remainder above one half moves a outward by one: 5 ROUND 2 has q = 2.5, keeps a = 2
    // and gives 4, while 5.2 ROUND 2 has q = 2.6 and gives 6.
    double a = std::trunc(q);
    if (std::fabs(q - a) > 0.5)
        a += q > 0 ? 1 : -1;
    return step * a;
}

// Whether y code x holds, for the comparisons and the logical operators.
[[gnu::always_inline]] inline bool Holds(int code, double y, double x)
{
    switch (code) {
    case CALC_CODE_AND:
        return y != 0 && x != 0;
    case CALC_CODE_OR:
        return y != 0 || x != 0;
    case CALC_CODE_XOR:
        return (y != 0) != (x != 0);
    case CALC_CODE_GREATER:
        return y > x;
    case CALC_CODE_LESS:
        return y < x;
    case CALC_CODE_GREATER_EQUAL:
        return y >= x;
    case CALC_CODE_LESS_EQUAL:
        return y <= x;
    case CALC_CODE_EQUAL:
        // The tolerance is absolute. It lets a value that went through the 8-digit entry still
        // match: 0.33333333 is about 3.3E-9 away from 1/3.
        return std::fabs(y - x) < 1e-5;
    default: // CALC_CODE_NOT_EQUAL
        return y != x;
    }
}

// Inlined into the three reductions: it runs once per operator of a text.
[[gnu::always_inline]] inline int Apply(CalcState &c)
{
    const double x = c.x;
    const double y = c.y;
    double r = y;
    switch (c.reducingOperator) {
    case CALC_CODE_POWER:
        // A zero base is answered without pow: 0^0 and 0^-1 are 0, where pow would give 1 and
        // infinity.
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
    case CALC_CODE_OR:
    case CALC_CODE_XOR:
    case CALC_CODE_GREATER:
    case CALC_CODE_LESS:
    case CALC_CODE_GREATER_EQUAL:
    case CALC_CODE_LESS_EQUAL:
    case CALC_CODE_EQUAL:
    case CALC_CODE_NOT_EQUAL:
        r = Holds(c.reducingOperator, y, x) ? 1 : 0;
        break;
    case CALC_CODE_MOD:
        // fmod by zero has no value: a division by zero like "/".
        if (x == 0)
            return SetError(c, CALC_ERR_DIVISION);
        r = std::fmod(y, x);
        break;
    case CALC_CODE_ROUND:
        // The X register keeps the step, |x|.
        c.x = std::fabs(x);
        r = RoundToMultiple(y, c.x);
        break;
    default:
        break;
    }
    // y takes the result before the range check, so after an overflow it holds the refused value.
    // A division by zero returns earlier and leaves y as it was.
    c.y = r;
    if (OutOfRange(r))
        return SetError(c, CALC_ERR_OVERFLOW);
    return CALC_OK;
}

} // namespace

int Digit(CalcState &c, CalcKeyPress key)
{
    // newEntry says that the number in the entry is finished, so this digit replaces it instead of
    // extending it.
    if (c.newEntry) {
        ClearEntry(c);
        c.dmsLock = false;
        c.exponentPos = 0;
    }
    const char *name = key.name;
    // A key name of several characters goes in as text and bypasses the mantissa, which takes one
    // digit at a time.
    if (name[1] != '\0') {
        if (!AppendToEntry(c, name, std::strlen(name)))
            return c.errorCode;
    } else {
        if (!AppendChar(c, name[0]))
            return c.errorCode;
        // Counted only once the character is in the entry, so a refused digit never reaches the
        // mantissa.
        TypeDigit(c.m_shortcuts, name[0]);
    }
    c.m_shortcuts.displayMirrors = true;
    c.entryState = 1;
    c.newEntry = false;
    // errorCode is not cleared here, unlike in Operator, so an error left by an earlier key is
    // still returned.
    return c.errorCode;
}

int Point(CalcState &c, CalcKeyPress)
{
    // A second point in the same number is skipped: the keys 1 . 2 . 3 give 1.23.
    if (!c.pointTyped) {
        if (c.newEntry) {
            ClearEntry(c);
            // A number that starts with its point gets a zero in front, .5 becoming 0.5. The zero
            // need not go through TypeDigit, because a leading zero leaves the mantissa at 0.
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

int Exponent(CalcState &c, CalcKeyPress)
{
    const std::string &display = c.m_shortcuts.displayMirrors ? EntryText(c) : c.m_display;
    // A shown number may already have an exponent, as 1e+10 does. Then nothing is appended and
    // exponentPos just points behind the mark, at the sign.
    const std::size_t mark = display.find_first_of("eE");
    if (mark != std::string::npos)
        c.exponentPos = int(mark + 1);
    if (c.exponentPos != 0)
        return c.errorCode;
    if (!AppendToEntry(c, "E+", 2))
        return c.errorCode;
    c.m_shortcuts.displayMirrors = true;
    // The index of the plus sign, which ChangeSign flips: 12E+ has 4 characters, so it is 3. Zero
    // can thus stand for no exponent.
    c.exponentPos = int(c.m_entry.size() - 1);
    c.entryState = 1;
    c.newEntry = false;
    return c.errorCode;
}

int AngleMark(CalcState &c, CalcKeyPress key)
{
    // Sends the next Value to Dms, which clears the flag again.
    c.angleEntry = true;
    const int code = key.code;
    const char *mark = code == CALC_CODE_DEGREE_MARK ? "D" : code == CALC_CODE_MINUTE_MARK ? "M" : "S";
    // Remembered before the append, which may write the texts out and change the flag.
    const bool mirrors = c.m_shortcuts.displayMirrors;
    if (!AppendToEntry(c, mark, 1))
        return c.errorCode;
    if (mirrors)
        c.m_shortcuts.displayMirrors = true;
    else
        c.m_display += mark;
    return c.errorCode;
}

int Operator(CalcState &c, CalcKeyPress key)
{
    const int op = key.code;
    if (c.dmsLock)
        return SetError(c, CALC_ERR_STATE);
    // State 0 means that no number has come since the last operator, 1 that the number has to be
    // read from the entry, 2 that X already holds it at full precision.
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
        // Equal priority reduces too, which groups from the left: 2^3^2 is 8^2 = 64. Only a
        // strictly higher priority waits on the stack, and an open parenthesis shields what stands
        // before it.
        if (top == CALC_CODE_OPEN_PAREN || priority > OperatorPriority(top))
            break;
        --c.operatorCount;
        if (!PopOperand(c, &c.y))
            return c.errorCode;
        c.reducingOperator = top;
        const int error = Apply(c);
        // The result is the right operand of the next reduction: in 1+2*3-4 the minus first makes
        // 6 from 2 and 3, then 7 from 1 and 6.
        c.x = c.y;
        if (error)
            return Fail(c, error);
        applied = true;
    }
    // When the first push fails it has reset the calculator, so the operator must not land on the
    // emptied stack.
    if (PushOperand(c, c.x) || PushOperator(c, op))
        return c.errorCode;
    // The entry shows the result with 8 digits, but the operand stacked above is the full X, so
    // 1/3*3 loses nothing here. Without a reduction the entry stays as typed.
    if (applied)
        SetEntryValue(c, c.x);
    c.exponentPos = 0;
    return CALC_OK;
}

int OpenParen(CalcState &c, CalcKeyPress)
{
    if (PushOperator(c, CALC_CODE_OPEN_PAREN))
        return c.errorCode;
    // Every parenthesis starts as "0 + ...", so that (-5) is 0 - 5.
    if (c.newEntry) {
        // Digit "0" starts a new number and "+" reads it back and stacks it with nothing to reduce
        // (the top is the parenthesis): the same effect in one step.
        ClearEntry(c);
        CalcTextShortcuts &s = c.m_shortcuts;
        // The mantissa that ClearEntry set to 0 already matches this digit.
        s.typed[0] = '0';
        s.typedLength = 1;
        s.displayMirrors = true;
        c.dmsLock = false;
        c.exponentPos = 0;
        c.angleEntry = false;
        c.errorCode = CALC_OK;
        c.pointTyped = false;
        // The state after an operator, so that a minus typed next replaces the stacked plus: (-5)
        // becomes 0 - 5.
        c.entryState = 0;
        c.x = 0;
        if (PushOperand(c, 0) || PushOperator(c, CALC_CODE_PLUS))
            return c.errorCode;
    } else if (Digit(c, kZeroKey) || Operator(c, kPlusKey)) {
        return c.errorCode;
    }
    if (++c.parenDepth > kCalcMaxParenDepth)
        return SetError(c, CALC_ERR_STATE);
    return CALC_OK;
}

int CloseParen(CalcState &c, CalcKeyPress)
{
    if (c.dmsLock)
        return SetError(c, CALC_ERR_STATE);
    c.errorCode = CALC_OK;
    // Directly after an operator, or with no parenthesis open, the key changes nothing but
    // errorCode.
    if (c.entryState == 0 || c.parenDepth == 0)
        return CALC_OK;
    c.newEntry = true;
    c.pointTyped = false;
    // The entry is read in state 2 as well, unlike in Operator and Equals, so the result of a
    // function comes in with 8 digits: (PI) is 3.1415927.
    if (!ReadEntry(c) || PushOperand(c, c.x))
        return c.errorCode;
    while (c.operatorCount > 0) {
        const int top = c.operators[--c.operatorCount];
        if (top == CALC_CODE_OPEN_PAREN)
            break;
        if (!PopOperand(c, &c.x) || c.operandCount == 0)
            return SetError(c, CALC_ERR_STATE);
        // The result overwrites the left operand in place, so each operator shortens the stack by
        // one: for (5-3) the operands 5 and 3 become 2, and the parenthesis popped next ends the
        // loop.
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
    // The value moves from the stack to the entry and X; the next operator or "=" stacks it again.
    --c.operandCount;
    // entryState stays as it was: after a typed number the next key reads this back from the entry
    // with its 8 digits, so (1/3)*3 is 0.99999999.
    SetEntryValue(c, c.x);
    return CALC_OK;
}

int Equals(CalcState &c, CalcKeyPress)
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
    // Later keys take X itself rather than the 8 digits of the entry.
    c.entryState = 2;
    if (PushOperand(c, c.x))
        return c.errorCode;
    while (c.operatorCount > 0) {
        // Operator has already reduced whatever binds as tightly as its successor, so working down
        // from the top keeps the order: 1+2*3 does 2*3, then 1+6. An unclosed parenthesis is an
        // operator without an operand of its own, so the pops run out and give error 8: (5 has
        // only 0 and 5, which the plus uses up.
        if (!PopOperand(c, &c.x) || !PopOperand(c, &c.y))
            return c.errorCode;
        c.reducingOperator = c.operators[--c.operatorCount];
        const int error = Apply(c);
        // Two operands were just popped, so this push has room and its return value needs no
        // check.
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

int ChangeSign(CalcState &c, CalcKeyPress)
{
    std::string &entry = EntryText(c);
    // Once an exponent is begun the key flips its sign and not that of the number: 2E+5 becomes
    // 2E-5.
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
        // In state 2 the next operator uses X without reading the entry, so X has to change along
        // with the text. In state 1 the entry is read again and brings the sign with it.
        if (c.entryState == 2)
            c.x = -c.x;
    }
    c.m_shortcuts.displayMirrors = true;
    return CALC_OK;
}

int MemoryDown(CalcState &c, CalcKeyPress)
{
    // Wraps from 0 to the last memory, keeping the index in the range that the memory keys use
    // without a check.
    c.memoryIndex = c.memoryIndex == 0 ? kCalcMemoryCount - 1 : c.memoryIndex - 1;
    return CALC_OK;
}

int MemoryUp(CalcState &c, CalcKeyPress)
{
    c.memoryIndex = c.memoryIndex == kCalcMemoryCount - 1 ? 0 : c.memoryIndex + 1;
    return CALC_OK;
}

int Ignored(CalcState &, CalcKeyPress)
{
    // errorCode is left alone, so an earlier error stays recorded although this key reports
    // success.
    return CALC_OK;
}

// Gives ApplyOperator a way to the inlined Apply. The result is in y; X changes only for ROUND,
// which leaves the absolute step there.
int ApplyReducingOperator(CalcState &c)
{
    return Apply(c);
}
