// Rogue choices on a small card table over a set-up run: which cards are eligible, what one offer
// holds, fixed triples, and applying a card.
#include "Hotfix/Data/Rogue/Model/RogueModel.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Data/Game/RunFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace runtest;
using configrows::Rows;
using Cells = std::map<std::string, std::string>;
using Hotfix::RogueModel;

// A card: whose it is, its weight and times, its prerequisite and its attributes (type, id, attr).
Cells Card(int id, int skill, int weight, int times, const char* types, const char* ids, const char* attrs, int pre = 0) {
    // All cells are text, as the table reader expects. The last three lists run in parallel, split
    // at "|": card 20 has two attributes, (8, 1, "AddUnit,201") and (8, 1, "HeroSkin,1"). Their
    // lengths must match.
    return {{"ID", std::to_string(id)},         {"Skill", std::to_string(skill)}, {"Weight", std::to_string(weight)},
            {"Times", std::to_string(times)},   {"PreSkill", std::to_string(pre)}, {"TypeList", types},
            {"IdList", ids},                    {"AttrList", attrs},               {"Quality", "1"}};
}

// 10 general once | 11 general after 10 | 20, 21 units of hero 201 (skins 1, 2) | 22 unit of the
// locked hero 203 | 23 skin-3 unit of 202 | 30 card of hero 201 | 40 general of weight 0
const std::vector<Cells> kCards = {
    Card(10, -1, 10, 1, "3", "1", "Hp,1"),
    Card(11, -1, 10, 5, "3", "1", "Hp,2", 10),
    Card(20, -2, 10, 99, "8|8", "1|1", "AddUnit,201|HeroSkin,1"),
    Card(21, -2, 10, 99, "8|8", "1|1", "AddUnit,201|HeroSkin,2"),
    Card(22, -2, 10, 99, "8|8", "1|1", "AddUnit,203|HeroSkin,1"),
    Card(23, -2, 10, 99, "8|8", "1|1", "AddUnit,202|HeroSkin,3"),
    Card(30, 201, 10, 3, "1|8", "201|1", "Attack,0.1|AddUnit,201"),
    Card(40, -1, 0, 9, "3", "1", "Hp,3"),
};

// Builds a run over the small card table and records each choice dialog instead of showing it, so
// a test can compare the offered ids.
class RogueModelTest : public RunFixture {
protected:
    // The card table and the chapter are set before the log-in and the run, which are built on
    // them. The column has room for 5 unless a test narrows it to force the full case.
    void Prepare(const std::string& fixRogue = "", int maxTower = 5, std::vector<Cells> cards = kCards) {
        ASSERT_TRUE(Hotfix::RougeSkillConfig().Deserialize(Rows<Hotfix::RougeSkillDef>(cards)));
        Chapter({{"MaxTowerNum", std::to_string(maxTower)}, {"FixRogue", fixRogue}}, "0,0,3,1");
        LogIn();
        Hotfix::GameScreens::Installed().ShowRogueDialog = [this](const RogueModel::Offers& offers, bool recommend) {
            // Keeps the ids, not the row pointers, so that a recorded dialog stays valid whatever
            // becomes of the offer.
            std::vector<int32_t> ids;
            for (const auto* o : offers) ids.push_back(o->ID);
            dialogs.push_back({ids, recommend});
        };
        SetUpRun();
    }
    static RogueModel& Rogue() { return RogueModel::Instance(); }
    static std::set<int32_t> PoolIds() {
        std::set<int32_t> ids;
        // The pool may be null, in which case the loop does not run and the set is empty.
        const auto* pool = Rogue().Pool();
        for (int32_t i = 0; pool && i < pool->Count(); ++i) ids.insert(pool->At(i)->ID);
        return ids;
    }

    struct Dialog {
        std::vector<int32_t> ids;
        bool recommend;
    };
    std::vector<Dialog> dialogs;
};

TEST_F(RogueModelTest, EligibilityFollowsTimesPrerequisitesUnlocksSkinsAndTheColumnRoom) {
    Prepare("", 1);
    Rogue().InitRogue(false);
    // Card 40 is in the pool although its weight is 0: weight plays no part in eligibility, just
    // in the draw. Card 30 is missing because hero 201 is not fighting yet.
    EXPECT_EQ(PoolIds(), (std::set<int32_t>{10, 20, 21, 40})) << "no locked hero, no skin 3, no prerequisite unmet, no absent hero's card";
    Rogue().BuildRouge(10, false);
    Rogue().InitRogue(false);
    EXPECT_EQ(PoolIds(), (std::set<int32_t>{11, 20, 21, 40})) << "10 is taken up to its times; 11 follows it";
    // With room for one, this join fills the column and shuts out 20 and 21. Card 30 also adds a
    // unit of 201, but it counts as the hero's own card and therefore stays eligible.
    Join(201);
    Rogue().InitRogue(false);
    EXPECT_EQ(PoolIds(), (std::set<int32_t>{11, 30, 40})) << "a full column takes no unit; the fighting hero's card comes";
    Rogue().InitRogue(true);
    EXPECT_EQ(PoolIds(), (std::set<int32_t>{20, 21})) << "units only, also with the column full";
    const auto adPool = Rogue().GetAdUnitRandom();
    ASSERT_EQ(adPool.Count(), 1);
    EXPECT_EQ(adPool.At(0)->ID, 23) << "the skin-3 unit of an unlocked hero is the advertisement unit";
}

