// Mesh data the game reads and writes: vertices, normals, triangles and texture-coordinate
// channels 0..3 (each of 2, 3 or 4 components). Meshes are assets held by std::shared_ptr; copying
// one makes an independent mesh. Arrays that do not match the vertex count are refused (logged);
// changing the vertex count drops the normals, texture coordinates and triangles.
#pragma once

#include <string>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Core/Object.h"

namespace engine {

class Mesh : public Object {
public:
    static constexpr int kUVChannelCount = 4;

    explicit Mesh(std::string name = "Mesh") : m_name(std::move(name)) {}
    Mesh(const Mesh& other);  // an independent copy with the same name and data
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Normals() const { return m_normals; }  // empty or one per vertex
    bool SetNormals(std::vector<Vector3> normals);
    const std::vector<int>& Triangles() const { return m_triangles; }
    // Three indices per triangle, each below the vertex count.
    bool SetTriangles(std::vector<int> triangles);

    // Channel 0..3; an empty list clears the channel.
    bool SetUVs(int channel, const std::vector<Vector2>& uvs);
    bool SetUVs(int channel, const std::vector<Vector3>& uvs);
    bool SetUVs(int channel, const std::vector<Vector4>& uvs);
    // Fill `out` (cleared first) with the channel's values; missing components read as 0.
    void GetUVs(int channel, std::vector<Vector2>& out) const;
    void GetUVs(int channel, std::vector<Vector3>& out) const;
    void GetUVs(int channel, std::vector<Vector4>& out) const;
    // Components per value of a channel: 0 (empty), 2, 3 or 4.
    int UVDimension(int channel) const;

    void Clear();

private:
    bool CheckChannel(int channel, size_t count, const char* op) const;

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<int> m_triangles;
    std::vector<Vector4> m_uvs[kUVChannelCount];
    int m_uvDims[kUVChannelCount] = {0, 0, 0, 0};
};

}  // namespace engine
