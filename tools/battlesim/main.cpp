// battlesim: plays one battle scenario headless and prints its event log and hash.
//
//   battlesim SCENARIO.json [--content DIR] [--seed N] [--quiet]
//
// DIR is the built content folder (default: <this program's folder>/../content). --seed replaces the
// scenario's seed. --quiet prints only the summary. Exit status: 0 when the battle ended (victory,
// defeat, disposed or timed out) and left nothing running, 1 when something was left, 2 for bad
// arguments, a bad scenario or content that does not open.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/Platform/Paths.h"
#include "tools/battlesim/lib/BattleHarness.h"

int main(int argc, char** argv) {
    std::string scenarioFile;
    std::string content = (std::filesystem::path(engine::Paths::ExecutableDirectory()) / ".." / "content").string();
    bool quiet = false;
    bool seedGiven = false;
    uint32_t seed = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            std::string v = argv[++i];
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size()) {
                std::fprintf(stderr, "battlesim: --seed needs a number from 0 to 4294967295\n");
                return 2;
            }
            seedGiven = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (scenarioFile.empty() && !a.empty() && a[0] != '-') {
            scenarioFile = a;
        } else {
            std::fprintf(stderr, "usage: battlesim SCENARIO.json [--content DIR] [--seed N] [--quiet]\n");
            return 2;
        }
    }
    if (scenarioFile.empty()) {
        std::fprintf(stderr, "usage: battlesim SCENARIO.json [--content DIR] [--seed N] [--quiet]\n");
        return 2;
    }
    std::string error;
    auto scenario = battlesim::Scenario::Load(scenarioFile, error);
    if (!scenario) {
        std::fprintf(stderr, "battlesim: %s\n", error.c_str());
        return 2;
    }
    if (seedGiven) scenario->seed = seed;
    if (!battlesim::BattleHarness::StartUp(content, error)) {
        std::fprintf(stderr, "battlesim: %s\n", error.c_str());
        return 2;
    }
    int status = 0;
    {
        battlesim::BattleHarness harness(std::move(*scenario));
        auto outcome = harness.Run();
        if (!quiet)
            for (const auto& line : harness.Log().Lines()) std::printf("%s\n", line.c_str());
        std::printf("%s", fmt::format("outcome: {} after {:.2f} s ({} steps)\nhash: {}\nclean: {}\n",
                                      battlesim::BattleHarness::OutcomeName(outcome), harness.RunTime(),
                                      harness.Steps(), harness.Log().HashText(),
                                      harness.Clean() ? "yes" : "no (" + harness.CleanReport() + ")")
                                  .c_str());
        if (outcome == battlesim::BattleHarness::Outcome::Failed) status = 2;
        else if (!harness.Clean()) status = 1;
    }
    battlesim::BattleHarness::ShutDown();
    return status;
}
