/*
 * Tests how ResourceManager builds game objects from templates, parks them when collected and
 * hands them out again. The fixture installs an in-memory loader before each test, and that loader
 * counts loads, retains and releases per path. Tests construct and collect objects, then compare
 * those counters with the pool record the manager keeps for the path. Destruction may take effect
 * only when a frame runs, so some tests run one before they look. The final test swaps the fake
 * for the package loader and follows real package use counts instead.
 */
#include "BaseLib/ResLoader/ResourceManager.h"

#include <map>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "engine/Content/TextAsset.h"
#include "engine/Core/SceneManager.h"

namespace {

using BaseLib::ResourceManager;
using engine::GameObject;
using engine::TemplateAsset;

// A loader over templates made in memory, whose asynchronous loads can be held, fail or throw.
class FakeLoader : public BaseLib::IResourceLoader {
public:
    // Fail completes the load with a null asset, while Throw leaves the coroutine through an
    // exception that reaches whoever awaits it.
    enum class Outcome { Ok, Fail, Throw };

    void AddTemplate(const std::string& path, const std::string& name) {
        GameObject* root = GameObject::Create(name, engine::AssetLoaders::TemplateHolder());
        templates[path] = std::make_shared<TemplateAsset>(path, engine::AssetKind::Template, root);
    }

    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string name, BaseLib::LoadSceneMode) override {
        co_return engine::SceneManager::LoadSceneAsync(name);
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override {
        // Counts requests, not successes: a path without a template is counted too.
        ++syncLoads;
        return Find(path);
    }
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override {
        // Counted before the gate, so a load that is being held already shows up as started.
        ++asyncLoads;
        if (gate) {
            // A local copy keeps the awaited source alive in the coroutine's frame even if a test
            // resets or replaces the gate meanwhile. It relies on copies sharing one completion
            // state, since the tests call SetResult on the member.
            engine::CompletionSource<> g = *gate;
            co_await g;
        }
        // The outcome is read after the gate opens, so what counts is its value at release and not
        // at the call.
        if (outcome == Outcome::Throw) throw std::runtime_error("disk on fire");
        co_return outcome == Outcome::Fail ? nullptr : Find(path);
    }
    // The flag is ignored here; only the number of releases per path matters to the tests.
    void UnloadRes(const std::string& path, bool) override { ++releases[path]; }
    bool AssetExists(const std::string& path) override { return templates.count(path) != 0; }
    std::string GetResVersion() override { return "9.9.9"; }
    void RetainRes(const std::string& path) override { ++retains[path]; }

    std::shared_ptr<engine::Asset> Find(const std::string& path) {
        auto it = templates.find(path);
        return it == templates.end() ? nullptr : it->second;
    }

    std::map<std::string, std::shared_ptr<TemplateAsset>> templates;
    // While this is empty, loads finish without waiting. Once it is emplaced, loads stop at it
    // until a test calls SetResult.
    std::optional<engine::CompletionSource<>> gate;
    Outcome outcome = Outcome::Ok;
    int syncLoads = 0, asyncLoads = 0;
    std::map<std::string, int> retains, releases;
};

const std::string kPath = "UI/Main/AddDialog.prefab";

class ResourceManagerTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        loader = std::make_shared<FakeLoader>();
        loader->AddTemplate(kPath, "AddDialog");
        ResourceManager::SetLoader(loader);
    }
    std::shared_ptr<BaseLib::ResourceInfo> Record(const std::string& path) {
        return ResourceManager::PathResourceInfoDic().GetValue(path);
    }
    std::shared_ptr<FakeLoader> loader;
};

