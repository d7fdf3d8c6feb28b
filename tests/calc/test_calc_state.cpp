// SPDX-License-Identifier: BSD-3-Clause
// Calculator state and key table: reset and the order rules of the table.
#include "CalcEval.h"
#include "CalcKeys_p.h"
#include "CalcState.h"

#include "TableRows.h"

#include <cstring>

namespace {

TEST(CalcKeyTable, IndexEqualsCodeExceptForComparisons)
{
    const int comparisonCodes[] = {47, 48, 46, 49, 44, 45}; // keys 44 to 49: >= <= == <> > <
    for (int k = 0; k < kCalcKeyCount; ++k) {
        const int expected = (k >= 44 && k <= 49) ? comparisonCodes[k - 44] : k;
        EXPECT_EQ(CalcKeyTable[k].code, expected) << "key " << k;
    }
}

TEST(CalcKeyTable, KeypadOnlyKeysHaveNoToken)
{
    for (int k = 0; k < kCalcKeyCount; ++k) {
        const bool keypadOnly = k <= 5 || k == 10 || k == 11 || (k >= 13 && k <= 15) || k == 21;
        EXPECT_EQ(CalcKeyTable[k].token == nullptr, keypadOnly) << "key " << k;
        EXPECT_EQ(CalcKeyTable[k].tokenName == nullptr, keypadOnly) << "key " << k;
    }
    // Key 0 is named "<" but only key 49 reads "<" in a text.
    EXPECT_STREQ(CalcKeyTable[0].name, "<");
    EXPECT_STREQ(CalcKeyTable[49].token, "<");
}

// The scanner takes the first key whose token matches, so a token that starts with an earlier
// key's token would never be reached. The two exceptions, "E" before "EXP" and "=" before "==",
// are refused by the scanner explicitly.
TEST(CalcKeyTable, NoTokenIsHiddenByAnEarlierOne)
{
    for (int later = 0; later < kCalcKeyCount; ++later) {
        const char *token = CalcKeyTable[later].token;
        if (!token)
            continue;
        for (int earlier = 0; earlier < later; ++earlier) {
            const char *prefix = CalcKeyTable[earlier].token;
            if (!prefix || std::strncmp(token, prefix, std::strlen(prefix)) != 0)
                continue;
            const bool refused = (earlier == CALC_KEY_EXPONENT && std::strcmp(token, "EXP") == 0)
                || (earlier == CALC_KEY_EQUALS && std::strcmp(token, "==") == 0);
            EXPECT_TRUE(refused) << '"' << prefix << "\" (key " << earlier << ") hides \"" << token << "\" (key "
                                 << later << ")";
        }
    }
}

struct OrderRow
{
    const char *name;
    const char *text;
    double value;
};

class KeyOrder : public testing::TestWithParam<OrderRow>
{
};

// Read as ">" then "=", "2>=2" would press equals on an operator (nothing) and give 2>2, 0.
const OrderRow kOrderRows[] = {
    {"GreaterEqualIsOneKey", "2>=2", 1},
    {"LessEqualIsOneKey", "2<=2", 1},
    {"NotEqualIsOneKey", "2<>3", 1},
    {"DoubleEqualIsNotEquals", "2==3", 0},
    {"LessIsKey49", "2<3", 1},
    {"SqtMatchesSqrByAltName", "SQT(9)", 3},
    {"SqrByToken", "SQR(9)", 81},
};

TEST_P(KeyOrder, TextReadsAsOneKey)
{
    ASSERT_EQ(ScanExpression(GetParam().text), 0);
    EXPECT_EQ(Calc().x, GetParam().value);
}

TRELVO_TABLE(KeyOrder, kOrderRows);

// entry() and display() write the texts out of their working form on the state they are asked on: a copy
// gives its own texts and leaves the process-wide state in its working form.
TEST(CalcStateTexts, CopyWritesOutItsOwnTexts)
{
    ASSERT_EQ(ScanExpression("1/3"), 0); // the entry is "%.8g" of the result, not yet written out
    const CalcState copy = Calc();
    ASSERT_EQ(ScanExpression("2*4"), 0);
    ASSERT_NE(Calc().m_shortcuts.entryForm, CalcTextShortcuts::AS_TEXT);
    EXPECT_EQ(copy.entry(), "0.33333333");
    EXPECT_EQ(copy.display(), "0.33333333");
    EXPECT_NE(Calc().m_shortcuts.entryForm, CalcTextShortcuts::AS_TEXT);
    EXPECT_EQ(Calc().entry(), "8");
}

TEST(CalcStateReset, ClearsAllButMemoriesIndexAndInverse)
{
    CalcState &c = Calc();
    ASSERT_EQ(ScanExpression("M7=((1+2)*3"), CALC_ERR_SYNTAX); // leaves stacks and entry filled
    c.memories[7] = 42;
    c.memoryIndex = 7;
    c.inverse = 1;
    c.dmsShown = true;
    c.dmsLock = true;
    c.angleEntry = true;
    c.pointTyped = true;
    c.exponentPos = 3;
    c.errorCode = 5;
    c.x = 1;
    c.y = 2;
    ResetCalc();
    EXPECT_TRUE(c.newEntry);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.errorCode, 0);
    EXPECT_EQ(c.entryState, 1);
    EXPECT_FALSE(c.pointTyped);
    EXPECT_FALSE(c.angleEntry);
    EXPECT_EQ(c.parenDepth, 0);
    EXPECT_FALSE(c.dmsShown);
    EXPECT_FALSE(c.dmsLock);
    EXPECT_EQ(c.exponentPos, 0);
    EXPECT_EQ(c.display(), "0");
    EXPECT_EQ(c.entry(), "");
    EXPECT_EQ(c.operandCount, 0);
    EXPECT_EQ(c.operatorCount, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.operands[i], 0);
        EXPECT_EQ(c.operators[i], 0);
    }
    EXPECT_EQ(c.memories[7], 42);
    EXPECT_EQ(c.memoryIndex, 7);
    EXPECT_EQ(c.inverse, 1);
    c.memories[7] = 0;
    c.inverse = 0;
}

} // namespace