TEST_F(RogueModelTest, AnOfferHoldsNoCardTwiceAndNoTwoUnitsOfOneHero) {
    Prepare();
    // The draw is random, so the rules are checked over 30 offers.
    for (int i = 0; i < 30; ++i) {
        // Starts as true to show that the call itself sets it to false when the offer was drawn.
        bool fixed = true;
        const RogueModel::Offers offers = Rogue().RandomRogue(false, true, fixed);
        EXPECT_FALSE(fixed);
        ASSERT_LE(offers.size(), 3u);
        std::set<int32_t> ids, units;
        int unitCards = 0;
        for (const auto* o : offers) {
            ids.insert(o->ID);
            // Of the unit cards, just these two can be in the pool: 22 belongs to a locked hero
            // and 23 has skin 3.
            if (o->ID == 20 || o->ID == 21) ++unitCards;
            EXPECT_NE(o->ID, 40) << "a weight of 0 is never drawn";
        }
        EXPECT_EQ(ids.size(), offers.size());
        EXPECT_LE(unitCards, 1) << "20 and 21 add the same hero";
    }
}

TEST_F(RogueModelTest, APoolOfZeroWeightsOffersNothingAndOpensNoDialog) {
    // Both cards are eligible, so the pool is not empty, but its weights add up to 0. The draw has
    // to end with no card instead of falling back on one of them.
    Prepare("", 5, {Card(40, -1, 0, 9, "3", "1", "Hp,3"), Card(41, -1, 0, 9, "3", "1", "Hp,3")});
    Rogue().PushRogue(false);
    EXPECT_TRUE(dialogs.empty());
    bool fixed = false;
    EXPECT_TRUE(Rogue().RandomRogue(false, true, fixed).empty());
}

TEST_F(RogueModelTest, FixedTriplesComeFirstInOrderRecommendedAndTheGuideSkipsOne) {
    // "|" separates the triples and "," the ids. The first push takes 10,0,20, the skip passes
    // over 21,30,10, the second push takes 11,20,21, and the third finds none left.
    Prepare("10,0,20|21,30,10|11,20,21");
    Rogue().PushRogue(true);
    Rogue().AddFixRogue();  // the first battle's guide skips a triple
    Rogue().PushRogue(false);
    Rogue().PushRogue(false);
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].ids, (std::vector<int32_t>{10, 20})) << "an id without a row is left out";
    EXPECT_TRUE(dialogs[0].recommend);
    // Card 11 is offered although its prerequisite 10 has not been taken.
    EXPECT_EQ(dialogs[1].ids, (std::vector<int32_t>{11, 20, 21})) << "no eligibility test for fixed cards";
    EXPECT_TRUE(dialogs[1].recommend);
    EXPECT_FALSE(dialogs[2].recommend) << "the triples used up, the choice is drawn";
}

TEST_F(RogueModelTest, ACardAppliesItsAttributesAtOnceAndItsUnitJoinsAFifthOfASecondLater) {
    Prepare();
    // The run must be going, or the steps below would not bring the unit in.
    Run().Resume();
    Rogue().BuildRouge(30, false);
    EXPECT_FLOAT_EQ(Battle().GetHeroAttribute(201, Game::AttributeType::Attack), 0.1f);
    // Nine steps stay just short of the 0.2 s delay, while the attribute above is already there.
    for (int i = 0; i < 9; ++i) Step();
    EXPECT_EQ(Run().GetHeroNum(), 0) << "not before 0.2 s of real time";
    EXPECT_TRUE(StepUntil([&] { return Run().GetHeroNum() == 1; }, 1));
    // The second card 30 adds another 0.1 to the attack, and card 10 gives the wall 1 Hp. The
    // stars count picks per hero, so 201 has 2 and the general card 10 does not appear.
    Rogue().BuildRouge(30, false);
    Rogue().BuildRouge(10, false);
    EXPECT_FLOAT_EQ(Battle().GetHeroAttribute(201, Game::AttributeType::Attack), 0.2f) << "amounts add up";
    EXPECT_FLOAT_EQ(Run().GetWallAttributes().Get(Game::AttributeType::Hp), 1.0f);
    EXPECT_EQ(Rogue().GetSelectRogueStars(), (std::map<int32_t, int32_t>{{201, 2}}));

    // Opened just before the unknown id, so that messages from the steps above are not captured.
    BaseLibTest::LogCapture log;
    Rogue().BuildRouge(999999, false);
    EXPECT_EQ(log.CountOf("undefined rogueId:999999"), 1);
    // The unknown id is logged and not added to the list, which keeps the order of the picks and
    // their repeats.
    EXPECT_EQ(Rogue().GetRougeList(), (std::vector<int32_t>{30, 30, 10}));
}

}  // namespace
