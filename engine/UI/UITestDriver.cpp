/*
 * Turns test gestures into pointer, wheel, text and key events on the shared Input, then runs
 * frames so that the UI reacts to them. A gesture on a path resolves the object, asks
 * WhyNotTappable, takes the rectangle's centre from ScreenPoint and hands over to the gesture at a
 * point. The getters resolve the path the same way, and those that report position or size bring
 * the canvases up to date first. Scope guards change what Resolve searches by swapping the
 * driver's root. Input and EventSystem are reached through static calls, so drivers alive together
 * share their state.
 */
#include "engine/UI/UITestDriver.h"

#include <fmt/format.h>

#include "engine/Animation/Animator.h"
#include "engine/Animation/ParticleSystem.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Log.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/IRectClipper.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/TextGraphic.h"

namespace engine {

namespace {
// Gives nullptr both for no object and for an object with a plain transform; the cast relies on
// the IsRect test before it.
const RectTransform* RectOf(const GameObject* go) {
    return go && go->transform()->IsRect() ? static_cast<const RectTransform*>(go->transform()) : nullptr;
}

// The enabled canvas the element is drawn by (nullptr when none, or when a canvas above is off).
const Canvas* DrawingCanvas(const GameObject* go) {
    const Canvas* found = nullptr;
    for (const Transform* t = go->transform(); t; t = t->Parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
            // The walk goes on to the top even after a canvas is found, because a disabled one
            // further up cancels the nearer one.
            if (!c->Enabled()) return nullptr;
            if (!found) found = c;
        }
    return found;
}

std::string Point(Vector2 p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.y); }
}  // namespace

// A zero or negative delta falls back to the default. The resets act on shared state, so making a
// second driver also drops a press that the first one still holds.
UITestDriver::UITestDriver(float frameDelta) : m_frameDelta(frameDelta > 0 ? frameDelta : Application::kDefaultFrameDelta) {
    Input::Reset();
    EventSystem::Reset();
}

void UITestDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // With a runner set, m_frameDelta is not used: the runner decides how long its frame is.
        if (m_frameRunner) m_frameRunner();
        else Application::RunFrame(m_frameDelta);
    }
}

namespace {

// The child of `parent` named `name`: the first active one when several share the name (a pooled
// copy kept inactive beside the live one), else the first.
Transform* ChildNamed(const Transform* parent, std::string_view name) {
    Transform* first = nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (!child || child->gameObject()->Name() != name) continue;
        // The object's own flag is asked, not the hierarchy, so the live copy is still preferred
        // when a parent is switched off.
        if (child->gameObject()->ActiveSelf()) return child;
        if (!first) first = child;
    }
    return first;
}

// Goes down one name at a time: "Content/btnClose" gives "Content" with "btnClose" left, then
// "btnClose" with nothing left. Empty names are skipped, so "a//b" and "a/b/" both work as "a/b".
// There is no backtracking: when the child chosen for one name lacks the next, its siblings of the
// same name are not tried.
Transform* Walk(Transform* from, std::string_view path) {
    while (from && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!name.empty()) from = ChildNamed(from, name);
    }
    return from;
}

}  // namespace

GameObject* UITestDriver::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* fallback = nullptr;
    // Every root with the right name is tried in both scenes. A match active in the hierarchy wins
    // at once, even from the kept scene, while the first inactive match is returned when no active
    // one turns up.
    for (Scene scene : {SceneManager::ActiveScene(), SceneManager::KeptScene()}) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (root->Name() != rootName) continue;
            Transform* t = Walk(root->transform(), rest);
            if (!t) continue;
            if (t->gameObject()->ActiveInHierarchy()) return t->gameObject();
            if (!fallback) fallback = t->gameObject();
        }
    }
    return fallback;
}

GameObject* UITestDriver::Find(const GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return const_cast<GameObject*>(root);
    Transform* t = Walk(root->transform(), path);
    return t ? t->gameObject() : nullptr;
}

GameObject* UITestDriver::Resolve(std::string_view path) const {
    // m_scoped is kept apart from m_root so that a scope whose root is gone finds nothing, instead
    // of falling back to a search of the scenes.
    return m_scoped ? Find(m_root.Get(), path) : Find(path);
}

// The initialisers save the outer scope before the body overwrites it, which is what makes nesting
// work.
UITestDriver::Scope::Scope(UITestDriver& driver, GameObject* root)
    : m_driver(driver), m_previous(driver.m_root), m_previousScoped(driver.m_scoped) {
    driver.m_root = Ref<GameObject>(root);
    driver.m_scoped = true;
}

