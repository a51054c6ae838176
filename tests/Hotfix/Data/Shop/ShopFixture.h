// The shop and sign-in models on the collection models' small tables (see CollectionFixture.h)
// with a daily shop, the stage-reward constants and a sign-in row:
//   daily shop  1: 100 gold -> 10 gems, w10 | 2: 5 gems -> 3 shards of owned hero 201, w10
//               3: shards of hero 203 (not owned) | 4: from chapter 2
//   stage rewards  gold 100 | gems 10 | a silver box (105) | gold 200 or gems 20
//   sign-in     day d gives d x 10 gold; 5, 10, 15, 20 sign-ins give that many gems
#pragma once

#include <string>

#include "Hotfix/Config/DailyShopConfig.h"
#include "Hotfix/Config/SignInConfig.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"

namespace shop {

inline collection::Cells ShopGlobal() {
    return {{"StageReward1", "1,100"}, {"StageReward2", "2,10"}, {"StageReward3", "105,1"}, {"StageReward4", "1,200|2,20"}};
}

inline void LoadShopTables(const collection::Cells& globalCells = ShopGlobal()) {
    using configrows::Rows;
    using namespace Hotfix;
    collection::LoadCollectionTables(globalCells);
    auto goods = [](int id, const char* cost, const char* reward, int unlock) {
        return collection::Cells{{"ID", std::to_string(id)}, {"Cost", cost}, {"Reward", reward}, {"Weight", "10"}, {"UnLock", std::to_string(unlock)}};
    };
    ASSERT_TRUE(DailyShopConfig().Deserialize(
        Rows<DailyShopDef>({goods(1, "1,100", "2,10", 1), goods(2, "2,5", "201,3", 1), goods(3, "1,10", "203,5", 1), goods(4, "1,10", "2,1", 2)})));
    collection::Cells signIn{{"ID", "1"}};
    for (int d = 1; d <= 7; ++d) signIn["Day" + std::to_string(d)] = "1," + std::to_string(d * 10);
    for (int t : {5, 10, 15, 20}) signIn["Total" + std::to_string(t)] = "2," + std::to_string(t);
    ASSERT_TRUE(SignInConfig().Deserialize(Rows<SignInDef>({signIn})));
}

inline void ResetShopModels() {
    Hotfix::ShopModel::ResetForTests();
    Hotfix::SignInModel::ResetForTests();
    Hotfix::ShopModel::SetDrawBoxProgress(nullptr);
}

// The collection fixture with the shop's tables; Start also starts the shop and sign-in models.
class ShopTest : public collection::CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        ResetShopModels();
        LoadShopTables();
    }
    void TearDown() override {
        ResetShopModels();
        CollectionTest::TearDown();
    }
    // The collection models, then the shop and sign-in in the log-in's order.
    void Start(const std::string& record = "{}") {
        CollectionTest::Start(record);
        Shop().SetRandomSource(&random);
        Shop().Init();
        SignIn().Init();
    }

    static Hotfix::ShopModel& Shop() { return Hotfix::ShopModel::Instance(); }
    static Hotfix::SignInModel& SignIn() { return Hotfix::SignInModel::Instance(); }
    static Hotfix::ShopData& ShopRecord() { return *Records().ShopData; }
};

}  // namespace shop
