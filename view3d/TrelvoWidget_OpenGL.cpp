// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_OpenGL.h"

#include "ViewAccessible_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

const char kVertexCore[] = "#version 150\n"
                           "in vec4 vertex;\n"
                           "in vec3 normal;\n"
                           "in vec3 colour;\n"
                           "out vec3 vert;\n"
                           "out vec3 vertNormal;\n"
                           "out vec3 colRes;\n"
                           "uniform mat4 projMatrix;\n"
                           "uniform mat4 mvMatrix;\n"
                           "uniform mat3 normalMatrix;\n"
                           "void main() {\n"
                           "   vert = vertex.xyz;\n"
                           "   vertNormal = normalMatrix * normal;\n"
                           "   gl_Position = projMatrix * mvMatrix * vertex;\n"
                           "   colRes = colour;\n"
                           "}\n";

const char kVertexCompat[] = "attribute vec4 vertex;\n"
                             "attribute vec3 normal;\n"
                             "attribute vec3 colour;\n"
                             "varying vec3 vert;\n"
                             "varying vec3 vertNormal;\n"
                             "varying vec3 colRes;\n"
                             "uniform mat4 projMatrix;\n"
                             "uniform mat4 mvMatrix;\n"
                             "uniform mat3 normalMatrix;\n"
                             "void main() {\n"
                             "   vert = vertex.xyz;\n"
                             "   vertNormal = normalMatrix * normal;\n"
                             "   gl_Position = projMatrix * mvMatrix * vertex;\n"
                             "   colRes = colour;\n"
                             "}\n";

const char kFragmentCore[] = "#version 150\n"
                             "in highp vec3 vert;\n"
                             "in highp vec3 vertNormal;\n"
                             "in vec3 colRes;\n"
                             "out highp vec4 fragColor;\n"
                             "uniform highp vec3 lightPos;\n"
                             "uniform bool lightVal;\n"
                             "void main() {\n"
                             "   if(lightVal)\n"
                             "   {\n"
                             "   highp vec3 L = normalize(lightPos - vert);\n"
                             "   highp float NL = max(dot(normalize(vertNormal), L), 0.0);\n"
                             "   highp vec3 col = clamp(colRes * 0.2 + colRes * 0.8 * NL, 0.0, 1.0);\n"
                             "   fragColor = vec4(col, 1.0);\n"
                             "   }\n"
                             "   else\n"
                             "   {\n"
                             "   fragColor = vec4(colRes, 1.0);\n"
                             "   }\n"
                             "}\n";

const char kFragmentCompat[] = "varying highp vec3 vert;\n"
                               "varying highp vec3 vertNormal;\n"
                               "varying highp vec3 colRes;\n"
                               "uniform highp vec3 lightPos;\n"
                               "uniform bool lightVal;\n"
                               "void main() {\n"
                               "   if(lightVal)\n"
                               "   {\n"
                               "   highp vec3 L = normalize(lightPos - vert);\n"
                               "   highp float NL = max(dot(normalize(vertNormal), L), 0.0);\n"
                               "   highp vec3 col = clamp(colRes * 0.2 + colRes * 0.8 * NL, 0.0, 1.0);\n"
                               "   gl_FragColor = vec4(col, 1.0);\n"
                               "   }\n"
                               "   else\n"
                               "   {\n"
                               "   gl_FragColor = vec4(colRes, 1.0);\n"
                               "   }\n"
                               "}\n";

constexpr int kFullTurn = 5760; // sixteenths of a degree

int NormaliseAngle(int angle)
{
    while (angle < 0)
        angle += kFullTurn;
    while (angle > kFullTurn)
        angle -= kFullTurn;
    return angle;
}

// Rounds halves away from zero, as QPointF::toPoint does, after clamping into int range: converting 10^12 to
// int is undefined. A coordinate that is not a number counts as 0.
QPoint RoundedPosition(QPointF p)
{
    const auto round = [](qreal v) {
        return std::isnan(v) ? 0 : qRound(std::clamp(v, qreal(INT_MIN), qreal(INT_MAX)));
    };
    return {round(p.x()), round(p.y())};
}

// The drag less whole turns (a turn is 360 pixels: 16 * 360 = 5760), so that 16 times it cannot overflow and
// NormaliseAngle still gives the step of the whole drag: 360 and 720 stay a full turn, -360 comes to 0.
int LessWholeTurns(int64_t pixels)
{
    return static_cast<int>(pixels > 0 ? (pixels - 1) % 360 + 1 : pixels % 360);
}

