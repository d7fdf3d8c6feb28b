#include "CalcState.h"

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
