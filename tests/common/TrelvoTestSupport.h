// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Shared by the Qt test programs: any Qt warning fails the test that caused it (string-based connects that
// do not resolve, bad property writes and similar faults only ever print a warning), and every cleanup()
// checks that the test left the application as it found it.

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <utility>

namespace TrelvoTest {

inline QList<QByteArray> &Warnings()
{
    static QList<QByteArray> warnings;
    return warnings;
}

// The warnings the running test expects, each met by the first warning that matches it (QTest::ignoreMessage
// goes through the test library's own message handler, which the trap replaces).
inline QList<QRegularExpression> &ExpectedWarnings()
{
    static QList<QRegularExpression> expected;
    return expected;
}

inline void ExpectWarning(const QRegularExpression &pattern)
{
    ExpectedWarnings().append(pattern);
}

inline bool IsExpectedWarning(const QString &message)
{
    QList<QRegularExpression> &expected = ExpectedWarnings();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected.at(i).match(message).hasMatch()) {
            expected.removeAt(i);
            return true;
        }
    }
    return false;
}

inline void FailOnWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The offscreen platform reports what it cannot do (raise, grab the keyboard, ...): not our fault.
    // Nor can it give an OpenGL widget a context: a view created there is never shown.
    if (message.startsWith(QLatin1String("This plugin does not support"))
        || message == QLatin1String("QOpenGLWidget is not supported on this platform."))
        return;
    if (type == QtWarningMsg && IsExpectedWarning(message))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        Warnings().append(message.toLocal8Bit());
    fprintf(stderr, "%s\n", qPrintable(message));
}

inline QList<QByteArray> TakeWarnings()
{
    QList<QByteArray> taken;
    taken.swap(Warnings());
    return taken;
}

// What the application holds for every window, which a test must give back as it found it, and the windows
// that were there before the tests.
struct ApplicationState
{
    int doubleClickInterval = 0;
    int keyboardInputInterval = 0;
    int cursorFlashTime = 0;
    int wheelScrollLines = 0;
    int startDragDistance = 0;
    int startDragTime = 0;
    Qt::LayoutDirection layoutDirection = Qt::LeftToRight;
    QFont font;
    QPalette palette;
    QList<QPointer<QWidget>> windows;

    static ApplicationState Now()
    {
        ApplicationState now;
        now.doubleClickInterval = QApplication::doubleClickInterval();
        now.keyboardInputInterval = QApplication::keyboardInputInterval();
        now.cursorFlashTime = QApplication::cursorFlashTime();
        now.wheelScrollLines = QApplication::wheelScrollLines();
        now.startDragDistance = QApplication::startDragDistance();
        now.startDragTime = QApplication::startDragTime();
        now.layoutDirection = QGuiApplication::layoutDirection();
        now.font = QApplication::font();
        now.palette = QApplication::palette();
        for (QWidget *window : QApplication::topLevelWidgets())
            now.windows.append(window);
        return now;
    }

    static ApplicationState &Baseline()
    {
        static ApplicationState baseline = Now();
        return baseline;
    }

    // The settings that differ from `before`, each put back as it was.
    QStringList RestoreChanged(const ApplicationState &before) const
    {
        QStringList changed;
        const auto check = [&changed](const char *what, int was, int is, void (*restore)(int)) {
            if (was == is)
                return;
            changed.append(QStringLiteral("%1 %2, was %3").arg(QLatin1String(what)).arg(is).arg(was));
            restore(was);
        };
        check("double-click interval",
              before.doubleClickInterval,
              doubleClickInterval,
              &QApplication::setDoubleClickInterval);
        check("keyboard input interval",
              before.keyboardInputInterval,
              keyboardInputInterval,
              &QApplication::setKeyboardInputInterval);
        check("cursor flash time", before.cursorFlashTime, cursorFlashTime, &QApplication::setCursorFlashTime);
        check("wheel scroll lines", before.wheelScrollLines, wheelScrollLines, &QApplication::setWheelScrollLines);
        check("start drag distance", before.startDragDistance, startDragDistance, &QApplication::setStartDragDistance);
        check("start drag time", before.startDragTime, startDragTime, &QApplication::setStartDragTime);
        if (layoutDirection != before.layoutDirection) {
            changed.append(QStringLiteral("layout direction"));
            QGuiApplication::setLayoutDirection(before.layoutDirection);
        }
        if (font != before.font) {
            changed.append(QStringLiteral("font %1, was %2").arg(font.toString(), before.font.toString()));
            QApplication::setFont(before.font);
        }
        if (palette != before.palette) {
            changed.append(QStringLiteral("palette"));
            QApplication::setPalette(before.palette);
        }
        return changed;
    }
};