// No pan step is wider than the widest widget Qt allows; 2^24 - 1 is exact in a float.
float PanStep(int64_t pixels)
{
    return static_cast<float>(std::clamp<int64_t>(pixels, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

constexpr int kFocusFrameWidth = 2; // pixels

// What one key press does, in the units of the mouse paths: a turn of 16 per degree as a left drag gives it, a
// pan in pixels as a right drag gives it, a zoom in wheel angle (120 a notch).
struct KeyStep
{
    int turnX = 0;
    int turnY = 0;
    int panX = 0;
    int panY = 0;
    int wheel = 0;
    bool home = false;
};

std::optional<KeyStep> ArrowStep(int key, Qt::KeyboardModifiers modifiers)
{
    // The arrow as a drag of (dx, dy) pixels: Up is a drag upwards, dy negative.
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    KeyStep step;
    if (modifiers == Qt::ControlModifier) {
        step.panX = 10 * dx;
        step.panY = 10 * dy;
        return step;
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return std::nullopt; // Alt+Left and the like belong to the host
    const int degrees = modifiers == Qt::ShiftModifier ? 1 : 5;
    step.turnX = 16 * degrees * dy;
    step.turnY = 16 * degrees * dx;
    return step;
}

std::optional<KeyStep> StepForKey(const QKeyEvent &event)
{
    // An arrow or + on the keypad is the same key.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    KeyStep step;
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return ArrowStep(event.key(), modifiers);
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        // Many layouts type + as Shift+=, so Shift may come with it; Ctrl+ and Ctrl- stay the host's.
        if (modifiers & ~Qt::ShiftModifier)
            return std::nullopt;
        step.wheel = event.key() == Qt::Key_Minus ? -120 : 120;
        return step;
    case Qt::Key_Home:
        if (modifiers != Qt::NoModifier)
            return std::nullopt;
        step.home = true;
        return step;
    default:
        return std::nullopt;
    }
}

} // namespace

CTrelvoWidget_OpenGL::CTrelvoWidget_OpenGL(QWidget *parent)
    : QOpenGLWidget(parent)
    , QOpenGLFunctions()
    , m_backgroundBuffer(QOpenGLBuffer::VertexBuffer)
    , m_markBuffer(QOpenGLBuffer::VertexBuffer)
{
    m_coreProfile = QSurfaceFormat::defaultFormat().profile() == QSurfaceFormat::CoreProfile;
    QSurfaceFormat f = format();
    f.setSamples(16);
    f.setOption(QSurfaceFormat::DebugContext);
    setFormat(f);
    // At least 1 x 1, because Qt 6.4 crashes composing a view moved to another top-level window and shown there
    // at width or height 0. The move deletes the context (QOpenGLWidgetPrivate::reset) but keeps the flag that
    // the last frame still needs a glFlush; a paint, resize or grab sets it and only the window composing the
    // view clears it, which does not happen while the view is hidden or before the event loop runs. At an
    // empty size Qt makes no new context, so the next composition (QWidgetRepaintManager::flush ->
    // QWidgetPrivate::sendComposeStatus -> beginCompose) calls functions() on a null context. From 1 x 1 up,
    // Qt makes the context when the view is shown or painted, before the window composes it.
    setMinimumSize(1, 1);
    // QWidget repaints on focus in and out, which draws or drops the focus frame.
    setFocusPolicy(Qt::StrongFocus);
    InstallViewAccessibility();
}

CTrelvoWidget_OpenGL::~CTrelvoWidget_OpenGL()
{
    // The base destroys the context after this body; by then nothing of this class may be called back.
    disconnect(m_contextGone);
    ReleaseGL();
}

void CTrelvoWidget_OpenGL::ReleaseGL()
{
    if (!m_shader && !m_vao.isCreated() && !m_markBuffer.isCreated() && !m_backgroundBuffer.isCreated())
        return;
    makeCurrent();
    m_backgroundBuffer.destroy();
    m_markBuffer.destroy();
    m_vao.destroy();
    delete m_shader;
    m_shader = nullptr;
    // The background buffer is built again in the next context, multiplying this in place once more.
    m_backgroundProjection.setToIdentity();
    doneCurrent();
}

void CTrelvoWidget_OpenGL::SetRotationStep(int32_t &step, int angle, void (CTrelvoWidget_OpenGL::*changed)(int))
{
    angle = NormaliseAngle(angle);
    if (angle == step)
        return;
    step = angle;
    const QPointer<CTrelvoWidget_OpenGL> self(this);
    Q_EMIT(this->*changed)(angle);
    if (self) // a slot may have deleted the view
        update();
}

void CTrelvoWidget_OpenGL::setXRotation(int angle)
{
    SetRotationStep(m_pendingRotX, angle, &CTrelvoWidget_OpenGL::xRotationChanged);
}

void CTrelvoWidget_OpenGL::setYRotation(int angle)
{
    SetRotationStep(m_pendingRotY, angle, &CTrelvoWidget_OpenGL::yRotationChanged);
}

void CTrelvoWidget_OpenGL::mousePressEvent(QMouseEvent *event)
{
    m_lastMousePos = RoundedPosition(event->position());
    event->accept();
}

void CTrelvoWidget_OpenGL::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = RoundedPosition(event->position());
    // From INT_MIN to INT_MAX is 2^32 - 1 pixels: more than an int holds.
    const int64_t dx = int64_t(pos.x()) - m_lastMousePos.x();
    const int64_t dy = int64_t(pos.y()) - m_lastMousePos.y();
    event->accept();
    if (event->buttons() & Qt::LeftButton) {
        const QPointer<CTrelvoWidget_OpenGL> self(this);
        setXRotation(16 * LessWholeTurns(dy));
        if (!self)
            return;
        setYRotation(16 * LessWholeTurns(dx));
        if (!self)
            return;
    } else if (event->buttons() & Qt::RightButton) {
        m_pendingPanX = PanStep(dx);
        m_pendingPanY = PanStep(dy);
        update();
    }
    m_lastMousePos = pos;
}

void CTrelvoWidget_OpenGL::wheelEvent(QWheelEvent *event)
{
    ZoomBy(event->angleDelta().y());
    event->accept();
}

void CTrelvoWidget_OpenGL::ZoomBy(int angleDelta)
{
    m_zoomFactor = m_zoomFactor * (static_cast<float>(angleDelta) / 1200.0f + 1.0f);
    BuildProjection();
    update();
}

void CTrelvoWidget_OpenGL::RestoreStartView()
{
    m_model.setToIdentity();
    m_zoomFactor = 1.0f;
    m_pendingRotX = 0;
    m_pendingRotY = 0;
    m_pendingPanX = 0;
    m_pendingPanY = 0;
    BuildProjection();
    update();
}

void CTrelvoWidget_OpenGL::keyPressEvent(QKeyEvent *event)
{
    const std::optional<KeyStep> step = StepForKey(*event);
    if (!step) {
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (step->home) {
        RestoreStartView();
    } else if (step->wheel != 0) {
        ZoomBy(step->wheel);
    } else if (step->panX != 0 || step->panY != 0) {
        // Unlike a drag, which measures from the last position, presses add up until the next paint: a key
        // held down may repeat faster than the view paints.
        m_pendingPanX = PanStep(int64_t(m_pendingPanX) + step->panX);
        m_pendingPanY = PanStep(int64_t(m_pendingPanY) + step->panY);
        update();
    } else if (step->turnX != 0) {
        setXRotation(m_pendingRotX + step->turnX); // may delete the view: nothing after it
    } else {
        setYRotation(m_pendingRotY + step->turnY);
    }
}

bool CTrelvoWidget_OpenGL::event(QEvent *event)
{
    // As a line edit keeps its editing keys: with the focus here, a host's shortcut on Home or + must not
    // take the key from the view.
    if (event->type() == QEvent::ShortcutOverride && StepForKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QOpenGLWidget::event(event);
}

void CTrelvoWidget_OpenGL::BuildProjection()
{
    const float h = m_halfExtent;
    const float e = h * m_zoomFactor;
    m_projection.setToIdentity();
    m_projection.ortho(-e, e, -e, e, 1 - 3 * h, 1 + 3 * h);
}

void CTrelvoWidget_OpenGL::initializeGL()
{
    initializeOpenGLFunctions();
    // Moving the widget to another top-level window replaces its context: free everything in the old one
    // and build it again here.
    disconnect(m_contextGone);
    m_contextGone = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CTrelvoWidget_OpenGL::ReleaseGL);
    // The profile the context really has picks the shaders: a widget given a core format of its own needs
    // the "#version 150" sources whatever the default format says.
    m_coreProfile = m_coreProfile || context()->format().profile() == QSurfaceFormat::CoreProfile;

    glClearColor(0, 1, 1, 1);
    m_shader = new QOpenGLShaderProgram(this);
    m_shader->addShaderFromSourceCode(QOpenGLShader::Vertex, m_coreProfile ? kVertexCore : kVertexCompat);
    m_shader->addShaderFromSourceCode(QOpenGLShader::Fragment, m_coreProfile ? kFragmentCore : kFragmentCompat);
    m_shader->bindAttributeLocation("vertex", 0);
    m_shader->bindAttributeLocation("normal", 1);
    m_shader->bindAttributeLocation("colour", 2);
    m_shader->link();
    m_shader->bind();
    m_locProjMatrix = m_shader->uniformLocation("projMatrix");
    m_locMvMatrix = m_shader->uniformLocation("mvMatrix");
    m_locNormalMatrix = m_shader->uniformLocation("normalMatrix");
    m_locLightPos = m_shader->uniformLocation("lightPos");
    m_locLightVal = m_shader->uniformLocation("lightVal");
    m_view.setToIdentity();
    m_view.translate(0, 0, -1);
    m_shader->setUniformValue(m_locLightPos, QVector3D(500, 300, 1000));
    m_vao.create();
    m_shader->release();
}

void CTrelvoWidget_OpenGL::resizeGL(int, int)
{
    BuildProjection();
}

void CTrelvoWidget_OpenGL::SetUpAttributes(QOpenGLBuffer &buffer)
{
    buffer.bind();
    for (GLuint i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    const GLsizei stride = sizeof(MeshVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void *>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void *>(3 * sizeof(GLfloat)));
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_TRUE, stride, reinterpret_cast<const void *>(6 * sizeof(GLfloat)));
    buffer.release();
}

void CTrelvoWidget_OpenGL::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    ApplyPendingSteps();
    DrawScene();
    if (hasFocus())
        DrawFocusFrame();
}

void CTrelvoWidget_OpenGL::ApplyPendingSteps()
{
    // Rows 0 and 1 of the model matrix are the screen's horizontal and vertical axes in model space.
    m_model.rotate(static_cast<float>(m_pendingRotX) * 0.0625f, m_model.row(0).toVector3D());
    m_model.rotate(static_cast<float>(m_pendingRotY) * 0.0625f, m_model.row(1).toVector3D());
    const float s = m_zoomFactor * m_halfExtent / 100.0f;
    const QVector3D r0 = m_model.row(0).toVector3D();
    const QVector3D r1 = m_model.row(1).toVector3D();
    m_model.translate(s * (m_pendingPanX * r0 - m_pendingPanY * r1));
    m_pendingRotX = 0;
    m_pendingRotY = 0;
    m_pendingPanX = 0;
    m_pendingPanY = 0;
}

void CTrelvoWidget_OpenGL::DrawScene()
{
    QOpenGLVertexArrayObject::Binder vaoBinder(&m_vao);
    m_shader->bind();

    if (!m_backgroundBuffer.isCreated()) {
        MeshVertexList background;
        BuildBackgroundMesh(background, m_backgroundProjection, m_backgroundTopColor, m_backgroundBottomColor);
        m_backgroundBuffer.create();
        m_backgroundBuffer.bind();
        m_backgroundBuffer.allocate(background.vertices.constData(),
                                    background.count * static_cast<int>(sizeof(MeshVertex)));
    }
    m_shader->setUniformValue(m_locProjMatrix, m_backgroundProjection);
    m_shader->setUniformValue(m_locMvMatrix, QMatrix4x4());
    m_shader->setUniformValue(m_locLightVal, 0);
    SetUpAttributes(m_backgroundBuffer);
    // The quad covers every sample of the viewport and lies behind the mark: with depth testing off it
    // leaves the depth buffer as cleared, so no second clear is needed; with multisampling off its colour,
    // shaded at the pixel centre either way, goes to all samples at once. The picture is the same.
    const bool desktopGL = !context()->isOpenGLES(); // OpenGL ES has no multisampling switch
    glDisable(GL_DEPTH_TEST);
    if (desktopGL)
        glDisable(GL_MULTISAMPLE);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    if (desktopGL)
        glEnable(GL_MULTISAMPLE);
    glEnable(GL_DEPTH_TEST);

    m_shader->setUniformValue(m_locProjMatrix, m_projection);
    m_shader->setUniformValue(m_locMvMatrix, m_view * m_model);
    m_shader->setUniformValue(m_locNormalMatrix, m_model.normalMatrix());
    m_shader->setUniformValue(m_locLightVal, 1);
    const int n = m_markMesh.count;
    if (!m_markBuffer.isCreated()) {
        m_markBuffer.create();
        m_markBuffer.bind();
        m_markBuffer.allocate(m_markMesh.vertices.constData(), n * static_cast<int>(sizeof(MeshVertex)));
    }
    SetUpAttributes(m_markBuffer);
    glDrawArrays(GL_TRIANGLES, 0, n);

    m_shader->release();
}

void CTrelvoWidget_OpenGL::DrawFocusFrame()
{
    // Cleared in through the scissor rather than drawn with a QPainter: a painter would clear the picture
    // first when a form turns on autoFillBackground, and leaves its own GL state behind for the next frame.
    // Only the scissor and the clear colour change here, and both are set back.
    const qreal ratio = devicePixelRatioF();
    const int w = qRound(width() * ratio), h = qRound(height() * ratio);
    const int t = std::max(1, qRound(kFocusFrameWidth * ratio));
    const QColor colour = palette().color(QPalette::Highlight);
    glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1);
    glEnable(GL_SCISSOR_TEST);
    const int side = std::max(0, h - 2 * t); // a negative scissor size is a GL error
    const QRect edges[] = {{0, 0, w, t}, {0, h - t, w, t}, {0, t, t, side}, {w - t, t, t, side}};
    for (const QRect &edge : edges) {
        glScissor(edge.x(), edge.y(), edge.width(), edge.height());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 1, 1, 1);
}
