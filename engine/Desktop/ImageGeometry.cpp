/*
 * Turns an image's rect, sprite size, borders and fill settings into vertices and triangle
 * indices. Build clears the mesh and then picks one routine by image type; a sliced image without
 * borders becomes a plain quad, and a tiled one with borders goes through the sliced path. Each
 * routine appends to the mesh and offsets its indices by the vertex count it found on entry, which
 * is how many tiles can share one mesh. No state is kept between calls, so the result depends on
 * the Input alone.
 */
#include "engine/Desktop/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTau = 6.28318530718f;

bool HasBorder(const Vector4& b) { return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0; }

// The rect shrunk to the sprite's aspect, centred.
Rect KeepAspect(Rect r, Vector2 sprite) {
    // The negated test also catches NaN. A missing sprite has size (0, 0) and leaves the rect as
    // it is, which keeps the divisions below away from zero.
    if (!(sprite.x > 0 && sprite.y > 0 && r.width > 0 && r.height > 0)) return r;
    const float aspect = sprite.x / sprite.y;
    // A 200 x 100 rect with a square sprite has ratio 2 against aspect 1, so the width becomes 100
    // and x moves by 50. A rect that is too tall is trimmed in height the same way.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) / 2;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) / 2;
        r.height = h;
    }
    return r;
}
}  // namespace

// The slot coordinates and unitsPerPixel are not read from the image: they keep their defaults
// (the whole texture, 1 unit per pixel) until the caller sets them on the result.
ImageGeometry::Input ImageGeometry::From(const Image& image, Rect rect) {
    Input in;
    in.rect = rect;
    if (const auto& s = image.ActiveSprite()) {
        in.spriteSize = s->Size();
        in.border = s->Border();
    }
    in.type = image.GetType();
    in.fillMethod = image.GetFillMethod();
    in.fillOrigin = image.FillOrigin();
    in.fillAmount = image.FillAmount();
    in.fillClockwise = image.FillClockwise();
    in.fillCenter = image.FillCenter();
    in.preserveAspect = image.PreserveAspect();
    return in;
}

void ImageGeometry::Build(const Input& in, Mesh& out) {
    out.Clear();
    // An empty, negative or NaN rect leaves the mesh cleared, so the routines below can rely on a
    // positive width and height.
    if (!(in.rect.width > 0 && in.rect.height > 0)) return;
    switch (in.type) {
        case Image::Type::Simple:
            Simple(in, out);
            return;
        case Image::Type::Sliced:
            if (HasBorder(in.border)) Sliced(in, out);
            else Simple(in, out);
            return;
        case Image::Type::Tiled:
            if (HasBorder(in.border)) Sliced(in, out);
            else Tiled(in, out);
            return;
        case Image::Type::Filled:
            Filled(in, out);
            return;
    }
}

void ImageGeometry::Quad(Mesh& out, Rect r, float u0, float v0, float u1, float v1) {
    // Read before the pushes, so that the indices point at this quad's own four vertices whatever
    // the mesh already holds.
    const uint32_t b = static_cast<uint32_t>(out.vertices.size());
    // v0 is the top row of the texture: the top edge of the rect (y max).
    out.vertices.push_back({{r.x, r.y}, {u0, v1}});
    out.vertices.push_back({{r.x + r.width, r.y}, {u1, v1}});
    out.vertices.push_back({{r.x + r.width, r.y + r.height}, {u1, v0}});
    out.vertices.push_back({{r.x, r.y + r.height}, {u0, v0}});
    // Two triangles sharing the diagonal from lower left to upper right, counter-clockwise with y
    // upwards.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(b + i);
}

void ImageGeometry::Simple(const Input& in, Mesh& out) {
    const Rect r = in.preserveAspect ? KeepAspect(in.rect, in.spriteSize) : in.rect;
    Quad(out, r, in.u0, in.v0, in.u1, in.v1);
}

