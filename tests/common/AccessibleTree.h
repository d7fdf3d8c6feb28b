// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What a screen reader finds in a window: a walk of Qt's accessibility tree that lists each interface a
// user could not tell apart, as a text naming it by its path of object names.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace TrelvoTest {

// Whether an object is the library's: one of its classes, or a part of one of its widgets.
inline bool IsLibraryObject(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        for (const QMetaObject *meta = o->metaObject(); meta; meta = meta->superClass()) {
            const QByteArray name(meta->className());
            if (name.startsWith("CTrelvoWidget_") || name.startsWith("CTrv"))
                return true;
        }
    }
    return false;
}

inline QString PathOf(QAccessibleInterface *face)
{
    QStringList path;
    for (QAccessibleInterface *at = face; at; at = at->parent()) {
        const QObject *object = at->object();
        QString step = object ? object->objectName() : QString();
        if (step.isEmpty() && object)
            step = QString::fromLatin1(object->metaObject()->className());
        if (step.isEmpty())
            step = at->text(QAccessible::Name).left(20);
        path.prepend(step.isEmpty() ? QStringLiteral("?") : step);
        if (object && object->isWidgetType() && static_cast<const QWidget *>(object)->isWindow())
            break;
    }
    return path.join(QLatin1Char('/'));
}

// A container that only groups other interfaces and takes no focus needs no name of its own.
inline bool IsPureContainer(QAccessibleInterface *face)
{
    switch (face->role()) {
    case QAccessible::Client:
    case QAccessible::Grouping:
    case QAccessible::Pane:
    case QAccessible::Window:
    case QAccessible::PopupMenu:
    case QAccessible::Separator:
    case QAccessible::ScrollBar:
        return !face->state().focusable;
    default:
        return false;
    }
}

// The problems of the tree below root: a focusable interface without a name, a nameless interface of the
// library that is more than a container, a spin box without a value interface or whose value text lacks
// its unit. `visit` sees every interface.
inline QStringList AccessibleTreeProblems(QAccessibleInterface *root,
                                          const std::function<void(QAccessibleInterface *)> &visit = {})
{
    QStringList problems;
    std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *face, int depth) {
        if (!face || !face->isValid() || depth > 40)
            return;
        if (visit)
            visit(face);
        const QString name = face->text(QAccessible::Name);
        const QObject *object = face->object();
        if (name.trimmed().isEmpty()) {
            if (face->state().focusable)
                problems << QStringLiteral("%1: focusable, no name").arg(PathOf(face));
            else if (object && IsLibraryObject(object) && !IsPureContainer(face))
                problems << QStringLiteral("%1: no name (role %2)").arg(PathOf(face)).arg(int(face->role()));
        }
        if (face->role() == QAccessible::SpinBox) {
            const auto *spin = qobject_cast<const QAbstractSpinBox *>(object);
            const QString suffix = spin ? spin->property("suffix").toString().trimmed() : QString();
            if (!face->valueInterface())
                problems << QStringLiteral("%1: spin box without a value interface").arg(PathOf(face));
            else if (!suffix.isEmpty() && !face->text(QAccessible::Value).contains(suffix))
                problems << QStringLiteral("%1: value \"%2\" without its unit \"%3\"")
                                .arg(PathOf(face), face->text(QAccessible::Value), suffix);
        }
        for (int i = 0; i < face->childCount(); ++i)
            walk(face->child(i), depth + 1);
    };
    walk(root, 0);
    return problems;
}

} // namespace TrelvoTest
