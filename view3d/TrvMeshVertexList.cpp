// SPDX-License-Identifier: BSD-3-Clause
#include "TrvMeshVertexList.h"

#include <QMatrix4x4>
#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarkCapacity = 2500;
constexpr float kHalfThickness = 0.05f;

// The unit normal as QVector3D::normal gives it: unchanged near length 1, zero near length 0.
QVector3D FaceNormal(float ax, float ay, float az, float bx, float by, float bz)
{
    return QVector3D::normal(QVector3D(ax, ay, az), QVector3D(bx, by, bz));
}

} // namespace

MeshVertexList::MeshVertexList()
{
    BuildMarkMesh();
}

void MeshVertexList::AddVertex(float x, float y, float z, float nx, float ny, float nz)
{
    MeshVertex &v = vertices[count];
    v.x = x;
    v.y = y;
    v.z = z;
    v.nx = nx;
    v.ny = ny;
    v.nz = nz;
    ++count;
}

void MeshVertexList::AddPlateFaces(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const QVector3D front = FaceNormal(x4 - x1, y4 - y1, 0, x2 - x1, y2 - y1, 0);
    const float zf = -kHalfThickness;
    AddVertex(x1, y1, zf, front.x(), front.y(), front.z());
    AddVertex(x4, y4, zf, front.x(), front.y(), front.z());
    AddVertex(x2, y2, zf, front.x(), front.y(), front.z());
    AddVertex(x3, y3, zf, front.x(), front.y(), front.z());
    AddVertex(x2, y2, zf, front.x(), front.y(), front.z());
    AddVertex(x4, y4, zf, front.x(), front.y(), front.z());

    const QVector3D back = FaceNormal(x1 - x4, y1 - y4, 0, x2 - x4, y2 - y4, 0);
    const float zb = kHalfThickness;
    AddVertex(x4, y4, zb, back.x(), back.y(), back.z());
    AddVertex(x1, y1, zb, back.x(), back.y(), back.z());
    AddVertex(x2, y2, zb, back.x(), back.y(), back.z());
    AddVertex(x2, y2, zb, back.x(), back.y(), back.z());
    AddVertex(x3, y3, zb, back.x(), back.y(), back.z());
    AddVertex(x4, y4, zb, back.x(), back.y(), back.z());
}

void MeshVertexList::AddPlateEdge(float x1, float y1, float x2, float y2)
{
    const QVector3D n = FaceNormal(0, 0, -0.1f, x2 - x1, y2 - y1, 0);
    AddVertex(x1, y1, +kHalfThickness, n.x(), n.y(), n.z());
    AddVertex(x1, y1, -kHalfThickness, n.x(), n.y(), n.z());
    AddVertex(x2, y2, +kHalfThickness, n.x(), n.y(), n.z());
    AddVertex(x2, y2, -kHalfThickness, n.x(), n.y(), n.z());
    AddVertex(x2, y2, +kHalfThickness, n.x(), n.y(), n.z());
    AddVertex(x1, y1, -kHalfThickness, n.x(), n.y(), n.z());
}

void MeshVertexList::BuildMarkMesh()
{
    // Sized once, so that adding the 2466 vertices writes in place and allocates nothing.
    vertices = QList<MeshVertex>(kMarkCapacity, MeshVertex{});
    count = 0;

    AddPlateFaces(0.06f, -0.14f, 0.14f, -0.06f, -0.06f, 0.14f, -0.14f, 0.06f);
    AddPlateFaces(0.08f, 0, 0.30f, 0.22f, 0.22f, 0.30f, 0, 0.08f);

    AddPlateEdge(0.06f, -0.14f, 0.14f, -0.06f);
    AddPlateEdge(0.14f, -0.06f, -0.06f, 0.14f);
    AddPlateEdge(-0.06f, 0.14f, -0.14f, 0.06f);
    AddPlateEdge(-0.14f, 0.06f, 0.06f, -0.14f);

    // The second bar's edge towards the centre lies inside the first bar: no wall there.
    AddPlateEdge(0.08f, 0, 0.30f, 0.22f);
    AddPlateEdge(0.30f, 0.22f, 0.22f, 0.30f);
    AddPlateEdge(0.22f, 0.30f, 0, 0.08f);

    for (int i = 0; i < 100; ++i) {
        const float a = static_cast<float>(2 * i * M_PI) / 100.0f;
        const float b = static_cast<float>((2 * i + 2) * M_PI) / 100.0f;
        const float sa = std::sin(a), ca = std::cos(a);
        const float sb = std::sin(b), cb = std::cos(b);
        const float o1x = 0.30f * sa, o1y = 0.30f * ca;
        const float i1x = 0.20f * sa, i1y = 0.20f * ca;
        const float i2x = 0.20f * sb, i2y = 0.20f * cb;
        const float o2x = 0.30f * sb, o2y = 0.30f * cb;
        AddPlateFaces(o1x, o1y, i1x, i1y, i2x, i2y, o2x, o2y);
        AddPlateEdge(i1x, i1y, i2x, i2y);
        AddPlateEdge(o2x, o2y, o1x, o1y);
    }
}

void MeshVertexList::SetTriangles(const std::vector<double> &positions,
                                  const std::vector<double> &normals,
                                  const std::vector<int> &colours)
{
    // Only vertices all three arrays cover: a short normal or colour array is never read past its end.
    const size_t n = std::min({positions.size(), normals.size(), colours.size()}) / 3;
    vertices.clear();
    vertices.reserve(static_cast<qsizetype>(n));
    // 0.0039215 rather than 1/255, so that 255 gives 0.99998.
    constexpr float kColourScale = 0.0039215f;
    for (size_t i = 0; i < n; ++i) {
        const size_t k = 3 * i;
        vertices.append(MeshVertex{static_cast<float>(positions[k]),
                                   static_cast<float>(positions[k + 1]),
                                   static_cast<float>(positions[k + 2]),
                                   static_cast<float>(normals[k]),
                                   static_cast<float>(normals[k + 1]),
                                   static_cast<float>(normals[k + 2]),
                                   static_cast<float>(colours[k]) * kColourScale,
                                   static_cast<float>(colours[k + 1]) * kColourScale,
                                   static_cast<float>(colours[k + 2]) * kColourScale});
    }
    count = static_cast<int32_t>(n);
}

void BuildBackgroundMesh(MeshVertexList &list, QMatrix4x4 &projection, int32_t topColor, int32_t bottomColor)
{
    projection.ortho(-5, 5, -5, 5, -20000, 20000);

    const int top[3] = {topColor & 0xFF, (topColor >> 8) & 0xFF, (topColor >> 16) & 0xFF};
    const int bottom[3] = {bottomColor & 0xFF, (bottomColor >> 8) & 0xFF, (bottomColor >> 16) & 0xFF};
    struct Corner
    {
        double x, y;
        const int *colour;
    };
    // Two counter-clockwise triangles seen from +z, so face culling keeps them.
    const Corner corners[6] =
        {{-5, -5, bottom}, {5, -5, bottom}, {5, 5, top}, {5, 5, top}, {-5, 5, top}, {-5, -5, bottom}};
    std::vector<double> positions, normals;
    std::vector<int> colours;
    for (const Corner &c : corners) {
        positions.insert(positions.end(), {c.x, c.y, 0});
        normals.insert(normals.end(), {0, 0, 1});
        colours.insert(colours.end(), {c.colour[0], c.colour[1], c.colour[2]});
    }
    list.SetTriangles(positions, normals, colours);
}
