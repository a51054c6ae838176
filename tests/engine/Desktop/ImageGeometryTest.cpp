/*
 * Checks the triangle mesh that ImageGeometry::Build produces for an image drawn sliced, filled,
 * tiled or with its aspect preserved. Each test fills an Input, calls Build and reads positions,
 * texture coordinates or index counts straight from the Mesh, so no window or renderer takes part.
 * Where the exact triangulation does not matter, the tests compare covered area instead. Several
 * tests build twice into one mesh and so also rely on Build replacing what the mesh held before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Desktop/ImageGeometry.h"

using namespace engine;

namespace {

// Total area of the mesh's triangles (local units).
float Area(const ImageGeometry::Mesh& m) {
    // Areas are summed without sign, so winding does not matter and zero-width triangles add
    // nothing. Overlapping triangles count twice, so a total equal to the rect's area speaks
    // against both gaps and overlaps.
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                      r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

ImageGeometry::Input Sliced(Rect rect) {
    ImageGeometry::Input in;
    in.rect = rect;
    in.type = Image::Type::Sliced;
    in.spriteSize = {100, 60};
    in.border = {20, 10, 30, 10};  // left, bottom, right, top
    return in;
}

TEST(ImageGeometryTest, NineSliceKeepsTheBordersAndStretchesTheMiddle) {
    ImageGeometry::Mesh m;
    ImageGeometry::Build(Sliced({0, 0, 400, 100}), m);
    // The nine quads share a 4 x 4 grid of vertices, stored row by row from the bottom left, so
    // vertex 4 starts the second row and vertex 8 the third.
    ASSERT_EQ(m.vertices.size(), 16u);
    EXPECT_EQ(m.indices.size(), 9u * 6);
    // Grid columns at 0, left border, width - right border, width; rows likewise.
    EXPECT_FLOAT_EQ(m.vertices[1].position.x, 20);
    EXPECT_FLOAT_EQ(m.vertices[2].position.x, 370);
    EXPECT_FLOAT_EQ(m.vertices[4].position.y, 10);
    EXPECT_FLOAT_EQ(m.vertices[8].position.y, 90);
    // Texture coordinates cut the sprite at its borders (v runs downwards: the bottom row is v = 1).
    EXPECT_FLOAT_EQ(m.vertices[1].uv.x, 0.2f);
    EXPECT_FLOAT_EQ(m.vertices[2].uv.x, 0.7f);
    EXPECT_FLOAT_EQ(m.vertices[0].uv.y, 1);
    EXPECT_FLOAT_EQ(m.vertices[4].uv.y, 1 - 10.0f / 60);
    EXPECT_FLOAT_EQ(Area(m), 400 * 100);
}

TEST(ImageGeometryTest, NineSliceShrinksBordersThatDoNotFitAndCanLeaveOutTheCentre) {
    ImageGeometry::Mesh m;
    ImageGeometry::Build(Sliced({0, 0, 25, 100}), m);  // 20 + 30 > 25: both borders halve
    // The scale is 25 / 50, giving borders of 10 and 15. The right one starts at 25 - 15 = 10, so
    // both inner columns meet and the middle has no width.
    EXPECT_FLOAT_EQ(m.vertices[1].position.x, 10);
    EXPECT_FLOAT_EQ(m.vertices[2].position.x, 10);
    EXPECT_FLOAT_EQ(Area(m), 25 * 100);

    ImageGeometry::Input in = Sliced({0, 0, 400, 100});
    in.fillCenter = false;
    ImageGeometry::Build(in, m);
    EXPECT_EQ(m.indices.size(), 8u * 6);
    // The hole is 400 - 20 - 30 = 350 wide and 100 - 10 - 10 = 80 high.
    EXPECT_FLOAT_EQ(Area(m), 400 * 100 - 350 * 80);
}

TEST(ImageGeometryTest, FillsCoverTheirShareFromTheOrigin) {
    // Only the covered area is compared here; the direction of a fill is checked in the tests
    // below.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float share;
    };
    // Half of a Radial90 fill must cover half of this 200 x 100 rect, so the cut runs along the
    // diagonal. A true 45 degree line from the corner would split it 5000 to 15000 instead.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 0.3f}, {Image::FillMethod::Horizontal, 1, 0.3f, 0.3f},
        {Image::FillMethod::Vertical, 0, 0.75f, 0.75f}, {Image::FillMethod::Radial360, 0, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 2, 0.5f, 0.5f},  {Image::FillMethod::Radial360, 1, 1, 1},
        {Image::FillMethod::Radial180, 0, 0.5f, 0.5f},  {Image::FillMethod::Radial90, 3, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, 0, 1, 1},         {Image::FillMethod::Radial360, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ImageGeometry::Input in;
        // The rect starts at negative coordinates, so a fill measured from zero rather than from
        // the rect's edge would give a wrong area.
        in.rect = {-100, -50, 200, 100};
        in.type = Image::Type::Filled;
        in.fillMethod = c.method;
        in.fillOrigin = c.origin;
        in.fillAmount = c.amount;
        ImageGeometry::Mesh m;
        ImageGeometry::Build(in, m);
        EXPECT_NEAR(Area(m), c.share * 200 * 100, 1) << static_cast<int>(c.method) << " origin " << c.origin;
    }
}

TEST(ImageGeometryTest, HorizontalFillFromTheLeftCutsTheTextureWithTheRect) {
    ImageGeometry::Input in;
    in.rect = {0, 0, 800, 36};
    in.type = Image::Type::Filled;
    in.fillMethod = Image::FillMethod::Horizontal;
    in.fillAmount = 0.3f;
    // The sprite takes only part of its texture. The cut must fall within that part: 0.5 + 0.3 *
    // (0.7 - 0.5) = 0.56, just as the rect is cut at 0.3 * 800 = 240.
    in.u0 = 0.5f;
    in.u1 = 0.7f;
    ImageGeometry::Mesh m;
    ImageGeometry::Build(in, m);
    float maxX = 0, maxU = 0;
    for (const auto& v : m.vertices) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(maxX, 240);
    EXPECT_FLOAT_EQ(maxU, 0.56f);
}

TEST(ImageGeometryTest, RadialFillStartsAtItsOriginAndTurnsClockwise) {
    // Radial 360 from the bottom, clockwise, a quarter: the lower-left quadrant of the rect.
    ImageGeometry::Input in;
    in.rect = {0, 0, 100, 100};
    in.type = Image::Type::Filled;
    in.fillMethod = Image::FillMethod::Radial360;
    in.fillOrigin = 0;
    in.fillAmount = 0.25f;
    ImageGeometry::Mesh m;
    ImageGeometry::Build(in, m);
    for (const auto& v : m.vertices) {
        // The centre is (50, 50) and y runs upwards, so the quadrant ends at 50 on both axes; the
        // extra 0.001 absorbs rounding from the angles.
        EXPECT_LE(v.position.x, 50.001f);
        EXPECT_LE(v.position.y, 50.001f);
    }
    in.fillClockwise = false;  // the lower-right quadrant
    ImageGeometry::Build(in, m);
    for (const auto& v : m.vertices) EXPECT_GE(v.position.x, 49.999f);
}

TEST(ImageGeometryTest, TiledRepeatsTheSpriteAndCutsTheLastTiles) {
    ImageGeometry::Input in;
    in.rect = {0, 0, 250, 100};
    in.type = Image::Type::Tiled;
    in.spriteSize = {100, 100};
    ImageGeometry::Mesh m;
    ImageGeometry::Build(in, m);
    // 250 / 100 needs three tiles in one row, the last 50 wide. Tiles do not share vertices: each
    // has four, so the third starts at vertex 8 and vertex 9 is on its right edge.
    EXPECT_EQ(m.indices.size(), 3u * 6);
    EXPECT_FLOAT_EQ(Area(m), 250 * 100);
    EXPECT_FLOAT_EQ(m.vertices[9].uv.x, 0.5f);  // the third tile shows half the sprite
}

TEST(ImageGeometryTest, PreserveAspectCentresTheSpriteInTheRect) {
    ImageGeometry::Input in;
    in.rect = {0, 0, 300, 100};
    in.spriteSize = {50, 50};
    in.preserveAspect = true;
    ImageGeometry::Mesh m;
    ImageGeometry::Build(in, m);
    // The height limits the scale to 100 / 50 = 2, so the sprite becomes 100 x 100 and the spare
    // 200 units of width are split evenly on both sides.
    EXPECT_FLOAT_EQ(m.vertices[0].position.x, 100);
    EXPECT_FLOAT_EQ(m.vertices[1].position.x, 200);
}

}  // namespace
