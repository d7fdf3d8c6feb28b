// SPDX-License-Identifier: BSD-3-Clause
#include "ViewAccessible_p.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>

namespace {

// The view's class name, and the context of its texts (lupdate reads that only as a literal). The view's header
// stays out: the view includes this unit's.
constexpr char kViewClass[] = "CTrelvoWidget_OpenGL";

// A drawing surface that takes the keys: AT-SPI and UI Automation announce a canvas as such, where an image
// (QAccessible::Graphic) reads as a picture to look at rather than a control.
class CViewAccessible : public QAccessibleWidget
{
public:
    explicit CViewAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Canvas)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // The form's accessible name, else a buddy label's text, as Qt gives them.
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? QCoreApplication::translate("CTrelvoWidget_OpenGL", "3D view") : name;
        }
        case QAccessible::Description: {
            // Not Qt's fallback to the tool tip: the keys are what a screen reader user cannot find out otherwise.
            const QString description = widget()->accessibleDescription();
            if (!description.isEmpty())
                return description;
            return QCoreApplication::translate("CTrelvoWidget_OpenGL",
                                               "Arrow keys turn, Shift+arrow keys turn finely, Ctrl+arrow keys "
                                               "move, + and - zoom, Home restores the view");
        }
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *ViewFactory(const QString &className, QObject *object)
{
    // Qt asks with the class name of each class of the object, most derived first: a match is a view.
    if (className == QLatin1String(kViewClass) && object && object->isWidgetType())
        return new CViewAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void InstallViewAccessibility()
{
    // Taken back when the library is unloaded: Qt would otherwise call into code that is gone.
    struct Registration
    {
        Registration() { QAccessible::installFactory(&ViewFactory); }
        ~Registration() { QAccessible::removeFactory(&ViewFactory); }
    };
    static const Registration registration;
}
