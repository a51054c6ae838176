/*
 * Drives SpriteAtlasMgr against a scripted loader that counts loads and can hold them back. A
 * picture name goes through the index to an atlas name, the atlas is loaded or taken from the
 * cache, and the sprite is then looked up in it. The tests cover how the index is replaced, how
 * simultaneous requests share one load, and what happens after a failure, an unload or a reset of
 * the manager. The manager, the resource loader and the sprite resolver are shared by the whole
 * process, so the fixture sets them up and takes them down for each test.
 */
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/SpriteAtlas/ScriptedResourceLoader.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/Image.h"

namespace {

using BaseLib::SpriteAtlasMgr;
using engine::AssetKind;
using SpritePtr = std::shared_ptr<const engine::Sprite>;

constexpr const char* kIndex = "Atlas/AtlasInfoFile.prefab";
// The manager builds this path from the atlas name, so "Common" becomes Atlas/Common.spriteAtlas.
// The load counts below depend on the exact match.
constexpr const char* kCommon = "Atlas/Common.spriteAtlas";
constexpr const char* kGame = "Atlas/Game.spriteAtlas";

// "shared" is listed under both atlases to show which listing wins, and "ghost" is listed although
// the Game atlas has no such sprite.
const char* kIndexJson = R"({"atlases": [
    {"key": "Common", "pngNames": ["btn_yellow", "icon_gold", "shared"]},
    {"key": "Game", "pngNames": ["hp_red", "shared", "ghost"]}]})";
// Has no "shared" sprite although the index lists one here, so a lookup that picked this atlas for
// it would come back null.
const char* kCommonJson = R"({"name": "Common", "sprites": [
    {"name": "btn_yellow", "size": [300, 120], "border": [20, 20, 20, 20]},
    {"name": "icon_gold", "size": [64, 64]}]})";
const char* kGameJson = R"({"name": "Game", "sprites": [{"name": "hp_red", "size": [116, 12]},
    {"name": "shared", "size": [8, 8]}]})";

class SpriteAtlasMgrTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        SpriteAtlasMgr::ResetForTests();
        loader = std::make_shared<loctest::ScriptedResourceLoader>();
        loader->Put(kIndex, AssetKind::Data, kIndexJson);
        loader->Put(kCommon, AssetKind::Atlas, kCommonJson);
        loader->Put(kGame, AssetKind::Atlas, kGameJson);
        BaseLib::ResourceManager::SetLoader(loader);
    }
    void TearDown() override {
        SpriteAtlasMgr::ResetForTests();
        // The manager installs a resolver that images use to find their sprites. Clearing it keeps
        // images in later tests from asking a manager that has been reset.
        engine::Sprite::SetResolver({});
        ContentFixture::TearDown();
    }
    SpriteAtlasMgr& Mgr() { return SpriteAtlasMgr::Instance(); }
    bool Reload() {
        auto task = Mgr().ReloadAtlasInfo();
        return Await(task);
    }
    // Finds the atlas through the index, so a test has to call Reload first to get a sprite this
    // way.
    SpritePtr Load(const std::string& png) {
        auto task = Mgr().LoadSprite(png);
        return Await(task);
    }
    // Names the atlas directly and needs no index, which is why several tests use it without
    // calling Reload.
    SpritePtr Load(const std::string& atlas, const std::string& png) {
        auto task = Mgr().LoadSprite(atlas, png);
        return Await(task);
    }
    std::shared_ptr<loctest::ScriptedResourceLoader> loader;
};