// Guards must end in the reverse order of their making; ending an outer one first would let the
// inner one put back a root that is already over.
UITestDriver::Scope::~Scope() {
    m_driver.m_root = m_previous;
    m_driver.m_scoped = m_previousScoped;
}

std::string UITestDriver::PathOf(const GameObject* go) {
    std::string path;
    // Builds from the object upwards, putting each parent's name in front: "BtnOk", then
    // "Dialog/BtnOk". No object gives an empty path.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// ---- gestures at points ----

void UITestDriver::Press(Vector2 p, int id) {
    // The event is fed before the frame runs, so that this very frame handles it; MoveTo and
    // Release keep the same order.
    Input::FeedPointerDown(id, p);
    RunFrames(1);
}

void UITestDriver::MoveTo(Vector2 p, int id) {
    Input::FeedPointerMove(id, p);
    RunFrames(1);
}

void UITestDriver::Release(Vector2 p, int id) {
    Input::FeedPointerUp(id, p);
    RunFrames(1);
}

void UITestDriver::Tap(Vector2 p, int id) {
    Press(p, id);
    Release(p, id);
}

void UITestDriver::Drag(Vector2 from, Vector2 to, int frames, bool release, int id) {
    // At least one move is needed to reach `to`. With 4 frames from x = 0 to x = 100 the moves
    // land on 25, 50, 75 and 100, and the whole drag takes 6 frames with its press and release.
    if (frames < 1) frames = 1;
    Press(from, id);
    for (int i = 1; i <= frames; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / frames), id);
    // Without the release the pointer stays down, and the caller ends the gesture with Release and
    // the same id.
    if (release) Release(to, id);
}

void UITestDriver::Scroll(Vector2 at, Vector2 delta) {
    // The wheel acts where the mouse is.
    Input::FeedMousePosition(at);
    Input::FeedScroll(delta);
    RunFrames(1);
}

// ---- gestures on elements ----

std::optional<Vector2> UITestDriver::ScreenPoint(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const RectTransform* rt = RectOf(go);
    if (!rt) return std::nullopt;
    // Pending layout is applied before the rectangle is read, or the point could belong to an
    // outdated position.
    Canvas::ForceUpdateCanvases();
    const Canvas* canvas = go->GetComponentInParent<Canvas>(true);
    const Camera* cam = canvas ? canvas->EventCamera() : nullptr;
    // The centre is taken in the rectangle's local space and then transformed, since the
    // transform's own position need not be the middle of the rectangle.
    Rect r = rt->GetRect();
    Vector2 c = r.center();
    return RectTransformUtility::WorldToScreenPoint(cam, rt->TransformPoint(Vector3{c.x, c.y, 0}));
}

// Checks run from the plainest cause to the hit test, so the reason given is the first that
// applies. Path gestures dereference ScreenPoint without a test because an empty answer here means
// that it had a value.
std::string UITestDriver::WhyNotTappable(std::string_view path) const {
    GameObject* go = Resolve(path);
    if (!go) return "no object at this path";
    for (const Transform* t = go->transform(); t; t = t->Parent()) {
        if (t->gameObject()->ActiveSelf()) continue;
        if (t->gameObject() == go) return "it is inactive";
        return fmt::format("inactive parent \"{}\"", PathOf(t->gameObject()));
    }
    const Canvas* canvas = DrawingCanvas(go);
    if (!canvas || !RectOf(go)) return "not on an enabled canvas";
    // Opacity is not asked: a player can tap what is faded out as long as it takes touches, and the
    // hit test below is what says whether it does.
    for (const Transform* t = go->transform(); t; t = t->Parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->Enabled() && !g->BlocksRaycasts())
            return fmt::format("touches pass through it: canvas group at \"{}\" does not block raycasts",
                               PathOf(t->gameObject()));
        // Asked after the group's own blocking test: a group that ignores its parents still counts
        // itself, but those above it no longer matter.
        if (g && g->Enabled() && g->IgnoreParentGroups()) break;
    }
    std::optional<Vector2> p = ScreenPoint(path);
    if (!p) return "it has no rectangle";
    Rect screen{0, 0, static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
    if (!screen.Contains(*p)) return fmt::format("its centre {} is off the screen", Point(*p));
    const Camera* cam = canvas->EventCamera();
    // Starts at the parent, so a clipper on the element itself is not asked.
    for (const Transform* t = go->transform()->Parent(); t; t = t->Parent()) {
        auto* clip = t->gameObject()->GetComponent<IRectClipper>();
        // A cast across from the interface to the component, needed for Enabled(); a null clip
        // stays null, so the one test of c covers both.
        auto* c = dynamic_cast<const Component*>(clip);
        if (c && c->Enabled() && t->IsRect() &&
            !RectTransformUtility::RectangleContainsScreenPoint(static_cast<const RectTransform*>(t), *p, cam))
            return fmt::format("its centre {} is outside the mask \"{}\"", Point(*p), PathOf(t->gameObject()));
    }
    RaycastResult top = EventSystem::RaycastTop(*p);
    if (!top.IsValid()) return fmt::format("nothing catches touches at its centre {}", Point(*p));
    // A hit on something below the element, such as a button's label, counts as reaching the
    // element.
    if (top.gameObject->transform()->IsChildOf(go->transform())) return {};
    // The reverse case: an ancestor caught the touch, so the element itself lets it through.
    // Whatever remains is an unrelated object lying on top.
    if (go->transform()->IsChildOf(top.gameObject->transform()))
        return fmt::format("it does not catch touches; the touch lands on \"{}\"", PathOf(top.gameObject));
    return fmt::format("covered by \"{}\"", PathOf(top.gameObject));
}

