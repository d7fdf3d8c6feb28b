// SPDX-License-Identifier: BSD-3-Clause
// The profile picking list: a picking list with an add and a delete button beside it.
#pragma once

#include "TrelvoWidget_Export.h"

#include <QIcon>
#include <QWidget>

class CTrelvoWidget_ListPicking;
class QKeyEvent;
class QToolButton;

/// A CTrelvoWidget_ListPicking (extended selection) with two 20 x 20 tool buttons on its right, add above
/// delete. The delete button is enabled exactly while an item of the list is selected. The library connects
/// neither button: the host connects their clicked signals.
///
/// The parts are children found by their object names (PartName), which forms and hosts may use too. A
/// property whose button is missing reads as false or a null icon and ignores writes. The composite takes
/// Tab focus for its list.
///
/// While the list has the focus, Insert clicks the add button and Delete the delete button, each only while
/// that button is shown and enabled, as the user's click does (the host's clicked connections run); Delete
/// runs the list's delete callback instead when it has one. Screen readers hear the buttons as "Add profile"
/// and "Delete profile" unless the host gives them a name or a text.
class TRELVO_EXPORT CTrelvoWidget_ListPickingProfile : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool add_visible READ add_visible WRITE setAdd_visible)
    Q_PROPERTY(QIcon add_icon READ add_icon WRITE setAdd_icon)
    Q_PROPERTY(QIcon delete_icon READ delete_icon WRITE setDelete_icon)
    Q_PROPERTY(bool delete_visible READ delete_visible WRITE setDelete_visible)
public:
    /// The object names of the parts. Forms and hosts find the parts by these texts: they never change.
    struct PartName
    {
        static constexpr char List[] = "m_listProfile"; ///< CTrelvoWidget_ListPicking
        static constexpr char Add[] = "m_addProfile"; ///< QToolButton
        static constexpr char Delete[] = "m_deleteProfile"; ///< QToolButton, disabled while nothing is selected
    };

    explicit CTrelvoWidget_ListPickingProfile(QWidget *parent = nullptr);
    ~CTrelvoWidget_ListPickingProfile() override;

    /// The visibility reads are isVisible() of the button: false while the composite itself is hidden.
    bool add_visible() const;
    void setAdd_visible(bool visible);
    QIcon add_icon() const;
    void setAdd_icon(const QIcon &icon);
    QIcon delete_icon() const;
    void setDelete_icon(const QIcon &icon);
    bool delete_visible() const;
    void setDelete_visible(bool visible);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected Q_SLOTS:
    /// Enables the delete button exactly while the list has a selected item.
    void Picking_SelectionChanged();

private:
    QToolButton *Button(const char *name) const;
    /// The button a key press in the list clicks, if it is shown and enabled; null for any other key.
    QToolButton *ButtonForKey(const CTrelvoWidget_ListPicking *list, const QKeyEvent *key) const;
    bool ButtonVisible(const char *name) const;
    void SetButtonVisible(const char *name, bool visible);
    QIcon ButtonIcon(const char *name) const;
    void SetButtonIcon(const char *name, const QIcon &icon);
};