TEST_F(SpriteAtlasMgrTest, TheIndexMapsEveryPictureToItsAtlasAndALaterListingWins) {
    // Null means that no index has been read yet. After a failed reload the dictionary exists but
    // is empty.
    EXPECT_EQ(SpriteAtlasMgr::AtlasDict(), nullptr);
    ASSERT_TRUE(Reload());
    ASSERT_NE(SpriteAtlasMgr::AtlasDict(), nullptr);
    // Six listings, with "shared" among them twice, leave five names.
    EXPECT_EQ(SpriteAtlasMgr::AtlasDict()->size(), 5u);
    EXPECT_EQ(SpriteAtlasMgr::GetAtlasName("btn_yellow"), "Common");
    EXPECT_EQ(SpriteAtlasMgr::GetAtlasName("hp_red"), "Game");
    EXPECT_EQ(SpriteAtlasMgr::GetAtlasName("shared"), "Game");
    EXPECT_EQ(SpriteAtlasMgr::GetAtlasName("nothing"), "");

    // By name alone: the index picks the atlas; the sprite keeps its atlas's size and borders.
    SpritePtr s = Load("btn_yellow");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Atlas(), "Common");
    EXPECT_EQ(s->Name(), "btn_yellow");
    EXPECT_EQ(s->Size(), (engine::Vector2{300, 120}));
    EXPECT_TRUE(s->HasBorder());
    ASSERT_NE(Load("shared"), nullptr);
    EXPECT_EQ(Load("shared")->Atlas(), "Game");
}

TEST_F(SpriteAtlasMgrTest, ASecondReloadDropsNamesNoLongerListedAndKeepsTheCachedAtlases) {
    ASSERT_TRUE(Reload());
    ASSERT_NE(Load("icon_gold"), nullptr);
    // The new index no longer mentions Common at all, while its atlas is already in the cache.
    loader->Put(kIndex, AssetKind::Data, R"({"atlases": [{"key": "Game", "pngNames": ["hp_red"]}]})");
    ASSERT_TRUE(Reload());
    EXPECT_EQ(SpriteAtlasMgr::GetAtlasName("icon_gold"), "");
    EXPECT_EQ(Load("icon_gold"), nullptr);
    EXPECT_NE(Mgr().GetCachedAtlas("Common"), nullptr);
    // Only the way by name alone is closed. Naming the atlas still finds the sprite, and the load
    // count of one shows that it came from the cache.
    ASSERT_NE(Load("Common", "icon_gold"), nullptr);
    EXPECT_EQ(loader->Loads(kCommon), 1);
}

TEST_F(SpriteAtlasMgrTest, AMissingOrRefusedIndexLeavesTheIndexEmpty) {
    struct Case {
        const char* name;
        bool present;
        const char* json;
        const char* logged;
    };
    for (const Case& c : {Case{"missing", false, "", ""},
                          Case{"not JSON", true, "{atlases", "not JSON"},
                          Case{"no list", true, R"({"atlases": 3})", "must be a list"},
                          Case{"empty key", true, R"({"atlases": [{"key": "", "pngNames": []}]})", "key"},
                          Case{"bad name", true, R"({"atlases": [{"key": "A", "pngNames": [1]}]})", "picture name"}}) {
        SCOPED_TRACE(c.name);
        // Without a full index beforehand, the empty dictionary below would not show that a failed
        // reload clears the old entries.
        ASSERT_TRUE(Reload());  // a full index first
        if (c.present) loader->Put(kIndex, AssetKind::Data, c.json);
        else loader->Remove(kIndex);
        contenttest::LogCapture log;
        EXPECT_FALSE(Reload());
        ASSERT_NE(SpriteAtlasMgr::AtlasDict(), nullptr);
        EXPECT_TRUE(SpriteAtlasMgr::AtlasDict()->empty());
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        }
        // With the index empty, the lookup must end before any atlas is asked for, so the total
        // stays the same.
        const int before = loader->TotalLoads();
        EXPECT_EQ(Load("btn_yellow"), nullptr);
        EXPECT_EQ(loader->TotalLoads(), before);
        // Puts the good index back, or the first reload of the next case would fail.
        loader->Put(kIndex, AssetKind::Data, kIndexJson);
    }
}

TEST_F(SpriteAtlasMgrTest, AnEmptyOrUnlistedNameGivesNullWithoutAnyLoad) {
    ASSERT_TRUE(Reload());
    const int before = loader->TotalLoads();
    // "Common" is the name of an atlas and not of a picture, so the index has no entry for it
    // either.
    for (const char* name : {"", "nothing", "Common"}) {
        auto task = Mgr().LoadSprite(std::string(name));
        EXPECT_TRUE(task.IsDone()) << name;  // answered at once
        EXPECT_EQ(task.Result(), nullptr) << name;
    }
    EXPECT_EQ(loader->TotalLoads(), before);
}