// Returns false in every case, so that callers can refuse and return in one statement. The message
// begins with the gesture's name, which TypeText relies on.
bool UITestDriver::Refuse(const char* gesture, std::string_view path, const std::string& why) {
    m_lastError = fmt::format("{}(\"{}\") refused: {}", gesture, path, why);
    Log::Warning("UITestDriver: " + m_lastError);
    return false;
}

bool UITestDriver::TapPath(std::string_view path) {
    std::string why = WhyNotTappable(path);
    if (!why.empty()) return Refuse("TapPath", path, why);
    m_lastError.clear();
    Tap(*ScreenPoint(path));
    return true;
}

// Leaves pointer 0 down; the caller must release it.
bool UITestDriver::PressPath(std::string_view path) {
    std::string why = WhyNotTappable(path);
    if (!why.empty()) return Refuse("PressPath", path, why);
    m_lastError.clear();
    Press(*ScreenPoint(path));
    return true;
}

// The start alone is checked; the end may lie off the screen or over another element, as in a
// player's drag.
bool UITestDriver::DragPath(std::string_view path, Vector2 delta, int frames, bool release) {
    std::string why = WhyNotTappable(path);
    if (!why.empty()) return Refuse("DragPath", path, why);
    m_lastError.clear();
    // Read once before the press, so the path of the drag stays fixed even when the element
    // follows the pointer.
    Vector2 from = *ScreenPoint(path);
    Drag(from, from + delta, frames, release);
    return true;
}

bool UITestDriver::ScrollPath(std::string_view path, Vector2 delta) {
    std::string why = WhyNotTappable(path);
    if (!why.empty()) return Refuse("ScrollPath", path, why);
    m_lastError.clear();
    Scroll(*ScreenPoint(path), delta);
    return true;
}

bool UITestDriver::TypeText(std::string_view path, std::string_view text, bool submit) {
    GameObject* go = Resolve(path);
    // A missing object passes this test on purpose of the next one: TapPath refuses it with its
    // own reason.
    if (go && !go->GetComponent<InputField>()) return Refuse("TypeText", path, "it has no input field");
    if (!TapPath(path)) {
        // Swaps the 7 characters of "TapPath" at the front of the message, so LastError() names
        // the gesture the caller asked for.
        m_lastError.replace(0, 7, "TypeText");
        return false;
    }
    auto* field = go->GetComponent<InputField>();
    // Focus can be asked only now, after the tap's frames have run.
    if (!field->IsFocused()) return Refuse("TypeText", path, "the input field did not start editing (not interactable or read-only)");
    Input::FeedText(text);
    RunFrames(1);
    if (submit) {
        // Return gets a frame of its own, after the one that takes the text.
        Input::FeedKey(KeyCode::Return);
        RunFrames(1);
    }
    return true;
}

// ---- reading ----

std::optional<std::string> UITestDriver::Text(std::string_view path) const {
    const GameObject* go = Resolve(path);
    if (!go) return std::nullopt;
    // The input field is asked first, so an object with both components reports the field's text.
    if (auto* f = go->GetComponent<InputField>()) return f->GetText();
    if (auto* t = go->GetComponent<TextGraphic>()) return t->GetText();
    return std::nullopt;
}

std::optional<std::string> UITestDriver::SpriteName(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const Image* img = go ? go->GetComponent<Image>() : nullptr;
    if (!img) return std::nullopt;
    return img->ActiveSprite() ? img->ActiveSprite()->FullName() : std::string();
}

