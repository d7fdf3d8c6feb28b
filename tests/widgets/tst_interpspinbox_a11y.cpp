// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader hears of the expression spin box: the reason of a refused text as the accessible
// description, announced when it changes, and the form's own description again afterwards; each new
// value with its unit. Runs with
// accessibility active (an AT-SPI bus); Qt sends no accessibility event otherwise.
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_InterpSpinBox.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

struct Heard
{
    QAccessible::Event type;
    QString description; // the value text, for a value change
    double value = 0;
};

std::vector<Heard> &Events()
{
    static std::vector<Heard> events;
    return events;
}

QObject *&Watched()
{
    static QObject *watched = nullptr;
    return watched;
}

void Record(QAccessibleEvent *event)
{
    if (event->object() != Watched())
        return;
    QAccessibleInterface *face = event->accessibleInterface();
    if (event->type() == QAccessible::DescriptionChanged)
        Events().push_back({event->type(), face ? face->text(QAccessible::Description) : QString()});
    if (event->type() == QAccessible::ValueChanged)
        Events().push_back({event->type(),
                            face ? face->text(QAccessible::Value) : QString(),
                            static_cast<QAccessibleValueChangeEvent *>(event)->value().toDouble()});
}

} // namespace

class TestInterpSpinBoxA11y : public QObject
{
    Q_OBJECT

private:
    // Shows the spin box alone in the window with the focus, and records what is heard of it from here.
    static void ShowAndWatch(QWidget &window, CTrelvoWidget_InterpSpinBox *spin)
    {
        (new QHBoxLayout(&window))->addWidget(spin);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY2(QAccessible::isActive(), "accessibility never became active: no AT-SPI bus?");
        spin->setFocus();
        Watched() = spin;
        Events().clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        QAccessible::installUpdateHandler(&Record);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void reasonIsAnnounced()
    {
        QWidget window;
        auto *spin = new CTrelvoWidget_InterpSpinBox(&window);
        spin->setAccessibleDescription(QStringLiteral("Depth below the top face"));
        ShowAndWatch(window, spin);
        if (QTest::currentTestFailed())
            return;

        QTest::keyClicks(spin, QStringLiteral("2*(3"));
        QTest::keyClicks(spin, QStringLiteral(")/0"));
        QTest::keyClick(spin, Qt::Key_Escape);
        Watched() = nullptr;

        std::vector<QString> heard;
        for (const Heard &event : Events()) {
            if (event.type == QAccessible::DescriptionChanged)
                heard.push_back(event.description);
        }
        const std::vector<QString> expected{QStringLiteral("Syntax error: unbalanced parentheses"),
                                            QStringLiteral("Depth below the top face"),
                                            QStringLiteral("Division by zero"),
                                            QStringLiteral("Depth below the top face")};
        QCOMPARE(heard, expected);
    }

    // Each value the field takes is announced, typed or stepped, with the unit the field shows.
    void newValuesAreAnnounced()
    {
        QWidget window;
        auto *spin = new CTrelvoWidget_InterpSpinBox(&window);
        spin->setSuffix(QStringLiteral(" mm"));
        ShowAndWatch(window, spin);
        if (QTest::currentTestFailed())
            return;

        QTest::keyClicks(spin, QStringLiteral("2*3"));
        QTest::keyClick(spin, Qt::Key_Return);
        QTest::keyClick(spin, Qt::Key_Up);
        Watched() = nullptr;

        std::vector<double> values;
        QString lastText;
        for (const Heard &event : Events()) {
            if (event.type == QAccessible::ValueChanged && (values.empty() || values.back() != event.value)) {
                values.push_back(event.value);
                lastText = event.description;
            }
        }
        QVERIFY(!values.empty());
        QCOMPARE(values.back(), 7.0);
        QVERIFY(std::find(values.begin(), values.end(), 6.0) != values.end());
        QCOMPARE(lastText, spin->locale().toString(7.0, 'f', 2) + QStringLiteral(" mm")); // 7,00 mm in German
    }
};

QTEST_MAIN(TestInterpSpinBoxA11y)
#include "tst_interpspinbox_a11y.moc"
