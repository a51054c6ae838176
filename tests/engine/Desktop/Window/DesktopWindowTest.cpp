// The desktop window under a private X server (run by tests/support/with_xvfb.sh, which sets
// DISPLAY and SDL's software renderer and silent audio driver).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Audio/AudioClipRegistry.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Desktop/DesktopPlatform.h"
#include "engine/Desktop/MixerAudio.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Preferences.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/RichText.h"
#include "engine/UI/UIComponents.h"
#include "engine/UI/UITestDriver.h"
#include "engine/Core/RectTransform.h"
#include "support/TestFiles.h"

using namespace engine;

namespace {

// Opens a real window for each test and resets the process-wide engine state around it, so that no
// input, component or preference passes from one test to the next.
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Device::ResetForTests();
        Input::Reset();
        EventSystem::Reset();
        // The data root must point at the temporary folder before the preferences are reloaded, or
        // they would be read from the previous root.
        Paths::SetDataRoot(data.Path());
        Preferences::ReloadForTests();
        // The skip returns from SetUp and the test body does not run, but TearDown still does, so
        // Close also has to cope with a window that was not opened.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run through tests/support/with_xvfb.sh";
        DesktopPlatform::Options o;
        // Without vsync the frames need not wait for the display. Sound is left out here because
        // MixerAudioTest creates its own mixer.
        o.vsync = false;
        o.sound = false;
        ASSERT_TRUE(desktop.Open(o));
    }
    void TearDown() override {
        desktop.Close();
        Application::Reset();
        // Drops the layout loader that a test may have installed, so later tests do not load
        // through it.
        Layouts::SetSource({});
        Device::ResetForTests();
        Input::Reset();
        EventSystem::Reset();
    }
    // One real frame as the client runs it: the frame, then the window's part (draw, present,
    // events for the next frame).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Application::RunFrame(1.0f / 60);
            desktop.Present();
        }
    }
    // Takes a point in screen coordinates, with the origin at the bottom left, and queues it in
    // window coordinates as SDL would report it. The conversion to int drops fractions, so a
    // position can be off by up to one window unit.
    void PushMouse(Uint32 type, Vector2 screen) {
        const Vector2 w = desktop.Viewport().ScreenToWindow(screen);
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the event type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = desktop.WindowId();
            e.motion.x = static_cast<int>(w.x);
            e.motion.y = static_cast<int>(w.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = desktop.WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(w.x);
            e.button.y = static_cast<int>(w.y);
        }
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    // Members are destroyed in reverse order, so the platform goes before the folder that holds
    // its data.
    testfiles::TempFolder data;
    DesktopPlatform desktop;
};

struct Rgb {
    int r, g, b;
};

