// A battle for each test: a fresh engine world, the battle harness started up on the built content
// (<build>/content: the packages, the Skill and Buff tables, the skill resource records), and helpers
// to make records, add heroes and step the battle. Everything is reset after the test.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Game/Buff/BuffFactory.h"
#include "Game/Bullet/BulletBase.h"
#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillFactory.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Platform/Paths.h"
#include "tools/battlesim/lib/BattleHarness.h"

namespace battletest {

class BattleFixture : public ::testing::Test {
protected:
    static constexpr float kStep = battlesim::BattleHarness::kStep;

    void SetUp() override {
        engine::Application::Reset();
        std::string error;
        ASSERT_TRUE(battlesim::BattleHarness::StartUp(ContentFolder(), error)) << error;
    }
    void TearDown() override {
        Game::SkillFactory::SetFactory({});
        Game::BuffFactory::SetFactory({});
        Game::BulletBase::SetFactory({});
        battlesim::BattleHarness::ShutDown();
        engine::Application::Reset();
    }
    static std::string ContentFolder() {
        return (std::filesystem::path(engine::Paths::ExecutableDirectory()) / ".." / "content").lexically_normal().string();
    }
    static Game::BattleManager& Battle() { return Game::BattleManager::Instance(); }

    // Init with a host that answers the defaults (or `host`).
    void InitBattle(Game::IBattleHost* host = nullptr) {
        Battle().SetHost(host);
        Battle().Init();
    }
    // A hero record with the content's hero model.
    static std::shared_ptr<Game::HeroData> MakeHero(int32_t cfgId, engine::Vector3 pos, float hp = 100,
                                                    Game::FighterDataBase::SkillList skills = {{1001, 0}},
                                                    const std::string& model = "hero_1001") {
        auto data = Game::HeroData::Create(Battle().GenUid(), cfgId, pos);
        Game::HeroData::ConfigArgs args;
        args.ModelRes = model;
        args.Attrs.Set(Game::AttributeType::Attack, 10);
        args.Attrs.Set(Game::AttributeType::Hp, hp);
        args.SkillList = std::move(skills);
        data->InitConfig(args);
        return data;
    }
    // A listed hero (its model loaded, frames run while it loads).
    Game::Hero* AddHero(int32_t cfgId, engine::Vector3 pos, float hp = 100, Game::FighterDataBase::SkillList skills = {{1001, 0}}) {
        auto data = MakeHero(cfgId, pos, hp, std::move(skills));
        engine::Task<bool> add = Battle().AddHero(data);
        RunUntil([&] { return add.IsDone(); });
        EXPECT_TRUE(add.IsDone() && add.Result());
        return Battle().GetHeroByUid(data->UnitUid);
    }
    // A monster record walking from `pos` to x = -6.
    static std::shared_ptr<Game::MonsterData> MakeMonster(engine::Vector3 pos, float hp = 50, int32_t bossType = 0,
                                                          const std::string& model = "monster_1001") {
        Game::FighterDataBase::MonsterMoveData move;
        move.MovePosList = {pos, engine::Vector3(-6, 0, pos.z)};
        auto data = Game::MonsterData::Create(Battle().GenUid(), 1001, std::move(move));
        Game::AttributeMap attrs;
        attrs.Set(Game::AttributeType::Hp, hp);
        attrs.Set(Game::AttributeType::Attack, 5);
        data->InitConfig(model, "", 1, attrs, nullptr, bossType, 0);
        return data;
    }
    // Queues the monster and steps until it is listed; the listed unit.
    Game::Monster* AddMonster(engine::Vector3 pos, float hp = 50, int32_t bossType = 0) {
        auto data = MakeMonster(pos, hp, bossType);
        Battle().AddMonster(data);
        const int64_t uid = data->UnitUid;
        for (int i = 0; i < 20 && !Battle().GetMonsterByUid(uid); ++i) Step();
        return Battle().GetMonsterByUid(uid);
    }
    // One battle step and one engine frame, as the harness runs them.
    static void Step(float dt = kStep) {
        Battle().Update(dt);
        engine::Application::RunFrame(kStep);
    }
    static void Frame() { engine::Application::RunFrame(kStep); }
    template <class F>
    static bool RunUntil(F done, int maxFrames = 50) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }
};

}  // namespace battletest
