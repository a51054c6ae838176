/*
 * Runs reports and the analytics model through a file-backed provider, then parses the written
 * lines back as JSON and compares their properties. An event goes from Report::Build through
 * AddProperties and Track to the provider, gathering the common properties and a per-name count
 * kept in the saved record on the way. The report pool, the saved record and the track id are
 * shared static state, so the cases depend on the fixture's resets and on whether LoadRecord has
 * run.
 */
#include "Hotfix/Data/Analytics/Report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/SDK/FileAnalyticsProvider.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "Hotfix/Data/Analytics/AnalyticsModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "engine/FrameLoop/Application.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace {

using namespace Hotfix;
using nlohmann::json;

// The reset runs on both sides of a case because the managers are singletons: a count or track id
// left by one case would shift the exact numbers expected in the next.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        BaseLib::DeviceUtil::SetOpenId("player-7");
        // The provider writes inside this case's temporary folder, so Events() reads back only
        // what this case sent.
        BaseLib::MiniGameSDK::Instance().SetProvider(std::make_unique<BaseLib::FileAnalyticsProvider>(dir / "a.jsonl"));
    }
    void TearDown() override { Reset(); }
    void Reset() {
        ServerDataManager::ResetForTests();
        LocalDataManager::ResetForTests();
        AnalyticsModel::ResetForTests();
        AnalyticsModel::ResetIdForTests();
        AnalyticsModel::SetUserLevelSource(nullptr);
        BaseLib::DeviceUtil::ResetForTests();
        engine::Application::Reset();
    }
    // The saved record is loaded (as at log-in), with the top chapter `maxLevel`.
    void LoadRecord(int maxLevel) {
        ServerDataManager::Instance().Init("{\"UserData\":{\"maxLevel\":" + std::to_string(maxLevel) + "}}");
    }
    // Expects one complete JSON object per line; json::parse throws on a malformed or blank line,
    // which fails the case.
    std::vector<json> Events() {
        std::vector<json> out;
        std::istringstream in(testfiles::ReadText(dir / "a.jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }

    testfiles::TempFolder dir;
};

TEST_F(ReportTest, TrackAddsTheCommonPropertiesAndCountsEachEventInTheRecord) {
    Report::Build("item_get").AddProperties("num", 3).Track();  // before log-in: nothing counted
    LoadRecord(6);
    Report::Build("item_get").AddProperties("num", 4).Track();
    Report::Build("item_get").Track();
    BaseLib::AnalyticsProperties given{{"placement", std::string("shop")}};
    Report::Build("item_cost", &given).Track();

    auto e = Events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]["properties"], json::parse(R"({"num":3,"trigger_num":0,"reach_level":-1,"user_id":"player-7"})"));
    EXPECT_EQ(e[1]["properties"], json::parse(R"({"num":4,"trigger_num":1,"reach_level":6,"user_id":"player-7"})"));
    // The count goes by event name: the second item_get after log-in gives 2, while the first
    // item_cost below starts again at 1.
    EXPECT_EQ(e[2]["properties"]["trigger_num"], 2);
    EXPECT_EQ(e[3]["properties"], json::parse(R"({"placement":"shop","trigger_num":1,"reach_level":6,"user_id":"player-7"})"));
    const auto& triggers = LocalDataManager::Instance().GuideData->eventTrigger;
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0].name, "item_get");
    EXPECT_EQ(triggers[0].times, 2);
}

TEST_F(ReportTest, ReportsComeBackFromThePoolEmptyWithTheirSubReports) {
    Report& first = Report::Build("a");
    first.AddProperties("x", 1);
    first.Track();
    Report& again = Report::Build("b", nullptr);
    // Track hands the report back to the pool, so the next Build may return the same object under
    // another name. A reference kept past Track must not be used as the old report.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.Name(), "b");
    EXPECT_TRUE(again.Properties().empty());

    Report& sub = Report::Build("detail");
    // What the pool holds while both are out (earlier tests of the program may have filled it).
    const size_t pool = Report::PoolSize();
    again.AddReport(sub);
    sub.AddProperties("late", 2);  // the parent sends the sub-report's map as it is at Track
    testsupport::LogCapture log;
    again.AddProperties("x", 1).AddProperties("x", 2);
    EXPECT_EQ(log.CountErrors("already holds \"x\""), 1);
    again.Track();
    EXPECT_EQ(Report::PoolSize(), pool + 2);  // both went back
    auto e = Events();
    EXPECT_EQ(e.back()["properties"]["detail"], json::parse(R"({"late":2})"));
    // The first value of a repeated key stays: the second AddProperties logs an error and 2 is
    // dropped.
    EXPECT_EQ(e.back()["properties"]["x"], 1);
}

TEST_F(ReportTest, AnalyticsModelNumbersMapsAndAddsTheUserLevelOnceTheUserModelRuns) {
    BaseLib::AnalyticsProperties a, b;
    AnalyticsModel::Instance().Track("e", a);
    std::optional<int32_t> level;
    AnalyticsModel::SetUserLevelSource([&] { return level; });
    // The source captures level by reference, so this assignment is what the next Track reads.
    level = 4;
    AnalyticsModel::Instance().Track("e", b);
    // any_cast needs the exact stored type, so these lines also pin the values to int32_t.
    EXPECT_EQ(std::any_cast<int32_t>(a["track_id"]), 1);
    EXPECT_FALSE(a.count("user_level"));
    EXPECT_EQ(std::any_cast<int32_t>(b["track_id"]), 2);
    EXPECT_EQ(std::any_cast<int32_t>(b["user_level"]), 4);
}

}  // namespace
