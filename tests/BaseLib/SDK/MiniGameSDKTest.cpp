/*
 * Follows analytics events from MiniGameSDK to whichever provider is installed, and from the file
 * provider into a file with one JSON object per line. A recording provider shows what the SDK
 * passes on and how it logs the result of a start, while the default file provider is checked by
 * reading its file back. MiniGameSDK is a process-wide singleton, so the fixture resets it around
 * each test and sets the data root to a temporary folder first. The later tests drive
 * FileAnalyticsProvider directly, without the singleton.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BaseLib/SDK/FileAnalyticsProvider.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "engine/Support/Args.h"
#include "engine/Platform/Paths.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace {

using BaseLib::AnalyticsInitResult;
using BaseLib::AnalyticsProperties;
using BaseLib::FileAnalyticsProvider;
using BaseLib::IAnalyticsProvider;
using BaseLib::MiniGameSDK;
using nlohmann::json;

// json::parse throws on a malformed or empty line, so a broken file fails the test here instead of
// yielding fewer entries. The newline that ends the last line adds no extra entry, because getline
// stops there.
std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> out;
    std::istringstream in(testfiles::ReadText(path));
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// An analytics SDK that keeps what it was handed.
class RecordingAnalytics final : public IAnalyticsProvider {
public:
    // Keeps the property keys without their values, which is enough to show whether the SDK added
    // fields of its own to the caller's.
    struct Event {
        std::string name;
        std::vector<std::string> keys;
        bool merge;
    };
    explicit RecordingAnalytics(AnalyticsInitResult result) : m_result(std::move(result)) {}
    // Answers before it returns, so a test can check the log lines of MiniGameSDK::Init straight
    // after the call, with no frames to run.
    void Initialize(std::function<void(const AnalyticsInitResult&)> onInitialized) override {
        if (onInitialized) onInitialized(m_result);
    }
    void TrackDesignEvent(const std::string& name, const AnalyticsProperties& fields, bool merge) override {
        Event e{name, {}, merge};
        for (const auto& kv : fields) e.keys.push_back(kv.first);
        events.push_back(e);
    }
    std::vector<Event> events;

private:
    AnalyticsInitResult m_result;
};

class MiniGameSDKTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataRoot(m_tmp.Path());
        MiniGameSDK::ResetForTests();
    }
    // Both resets run while the temporary folder still exists, since m_tmp is destroyed with the
    // fixture, after TearDown.
    void TearDown() override {
        MiniGameSDK::ResetForTests();
        engine::Paths::ResetToDefaults();
    }
    std::string FileInDataRoot() const { return m_tmp / FileAnalyticsProvider::kFileName; }
    testfiles::TempFolder m_tmp;
};

TEST_F(MiniGameSDKTest, EventsBecomeOneJsonLineEachInTheDataRootFile) {
    MiniGameSDK::Instance().Init();
    AnalyticsProperties props{{"placement", std::string("shop")}, {"param", std::string("3")}};
    MiniGameSDK::Instance().TrackEvent("RV_click", props);
    props.clear();  // the caller reuses its map
    props["trigger_num"] = int32_t{2};
    props["reach_level"] = int32_t{7};
    props["user_id"] = std::string("abc");
    MiniGameSDK::Instance().TrackEvent("RV_click", props);

    const auto lines = ReadLines(FileInDataRoot());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "RV_click");
    // The first line still has the old values although the map was cleared and refilled, so an
    // event does not depend on the caller's map once TrackEvent has returned.
    EXPECT_EQ(lines[0]["properties"], (json{{"placement", "shop"}, {"param", "3"}}));
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    EXPECT_EQ(lines[1]["properties"], (json{{"trigger_num", 2}, {"reach_level", 7}, {"user_id", "abc"}}));
}

TEST_F(MiniGameSDKTest, EventsGoToTheInstalledSdkWithoutMergingGlobalFields) {
    auto rec = std::make_unique<RecordingAnalytics>(AnalyticsInitResult{true, "", "ab", "v1"});
    // The raw pointer is taken before ownership moves to the SDK, and is valid only as long as the
    // SDK keeps this provider.
    auto* r = rec.get();
    MiniGameSDK::Instance().SetProvider(std::move(rec));
    MiniGameSDK::Instance().TrackEvent("level_end", {{"level", int32_t{3}}});
    // UserSet and ActiveReport must not show up as design events, so the count below stays at one.
    MiniGameSDK::Instance().UserSet({{"x", 1}});
    MiniGameSDK::Instance().ActiveReport();
    ASSERT_EQ(r->events.size(), 1u);
    EXPECT_EQ(r->events[0].name, "level_end");
    EXPECT_EQ(r->events[0].keys, (std::vector<std::string>{"level"}));
    EXPECT_FALSE(r->events[0].merge);
}

TEST_F(MiniGameSDKTest, InitLogsAFailedStartAsAnErrorAndAGoodOneAsNewsAndAFailedStartStillTakesEvents) {
    {
        // Each block has its own capture. With a shared one, the "started" message of this block
        // would break the zero count of the next.
        testsupport::LogCapture log;
        MiniGameSDK::Instance().SetProvider(
            std::make_unique<RecordingAnalytics>(AnalyticsInitResult{true, "", "ab-7", "variant-2"}));
        MiniGameSDK::Instance().Init();
        EXPECT_EQ(log.CountOf("MiniGameSDK.Init() => the analytics SDK started"), 1);
        EXPECT_EQ(log.CountOf("MiniGameSDK.Init() => A/B testing id: ab-7"), 1);
        EXPECT_EQ(log.CountOf("MiniGameSDK.Init() => A/B testing variant id: variant-2"), 1);
        EXPECT_EQ(log.CountErrors(""), 0);  // ordinary news is not an error
        EXPECT_EQ(log.CountContaining("failed"), 0);
    }
    {
        testsupport::LogCapture log;
        auto rec = std::make_unique<RecordingAnalytics>(AnalyticsInitResult{false, "no network", "", ""});
        auto* r = rec.get();
        MiniGameSDK::Instance().SetProvider(std::move(rec));
        MiniGameSDK::Instance().Init();
        EXPECT_EQ(log.CountErrors("the analytics SDK failed to start: no network"), 1);
        EXPECT_EQ(log.CountContaining("started"), 0);
        // A failed start does not close the provider to events: the SDK still passes this one on,
        // and leaves it to the provider what to do with it.
        MiniGameSDK::Instance().TrackEvent("RV_click", {});
        EXPECT_EQ(r->events.size(), 1u);
    }
}

TEST_F(MiniGameSDKTest, FileSinkStartFailsWhenItsFolderCannotBeMade) {
    // A regular file stands where the sink needs a folder, so making the folder fails whatever
    // rights the test runs with.
    testfiles::WriteText(m_tmp / "blocker", "a file, not a folder");
    FileAnalyticsProvider sink(m_tmp / "blocker/analytics.jsonl");
    AnalyticsInitResult got;
    sink.Initialize([&](const AnalyticsInitResult& r) { got = r; });
    EXPECT_FALSE(got.Success);
    EXPECT_FALSE(got.Error.empty());

    testsupport::LogCapture log;
    sink.TrackDesignEvent("RV_click", {}, false);  // cannot be written: logged, no crash
    EXPECT_EQ(log.CountErrors("cannot write to"), 1);
}

// ---- the file sink's value forms

struct ValueCase {
    const char* what;
    std::any value;
    json expected;
    // True when the sink must log that it wrote null because it does not know the type. Values
    // that become null by rule, such as NaN or an empty any, expect no warning.
    bool warns;
};

// A type the sink has no JSON form for. It must turn into null with a warning, without costing the
// rest of the event.
struct Unwritable {};

TEST_F(MiniGameSDKTest, PropertyValuesAreWrittenInTheirJsonForm) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so a detour
    // through double would show up as ...992. The uint64 maximum would likewise go wrong in a
    // signed 64-bit value. JSON has no form for NaN or infinity, hence null. In the last case the
    // list keeps its length: only the unknown element becomes null.
    const std::vector<ValueCase> cases = {
        {"text", std::string("a\nb\"c"), "a\nb\"c", false},
        {"C text", static_cast<const char*>("shop"), "shop", false},
        {"bool", true, true, false},
        {"int32", int32_t{-5}, -5, false},
        {"int64", int64_t{9007199254740993}, 9007199254740993, false},
        {"uint64", std::numeric_limits<uint64_t>::max(), std::numeric_limits<uint64_t>::max(), false},
        {"float", 1.5f, 1.5, false},
        {"double NaN", std::nan(""), nullptr, false},
        {"float infinity", std::numeric_limits<float>::infinity(), nullptr, false},
        {"empty", std::any(), nullptr, false},
        {"nested map", AnalyticsProperties{{"k", int32_t{1}}}, json{{"k", 1}}, false},
        {"list", engine::MakeArgs(1, "x", false), json::array({1, "x", false}), false},
        {"unknown type", Unwritable{}, nullptr, true},
        {"unknown type inside a list", engine::MakeArgs(1, Unwritable{}), json::array({1, nullptr}), true},
    };
    FileAnalyticsProvider sink(m_tmp / "values.jsonl");
    for (const ValueCase& c : cases) {
        // A fresh capture for each case ties a warning to the value that caused it.
        testsupport::LogCapture log;
        sink.TrackDesignEvent("e", {{"v", c.value}}, false);
        EXPECT_EQ(log.CountContaining("is written as null") > 0, c.warns) << c.what;
    }
    const auto lines = ReadLines(m_tmp / "values.jsonl");
    // Lines are matched to cases by index, so a missing or extra line has to stop the test before
    // the loop compares the wrong pairs or reads past the end.
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(lines[i]["properties"]["v"], cases[i].expected) << cases[i].what;
}

TEST_F(MiniGameSDKTest, InvalidUtf8IsReplacedAndANamelessEventIsDropped) {
    FileAnalyticsProvider sink(m_tmp / "bad.jsonl");
    testsupport::LogCapture log;
    sink.TrackDesignEvent("", {{"v", 1}}, false);
    EXPECT_EQ(log.CountErrors("event without a name"), 1);
    // The bytes ff and fe cannot occur in UTF-8, and c3 opens a two-byte sequence that is cut off
    // here. The parser used by ReadLines rejects invalid UTF-8, so a line that parses shows that
    // the key and the value were repaired too, not just the name.
    sink.TrackDesignEvent(std::string("bad\xff"), {{std::string("k\xfe"), std::string("v\xc3")}}, false);
    const auto lines = ReadLines(m_tmp / "bad.jsonl");
    // One line for two calls: the nameless event left nothing in the file.
    ASSERT_EQ(lines.size(), 1u);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which takes the place of
    // the one bad byte.
    EXPECT_EQ(lines[0]["name"], "bad\xEF\xBF\xBD");
}

}  // namespace
