/*
 * Checks which Logger calls reach the engine log, at what level and with what text. A LogCapture
 * in the fixture records what is written, and the tests compare its entries with the expected
 * ones. The static switch EnableLog silences plain, coloured and warning messages but not errors.
 * The templated calls turn their value into text first, by the rules that ToText shows.
 */
#include "BaseLib/Utils/Logger.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace {

using BaseLib::Logger;
using engine::LogType;

struct Streamable {
    int v;
};
// Stands in the same namespace as Streamable, so that argument-dependent lookup can find it from
// inside a template of another namespace.
std::ostream& operator<<(std::ostream& os, const Streamable& s) { return os << "S(" << s.v << ")"; }

// Has no stream operator, which makes it the case for the fallback of ToText.
struct Opaque {};

class LoggerTest : public ::testing::Test {
protected:
    // The switch is static, so its state would otherwise carry over into the next test.
    void TearDown() override { Logger::EnableLog = true; }
    BaseLibTest::LogCapture log;
};

TEST_F(LoggerTest, EverySwitchAndLevel) {
    struct Case {
        const char* name;
        std::function<void()> call;
        LogType level;
        bool writtenWhenOff;
    };
    const std::vector<Case> cases = {
        {"Log", [] { Logger::Log("m"); }, LogType::Log, false},
        {"LogWarning", [] { Logger::LogWarning("m"); }, LogType::Warning, false},
        {"LogError", [] { Logger::LogError("m"); }, LogType::Error, true},
        {"LogBlue", [] { Logger::LogBlue("m"); }, LogType::Log, false},
        {"LogGreen", [] { Logger::LogGreen("m", true); }, LogType::Log, false},
        {"LogYellow", [] { Logger::LogYellow("m"); }, LogType::Log, false},
        {"LogPurple", [] { Logger::LogPurple("m", true); }, LogType::Log, false},
        {"LogMagenta", [] { Logger::LogMagenta("m"); }, LogType::Log, false},
        {"Log(color)", [] { Logger::Log("#FF00FF", "m", true); }, LogType::Log, false},
        {"Log<T>", [] { Logger::Log(std::string("m")); }, LogType::Log, false},
        {"LogError<T>", [] { Logger::LogError(Streamable{1}); }, LogType::Error, true},
        {"LogMagenta<T>", [] { Logger::LogMagenta(7, true); }, LogType::Log, false},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            // Entries of the previous call must go first, because the check below counts exactly
            // one or none.
            log.Clear();
            Logger::EnableLog = on;
            c.call();
            const auto entries = log.Entries();
            const bool expectWritten = on || c.writtenWhenOff;
            // An ASSERT, not an EXPECT: entries[0] below must not be read when nothing was
            // written.
            ASSERT_EQ(entries.size(), expectWritten ? 1u : 0u) << c.name << (on ? " on" : " off");
            if (expectWritten) {
                EXPECT_EQ(entries[0].type, c.level) << c.name;
                EXPECT_FALSE(entries[0].text.empty()) << c.name;
            }
        }
    }
}

// The colour and the flag leave no trace in the written text: no markup is put around the message.
TEST_F(LoggerTest, ColouredVariantsWriteThePlainMessage) {
    Logger::LogBlue("a", true);
    Logger::LogMagenta("b");
    Logger::Log("#00FF00", "c", true);
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "a");
    EXPECT_EQ(entries[1].text, "b");
    EXPECT_EQ(entries[2].text, "c");
}

TEST_F(LoggerTest, TextFormsOfValues) {
    EXPECT_EQ(Logger::ToText("text"), "text");
    EXPECT_EQ(Logger::ToText(std::string("中文")), "中文");
    EXPECT_EQ(Logger::ToText(42), "42");
    EXPECT_EQ(Logger::ToText(1.5f), "1.5");
    EXPECT_EQ(Logger::ToText(Streamable{3}), "S(3)");
    // Without a stream operator the text has to contain the type's name; what stands around the
    // name is left open.
    EXPECT_NE(Logger::ToText(Opaque{}).find("Opaque"), std::string::npos);

    Logger::Log(12);
    Logger::LogWarning(Streamable{2});
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "12");
    EXPECT_EQ(entries[1].text, "S(2)");
}

TEST_F(LoggerTest, CallableFromAnotherThread) {
    std::thread t([] { Logger::Log("from worker"); });
    // Joining first makes sure the worker's call has returned before the capture is read.
    t.join();
    EXPECT_EQ(log.CountOf("from worker"), 1);
    engine::Log::DispatchMainThread();  // leave no queued message behind
}

}  // namespace
