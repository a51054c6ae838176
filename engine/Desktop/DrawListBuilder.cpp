#include "engine/Desktop/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <typeinfo>

#include "engine/Animation/ParticleSystem.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/SceneWorld.h"
#include "engine/Platform/Device.h"
#include "engine/Rendering/BuiltinMaterials.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/SkinnedMeshRenderer.h"
#include "engine/Rendering/SpriteRenderer.h"
#include "engine/Rendering/StandInRenderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Mask.h"
#include "engine/UI/Outline.h"
#include "engine/UI/RichText.h"
#include "engine/UI/Shadow.h"
#include "engine/UI/Text.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

namespace {

// Rounds to nearest after clamping: 0.5 becomes 128, and values outside 0..1 saturate instead of
// wrapping.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The grey of the same luminance (Rec. 601 weights), alpha kept.
Color Gray(Color c) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

DrawVertex Vertex(Vector2 p, Vector2 uv, Color c) {
    return {p.x, p.y, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The bounding box of points, as a clip-sized rectangle.
ClipRect Box(const Vector2* p, size_t n) {
    ClipRect r;
    r.enabled = true;
    if (n == 0) return r;
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x);
        y1 = std::max(y1, p[i].y);
    }
    r.x = x0;
    r.y = y0;
    r.width = x1 - x0;
    r.height = y1 - y0;
    return r;
}

bool Overlaps(const ClipRect& box, const ClipRect& clip) {
    if (!clip.enabled) return true;
    // Touching edges count as overlap, so the test errs towards drawing; the clip itself does the
    // exact cut.
    return box.x <= clip.x + clip.width && box.x + box.width >= clip.x && box.y <= clip.y + clip.height &&
           box.y + box.height >= clip.y;
}

// A stable, pleasant colour per name, so that stand-ins of different kinds are told apart.
Color NameColor(const std::string& name) {
    // FNV-1a over the bytes; the cast keeps the result the same whether char is signed or not, and
    // the product wraps modulo 2^32.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // A hash with h % 360 = 90 gives hue 1.5 and x 0.5, so case 1 yields (0.5, 1, 0) and the
    // result is (0.675, 0.9, 0.45).
    const float hue = static_cast<float>(h % 360) / 60.0f;
    const float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    Color c;
    switch (static_cast<int>(hue)) {
        case 0: c = {1, x, 0}; break;
        case 1: c = {x, 1, 0}; break;
        case 2: c = {0, 1, x}; break;
        case 3: c = {0, x, 1}; break;
        case 4: c = {x, 0, 1}; break;
        default: c = {1, 0, x}; break;
    }
    // Pastel: halfway to white.
    return {0.45f + 0.45f * c.r, 0.45f + 0.45f * c.g, 0.45f + 0.45f * c.b, 1};
}

float CameraDepth(const Camera* c) { return c ? c->Depth() : 0; }

// A stable sort without the temporary buffer std::stable_sort takes every frame: insertion, for
// the few cameras and canvases of a frame (mostly in order already).
template <class T, class Less>
void StableSortInPlace(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        // An item moves left only past strictly greater ones, so equal items keep their order;
        // `less` must therefore be strict.
        T item = v[i];
        size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = item;
    }
}

}  // namespace

