/*
 * Runs one SDL window for the engine. Open builds the window, renderer and audio, records itself
 * as the open platform and then installs the presenter and handlers; Close takes them down.
 * Present is the frame's path: it builds the draw list from the scene, renders and shows it, then
 * turns pending SDL events into input, focus and quit calls, which the next frame sees. The
 * viewport ties the two halves together: it places the drawing and maps mouse positions back, so
 * it must follow the window's size changes.
 */
#include "engine/Desktop/DesktopPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include "engine/Desktop/DrawListBuilder.h"
#include "engine/Desktop/MixerAudio.h"
#include "engine/Desktop/SdlFrameRenderer.h"
#include "engine/Desktop/SpriteSheet.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Preferences.h"

namespace engine {

namespace {
// Holds the open platform, or null. Returned by reference so that Open and Close can assign it.
DesktopPlatform*& OpenPlatform() {
    static DesktopPlatform* open = nullptr;
    return open;
}

constexpr int kFingerId = 0;
// 20 presents span 19 intervals, which is why the mean divides by one less.
constexpr int kTimedPresents = 20;
constexpr double kFastestRefresh = 1.0 / 250;  // seconds per frame of the fastest display
}  // namespace

struct DesktopPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlFrameRenderer> frame;
    std::unique_ptr<MixerAudio> audio;
    DrawListBuilder builder;
    DrawList list;
    SpriteSheet sheet;
    ScreenViewport viewport;
    DrawStats stats;
    bool vsync = false;
    // Some renderers (the software one) report vertical sync without waiting: the first presents
    // are timed, and presents far faster than any display count as no sync (the loop then paces).
    int timedPresents = 0;
    Uint64 firstPresent = 0;
    // True while an accepted left press is held; decides whether motion is a drag and whether a
    // release counts.
    bool pressed = false;
    std::vector<uint8_t> pixels;
};

DesktopPlatform::DesktopPlatform() : m(std::make_unique<Impl>()) {}

DesktopPlatform::~DesktopPlatform() { Close(); }

DesktopPlatform* DesktopPlatform::Current() { return OpenPlatform(); }

bool DesktopPlatform::IsOpen() const { return m->window != nullptr; }

bool DesktopPlatform::Open(const Options& options) {
    if (OpenPlatform()) {
        Log::Error("Desktop: a window is open already");
        return false;
    }
    // SDL reads this hint when a texture is created, so it is set before there are any; "1" asks
    // for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(fmt::format("Desktop: no display for the window ({})", SDL_GetError()));
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    const std::string title = options.title.empty() ? Device::ProductName() : options.title;
    m->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(options.windowWidth, 1), std::max(options.windowHeight, 1),
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m->window) {
        const Uint32 sync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_ACCELERATED | sync);
        // Software fallback; whether there is sync is read back from the renderer below, not taken
        // from the options.
        if (!m->renderer) m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m->window || !m->renderer) {
        // The error text is logged before the cleanup, as further SDL calls may replace it.
        Log::Error(fmt::format("Desktop: the window cannot be made ({})", SDL_GetError()));
        if (m->window) SDL_DestroyWindow(m->window);
        // A null window makes IsOpen false and the destructor's Close a no-op.
        m->window = nullptr;
        IMG_Quit();
        SDL_Quit();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m->renderer, &info);
    m->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    m->frame = std::make_unique<SdlFrameRenderer>(m->renderer);
    if (options.sound) m->audio = std::make_unique<MixerAudio>();
    // Recorded after the last failure exit, so a failed Open leaves the slot free for another
    // platform.
    OpenPlatform() = this;
    UpdateViewport();
    SDL_StartTextInput();
    // The presenter captures this object, so Close has to remove it before the object dies; the
    // destructor calls Close.
    Application::SetFramePresenter([this] { return Present(); });
    Device::SetQuitHandler([] {
        Application::Quit();
        Preferences::Save();
    });
    // What the game copies reaches the desktop's clipboard (the account id of the settings).
    Device::SetClipboardHandler([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(fmt::format("Desktop: the clipboard refused the text: {}", SDL_GetError()));
    });
    Log::Info(fmt::format("Desktop: window {} x {} ({} renderer{}, font {})", options.windowWidth, options.windowHeight,
                          info.name ? info.name : "?", m->vsync ? ", vsync" : "",
                          m->frame->Text().FontPath().empty() ? "none" : m->frame->Text().FontPath()));
    return true;
}

void DesktopPlatform::Close() {
    // The window pointer is the open flag, so closing twice or after a failed Open does nothing.
    if (!m->window) return;
    Application::SetFramePresenter({});
    Device::SetQuitHandler({});
    Device::SetClipboardHandler({});
    m->audio.reset();
    // The frame renderer was built on m->renderer and goes before it; that renderer in turn goes
    // before its window.
    m->frame.reset();
    m->sheet.Clear();
    SDL_StopTextInput();
    SDL_DestroyRenderer(m->renderer);
    SDL_DestroyWindow(m->window);
    m->renderer = nullptr;
    m->window = nullptr;
    m->pressed = false;
    IMG_Quit();
    SDL_Quit();
    if (OpenPlatform() == this) OpenPlatform() = nullptr;
}