// Call in initTestCase(), before the test makes anything; each cleanup() calls CheckNothingLeftBehind().
// A test that keeps windows from one test function to the next calls RememberApplicationState() once it
// has made them.
inline void RememberApplicationState()
{
    ApplicationState::Baseline() = ApplicationState::Now();
}

inline void InstallWarningTrap()
{
    qInstallMessageHandler(&FailOnWarnings);
    RememberApplicationState();
}

// The class and object name of a widget, for a failure message.
inline QString Describe(const QWidget *widget)
{
    QString text = QLatin1String(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char(' ') + widget->objectName();
    return text;
}

// Closes every popup still open, the innermost first; a combo box's through the combo box, which then
// knows its popup is gone.
inline void ClosePopups()
{
    for (int i = 0; i < 8; ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        if (auto *combo = qobject_cast<QComboBox *>(popup->parentWidget()))
            combo->hidePopup();
        else
            popup->close();
        QCoreApplication::processEvents();
    }
}

// The top-level windows that were not there before the tests.
inline QList<QPointer<QWidget>> NewWindows()
{
    const QList<QPointer<QWidget>> &before = ApplicationState::Baseline().windows;
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!before.contains(window))
            windows.append(window);
    }
    return windows;
}

// For every cleanup(), once the test's own objects are gone: no warning was recorded, no popup or modal
// window is open, no new top-level window is left (one deleted later is waited for), and the application's
// settings are as before the tests. Whatever is found is closed, deleted or put back before the check
// fails, so that one test's leftovers do not fail the tests after it.
inline void CheckNothingLeftBehind()
{
    QStringList left;
    for (const QByteArray &warning : TakeWarnings())
        left.append(QStringLiteral("warning: ") + QString::fromLocal8Bit(warning));
    for (const QRegularExpression &expected : std::exchange(ExpectedWarnings(), {}))
        left.append(QStringLiteral("no warning matched: ") + expected.pattern());
    if (const QWidget *popup = QApplication::activePopupWidget())
        left.append(QStringLiteral("open popup: ") + Describe(popup));
    if (const QWidget *modal = QApplication::activeModalWidget())
        left.append(QStringLiteral("open modal window: ") + Describe(modal));
    left += ApplicationState::Now().RestoreChanged(ApplicationState::Baseline());
    while (const QCursor *cursor = QGuiApplication::overrideCursor()) {
        left.append(QStringLiteral("override cursor %1").arg(int(cursor->shape())));
        QGuiApplication::restoreOverrideCursor();
    }
    ClosePopups();
    if (QWidget *dialog = QApplication::activeModalWidget())
        dialog->close();
    if (!QTest::qWaitFor([] {
            return NewWindows().isEmpty();
        })) {
        const QList<QPointer<QWidget>> windows = NewWindows();
        for (const QPointer<QWidget> &window : windows)
            left.append(QStringLiteral("window: ") + Describe(window));
        for (const QPointer<QWidget> &window : windows)
            delete window.data();
    }
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left behind: ") + left.join(QLatin1String("; "))));
}

} // namespace TrelvoTest
