// SPDX-License-Identifier: BSD-3-Clause
// The vertex data the OpenGL view draws: the vertex record of its buffers, a list of such records, the mark
// (a flat ring crossed by two bars, 0.1 thick along z) and the two-colour background quad.
#pragma once

#include "TrelvoWidget_Export.h"

#include <QList>

#include <cstdint>
#include <vector>

class QMatrix4x4;

/// One vertex as the GPU buffers hold it: position, normal (unit or zero), colour (0 to 1); 36 bytes.
struct MeshVertex
{
    float x, y, z;
    float nx, ny, nz;
    float red, green, blue;
};
static_assert(sizeof(MeshVertex) == 36, "the buffers' stride is 36 bytes");

/// A vertex list: only the first `count` elements of `vertices` are in use (and drawn).
class TRELVO_EXPORT MeshVertexList
{
public:
    /// Builds the mark (BuildMarkMesh).
    MeshVertexList();

    /// Sizes the list to 2500 zeroed vertices and adds the mark's faces: 2466 in use, all black.
    void BuildMarkMesh();
    /// Adds both faces (z = -0.05 and +0.05) of the plate with corners 1 to 4 in order: 12 vertices.
    void AddPlateFaces(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    /// Adds the side wall of a plate along the edge from (x1, y1) to (x2, y2): 6 vertices.
    void AddPlateEdge(float x1, float y1, float x2, float y2);
    /// Replaces the content by one vertex per three numbers of each array (colours 0 to 255). A vertex is
    /// made only where all three arrays reach: a shorter normal or colour array shortens the list.
    void SetTriangles(const std::vector<double> &positions,
                      const std::vector<double> &normals,
                      const std::vector<int> &colours);

    QList<MeshVertex> vertices;
    int32_t count = 0;

private:
    // Writes position and normal into element `count`, keeping its colour; the list is not grown.
    void AddVertex(float x, float y, float z, float nx, float ny, float nz);
};

/// Fills `list` with the full-viewport background quad, the top edge in `topColor` and the bottom edge in
/// `bottomColor` (packed: red bits 0-7, green 8-15, blue 16-23), and multiplies `projection` in place by
/// the quad's orthographic projection.
TRELVO_EXPORT void
BuildBackgroundMesh(MeshVertexList &list, QMatrix4x4 &projection, int32_t topColor, int32_t bottomColor);
