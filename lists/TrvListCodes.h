// SPDX-License-Identifier: BSD-3-Clause
// The numbers a host and the list control agree on: the item data roles that carry a cell's value and
// identifiers, and the data type codes (CTrvListDataCommon::m_type) that choose a cell's editor, look or
// order. Every other type code passes through to the host untouched.
#pragma once

#include <Qt>

#include <cstdint>

/// Item data roles of a list control's cells; the header item carries its CTrvListDataCol under
/// LS_ROLE_VALUE too.
enum : int {
    LS_ROLE_VALUE = Qt::UserRole, ///< a CTrvListDataField (cells) or CTrvListDataCol (header) in QVariant
    LS_ROLE_ROW_ID = Qt::UserRole + 1, ///< the host's row identifier (int)
    LS_ROLE_COLUMN_ID = Qt::UserRole + 2, ///< the host's column identifier (int)
};

/// Data type codes with a meaning inside the list.
enum : int32_t {
    LS_TYPE_PLAIN = 0, ///< a text cell gets a line edit, an integer cell a spin box
    LS_TYPE_CYCLING = 6, ///< drawn with two arrows; a click moves to the next item of m_items; no editor
    LS_TYPE_CHOICE = 7, ///< drawn with a combo-box arrow; an integer cell is edited with a combo box
    LS_TYPE_CHOICE_ICONS = 8, ///< as LS_TYPE_CHOICE, with the icons of m_icons in the combo box
    LS_TYPE_NUMBER_TEXT = 19, ///< text ordered as a number
    LS_TYPE_EXTENSION_TEXT = 20, ///< text ordered by its part after the last "."
    LS_TYPE_DATE_TEXT = 21, ///< text ordered as "day/month/year hour:minute"
    LS_TYPE_CHOICE_OTHER = 38, ///< as LS_TYPE_CHOICE
};

/// The type codes whose cells are never edited: 22, 23, 29, 33, 37 and 43.
constexpr bool TrvIsNeverEditedType(int32_t type)
{
    return type == 22 || type == 23 || type == 29 || type == 33 || type == 37 || type == 43;
}

/// The type codes drawn with a combo-box arrow: LS_TYPE_CHOICE, LS_TYPE_CHOICE_ICONS and LS_TYPE_CHOICE_OTHER.
constexpr bool TrvHasChoiceLook(int32_t type)
{
    return type == LS_TYPE_CHOICE || type == LS_TYPE_CHOICE_ICONS || type == LS_TYPE_CHOICE_OTHER;
}

/// Editor kinds of the list's delegate (CTrelvoWidget_ListControlDelegate::m_editorKind).
enum : int32_t {
    LS_EDITOR_NONE = 0,
    LS_EDITOR_INT = 1, ///< QSpinBox
    LS_EDITOR_TEXT = 2, ///< QLineEdit
    LS_EDITOR_COMBO = 3, ///< QComboBox
    LS_EDITOR_REAL = 4, ///< CTrelvoWidget_InterpSpinBox
};