TEST_F(ResourceManagerTest, OverlappingConstructionsLoadOnceAndGiveDistinctInstances) {
    // The gate holds the first load open, so the second call is sure to arrive while the path is
    // still under construction.
    loader->gate.emplace();
    auto a = ResourceManager::ConstructObjAsync(kPath);
    auto b = ResourceManager::ConstructObjAsync(kPath);
    EXPECT_TRUE(ResourceManager::IsConstructing(kPath));
    loader->gate->SetResult();
    GameObject* first = Await(a);
    GameObject* second = Await(b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The second call waited for the first one's template instead of asking the loader again.
    EXPECT_EQ(loader->asyncLoads, 1);
    EXPECT_FALSE(ResourceManager::IsConstructing(kPath));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(Record(kPath)->useCount, 1);  // the waiter's instance counts, the first does not
    EXPECT_EQ(loader->retains[kPath], 2);   // one use per instance handed out
}

// Whatever ends the first construction (no template, an error, being dropped), every waiter gets
// none and the next construction loads again.
TEST_F(ResourceManagerTest, AFailedFirstConstructionCompletesEveryWaiterAndTheNextTriesAgain) {
    const struct {
        const char* what;
        FakeLoader::Outcome outcome;
        bool dropFirst;
        const char* logged;
    } cases[] = {
        {"no template", FakeLoader::Outcome::Fail, false, "ResourceManager.ConstructObjAsync() => 加载资源出错，资源不存在，path:"},
        {"loader throws", FakeLoader::Outcome::Throw, false, "failed: disk on fire"},
        {"first dropped", FakeLoader::Outcome::Ok, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round ends with a successful construction that leaves a record with its
        // template. Unless it is cleared, this round would be served from there and never reach
        // the loader.
        ResourceManager::PathResourceInfoDic().Clear();
        loader->asyncLoads = 0;
        loader->outcome = c.outcome;
        loader->gate.emplace();
        contenttest::LogCapture log;
        // Kept behind a pointer so that the task can be destroyed while its load is still held.
        auto first = std::make_unique<engine::Task<GameObject*>>(ResourceManager::ConstructObjAsync(kPath));
        auto waiter = ResourceManager::ConstructObjAsync(kPath);
        // Must happen before the gate opens: the waiter then depends on a construction that nobody
        // owns any more.
        if (c.dropFirst) first.reset();
        loader->gate->SetResult();
        EXPECT_EQ(Await(waiter), nullptr);
        if (first) {
            EXPECT_EQ(Await(*first), nullptr);
        }
        // Looked for only when the case names a message.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        EXPECT_FALSE(ResourceManager::IsConstructing(kPath));
        // A record left behind by the failure could make later calls believe that the path has a
        // template.
        EXPECT_FALSE(ResourceManager::PathResourceInfoDic().HasKey(kPath));

        loader->outcome = FakeLoader::Outcome::Ok;
        loader->gate.reset();
        auto again = ResourceManager::ConstructObjAsync(kPath);
        EXPECT_NE(Await(again), nullptr);
        // One load shared by the first call and its waiter, plus one for the retry, makes 2.
        EXPECT_EQ(loader->asyncLoads, 2);
    }
}

TEST_F(ResourceManagerTest, ACollectedObjectComesBackAtTheOriginAndActive) {
    GameObject* go = ResourceManager::ConstructObjSync(kPath);
    ASSERT_NE(go, nullptr);
    // Moved away from the origin so that the reset on reuse can be seen.
    go->transform()->SetPosition({3, 4, 5});
    // False asks for parking: the object is switched off and detached but stays alive for reuse.
    ResourceManager::CollectObj(go, false);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->transform()->Parent(), nullptr);
    EXPECT_EQ(Record(kPath)->useCount, 0);  // never below 0
    EXPECT_EQ(loader->releases[kPath], 1);
    auto again = ResourceManager::ConstructObjAsync(kPath);
    // The same pointer comes back, so the parked object was reused and not cloned again.
    EXPECT_EQ(Await(again), go);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(go->transform()->Position(), engine::Vector3::Zero());
    // A reused object does count, so the value goes from 0 to 1, unlike for the first one built
    // from a fresh load.
    EXPECT_EQ(Record(kPath)->useCount, 1);
    EXPECT_EQ(loader->syncLoads, 1);
    // An asynchronous construction is also served from the pool first; the loader is not asked at
    // all.
    EXPECT_EQ(loader->asyncLoads, 0);
}

TEST_F(ResourceManagerTest, EachParkedInstanceIsHandedOutOnce) {
    GameObject* a = ResourceManager::ConstructObjSync(kPath);
    GameObject* b = ResourceManager::ConstructObjSync(kPath);
    ASSERT_NE(a, b);
    ResourceManager::CollectObj(a, false);
    ResourceManager::CollectObj(b, false);
    EXPECT_EQ(Record(kPath)->FreeCount(), 2u);
    GameObject* x = ResourceManager::ConstructObjSync(kPath);
    GameObject* y = ResourceManager::ConstructObjSync(kPath);
    EXPECT_EQ(x, a);  // the oldest parked first
    EXPECT_EQ(y, b);
    EXPECT_EQ(Record(kPath)->FreeCount(), 0u);
    EXPECT_EQ(Record(kPath)->UseCount(), 2u);
}

TEST_F(ResourceManagerTest, CollectingDestroysWhatTheManagerDidNotMakeOrWhatIsAskedTo) {
    // Null is accepted and has no effect.
    ResourceManager::CollectObj(nullptr, false);
    // A Ref can be asked whether its object still lives, which a raw pointer cannot tell after
    // destruction.
    engine::Ref<GameObject> foreign = GameObject::Create("Foreign");
    ResourceManager::CollectObj(foreign.Get(), false);
    // An object the manager does not know is destroyed with the frame, so one has to run before
    // the check.
    engine::Application::RunFrame(0.016f);
    EXPECT_FALSE(foreign.Alive());

    engine::Ref<GameObject> go = ResourceManager::ConstructObjSync(kPath);
    ResourceManager::CollectObj(go.Get(), true);
    // No frame is run here: with the flag set, the object is gone as soon as the call returns.
    EXPECT_FALSE(go.Alive());
    ASSERT_TRUE(Record(kPath));
    // Destroying an instance must leave the record and its template alone, or the next
    // construction would have to load again.
    EXPECT_NE(Record(kPath)->res->Root(), nullptr);
    GameObject* fresh = ResourceManager::ConstructObjSync(kPath);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(loader->syncLoads, 1);  // from the kept template

    // Collected twice: the second time it is no longer the manager's, so it goes.
    ResourceManager::CollectObj(fresh, false);
    // Taken while the object is still alive, because fresh must not be followed after the second
    // collect.
    engine::Ref<GameObject> parked = fresh;
    ResourceManager::CollectObj(fresh, false);
    engine::Application::RunFrame(0.016f);
    EXPECT_FALSE(parked.Alive());
    EXPECT_NE(ResourceManager::ConstructObjSync(kPath), nullptr);  // the dead one is dropped
}

TEST_F(ResourceManagerTest, DestroyedParkedObjectsAreDropped) {
    GameObject* go = ResourceManager::ConstructObjSync(kPath);
    ResourceManager::CollectObj(go, false);
    engine::SceneManager::AddScene("Next", [] { return true; });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));  // parked objects live in the scene
    // Lets the old scene's objects, the parked one among them, be destroyed before the pool is
    // asked again.
    engine::Application::RunFrame(0.016f);
    GameObject* fresh = ResourceManager::ConstructObjSync(kPath);
    ASSERT_NE(fresh, nullptr);
    // The dead entry was removed from the free list, not merely skipped; otherwise this would
    // still be 1.
    EXPECT_EQ(Record(kPath)->FreeCount(), 0u);
}