// Reads the screenshot back with SDL_image.
class Picture {
public:
    // Converts any loaded format to four bytes per pixel in the order R, G, B, A, which At relies
    // on. If loading or converting fails the surface stays null, so callers check Ok before they
    // ask for a size or pixel.
    explicit Picture(const std::string& path) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            m_surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() {
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool Ok() const { return m_surface != nullptr; }
    int Width() const { return m_surface->w; }
    int Height() const { return m_surface->h; }
    Rgb At(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than width * 4. The coordinates are not
        // checked and must lie inside the picture, with y counted from the top.
        const auto* p = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* m_surface = nullptr;
};

::testing::AssertionResult Near(Rgb got, Rgb want, const char* where) {
    // Each channel may differ by 3, which leaves room for rounding in blending and scaling.
    if (std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << where << ": got " << got.r << "," << got.g << "," << got.b << " want "
                                         << want.r << "," << want.g << "," << want.b;
}

TEST_F(DesktopWindowTest, TheLoadingViewShowsItsBarFilledToThirtyPercent) {
    // Reads the real layout files from the source tree; a name without a file gives nullopt
    // instead of an empty layout.
    Layouts::SetSource([](const std::string& name) -> std::optional<std::string> {
        std::ifstream f(std::string(LB_SOURCE_DIR "/content/ui/") + name + ".json", std::ios::binary);
        if (!f) return std::nullopt;
        std::stringstream text;
        text << f.rdbuf();
        return text.str();
    });
    ASSERT_NE(Layouts::Instantiate("UIRoot"), nullptr);
    // As start-up shows it: the splash hidden, the check text, the bar at 30 %.
    const std::string view = "UIRoot/UICanvas/Loading";
    UITestDriver::Find(view + "/FirstNode")->SetActive(false);
    UITestDriver::Find(view + "/ContentText")->GetComponent<RichText>()->SetText("Checking update ...");
    UITestDriver::Find(view + "/Progress/Bar")->GetComponent<Image>()->SetFillAmount(0.3f);
    Frames(3);
    EXPECT_EQ(Device::ScreenWidth(), 540);
    EXPECT_EQ(Device::ScreenHeight(), 960);
    const std::string shot = data / "loading.png";
    ASSERT_TRUE(desktop.SaveScreenshot(shot));
    Picture pic(shot);
    ASSERT_TRUE(pic.Ok());
    ASSERT_EQ(pic.Width(), 540);
    ASSERT_EQ(pic.Height(), 960);

    // Where the layout puts the bar, in screenshot pixels (top-left origin).
    auto* progress = static_cast<RectTransform*>(UITestDriver::Find(view + "/Progress")->transform());
    const Camera* cam = progress->gameObject()->GetComponentInParent<Canvas>()->EventCamera();
    ASSERT_NE(cam, nullptr);
    const Rect bar = RectTransformUtility::ScreenRect(progress, cam);
    EXPECT_NEAR(bar.width, 400, 1);  // 800 units at the canvas's 0.5 scale
    // Screen rects count y from the bottom and the picture from the top, so the bar's middle row
    // is 960 minus its screen height.
    const int y = static_cast<int>(960 - (bar.y + bar.height / 2));
    // Turns a share of the bar into a pixel column. With a width of 400 the fill ends 120 pixels
    // in, and the samples at 0.28 and 0.32 lie 8 pixels to either side of that edge.
    auto x = [&](float share) { return static_cast<int>(bar.x + bar.width * share); };
    const Rgb fill{0x46, 0xC8, 0xFF}, track{0x2E, 0x3B, 0x4A}, back{0x10, 0x18, 0x20};
    EXPECT_TRUE(Near(pic.At(x(0.02f), y), fill, "bar start"));
    EXPECT_TRUE(Near(pic.At(x(0.28f), y), fill, "just inside 30 %"));
    EXPECT_TRUE(Near(pic.At(x(0.32f), y), track, "just past 30 %"));
    EXPECT_TRUE(Near(pic.At(x(0.95f), y), track, "bar end"));
    EXPECT_TRUE(Near(pic.At(x(0.5f), y - 20), back, "above the bar"));
    EXPECT_TRUE(Near(pic.At(static_cast<int>(bar.x) - 10, y), back, "left of the bar"));

    // The check text is drawn (white glyphs) where its element is.
    auto* text = static_cast<RectTransform*>(UITestDriver::Find(view + "/ContentText")->transform());
    const Rect tr = RectTransformUtility::ScreenRect(text, cam);
    // Counts nearly white pixels instead of comparing an image, so the test does not depend on
    // exact glyph shapes or smoothing. The dark background is far below the limit of 200.
    int bright = 0;
    for (int py = static_cast<int>(960 - tr.y - tr.height); py < static_cast<int>(960 - tr.y); ++py)
        for (int px = static_cast<int>(tr.x); px < static_cast<int>(tr.x + tr.width); ++px)
            if (const Rgb c = pic.At(px, py); c.r > 200 && c.g > 200 && c.b > 200) ++bright;
    EXPECT_GT(bright, 50);
}

// A list that can be dragged (as a scroll view): its drags take presses from the buttons on it.
class DragArea : public ComponentT<DragArea>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begun; }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}
    int begun = 0;
};

