// Drives the UI headlessly the way a player would, for tests of any layer: taps, presses, drags and
// wheel scrolls go through engine::Input and the event system, frame by frame on the virtual clock
// (Application::RunFrame with `FrameDelta` seconds), and getters read what the screen shows.
//
// Paths name objects from a root of the active scene (then of the kept objects), inactive ones
// included: "UIRoot/UICanvas/TopRoot/Dialog/BtnOk". Inside a scope made by Under(view root) they
// name objects under that object instead, the way a view binds its children:
// "SafeArea/Content/btnClose" (the empty path is the root itself). Scopes nest; each ends with its
// guard, and a root destroyed meanwhile finds nothing.
//
// The path forms (TapPath, DragPath, ScrollPath, TypeText) refuse, returning false with the reason
// in LastError() (also logged as a warning), a gesture that a player could not make: no such object,
// the object or a parent inactive, no enabled canvas, its centre off the screen or outside a mask
// above it, touches passing through it (a canvas group that does not block), or another element on
// top at its centre (named in the message). They act at the centre of the element's rectangle. The
// hit test decides, as it does for a player: an element faded to zero opacity (a canvas group at
// alpha 0) that still takes touches is tapped; one that takes none is refused.
//
// Visibility, three separate questions:
//   ActiveSelf   the object's own active flag
//   IsShown      active in the hierarchy (it and every parent active)
//   IsVisible    shown, under an enabled canvas, every canvas group above with alpha above 0, and
//                (when it has a graphic) the graphic enabled with its own alpha above 0
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/Object.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Math/Math.h"

namespace engine {

class GameObject;

class UITestDriver {
public:
    // Forgets pointers, queued input and the event system's state.
    explicit UITestDriver(float frameDelta = Application::kDefaultFrameDelta);
    // A driver that only looks (paths, WhyNotTappable) and leaves input and the event system as
    // they are, for a look between the frames of a running loop.
    struct LookOnly {};
    explicit UITestDriver(LookOnly) : m_frameDelta(Application::kDefaultFrameDelta) {}

    float FrameDelta() const { return m_frameDelta; }
    // Runs `count` frames through the frame runner.
    void RunFrames(int count = 1);
    // How the gestures run their frames: by default Application::RunFrame(FrameDelta()). A main
    // loop that runs its own frames (paced, shown in a window) passes its frame here, so that a
    // gesture made between two of its frames runs the loop's frames and never one inside another.
    using FrameRunner = std::function<void()>;
    void SetFrameRunner(FrameRunner runner) { m_frameRunner = std::move(runner); }

    // The object at a path, inactive ones included; nullptr when there is none. Where siblings
    // share a name (a pooled copy kept inactive beside the live one) the path goes through the
    // first active one, else the first. The static forms ignore the driver's scope; the member
    // Resolve honours it.
    static GameObject* Find(std::string_view path);
    // The object at `path` under `root` (the empty path: root itself); nullptr for no root.
    static GameObject* Find(const GameObject* root, std::string_view path);
    GameObject* Resolve(std::string_view path) const;

    // Paths under `root` until the guard ends (then the scope before it is back).
    class [[nodiscard]] Scope {
    public:
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        friend class UITestDriver;
        Scope(UITestDriver& driver, GameObject* root);
        UITestDriver& m_driver;
        Ref<GameObject> m_previous;
        bool m_previousScoped;
    };
    Scope Under(GameObject* root) { return Scope(*this, root); }
    // "Root/Child/Grandchild" of an object.
    static std::string PathOf(const GameObject* go);

    // ---- gestures at screen points (pixels, origin bottom-left); each runs frames ----
    void Press(Vector2 point, int pointerId = 0);    // one frame
    void MoveTo(Vector2 point, int pointerId = 0);   // one frame
    void Release(Vector2 point, int pointerId = 0);  // one frame
    void Tap(Vector2 point, int pointerId = 0);      // press frame, release frame
    // Press at `from`, `frames` frames moving evenly to `to`, then (with `release`) a release frame.
    void Drag(Vector2 from, Vector2 to, int frames, bool release = true, int pointerId = 0);
    // A wheel scroll of `delta` with the pointer at `at` (one frame).
    void Scroll(Vector2 at, Vector2 delta);

    // ---- gestures on elements (refused when a player could not make them) ----
    bool TapPath(std::string_view path);
    bool PressPath(std::string_view path);
    bool DragPath(std::string_view path, Vector2 delta, int frames, bool release = true);
    bool ScrollPath(std::string_view path, Vector2 delta);
    // Taps the input field, types `text` (one frame) and, with `submit`, presses Return.
    bool TypeText(std::string_view path, std::string_view text, bool submit = true);
    // The check alone: empty when a tap at the element's centre would reach it, else the reason.
    std::string WhyNotTappable(std::string_view path) const;
    const std::string& LastError() const { return m_lastError; }

    // ---- reading ----
    // Centre of the element's rectangle on the screen.
    std::optional<Vector2> ScreenPoint(std::string_view path) const;
    std::optional<std::string> Text(std::string_view path) const;        // text, rich text or input field
    std::optional<std::string> SpriteName(std::string_view path) const;  // "atlas/name", "" without sprite
    std::optional<float> Fill(std::string_view path) const;
    std::optional<Color> GetColor(std::string_view path) const;          // the graphic's colour
    std::optional<Vector2> AnchoredPosition(std::string_view path) const;
    std::optional<Vector3> WorldPosition(std::string_view path) const;
    std::optional<Vector2> Size(std::string_view path) const;            // rect width, height
    // The name of the graphic's material; "" when it draws with the default one.
    std::optional<std::string> MaterialName(std::string_view path) const;
    // The sorting order the element is drawn with: that of the nearest enabled canvas above it (or
    // on it) with its own sort order, else that of its root canvas; nullopt off any enabled canvas.
    std::optional<int> SortingOrder(std::string_view path) const;
    // Track 0 of a skeletal figure: the animation playing and whether it loops ("" and false when
    // the track is empty); nullopt without a figure.
    struct TrackReading {
        std::string animation;
        bool loop = false;
        bool operator==(const TrackReading&) const = default;
    };
    std::optional<TrackReading> SkeletonTrack0(std::string_view path) const;
    // The animator's current state name ("" without a controller); nullopt without an animator.
    std::optional<std::string> AnimatorState(std::string_view path) const;
    // How many times the particle system was started from the beginning (PlayCount).
    std::optional<int> ParticlePlayCount(std::string_view path) const;
    // Whether the selectable (button, toggle, input field) takes input: its own flag and every
    // canvas group above allowing interaction.
    std::optional<bool> Interactable(std::string_view path) const;

    bool ActiveSelf(std::string_view path) const;
    bool IsShown(std::string_view path) const;
    bool IsVisible(std::string_view path) const;
    static bool IsVisible(const GameObject* go);

private:
    bool Refuse(const char* gesture, std::string_view path, const std::string& why);

    float m_frameDelta;
    FrameRunner m_frameRunner;
    std::string m_lastError;
    Ref<GameObject> m_root;  // the scope's root
    bool m_scoped = false;
};

}  // namespace engine