void ImageGeometry::Sliced(const Input& in, Mesh& out) {
    const Rect r = in.rect;
    const Vector2 sprite = in.spriteSize;
    // Borders in rect units, shrunk in proportion when two of them do not fit.
    float l = in.border.x * in.unitsPerPixel, b = in.border.y * in.unitsPerPixel;
    float rt = in.border.z * in.unitsPerPixel, t = in.border.w * in.unitsPerPixel;
    // With a width of 60 and side borders of 40 each, k is 0.75 and both become 30. The middle
    // column then has no width and is skipped below.
    if (l + rt > r.width && l + rt > 0) {
        const float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    const float du = in.u1 - in.u0, dv = in.v1 - in.v0;
    // The texture cuts use the sprite's own pixels, not the shrunk borders, so a squeezed border
    // still shows all of its artwork. A 10 pixel border on a 40 pixel sprite cuts at 0.25. Without
    // a sprite size the cuts fall back to the slot's edges.
    const float fu[4] = {0, sprite.x > 0 ? in.border.x / sprite.x : 0, sprite.x > 0 ? 1 - in.border.z / sprite.x : 1, 1};
    // Texture rows run downwards: the bottom border is at the end of the slot.
    const float fv[4] = {1, sprite.y > 0 ? 1 - in.border.y / sprite.y : 1, sprite.y > 0 ? in.border.w / sprite.y : 0, 0};
    // The 16 grid points are stored row by row from the bottom, so point (i, j) is at base + j * 4
    // + i and neighbouring cells share vertices.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) out.vertices.push_back({{xs[i], ys[j]}, {in.u0 + du * fu[i], in.v0 + dv * fv[j]}});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !in.fillCenter) continue;
            // A border of zero, or borders that fill the rect, give cells without area. Only their
            // triangles are dropped; the vertices stay, because the index formula needs the full
            // grid.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            // From the cell's lower-left point a, a + 1 is to the right, a + 4 above and a + 5
            // diagonally opposite.
            const uint32_t a = base + static_cast<uint32_t>(j * 4 + i);
            for (uint32_t k : {a, a + 1, a + 5, a, a + 5, a + 4}) out.indices.push_back(k);
        }
}

void ImageGeometry::Tiled(const Input& in, Mesh& out) {
    const Rect r = in.rect;
    const float tw = in.spriteSize.x * in.unitsPerPixel, th = in.spriteSize.y * in.unitsPerPixel;
    // A 100 x 50 rect with 32 unit tiles needs 4 * 2 = 8 quads. The count stays in float, so a
    // tiny tile size cannot overflow an integer before the limit is applied. A zero tile size
    // would never advance the loops and is drawn stretched as well.
    if (!(tw > 0 && th > 0) || std::ceil(r.width / tw) * std::ceil(r.height / th) > kMaxTiles) {
        Quad(out, r, in.u0, in.v0, in.u1, in.v1);
        return;
    }
    // The small margin stops rounding in the repeated additions from starting one more, nearly
    // invisible row at the top edge; the columns use the same margin.
    for (float y = r.y; y < r.y + r.height - 1e-4f; y += th) {
        const float h = std::min(th, r.y + r.height - y);
        // A cut tile keeps its lower part (rows from the bottom of the slot).
        const float vTop = in.v1 - (in.v1 - in.v0) * (h / th);
        for (float x = r.x; x < r.x + r.width - 1e-4f; x += tw) {
            const float w = std::min(tw, r.x + r.width - x);
            // A tile cut at the right edge keeps its left part at full scale: with w / tw = 0.25
            // only the first quarter of the slot's width is sampled.
            Quad(out, {x, y, w, h}, in.u0, vTop, in.u0 + (in.u1 - in.u0) * (w / tw), in.v1);
        }
    }
}

