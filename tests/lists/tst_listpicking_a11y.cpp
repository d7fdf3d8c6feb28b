// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader hears of the picking list as the keyboard moves in it: the Focus events of its
// items, each naming the item it lands on, when Tab enters and as the arrows move. Runs with accessibility
// active (an AT-SPI bus); Qt sends no accessibility event otherwise.
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_ListPicking.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Heard
{
    QString name;
    QString description;
    bool operator==(const Heard &other) const { return name == other.name && description == other.description; }
};

char *toString(const Heard &heard)
{
    return QTest::toString(heard.name + QLatin1String(" / ") + heard.description);
}

QList<Heard> &Events()
{
    static QList<Heard> events;
    return events;
}

QObject *&Watched()
{
    static QObject *watched = nullptr;
    return watched;
}

// Only the items' Focus events: the list's own (child -1) says the list, which Qt sends for any widget.
void Record(QAccessibleEvent *event)
{
    if (!Watched() || event->object() != Watched() || event->type() != QAccessible::Focus || event->child() < 0)
        return;
    QAccessibleInterface *face = event->accessibleInterface();
    Events().append(face ? Heard{face->text(QAccessible::Name), face->text(QAccessible::Description)}
                         : Heard{QStringLiteral("<none>"), QString()});
}

struct Form
{
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    QPointer<CTrelvoWidget_ListPicking> list = new CTrelvoWidget_ListPicking(&window);

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(list);
        list->addItems({QStringLiteral("Outer contour"), QStringLiteral("Pocket"), QStringLiteral("Island")});
    }

    bool Show()
    {
        window.resize(240, 260);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

Heard Item(const char *name, const char *description = "")
{
    return Heard{QString::fromLatin1(name), QString::fromLatin1(description)};
}

} // namespace

class TestListPickingA11y : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        QAccessible::installUpdateHandler(&Record);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void init() { Events().clear(); }

    void cleanup()
    {
        Watched() = nullptr;
        TrelvoTest::CheckNothingLeftBehind();
    }

    // Each Focus event names the item the keyboard is on: child i is row i, as Qt's list view counts.
    void focusFollowsTheKeyboard_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QList<Heard>>("heard");
        QTest::newRow("tab into a list without a current item")
            << false << -1 << QList<Heard>{Item("Outer contour"), Item("Pocket"), Item("Island"), Item("Pocket")};
        QTest::newRow("tab onto its current item")
            << false << 1 << QList<Heard>{Item("Pocket"), Item("Island"), Item("Pocket")}; // no move past the end
        QTest::newRow("the current list") << true << -1
                                          << QList<Heard>{Item("Outer contour", "current"),
                                                          Item("Pocket", "current"),
                                                          Item("Island", "current"),
                                                          Item("Pocket", "current")};
    }

    void focusFollowsTheKeyboard()
    {
        QFETCH(bool, current);
        QFETCH(int, startRow);
        QFETCH(QList<Heard>, heard);
        Form form;
        form.list->SetCurrent(current);
        form.list->setCurrentRow(startRow);
        QVERIFY(form.Show());
        QTRY_VERIFY2(QAccessible::isActive(), "accessibility never became active: no AT-SPI bus?");
        form.before->setFocus();
        QTRY_VERIFY(form.before->hasFocus());
        Watched() = form.list;

        QTest::keyClick(form.before, Qt::Key_Tab);
        QTRY_VERIFY(form.list->hasFocus());
        QTest::keyClick(form.list, Qt::Key_Down);
        QTest::keyClick(form.list, Qt::Key_Down);
        QTest::keyClick(form.list, Qt::Key_Up);
        QCOMPARE(Events(), heard);
    }

    // Rows inserted, removed and sorted under the items already heard: each Focus event still lands on the
    // item the keyboard is on, never on one kept for the row it used to have.
    void focusAfterRowsChange()
    {
        Form form;
        form.list->setCurrentRow(1);
        QVERIFY(form.Show());
        QTRY_VERIFY2(QAccessible::isActive(), "accessibility never became active: no AT-SPI bus?");
        form.list->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(form.list->hasFocus());
        Watched() = form.list;
        QTest::keyClick(form.list, Qt::Key_Down);
        QTest::keyClick(form.list, Qt::Key_Up);

        // Each key below lands on a row whose item was heard under another row before the change.
        form.list->insertItem(0, QStringLiteral("Slot"));
        QTest::keyClick(form.list, Qt::Key_Up);
        delete form.list->takeItem(0);
        QTest::keyClick(form.list, Qt::Key_Down);
        form.list->addItem(QStringLiteral("Chamfer"));
        form.list->sortItems(); // Chamfer, Island, Outer contour, Pocket
        QTest::keyClick(form.list, Qt::Key_Up);
        form.list->clear();
        form.list->addItem(QStringLiteral("Drill"));
        QTest::keyClick(form.list, Qt::Key_Down);

        const QList<Heard> heard{Item("Island"),
                                 Item("Pocket"),
                                 Item("Outer contour"),
                                 Item("Pocket"),
                                 Item("Outer contour"),
                                 Item("Drill")};
        QCOMPARE(Events(), heard);
    }
};

QTEST_MAIN(TestListPickingA11y)
#include "tst_listpicking_a11y.moc"
