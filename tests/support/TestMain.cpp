#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetMainThread();
    // Keep test output readable: only errors are echoed; tests read the log through listeners.
    engine::Log::SetEchoLevel(engine::LogType::Error);
    // Tests never read or write the player's own data folder (a record left there by a real run
    // would change what a fixture without its own folder sees): every test process gets a fresh
    // data folder of its own, removed at the end.
    std::string folder = (std::filesystem::temp_directory_path() / "lb-test-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "tests: no temporary data folder could be made\n");
        return 1;
    }
    setenv("LB_DATA_DIR", folder.c_str(), 1);
    engine::Paths::ResetToDefaults();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
