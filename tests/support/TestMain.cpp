#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"
#include "support/TestFiles.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetMainThread();
    // Keep test output readable: only errors are echoed; tests read the log through listeners.
    engine::Log::SetEchoLevel(engine::LogType::Error);
    // Tests never read or write the player's own data folder (a record left there by a real run
    // would change what a fixture without its own folder sees): every test process gets a fresh
    // data folder of its own, removed at the end.
    testfiles::TempFolder data;
    if (data.Path().empty()) {
        std::fprintf(stderr, "tests: no temporary data folder could be made\n");
        return 1;
    }
    setenv("LB_DATA_DIR", data.Path().c_str(), 1);
    engine::Paths::ResetToDefaults();
    return RUN_ALL_TESTS();
}