TEST_F(SpriteAtlasMgrTest, AnAtlasIsLoadedOnceAndLaterRequestsAnswerAtOnce) {
    ASSERT_TRUE(Reload());
    ASSERT_NE(Load("btn_yellow"), nullptr);
    auto second = Mgr().LoadSprite("icon_gold");
    ASSERT_TRUE(second.IsDone());  // the atlas is cached: no frame passes
    ASSERT_NE(second.Result(), nullptr);
    EXPECT_EQ(second.Result()->Size(), (engine::Vector2{64, 64}));
    EXPECT_EQ(loader->Loads(kCommon), 1);
    EXPECT_EQ(Mgr().CachedAtlasCount(), 1u);
}

TEST_F(SpriteAtlasMgrTest, AnEmptyPictureNameOnlyLoadsTheAtlasAndAMissingPictureGivesNull) {
    // Null is the expected answer here and no sign of failure: the atlas is in the cache
    // afterwards, which makes this a way to load it ahead of use.
    EXPECT_EQ(Load("Game", ""), nullptr);
    EXPECT_NE(Mgr().GetCachedAtlas("Game"), nullptr);
    EXPECT_EQ(Load("Game", "ghost"), nullptr);  // listed in the index, not in the atlas
    EXPECT_NE(Load("Game", "hp_red"), nullptr);
    EXPECT_EQ(loader->Loads(kGame), 1);
}

TEST_F(SpriteAtlasMgrTest, RequestsThatArriveTogetherShareOneLoad) {
    // The hold has to be in place before the first request, because the loader looks at it when
    // the load begins.
    loader->Hold(kCommon);
    auto a = Mgr().LoadSprite("Common", "btn_yellow");
    auto b = Mgr().LoadSprite("Common", "icon_gold");
    auto c = Mgr().LoadSprite("Common", "");
    EXPECT_TRUE(Mgr().IsAtlasLoading("Common"));
    // A load that is not held arrives after one frame, so a request still open after three is
    // really waiting for the release.
    engine::Application::RunFrames(3);
    EXPECT_FALSE(a.IsDone());
    EXPECT_EQ(loader->Loads(kCommon), 1);
    loader->Release(kCommon);
    ASSERT_TRUE(assettest::RunUntilDone(a));
    // Only the first request is awaited. The others must be finished by the same moment, with no
    // frames of their own.
    ASSERT_TRUE(b.IsDone());
    ASSERT_TRUE(c.IsDone());
    EXPECT_EQ(a.Result()->Name(), "btn_yellow");
    EXPECT_EQ(b.Result()->Name(), "icon_gold");
    EXPECT_EQ(c.Result(), nullptr);
    EXPECT_FALSE(Mgr().IsAtlasLoading("Common"));
    EXPECT_EQ(loader->Loads(kCommon), 1);
}

TEST_F(SpriteAtlasMgrTest, AFailedLoadIsNotKeptAndTheNextRequestTriesAgain) {
    // The loader looks for the file when the held load is released, so the removal makes that load
    // return null. The hold keeps it open long enough for the second request to join.
    loader->Remove(kCommon);
    loader->Hold(kCommon);
    auto a = Mgr().LoadSprite("Common", "btn_yellow");
    auto b = Mgr().LoadSprite("Common", "icon_gold");
    contenttest::LogCapture log;
    // This also lifts the hold, so the retry further down runs like an ordinary load.
    loader->Release(kCommon);
    ASSERT_TRUE(assettest::RunUntilDone(a));
    ASSERT_TRUE(b.IsDone());
    EXPECT_EQ(a.Result(), nullptr);
    EXPECT_EQ(b.Result(), nullptr);
    EXPECT_EQ(loader->Loads(kCommon), 1);  // both waited for the one load
    EXPECT_TRUE(log.Contains("SpriteAtlasMgr.LoadSprite() => the atlas Common could not be loaded")) << log.All();
    EXPECT_EQ(Mgr().GetCachedAtlas("Common"), nullptr);
    // If the atlas still counted as loading after the failure, the next request would wait for a
    // load that is already over.
    EXPECT_FALSE(Mgr().IsAtlasLoading("Common"));

    loader->Put(kCommon, AssetKind::Atlas, kCommonJson);  // the content is there now
    SpritePtr s = Load("Common", "btn_yellow");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(loader->Loads(kCommon), 2);
}

