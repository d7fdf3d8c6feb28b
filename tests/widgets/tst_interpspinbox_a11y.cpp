// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader hears of the expression spin box: the reason of a refused text as the accessible
// description, announced when it changes, and the form's own description again afterwards. Runs with
// accessibility active (an AT-SPI bus); Qt sends no accessibility event otherwise.
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_InterpSpinBox.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QTest>

#include <vector>

namespace {

struct Heard
{
    QAccessible::Event type;
    QString description;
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
    if (event->object() != Watched() || event->type() != QAccessible::DescriptionChanged)
        return;
    QAccessibleInterface *face = event->accessibleInterface();
    Events().push_back({event->type(), face ? face->text(QAccessible::Description) : QString()});
}

} // namespace

class TestInterpSpinBoxA11y : public QObject
{
    Q_OBJECT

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
        (new QHBoxLayout(&window))->addWidget(spin);
        spin->setAccessibleDescription(QStringLiteral("Depth below the top face"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY2(QAccessible::isActive(), "accessibility never became active: no AT-SPI bus?");
        spin->setFocus();
        Watched() = spin;
        Events().clear();

        QTest::keyClicks(spin, QStringLiteral("2*(3"));
        QTest::keyClicks(spin, QStringLiteral(")/0"));
        QTest::keyClick(spin, Qt::Key_Escape);
        Watched() = nullptr;

        std::vector<QString> heard;
        for (const Heard &event : Events())
            heard.push_back(event.description);
        const std::vector<QString> expected{QStringLiteral("Syntax error: unbalanced parentheses"),
                                            QStringLiteral("Depth below the top face"),
                                            QStringLiteral("Division by zero"),
                                            QStringLiteral("Depth below the top face")};
        QCOMPARE(heard, expected);
    }
};

QTEST_MAIN(TestInterpSpinBoxA11y)
#include "tst_interpspinbox_a11y.moc"
