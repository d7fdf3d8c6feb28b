// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"

#include <QIcon>
#include <QToolButton>
#include <QWidget>

class QAction;

/// A checkable tool button that shows its state only by its image: the icon's Off image while unchecked,
/// its On image while checked, never the pressed look. The two images are taken from the icon at the
/// first paint, and again whenever another icon is set.
class TRELVO_EXPORT CToolButton_NoClickedColor : public QToolButton
{
public:
    explicit CToolButton_NoClickedColor(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_iconOff; ///< shown while unchecked; null until the first paint
    QIcon m_iconOn; ///< shown while checked
    qint64 m_iconSource = 0; ///< cacheKey of the icon the two images come from
};

/// An editor for one geometric value: caption, expression spin box, lock and pipette toggles and an
/// optional radius/diameter button. The value is always reported as a radius: in diameter mode the shown
/// value is halved before ValueChange.
///
/// The parts are children found by their object names (PartName), which forms and hosts may use too. A
/// property whose part is missing reads as empty, AlignLeft or false and ignores writes.
///
/// The lock, pipette and mode buttons take no focus; while the value field has it, Ctrl+L, Ctrl+P and
/// Ctrl+D do what a click on them does, and the field's context menu offers the same at its top. The
/// caption names the field for screen readers.
class TRELVO_EXPORT CTrelvoWidget_GeometryValue : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel)
    Q_PROPERTY(Qt::Alignment label_alignment READ label_alignment WRITE setLabel_alignment)
    Q_PROPERTY(QIcon lock_icon READ lock_icon WRITE setLock_icon)
    Q_PROPERTY(bool lock_visible READ lock_visible WRITE setLock_visible)
    Q_PROPERTY(QIcon pipette_icon READ pipette_icon WRITE setPipette_icon)
    Q_PROPERTY(bool pipette_visible READ pipette_visible WRITE setPipette_visible)
    Q_PROPERTY(bool radiusDiameter READ radiusDiameter WRITE setRadiusDiameter)
    Q_PROPERTY(bool textVisible READ textVisible WRITE setTextVisible)
public:
    /// The object names of the parts. Forms and hosts find the parts by these texts: they never change.
    struct PartName
    {
        static constexpr char RadiusDiameter[] = "m_radiusDiameter"; ///< QToolButton, hidden until radiusDiameter
        static constexpr char RadiusDiameterMenu[] = "m_radiusDiameterMenu"; ///< QMenu of the mode button
        static constexpr char Label[] = "m_label"; ///< QLabel, the caption
        static constexpr char Value[] = "m_value"; ///< CTrelvoWidget_InterpSpinBox
        static constexpr char Lock[] = "m_lock"; ///< CToolButton_NoClickedColor
        static constexpr char Pipette[] = "m_pipette"; ///< QToolButton
        /// Actions of the value field, for the keys and the field's context menu: Ctrl+L clicks the lock,
        /// Ctrl+P the pipette, Ctrl+D chooses the other entry of the mode menu; each only while its part
        /// is shown.
        static constexpr char LockAction[] = "m_lockAction";
        static constexpr char PipetteAction[] = "m_pipetteAction";
        static constexpr char RadiusDiameterAction[] = "m_radiusDiameterAction";
    };

    explicit CTrelvoWidget_GeometryValue(QWidget *parent = nullptr);
    ~CTrelvoWidget_GeometryValue() override;

    /// The caption; "TextLabel" at construction.
    QString label() const;
    void setLabel(const QString &text);
    /// The caption's alignment; right and vertically centred at construction.
    Qt::Alignment label_alignment() const;
    void setLabel_alignment(Qt::Alignment alignment);
    /// The lock button's icon; setting it also replaces the button's checked and unchecked images.
    QIcon lock_icon() const;
    void setLock_icon(const QIcon &icon);
    /// The visibility reads are isVisible() of the part: false while the editor itself is hidden.
    bool lock_visible() const;
    void setLock_visible(bool visible);
    QIcon pipette_icon() const;
    void setPipette_icon(const QIcon &icon);
    bool pipette_visible() const;
    void setPipette_visible(bool visible);
    /// Shows or hides the radius/diameter button; the mode stays as it is.
    bool radiusDiameter() const;
    void setRadiusDiameter(bool visible);
    /// Shows or hides the caption.
    bool textVisible() const;
    void setTextVisible(bool visible);

Q_SIGNALS:
    /// After every change of the spin box's value, the value as a radius.
    void ValueChange(double value);
    /// After a click on the lock button, with its new checked state.
    void LockClick(bool checked);
    /// After a click on the pipette button, with its new checked state.
    void PipetteClick(bool checked);

protected Q_SLOTS:
    void ValueChanged(double value);
    void LockClicked(bool checked);
    void PipetteClicked(bool checked);
    /// Switches the mode to the chosen entry of the mode menu; only the menu itself may call it.
    void MenuActivated(QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddKeyActions(QWidget *value);
    void SyncKeyActions();
    void ClickPart(const char *name);
    void SwitchMode();
    template <typename T>
    T *Part(const char *name) const;
    bool IsDiameterMode() const;
    bool PartVisible(const char *name) const;
    void SetPartVisible(const char *name, bool visible);
    QIcon PartIcon(const char *name) const;
    void SetPartIcon(const char *name, const QIcon &icon);
};
