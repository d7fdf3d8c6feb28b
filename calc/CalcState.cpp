// SPDX-License-Identifier: BSD-3-Clause
#include "CalcState.h"

#include "CalcText.h"

CalcState &Calc()
{
    static CalcState state;
    return state;
}

void ResetCalc()
{
    CalcState &c = Calc();
    c.newEntry = true;
    c.x = 0;
    c.y = 0;
    c.errorCode = CALC_OK;
    c.syntaxKind = CALC_SYNTAX_NONE;
    c.entryState = 1;
    c.pointTyped = false;
    c.angleEntry = false;
    c.parenDepth = 0;
    c.dmsShown = false;
    c.dmsLock = false;
    c.exponentPos = 0;
    c.m_display.clear();
    c.m_display.push_back('0');
    c.m_entry.clear();
    c.m_shortcuts.entryForm = CalcTextShortcuts::AS_TEXT;
    c.m_shortcuts.displayMirrors = false;
    c.operandCount = 0;
    c.operatorCount = 0;
    for (int i = 0; i < 3; ++i) {
        c.operands[i] = 0;
        c.operators[i] = 0;
    }
}

void CalcState::WriteTexts() const
{
    // Only the mutable text members are written.
    CalcTextShortcuts &s = m_shortcuts;
    if (s.entryForm != CalcTextShortcuts::AS_TEXT) {
        char buffer[kGeneralTextSize];
        const char *text = s.typed;
        std::size_t length = s.typedLength;
        if (s.entryForm == CalcTextShortcuts::AS_VALUE) {
            length = WriteGeneral(buffer, s.value, 8);
            text = buffer;
        }
        m_entry.assign(text, length);
        if (s.displayMirrors) {
            m_display.assign(text, length);
            s.displayMirrors = false;
        }
        s.entryForm = CalcTextShortcuts::AS_TEXT;
    }
    if (s.displayMirrors) {
        m_display = m_entry;
        s.displayMirrors = false;
    }
}