std::optional<float> UITestDriver::Fill(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const Image* img = go ? go->GetComponent<Image>() : nullptr;
    if (!img) return std::nullopt;
    return img->FillAmount();
}

std::optional<Color> UITestDriver::GetColor(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const Graphic* g = go ? go->GetComponent<Graphic>() : nullptr;
    if (!g) return std::nullopt;
    return g->GetColor();
}

std::optional<Vector2> UITestDriver::AnchoredPosition(std::string_view path) const {
    const RectTransform* rt = RectOf(Resolve(path));
    if (!rt) return std::nullopt;
    Canvas::ForceUpdateCanvases();
    return rt->AnchoredPosition();
}

std::optional<Vector3> UITestDriver::WorldPosition(std::string_view path) const {
    const GameObject* go = Resolve(path);
    if (!go) return std::nullopt;
    // Works for plain transforms too, but a rectangle placed by layout needs the update first.
    Canvas::ForceUpdateCanvases();
    return go->transform()->Position();
}

std::optional<Vector2> UITestDriver::Size(std::string_view path) const {
    const RectTransform* rt = RectOf(Resolve(path));
    if (!rt) return std::nullopt;
    Canvas::ForceUpdateCanvases();
    return Vector2{rt->GetRect().width, rt->GetRect().height};
}

std::optional<std::string> UITestDriver::MaterialName(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const Graphic* g = go ? go->GetComponent<Graphic>() : nullptr;
    if (!g) return std::nullopt;
    return g->GetMaterial() ? g->GetMaterial()->Name() : std::string();
}

std::optional<int> UITestDriver::SortingOrder(std::string_view path) const {
    const GameObject* go = Resolve(path);
    // Past this line at least one canvas exists on the way up and none is disabled, so root cannot
    // be null at the end.
    if (!go || !DrawingCanvas(go)) return std::nullopt;
    const Canvas* root = nullptr;
    for (const Transform* t = go->transform(); t; t = t->Parent()) {
        const Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (!c || !c->Enabled()) continue;
        if (c->OverrideSorting()) return c->SortingOrder();  // drawn among the roots by its own order
        // Overwritten on the way up, so it ends as the topmost canvas. A nested canvas of order 5
        // without its own sorting under a root of order 2 gives 2; with its own sorting it gives
        // 5.
        root = c;
    }
    return root->SortingOrder();
}

std::optional<UITestDriver::TrackReading> UITestDriver::SkeletonTrack0(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const SkeletonAnimation* figure = go ? go->GetComponent<SkeletonAnimation>() : nullptr;
    if (!figure) return std::nullopt;
    std::shared_ptr<TrackEntry> entry = figure->State()->GetCurrent(0);
    if (!entry) return TrackReading{};
    return TrackReading{entry->AnimationName(), entry->Loop()};
}

std::optional<std::string> UITestDriver::AnimatorState(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const Animator* animator = go ? go->GetComponent<Animator>() : nullptr;
    if (!animator) return std::nullopt;
    return animator->GetCurrentStateInfo().name;
}

std::optional<int> UITestDriver::ParticlePlayCount(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const ParticleSystem* ps = go ? go->GetComponent<ParticleSystem>() : nullptr;
    if (!ps) return std::nullopt;
    return ps->PlayCount();
}

std::optional<bool> UITestDriver::Interactable(std::string_view path) const {
    const GameObject* go = Resolve(path);
    const Selectable* selectable = go ? go->GetComponent<Selectable>() : nullptr;
    if (!selectable) return std::nullopt;
    return selectable->IsInteractable();
}

// A missing object reads as false here and in IsShown and IsVisible, so false alone does not prove
// that the object exists.
bool UITestDriver::ActiveSelf(std::string_view path) const {
    const GameObject* go = Resolve(path);
    return go && go->ActiveSelf();
}

bool UITestDriver::IsShown(std::string_view path) const {
    const GameObject* go = Resolve(path);
    return go && go->ActiveInHierarchy();
}

bool UITestDriver::IsVisible(std::string_view path) const { return IsVisible(Resolve(path)); }

// Position is not considered: an element off the screen, clipped by a mask or covered by another
// still counts as visible.
bool UITestDriver::IsVisible(const GameObject* go) {
    if (!go || !go->ActiveInHierarchy() || !DrawingCanvas(go)) return false;
    if (CanvasGroup::GroupAlpha(go) <= 0) return false;
    if (const Graphic* g = go->GetComponent<Graphic>()) return g->Enabled() && g->OwnAlpha() > 0;
    // An object without a graphic, such as a plain container, passes on its canvas and groups
    // alone.
    return true;
}

}  // namespace engine
