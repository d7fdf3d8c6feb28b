// SPDX-License-Identifier: BSD-3-Clause
// The demo's part view: the library's 3D view with the host's background colours, which a host gives
// the view as its subclass (the form promotes the view to this class).
#pragma once

#include "TrelvoWidget_OpenGL.h"

#include <cstdint>

class CDemoPartView : public CTrelvoWidget_OpenGL
{
public:
    explicit CDemoPartView(QWidget *parent = nullptr)
        : CTrelvoWidget_OpenGL(parent)
    {
        // Packed 0x00BBGGRR: a light sky at the top fading to a grey floor, behind the black mark.
        m_backgroundTopColor = 0x00F3E2C8;
        m_backgroundBottomColor = 0x00787068;
    }
};
