// A battle run for each test on the built content (<build>/content): the battle brought up by the
// battle harness's start-up, every game-data table of the content loaded, a saved record given as
// text with the models started in the log-in's order, and the battle run installed (the stage's
// slot, the pause seam) with stand-ins for its dialogs (HeadlessDialogs.h). Tests replace single
// tables with their own rows where a rule needs them.
// Steps run as the game stage runs them: the run's Update, then one engine frame of 0.02 s.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "Game/Manager/BattleManager.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/ConfigGenerator.h"
#include "Hotfix/Config/MonsterRefreshConfig.h"
#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Game/HeadlessDialogs.h"
#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Game/Model/GameRun.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/SDK/AdsServices.h"
#include "Game/Manager/SkeletonResPool.h"
#include "Hotfix/Stage/StageServices.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Math/Random.h"
#include "engine/Platform/Paths.h"
#include "engine/Routines/Routines.h"
#include "support/LoggedInModels.h"
#include "tools/battlesim/lib/BattleHarness.h"

namespace runtest {

using Hotfix::GameModel;

class RunFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr uint32_t kSeed = 7;

    void SetUp() override {
        engine::Application::Reset();
        // Figures an earlier test could not load (its content had none) are looked up again here.
        Game::SkeletonResPool::Release();
        engine::Random::InitState(kSeed);  // the run's draws (replacements, keys, cards) repeat
        std::string error;
        ASSERT_TRUE(battlesim::BattleHarness::StartUp(ContentFolder(), error)) << error;
        Hotfix::ConfigGenerator::AddAllConfigs();
        auto load = BaseLib::ConfigManager::Instance().LoadConfig();
        for (int i = 0; i < 500 && !load.IsDone(); ++i) {
            engine::Routines::WaitForWorkers();
            engine::Application::RunFrame(kStep);
        }
        ASSERT_TRUE(load.IsDone() && load.Result()) << "the content's tables do not load";
        auto recorder = std::make_unique<collection::RecordingAnalytics>();
        analytics = recorder.get();
        BaseLib::MiniGameSDK::Instance().SetProvider(std::move(recorder));
        Hotfix::DateHelper::SetServerDaySource([this] { return today; });
        collection::InstallSilentServices();
        Hotfix::RegisterGameModels();
        Hotfix::GameRun::Install();
        InstallHeadlessDialogs();  // a run without its screens plays to its end
        InstallStartStandIns();
    }
    // What the battle window and the guide window answer at the start of a run, at once: the run
    // starts without the roulette, and the first battle's guide is confirmed and recorded as done.
    static void InstallStartStandIns() {
        Hotfix::GameScreens& screens = Hotfix::GameScreens::Installed();
        screens.ShowStartWheel = [](bool) {
            if (GameModel* run = GameModel::Running()) run->GameStart();
        };
        screens.ShowFirstGuide = [] {
            if (GameModel* run = GameModel::Running()) ConfirmFirstGuide(*run);
        };
    }
    // The first battle's guide confirmed and recorded as done, as the player's tap on its panel and
    // the guide window's close do it.
    static void ConfirmFirstGuide(GameModel& run) {
        Hotfix::GameScreens::ConfirmFirstGuide(run);
        if (Hotfix::GuideModel* guide = Hotfix::GuideModel::Existing(); guide && guide->IsInitialized())
            guide->EndGuide(Hotfix::GuideId::EnterBattleScene, false);
    }
    void TearDown() override {
        if (GameModel* run = GameModel::Existing()) run->Dispose();
        ResetModels();
        Hotfix::GameModelRegistry::Clear();
        Hotfix::GameScreens::ResetForTests();
        Hotfix::StageServices::ResetForTests();
        Hotfix::AdsServices::ResetForTests();
        Hotfix::DataServices::ResetForTests();
        Hotfix::DateHelper::SetServerDaySource(nullptr);
        BaseLib::MiniGameSDK::Instance().SetProvider(nullptr);
        battlesim::BattleHarness::ShutDown();
        engine::Application::Reset();
    }
    static void ResetModels() {
        using namespace Hotfix;
        GameModel::ResetForTests();
        RogueModel::ResetForTests();
        testsupport::ResetLoggedInModels();
        ServerDataManager::ResetForTests();
        LocalDataManager::ResetForTests();
        AnalyticsModel::ResetForTests();
        AnalyticsModel::ResetIdForTests();
        HttpManager::ResetForTests();
    }
    static std::string ContentFolder() {
        return (std::filesystem::path(engine::Paths::ExecutableDirectory()) / ".." / "content").lexically_normal().string();
    }

