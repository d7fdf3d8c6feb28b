#pragma once

// Shared by the Qt test programs: any Qt warning fails the test that caused it. String-based connects
// that do not resolve, bad property writes and similar faults only ever print a warning.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace TrelvoTest {

inline QList<QByteArray> &Warnings()
{
    static QList<QByteArray> warnings;
    return warnings;
}

inline void FailOnWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The offscreen platform reports what it cannot do (raise, grab the keyboard, ...): not our fault.
    // Nor can it give an OpenGL widget a context: a view created there is never shown.
    if (message.startsWith(QLatin1String("This plugin does not support"))
        || message == QLatin1String("QOpenGLWidget is not supported on this platform."))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        Warnings().append(message.toLocal8Bit());
    fprintf(stderr, "%s\n", qPrintable(message));
}

// Call in initTestCase(); check TakeWarnings() is empty in cleanup().
inline void InstallWarningTrap()
{
    qInstallMessageHandler(&FailOnWarnings);
}

inline QList<QByteArray> TakeWarnings()
{
    QList<QByteArray> taken;
    taken.swap(Warnings());
    return taken;
}

} // namespace TrelvoTest
