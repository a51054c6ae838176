/*
 * Holds a mesh's arrays and keeps them consistent with the vertex count. Vertices are set first,
 * because normals, triangles and texture coordinates are checked against them; a refused call logs
 * an error, returns false and leaves the old data in place. Texture coordinates are stored as
 * Vector4 whatever their size, with m_uvDims recording how many components were given.
 */
#include "engine/Rendering/Mesh.h"

#include <string>

#include "engine/Platform/Log.h"

namespace engine {

Mesh::Mesh(const Mesh& other)
    : Object(),
      m_name(other.m_name),
      m_vertices(other.m_vertices),
      m_normals(other.m_normals),
      m_triangles(other.m_triangles) {
    for (int i = 0; i < kUVChannelCount; ++i) {
        m_uvs[i] = other.m_uvs[i];
        m_uvDims[i] = other.m_uvDims[i];
    }
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // Must run before the move below, while m_vertices still has the old count. An equal count
    // keeps the other arrays, so vertices can be moved without setting triangles again; going from
    // 4 to 3 drops them, as an index of 3 would be out of range.
    if (vertices.size() != m_vertices.size()) {
        m_normals.clear();
        m_triangles.clear();
        for (int i = 0; i < kUVChannelCount; ++i) {
            m_uvs[i].clear();
            m_uvDims[i] = 0;
        }
    }
    m_vertices = std::move(vertices);
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    // An empty list passes the check and removes the normals.
    if (!normals.empty() && normals.size() != m_vertices.size()) {
        Log::Error("Mesh.SetNormals: '" + m_name + "' has " + std::to_string(m_vertices.size()) + " vertices, got " +
                   std::to_string(normals.size()) + " normals");
        return false;
    }
    m_normals = std::move(normals);
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh.SetTriangles: '" + m_name + "': the index count is not a multiple of 3");
        return false;
    }
    // Every index is checked before anything is stored, so one bad index leaves the old triangles
    // whole. With 4 vertices, 0 to 3 are accepted. An empty list passes and removes the triangles.
    for (int i : triangles)
        if (i < 0 || i >= VertexCount()) {
            Log::Error("Mesh.SetTriangles: '" + m_name + "': index " + std::to_string(i) + " out of range");
            return false;
        }
    m_triangles = std::move(triangles);
    return true;
}

// Guards the SetUVs overloads, which index m_uvs only after it succeeds. The op text names the
// calling method in the log.
bool Mesh::CheckChannel(int channel, size_t count, const char* op) const {
    if (channel < 0 || channel >= kUVChannelCount) {
        Log::Error(std::string("Mesh.") + op + ": '" + m_name + "': no texture-coordinate channel " + std::to_string(channel));
        return false;
    }
    // A count of 0 is let through because an empty list is how a channel is cleared.
    if (count != 0 && count != m_vertices.size()) {
        Log::Error(std::string("Mesh.") + op + ": '" + m_name + "' has " + std::to_string(m_vertices.size()) +
                   " vertices, got " + std::to_string(count) + " values");
        return false;
    }
    return true;
}

bool Mesh::SetUVs(int channel, const std::vector<Vector2>& uvs) {
    if (!CheckChannel(channel, uvs.size(), "SetUVs")) return false;
    auto& c = m_uvs[channel];
    c.clear();
    for (Vector2 v : uvs) c.push_back({v.x, v.y, 0, 0});
    // An emptied channel goes back to dimension 0, so UVDimension does not report 2 for a channel
    // without values.
    m_uvDims[channel] = uvs.empty() ? 0 : 2;
    return true;
}

bool Mesh::SetUVs(int channel, const std::vector<Vector3>& uvs) {
    if (!CheckChannel(channel, uvs.size(), "SetUVs")) return false;
    auto& c = m_uvs[channel];
    c.clear();
    for (Vector3 v : uvs) c.push_back({v.x, v.y, v.z, 0});
    m_uvDims[channel] = uvs.empty() ? 0 : 3;
    return true;
}

bool Mesh::SetUVs(int channel, const std::vector<Vector4>& uvs) {
    if (!CheckChannel(channel, uvs.size(), "SetUVs")) return false;
    m_uvs[channel] = uvs;
    m_uvDims[channel] = uvs.empty() ? 0 : 4;
    return true;
}

void Mesh::GetUVs(int channel, std::vector<Vector2>& out) const {
    out.clear();
    if (channel < 0 || channel >= kUVChannelCount) return;
    // Reads any channel whatever its dimension: a value set as (1, 2, 3) comes out here as (1, 2),
    // and as (1, 2, 3, 0) in the Vector4 overload.
    for (const Vector4& v : m_uvs[channel]) out.push_back({v.x, v.y});
}

void Mesh::GetUVs(int channel, std::vector<Vector3>& out) const {
    out.clear();
    if (channel < 0 || channel >= kUVChannelCount) return;
    for (const Vector4& v : m_uvs[channel]) out.push_back({v.x, v.y, v.z});
}

void Mesh::GetUVs(int channel, std::vector<Vector4>& out) const {
    out.clear();
    if (channel < 0 || channel >= kUVChannelCount) return;
    out = m_uvs[channel];
}

// A channel number outside the range answers 0, the same as an empty channel, and logs nothing.
int Mesh::UVDimension(int channel) const {
    return channel >= 0 && channel < kUVChannelCount ? m_uvDims[channel] : 0;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_triangles.clear();
    for (int i = 0; i < kUVChannelCount; ++i) {
        m_uvs[i].clear();
        m_uvDims[i] = 0;
    }
}

}  // namespace engine