TEST_F(SpriteAtlasMgrTest, ARefusedAtlasFailsTheRequest) {
    // The sprite has no size, so the engine's atlas loader refuses the whole atlas and the manager
    // sees a failed load, just as for a missing file.
    loader->Put(kCommon, AssetKind::Atlas, R"({"name": "Common", "sprites": [{"name": "x"}]})");
    contenttest::LogCapture log;
    EXPECT_EQ(Load("Common", "x"), nullptr);
    // The message shows the asset key and not the resource path: Atlas/Common.spriteAtlas appears
    // in lower case and without its extension.
    EXPECT_TRUE(log.Contains("Atlas atlas/common in package scripted refused")) << log.All();
    EXPECT_EQ(Mgr().GetCachedAtlas("Common"), nullptr);
}

TEST_F(SpriteAtlasMgrTest, AnAtlasUnloadedWithItsPackageIsLoadedAgain) {
    ASSERT_NE(Load("Common", "btn_yellow"), nullptr);
    auto cached = Mgr().GetCachedAtlas("Common");
    ASSERT_NE(cached, nullptr);
    // The test still holds the atlas, so the object itself lives on. The manager therefore has to
    // go by whether the atlas is loaded, not by whether its pointer is set.
    cached->Unload();
    EXPECT_EQ(Mgr().GetCachedAtlas("Common"), nullptr);
    SpritePtr s = Load("Common", "btn_yellow");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(loader->Loads(kCommon), 2);
    EXPECT_NE(Mgr().GetCachedAtlas("Common"), nullptr);
}

TEST_F(SpriteAtlasMgrTest, RequestsWaitingWhenTheManagerGoesGetNull) {
    loader->Hold(kCommon);
    auto a = Mgr().LoadSprite("Common", "btn_yellow");
    // Resetting the manager answers the waiting request at once, so the code behind it does not
    // hang on a load whose result nobody will pass on.
    SpriteAtlasMgr::ResetForTests();
    ASSERT_TRUE(a.IsDone());
    EXPECT_EQ(a.Result(), nullptr);
    // The load itself is still pending and finishes only now, after the manager that asked for it
    // has gone. The frames give anything that resumes late the chance to run within this test.
    loader->Release(kCommon);
    engine::Application::RunFrames(2);
}

TEST_F(SpriteAtlasMgrTest, ImagesNamingASpriteOfALoadedAtlasGetIt) {
    engine::GameObject* go = engine::GameObject::CreateUI("Icon");
    auto* image = go->AddComponent<engine::Image>();
    Mgr();  // the resolver is in place from now on
    // Not loaded yet: the placeholder keeps the names.
    ASSERT_TRUE(image->SetSprite("Common", "icon_gold"));
    // Size 0 by 0 marks the placeholder. SetSprite accepted the names because an atlas that is not
    // loaded cannot yet tell whether it has the sprite.
    EXPECT_EQ(image->GetSprite()->Size(), (engine::Vector2{0, 0}));
    EXPECT_EQ(image->SpriteName(), "Common/icon_gold");

    EXPECT_EQ(Load("Common", ""), nullptr);  // loads the atlas
    // The names are set again so that they are looked up in the atlas, which is loaded by now.
    ASSERT_TRUE(image->SetSprite("Common", "icon_gold"));
    EXPECT_EQ(image->GetSprite()->Size(), (engine::Vector2{64, 64}));
    // The image shares the atlas's own sprite object and does not get a copy.
    EXPECT_EQ(image->GetSprite(), Mgr().GetCachedAtlas("Common")->GetSprite("icon_gold"));
    image->SetNativeSize();
    EXPECT_EQ(static_cast<engine::RectTransform*>(go->transform())->SizeDelta(), (engine::Vector2{64, 64}));

    contenttest::LogCapture log;
    // With the atlas loaded, an unknown name can be told apart from one that is still to come: the
    // call fails, and the image loses the sprite it had.
    EXPECT_FALSE(image->SetSprite("Common", "nothing"));
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_TRUE(log.Contains("no sprite \"nothing\" in atlas \"Common\"")) << log.All();
}

}  // namespace