// Adds a canvas with one button to the window and lets tests play mouse gestures on it. The canvas
// itself handles drags, as the list under a button would.
class ClickTest : public DesktopWindowTest {
protected:
    void SetUp() override {
        DesktopWindowTest::SetUp();
        // The skip in the base SetUp returns only from that function, so without this check the
        // scene would be built with no window open.
        if (IsSkipped()) return;
        GameObject* canvasGo = GameObject::CreateUI("Canvas");
        canvasGo->AddComponent<CanvasScaler>();  // 1080 x 1920 reference: scale 0.5 in the window
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<GraphicRaycaster>();
        // Sits on the button's parent, so a drag that starts on the button is passed up to it.
        drag = canvasGo->AddComponent<DragArea>();
        GameObject* btn = GameObject::CreateUI("Ok", canvasGo->transform());
        auto* rt = static_cast<RectTransform*>(btn->transform());
        rt->SetSizeDelta({300, 120});
        rt->SetAnchoredPosition({0, -200});
        btn->AddComponent<Image>();
        btn->AddComponent<Button>()->OnClick().AddListener([this] { ++clicks; });
        // The canvas has to be scaled to the window before the button's screen position can be
        // read.
        Frames(2);
        centre = *UITestDriver().ScreenPoint("Canvas/Ok");
    }
    // Presses at the button's centre, moves by the given number of screen pixels and releases
    // there. Present picks up a pushed event at the end of a frame and the next frame handles it,
    // hence two frames per step.
    void Gesture(Vector2 move) {
        PushMouse(SDL_MOUSEBUTTONDOWN, centre);
        Frames(2);
        PushMouse(SDL_MOUSEMOTION, centre + move);
        Frames(2);
        PushMouse(SDL_MOUSEBUTTONUP, centre + move);
        Frames(2);
    }
    int clicks = 0;
    Vector2 centre;
    DragArea* drag = nullptr;
};

TEST_F(ClickTest, TheMouseIsTheFingerWithTheDragThreshold) {
    // At scale 0.5 the canvas centre is (270, 480), and the offset of -200 units moves the button
    // down by 100 pixels to 380.
    EXPECT_NEAR(centre.x, 270, 1);
    EXPECT_NEAR(centre.y, 380, 1);
    Gesture({0, 0});
    EXPECT_EQ(clicks, 1);
    // The pointer moves 5 pixels in all, since 4 and 3 are the sides of a right triangle.
    Gesture({4, 3});  // below the drag threshold: still a click
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(drag->begun, 0);
    // The button reaches 75 pixels to either side of its centre, so the release is still on it.
    // The click is lost to the drag, not to leaving the button.
    Gesture({40, 0});  // a drag takes the press: no click
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(drag->begun, 1);
    PushMouse(SDL_MOUSEBUTTONDOWN, {10, 900});  // elsewhere
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, {10, 900});
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickTest, EscapeIsTheBackKey) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = desktop.WindowId();
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // Polling before the frame lets that same frame see the key. GetKeyDown holds for one frame
    // only, so the next one reports false although no key-up was sent.
    desktop.PollEvents();
    Application::RunFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Application::RunFrame(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

// Writes a preference when the application quits, as game code does.
class QuitListener : public ComponentT<QuitListener> {
public:
    void OnApplicationQuit() override {
        ++quits;
        Preferences::SetInt("saved_on_quit", 7);
    }
    // Static, so the count can be read without the component. It also outlasts a test, which is
    // why the test sets it to 0 first.
    static inline int quits = 0;
};

TEST_F(DesktopWindowTest, ClosingTheWindowQuitsThroughTheApplicationAndSavesThePreferences) {
    QuitListener::quits = 0;
    GameObject::Create("Listener")->AddComponent<QuitListener>();
    int frames = 0;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = desktop.WindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // The count of 300 keeps the loop from running forever if the close event is lost. It does not
    // rise in the round that sees the quit request, because || stops at the first true operand.
    const bool quitSeen = Application::RunRealtime([&] { return Device::QuitRequested() || ++frames > 300; });
    EXPECT_TRUE(quitSeen);
    // The predicate is true on a timeout as well, so the low frame count is what shows that the
    // quit request ended the loop.
    EXPECT_LT(frames, 5);
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(QuitListener::quits, 1);
    // The value is set inside OnApplicationQuit and the test never saves, so the file must be
    // written after the listeners have run.
    EXPECT_NE(testfiles::ReadText(Preferences::FilePath()).find("\"saved_on_quit\": 7"), std::string::npos);
}

TEST_F(DesktopWindowTest, CopiedTextReachesTheDesktopClipboardWhileTheWindowIsOpen) {
    // Includes characters outside ASCII, so the text has to pass through the clipboard as intact
    // UTF-8.
    Device::SetClipboardText("uid 复制 42");
    EXPECT_EQ(Device::ClipboardText(), "uid 复制 42");
    // Asks SDL directly, to show that the text left the engine's own copy. SDL allocates the
    // string and the caller releases it with SDL_free.
    char* host = SDL_GetClipboardText();
    ASSERT_NE(host, nullptr);
    EXPECT_STREQ(host, "uid 复制 42");
    SDL_free(host);
    // TearDown closes the platform again, so a second Close must be harmless.
    desktop.Close();
    Device::SetClipboardText("after close");  // the window is gone: kept in memory only
    EXPECT_EQ(Device::ClipboardText(), "after close");
}

TEST_F(DesktopWindowTest, TheScreenFollowsTheWindowSizeWithBars) {
    SDL_Window* w = SDL_GetWindowFromID(desktop.WindowId());
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 800, 960);
    // The X server applies a new size some time later, so this waits up to 50 rounds of at least
    // 10 ms. The screen stays 540 wide in an 800 x 960 window, so the left bar is the sign of
    // success.
    for (int i = 0; i < 50 && Device::ScreenWidth() == 540 && desktop.Viewport().X() == 0; ++i) {
        SDL_Delay(10);
        Frames(1);
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww != 800) GTEST_SKIP() << "the X server kept the window at " << ww << " x " << wh;
    EXPECT_EQ(Device::ScreenHeight(), 960);
    EXPECT_EQ(Device::ScreenWidth(), 540);
    // The bars share the spare width: (800 - 540) / 2 = 130.
    EXPECT_EQ(desktop.Viewport().X(), 130);
    // 360 x 640 has the same 9:16 shape as the design, so the screen fills the window without bars
    // and its width does change.
    SDL_SetWindowSize(w, 360, 640);
    for (int i = 0; i < 50 && Device::ScreenWidth() != 360; ++i) {
        SDL_Delay(10);
        Frames(1);
    }
    EXPECT_EQ(Device::ScreenWidth(), 360);
    EXPECT_EQ(Device::ScreenHeight(), 640);
    EXPECT_EQ(Device::SafeArea(), (Rect{0, 0, 360, 640}));  // the safe area follows the screen
}

