// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The view with its camera and colours in reach of a test, and counts of the contexts it was set up in and of
// the frames it painted.
#include "TrelvoWidget_OpenGL.h"

class OpenGLProbe : public CTrelvoWidget_OpenGL
{
public:
    using CTrelvoWidget_OpenGL::CTrelvoWidget_OpenGL;

    using CTrelvoWidget_OpenGL::m_backgroundBottomColor;
    using CTrelvoWidget_OpenGL::m_backgroundTopColor;
    using CTrelvoWidget_OpenGL::m_coreProfile;
    using CTrelvoWidget_OpenGL::m_halfExtent;
    using CTrelvoWidget_OpenGL::m_markMesh;
    using CTrelvoWidget_OpenGL::m_model;
    using CTrelvoWidget_OpenGL::m_pendingPanX;
    using CTrelvoWidget_OpenGL::m_pendingPanY;
    using CTrelvoWidget_OpenGL::m_pendingRotX;
    using CTrelvoWidget_OpenGL::m_pendingRotY;
    using CTrelvoWidget_OpenGL::m_projection;
    using CTrelvoWidget_OpenGL::m_zoomFactor;
    using CTrelvoWidget_OpenGL::resizeGL;

    int initializations = 0;
    int paints = 0;

protected:
    void initializeGL() override
    {
        ++initializations;
        CTrelvoWidget_OpenGL::initializeGL();
    }
    void paintGL() override
    {
        ++paints;
        CTrelvoWidget_OpenGL::paintGL();
    }
};

// The projection resizeGL and the wheel build for a half extent e: square, near and far fixed.
inline QMatrix4x4 ExpectedProjection(float e, float h = 0.5f)
{
    QMatrix4x4 m;
    m.ortho(-e, e, -e, e, 1 - 3 * h, 1 + 3 * h);
    return m;
}