    // Loads the saved record and starts the models as the log-in does.
    void LogIn(const std::string& record = "{}") {
        Hotfix::ServerDataManager::Instance().Init(record);
        Hotfix::GameModelRegistry::InitAll();
    }
    // The run set up as the game stage does it (its Init), not yet started.
    GameModel& SetUpRun() {
        Hotfix::StageServices::Installed().BattleRun->Init();
        return GameModel::Instance();
    }
    static GameModel& Run() { return GameModel::Instance(); }
    static Game::BattleManager& Battle() { return Game::BattleManager::Instance(); }
    static Hotfix::UserData& User() { return *Hotfix::LocalDataManager::Instance().UserData; }
    static int32_t Gold() {
        for (const Hotfix::ItemData& item : User().Item)
            if (item.CId == Hotfix::ItemID::Gold) return item.Num;
        return 0;
    }

    // One physics step of the run and one engine frame. Loads that read on worker threads finish
    // before the frame, as in the battle harness, so the frames a load takes never depend on the disk.
    static void Step() {
        if (GameModel* run = GameModel::Running()) run->Update(kStep);
        Frame();
    }
    static void Frame() {
        engine::Routines::WaitForWorkers();
        engine::Application::RunFrame(kStep);
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Steps until `done` (checked before each step); whether it held.
    template <class F>
    static bool StepUntil(F done, float seconds) {
        const int steps = static_cast<int>(seconds / kStep);
        for (int i = 0; i < steps && !done(); ++i) Step();
        return done();
    }
    // Chapter 1 of the tests with its own wave row 1 ("none": the wave table empty); other cells as given.
    static void Chapter(std::map<std::string, std::string> cells, const std::string& refresh) {
        std::map<std::string, std::string> row = {{"ID", "1"},      {"MapRes", "Map_1"}, {"Type", "0"},   {"MonsterRefresh", "1"},
                                                  {"ReplaceRate", "0"}, {"Difficulty", "0"}, {"MaxTowerNum", "5"},
                                                  {"FixRogue", ""},  {"Reward", "1,100|2,5"}};
        for (const auto& [k, v] : cells) row[k] = v;
        ASSERT_TRUE(Hotfix::ChapterConfig().Deserialize(configrows::Rows<Hotfix::ChapterDef>({row})));
        std::vector<std::map<std::string, std::string>> waves;
        if (refresh != "none") waves.push_back({{"ID", "1"}, {"Refresh", refresh}});
        ASSERT_TRUE(Hotfix::MonsterRefreshConfig().Deserialize(configrows::Rows<Hotfix::MonsterRefreshDef>(waves)));
    }
    // `n` groups of one basic monster.
    static std::string Groups(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += std::string(i ? "|" : "") + "0,0,1,1";
        return s;
    }
    // Adds the hero to the run and frames until it has joined the column; its uid.
    static int64_t Join(int32_t cfgId, int32_t skin = 1) {
        const int32_t before = Run().GetHeroNum();
        Run().AddHero(cfgId, skin, true, false);
        EXPECT_TRUE(StepUntil([&] { return Run().GetHeroNum() > before; }, 2)) << "hero " << cfgId << " did not join";
        return Run().GetHeroUidList().empty() ? -1 : Run().GetHeroUidList().back();
    }
    // Records the dispatches of one event name on the run.
    std::vector<Hotfix::BaseEvent>& Watch(const char* name) {
        auto& list = events[name];
        Run().AddEventListener(name, [&list](const Hotfix::BaseEvent& e) { list.push_back(e); });
        return list;
    }

    collection::RecordingAnalytics* analytics = nullptr;
    int64_t today = 20000;
    std::map<std::string, std::vector<Hotfix::BaseEvent>> events;
};

}  // namespace runtest