// Uses plain TEST because the mixer needs no window, only an audio device, and resets the
// application itself.
TEST(MixerAudioTest, SourcesGetChannelsWhilePlaying) {
    Application::Reset();
    AudioClipRegistry::Register("click", 0.1f);
    AudioClipRegistry::Register("music", 30);
    MixerAudio mixer;
    if (!mixer.IsOpen()) GTEST_SKIP() << "no audio device (SDL_AUDIODRIVER=dummy gives one)";
    GameObject* go = GameObject::Create("Speaker");
    auto* sfx = go->AddComponent<AudioSource>();
    // Keeps the source silent until Play is called, so the channel counts below follow from
    // explicit calls alone.
    sfx->SetPlayOnAwake(false);
    ASSERT_TRUE(sfx->SetClip("click"));
    sfx->Play();
    EXPECT_EQ(mixer.PlayingSources(), 1u);
    sfx->Stop();
    EXPECT_EQ(mixer.PlayingSources(), 0u);
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetPlayOnAwake(false);
    music->SetClip("music");
    music->SetLoop(true);
    music->Play();
    sfx->Play();
    EXPECT_EQ(mixer.PlayingSources(), 2u);
    music->gameObject()->SetActive(false);  // disabling stops it
    EXPECT_EQ(mixer.PlayingSources(), 1u);
    Application::Reset();
    // The registry is shared by the whole process, so the clips are removed for later tests.
    AudioClipRegistry::Clear();
    const std::vector<uint8_t> wav = MixerAudio::MakeClip("click", 0.1f, false);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // A WAV header of 44 bytes is followed by two bytes per sample: 0.1 s at 22050 samples per
    // second is 2205 samples, so 44 + 4410 = 4454 bytes.
    EXPECT_EQ(wav.size(), 44u + 2 * static_cast<size_t>(0.1f * 22050));
}

}  // namespace
