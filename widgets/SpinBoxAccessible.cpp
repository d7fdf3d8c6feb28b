// SPDX-License-Identifier: BSD-3-Clause
#include "SpinBoxAccessible_p.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>

namespace {

// A spin box with a value, whose text and editing are those of its line edit, as Qt's own spin box
// interface has them; only the value text is the shown text, unit included.
class CInterpSpinBoxAccessible : public QAccessibleWidget,
                                 public QAccessibleValueInterface,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface
{
public:
    explicit CInterpSpinBoxAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::SpinBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Spin()->text();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(t);
        }
    }

    QVariant currentValue() const override { return Spin()->value(); }
    void setCurrentValue(const QVariant &value) override { Spin()->setValue(value.toDouble()); }
    QVariant maximumValue() const override { return Spin()->maximum(); }
    QVariant minimumValue() const override { return Spin()->minimum(); }
    QVariant minimumStepSize() const override { return Spin()->singleStep(); }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (QAccessibleTextInterface *t = EditText())
            t->selection(index, start, end);
    }
    int selectionCount() const override { return EditText() ? EditText()->selectionCount() : 0; }
    void addSelection(int start, int end) override
    {
        if (QAccessibleTextInterface *t = EditText())
            t->addSelection(start, end);
    }
    void removeSelection(int index) override
    {
        if (QAccessibleTextInterface *t = EditText())
            t->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override
    {
        if (QAccessibleTextInterface *t = EditText())
            t->setSelection(index, start, end);
    }
    int cursorPosition() const override { return EditText() ? EditText()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (QAccessibleTextInterface *t = EditText())
            t->setCursorPosition(position);
    }
    QString text(int start, int end) const override { return EditText() ? EditText()->text(start, end) : QString(); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        *start = *end = -1;
        return EditText() ? EditText()->textBeforeOffset(offset, type, start, end) : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        *start = *end = -1;
        return EditText() ? EditText()->textAfterOffset(offset, type, start, end) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        *start = *end = -1;
        return EditText() ? EditText()->textAtOffset(offset, type, start, end) : QString();
    }
    int characterCount() const override { return EditText() ? EditText()->characterCount() : 0; }
    QRect characterRect(int offset) const override { return EditText() ? EditText()->characterRect(offset) : QRect(); }
    int offsetAtPoint(const QPoint &point) const override { return EditText() ? EditText()->offsetAtPoint(point) : -1; }
    void scrollToSubstring(int start, int end) override
    {
        if (QAccessibleTextInterface *t = EditText())
            t->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return EditText() ? EditText()->attributes(offset, start, end) : QString();
    }

    void deleteText(int start, int end) override
    {
        if (QAccessibleEditableTextInterface *t = EditEditable())
            t->deleteText(start, end);
    }
    void insertText(int offset, const QString &text) override
    {
        if (QAccessibleEditableTextInterface *t = EditEditable())
            t->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        if (QAccessibleEditableTextInterface *t = EditEditable())
            t->replaceText(start, end, text);
    }

private:
    QDoubleSpinBox *Spin() const { return static_cast<QDoubleSpinBox *>(widget()); }

    QAccessibleInterface *Edit() const
    {
        QLineEdit *edit = Spin()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        return edit ? QAccessible::queryAccessibleInterface(edit) : nullptr;
    }
    QAccessibleTextInterface *EditText() const
    {
        QAccessibleInterface *edit = Edit();
        return edit ? edit->textInterface() : nullptr;
    }
    QAccessibleEditableTextInterface *EditEditable() const
    {
        QAccessibleInterface *edit = Edit();
        return edit ? edit->editableTextInterface() : nullptr;
    }
};

QAccessibleInterface *SpinBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CTrelvoWidget_InterpSpinBox") && qobject_cast<QDoubleSpinBox *>(object))
        return new CInterpSpinBoxAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void InstallSpinBoxAccessibility()
{
    // Taken back when the library is unloaded: Qt would otherwise call into code that is gone.
    struct Registration
    {
        Registration() { QAccessible::installFactory(&SpinBoxFactory); }
        ~Registration() { QAccessible::removeFactory(&SpinBoxFactory); }
    };
    static const Registration registration;
}
