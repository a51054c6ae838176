// Brings the battle harness up on the built content (<build>/content, beside the benchmark's
// folder) for a battle benchmark, or ends the program with the reason.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Platform/Paths.h"
#include "tools/battlesim/lib/BattleHarness.h"

inline void StartBattleContent(const char* program) {
    std::string error;
    const std::string content =
        (std::filesystem::path(engine::Paths::ExecutableDirectory()) / ".." / "content").lexically_normal().string();
    if (!battlesim::BattleHarness::StartUp(content, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        std::exit(1);
    }
}
