// Shared by the asset-loading tests: driving routines that hop to worker threads to their end on
// the virtual clock, and small packages and components.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/ComponentT.h"
#include "engine/Content/ContentPackageWriter.h"
#include "engine/Routines/Routines.h"
#include "engine/Routines/Task.h"

namespace assettest {

// Runs frames until the task is done: before each frame, waits for the worker threads, so that
// their returns to the main thread resume in that frame. Nothing sleeps.
template <class T>
bool RunUntilDone(const engine::Task<T>& task, int maxFrames = 200) {
    for (int i = 0; i < maxFrames && !task.IsDone(); ++i) {
        engine::Routines::WaitForWorkers();
        engine::Application::RunFrame(engine::Application::kDefaultFrameDelta);
    }
    return task.IsDone();
}

// The same for a condition.
template <class F>
bool RunUntil(F&& done, int maxFrames = 200) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        engine::Routines::WaitForWorkers();
        engine::Application::RunFrame(engine::Application::kDefaultFrameDelta);
    }
    return done();
}

struct AssetEntry {
    std::string path;
    engine::AssetKind kind = engine::AssetKind::Text;
    std::string bytes;
};

inline void WritePackage(const std::filesystem::path& file, const std::string& name, const std::vector<AssetEntry>& assets) {
    engine::ContentPackageWriter writer(name);
    for (const auto& a : assets) ASSERT_TRUE(writer.Add(a.path, a.kind, a.bytes)) << a.path;
    ASSERT_TRUE(writer.Write(file));
}

// A component that counts its wake-ups (registered as "AssetTestProbe").
class Probe : public engine::ComponentT<Probe> {
public:
    static inline int awakes = 0;
    static inline int destroys = 0;
    int value = 0;

protected:
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

}  // namespace assettest
