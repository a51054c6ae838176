#include <gtest/gtest.h>

#include "engine/Platform/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetMainThread();
    // Keep test output readable: only errors are echoed; tests read the log through listeners.
    engine::Log::SetEchoLevel(engine::LogType::Error);
    return RUN_ALL_TESTS();
}