void DesktopPlatform::UpdateViewport() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(m->window, &ww, &wh);
    // On high-density displays the output has more pixels than the window has units (540 x 960
    // units may be 1080 x 1920 pixels). If the output size cannot be read, both are taken as
    // equal.
    if (SDL_GetRendererOutputSize(m->renderer, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    m->viewport.Resize(ww, wh, dw, dh);
    Device::SetScreenSize(m->viewport.Width(), m->viewport.Height());
}

void DesktopPlatform::Draw() {
    m->builder.Build(m->list, m->sheet);
    m->stats = m->list.Stats();
    m->frame->Draw(m->list, m->sheet, m->viewport.X(), m->viewport.Y(), m->viewport.Width(), m->viewport.Height());
}

bool DesktopPlatform::Present() {
    if (!m->window) return false;
    Draw();
    SDL_RenderPresent(m->renderer);
    if (m->vsync && m->timedPresents < kTimedPresents) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The count is raised inside the test: the first present stores the start, and the 20th,
        // now counted as 20, evaluates. 19 ms in total makes 1 ms per frame, under the limit of 4
        // ms, so sync is taken as absent. The frame's own work is part of the time, so a mean this
        // short cannot include a real wait.
        if (m->timedPresents++ == 0) {
            m->firstPresent = now;
        } else if (m->timedPresents == kTimedPresents) {
            const double perFrame = static_cast<double>(now - m->firstPresent) / static_cast<double>(SDL_GetPerformanceFrequency()) /
                                    (kTimedPresents - 1);
            if (perFrame < kFastestRefresh) {
                m->vsync = false;
                Log::Info("Desktop: the renderer does not wait for the display; frames are paced instead");
            }
        }
    }
    PollEvents();
    return m->vsync;
}

void DesktopPlatform::PollEvents() {
    if (!m->window) return;
    const uint32_t id = SDL_GetWindowID(m->window);
    SDL_Event e;
    // The window is tested before each event, so the loop ends once something called from it has
    // closed the platform.
    while (m->window && SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Device::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != id) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Device::Quit(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateViewport(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (m->pressed) Input::FeedPointerCancel(kFingerId);
                        // Cleared so that the button's later release is ignored.
                        m->pressed = false;
                        Application::SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: Application::SetPaused(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN: {
                // A second press while one is held is dropped, which keeps downs and ups paired.
                if (e.button.button != SDL_BUTTON_LEFT || m->pressed) break;
                const Vector2 p = m->viewport.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(m->viewport.Width()) ||
                    p.y > static_cast<float>(m->viewport.Height()))
                    break;  // in the bars beside the screen
                m->pressed = true;
                Input::FeedPointerDown(kFingerId, p);
                break;
            }
            case SDL_MOUSEMOTION: {
                const Vector2 p = m->viewport.WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // A drag goes on outside the screen area: unlike the press, its positions are not
                // bounds-checked.
                if (m->pressed) Input::FeedPointerMove(kFingerId, p);
                else Input::FeedMousePosition(p);
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                // A release whose press was not accepted, such as one begun in the bars, has no
                // finger to lift.
                if (e.button.button != SDL_BUTTON_LEFT || !m->pressed) break;
                m->pressed = false;
                Input::FeedPointerUp(kFingerId, m->viewport.WindowToScreen(static_cast<float>(e.button.x),
                                                                          static_cast<float>(e.button.y)));
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::FeedScroll({e.wheel.preciseX, e.wheel.preciseY});
                break;
            case SDL_TEXTINPUT:
                Input::FeedText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // SDL repeats key-down events while a key is held and repeats are not filtered, so
                // holding Backspace keeps feeding it.
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE: case SDLK_AC_BACK: Input::FeedKey(KeyCode::Escape); break;
                    case SDLK_BACKSPACE: Input::FeedKey(KeyCode::Backspace); break;
                    case SDLK_RETURN: case SDLK_KP_ENTER: Input::FeedKey(KeyCode::Return); break;
                    case SDLK_DELETE: Input::FeedKey(KeyCode::Delete); break;
                    case SDLK_LEFT: Input::FeedKey(KeyCode::LeftArrow); break;
                    case SDLK_RIGHT: Input::FeedKey(KeyCode::RightArrow); break;
                    default: break;
                }
                break;
            default:
                break;
        }
    }
}

bool DesktopPlatform::SaveScreenshot(const std::string& path) {
    if (!m->window) {
        Log::Error("Desktop: no window to take a screenshot of");
        return false;
    }
    Draw();
    const int w = m->viewport.Width(), h = m->viewport.Height();
    // Read back before the present, after which the back buffer's content is undefined. The file
    // is written only if the read succeeded.
    const bool ok = m->frame->ReadPixels(w, h, m->pixels) && SdlFrameRenderer::WritePng(path, w, h, m->pixels);
    SDL_RenderPresent(m->renderer);
    if (ok) Log::Info(fmt::format("Desktop: screenshot {} ({} x {})", path, w, h));
    return ok;
}

DrawStats DesktopPlatform::LastStats() const { return m->stats; }
const ScreenViewport& DesktopPlatform::Viewport() const { return m->viewport; }
// 0 is not a valid SDL window id, so it can stand for no window.
uint32_t DesktopPlatform::WindowId() const { return m->window ? SDL_GetWindowID(m->window) : 0; }
bool DesktopPlatform::HasVsync() const { return m->vsync; }

}  // namespace engine
