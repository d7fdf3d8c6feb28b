// SPDX-License-Identifier: BSD-3-Clause
// Cell and column values: defaults, readers, equality, the order of cells and the ways Qt carries them
// (QVariant, QVariant::compare, a QTreeWidget sorted by a column of cells).
#include "ListCells.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Hooks.h"
#include "TrvListData.h"
#include "TrvListItem.h"
#include "TrvSystemColor.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using TrelvoTest::Cell;
using TrelvoTest::TextCell;

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

QStringList DisplayColumn(const QTreeWidget &tree, int column)
{
    QStringList texts;
    for (int row = 0; row < tree.topLevelItemCount(); ++row)
        texts << tree.topLevelItem(row)->text(column);
    return texts;
}

// The host's text order of the test: reversed, with magnitudes far from 1 (only the sign counts), and the
// texts it was asked about.
std::vector<std::string> s_hostAsked;
int ReversedHostOrder(const std::string &left, const std::string &right)
{
    s_hostAsked.push_back(left + "|" + right);
    return left < right ? 1000 : (right < left ? -1000 : 0);
}

} // namespace

class TestListData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void defaults();
    void ranges_data();
    void ranges();
    void setters();
    void readers_data();
    void readers();
    void ordering_data();
    void ordering();
    void hostOrdersPlainTextOnly();
    void fieldEquality_data();
    void fieldEquality();
    void columnEquality();
    void variantRoundTrip();
    void variantOfAnotherTypeReadsAsDefault();
    void headerWithoutColumnValueReadsAsDefault();
    void treeSortsByCellValues();
    void systemColorsFollowThePalette();
};

void TestListData::initTestCase()
{
    TrelvoTest::InstallWarningTrap();
}

void TestListData::init()
{
    QLocale::setDefault(QLocale::c());
}

void TestListData::cleanup()
{
    HostCompareFields = nullptr;
    s_hostAsked.clear();
    TrelvoTest::CheckNothingLeftBehind();
}

void TestListData::defaults()
{
    const CTrvListDataField f;
    QCOMPARE(f.m_type, -1);
    QCOMPARE(f.m_kind, LS_KIND_NONE);
    QCOMPARE(f.m_readOnly, 0);
    QCOMPARE(f.m_menuOnClick, 0);
    QCOMPARE(f.m_hostInt, 0);
    QVERIFY(f.m_items.empty() && f.m_icons.empty() && f.m_hostText.empty());
    const std::string *value = std::get_if<std::string>(&f.m_value);
    QVERIFY(value && value->empty());
    const int32_t *min = std::get_if<int32_t>(&f.m_min);
    const int32_t *max = std::get_if<int32_t>(&f.m_max);
    QVERIFY(min && max);
    QCOMPARE(*min, -2147483647);
    QCOMPARE(*max, 2147483647);
    double low = 0;
    double high = 0;
    f.GetRealRange(low, high);
    QCOMPARE(low, std::numeric_limits<double>::lowest());
    QCOMPARE(high, std::numeric_limits<double>::max());

    const CTrvListDataCol c;
    QCOMPARE(c.m_type, -1);
    QCOMPARE(c.m_id, 0);
    QCOMPARE(c.m_hostInt1, -1);
    QCOMPARE(c.m_hostFlag, true);
    QCOMPARE(c.m_hostInt2, 0);
    QCOMPARE(c.m_sortable, true);
    QCOMPARE(c.m_hostInt3, -1);
    QCOMPARE(c.m_hostInt4, 0);
    QVERIFY(c.m_hostText1.empty() && c.m_hostText2.empty());
}

void TestListData::ranges_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("integer"); // the bounds are written as integers
    QTest::addColumn<int>("intMin");
    QTest::addColumn<int>("intMax");
    QTest::addColumn<double>("realMin");
    QTest::addColumn<double>("realMax");
    const double lowest = std::numeric_limits<double>::lowest();
    const double highest = std::numeric_limits<double>::max();
    QTest::newRow("integer bounds limit only an integer editor") << -5.0 << 7.0 << true << -5 << 7 << lowest << highest;
    QTest::newRow("double bounds limit only a real editor")
        << -0.5 << 2.5 << false << -2147483647 << 2147483647 << -0.5 << 2.5;
}

