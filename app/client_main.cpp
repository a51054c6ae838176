// The client, headless: loads the first scene, whose start-up object runs the start-up modules and
// hands the program over to the game side's entry object.
//
//   client [--max-seconds N]     give up (exit code 2) when start-up has not ended after N seconds
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BaseLib/HotfixInit/HotFixManager.h"
#include "BaseLib/Utils/Logger.h"
#include "ClientStartup.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

// Stands in for the game side until it exists: reports the hand-over and ends the run.
class HandOverEntry : public BaseLib::HotfixBaseEntry {
public:
    void OnCreated() override { BaseLib::Logger::Log("client: the game side's entry object is created"); }
    void OnFirstFrame() override {
        engine::Log::Info("client: start-up complete, the program is handed over to the game side");
        engine::Device::Quit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    double maxSeconds = 30;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max-seconds") == 0 && i + 1 < argc) maxSeconds = std::atof(argv[++i]);
    }
    engine::Log::SetMainThread();
    engine::Time::SetTargetFrameRate(60);
    BaseLib::HotFixManager::SetEntryFactory([] { return std::make_unique<HandOverEntry>(); });
    engine::SceneManager::AddScene("Start", client::BuildStartScene);
    if (!engine::SceneManager::LoadScene("Start")) {
        engine::Log::Error("client: the first scene cannot be loaded");
        return 1;
    }
    bool ended = engine::Application::RunRealtime(
        [&] { return engine::Device::QuitRequested() || engine::Time::UnscaledTime() > maxSeconds; });
    if (!engine::Device::QuitRequested()) {
        engine::Log::Error("client: start-up did not end in time");
        return 2;
    }
    engine::Log::Info("client: exiting");
    return ended ? 0 : 1;
}
