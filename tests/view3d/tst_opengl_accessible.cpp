// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader is told of the view: a focusable canvas named "3D view" whose description lists the
// keys, unless the form names or describes it; the texts follow the installed translation. Runs offscreen:
// the interface answers without a screen reader.
#include "OpenGLProbe.h"
#include "TrelvoTestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QTranslator>

namespace {

// Serves twice: as the description expected of an untranslated view, and as the source text
// GermanView matches. A change to the view's wording must be made here too, or both uses stop
// matching.
const QString kKeys = QStringLiteral(
    "Arrow keys turn, Shift+arrow keys turn finely, Ctrl+arrow keys move, + and - zoom, Home restores the view");

// A translation of the view's two texts, as a .qm file would give them.
class GermanView : public QTranslator
{
public:
    // QTranslator counts itself empty until a file is loaded, and installTranslator() returns
    // false for an empty translator, so the QVERIFY in textsFollowTheTranslation() depends on this
    // override.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means "no translation here": Qt then asks the next translator and finally
        // falls back to the source text, so Qt's own texts stay as they are.
        if (qstrcmp(context, "CTrelvoWidget_OpenGL") != 0)
            return QString();
        if (QLatin1String(source) == QLatin1String("3D view"))
            return QStringLiteral("3D-Ansicht");
        if (QString::fromLatin1(source) == kKeys)
            return QStringLiteral("Pfeiltasten drehen");
        return QString();
    }
};

// A host's own view class: Qt looks up the interface by the most derived class name first.
class HostView : public CTrelvoWidget_OpenGL
{
    Q_OBJECT
public:
    using CTrelvoWidget_OpenGL::CTrelvoWidget_OpenGL;
};

} // namespace

// Qt Test runs each private slot as a test; init() and cleanup() also run around each data row,
// not just once per function.
class TestOpenGLAccessible : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void newViewIsAFocusableCanvasNamedAfterItsJob()
    {
        QWidget window;
        // The window owns the view and deletes it at the end of the test, before cleanup() runs.
        auto *view = new OpenGLProbe(&window);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Canvas);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("3D view"));
        QCOMPARE(face->text(QAccessible::Description), kKeys);
        QVERIFY(face->state().focusable);
        // The window is never shown, so the view can take the focus but does not have it.
        QVERIFY(!face->state().focused);
        QCOMPARE(face->object(), view);
        QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
        // The texts live in the interface: a form saved in Designer keeps no name or description of ours.
        QCOMPARE(view->accessibleName(), QString());
        QCOMPARE(view->accessibleDescription(), QString());
    }

    // The first four columns are what the form sets, the last two what is heard. A null string in
    // the first four stands for a text the form leaves unset.
    void formsOwnTextsWin_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("buddy");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("heardName");
        QTest::addColumn<QString>("heardDescription");
        const QString none, view = QStringLiteral("3D view");
        const QString part = QStringLiteral("Part preview"), shows = QStringLiteral("Shows the part as cut");
        QTest::newRow("the form's name") << part << none << none << none << part << kKeys;
        QTest::newRow("the form's description") << none << shows << none << none << view << shows;
        QTest::newRow("both") << part << shows << none << none << part << shows;
        // The ampersand only marks the label's mnemonic and is stripped, so "&Preview:" is heard
        // as "Preview:".
        QTest::newRow("a buddy label names it, as Qt's own interface has it")
            << none << none << QStringLiteral("&Preview:") << none << QStringLiteral("Preview:") << kKeys;
        QTest::newRow("the form's name wins over the buddy")
            << part << none << QStringLiteral("&Preview:") << none << part << kKeys;
        // Qt's stock widget interface gives the tool tip as description when no accessible one is
        // set, which would replace the key list.
        QTest::newRow("a tool tip does not hide the keys")
            << none << none << none << QStringLiteral("The part") << view << kKeys;
    }

    void formsOwnTextsWin()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, buddy);
        QFETCH(QString, toolTip);
        QWidget window;
        auto *view = new OpenGLProbe(&window);
        // Qt looks for a buddy label among the children of the widget's parent, so the label has
        // to share the window with the view.
        if (!buddy.isEmpty())
            (new QLabel(buddy, &window))->setBuddy(view);
        view->setAccessibleName(name);
        view->setAccessibleDescription(description);
        view->setToolTip(toolTip);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
        QVERIFY(face);
        QTEST(face->text(QAccessible::Name), "heardName");
        QTEST(face->text(QAccessible::Description), "heardDescription");
        // Cleared again, the view's own texts come back.
        view->setAccessibleName(QString());
        view->setAccessibleDescription(QString());
        // The same interface is asked again, so the texts must be worked out at each call. In the
        // tool tip row the tip is still set here.
        QCOMPARE(face->text(QAccessible::Description), kKeys);
        // With a buddy label the name falls back to the label's text, not to "3D view".
        if (buddy.isEmpty())
            QCOMPARE(face->text(QAccessible::Name), QStringLiteral("3D view"));
    }

    void textsFollowTheTranslation()
    {
        GermanView german;
        QVERIFY(QCoreApplication::installTranslator(&german));
        QWidget window;
        auto *view = new OpenGLProbe(&window);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
        // Both texts are fetched while the translator is installed and compared after its removal,
        // since a failing QCOMPARE returns at once.
        const QString name = face->text(QAccessible::Name), description = face->text(QAccessible::Description);
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(name, QStringLiteral("3D-Ansicht"));
        QCOMPARE(description, QStringLiteral("Pfeiltasten drehen"));
    }

    // HostView has its own meta-object, so its class name comes first in the lookup; the canvas is
    // found only if the search goes on to a base class.
    void hostSubclassKeepsTheInterface()
    {
        QWidget window;
        auto *view = new HostView(&window);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Canvas);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("3D view"));
    }
};

QTEST_MAIN(TestOpenGLAccessible)
#include "tst_opengl_accessible.moc"
