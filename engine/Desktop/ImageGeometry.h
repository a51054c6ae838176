// The triangles of an image element in its rect's local space (units, y upwards), with texture
// coordinates inside the sprite's slot: simple (optionally keeping the sprite's aspect), nine-sliced
// (borders keep their size; when the rect is smaller than two borders they shrink in proportion; the
// centre may be left out), tiled (the sprite repeated at its size from the lower-left corner, the
// last row and column cut; with borders it is drawn sliced), and filled (horizontal / vertical cut
// from the origin side, or radial 90 / 180 / 360 from the origin corner, edge or centre, clockwise or
// not, as a fan). Pure arithmetic; `out` keeps its capacity between calls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/UI/Image.h"

namespace engine {

class ImageGeometry {
public:
    static constexpr int kMaxTiles = 4096;  // more tiles than this are drawn stretched

    struct Vertex {
        Vector2 position;  // rect-local units
        Vector2 uv;        // normalised, v downwards (texture rows)
    };
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        void Clear() {
            vertices.clear();
            indices.clear();
        }
    };
    struct Input {
        Rect rect;                    // the element's rect (local)
        Vector2 spriteSize;           // pixels; (0, 0) without a sprite
        Vector4 border;               // left, bottom, right, top (sprite pixels)
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // slot: left, top, right, bottom
        float unitsPerPixel = 1;      // rect units per sprite pixel (borders, tiles)
        Image::Type type = Image::Type::Simple;
        Image::FillMethod fillMethod = Image::FillMethod::Radial360;
        int fillOrigin = 0;
        float fillAmount = 1;
        bool fillClockwise = true;
        bool fillCenter = true;
        bool preserveAspect = false;
    };

    // Input read from an image (sprite size and borders from its active sprite).
    static Input From(const Image& image, Rect rect);
    static void Build(const Input& in, Mesh& out);

private:
    static void Quad(Mesh& out, Rect r, float u0, float v0, float u1, float v1);
    static void Simple(const Input& in, Mesh& out);
    static void Sliced(const Input& in, Mesh& out);
    static void Tiled(const Input& in, Mesh& out);
    static void Filled(const Input& in, Mesh& out);
};

}  // namespace engine