void TestListData::ranges()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, integer);
    CTrvListDataField f;
    if (integer) {
        f.m_min = int32_t(min);
        f.m_max = int32_t(max);
    } else {
        f.m_min = min;
        f.m_max = max;
    }
    int intMin = 0;
    int intMax = 0;
    f.GetIntRange(intMin, intMax);
    QTEST(intMin, "intMin");
    QTEST(intMax, "intMax");
    double realMin = 0;
    double realMax = 0;
    f.GetRealRange(realMin, realMax);
    QTEST(realMin, "realMin");
    QTEST(realMax, "realMax");
}

void TestListData::setters()
{
    CTrvListDataField f = TextCell("abc");
    f.SetInt(5);
    QCOMPARE(f.m_kind, LS_KIND_INT);
    QVERIFY(std::get_if<int32_t>(&f.m_value) && *std::get_if<int32_t>(&f.m_value) == 5);
    // 1.0 must stay a double: a cell holding integer 1 is another value.
    f.SetReal(1.0);
    QCOMPARE(f.m_kind, LS_KIND_REAL);
    QVERIFY(std::get_if<double>(&f.m_value) && *std::get_if<double>(&f.m_value) == 1.0);
}

void TestListData::readers_data()
{
    QTest::addColumn<CTrvListDataField>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<double>("real");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("icon");
    // Each reader answers for its own kind only.
    QTest::newRow("text") << TextCell("abc") << "abc" << 0 << 0.0 << false << -1;
    QTest::newRow("text without case") << Cell(LS_KIND_TEXT_NOCASE, std::string("abc")) << "abc" << 0 << 0.0 << false
                                       << -1;
    QTest::newRow("label") << Cell(LS_KIND_LABEL, std::string("abc")) << "abc" << 0 << 0.0 << false << -1;
    QTest::newRow("integer") << Cell(LS_KIND_INT, int32_t(7)) << "" << 7 << 0.0 << false << -1;
    QTest::newRow("real") << Cell(LS_KIND_REAL, 2.5) << "" << 0 << 2.5 << false << -1;
    QTest::newRow("check") << Cell(LS_KIND_CHECK, true) << "" << 0 << 0.0 << true << -1;
    QTest::newRow("icon") << Cell(LS_KIND_ICON, CTrvIconNumber{4}) << "" << 0 << 0.0 << false << 4;
    QTest::newRow("choice holds a text no reader takes")
        << Cell(LS_KIND_CHOICE, std::string("abc")) << "" << 0 << 0.0 << false << -1;
    // A value that does not match its kind reads as the kind's empty value instead of throwing.
    QTest::newRow("text kind holding an integer") << Cell(LS_KIND_TEXT, int32_t(7)) << "" << 0 << 0.0 << false << -1;
    QTest::newRow("integer kind holding a text")
        << Cell(LS_KIND_INT, std::string("7")) << "" << 0 << 0.0 << false << -1;
    QTest::newRow("integer kind holding an icon number")
        << Cell(LS_KIND_INT, CTrvIconNumber{3}) << "" << 0 << 0.0 << false << -1;
    QTest::newRow("real kind holding an integer") << Cell(LS_KIND_REAL, int32_t(2)) << "" << 0 << 0.0 << false << -1;
    QTest::newRow("check kind holding an integer") << Cell(LS_KIND_CHECK, int32_t(1)) << "" << 0 << 0.0 << false << -1;
    QTest::newRow("icon kind holding an integer") << Cell(LS_KIND_ICON, int32_t(4)) << "" << 0 << 0.0 << false << -1;
}

void TestListData::readers()
{
    QFETCH(CTrvListDataField, cell);
    QTEST(QString::fromStdString(cell.GetText()), "text");
    QTEST(int(cell.GetInt()), "integer");
    QTEST(cell.GetReal(), "real");
    QTEST(cell.GetCheck(), "check");
    QTEST(int(cell.GetIcon()), "icon");
}

