/*
 * Accumulates one frame's vertices, indices and commands in draw order. The triangle adders go
 * through Reserve, which extends the last command or opens a new one, and then append their data;
 * the text adders append a command pointing at a run in a reused pool. Clear starts a frame, and
 * Stats walks the finished commands.
 */
#include "engine/Desktop/DrawList.h"

#include <algorithm>

namespace engine {

// A disabled clip is unbounded, so the other one is the overlap. x ranges 0..10 and 8..20 give x
// 8, width 2; 0..10 and 20..30 give width 0, still enabled, so IsEmpty holds and nothing shows.
ClipRect ClipRect::Intersect(const ClipRect& a, const ClipRect& b) {
    if (!a.enabled) return b;
    if (!b.enabled) return a;
    ClipRect r;
    r.enabled = true;
    r.x = std::max(a.x, b.x);
    r.y = std::max(a.y, b.y);
    r.width = std::max(0.0f, std::min(a.x + a.width, b.x + b.width) - r.x);
    r.height = std::max(0.0f, std::min(a.y + a.height, b.y + b.height) - r.y);
    return r;
}

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
    // The runs stay in m_texts as storage; the count alone says how many are live.
    m_textCount = 0;
    m_gray = false;
}

// Callers must append exactly the announced vertices and indices right after this: indexCount is
// raised here, and the next command's firstIndex is read from the size of the index list.
uint32_t DrawList::Reserve(int texture, const ClipRect& clip, size_t vertexCount, size_t indexCount) {
    const uint32_t base = static_cast<uint32_t>(m_vertices.size());
    const bool gray = m_gray && texture != 0;  // plain colour has no texture to grey
    if (m_commands.empty() || m_commands.back().kind != DrawCommand::Kind::Triangles ||
        m_commands.back().texture != texture || !(m_commands.back().clip == clip) || m_commands.back().gray != gray) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Triangles;
        c.texture = texture;
        c.clip = clip;
        c.gray = gray;
        c.firstIndex = static_cast<uint32_t>(m_indices.size());
        m_commands.push_back(c);
    }
    m_commands.back().indexCount += static_cast<uint32_t>(indexCount);
    m_vertices.reserve(m_vertices.size() + vertexCount);
    return base;
}

void DrawList::AddQuad(int texture, const ClipRect& clip, const DrawVertex (&corners)[4]) {
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, clip, corners, 4, kQuad, 6);
}

void DrawList::AddFan(int texture, const ClipRect& clip, const DrawVertex* vertices, size_t count) {
    // Tested before Reserve, which would otherwise leave an empty command behind.
    if (count < 3) return;
    const uint32_t base = Reserve(texture, clip, count, (count - 2) * 3);
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    // 5 vertices make 3 triangles: (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (uint32_t i = 1; i + 1 < count; ++i) {
        m_indices.push_back(base);
        m_indices.push_back(base + i);
        m_indices.push_back(base + i + 1);
    }
}

void DrawList::AddTriangles(int texture, const ClipRect& clip, const DrawVertex* vertices, size_t vertexCount,
                            const uint32_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3) return;
    const uint32_t base = Reserve(texture, clip, vertexCount, indexCount);
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    // Indices become absolute: with 8 vertices in the list already, index 2 is stored as 10.
    for (size_t i = 0; i < indexCount; ++i) m_indices.push_back(base + indices[i]);
}

void DrawList::AddText(const ClipRect& clip, TextRun run) {
    if (m_textCount < m_texts.size())
        m_texts[m_textCount] = std::move(run);
    else
        m_texts.push_back(std::move(run));
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.clip = clip;
    c.textRun = static_cast<uint32_t>(m_textCount++);
    m_commands.push_back(c);
}

// The reference holds until the next AddText or Clear, as a growing m_texts moves its runs.
TextRun& DrawList::AddText(const ClipRect& clip) {
    if (m_textCount == m_texts.size()) m_texts.emplace_back();
    TextRun& run = m_texts[m_textCount];
    // Back to the defaults, keeping the text's and the effects' storage.
    std::string text = std::move(run.text);
    std::vector<TextRun::Effect> effects = std::move(run.effects);
    run = TextRun{};
    text.clear();
    effects.clear();
    run.text = std::move(text);
    run.effects = std::move(effects);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.clip = clip;
    c.textRun = static_cast<uint32_t>(m_textCount++);
    m_commands.push_back(c);
    return run;
}

DrawStats DrawList::Stats() const {
    DrawStats s;
    s.vertices = static_cast<int>(m_vertices.size());
    // Text textures are one per run: every text pass switches texture.
    int last = -1;
    for (const DrawCommand& c : m_commands) {
        if (c.kind == DrawCommand::Kind::Triangles) {
            ++s.drawCalls;
            if (c.texture != last) ++s.textureSwitches;
            last = c.texture;
        } else {
            const TextRun& run = m_texts[c.textRun];
            // Two shadows and an outline make 4 passes and 16 vertices.
            const int passes = 1 + static_cast<int>(run.effects.size()) + (run.outlinePixels > 0 ? 1 : 0);
            ++s.textRuns;
            s.drawCalls += passes;
            s.vertices += 4 * passes;
            ++s.textureSwitches;
            // The next triangle command counts as a switch even if it uses the texture from before
            // the text.
            last = -1;
        }
    }
    return s;
}

}  // namespace engine
