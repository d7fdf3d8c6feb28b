// SPDX-License-Identifier: BSD-3-Clause
#include "SpinBoxAccessible_p.h"

#include "TrvAccessibleFactory.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>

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

    // Only the value is answered here, prefix and suffix included; name, description and the rest
    // stay with the base class. The bare number goes out through currentValue().
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Spin()->text().trimmed(); // a composite unit writes a blank suffix behind "in"
        return QAccessibleWidget::text(t);
    }

    // Qt reaches the three added interfaces only through this method. Each result leaves as a void
    // pointer, so the cast to the exact base must come first: with several bases, each one lies at
    // its own address inside the object.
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
    // A variant that does not convert gives 0.0; the spin box itself then bounds the number to its
    // range and rounds it to its decimals.
    void setCurrentValue(const QVariant &value) override { Spin()->setValue(value.toDouble()); }
    QVariant maximumValue() const override { return Spin()->maximum(); }
    QVariant minimumValue() const override { return Spin()->minimum(); }
    QVariant minimumStepSize() const override { return Spin()->singleStep(); }

    // The text interface works on the line edit, whose own interface Qt leaves out inside a spin box.
    void selection(int index, int *start, int *end) const override
    {
        const QLineEdit *edit = Edit();
        *start = *end = 0;
        // Both outputs are zero unless selection 0 exists. The end is exclusive: with "12.5"
        // selected at the start of "12.5 in", the result is 0 and 4.
        if (index == 0 && edit && edit->hasSelectedText()) {
            *start = edit->selectionStart();
            *end = *start + int(edit->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit() && Edit()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection at most, so adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (QLineEdit *edit = Edit(); edit && index == 0)
            edit->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // QLineEdit wants a start and a length, not an end: 2 to 5 becomes start 2, length 3.
        if (QLineEdit *edit = Edit(); edit && index == 0)
            edit->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit() ? Edit()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (QLineEdit *edit = Edit())
            edit->setCursorPosition(position);
    }
    // The end is exclusive here as well: 0 to 4 of "12.5 in" is "12.5".
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return Piece(offset, type, -1, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return Piece(offset, type, 1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return Piece(offset, type, 0, start, end);
    }
    int characterCount() const override { return int(Shown().size()); }
    QRect characterRect(int offset) const override
    {
        const QLineEdit *edit = Edit();
        const QString text = Shown();
        // The offset just behind the last character is a valid cursor position but has no
        // character, hence no rectangle.
        if (!edit || offset < 0 || offset >= text.size())
            return QRect();
        // Where the line edit would put its cursor before and after the character.
        const QFontMetrics metrics(edit->font());
        const QRect area = edit->contentsRect().marginsRemoved(edit->textMargins());
        const int x = area.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect box(x, area.top(), metrics.horizontalAdvance(text.at(offset)), area.height());
        // Assistive tools work in screen coordinates, so the corner is mapped; the size needs no
        // change.
        return QRect(edit->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        QLineEdit *edit = Edit();
        return edit ? edit->cursorPositionAt(edit->mapFromGlobal(point)) : -1;
    }
    // A line edit scrolls to keep its cursor visible, so moving the cursor brings the start into
    // view; the end is not used.
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return QString();
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    // Deleting and inserting come through here too, as an empty replacement and an empty range, so
    // the read-only test covers all three. Shown() returns a copy, which is edited and set as a
    // whole: 0 to 4 of "12.5 in" replaced by "3" gives "3 in". setText() also clears the selection
    // and moves the cursor to the end.
    void replaceText(int start, int end, const QString &text) override
    {
        if (QLineEdit *edit = Edit(); edit && !edit->isReadOnly())
            edit->setText(Shown().replace(start, end - start, text));
    }

private:
    // The unchecked cast relies on SpinBoxFactory, which creates this interface only for a
    // QDoubleSpinBox.
    QDoubleSpinBox *Spin() const { return static_cast<QDoubleSpinBox *>(widget()); }

    // lineEdit() is protected in QAbstractSpinBox, so the editor is looked up as a direct child,
    // afresh on each call. It may be null, and callers test for that.
    QLineEdit *Edit() const { return Spin()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly); }
    // All offsets of the text interface count in this string.
    QString Shown() const { return Edit() ? Edit()->displayText() : QString(); }

    // The piece of the shown text of the given boundary type at, before (-1) or after (1) offset.
    QString Piece(int offset, QAccessible::TextBoundaryType type, int direction, int *start, int *end) const
    {
        const QString text = Shown();
        *start = *end = -1;
        // An offset equal to the length is accepted, as the cursor can stand there; asking for the
        // piece before it gives the last one. Whenever no piece is found, start and end stay -1.
        if (offset < 0 || offset > text.size())
            return QString();
        if (type == QAccessible::NoBoundary || type == QAccessible::LineBoundary
            || type == QAccessible::ParagraphBoundary) {
            if (direction != 0)
                return QString(); // one line: nothing before or after it
            *start = 0;
            *end = int(text.size());
            return text;
        }
        const auto finderType = type == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
            : type == QAccessible::WordBoundary                   ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(finderType, text);
        finder.setPosition(offset);
        // An offset inside a piece goes back to where that piece starts, so that from and to
        // enclose it.
        if (!finder.isAtBoundary())
            finder.toPreviousBoundary();
        int from = int(finder.position());
        int to = int(finder.toNextBoundary());
        // The finder now stands behind the piece at offset, so going backwards must first return
        // to its start. By character in "12.5 in" at offset 2, from and to are 2 and 3 (".");
        // before gives 1 to 2 ("2"), after gives 3 to 4 ("5").
        if (direction < 0) {
            finder.setPosition(from);
            to = from;
            from = int(finder.toPreviousBoundary());
        } else if (direction > 0) {
            from = to;
            to = int(finder.toNextBoundary());
        }
        // The finder returns -1 when it runs out of boundaries, as at either end of the text.
        if (from < 0 || to < 0 || from >= to)
            return QString();
        *start = from;
        *end = to;
        return text.mid(from, to - from);
    }
};

// The name must equal the class name in the widget's meta-object. The qobject_cast also rejects
// null and is what makes the cast in Spin() valid.
QAccessibleInterface *SpinBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CTrelvoWidget_InterpSpinBox") && qobject_cast<QDoubleSpinBox *>(object))
        return new CInterpSpinBoxAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

// Qt keeps the interface it has once made for an object, so this must run before a spin box is
// first queried.
void InstallSpinBoxAccessibility()
{
    TrvInstallAccessibleFactory(&SpinBoxFactory);
}