void TestListData::ordering_data()
{
    QTest::addColumn<CTrvListDataField>("left");
    QTest::addColumn<CTrvListDataField>("right");
    QTest::addColumn<int>("order"); // the sign of CompareFields(left, right)
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Kinds across each other: the higher kind number sorts first.
    QTest::newRow("real before integer") << Cell(LS_KIND_REAL, 9.0) << Cell(LS_KIND_INT, int32_t(1)) << -1;
    QTest::newRow("text after real") << TextCell("a") << Cell(LS_KIND_REAL, 1.0) << 1;
    QTest::newRow("text after integer") << TextCell("a") << Cell(LS_KIND_INT, int32_t(1)) << 1;
    QTest::newRow("icon before check") << Cell(LS_KIND_ICON, CTrvIconNumber{0}) << Cell(LS_KIND_CHECK, true) << -1;
    QTest::newRow("no value after everything") << CTrvListDataField() << TextCell("") << 1;

    // Type 19: the whole text read as a number, else equal to everything.
    QTest::newRow("19: 9 before 10 (not as text)")
        << TextCell("9", LS_TYPE_NUMBER_TEXT) << TextCell("10", LS_TYPE_NUMBER_TEXT) << -1;
    QTest::newRow("19: 10 equals 1e1") << TextCell("10", LS_TYPE_NUMBER_TEXT) << TextCell("1e1", LS_TYPE_NUMBER_TEXT)
                                       << 0;
    QTest::newRow("19: 10 and ten are equal")
        << TextCell("10", LS_TYPE_NUMBER_TEXT) << TextCell("ten", LS_TYPE_NUMBER_TEXT) << 0;
    QTest::newRow("19: a blank after 10 is no number")
        << TextCell("10 ", LS_TYPE_NUMBER_TEXT) << TextCell("5", LS_TYPE_NUMBER_TEXT) << 0;
    QTest::newRow("19: negative before positive")
        << TextCell("-2.5", LS_TYPE_NUMBER_TEXT) << TextCell("1", LS_TYPE_NUMBER_TEXT) << -1;
    QTest::newRow("19: decimals count") << TextCell("2.75", LS_TYPE_NUMBER_TEXT) << TextCell("2.5", LS_TYPE_NUMBER_TEXT)
                                        << 1;

    // Type 20: the part after the last ".", upper-cased.
    QTest::newRow("20: TXT equals txt") << TextCell("report.TXT", LS_TYPE_EXTENSION_TEXT)
                                        << TextCell("notes.txt", LS_TYPE_EXTENSION_TEXT) << 0;
    QTest::newRow("20: only the last part counts")
        << TextCell("a.txt", LS_TYPE_EXTENSION_TEXT) << TextCell("a.b.zip", LS_TYPE_EXTENSION_TEXT) << -1;
    QTest::newRow("20: no point sorts before a part")
        << TextCell("readme", LS_TYPE_EXTENSION_TEXT) << TextCell("z.a", LS_TYPE_EXTENSION_TEXT) << -1;
    QTest::newRow("20: a trailing point is an empty part")
        << TextCell("x.", LS_TYPE_EXTENSION_TEXT) << TextCell("readme", LS_TYPE_EXTENSION_TEXT) << 0;

    // Type 21: day/month/year hour:minute.
    QTest::newRow("21: year 00 after 99")
        << TextCell("31/12/99 23:59", LS_TYPE_DATE_TEXT) << TextCell("1/1/00 0:00", LS_TYPE_DATE_TEXT) << -1;
    QTest::newRow("21: the same text") << TextCell("5/3/2021 10:30", LS_TYPE_DATE_TEXT)
                                       << TextCell("5/3/2021 10:30", LS_TYPE_DATE_TEXT) << 0;
    QTest::newRow("21: one minute later")
        << TextCell("5/3/2021 10:30", LS_TYPE_DATE_TEXT) << TextCell("5/3/2021 10:31", LS_TYPE_DATE_TEXT) << -1;
    QTest::newRow("21: the next day at midnight")
        << TextCell("5/3/2021 10:31", LS_TYPE_DATE_TEXT) << TextCell("6/3/2021 0:00", LS_TYPE_DATE_TEXT) << -1;
    QTest::newRow("21: month before day")
        << TextCell("31/1/2021 0:00", LS_TYPE_DATE_TEXT) << TextCell("1/2/2021 0:00", LS_TYPE_DATE_TEXT) << -1;
    QTest::newRow("21: numbers, not texts")
        << TextCell("5/3/2021 9:05", LS_TYPE_DATE_TEXT) << TextCell("05/03/2021 9:5", LS_TYPE_DATE_TEXT) << 0;
    QTest::newRow("21: year 999999999 does not overflow the key")
        << TextCell("31/12/999999999 23:59", LS_TYPE_DATE_TEXT) << TextCell("1/1/2021 0:00", LS_TYPE_DATE_TEXT) << 1;
    QTest::newRow("21: two huge years one day apart")
        << TextCell("1/1/999999999 0:00", LS_TYPE_DATE_TEXT) << TextCell("2/1/999999999 0:00", LS_TYPE_DATE_TEXT) << -1;
    QTest::newRow("21: a number beyond int stands as the largest")
        << TextCell("1/1/99999999999 0:00", LS_TYPE_DATE_TEXT) << TextCell("1/1/2147483647 0:00", LS_TYPE_DATE_TEXT)
        << 0;
    QTest::newRow("21: a missing time is midnight")
        << TextCell("5/3/2021", LS_TYPE_DATE_TEXT) << TextCell("5/3/2021 0:00", LS_TYPE_DATE_TEXT) << 0;
    QTest::newRow("21: a missing year is not year 00")
        << TextCell("1/1", LS_TYPE_DATE_TEXT) << TextCell("1/1/00", LS_TYPE_DATE_TEXT) << -1;
    QTest::newRow("21: no date before any date")
        << TextCell("", LS_TYPE_DATE_TEXT) << TextCell("1/1/1 0:00", LS_TYPE_DATE_TEXT) << -1;
    QTest::newRow("21: two texts without a date")
        << TextCell("n/a", LS_TYPE_DATE_TEXT) << TextCell("", LS_TYPE_DATE_TEXT) << 0;

    // Any other type without a host comparison: the upper-cased bytes.
    QTest::newRow("0: abc equals ABC") << TextCell("abc") << TextCell("ABC") << 0;
    QTest::newRow("0: a prefix first") << TextCell("ab") << TextCell("abc") << -1;
    QTest::newRow("0: upper-cased, not lower-cased") << TextCell("a") << TextCell("[") << -1;
    QTest::newRow("0: bytes compare unsigned") << TextCell("z") << TextCell("\xC3\xA9") << -1;
    QTest::newRow("0: non-ASCII upper-cased") << TextCell("\xC3\xA9mile") << TextCell("\xC3\x89MILE") << 0;
    QTest::newRow("0: ASCII prefix, then non-ASCII") << TextCell("abc\xC3\xA9") << TextCell("ABC\xC3\x89") << 0;
    QTest::newRow("0: malformed UTF-8 keeps its ASCII letters") << TextCell("\xFF"
                                                                            "abc")
                                                                << TextCell("\xFF"
                                                                            "ABC")
                                                                << 0;
    QTest::newRow("0: malformed tail after equal text") << TextCell("abc\xFF") << TextCell("ABC") << 1;
    QTest::newRow("5: any other type orders as text") << TextCell("B", 5) << TextCell("a", 5) << 1;
    QTest::newRow("text after no text") << TextCell("a") << TextCell("") << 1;

    QTest::newRow("text without case") << Cell(LS_KIND_TEXT_NOCASE, std::string("b"))
                                       << Cell(LS_KIND_TEXT_NOCASE, std::string("A")) << 1;
    QTest::newRow("text without case, equal")
        << Cell(LS_KIND_TEXT_NOCASE, std::string("abc")) << Cell(LS_KIND_TEXT_NOCASE, std::string("ABC")) << 0;
    QTest::newRow("labels are not ordered")
        << Cell(LS_KIND_LABEL, std::string("b")) << Cell(LS_KIND_LABEL, std::string("a")) << 0;

    QTest::newRow("integers signed") << Cell(LS_KIND_INT, int32_t(-5)) << Cell(LS_KIND_INT, int32_t(3)) << -1;
    QTest::newRow("integers equal") << Cell(LS_KIND_INT, int32_t(4)) << Cell(LS_KIND_INT, int32_t(4)) << 0;
    QTest::newRow("icons by number") << Cell(LS_KIND_ICON, CTrvIconNumber{7}) << Cell(LS_KIND_ICON, CTrvIconNumber{3})
                                     << 1;
    QTest::newRow("reals") << Cell(LS_KIND_REAL, 1.5) << Cell(LS_KIND_REAL, 2.5) << -1;
    QTest::newRow("NaN equal to a real") << Cell(LS_KIND_REAL, nan) << Cell(LS_KIND_REAL, 1.0) << 0;
    QTest::newRow("false before true") << Cell(LS_KIND_CHECK, false) << Cell(LS_KIND_CHECK, true) << -1;
    QTest::newRow("choices are not ordered")
        << Cell(LS_KIND_CHOICE, int32_t(2)) << Cell(LS_KIND_CHOICE, int32_t(1)) << 0;
    QTest::newRow("unknown kinds are not ordered") << Cell(42, int32_t(2)) << Cell(42, int32_t(1)) << 0;

    // Values that do not match their kind order as the kind's empty value.
    QTest::newRow("integer kind holding a text is 0")
        << Cell(LS_KIND_INT, std::string("9")) << Cell(LS_KIND_INT, int32_t(0)) << 0;
    QTest::newRow("integer kind holding a text before 5")
        << Cell(LS_KIND_INT, std::string("9")) << Cell(LS_KIND_INT, int32_t(5)) << -1;
    QTest::newRow("text kind holding a real is empty") << Cell(LS_KIND_TEXT, 2.0) << TextCell("") << 0;
    QTest::newRow("icon kind holding an integer is no icon")
        << Cell(LS_KIND_ICON, int32_t(5)) << Cell(LS_KIND_ICON, CTrvIconNumber{-1}) << 0;
    QTest::newRow("real kind holding a text is 0")
        << Cell(LS_KIND_REAL, std::string("x")) << Cell(LS_KIND_REAL, 0.0) << 0;
    QTest::newRow("check kind holding an integer is false")
        << Cell(LS_KIND_CHECK, int32_t(1)) << Cell(LS_KIND_CHECK, true) << -1;
}

