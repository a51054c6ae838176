// The desktop platform: the engine's scene seen in an SDL2 window and played with the mouse, beside
// the headless default. Opening it
//   - opens a resizable window (540 x 960 unless set) whose phone screen is the largest rectangle of
//     the 1080 x 1920 design aspect in it (ScreenViewport); Device's screen size follows the window
//     (the safe area follows the screen, as it is not set);
//   - installs the frame presenter of Application::RunRealtime: after each real-time frame the frame
//     is drawn (DrawListBuilder -> SdlFrameRenderer) and presented with vertical sync when the
//     display offers it (else the loop paces to the target frame rate), then the window's events
//     are read for the next frame;
//   - feeds input: the left mouse button is the finger (pointer 0: press, drag, release through
//     engine::Input and so the event system with its drag threshold; a press in the bars around the
//     screen is ignored; leaving focus while pressed cancels the touch), the wheel scrolls, Escape is
//     the back key (Input::GetKeyDown(KeyCode::Escape)), typed text and the editing keys go to input
//     fields; focus and minimising become the application's focus and pause;
//   - makes closing the window quit as a phone does: Device::Quit, whose handler (installed here,
//     also for a quit the game asks) runs Application::Quit (OnApplicationQuit everywhere, which ends
//     RunRealtime) and then saves the preferences;
//   - plays the audio sources' requests through MixerAudio (unless switched off).
// Close (or the destructor) undoes all of it. One platform at a time; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Desktop/DrawList.h"
#include "engine/Desktop/ScreenViewport.h"

namespace engine {

class DesktopPlatform {
public:
    struct Options {
        int windowWidth = 540;
        int windowHeight = 960;
        std::string title;  // empty: Device::ProductName()
        bool vsync = true;
        bool sound = true;
    };

    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // False (logged, nothing installed) when there is no display or the window cannot be made, or
    // another platform is open.
    bool Open(const Options& options);
    bool Open() { return Open(Options{}); }
    void Close();
    bool IsOpen() const;

    // The presenter's work, callable directly (tests, benchmarks): draws the current state,
    // presents it, then reads the window's events. True when the present waited for vertical sync.
    bool Present();
    // Reads the window's events now.
    void PollEvents();
    // Draws the current state (as the last frame showed it) and writes the screen's pixels as a
    // PNG file; false (logged) when that fails.
    bool SaveScreenshot(const std::string& path);

    // The figures of the last drawn frame.
    DrawStats LastStats() const;
    const ScreenViewport& Viewport() const;
    // The SDL id of the window (for events made by tests).
    uint32_t WindowId() const;
    bool HasVsync() const;

    // The open platform, nullptr when none.
    static DesktopPlatform* Current();

private:
    struct Impl;
    void UpdateViewport();
    void Draw();
    std::unique_ptr<Impl> m;
};

}  // namespace engine
