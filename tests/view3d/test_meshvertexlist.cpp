// SPDX-License-Identifier: BSD-3-Clause
// The scene geometry: the mark's list, the background quad and SetTriangles.
#include "TrvMeshVertexList.h"

#include <QMatrix4x4>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr float kTop = 255 * 0.0039215f; // the scale the colours use: 0.99998, not 1

bool IsZero(const MeshVertex &v)
{
    static const MeshVertex zero{};
    return std::memcmp(&v, &zero, sizeof v) == 0;
}

::testing::AssertionResult HasPosition(const MeshVertex &v, float x, float y, float z)
{
    if (std::fabs(v.x - x) < 1e-6f && std::fabs(v.y - y) < 1e-6f && std::fabs(v.z - z) < 1e-6f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

::testing::AssertionResult HasColour(const MeshVertex &v, float r, float g, float b)
{
    if (std::fabs(v.red - r) < 1e-6f && std::fabs(v.green - g) < 1e-6f && std::fabs(v.blue - b) < 1e-6f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << v.red << ", " << v.green << ", " << v.blue << ")";
}

} // namespace

TEST(MeshVertexList, MarkUses2466Of2500VerticesAndLeavesTheTailZero)
{
    const MeshVertexList mark;
    ASSERT_EQ(mark.vertices.size(), 2500);
    EXPECT_EQ(mark.count, 2466);
    for (int i = mark.count; i < 2500; ++i)
        EXPECT_TRUE(IsZero(mark.vertices[i])) << "element " << i;
}

TEST(MeshVertexList, MarkIsBlackWithUnitNormals)
{
    const MeshVertexList mark;
    for (int i = 0; i < mark.count; ++i) {
        const MeshVertex &v = mark.vertices[i];
        EXPECT_TRUE(HasColour(v, 0, 0, 0)) << "vertex " << i;
        EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(std::fabs(v.z), 0.05f, 1e-7f) << "vertex " << i;
    }
}

TEST(MeshVertexList, MarkStartsWithTheBarAndTheRingAtAngleZero)
{
    const MeshVertexList mark;
    struct Row
    {
        const char *what;
        int index;
        float x, y, z;
    } rows[] = {
        {"first vertex: the centre bar's first corner, front face", 0, 0.06f, -0.14f, -0.05f},
        {"second: the fourth corner", 1, -0.14f, 0.06f, -0.05f},
        {"back face of the centre bar starts at its fourth corner", 6, -0.14f, 0.06f, 0.05f},
        {"second bar", 12, 0.08f, 0, -0.05f},
        {"first wall: the centre bar's first edge, top then bottom", 24, 0.06f, -0.14f, 0.05f},
        {"ring, sector 0: sine 0, cosine 1", 24 + 42, 0, 0.30f, -0.05f},
        {"ring, sector 0, inner start (after the outer end)", 24 + 42 + 2, 0, 0.20f, -0.05f},
    };
    for (const Row &row : rows)
        EXPECT_TRUE(HasPosition(mark.vertices[row.index], row.x, row.y, row.z)) << row.what;
    // The front faces look towards -z, the back faces towards +z.
    EXPECT_NEAR(mark.vertices[0].nz, -1.0f, 1e-6f);
    EXPECT_NEAR(mark.vertices[6].nz, 1.0f, 1e-6f);
}

TEST(MeshVertexList, WallNormalIsHorizontalAndOutwards)
{
    MeshVertexList list;
    list.count = 0;
    list.AddPlateEdge(0, 0, 1, 0);
    EXPECT_EQ(list.count, 6);
    // (0, 0, -0.1) x (1, 0, 0) = (0, -0.1, 0), scaled to unit length.
    EXPECT_NEAR(list.vertices[0].nx, 0, 1e-7f);
    EXPECT_NEAR(list.vertices[0].ny, -1, 1e-7f);
    EXPECT_NEAR(list.vertices[0].nz, 0, 1e-7f);
    EXPECT_TRUE(HasPosition(list.vertices[0], 0, 0, 0.05f));
    EXPECT_TRUE(HasPosition(list.vertices[5], 0, 0, -0.05f));
}

TEST(MeshVertexList, AddingAVertexKeepsTheElementsColour)
{
    MeshVertexList list;
    list.count = 0;
    list.vertices[0].red = 0.5f;
    list.AddPlateFaces(0, 0, 1, 0, 1, 1, 0, 1);
    EXPECT_EQ(list.count, 12);
    EXPECT_EQ(list.vertices[0].red, 0.5f);
    EXPECT_EQ(list.vertices.size(), 2500); // written in place, not grown
}

TEST(MeshVertexList, DegeneratePlateGetsZeroNormals)
{
    MeshVertexList list;
    list.count = 0;
    list.AddPlateFaces(0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(list.vertices[i].nx, 0.0f);
        EXPECT_EQ(list.vertices[i].ny, 0.0f);
        EXPECT_EQ(list.vertices[i].nz, 0.0f);
    }
}

TEST(MeshVertexList, BackgroundRunsFromBottomColourToTopColour)
{
    MeshVertexList list;
    QMatrix4x4 projection;
    BuildBackgroundMesh(list, projection, 255, 16711680); // top pure red, bottom pure blue
    ASSERT_EQ(list.count, 6);
    ASSERT_EQ(list.vertices.size(), 6);
    const float expected[6][6] = {
        {-5, -5, 0, 0, 0, kTop},
        {5, -5, 0, 0, 0, kTop},
        {5, 5, 0, kTop, 0, 0},
        {5, 5, 0, kTop, 0, 0},
        {-5, 5, 0, kTop, 0, 0},
        {-5, -5, 0, 0, 0, kTop},
    };
    for (int i = 0; i < 6; ++i) {
        const MeshVertex &v = list.vertices[i];
        EXPECT_TRUE(HasPosition(v, expected[i][0], expected[i][1], expected[i][2])) << "vertex " << i + 1;
        EXPECT_TRUE(HasColour(v, expected[i][3], expected[i][4], expected[i][5])) << "vertex " << i + 1;
        EXPECT_EQ(v.nx, 0.0f);
        EXPECT_EQ(v.ny, 0.0f);
        EXPECT_EQ(v.nz, 1.0f);
    }
    QMatrix4x4 ortho;
    ortho.ortho(-5, 5, -5, 5, -20000, 20000);
    EXPECT_EQ(projection, ortho);
    // The quad fills the viewport exactly.
    EXPECT_EQ(projection.map(QVector3D(-5, -5, 0)), QVector3D(-1, -1, 0));
    EXPECT_EQ(projection.map(QVector3D(5, 5, 0)), QVector3D(1, 1, 0));
}

TEST(MeshVertexList, BackgroundUnpacksEachChannelAndMultipliesTheProjectionInPlace)
{
    MeshVertexList list;
    QMatrix4x4 projection;
    projection.scale(2);
    BuildBackgroundMesh(list, projection, 0x00336699, 0x00FF8000);
    EXPECT_TRUE(HasColour(list.vertices[2], 0x99 * 0.0039215f, 0x66 * 0.0039215f, 0x33 * 0.0039215f));
    EXPECT_TRUE(HasColour(list.vertices[0], 0, 0x80 * 0.0039215f, kTop));
    QMatrix4x4 expected;
    expected.scale(2);
    expected.ortho(-5, 5, -5, 5, -20000, 20000);
    EXPECT_EQ(projection, expected);
}

TEST(MeshVertexList, SetTrianglesWithSevenNumbersMakesTwoVertices)
{
    MeshVertexList list;
    list.SetTriangles({1, 2, 3, 4, 5, 6, 7}, {0, 0, 1, 0, 1, 0, 1}, {255, 0, 0, 0, 255, 0, 9});
    EXPECT_EQ(list.count, 2);
    ASSERT_EQ(list.vertices.size(), 2);
    EXPECT_TRUE(HasPosition(list.vertices[1], 4, 5, 6));
    EXPECT_TRUE(HasColour(list.vertices[0], kTop, 0, 0));
    EXPECT_TRUE(HasColour(list.vertices[1], 0, kTop, 0));
    EXPECT_EQ(list.vertices[1].ny, 1.0f);
}

TEST(MeshVertexList, SetTrianglesRoundsToSinglePrecision)
{
    EXPECT_NEAR(kTop, 0.99998f, 1e-5f);
    EXPECT_LT(kTop, 1.0f);
    MeshVertexList list;
    list.SetTriangles({0.1, 1e-40, 3}, {0.3, 0, 0}, {1, 128, 254});
    EXPECT_EQ(list.vertices[0].x, 0.1f);
    EXPECT_EQ(list.vertices[0].nx, 0.3f);
    EXPECT_EQ(list.vertices[0].green, 128.0f * 0.0039215f);
}

// Short arrays are read only as far as they go: the list holds the vertices all three cover.
TEST(MeshVertexList, SetTrianglesWithShortNormalsOrColoursReadsNotPastThem)
{
    struct Row
    {
        const char *what;
        std::vector<double> positions, normals;
        std::vector<int> colours;
        int expected;
    } rows[] = {
        {"normals one vertex short", {1, 2, 3, 4, 5, 6}, {0, 0, 1}, {1, 2, 3, 4, 5, 6}, 1},
        {"colours one number short", {1, 2, 3, 4, 5, 6}, {0, 0, 1, 0, 0, 1}, {1, 2, 3, 4, 5}, 1},
        {"no normals at all", {1, 2, 3}, {}, {1, 2, 3}, 0},
        {"no colours at all", {1, 2, 3}, {0, 0, 1}, {}, 0},
        {"normals and colours longer", {1, 2, 3}, {0, 0, 1, 0, 0, 1}, {1, 2, 3, 4, 5, 6}, 1},
    };
    for (const Row &row : rows) {
        MeshVertexList list;
        list.SetTriangles(row.positions, row.normals, row.colours);
        EXPECT_EQ(list.count, row.expected) << row.what;
        EXPECT_EQ(list.vertices.size(), row.expected) << row.what;
    }
}

TEST(MeshVertexList, SetTrianglesReplacesTheMark)
{
    MeshVertexList list;
    list.SetTriangles({}, {}, {});
    EXPECT_EQ(list.count, 0);
    EXPECT_TRUE(list.vertices.isEmpty());
    list.BuildMarkMesh();
    EXPECT_EQ(list.count, 2466);
    EXPECT_EQ(list.vertices.size(), 2500);
}
