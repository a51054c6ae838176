/*
 * Checks mesh data and the copy-on-write behaviour of mesh filters. The vertex count rules the
 * other arrays: normals and UVs must match it, and triangle indices must stay below it. A filter
 * refers to a shared mesh until its own mesh is requested, at which point it receives a private
 * copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Rendering/MeshFilter.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Builds a unit square from two triangles that share the diagonal 0-2. The vertices go in first
// because the later arrays are checked against their count.
std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>("quad");
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    m->SetUVs(0, std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return m;
}

using MeshTest = EngineFixture;

TEST_F(MeshTest, ChannelsKeepTheirComponentCount) {
    auto m = Quad();
    EXPECT_EQ(m->UVDimension(0), 2);
    // A dimension of 0 means that the channel holds no data.
    EXPECT_EQ(m->UVDimension(3), 0);
    const std::vector<Vector3> smooth{{0.70710678f, 0.70710678f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ASSERT_TRUE(m->SetUVs(3, smooth));
    EXPECT_EQ(m->UVDimension(3), 3);
    std::vector<Vector3> back3;
    m->GetUVs(3, back3);
    EXPECT_EQ(back3, smooth);
    std::vector<Vector2> back2;
    m->GetUVs(0, back2);
    EXPECT_EQ(back2[2], (Vector2{1, 1}));
    // Reading into a wider type fills the missing components with zeros, so (1, 1) becomes (1, 1,
    // 0, 0).
    std::vector<Vector4> back4;
    m->GetUVs(0, back4);
    EXPECT_EQ(back4[2], (Vector4{1, 1, 0, 0}));
    m->SetUVs(3, std::vector<Vector2>(4));  // zeros, two components
    EXPECT_EQ(m->UVDimension(3), 2);
    m->SetUVs(3, std::vector<Vector2>{});
    EXPECT_EQ(m->UVDimension(3), 0);
}

TEST_F(MeshTest, MismatchedArraysAreRefused) {
    auto m = Quad();
    testsupport::LogCapture logs;
    // A refused call returns false and leaves the earlier data in place, here the four normals.
    EXPECT_FALSE(m->SetNormals({{0, 0, 1}}));
    EXPECT_EQ(m->Normals().size(), 4u);
    EXPECT_FALSE(m->SetUVs(1, std::vector<Vector2>(3)));
    // The lengths are right in these two calls; the channel numbers 4 and -1 are what is out of
    // range.
    EXPECT_FALSE(m->SetUVs(4, std::vector<Vector2>(4)));
    EXPECT_FALSE(m->SetUVs(-1, std::vector<Vector3>(4)));
    // Two indices do not make a whole triangle, and in the next call index 4 is past the last
    // vertex, 3.
    EXPECT_FALSE(m->SetTriangles({0, 1}));
    EXPECT_FALSE(m->SetTriangles({0, 1, 4}));
    EXPECT_EQ(m->Triangles().size(), 6u);
    EXPECT_EQ(logs.CountErrors("Mesh."), 6);

    m->SetVertices({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});  // a new vertex count drops the rest
    EXPECT_TRUE(m->Normals().empty());
    EXPECT_TRUE(m->Triangles().empty());
    EXPECT_EQ(m->UVDimension(0), 0);
}

TEST_F(MeshTest, FilterCopiesTheSharedMeshOnFirstWrite) {
    auto shared = Quad();
    auto* a = GameObject::Create("A")->AddComponent<MeshFilter>();
    auto* b = GameObject::Create("B")->AddComponent<MeshFilter>();
    a->SetSharedMesh(shared);
    b->SetSharedMesh(shared);

    // Asking for Mesh() makes the private copy once and stores it in the filter, so SharedMesh()
    // returns that copy afterwards.
    auto own = a->Mesh();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->Name(), "quad Instance");
    EXPECT_EQ(a->Mesh(), own);
    EXPECT_EQ(a->SharedMesh(), own);
    EXPECT_TRUE(a->OwnsMesh());
    own->SetUVs(3, std::vector<Vector3>(4, {1, 0, 0}));
    own->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    EXPECT_EQ(shared->UVDimension(3), 0);
    EXPECT_EQ(shared->Normals()[0], (Vector3{0, 0, -1}));
    EXPECT_EQ(b->SharedMesh(), shared);
    EXPECT_EQ(own->Vertices(), shared->Vertices());

    // The cloned filter refers to the same mesh without owning it, so its own Mesh() call has to
    // copy again. Otherwise both objects would write to one mesh.
    auto* c = Instantiate(a->gameObject())->GetComponent<MeshFilter>();
    EXPECT_EQ(c->SharedMesh(), own);
    EXPECT_FALSE(c->OwnsMesh());
    EXPECT_NE(c->Mesh(), own);

    a->SetSharedMesh(shared);
    EXPECT_FALSE(a->OwnsMesh());
    auto* empty = GameObject::Create("E")->AddComponent<MeshFilter>();
    // With nothing assigned, Mesh() still yields a usable mesh with no vertices instead of null.
    EXPECT_EQ(empty->Mesh()->VertexCount(), 0);
}

}  // namespace