TEST_F(ResourceManagerTest, AMissingTemplateIsLoggedAndLeavesNoPool) {
    contenttest::LogCapture log;
    EXPECT_EQ(ResourceManager::ConstructObjSync("UI/None.prefab"), nullptr);
    EXPECT_TRUE(log.Contains("ResourceManager.ConstructObjSync() => 加载资源出错，资源不存在，path:UI/None.prefab"));
    // The UI variant takes a bare name and builds the path itself, as the logged path shows.
    auto async = ResourceManager::ConstructUIAsync("Nothing");
    EXPECT_EQ(Await(async), nullptr);
    EXPECT_TRUE(log.Contains("ResourceManager.ConstructObjAsync() => 加载资源出错，资源不存在，path:UI/Nothing.prefab"));
    // Two different paths failed, and neither left a record.
    EXPECT_EQ(ResourceManager::PathResourceInfoDic().Count(), 0);
    EXPECT_EQ(ResourceManager::CreateObjFromPool("UI/None.prefab"), nullptr);
}

TEST_F(ResourceManagerTest, WithoutALoaderNothingLoads) {
    // Removes the loader that the fixture installed, so the calls below run with none.
    ResourceManager::ResetForTests();
    contenttest::LogCapture log;
    EXPECT_EQ(ResourceManager::LoadAssetSync(kPath), nullptr);
    auto async = ResourceManager::LoadAssetAsync(kPath);
    EXPECT_EQ(Await(async), nullptr);
    EXPECT_TRUE(log.Contains("no resource loader is set"));
    // There is nothing to check afterwards; the call only has to return without a loader.
    ResourceManager::UnloadRes(kPath, true);
    EXPECT_FALSE(ResourceManager::AssetExists(kPath));
    EXPECT_EQ(ResourceManager::GetResVersion(), "");
    // Null is a valid argument and simply leaves the manager without a loader.
    ResourceManager::SetLoader(nullptr);
    EXPECT_EQ(ResourceManager::GetLoader(), nullptr);
    ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());
    EXPECT_TRUE(log.Contains("ResourceManager.SetLoader() => 设置加载器，loader:BaseLib::BundleResLoader"));
}

