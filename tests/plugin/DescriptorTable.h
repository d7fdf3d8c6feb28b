// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What Designer must be told about each widget, in the collection's order.
struct ExpectedDescriptor
{
    const char *name;
    const char *includeFile;
    const char *toolTip;
    const char *whatsThis;
    const char *baseClass; // checked through QObject::inherits on the created widget
};

inline const ExpectedDescriptor kExpectedDescriptors[] = {
    {"CTrelvoWidget_InterpSpinBox",
     "TrelvoWidget_InterpSpinBox.h",
     "TrelvoWidget_InterpSpinBox Widget",
     "DoubleSpinbox with dimension values (i.e. mm, cm, deg, rad, ....)",
     "QDoubleSpinBox"},
    {"CTrelvoWidget_ColorButton",
     "TrelvoWidget_Color.h",
     "TrelvoWidget_ColorButton Widget",
     "Color widget",
     "QToolButton"},
    {"CTrelvoWidget_OpenGL",
     "TrelvoWidget_OpenGL.h",
     "TrelvoWidget_OpenGL Widget",
     "OpenGL widget for 3D display",
     "QOpenGLWidget"},
    {"CTrelvoWidget_ListPicking",
     "TrelvoWidget_ListPicking.h",
     "TrelvoWidget_ListPicking Widget",
     "ListPicking widget (QListWidget with a current that manage picking)",
     "QListWidget"},
    {"CTrelvoWidget_ListPickingProfile",
     "TrelvoWidget_ListPickingProfile.h",
     "TrelvoWidget_ListPickingProfile Widget",
     "ListPickingProfile widget (QListWidget with a current that manage picking dedicated to profiles)",
     "QWidget"},
    {"CTrelvoWidget_ListControl",
     "TrelvoWidget_ListControl.h",
     "TrelvoWidget_Listcontrol Widget",
     "ListControl widget (QListWidget that manage Trelvo LS_ACTION_CALLBACK)",
     "QTreeWidget"},
    {"CTrelvoWidget_GeometryValue",
     "TrelvoWidget_GeometryValue.h",
     "TrelvoWidget_GeometryValue Widget",
     "special widget for geometry values (label - spinbox - lock - pipette",
     "QWidget"},
};