void TestListData::ordering()
{
    QFETCH(CTrvListDataField, left);
    QFETCH(CTrvListDataField, right);
    QFETCH(int, order);
    QCOMPARE(Sign(CompareFields(left, right)), order);
    QCOMPARE(left < right, order < 0);
    // Left's data type code picks the order; with the same code on both sides it is antisymmetric.
    if (left.m_type == right.m_type)
        QCOMPARE(Sign(CompareFields(right, left)), -order);
    // The registered less-than: what QVariant::compare gives for the cells held in variants.
    const QPartialOrdering held = QVariant::compare(QVariant::fromValue(left), QVariant::fromValue(right));
    QCOMPARE(held == QPartialOrdering::Less, order < 0);
    QCOMPARE(held == QPartialOrdering::Greater, order > 0);
}

void TestListData::hostOrdersPlainTextOnly()
{
    HostCompareFields = &ReversedHostOrder;
    // Plain text cells ask the host, left first; its sign is the order.
    QCOMPARE(Sign(CompareFields(TextCell("a"), TextCell("b"))), 1);
    QCOMPARE(Sign(CompareFields(TextCell("b", 5), TextCell("a", 5))), -1);
    QCOMPARE(s_hostAsked, (std::vector<std::string>{"a|b", "b|a"}));
    // Left's type decides whether the host is asked.
    QCOMPARE(Sign(CompareFields(TextCell("1"), TextCell("2", LS_TYPE_NUMBER_TEXT))), 1);
    QCOMPARE(s_hostAsked.size(), size_t(3));
    s_hostAsked.clear();
    QCOMPARE(Sign(CompareFields(TextCell("1", LS_TYPE_NUMBER_TEXT), TextCell("2"))), -1);
    QCOMPARE(Sign(CompareFields(TextCell("a.b", LS_TYPE_EXTENSION_TEXT), TextCell("a.c", LS_TYPE_EXTENSION_TEXT))), -1);
    QCOMPARE(
        Sign(CompareFields(TextCell("1/1/2000 0:00", LS_TYPE_DATE_TEXT), TextCell("2/1/2000 0:00", LS_TYPE_DATE_TEXT))),
        -1);
    QCOMPARE(
        Sign(CompareFields(Cell(LS_KIND_TEXT_NOCASE, std::string("a")), Cell(LS_KIND_TEXT_NOCASE, std::string("b")))),
        -1);
    QCOMPARE(Sign(CompareFields(Cell(LS_KIND_INT, int32_t(1)), Cell(LS_KIND_INT, int32_t(2)))), -1);
    QCOMPARE(s_hostAsked, std::vector<std::string>());

    HostCompareFields = nullptr;
    QCOMPARE(Sign(CompareFields(TextCell("a"), TextCell("b"))), -1);
}

