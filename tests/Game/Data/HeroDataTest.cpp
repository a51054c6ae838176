/*
 * Checks the defaults of a new hero record and how long an invincible one stays protected on the
 * battle's clock.
 */
#include "Game/Data/HeroData.h"

#include "Game/support/BattleFixture.h"

namespace {

using engine::Vector3;

class HeroDataTest : public battletest::BattleFixture {};

TEST_F(HeroDataTest, NewRecordsAndInvincibility) {
    InitBattle();
    auto data = Game::HeroData::Create(5, 101, Vector3(-5.5f, 0, 1.3f));
    EXPECT_EQ(data->UnitType, Game::UnitType::Hero);
    EXPECT_EQ(data->HeroSkin, 1);
    EXPECT_EQ(data->RangeType, Game::RangeType::Circle);
    EXPECT_EQ(data->SearchType, 0);
    EXPECT_EQ(data->Pos, Vector3(-5.5f, 0, 1.3f));

    Battle().Update(10);
    // Birth time is read from the battle clock at creation, here 10, and protection lasts 5 from
    // then: at 14.5 it still holds, at 15 it has ended.
    auto guarded = Game::HeroData::Create(6, 101, Vector3());
    Game::HeroData::ConfigArgs args;
    args.Invincible = true;
    args.HeroSKin = 2;
    guarded->InitConfig(args);
    EXPECT_FLOAT_EQ(guarded->BirthTime, 10);
    EXPECT_EQ(guarded->HeroSkin, 2);
    Battle().Update(4.5f);
    EXPECT_TRUE(guarded->IsInvincible());
    Battle().Update(0.5f);
    EXPECT_FALSE(guarded->IsInvincible());  // strictly below 15
}

}  // namespace