void ImageGeometry::Filled(const Input& in, Mesh& out) {
    const Rect r = in.preserveAspect ? KeepAspect(in.rect, in.spriteSize) : in.rect;
    const float amount = std::clamp(in.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const float du = in.u1 - in.u0, dv = in.v1 - in.v0;
    // A point of the unit square (0..1, y up) of the rect, with its texture coordinates.
    auto push = [&](Vector2 f) {
        out.vertices.push_back({{r.x + f.x * r.width, r.y + f.y * r.height}, {in.u0 + du * f.x, in.v0 + dv * (1 - f.y)}});
    };
    if (in.fillMethod == Image::FillMethod::Horizontal || in.fillMethod == Image::FillMethod::Vertical) {
        const bool horizontal = in.fillMethod == Image::FillMethod::Horizontal;
        const bool fromEnd = in.fillOrigin == 1;  // right / top
        // Position and texture are cut alike, so the image is uncovered rather than squeezed. An
        // amount of 0.25 from the end covers 0.75 to 1. An origin other than 1 counts as left or
        // bottom.
        const float a0 = fromEnd ? 1 - amount : 0, a1 = fromEnd ? 1 : amount;
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        if (horizontal) {
            push({a0, 0}); push({a1, 0}); push({a1, 1}); push({a0, 1});
        } else {
            push({0, a0}); push({1, a0}); push({1, a1}); push({0, a1});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
        return;
    }
    // Radial: a fan from the centre (a corner, an edge's middle or the middle) over the swept part.
    Vector2 centre;
    Vector2 inward;  // the direction into the rect from the centre (the middle of the sweep)
    float range;
    // Keeps the lookups in the four-entry tables below in range for any origin value.
    const int origin = std::clamp(in.fillOrigin, 0, 3);
    if (in.fillMethod == Image::FillMethod::Radial90) {
        static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BL, TL, TR, BR
        centre = kCorners[origin];
        inward = {centre.x < 0.5f ? 1.0f : -1.0f, centre.y < 0.5f ? 1.0f : -1.0f};
        range = kTau / 4;
    } else {
        static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        if (in.fillMethod == Image::FillMethod::Radial180) {
            centre = kEdges[origin];
            inward = Vector2{0.5f, 0.5f} - centre;
            range = kTau / 2;
        } else {
            centre = {0.5f, 0.5f};
            inward = centre - kEdges[origin];  // the sweep starts at the origin side: its middle is opposite
            range = kTau;
        }
    }
    const float mid = std::atan2(inward.y, inward.x);
    const float dir = in.fillClockwise ? -1.0f : 1.0f;  // clockwise turns towards smaller angles
    // The sweep is laid evenly around mid. For Radial90 from the lower-left corner mid is 45
    // degrees; clockwise starts at 90, along the left edge, and turns towards 0.
    const float start = mid - dir * range / 2;
    // Angles are measured in the unit square, so in a rect that is not square the sweep stretches
    // with it, and the amount is a share of the angle, not of the area.
    const float sweep = range * amount;
    auto rayHit = [&](float angle) {
        const Vector2 d{std::cos(angle), std::sin(angle)};
        // The nearest side the ray heads for gives the smallest t. Components close to zero are
        // skipped: from a centre at x = 0, a cosine just below zero through rounding would hit
        // that side at t = 0 and collapse the ray.
        float t = 1e9f;
        if (d.x > 1e-7f) t = std::min(t, (1 - centre.x) / d.x);
        if (d.x < -1e-7f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-7f) t = std::min(t, (1 - centre.y) / d.y);
        if (d.y < -1e-7f) t = std::min(t, -centre.y / d.y);
        return Vector2{centre.x + d.x * t, centre.y + d.y * t};
    };
    // The square's corners strictly inside the sweep, in sweep order.
    struct Corner {
        float along;
        Vector2 p;
    };
    Corner inside[4];
    int count = 0;
    for (Vector2 p : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        const Vector2 d = p - centre;
        // A corner that is itself the fan's centre has no direction from it.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        // The angle from the start, counted in the turning direction. fmod keeps the sign of its
        // argument, so negative results are lifted by one turn.
        float along = std::fmod(dir * (std::atan2(d.y, d.x) - start), kTau);
        if (along < 0) along += kTau;
        // A corner lying on the first or last ray is left out, since rayHit already supplies that
        // point and a triangle without area would follow.
        if (along > 1e-5f && along < sweep - 1e-5f) inside[count++] = {along, p};
    }
    for (int i = 1; i < count; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && inside[j].along < inside[j - 1].along; --j) std::swap(inside[j], inside[j - 1]);
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    // The order is centre, start of the sweep, corners, end of the sweep; without the corners the
    // fan would cut straight across them. A full Radial360 from the bottom has four corners
    // inside, so 7 vertices and 5 triangles.
    push(centre);
    push(rayHit(start));
    for (int i = 0; i < count; ++i) push(inside[i].p);
    push(rayHit(start + dir * sweep));
    const uint32_t n = static_cast<uint32_t>(out.vertices.size()) - base;
    for (uint32_t i = 1; i + 1 < n; ++i)
        for (uint32_t k : {base, base + i, base + i + 1}) out.indices.push_back(k);
}

}  // namespace engine