void DrawListBuilder::Build(DrawList& list, SpriteSheet& sheet) {
    list.Clear();
    m_list = &list;
    m_sheet = &sheet;
    const float screenW = static_cast<float>(Device::ScreenWidth());
    const float screenH = static_cast<float>(Device::ScreenHeight());
    m_screen = {0, 0, screenW, screenH, true};

    // Cameras by depth; canvases by the camera that shows them, then by sorting order.
    m_cameras.assign(Camera::AllCameras().begin(), Camera::AllCameras().end());
    StableSortInPlace(m_cameras, [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    m_canvases.clear();
    m_nested.clear();
    m_nestedObjects.clear();
    const std::vector<Canvas*>& all = Canvas::AllCanvases();
    for (size_t i = 0; i < all.size(); ++i) {
        const Canvas* c = all[i];
        // Nested sorting canvases are not picked up here but through their root, so they are left
        // out when the root is skipped.
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        const int rootIndex = static_cast<int>(i);
        const Camera* cam = c->EventCamera();
        m_canvases.push_back({c, cam, rootIndex, 0});
        const size_t from = m_nested.size();
        Canvas::NestedSortingCanvases(c, m_nested);
        for (size_t k = from; k < m_nested.size(); ++k) {
            // The entries past `from` belong to this root. They share its camera and index and
            // count from 1, the root itself being 0, so at equal sorting order a root precedes its
            // nested canvases.
            m_canvases.push_back({m_nested[k], cam, rootIndex, static_cast<int>(k - from) + 1});
            // Node looks these up to leave them out of the root's walk; without this they would be
            // drawn twice.
            m_nestedObjects.push_back(m_nested[k]->gameObject());
        }
    }
    StableSortInPlace(m_canvases, [](const CanvasItem& a, const CanvasItem& b) {
        const Camera* ca = a.camera;
        const Camera* cb = b.camera;
        if ((ca == nullptr) != (cb == nullptr)) return cb == nullptr;  // overlays last
        if (CameraDepth(ca) != CameraDepth(cb)) return CameraDepth(ca) < CameraDepth(cb);
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        if (a.rootIndex != b.rootIndex) return a.rootIndex < b.rootIndex;
        return a.nested < b.nested;
    });

    const Camera* main = Camera::Main();
    // Runs once through the sorted canvases. With the main camera at depth 1 and another at depth
    // 0, the latter's canvases come before the world and end up beneath it.
    size_t next = 0;
    for (const Camera* cam : m_cameras) {
        // The world is drawn by the main camera alone; other cameras merely set the point at which
        // their canvases come.
        if (cam == main) DrawWorld(*cam);
        // Canvases of cameras of this depth and lower not drawn yet (a canvas's camera is one of them).
        while (next < m_canvases.size() && m_canvases[next].camera &&
               CameraDepth(m_canvases[next].camera) <= cam->Depth())
            DrawCanvas(m_canvases[next++]);
    }
    // What is left are the overlays, and canvases whose camera lies at a greater depth than those
    // listed.
    for (; next < m_canvases.size(); ++next) DrawCanvas(m_canvases[next]);
    m_list = nullptr;
    m_sheet = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Canvases

void DrawListBuilder::DrawCanvas(const CanvasItem& item) {
    const ScreenProjector projector(item.camera, m_screen.height);
    m_projector = &projector;
    const Transform* t = item.canvas->transform();
    // Starts from the groups above the canvas; Node applies the canvas's own group, which would
    // otherwise count twice.
    const float alpha = t->Parent() ? CanvasGroup::GroupAlpha(t->Parent()->gameObject()) : 1.0f;
    ClipRect clip = m_screen;
    if (!projector.IsOverlay()) {
        const Rect r = projector.PixelRect();
        clip = ClipRect::Intersect(clip, {r.x, r.y, r.width, r.height, true});
    }
    // A nested canvas keeps what its ancestors in its root's tree do to it: hidden below a
    // switched-off canvas, clipped by the masks above it.
    if (item.nested > 0) {
        const Transform* root = item.canvas->RootCanvas()->transform();
        for (const Transform* a = t->Parent(); a && !clip.IsEmpty(); a = a == root ? nullptr : a->Parent()) {
            const UINodeInfo* info = UINodeIndex::Find(a->gameObject());
            if (!info) continue;
            // The empty rectangle is enabled, so it clips everything and ends the climb. The
            // root's own mark is ignored here as it is in Node.
            if (info->hiddenCanvas && a != root) clip = {0, 0, 0, 0, true};
            else if (info->clipper && a->IsRect()) clip = ClipRect::Intersect(clip, ScreenBox(*static_cast<const RectTransform*>(a)));
        }
    }
    if (alpha > 0 && !clip.IsEmpty()) Node(t, alpha, clip, true);
    m_projector = nullptr;
}

ClipRect DrawListBuilder::ScreenBox(const RectTransform& rt) const {
    Vector3 corners[4];
    // The result is the upright box around the four projected corners: a mask of 100 x 100 pixels
    // turned by 45 degrees clips to about 141 x 141.
    rt.GetWorldCorners(corners);
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = m_projector->ToPixels(corners[i]);
    return Box(p, 4);
}

bool DrawListBuilder::IsNestedSortingCanvas(const GameObject* go) const {
    return std::find(m_nestedObjects.begin(), m_nestedObjects.end(), go) != m_nestedObjects.end();
}

// Draws the object before its children, so children lie on top. alpha and clip are passed by
// value: changes made here reach the children but not the siblings.
void DrawListBuilder::Node(const Transform* t, float alpha, ClipRect clip, bool isRoot) {
    const GameObject* go = t->gameObject();
    if (!go->ActiveSelf()) return;
    if (!isRoot && !m_nestedObjects.empty() && IsNestedSortingCanvas(go)) return;  // drawn at its own order
    const UINodeInfo* info = UINodeIndex::Find(go);
    if (info && info->hiddenCanvas && !isRoot) return;
    // Groups multiply down the tree (0.5 inside 0.5 shows at 0.25) unless one ignores its parents
    // and starts afresh.
    if (info && info->group) alpha = info->group->IgnoreParentGroups() ? info->group->Alpha() : alpha * info->group->Alpha();
    if (alpha <= 0) return;  // a faded-out group shows nothing below it
    const RectTransform* rt = t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
    if (rt && info && info->graphic) {
        // A mask that hides its graphic still clips its children below; other clippers leave the
        // graphic visible.
        const auto* mask = info->clipper ? dynamic_cast<const Mask*>(info->clipper) : nullptr;
        if (!mask || mask->ShowMaskGraphic()) DrawGraphic(*info->graphic, *rt, alpha, clip);
    }
    if (rt) DrawUIStandIns(*go, *rt, alpha, clip);
    if (rt && info && info->clipper) {
        // Narrowed after the object's own drawing, so a clipper cuts its children and not itself.
        clip = ClipRect::Intersect(clip, ScreenBox(*rt));
        if (clip.IsEmpty()) return;  // nothing below a mask of no size shows
    }
    for (int i = 0; i < t->ChildCount(); ++i) Node(t->GetChild(i), alpha, clip, false);
}

void DrawListBuilder::DrawGraphic(const Graphic& g, const RectTransform& rt, float alpha, const ClipRect& clip) {
    Color color = Multiply(g.GetColor(), g.CanvasRendererColor());
    color.a *= alpha;
    if (color.a <= 0) return;  // a clear graphic only blocks touches
    m_gray = g.GetMaterial() && BuiltinMaterials::IsGray(*g.GetMaterial());
    if (m_gray) color = Gray(color);
    m_list->SetGray(m_gray);
    if (const auto* image = dynamic_cast<const Image*>(&g))
        DrawImage(*image, rt, color, clip);
    else if (const auto* text = dynamic_cast<const TextGraphic*>(&g))
        DrawText(*text, rt, color, clip);
    m_list->SetGray(false);
    m_gray = false;
}

void DrawListBuilder::DrawUIStandIns(const GameObject& go, const RectTransform& rt, float alpha, const ClipRect& clip) {
    // Hot path: one pass over the element's components by exact type (two searches by dynamic_cast
    // cost a third of the whole build); nothing is allocated when neither is there.
    const SkeletonAnimation* figure = nullptr;
    const ParticleSystem* effect = nullptr;
    go.GetComponents<Component>(m_components);
    for (const Component* c : m_components) {
        const std::type_info& type = typeid(*c);
        // Exact types only: a class derived from either one would not match. The first of each
        // kind is taken.
        if (type == typeid(SkeletonAnimation)) {
            if (!figure) figure = static_cast<const SkeletonAnimation*>(c);
        } else if (type == typeid(ParticleSystem)) {
            if (!effect) effect = static_cast<const ParticleSystem*>(c);
        }
    }
    if (figure && figure->Enabled()) {
        std::string_view label;
        const auto entry = figure->State()->GetCurrent(0);
        // The label does not own its characters, so `entry` has to live until DrawStandIn has
        // copied them into the text run.
        if (entry) label = entry->AnimationName();
        // The colour follows the skeleton's name, so figures with the same data look alike; the
        // object's name stands in when it is empty.
        const std::string& key = figure->SkeletonDataName().empty() ? go.Name() : figure->SkeletonDataName();
        Color c = NameColor(key);
        c.a *= alpha;
        const Rect r = rt.GetRect();
        DrawStandIn(go, {r.width, r.height}, rt.Pivot(), c, label, clip);
    }
    if (effect && effect->Enabled() && !effect->IsStopped()) {
        const Rect r = rt.GetRect();
        const Matrix4x4& m = rt.LocalToWorldMatrix();
        const Vector2 centre = m_projector->ToPixels(m.MultiplyPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
        const float h = kEffectPixels / 2;
        Color c = NameColor(go.Name());
        c.a *= alpha;
        const ClipRect box{centre.x - h, centre.y - h, kEffectPixels, kEffectPixels, true};
        if (!Overlaps(box, clip)) return;
        // The mark: a dark square inside the coloured one.
        const Color dark{c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, c.a};
        // The dark square comes second so that it lies on top, at 45 percent of the size.
        for (const auto& [half, colour] : {std::pair{h, c}, std::pair{h * 0.45f, dark}}) {
            const DrawVertex q[4] = {Vertex({centre.x - half, centre.y - half}, {0, 0}, colour),
                                     Vertex({centre.x + half, centre.y - half}, {0, 0}, colour),
                                     Vertex({centre.x + half, centre.y + half}, {0, 0}, colour),
                                     Vertex({centre.x - half, centre.y + half}, {0, 0}, colour)};
            m_list->AddQuad(0, clip, q);
        }
        AddLabel(box, c, go.Name(), clip);
    }
}

bool DrawListBuilder::Project(const Matrix4x4& m, Color color, Vector2 offset, const ClipRect& clip) {
    // Fills m_vertices and m_projected from m_mesh, which DrawImage must have built, and tells
    // whether the result can show. The next call overwrites both, so the triangles are added to
    // the list in between.
    m_vertices.clear();
    m_projected.clear();
    for (const ImageGeometry::Vertex& v : m_mesh.vertices) {
        // The offset is added after projection, so effects shift by screen pixels and do not turn
        // with the element.
        const Vector2 p = m_projector->ToPixels(m.MultiplyPoint({v.position.x, v.position.y, 0})) + offset;
        m_projected.push_back(p);
        m_vertices.push_back(Vertex(p, v.uv, color));
    }
    return !m_projected.empty() && Overlaps(Box(m_projected.data(), m_projected.size()), clip);
}

void DrawListBuilder::DrawImage(const Image& image, const RectTransform& rt, Color color, const ClipRect& clip) {
    const SpriteSheet::Slot* slot = m_sheet->Find(image.ActiveSprite());
    ImageGeometry::Input in = ImageGeometry::From(image, rt.GetRect());
    // Set before Build so that the mesh's texture coordinates fall inside the slot's part of the
    // page. Without a slot, texture 0 gives plain colour.
    if (slot) {
        in.u0 = slot->u0;
        in.v0 = slot->v0;
        in.u1 = slot->u1;
        in.v1 = slot->v1;
    }
    ImageGeometry::Build(in, m_mesh);
    if (m_mesh.indices.empty()) return;
    const int texture = slot ? slot->texture : 0;
    const Matrix4x4& m = rt.LocalToWorldMatrix();
    // Shadows and outline copies first, underneath.
    const float ppu = [&] {
        // Pixels per local unit along x, which converts effect distances to pixels: at 2 pixels
        // per unit a distance of 4 becomes 8.
        const Vector2 a = m_projector->ToPixels(m.MultiplyPoint({0, 0, 0}));
        const Vector2 b = m_projector->ToPixels(m.MultiplyPoint({1, 0, 0}));
        return Vector2::Distance(a, b);
    }();
    CollectEffects(*image.gameObject(), color, ppu, m_effects);
    for (const TextRun::Effect& e : m_effects)
        if (Project(m, e.color, e.offset, clip))
            m_list->AddTriangles(texture, clip, m_vertices.data(), m_vertices.size(), m_mesh.indices.data(),
                                 m_mesh.indices.size());
    if (Project(m, color, {0, 0}, clip))
        m_list->AddTriangles(texture, clip, m_vertices.data(), m_vertices.size(), m_mesh.indices.data(),
                             m_mesh.indices.size());
}

void DrawListBuilder::CollectEffects(const GameObject& go, Color color, float pixelsPerUnit,
                                     std::vector<TextRun::Effect>& out) {
    out.clear();
    // Outlines are found here as well, being shadows by type; the cast below tells them apart.
    go.GetComponents<Shadow>(m_shadows);
    for (const Shadow* s : m_shadows) {
        if (!s->Enabled()) continue;
        Color c = s->EffectColor();
        if (s->UseGraphicAlpha()) c.a *= color.a;
        if (c.a <= 0) continue;
        // UI distances point up, pixels down: (1, -1) at 2 pixels per unit becomes (2, 2), right
        // and below.
        const Vector2 d{s->EffectDistance().x * pixelsPerUnit, -s->EffectDistance().y * pixelsPerUnit};
        if (dynamic_cast<const Outline*>(s)) {
            // An outline is four copies, one per diagonal: (2, 2), (-2, 2), (2, -2) and (-2, -2).
            for (Vector2 k : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{-1, -1}})
                out.push_back({{d.x * k.x, d.y * k.y}, c});
        } else {
            out.push_back({d, c});
        }
    }
    // The graphic's colour came in grey already; the effects' own colours are converted here.
    if (m_gray)
        for (TextRun::Effect& e : out) e.color = Gray(e.color);
}

void DrawListBuilder::DrawText(const TextGraphic& text, const RectTransform& rt, Color color, const ClipRect& clip) {
    if (text.GetText().empty() || text.FontSize() <= 0) return;
    const Rect r = rt.GetRect();
    Vector3 corners[4];
    rt.GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = m_projector->ToPixels(corners[i]);
    // The run has no rotation, so turned text is laid out upright in the box around its corners.
    const ClipRect box = Box(p, 4);
    if (!Overlaps(box, clip)) return;
    float ppu = 0;
    // The left edge's length in pixels over the height in units; a box without height uses its top
    // edge. 50 units across 100 pixels give 2, so font size 20 becomes 40 pixels.
    if (r.height > 0) ppu = Vector2::Distance(p[0], p[1]) / r.height;
    else if (r.width > 0) ppu = Vector2::Distance(p[1], p[2]) / r.width;
    // Written this way round to reject NaN as well as a box of no size.
    if (!(ppu > 0)) return;

    // Taken after the last early return, because AddText adds the command at once and a later exit
    // would leave an empty run in the list.
    TextRun& run = m_list->AddText(clip);
    run.text.assign(text.GetText());
    run.x = box.x;
    run.y = box.y;
    run.width = box.width;
    run.height = box.height;
    run.pixelsPerUnit = ppu;
    run.fontPixels = text.FontSize() * ppu;
    const TextMeasure::Style style = text.MeasureStyle();
    run.lineSpacing = style.lineSpacing;
    run.characterSpacing = style.characterSpacing * ppu;
    run.color = color;
    run.alignment = text.Alignment();
    run.wrap = text.Wraps();
    run.richText = text.RichTextEnabled();
    if (const auto* plain = dynamic_cast<const Text*>(&text)) {
        const Text::FontStyle fs = plain->GetFontStyle();
        run.bold = fs == Text::FontStyle::Bold || fs == Text::FontStyle::BoldAndItalic;
        run.italic = fs == Text::FontStyle::Italic || fs == Text::FontStyle::BoldAndItalic;
    }
    CollectEffects(*text.gameObject(), color, ppu, m_effects);
    run.effects.assign(m_effects.begin(), m_effects.end());
    if (const auto* rich = dynamic_cast<const RichText*>(&text)) {
        // The font material's look: an outline of the glyphs and a soft underlay below them.
        if (const float w = rich->OutlineWidth(); w > 0) {
            // Between 1 pixel and a quarter of the font size: width 0.4 at 40 pixels gives 4,
            // width 0.1 at 8 pixels gives 0.2 and is raised to 1. The inner max keeps the upper
            // bound from falling below the lower for fonts under 4 pixels.
            run.outlinePixels = std::clamp(w * run.fontPixels * 0.25f, 1.0f, std::max(1.0f, run.fontPixels * 0.25f));
            Color oc = rich->OutlineColor();
            // A fully clear colour is taken as unset and becomes black; this comes before the
            // text's alpha, so a faded text does not trigger it.
            if (oc.a <= 0) oc = Color::Black();
            oc.a *= color.a;
            if (m_gray) oc = Gray(oc);
            run.outlineColor = oc;
        }
        if (rich->UnderlayDilate() > 0) {
            Color uc = rich->UnderlayColor();
            if (uc.a <= 0) uc = {0, 0, 0, 0.5f};
            uc.a *= color.a;
            if (m_gray) uc = Gray(uc);
            const float off = std::max(1.0f, run.fontPixels * 0.06f);
            // Effects are drawn in list order, so the front place puts the underlay beneath the
            // shadows.
            run.effects.insert(run.effects.begin(), TextRun::Effect{{off * 0.5f, off}, uc});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// World objects

void DrawListBuilder::CollectWorld(const Transform* t, uint32_t& sequence) {
    // Items are gathered in hierarchy order. An inactive object or an enabled canvas cuts off its
    // whole subtree; an object with nothing to draw still passes the walk on to its children.
    const GameObject* go = t->gameObject();
    if (!go->ActiveSelf()) return;
    if (const Canvas* c = go->GetComponent<Canvas>(); c && c->Enabled()) return;  // drawn as a canvas
    // The number grows with each object visited, so it is unique and can settle ties in the sort.
    WorldItem item{WorldItem::Kind::Sprite, go, nullptr, 0, 0, 0, sequence++};
    bool found = false;
    // An object yields at most one item, and the first match wins. The figure comes first because
    // its renderer serves just for sorting and could otherwise be drawn as its own kind.
    if (const auto* figure = go->GetComponent<SkeletonAnimation>(); figure && figure->Enabled()) {
        item.kind = WorldItem::Kind::Figure;
        const Renderer* r = go->GetComponent<Renderer>();
        item.renderer = r && r->Enabled() ? r : nullptr;
        found = true;
    } else if (const auto* standIn = go->GetComponent<StandInRenderer>(); standIn && standIn->Enabled()) {
        item.kind = WorldItem::Kind::StandIn;
        item.renderer = standIn;
        found = true;
    } else if (const auto* sprite = go->GetComponent<SpriteRenderer>(); sprite && sprite->Enabled() && !sprite->Sprite().empty()) {
        // A sprite renderer without a sprite draws nothing.
        item.kind = WorldItem::Kind::Sprite;
        item.renderer = sprite;
        found = true;
    } else if (const auto* mesh = go->GetComponent<MeshRenderer>(); mesh && mesh->Enabled()) {
        item.kind = WorldItem::Kind::Mesh;
        item.renderer = mesh;
        found = true;
    } else if (const auto* skinned = go->GetComponent<SkinnedMeshRenderer>(); skinned && skinned->Enabled()) {
        item.kind = WorldItem::Kind::Mesh;
        item.renderer = skinned;
        found = true;
    }
    if (found) {
        if (item.renderer) {
            item.layer = item.renderer->SortingLayerID();
            item.order = item.renderer->SortingOrder();
        }
        m_projector->ToPixels(t->Position(), &item.depth);
        m_world.push_back(item);
    }
    for (int i = 0; i < t->ChildCount(); ++i) CollectWorld(t->GetChild(i), sequence);
}

void DrawListBuilder::DrawWorld(const Camera& camera) {
    const ScreenProjector projector(&camera, m_screen.height);
    m_projector = &projector;
    // Kept for the drawing below: the forward axis shades meshes, the other two span the
    // camera-facing boxes.
    m_viewDirection = camera.transform()->Forward();
    m_viewRight = camera.transform()->Right();
    m_viewUp = camera.transform()->Up();
    const Rect pr = projector.PixelRect();
    const ClipRect clip = ClipRect::Intersect(m_screen, {pr.x, pr.y, pr.width, pr.height, true});
    m_world.clear();
    uint32_t sequence = 0;
    SceneWorld& world = SceneWorld::Get();
    for (int handle : {world.ActiveSceneHandle(), world.KeptSceneHandle()})
        if (const SceneWorld::SceneData* scene = world.FindScene(handle))
            for (const Transform* root : scene->roots) CollectWorld(root, sequence);
    // The order is total thanks to the unique sequence, so the unstable std::sort still gives one
    // definite result for a given scene.
    std::sort(m_world.begin(), m_world.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.sequence < b.sequence;
    });
    for (const WorldItem& item : m_world) {
        // Judged by the object's position alone: an object goes as a whole when its origin leaves
        // the range, even if parts reach into it.
        if (item.depth < camera.NearClipPlane() || item.depth > camera.FarClipPlane()) continue;
        switch (item.kind) {
            case WorldItem::Kind::Sprite: DrawSprite(item, clip); break;
            case WorldItem::Kind::Mesh: DrawMesh(item, clip); break;
            case WorldItem::Kind::Figure: DrawFigure(item, clip); break;
            case WorldItem::Kind::StandIn: {
                const auto* standIn = static_cast<const StandInRenderer*>(item.renderer);
                const std::string& label = standIn->Label();  // NameColor below hashes it: no copy
                DrawWorldStandIn(*item.object, {1, 1}, {0.5f, 0.5f}, standIn->GetColor().value_or(NameColor(label)), label, clip);
                break;
            }
        }
    }
    m_projector = nullptr;
}

void DrawListBuilder::DrawSprite(const WorldItem& item, const ClipRect& clip) {
    const auto* sr = static_cast<const SpriteRenderer*>(item.renderer);
    std::shared_ptr<const Sprite> sprite;
    const std::string& name = sr->Sprite();
    // Split at the last slash: "a/b/coin" is sprite "coin" of atlas "a/b". A name without a slash
    // leaves sprite null and ends in the 1 x 1 size below.
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) {
        // Into kept strings: no allocation once they have grown.
        m_atlasName.assign(name, 0, slash);
        m_spriteName.assign(name, slash + 1);
        sprite = Sprite::Resolve(m_atlasName, m_spriteName);
    }
    const SpriteSheet::Slot* slot = m_sheet->Find(sprite);
    Vector2 size{1, 1};
    if (sprite && sprite->Size().x > 0 && sprite->Size().y > 0) size = sprite->Size() / kSpritePixelsPerUnit;
    float u0 = slot ? slot->u0 : 0, v0 = slot ? slot->v0 : 0, u1 = slot ? slot->u1 : 1, v1 = slot ? slot->v1 : 1;
    // Flipping swaps texture coordinates and leaves the corners alone, so the shape on screen
    // stays the same.
    if (sr->FlipX()) std::swap(u0, u1);
    if (sr->FlipY()) std::swap(v0, v1);
    const Matrix4x4& m = item.object->transform()->LocalToWorldMatrix();
    const Color c = sr->GetColor();
    if (c.a <= 0) return;
    const Vector2 h = size / 2;
    // Centred on the object, top-left corner first; v0 belongs to the top edge, so both arrays
    // must keep one order.
    const Vector3 local[4] = {{-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {-h.x, -h.y, 0}};
    const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    DrawVertex q[4];
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = m_projector->ToPixels(m.MultiplyPoint(local[i]));
        q[i] = Vertex(p[i], uv[i], c);
    }
    if (Overlaps(Box(p, 4), clip)) m_list->AddQuad(slot ? slot->texture : 0, clip, q);
}

void DrawListBuilder::DrawMesh(const WorldItem& item, const ClipRect& clip) {
    const GameObject& go = *item.object;
    std::shared_ptr<Mesh> mesh;
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item.renderer))
        mesh = skinned->SharedMesh();
    else if (const auto* filter = go.GetComponent<MeshFilter>())
        mesh = filter->SharedMesh();
    Color color{0.72f, 0.74f, 0.78f, 1};
    if (auto mat = item.renderer->SharedMaterial(); mat && mat->HasProperty("_Color")) color = mat->GetMainColor();
    if (color.a <= 0) return;
    const size_t triangles = mesh ? mesh->Triangles().size() / 3 : 0;
    // Triangles are transformed and sorted anew on each call, so meshes above the limit become a
    // labelled box, as do empty ones.
    if (triangles == 0 || triangles > static_cast<size_t>(kMaxMeshTriangles)) {
        DrawWorldStandIn(go, {1, 1}, {0.5f, 0.5f}, color, mesh ? mesh->Name() : go.Name(), clip);
        return;
    }
    const Matrix4x4& m = go.transform()->LocalToWorldMatrix();
    const std::vector<Vector3>& verts = mesh->Vertices();
    const std::vector<int>& tris = mesh->Triangles();
    m_projected.resize(verts.size());
    m_depths.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) m_projected[i] = m_projector->ToPixels(m.MultiplyPoint(verts[i]), &m_depths[i]);
    m_triangleOrder.clear();
    for (size_t t = 0; t < triangles; ++t) {
        // The sum orders triangles as the mean would, without the division.
        const float d = m_depths[static_cast<size_t>(tris[t * 3])] + m_depths[static_cast<size_t>(tris[t * 3 + 1])] +
                        m_depths[static_cast<size_t>(tris[t * 3 + 2])];
        m_triangleOrder.push_back({d, static_cast<uint32_t>(t)});
    }
    // Far triangles first: the draw list carries no depth, so nearer ones have to paint over them.
    std::sort(m_triangleOrder.begin(), m_triangleOrder.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // Three vertices per triangle, unshared, because each face has its own shade.
    m_vertices.clear();
    for (const auto& [depth, t] : m_triangleOrder) {
        (void)depth;
        const size_t a = static_cast<size_t>(tris[t * 3]), b = static_cast<size_t>(tris[t * 3 + 1]),
                     c = static_cast<size_t>(tris[t * 3 + 2]);
        // Flat shading by how squarely the face looks at the camera (screen-space area sign ignored).
        const Vector3 wa = m.MultiplyPoint(verts[a]), wb = m.MultiplyPoint(verts[b]), wc = m.MultiplyPoint(verts[c]);
        Vector3 n = Vector3::Cross(wb - wa, wc - wa);
        const float len = n.Magnitude();
        // The absolute value lets both windings shade alike; a triangle without area counts as
        // facing. Square on gives shade 1, tilted by 60 degrees 0.675, edge-on 0.35.
        const float facing = len > 0 ? std::fabs(Vector3::Dot(n / len, m_viewDirection)) : 1.0f;
        const float shade = 0.35f + 0.65f * facing;
        const Color sc{color.r * shade, color.g * shade, color.b * shade, color.a};
        for (size_t k : {a, b, c}) m_vertices.push_back(Vertex(m_projected[k], {0, 0}, sc));
    }
    if (!Overlaps(Box(m_projected.data(), m_projected.size()), clip)) return;
    // Texture and clip stay the same, so these fans join one draw command.
    for (size_t i = 0; i + 2 < m_vertices.size(); i += 3) m_list->AddFan(0, clip, &m_vertices[i], 3);
}

void DrawListBuilder::DrawFigure(const WorldItem& item, const ClipRect& clip) {
    const GameObject& go = *item.object;
    const auto* figure = go.GetComponent<SkeletonAnimation>();
    std::string_view animation;
    const auto entry = figure->State()->GetCurrent(0);
    if (entry) animation = entry->AnimationName();
    const std::string& key = !figure->SkeletonDataName().empty()                 ? figure->SkeletonDataName()
                             : figure->Data() && !figure->Data()->Name().empty() ? figure->Data()->Name()
                                                                                 : go.Name();
    // In the world a figure says whose it is and what it does ("hero_1001 attack_1").
    DrawWorldStandIn(go, {kFigureWidth, kFigureHeight}, {0.5f, 0}, NameColor(key), key, clip, animation);
}

void DrawListBuilder::DrawStandIn(const GameObject& go, Vector2 size, Vector2 pivot, Color color,
                                  std::string_view label, const ClipRect& clip) {
    const Matrix4x4& m = go.transform()->LocalToWorldMatrix();
    // Pivot (0.5, 0.5) and size (100, 40) give x -50..50 and y -20..20 in the object's own plane,
    // so the box turns and scales with it.
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    const Vector3 local[4] = {{x0, y0 + size.y, 0}, {x0 + size.x, y0 + size.y, 0}, {x0 + size.x, y0, 0}, {x0, y0, 0}};
    Vector3 world[4];
    for (int i = 0; i < 4; ++i) world[i] = m.MultiplyPoint(local[i]);
    DrawBox(world, color, label, clip, {});
}

void DrawListBuilder::DrawWorldStandIn(const GameObject& go, Vector2 size, Vector2 pivot, Color color,
                                       std::string_view label, const ClipRect& clip, std::string_view detail) {
    // Facing the camera: the box spans the camera's right and up axes at the object's position, in
    // the object's world scale, so a camera that looks down on the ground sees it as well as one
    // that looks along it.
    const Transform& t = *go.transform();
    const Vector3 s = t.LossyScale();
    const Vector3 origin = t.Position();
    const Vector3 right = m_viewRight * (size.x * s.x);
    const Vector3 up = m_viewUp * (size.y * s.y);
    // right and up already hold the full width and height, so the pivot stays a fraction: (0.5, 0)
    // spans half a width to either side and stands on the position.
    const float x0 = -pivot.x, y0 = -pivot.y;
    const Vector3 world[4] = {origin + right * x0 + up * (y0 + 1), origin + right * (x0 + 1) + up * (y0 + 1),
                              origin + right * (x0 + 1) + up * y0, origin + right * x0 + up * y0};
    DrawBox(world, color, label, clip, detail);
}

void DrawListBuilder::DrawBox(const Vector3 (&world)[4], Color color, std::string_view label, const ClipRect& clip,
                              std::string_view detail) {
    // Plain shading: lighter at the top, darker at the bottom.
    const Color top{std::min(1.0f, color.r * 1.1f), std::min(1.0f, color.g * 1.1f), std::min(1.0f, color.b * 1.1f), color.a};
    const Color bottom{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a};
    DrawVertex q[4];
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = m_projector->ToPixels(world[i]);
        // The first two corners are the top ones; both callers pass them in that order.
        q[i] = Vertex(p[i], {0, 0}, i < 2 ? top : bottom);
    }
    const ClipRect box = Box(p, 4);
    // Leaves the label out too, even where it would reach into the clip.
    if (!Overlaps(box, clip)) return;
    m_list->AddQuad(0, clip, q);
    AddLabel(box, color, label, clip, detail);
}

void DrawListBuilder::AddLabel(const ClipRect& box, Color color, std::string_view label, const ClipRect& clip,
                               std::string_view detail) {
    if (label.empty() && detail.empty()) return;
    TextRun& run = m_list->AddText(clip);
    run.text.assign(label);
    if (!label.empty() && !detail.empty()) run.text += ' ';
    run.text.append(detail);
    // A box 100 pixels wide gives 22-pixel text; the limits take over below about 45 and above
    // about 182.
    run.fontPixels = std::clamp(box.width * 0.22f, 10.0f, 40.0f);
    run.pixelsPerUnit = 1;
    // Three box widths, centred on the box: x 100 and width 50 give 50..200, room for names longer
    // than the box.
    run.x = box.x - box.width;
    run.width = box.width * 3;
    run.height = run.fontPixels * 1.4f;
    run.y = box.y - run.height;  // just above the stand-in
    run.alignment = TextAnchor::LowerCenter;
    run.wrap = false;
    // Names are shown as they are, with no tags read in them.
    run.richText = false;
    run.effects.push_back({{1, 1}, {0, 0, 0, 0.8f * color.a}});
    run.color = {1, 1, 1, color.a};
}

}  // namespace engine
