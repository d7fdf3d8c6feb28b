// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_Plugin.h"

#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListControl.h"
#include "TrelvoWidget_ListPicking.h"
#include "TrelvoWidget_ListPickingProfile.h"
#include "TrelvoWidget_OpenGL.h"

#include "ColorButton.xpm.h"
#include "GeometryValue.xpm.h"
#include "InterpSpinBox.xpm.h"
#include "ListControl.xpm.h"
#include "ListPicking.xpm.h"
#include "OpenGL.xpm.h"

#include <QIcon>
#include <QPixmap>

CTrelvoWidgetDescriptor::CTrelvoWidgetDescriptor(const CTrelvoWidgetRow &row, QObject *parent)
    : QObject(parent)
    , m_row(row)
{
}

QString CTrelvoWidgetDescriptor::name() const
{
    return QString::fromLatin1(m_row.name);
}

QString CTrelvoWidgetDescriptor::group() const
{
    return QStringLiteral("Trelvo Widgets");
}

QString CTrelvoWidgetDescriptor::toolTip() const
{
    return QString::fromLatin1(m_row.toolTip);
}

QString CTrelvoWidgetDescriptor::whatsThis() const
{
    return QString::fromLatin1(m_row.whatsThis);
}

QString CTrelvoWidgetDescriptor::includeFile() const
{
    return QString::fromLatin1(m_row.includeFile) + QStringLiteral(".h");
}

QIcon CTrelvoWidgetDescriptor::icon() const
{
    return QIcon(QPixmap(m_row.icon));
}

bool CTrelvoWidgetDescriptor::isContainer() const
{
    return false;
}

QWidget *CTrelvoWidgetDescriptor::createWidget(QWidget *parent)
{
    return m_row.create(parent);
}

bool CTrelvoWidgetDescriptor::isInitialized() const
{
    return m_initialized;
}

void CTrelvoWidgetDescriptor::initialize(QDesignerFormEditorInterface *)
{
    m_initialized = true;
}

CustomWidget_TrelvoWidget_InterpSpinBox::CustomWidget_TrelvoWidget_InterpSpinBox(QObject *parent)
    : CTrelvoWidgetDescriptor({"CTrelvoWidget_InterpSpinBox",
                               "TrelvoWidget_InterpSpinBox",
                               "TrelvoWidget_InterpSpinBox Widget",
                               "DoubleSpinbox with dimension values (i.e. mm, cm, deg, rad, ....)",
                               TrelvoIcon_InterpSpinBox,
                               [](QWidget *p) -> QWidget * {
                                   return new CTrelvoWidget_InterpSpinBox(p);
                               }},
                              parent)
{
}

CustomWidget_TrelvoWidget_ColorButton::CustomWidget_TrelvoWidget_ColorButton(QObject *parent)
    : CTrelvoWidgetDescriptor({"CTrelvoWidget_ColorButton",
                               "TrelvoWidget_Color",
                               "TrelvoWidget_ColorButton Widget",
                               "Color widget",
                               TrelvoIcon_ColorButton,
                               [](QWidget *p) -> QWidget * {
                                   return new CTrelvoWidget_ColorButton(p);
                               }},
                              parent)
{
}

CustomWidget_TrelvoWidget_OpenGL::CustomWidget_TrelvoWidget_OpenGL(QObject *parent)
    : CTrelvoWidgetDescriptor({"CTrelvoWidget_OpenGL",
                               "TrelvoWidget_OpenGL",
                               "TrelvoWidget_OpenGL Widget",
                               "OpenGL widget for 3D display",
                               TrelvoIcon_OpenGL,
                               [](QWidget *p) -> QWidget * {
                                   return new CTrelvoWidget_OpenGL(p);
                               }},
                              parent)
{
}

CustomWidget_TrelvoWidget_ListPicking::CustomWidget_TrelvoWidget_ListPicking(QObject *parent)
    : CTrelvoWidgetDescriptor({"CTrelvoWidget_ListPicking",
                               "TrelvoWidget_ListPicking",
                               "TrelvoWidget_ListPicking Widget",
                               "ListPicking widget (QListWidget with a current that manage picking)",
                               TrelvoIcon_ListPicking,
                               [](QWidget *p) -> QWidget * {
                                   return new CTrelvoWidget_ListPicking(p);
                               }},
                              parent)
{
}

// The profile list shares the picking list's image.
CustomWidget_TrelvoWidget_ListPickingProfile::CustomWidget_TrelvoWidget_ListPickingProfile(QObject *parent)
    : CTrelvoWidgetDescriptor(
        {"CTrelvoWidget_ListPickingProfile",
         "TrelvoWidget_ListPickingProfile",
         "TrelvoWidget_ListPickingProfile Widget",
         "ListPickingProfile widget (QListWidget with a current that manage picking dedicated to profiles)",
         TrelvoIcon_ListPicking,
         [](QWidget *p) -> QWidget * {
             return new CTrelvoWidget_ListPickingProfile(p);
         }},
        parent)
{
}

CustomWidget_TrelvoWidget_ListControl::CustomWidget_TrelvoWidget_ListControl(QObject *parent)
    : CTrelvoWidgetDescriptor({"CTrelvoWidget_ListControl",
                               "TrelvoWidget_ListControl",
                               "TrelvoWidget_Listcontrol Widget",
                               "ListControl widget (QListWidget that manage Trelvo LS_ACTION_CALLBACK)",
                               TrelvoIcon_ListControl,
                               [](QWidget *p) -> QWidget * {
                                   return new CTrelvoWidget_ListControl(p);
                               }},
                              parent)
{
}

CustomWidget_TrelvoWidget_GeometryValue::CustomWidget_TrelvoWidget_GeometryValue(QObject *parent)
    : CTrelvoWidgetDescriptor({"CTrelvoWidget_GeometryValue",
                               "TrelvoWidget_GeometryValue",
                               "TrelvoWidget_GeometryValue Widget",
                               "special widget for geometry values (label - spinbox - lock - pipette",
                               TrelvoIcon_GeometryValue,
                               [](QWidget *p) -> QWidget * {
                                   return new CTrelvoWidget_GeometryValue(p);
                               }},
                              parent)
{
}

TrelvoWidget_Plugin::TrelvoWidget_Plugin(QObject *parent)
    : QObject(parent)
{
    // Designer lists the widgets in this order.
    m_widgets.append(new CustomWidget_TrelvoWidget_InterpSpinBox(this));
    m_widgets.append(new CustomWidget_TrelvoWidget_ColorButton(this));
    m_widgets.append(new CustomWidget_TrelvoWidget_OpenGL(this));
    m_widgets.append(new CustomWidget_TrelvoWidget_ListPicking(this));
    m_widgets.append(new CustomWidget_TrelvoWidget_ListPickingProfile(this));
    m_widgets.append(new CustomWidget_TrelvoWidget_ListControl(this));
    m_widgets.append(new CustomWidget_TrelvoWidget_GeometryValue(this));
}

QList<QDesignerCustomWidgetInterface *> TrelvoWidget_Plugin::customWidgets() const
{
    return m_widgets;
}