TEST_F(ResourceManagerTest, ForwardsAndTypedLoads) {
    EXPECT_TRUE(ResourceManager::AssetExists(kPath));
    EXPECT_EQ(ResourceManager::GetResVersion(), "9.9.9");
    EXPECT_TRUE(ResourceManager::LoadAssetSync<TemplateAsset>(kPath));
    contenttest::LogCapture log;
    // The asset exists but has another type, so the typed load yields null and logs instead of
    // handing out a wrong cast.
    EXPECT_FALSE(ResourceManager::LoadAssetSync<engine::TextAsset>(kPath));
    EXPECT_TRUE(log.Contains("is not a engine::TextAsset"));
    std::shared_ptr<TemplateAsset> got;
    // Kept apart from the result, since a callback that delivered null would otherwise look like
    // one that never ran.
    bool called = false;
    ResourceManager::LoadAssetAsync<TemplateAsset>(kPath, [&](std::shared_ptr<TemplateAsset> t) {
        called = true;
        got = std::move(t);
    });
    ASSERT_TRUE(assettest::RunUntil([&] { return called; }));
    // Compares pointers: the callback gets the loader's own asset, not a copy.
    EXPECT_EQ(got, loader->templates[kPath]);
}

// Over the content packages: every instance holds a use of its package, every collect gives it
// back, and the pool's template keeps the package loaded.
TEST_F(ResourceManagerTest, OverThePackagesInstancesHoldAndReturnUsesSymmetrically) {
    // The ui package depends on common, so every use of ui is a use of common as well. Asset names
    // are stored in lower case without an extension, and kPath must still find its template there.
    contentfolder::FolderLayout f;
    f.packages = {{"common", {}, {{"text/welcome", engine::AssetKind::Text, "x"}}, "", ""},
                  {"ui", {"common"}, {{"ui/main/adddialog", engine::AssetKind::Template, R"({"name":"AddDialog"})"}}, "", ""},
                  {"scenes", {}, {{"main", engine::AssetKind::Scene, R"({"roots":[{"name":"Stage"}]})"}}, "", ""}};
    contentfolder::WriteFolder(builtIn, f);
    ASSERT_TRUE(InitMgr());
    ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());
    auto a = ResourceManager::ConstructObjAsync(kPath);
    auto b = ResourceManager::ConstructObjAsync(kPath);
    GameObject* first = Await(a);
    GameObject* second = Await(b);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Mgr().GetBundleDependCnt("ui"), 3);  // the template and two instances
    EXPECT_EQ(Mgr().GetBundleDependCnt("common"), 3);
    // Repeated so that a use lost or leaked in each round would add up and show.
    for (int round = 0; round < 3; ++round) {
        ResourceManager::CollectObj(first, false);
        ResourceManager::CollectObj(second, false);
        // Collecting both instances takes the count from 3 to 1, and the one left belongs to the
        // pool's template.
        EXPECT_EQ(Mgr().GetBundleDependCnt("ui"), 1);
        EXPECT_EQ(Mgr().GetBundleDependCnt("common"), 1);
        // Both come from the pool this time, yet each must take a use again, just as a newly
        // cloned instance does.
        first = ResourceManager::ConstructObjSync(kPath);
        second = ResourceManager::ConstructObjSync(kPath);
        EXPECT_EQ(Mgr().GetBundleDependCnt("ui"), 3);
    }
    EXPECT_TRUE(Mgr().IsBundleLoaded("ui"));

    auto scene = ResourceManager::LoadingScene("Main");
    ASSERT_TRUE(assettest::RunUntilDone(scene));
    EXPECT_TRUE(scene.Result());
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Main");
    EXPECT_NE(GameObject::Find("Stage"), nullptr);
    // A scene that is in no package has to finish with false and not stay pending.
    auto missing = ResourceManager::LoadingScene("Elsewhere");
    ASSERT_TRUE(assettest::RunUntilDone(missing));
    EXPECT_FALSE(missing.Result());
}

}  // namespace
