// SPDX-License-Identifier: BSD-3-Clause
// The 3D view: a shaded mark over a two-colour background, turned with the left mouse button, moved with
// the right one and zoomed with the wheel; the keyboard does the same while the view has the focus.
#pragma once

#include "TrelvoWidget_Export.h"
#include "TrvMeshVertexList.h"

// Module-qualified, so that a host whose include path has only Qt's root and QtWidgets finds them.
#include <QtGui/QMatrix4x4>
#include <QtGui/QOpenGLFunctions>
#include <QtOpenGL/QOpenGLBuffer>
#include <QtOpenGL/QOpenGLVertexArrayObject>
#include <QtOpenGLWidgets/QOpenGLWidget>

#include <cstdint>

class QOpenGLShaderProgram;

class TRELVO_EXPORT CTrelvoWidget_OpenGL : public QOpenGLWidget, public QOpenGLFunctions
{
    Q_OBJECT
public:
    /// Asks for 16-sample multisampling and a debug context; the shaders follow the context's profile. The
    /// minimum size is 1 x 1: Qt 6.4 crashes composing an empty view that has moved to another window.
    /// Takes the focus by Tab and by click, and shows it with a frame in the palette's highlight colour.
    explicit CTrelvoWidget_OpenGL(QWidget *parent = nullptr);
    /// Releases the GL resources in the widget's context, if it has one.
    ~CTrelvoWidget_OpenGL() override;

public Q_SLOTS:
    /// Sets the rotation step about the horizontal screen axis, in sixteenths of a degree, normalised into
    /// 0 to 5760 (both included); it is applied at the next paint. Emits xRotationChanged on change.
    void setXRotation(int angle);
    /// The same about the vertical screen axis; emits yRotationChanged.
    void setYRotation(int angle);

Q_SIGNALS:
    void xRotationChanged(int angle);
    void yRotationChanged(int angle);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    /// Arrow keys turn by 5 degrees (with Shift by 1), as a left drag by as many pixels; Ctrl+arrow keys move
    /// by 10 pixels, as a right drag; + (also =) and - zoom as one wheel notch; Home restores the start view.
    /// Presses before the next paint add up. Every other key goes to QOpenGLWidget.
    void keyPressEvent(QKeyEvent *event) override;
    /// Claims the view's own keys in a ShortcutOverride, so that a host's shortcut on the same key does not
    /// take them while the view has the focus.
    bool event(QEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    // Protected rather than private so that a test subclass can read the camera and give colours.
    bool m_coreProfile = false;
    int32_t m_pendingRotX = 0;
    int32_t m_pendingRotY = 0;
    float m_pendingPanX = 0;
    float m_pendingPanY = 0;
    QPoint m_lastMousePos;
    MeshVertexList m_markMesh;
    QOpenGLBuffer m_backgroundBuffer;
    QOpenGLBuffer m_markBuffer;
    QOpenGLShaderProgram *m_shader = nullptr;
    int32_t m_locProjMatrix = -1;
    int32_t m_locMvMatrix = -1;
    int32_t m_locNormalMatrix = -1;
    int32_t m_locLightPos = -1;
    int32_t m_locLightVal = -1;
    QMatrix4x4 m_projection;
    QMatrix4x4 m_backgroundProjection;
    QMatrix4x4 m_view;
    QMatrix4x4 m_model;
    float m_halfExtent = 0.5f;
    float m_zoomFactor = 1.0f;
    int32_t m_backgroundTopColor = 0;
    int32_t m_backgroundBottomColor = 0;

private:
    void SetRotationStep(int32_t &step, int angle, void (CTrelvoWidget_OpenGL::*changed)(int));
    void BuildProjection();
    // One wheel notch is 120: the factor grows by a tenth per notch forward.
    void ZoomBy(int angleDelta);
    // The camera of a new widget: no turn, no pan, zoom 1, nothing pending.
    void RestoreStartView();
    void ApplyPendingSteps();
    void DrawScene();
    void DrawFocusFrame();
    void SetUpAttributes(QOpenGLBuffer &buffer);
    // Frees what lives in the current context: it goes when the widget changes top-level window.
    void ReleaseGL();

    // A core-profile context draws nothing without a bound vertex array object.
    QOpenGLVertexArrayObject m_vao;
    QMetaObject::Connection m_contextGone;
};
