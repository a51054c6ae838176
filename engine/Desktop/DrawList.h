// What one frame draws, in order, as the desktop back end consumes it: coloured, textured triangles
// and text runs, each with the clip rectangle it is drawn in. Built by DrawListBuilder from the
// engine's canvases and world objects; it knows no window or graphics library.
//
// Coordinates are screen pixels of the engine's screen (Device::ScreenWidth/Height) with the origin
// at the top-left corner and y downwards; texture coordinates are normalised (0..1) over the
// texture. Texture 0 is "no texture" (plain colour).
//
// Batching: triangles added with the same texture, clip and grey mark as the last command join it,
// so a run of elements from one atlas page is one draw call. A text run always is its own command.
// Triangles added while SetGray(true) holds are marked gray: the back end samples their texture in
// grey (its luminance); their vertex colours are the builder's.
//
// The lists are kept between frames (Clear keeps their capacity): building a frame allocates
// nothing once the lists have grown to the frame's size (text runs filled in place included).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/UI/TextAnchor.h"

namespace engine {

struct DrawVertex {
    float x = 0, y = 0;  // pixels, top-left origin
    float u = 0, v = 0;  // normalised texture coordinates
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// An axis-aligned clip rectangle in pixels; `enabled` false draws unclipped.
struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
    bool operator==(const ClipRect&) const = default;
    bool Contains(float px, float py) const {
        return !enabled || (px >= x && px <= x + width && py >= y && py <= y + height);
    }
    // The overlap of two clips (an empty rectangle when they do not meet).
    static ClipRect Intersect(const ClipRect& a, const ClipRect& b);
    bool IsEmpty() const { return enabled && (width <= 0 || height <= 0); }
};

// One text element (or a stand-in's label) to lay out and draw inside `box`.
struct TextRun {
    struct Effect {
        Vector2 offset;  // pixels, y downwards
        Color color;
    };
    std::string text;
    float x = 0, y = 0, width = 0, height = 0;  // the element's box, pixels
    float fontPixels = 14;
    float pixelsPerUnit = 1;     // pixels per UI unit (sizes in <size=...> tags are units)
    float lineSpacing = 1;       // factor on the line height
    float characterSpacing = 0;  // extra pixels per code point
    Color color = Color::White();  // alpha already multiplied by the canvas groups
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    bool bold = false;
    bool italic = false;
    float outlinePixels = 0;  // glyph outline (rich text's font material), 0 for none
    Color outlineColor = Color::Black();
    std::vector<Effect> effects;  // shadows and outline copies, drawn under the text in this order
};

struct DrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    int texture = 0;  // Triangles
    ClipRect clip;
    uint32_t firstIndex = 0;  // Triangles: range of `indices`
    uint32_t indexCount = 0;
    uint32_t textRun = 0;  // Text: index into `texts`
    bool gray = false;     // Triangles: the texture is drawn in grey
};

// What a frame costs the renderer (the figures the benchmark reports).
struct DrawStats {
    int drawCalls = 0;        // one per triangle command, one per text pass (copies and outline included)
    int vertices = 0;         // triangle vertices, plus four per text pass
    int textureSwitches = 0;  // consecutive draw calls with different textures
    int textRuns = 0;
};

class DrawList {
public:
    void Clear();
    // Marks the triangles added from now on as grey (or not); Clear turns it off.
    void SetGray(bool on) { m_gray = on; }

    // Adds a quad (corners in order top-left, top-right, bottom-right, bottom-left or any winding).
    void AddQuad(int texture, const ClipRect& clip, const DrawVertex (&corners)[4]);
    // Adds triangles over `count` vertices given as a fan around the first one.
    void AddFan(int texture, const ClipRect& clip, const DrawVertex* vertices, size_t count);
    // Adds vertices and triangle indices (relative to the first of these vertices).
    void AddTriangles(int texture, const ClipRect& clip, const DrawVertex* vertices, size_t vertexCount,
                      const uint32_t* indices, size_t indexCount);
    // The run is moved in; it gets a command of its own.
    void AddText(const ClipRect& clip, TextRun run);
    // A fresh run (default values, empty text and effects) with a command of its own, to be filled
    // in place: it reuses the storage of the run in its place last frame, so filling it allocates
    // nothing once the texts have grown to the frame's.
    TextRun& AddText(const ClipRect& clip);

    const std::vector<DrawVertex>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    const std::vector<DrawCommand>& Commands() const { return m_commands; }
    const std::vector<TextRun>& Texts() const { return m_texts; }
    size_t TextCount() const { return m_textCount; }

    DrawStats Stats() const;

private:
    uint32_t Reserve(int texture, const ClipRect& clip, size_t vertexCount, size_t indexCount);

    std::vector<DrawVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<DrawCommand> m_commands;
    std::vector<TextRun> m_texts;  // the first m_textCount are this frame's (the rest keep capacity)
    size_t m_textCount = 0;
    bool m_gray = false;
};

}  // namespace engine