void TestListData::fieldEquality_data()
{
    QTest::addColumn<CTrvListDataField>("a");
    QTest::addColumn<CTrvListDataField>("b");
    QTest::addColumn<bool>("equal");
    const CTrvListDataField base = Cell(LS_KIND_INT, int32_t(1), LS_TYPE_CHOICE);
    auto changed = [&](auto change) {
        CTrvListDataField f = base;
        change(f);
        return f;
    };
    QTest::newRow("copies") << base << base << true;
    QTest::newRow("integer 1 and double 1.0") << base << changed([](auto &f) {
        f.m_value = 1.0;
    }) << false;
    QTest::newRow("type") << base << changed([](auto &f) {
        f.m_type = LS_TYPE_CHOICE_ICONS;
    }) << false;
    QTest::newRow("items") << changed([](auto &f) {
        f.m_items = {"a", "b"};
    }) << changed([](auto &f) {
        f.m_items = {"a", "B"};
    }) << false;
    QTest::newRow("same items") << changed([](auto &f) {
        f.m_items = {"a", "b"};
    }) << changed([](auto &f) {
        f.m_items = {"a", "b"};
    }) << true;
    QTest::newRow("icons") << base << changed([](auto &f) {
        f.m_icons = {""};
    }) << false;
    QTest::newRow("integer and double bound") << base << changed([](auto &f) {
        f.m_min = -2147483647.0;
    }) << false;
    QTest::newRow("NaN bound") << changed([](auto &f) {
        f.m_max = std::nan("");
    }) << changed([](auto &f) {
        f.m_max = std::nan("");
    }) << false;
    QTest::newRow("background") << base << changed([](auto &f) {
        f.m_background ^= 1;
    }) << false;
    QTest::newRow("foreground") << base << changed([](auto &f) {
        f.m_foreground ^= 1;
    }) << false;
    QTest::newRow("kind") << base << changed([](auto &f) {
        f.m_kind = LS_KIND_ICON;
    }) << false;
    QTest::newRow("read-only") << base << changed([](auto &f) {
        f.m_readOnly = 2;
    }) << false;
    QTest::newRow("menu on click") << base << changed([](auto &f) {
        f.m_menuOnClick = 1;
    }) << false;
    QTest::newRow("host integer") << base << changed([](auto &f) {
        f.m_hostInt = 1;
    }) << false;
    QTest::newRow("host text") << base << changed([](auto &f) {
        f.m_hostText = "x";
    }) << false;
    QTest::newRow("icon number and integer") << base << changed([](auto &f) {
        f.m_value = CTrvIconNumber{1};
    }) << false;
    QTest::newRow("texts differing in case") << TextCell("abc") << TextCell("ABC") << false;
}

void TestListData::fieldEquality()
{
    QFETCH(CTrvListDataField, a);
    QFETCH(CTrvListDataField, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    // The registered equality, which QVariant's == uses.
    QCOMPARE(QVariant::fromValue(a) == QVariant::fromValue(b), equal);
}

void TestListData::columnEquality()
{
    const CTrvListDataCol base;
    const std::vector<void (*)(CTrvListDataCol &)> changes = {
        [](CTrvListDataCol &c) {
            c.m_type = LS_TYPE_PLAIN;
        },
        [](CTrvListDataCol &c) {
            c.m_items = {"a"};
        },
        [](CTrvListDataCol &c) {
            c.m_icons = {"a"};
        },
        [](CTrvListDataCol &c) {
            c.m_min = 0.0;
        },
        [](CTrvListDataCol &c) {
            c.m_max = 0;
        },
        [](CTrvListDataCol &c) {
            c.m_hostText1 = "a";
        },
        [](CTrvListDataCol &c) {
            c.m_hostText2 = "a";
        },
        [](CTrvListDataCol &c) {
            c.m_id = 1;
        },
        [](CTrvListDataCol &c) {
            c.m_hostInt1 = 0;
        },
        [](CTrvListDataCol &c) {
            c.m_hostFlag = false;
        },
        [](CTrvListDataCol &c) {
            c.m_hostInt2 = 1;
        },
        [](CTrvListDataCol &c) {
            c.m_sortable = false;
        },
        [](CTrvListDataCol &c) {
            c.m_hostInt3 = 0;
        },
        [](CTrvListDataCol &c) {
            c.m_hostInt4 = 1;
        },
    };
    QVERIFY(base == CTrvListDataCol(base));
    QVERIFY(QVariant::fromValue(base) == QVariant::fromValue(base));
    for (size_t i = 0; i < changes.size(); ++i) {
        CTrvListDataCol other = base;
        changes[i](other);
        QVERIFY2(base != other, qPrintable(QString("member change %1 not seen").arg(i)));
        QVERIFY2(QVariant::fromValue(base) != QVariant::fromValue(other), qPrintable(QString::number(i)));
    }
}

void TestListData::variantRoundTrip()
{
    QCOMPARE(QMetaType::fromName("CTrvListDataField"), QMetaType::fromType<CTrvListDataField>());
    QCOMPARE(QMetaType::fromName("CTrvListDataCol"), QMetaType::fromType<CTrvListDataCol>());

    CTrvListDataField f = TextCell("5/3/2021 10:30", LS_TYPE_DATE_TEXT);
    f.m_items = {"one", "two"};
    f.m_min = 0.5;
    f.m_hostText = "host";
    const QVariant held = QVariant::fromValue(f);
    QCOMPARE(held.typeName(), "CTrvListDataField");
    QCOMPARE(CTrvListDataField::FromVariant(held), f);

    CTrvListDataCol c;
    c.m_id = 12;
    c.m_sortable = false;
    c.m_hostText2 = "x";
    QCOMPARE(CTrvListDataCol::FromVariant(QVariant::fromValue(c)), c);
}

void TestListData::variantOfAnotherTypeReadsAsDefault()
{
    const CTrvListDataField defaultField;
    const CTrvListDataCol defaultCol;
    for (const QVariant &other :
         {QVariant(), QVariant(5), QVariant(QStringLiteral("text")), QVariant::fromValue(defaultCol)}) {
        QCOMPARE(CTrvListDataField::FromVariant(other), defaultField);
    }
    CTrvListDataField cell = TextCell("x");
    cell.m_type = 3;
    QCOMPARE(CTrvListDataCol::FromVariant(QVariant::fromValue(cell)), defaultCol);
    QCOMPARE(CTrvListDataCol::FromVariant(QVariant(7)), defaultCol);
}

void TestListData::headerWithoutColumnValueReadsAsDefault()
{
    QTreeWidget tree;
    tree.setColumnCount(2);
    CTrvListDataCol col;
    col.m_id = 31;
    col.m_sortable = false;
    tree.headerItem()->setData(1, LS_ROLE_VALUE, QVariant::fromValue(col));
    // Read both ways the list reads its header: the header item's data and the model's header data.
    const CTrvListDataCol none = CTrvListDataCol::FromVariant(tree.headerItem()->data(0, LS_ROLE_VALUE));
    QCOMPARE(none.m_id, 0);
    QCOMPARE(none.m_sortable, true);
    const QVariant fromModel = tree.model()->headerData(0, Qt::Horizontal, LS_ROLE_VALUE);
    QCOMPARE(CTrvListDataCol::FromVariant(fromModel), CTrvListDataCol());
    QCOMPARE(CTrvListDataCol::FromVariant(tree.model()->headerData(1, Qt::Horizontal, LS_ROLE_VALUE)), col);
}

void TestListData::treeSortsByCellValues()
{
    QTreeWidget tree;
    tree.setColumnCount(3);
    struct Row
    {
        const char *number; // column 0, type 19
        CTrvListDataField mixed; // column 1, kinds across each other
        const char *plain; // column 2, no cell value: the display text
    };
    const Row rows[] = {
        {"10", TextCell("b"), "c"},
        {"2.5", Cell(LS_KIND_INT, int32_t(3)), "a"},
        {"100", Cell(LS_KIND_REAL, 0.5), "d"},
        {"9", TextCell("A"), "b"},
    };
    for (const Row &row : rows) {
        auto *item = new CTrvListItem(&tree);
        item->setText(0, QString::fromLatin1(row.number));
        item->setData(0, LS_ROLE_VALUE, QVariant::fromValue(TextCell(row.number, LS_TYPE_NUMBER_TEXT)));
        item->setText(1, QString::fromStdString(row.mixed.GetText()));
        item->setData(1, LS_ROLE_VALUE, QVariant::fromValue(row.mixed));
        item->setText(2, QString::fromLatin1(row.plain));
    }
    tree.sortItems(0, Qt::AscendingOrder);
    QCOMPARE(DisplayColumn(tree, 0), QStringList({"2.5", "9", "10", "100"}));
    tree.sortItems(0, Qt::DescendingOrder);
    QCOMPARE(DisplayColumn(tree, 0), QStringList({"100", "10", "9", "2.5"}));
    // Real before integer before text, the texts without regard to case.
    tree.sortItems(1, Qt::AscendingOrder);
    QCOMPARE(DisplayColumn(tree, 0), QStringList({"100", "2.5", "9", "10"}));
    tree.sortItems(2, Qt::AscendingOrder);
    QCOMPARE(DisplayColumn(tree, 2), QStringList({"a", "b", "c", "d"}));

    // A copy of a row keeps ordering by its cells.
    std::unique_ptr<QTreeWidgetItem> copy(tree.topLevelItem(0)->clone());
    QVERIFY(dynamic_cast<CTrvListItem *>(copy.get()));
}

void TestListData::systemColorsFollowThePalette()
{
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(original);
    });
    QPalette palette = original;
    palette.setColor(QPalette::Base, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Text, QColor(0x44, 0x55, 0x66));
    palette.setColor(QPalette::Window, QColor(0x77, 0x88, 0x99)); // dialog grey: not a cell's background
    palette.setColor(QPalette::WindowText, QColor(0xAA, 0xBB, 0xCC));
    QApplication::setPalette(palette);

    // Red in the low byte.
    QCOMPARE(SystemWindowColor(), 0x00332211u);
    QCOMPARE(SystemWindowTextColor(), 0x00665544u);
    CTrvListDataField f;
    QCOMPARE(f.m_background, 0x00332211u);
    QCOMPARE(f.m_foreground, 0x00665544u);

    f.m_foreground = 0x00010203;
    f.SetBackground(0x00ABCDEF);
    QCOMPARE(f.m_background, 0x00ABCDEFu);
    QCOMPARE(f.m_foreground, 0x00665544u);
}

QTEST_MAIN(TestListData)
#include "tst_listdata.moc"
