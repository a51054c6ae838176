/*
 * Runs AssetBundleMgr against small content folders on disk. Standard describes a layout,
 * WriteBuiltIn and WriteDownloaded write it to the built-in or the writable side, and InitMgr
 * makes the manager read what is there, so files have to be written before it and a later change
 * needs another init. Many tests then load and release packages and compare use counts: a load
 * adds one use to the package and one to each package it depends on, directly or not, and an
 * ordinary unload takes the same uses back. Await drives the asynchronous loads to their result.
 */
#include "BaseLib/AssetBundle/AssetBundleMgr.h"

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/Utils/FileUtil.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/Content/TextAsset.h"
#include "engine/Core/SceneManager.h"

namespace {

using BaseLib::AssetBundleMgr;
using contentfolder::FolderLayout;
using contentfolder::PackageEntry;
using engine::AssetKind;
using engine::TemplateAsset;
using engine::TextAsset;

// common <- ui, fx, config; ui <- scenes.
FolderLayout Standard(std::string version = "1.0.0") {
    // Asset paths are in lower case and carry no extension, while the tests ask for names such as
    // "Text/Welcome.txt", so the lookups also cover that conversion. The scenes package names just
    // ui as its dependency and reaches common through it. The written hashes contain the version
    // (md5-fx-1.0.0 for fx), so a layout with another version differs in the hash of each package
    // unless a test sets it.
    FolderLayout f;
    f.resVersion = std::move(version);
    f.packages = {
        {"common", {}, {{"text/welcome", AssetKind::Text, "Hold the lane."}}, "", ""},
        {"ui", {"common"}, {{"ui/main/adddialog", AssetKind::Template, R"({"name":"AddDialog"})"},
                            {"ui/listed", AssetKind::Text, "x"}}, "", ""},
        {"fx", {"common"}, {{"effect/boom", AssetKind::Template, R"({"name":"Boom"})"}}, "", ""},
        {"config", {"common"}, {{"config/config0/buff", AssetKind::Bytes, std::string(4, '\0')}}, "", ""},
        {"scenes", {"ui"}, {{"main", AssetKind::Scene, R"({"roots":[{"name":"MainCamera"}]})"}}, "", ""},
    };
    return f;
}

// Shortcuts over the fixture's two folders and the manager. Count gives a package's use count,
// which is expected to be 0 once the package is no longer loaded.
class AssetBundleMgrTest : public contentfolder::ContentFixture {
protected:
    void WriteBuiltIn(const FolderLayout& f) { contentfolder::WriteFolder(builtIn, f); }
    void WriteDownloaded(const FolderLayout& f) { contentfolder::WriteFolder(writable, f); }
    int32_t Count(const std::string& b) { return Mgr().GetBundleDependCnt(b); }
    bool Loaded(const std::string& b) { return Mgr().IsBundleLoaded(b); }
};

TEST(AssetBundleMgrVersionTest, ComparesByIntegerFields) {
    const struct {
        const char *p, *s;
        bool newer;
    } cases[] = {
        {"", "1.0.0", false}, {"", "", false},       {"1.0.0", "", true},     {"1.2", "1.10", false},
        {"1.10", "1.2", true}, {"1.0.1", "1.0.0", true}, {"1.0.0", "1.0.0", false}, {"1.0.0.1", "1.0.0", true},
        {"1.0", "1.0.0", false}, {"1.x", "1.0", false}, {"2.x", "1.9", true},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetBundleMgr::LoadPersistentVersion(c.p, c.s), c.newer) << c.p << " vs " << c.s;
}

TEST_F(AssetBundleMgrTest, InitChoosesTheDownloadedCopyOnlyWhenItIsNewerAndComplete) {
    // The copy in use and the reported latest version are separate results. When the index lacks
    // the manifest or its file is missing, the built-in content is used but 1.0.5 is still
    // reported; when the application is too old, the reported version goes back to 1.0.0 as well.
    const struct {
        const char* what;
        const char* builtInVersion;
        const char* downloaded;  // nullptr: none
        bool listManifest, manifestFile, appTooOld;
        bool usesDownloaded;
        const char* latest;
    } cases[] = {
        {"no downloaded copy", "1.0.0", nullptr, true, true, false, false, "1.0.0"},
        {"newer", "1.0.0", "1.0.5", true, true, false, true, "1.0.5"},
        {"equal", "1.0.0", "1.0.0", true, true, false, false, "1.0.0"},
        {"older by integer fields", "1.10", "1.2", true, true, false, false, "1.10"},
        {"index lacks the manifest", "1.0.0", "1.0.5", false, true, false, false, "1.0.5"},
        {"manifest file missing", "1.0.0", "1.0.5", true, false, false, false, "1.0.5"},
        {"application too old", "1.0.0", "1.0.5", true, true, true, false, "1.0.0"},
    };
    for (const auto& c : cases) {
        ResetAll();
        // Files left by an earlier case would spoil a later one: the "manifest file missing" case
        // follows cases that did write that file.
        std::filesystem::remove_all(temp.Path());
        WriteBuiltIn(Standard(c.builtInVersion));
        if (c.downloaded) {
            FolderLayout d = Standard(c.downloaded);
            // This package exists in the downloaded copy alone, so whether Extra/Only.txt can be
            // found tells which copy the manager chose.
            d.packages.push_back({"extra", {}, {{"extra/only", AssetKind::Text, "new"}}, "", ""});
            d.listManifest = c.listManifest;
            d.manifest = c.manifestFile;
            WriteDownloaded(d);
        }
        Mgr().SetAppUpdateCheck([&](const BaseLib::ResVersion&) { return c.appTooOld; });
        contenttest::LogCapture log;
        EXPECT_TRUE(InitMgr()) << c.what;
        EXPECT_EQ(Mgr().AssetExists("Extra/Only.txt"), c.usesDownloaded) << c.what;
        EXPECT_TRUE(Mgr().AssetExists("Text/Welcome.txt")) << c.what;
        EXPECT_EQ(Mgr().LatestAssetVersion(), c.latest) << c.what;
        EXPECT_TRUE(log.Contains(std::string("AssetBundleMgr.Init() => StreamingAssets目录下资源版版本是:") + c.builtInVersion))
            << c.what;
        EXPECT_TRUE(log.Contains("AssetBundleMgr.Init() => PersistentAssets目录下资源版版本是:")) << c.what;
        ASSERT_NE(Mgr().Manifest(), nullptr) << c.what;
    }
}

TEST_F(AssetBundleMgrTest, AnAssetListedTwiceKeepsItsFirstPackageAndTheLineShowsWithTheDebugLogOff) {
    FolderLayout f = Standard();
    f.packages.push_back({"late", {}, {{"text/welcome", AssetKind::Text, "other"}}, "", ""});
    WriteBuiltIn(f);
    contenttest::LogCapture log;
    // The log is switched off before the init, so the line checked below has to be written
    // regardless of that switch.
    BaseLib::Logger::EnableLog = false;
    InitMgr();
    // The package late lists the same path after common does. The first entry is kept, and the log
    // names late as the package that was passed over.
    EXPECT_EQ(Mgr().GetBundleName("Text/Welcome.txt"), "common");
    EXPECT_TRUE(log.Contains("[AssetBundleUtil.InitAssetBundle_Cor() => filename:text/welcome, abname:late, oldName:common]"));
}

TEST_F(AssetBundleMgrTest, EachPackageComesFromTheNewerOfItsFiles) {
    WriteBuiltIn(Standard("1.0.0"));
    FolderLayout d = Standard("1.0.5");
    // Index 1 is ui. Equal hashes mean the same file, so the built-in one serves although the
    // downloaded content as a whole is newer.
    d.packages[1].md5 = "md5-ui-1.0.0";  // unchanged package, same hash as the built-in one
    // Index 2 is fx. A different hash is not enough by itself: the file version must be higher
    // too, and 1.0.0 against 1.0.0 is not.
    d.packages[2].fileVer = "1.0.0";     // changed hash, but not newer
    d.packages[2].md5 = "other";
    WriteDownloaded(d);
    InitMgr();
    const std::string builtInDir = BaseLib::AssetBundleConst::StreamingABPath() + "/";
    const std::string downloadedDir = BaseLib::AssetBundleConst::PersistentABPath() + "/";
    EXPECT_EQ(Mgr().GetAssetBundlePath("common"), downloadedDir + "common");  // changed in 1.0.5
    EXPECT_EQ(Mgr().GetAssetBundlePath("ui"), builtInDir + "ui");
    EXPECT_EQ(Mgr().GetAssetBundlePath("fx"), builtInDir + "fx");
    // Asking for the path of an unlisted package is not a pure read: it answers with a built-in
    // path and leaves an entry in the built-in index.
    EXPECT_EQ(Mgr().GetAssetBundlePath("unknown"), builtInDir + "unknown");
    EXPECT_TRUE(Mgr().StreamingStructDic().Contains("unknown"));  // a placeholder entry
}

TEST_F(AssetBundleMgrTest, NamesThatWouldLeaveTheContentFolderAreRefused) {
    WriteBuiltIn(Standard());
    // Replaces the index written just before, so that it can hold names pointing outside the
    // folder. The third line mixes a good path with a bad one and is dropped as a whole, which is
    // why ok/asset is not found either.
    contentfolder::WriteText(std::filesystem::path(builtIn) / "Android/ABAssetsInfo.dis",
                             "common|m|1|1.0.0|text/welcome\n"
                             "../outside|m|1|1.0.0|evil/asset\n"
                             "sneaky|m|1|1.0.0|ok/asset,../../etc/passwd\n"
                             "GameRes|m|1|1.0.0|assetbundlemanifest\n");
    contenttest::LogCapture log;
    InitMgr();
    EXPECT_TRUE(Mgr().AssetExists("text/welcome"));
    EXPECT_FALSE(Mgr().AssetExists("evil/asset"));
    EXPECT_FALSE(Mgr().AssetExists("ok/asset"));
    EXPECT_TRUE(log.Contains("leaves the content folder"));
    // A refused name gives an empty path, unlike a merely unknown one, which gets a path in the
    // built-in folder.
    EXPECT_EQ(Mgr().GetAssetBundlePath("../outside"), "");
    EXPECT_EQ(Mgr().GetAssetBundlePath("/abs"), "");
    EXPECT_EQ(Mgr().LoadAssetBundleSync("../outside"), nullptr);
    auto async = Mgr().LoadAssetBundleAsync("a/../../b");
    EXPECT_EQ(Await(async), nullptr);
    EXPECT_TRUE(log.Contains("refused package name \"../outside\""));
    // An unknown package gets a placeholder entry when its path is asked for; a refused one must
    // leave none.
    EXPECT_FALSE(Mgr().StreamingStructDic().Contains("../outside"));
}

// A dependency shared by two packages survives the release of the first, loaded either way.
TEST_F(AssetBundleMgrTest, UseCountsOfSharedDependenciesAreSymmetric) {
    WriteBuiltIn(Standard());
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        // The second pass needs a manager with no uses left from the first, or its exact counts
        // would be off.
        ResetAll();
        InitMgr();
        // Gives both ways of loading the same shape, so one sequence of checks runs for each and
        // must arrive at the same numbers.
        auto load = [&](const std::string& b) {
            if (!async) return Mgr().LoadAssetBundleSync(b);
            auto t = Mgr().LoadAssetBundleAsync(b);
            return Await(t);
        };
        ASSERT_TRUE(load("ui"));
        ASSERT_TRUE(load("fx"));
        EXPECT_EQ(Count("ui"), 1);
        EXPECT_EQ(Count("fx"), 1);
        // One use comes through ui and one through fx.
        EXPECT_EQ(Count("common"), 2);
        ASSERT_TRUE(load("scenes"));  // scenes -> ui -> common
        EXPECT_EQ(Count("ui"), 2);
        // Loading scenes adds one use to ui and one to common, so common goes from 2 to 3; the ui
        // package being loaded already makes no difference.
        EXPECT_EQ(Count("common"), 3);

        Mgr().UnloadAssetBundle("scenes", false);
        // Releasing scenes brought ui to 1 and common to 2. This call takes ui to 0 and common to
        // 1, the use that belongs to fx.
        Mgr().UnloadAssetBundle("ui", false);
        EXPECT_FALSE(Loaded("scenes"));
        EXPECT_FALSE(Loaded("ui"));
        EXPECT_TRUE(Loaded("common"));
        EXPECT_EQ(Count("common"), 1);
        Mgr().UnloadAssetBundle("ui", false);  // holds no use: touches nothing
        EXPECT_EQ(Count("common"), 1);
        Mgr().UnloadAssetBundle("fx", false);
        EXPECT_FALSE(Loaded("common"));
        EXPECT_EQ(Count("common"), 0);
    }
}

TEST_F(AssetBundleMgrTest, AForcedUnloadGoesAtOnceAndReleasesAllItsDependencyUses) {
    WriteBuiltIn(Standard());
    InitMgr();
    Mgr().LoadAssetBundleSync("ui");
    Mgr().LoadAssetBundleSync("ui");
    Mgr().LoadAssetBundleSync("fx");
    // Two loads of ui and one of fx make three uses; the text loaded next makes it four.
    EXPECT_EQ(Count("common"), 3);
    auto text = Mgr().LoadAssetSync<TextAsset>("Text/Welcome.txt");  // one use of common more
    Mgr().UnloadAssetBundle("ui", true);
    EXPECT_FALSE(Loaded("ui"));
    EXPECT_EQ(Count("ui"), 0);
    // The forced unload gives back both uses that ui held, 4 - 2 = 2. What remains belongs to fx
    // and to the text, so the text must still be alive.
    EXPECT_EQ(Count("common"), 2);
    EXPECT_FALSE(text->IsDestroyed());
    // Forcing ignores the two uses that are left, and the objects loaded from the package go with
    // it.
    Mgr().UnloadAssetBundle("common", true);
    EXPECT_TRUE(text->IsDestroyed());  // unloaded with its objects
}

TEST_F(AssetBundleMgrTest, ConcurrentPackageLoadsOpenOnceAndAFailureReachesEveryWaiter) {
    WriteBuiltIn(Standard());
    InitMgr();
    // Both loads start before either is awaited, so the second one meets the first still under
    // way. They must end with the same package object, yet each counts its own use, which makes 2.
    auto a = Mgr().LoadAssetBundleAsync("fx");
    auto b = Mgr().LoadAssetBundleAsync("fx");
    auto pa = Await(a);
    auto pb = Await(b);
    ASSERT_TRUE(pa);
    EXPECT_EQ(pa, pb);
    EXPECT_EQ(Count("fx"), 2);

    // A package the index lists but whose file is missing: both waiters get nullptr, nothing is
    // kept, and the next load tries again.
    const auto file = std::filesystem::path(builtIn) / "Android/GameRes/config";
    // The file is moved away after the init, so the index still lists the package and the failure
    // comes when it is loaded.
    std::filesystem::rename(file, file.string() + ".away");
    contenttest::LogCapture log;
    auto c = Mgr().LoadAssetBundleAsync("config");
    auto d = Mgr().LoadAssetBundleAsync("config");
    EXPECT_EQ(Await(c), nullptr);
    EXPECT_EQ(Await(d), nullptr);
    EXPECT_FALSE(Loaded("config"));
    EXPECT_EQ(Count("config"), 0);
    std::filesystem::rename(file.string() + ".away", file);
    // With the file back in place this load must succeed, which shows that the earlier failure was
    // not remembered.
    auto e = Mgr().LoadAssetBundleAsync("config");
    EXPECT_TRUE(Await(e));
}

TEST_F(AssetBundleMgrTest, DroppingTheFirstWaiterDoesNotStrandTheOthers) {
    WriteBuiltIn(Standard());
    InitMgr();
    // Held through a pointer so that the task can be destroyed before it has finished, while the
    // second load depends on the same opening of the file.
    auto first = std::make_unique<engine::Task<std::shared_ptr<engine::LoadedPackage>>>(Mgr().LoadAssetBundleAsync("fx"));
    auto second = Mgr().LoadAssetBundleAsync("fx");
    first.reset();  // abandoned while the file is opened
    EXPECT_TRUE(Await(second));
    // Just the second load counts: a waiter that was dropped leaves no use behind, which nobody
    // could release.
    EXPECT_EQ(Count("fx"), 1);
}

TEST_F(AssetBundleMgrTest, AssetLoadsHoldOneUseUntilUnloadRes) {
    WriteBuiltIn(Standard());
    InitMgr();
    auto text = Mgr().LoadAssetSync<TextAsset>("Text/Welcome.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "Hold the lane.");
    auto load = Mgr().LoadAssetAsync<TemplateAsset>("UI/Main/AddDialog.prefab");
    auto dialog = Await(load);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Root()->Name(), "AddDialog");
    EXPECT_EQ(Count("ui"), 1);
    EXPECT_EQ(Count("common"), 2);  // the text and the dialog's package
    // Releases the single use of ui and, with it, the use ui had of common. That goes from 2 to 1,
    // so the text stays loaded until its own release below.
    Mgr().UnloadRes("UI/Main/AddDialog.prefab", false);
    EXPECT_FALSE(Loaded("ui"));
    // The pointer held here does not keep the asset alive: the object can still be asked, but it
    // reports itself destroyed and has no root. Whoever keeps an asset has to keep its use as
    // well.
    EXPECT_TRUE(dialog->IsDestroyed());
    EXPECT_EQ(dialog->Root(), nullptr);
    Mgr().UnloadRes("Text/Welcome.txt", false);
    EXPECT_FALSE(Loaded("common"));
    EXPECT_TRUE(text->IsDestroyed());
}

TEST_F(AssetBundleMgrTest, MissingOrWrongAssetsGiveNullAndKeepNoUse) {
    WriteBuiltIn(Standard());
    FolderLayout f = Standard();
    InitMgr();
    contenttest::LogCapture log;
    // The synchronous and the asynchronous load both answer nullptr for an unknown path, but each
    // writes its own log line, so both texts are checked.
    EXPECT_EQ(Mgr().LoadAssetSync("UI/Nothing.prefab"), nullptr);
    EXPECT_TRUE(log.Contains(
        "AssetBundleMgr.LoadAssetSync() => 加载资源失败，资源路径找不到对应的AssetBundle, assetPath:UI/Nothing.prefab"));
    auto missing = Mgr().LoadAssetAsync("UI/Nothing.prefab");
    EXPECT_EQ(Await(missing), nullptr);
    EXPECT_TRUE(log.Contains("AssetBundleMgr.LoadAssetAsync() => 找不到资源路径为:UI/Nothing.prefab对应的ab名字"));

    // The path is known and its package loads; the type asked for is what does not fit. The result
    // is nullptr and a log line, not an asset of another type.
    EXPECT_EQ(Mgr().LoadAssetSync<TemplateAsset>("Text/Welcome.txt"), nullptr);  // a text, not a template
    EXPECT_TRUE(log.Contains("is not a engine::TemplateAsset"));
    // Listed by the index but not in the package.
    contentfolder::WriteText(std::filesystem::path(builtIn) / "Android/ABAssetsInfo.dis",
                             "ui|m|1|1.0.0|ui/main/adddialog,ui/ghost\nGameRes|m|1|1.0.0|assetbundlemanifest\n");
    // The index is read during the init, so the file rewritten above takes effect only after a
    // reset and a new init.
    ResetAll();
    InitMgr();
    EXPECT_EQ(Mgr().LoadAssetSync("UI/Ghost.prefab"), nullptr);
    auto ghost = Mgr().LoadAssetAsync("UI/Ghost.prefab");
    EXPECT_EQ(Await(ghost), nullptr);
    // Both failed loads named a package that exists, so this checks that the use taken for the
    // attempt is given back and the package does not stay loaded.
    EXPECT_EQ(Count("ui"), 0);
    EXPECT_FALSE(Loaded("ui"));
}

TEST_F(AssetBundleMgrTest, ConcurrentAssetLoadsGiveOneAssetAndAFailureReachesBoth) {
    WriteBuiltIn(Standard());
    InitMgr();
    auto a = Mgr().LoadAssetAsync("Effect/Boom.prefab");
    // The same asset spelled in another way: both spellings must lead to one load and one object.
    auto b = Mgr().LoadAssetAsync("effect/boom");
    auto first = Await(a);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, Await(b));
    // One shared asset but two uses, one for each caller, so each caller has to release its own.
    EXPECT_EQ(Count("fx"), 2);

    // Removed after the init, so the asset is still found in the index and the failure arises in
    // the package load that both callers wait for.
    std::filesystem::remove(std::filesystem::path(builtIn) / "Android/GameRes/config");
    auto c = Mgr().LoadAssetAsync("Config/Config0/Buff.bytes");
    auto d = Mgr().LoadAssetAsync("Config/Config0/Buff.bytes");
    EXPECT_EQ(Await(c), nullptr);
    EXPECT_EQ(Await(d), nullptr);
}

TEST_F(AssetBundleMgrTest, ABrokenManifestOnAColdStartIsLoggedAndHandled) {
    FolderLayout f = Standard();
    f.brokenManifest = true;
    WriteBuiltIn(f);
    contenttest::LogCapture log;
    // The init reports failure, yet the index has been read, so assets can still be traced to
    // their packages below.
    EXPECT_FALSE(InitMgr());
    EXPECT_EQ(Mgr().Manifest(), nullptr);
    EXPECT_TRUE(log.Contains("no package manifest: packages load without their dependencies"));
    // Packages still load, without their dependencies.
    auto text = Mgr().LoadAssetSync<TextAsset>("Text/Welcome.txt");
    ASSERT_TRUE(text);
    ASSERT_TRUE(Mgr().LoadAssetBundleSync("ui"));
    // The one use is the text's. Loading ui adds none, since without a manifest its dependency on
    // common is not known; with one the count would be 2.
    EXPECT_EQ(Count("common"), 1);

    // A manifest naming a package outside the package folder is refused as a whole.
    ResetAll();
    {
        // Replaces the manifest file alone; the index beside it remains as written above. The
        // manifest is well formed this time, so it is refused for the names it holds and not for
        // its format.
        engine::ContentPackageWriter writer("GameRes");
        writer.Add("assetbundlemanifest", AssetKind::Manifest,
                   R"({"format":1,"packages":[{"name":"ui","dependencies":["../up"],"allDependencies":["../up"]},)"
                   R"({"name":"../up","dependencies":[],"allDependencies":[]}]})");
        ASSERT_TRUE(writer.Write(std::filesystem::path(builtIn) / "Android/GameRes/GameRes"));
    }
    EXPECT_FALSE(InitMgr());
    EXPECT_EQ(Mgr().Manifest(), nullptr);
    ASSERT_TRUE(Mgr().LoadAssetBundleSync("ui"));
    // Loading ui must not have followed the dependency that the refused manifest gave it.
    EXPECT_EQ(Mgr().GetBundleDependCnt("../up"), 0);

    // A broken downloaded copy falls back to the built-in one.
    ResetAll();
    // Puts a working manifest back on the built-in side, so there is something to fall back to.
    WriteBuiltIn(Standard("1.0.0"));
    FolderLayout d = Standard("1.0.5");
    d.brokenManifest = true;
    d.packages.push_back({"extra", {}, {{"extra/only", AssetKind::Text, "new"}}, "", ""});
    WriteDownloaded(d);
    EXPECT_TRUE(InitMgr());
    EXPECT_FALSE(Mgr().AssetExists("extra/only"));
    // The reported version falls back together with the content. With a manifest file that is
    // missing altogether, the init test above expects the downloaded version to be reported still.
    EXPECT_EQ(Mgr().LatestAssetVersion(), "1.0.0");
    EXPECT_EQ(Mgr().GetAssetBundlePath("common"), BaseLib::AssetBundleConst::StreamingABPath() + "/common");
    EXPECT_TRUE(log.Contains("back to the built-in content"));
}

TEST_F(AssetBundleMgrTest, ABrokenManifestAfterAnUpdateRepairsOnlyTheContentCopy) {
    WriteBuiltIn(Standard("1.0.0"));
    FolderLayout d = Standard("1.0.5");
    d.brokenManifest = true;
    WriteDownloaded(d);
    const std::filesystem::path save = std::filesystem::path(writable) / "Documents/save.dat";
    const std::filesystem::path prefs = std::filesystem::path(writable) / "prefs.json";
    // Both files lie in the writable folder but outside its Android folder, which is the part the
    // repair may delete.
    contentfolder::WriteText(save, "progress");
    contentfolder::WriteText(prefs, "{}");
    int downloads = 0;
    // Stands in for the real download: it counts the calls and completes at once without writing
    // anything.
    Mgr().SetRedownload([&]() -> engine::Task<> {
        ++downloads;
        co_return;
    });
    // With true, the broken manifest starts a repair and a new download, where the plain init in
    // the test before falls back to the built-in content.
    auto init = Mgr().Init(true);
    // Runs until the content folder is gone, which happens before the download. This stops the
    // test inside the pause between the two, where the counters can be checked.
    assettest::RunUntil([&] { return !std::filesystem::exists(std::filesystem::path(writable) / "Android"); });
    EXPECT_EQ(AssetBundleMgr::retryCount, 1);
    EXPECT_EQ(downloads, 0);  // after 1000 ms
    // Moves the application's clock past the 1000 ms pause, so the test does not have to wait in
    // real time.
    engine::Application::Advance(1.1);
    ASSERT_TRUE(assettest::RunUntilDone(init));
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(std::filesystem::exists(save));
    EXPECT_TRUE(std::filesystem::exists(prefs));
    EXPECT_EQ(Mgr().PersistentVersion(), "");
}

TEST_F(AssetBundleMgrTest, CleanPersistentQuitsAfterTooManyRepairs) {
    WriteDownloaded(Standard("1.0.5"));
    int downloads = 0;
    Mgr().SetRedownload([&]() -> engine::Task<> {
        ++downloads;
        co_return;
    });
    // Starts at the limit, so the next repair is one too many: the task is done at once, the
    // application is asked to quit and no download begins.
    AssetBundleMgr::retryCount = AssetBundleMgr::kMaxRepairs;
    auto clean = AssetBundleMgr::CleanPersistent();
    EXPECT_TRUE(clean.IsDone());
    EXPECT_TRUE(engine::Device::QuitRequested());
    EXPECT_EQ(downloads, 0);

    // No writable folder set: nothing is deleted.
    BaseLib::AssetBundleConst::SetWritableFolder("");
    contenttest::LogCapture log;
    // Back to zero, so the missing folder and not the repair limit decides the outcome here.
    AssetBundleMgr::retryCount = 0;
    auto none = AssetBundleMgr::CleanPersistent();
    EXPECT_TRUE(log.Contains("no writable data folder is set; nothing is deleted"));
    // A clean that deletes nothing does not count as a repair.
    EXPECT_EQ(AssetBundleMgr::retryCount, 0);
    engine::Application::Advance(1.1);
    EXPECT_TRUE(none.IsDone());
}

TEST_F(AssetBundleMgrTest, ScenesLoadByNameFromTheirPackage) {
    WriteBuiltIn(Standard());
    InitMgr();
    auto load = Mgr().LoadSceneAsync("Main");
    // What comes back is the running scene operation, not a finished scene; the loop below drives
    // it to its end.
    auto op = Await(load);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    ASSERT_TRUE(assettest::RunUntil([&] {
        // Progress is noted before IsDone is asked, so the list is never empty and its first value
        // was taken before the loop moved the load on.
        progress.push_back(op->Progress());
        return op->IsDone();
    }));
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(progress.front(), 0.0f);
    // Exact comparison is sound here because 0.5 has an exact binary form. The load has to pass
    // through this value and not jump from 0 to its end.
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end());
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Main");
    EXPECT_NE(engine::GameObject::Find("MainCamera"), nullptr);
    EXPECT_EQ(Count("scenes"), 1);
    // The loaded scene holds its package, and through it ui and common, until it is unloaded.
    EXPECT_EQ(Count("ui"), 1);

    auto unload = Mgr().UnloadSceneAsync("Main");
    // Checked without running any frames, so the unload has to be complete when the call returns.
    // The whole chain of packages goes with it.
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_FALSE(Loaded("scenes"));
    EXPECT_FALSE(Loaded("common"));

    contenttest::LogCapture log;
    auto none = Mgr().LoadSceneAsync("Nowhere");
    EXPECT_EQ(Await(none), nullptr);
    EXPECT_TRUE(log.Contains("AssetBundleMgr.LoadSceneAsync() => 找不到资源路径为:Nowhere对应的ab名字"));
    Mgr().UnloadSceneAsync("Nowhere");
    EXPECT_TRUE(log.Contains("AssetBundleMgr.UnloadSceneAsync() => 找不到sceneName:Nowhere对应的ab资源"));
}

TEST_F(AssetBundleMgrTest, PreloadsQueueDependenciesFirstAndReportATimeout) {
    WriteBuiltIn(Standard());
    InitMgr();
    // Queues the package together with what it needs: scenes, ui and common make 3. Asking for ui
    // afterwards adds nothing, as it is in the queue already.
    Mgr().GetBundleDependencies("scenes");
    Mgr().GetBundleDependencies("ui");  // already queued
    EXPECT_EQ(Mgr().PreloadQueueSize(), 3u);
    auto ready = Mgr().AllPreLoadFileReady();
    ASSERT_TRUE(assettest::RunUntil([&] { return ready.IsDone() && Loaded("scenes"); }));
    EXPECT_TRUE(Loaded("common"));
    EXPECT_TRUE(Loaded("ui"));

    // A clock that jumps 20 s at every look: the wait gives up and reports what is left.
    std::vector<std::pair<std::string, std::string>> reports;
    Mgr().SetReportSink([&](const std::string& name, const AssetBundleMgr::ReportProperties& props) {
        // The cast throws unless the first property holds a std::string, so this also fixes the
        // type the report is sent with.
        reports.emplace_back(name, std::any_cast<std::string>(props.at(0).second));
    });
    int64_t now = 0;
    // The clock moves on with each reading, 20000, then 40000 and so on, so a wait that keeps
    // looking at it runs out after a few looks and without real delay.
    BaseLib::TimeUtil::SetClockForTests([&] { return now += 20000; });
    Mgr().GetBundleDependencies("fx");
    Mgr().GetBundleDependencies("config");
    auto late = Mgr().AllPreLoadFileReady();
    ASSERT_TRUE(assettest::RunUntilDone(late));
    EXPECT_TRUE(reports.empty());  // queued until reports are enabled
    Mgr().EnableReport();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "ab_preload_fail");
    // Names just what was still waiting: fx stood before config in the queue and is no longer
    // listed, and common was loaded by the first preload.
    EXPECT_EQ(reports[0].second, R"(["config"])");
}

TEST_F(AssetBundleMgrTest, QueuedReportsGoOnePerFrameOnceEnabled) {
    std::vector<std::string> sent;
    Mgr().SetReportSink([&](const std::string& name, const AssetBundleMgr::ReportProperties&) { sent.push_back(name); });
    // The sink is already set, so it is the missing EnableReport that holds these two back.
    Mgr().AddReport("a", {});
    Mgr().AddReport("b", {});
    EXPECT_TRUE(sent.empty());
    Mgr().EnableReport();
    // Enabling sends the first queued report at once; the second one has to wait for the next
    // frame.
    EXPECT_EQ(sent, std::vector<std::string>{"a"});
    engine::Application::RunFrame(0.016f);
    EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"}));
    Mgr().AddReport("c", {});
    // With the queue empty and reports enabled, a new report goes straight to the sink and needs
    // no frame.
    EXPECT_EQ(sent.back(), "c");
}

TEST_F(AssetBundleMgrTest, TheDownloadedIndexIsWrittenAndTheNewerEntryWins) {
    WriteBuiltIn(Standard("1.0.0"));
    InitMgr();
    BaseLib::GameAbInfo info("ui", "abc", 12, "1.0.7");
    info.AddFile("ui/main/adddialog");
    // There is no downloaded copy yet, so this has to create the index file on the writable side,
    // with ui as its entry.
    ASSERT_TRUE(Mgr().WriteMD5ToPersistentFile(info));
    // Read back from disk and decoded, which shows that the entry was really written and not just
    // held in memory.
    auto bytes = BaseLib::FileUtil::LoadLocalFile(BaseLib::AssetBundleConst::PersistentAbAssetFile());
    ASSERT_TRUE(bytes);
    auto back = BaseLib::AssetBundleUtils::DecodeStringPair(*bytes);
    ASSERT_TRUE(back.Find("ui"));
    EXPECT_EQ(back.Find("ui")->IncludeFiles(), std::vector<std::string>{"ui/main/adddialog"});
    // For ui the downloaded 1.0.7 beats the built-in 1.0.0, and the hash comes from the same
    // entry. The package fx is in the built-in index alone and is answered from there.
    EXPECT_EQ(AssetBundleMgr::GetLatestAssetVer("ui"), "1.0.7");
    EXPECT_EQ(AssetBundleMgr::GetLatestMD5("ui"), "abc");
    EXPECT_EQ(AssetBundleMgr::GetLatestAssetVer("fx"), "1.0.0");
    EXPECT_EQ(AssetBundleMgr::GetLatestMD5("fx"), "md5-fx-1.0.0");
    EXPECT_EQ(AssetBundleMgr::GetLatestAssetVer("nothing"), "");
    // The rule against names that leave the content folder holds for writing too, so such an entry
    // cannot get into the index this way.
    EXPECT_FALSE(Mgr().WriteMD5ToPersistentFile(BaseLib::GameAbInfo("../x", "m", 1, "1")));
}

TEST_F(AssetBundleMgrTest, AnUpdateUnloadsKeepingObjectsThenReadsTheNewCopy) {
    WriteBuiltIn(Standard("1.0.0"));
    InitMgr();
    auto text = Mgr().LoadAssetSync<TextAsset>("Text/Welcome.txt");
    auto dialog = Mgr().LoadAssetSync<TemplateAsset>("UI/Main/AddDialog.prefab");
    FolderLayout d = Standard("1.0.5");
    // The first asset of common is text/welcome, so old and new content can be told apart by their
    // text.
    d.packages[0].assets[0].bytes = "Hold on.";
    WriteDownloaded(d);
    // With false the packages go but the objects made from them stay usable, so what is in use can
    // live through the update.
    Mgr().UnloadAllAssetBundles(false);
    EXPECT_FALSE(Loaded("common"));
    EXPECT_EQ(text->Text(), "Hold the lane.");
    EXPECT_NE(dialog->Root(), nullptr);
    EXPECT_TRUE(InitMgr(true));
    EXPECT_EQ(Mgr().LatestAssetVersion(), "1.0.5");
    // The same path now gives a new object from the new package; the old text kept by the test is
    // not reused.
    auto fresh = Mgr().LoadAssetSync<TextAsset>("Text/Welcome.txt");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Text(), "Hold on.");
    // With true the objects of the packages loaded at this moment are destroyed. The old text came
    // from a package already let go with false, so this call no longer reaches it.
    Mgr().UnloadAllAssetBundles(true);
    EXPECT_TRUE(fresh->IsDestroyed());
    EXPECT_FALSE(text->IsDestroyed());
}

// Paths are remembered as asked; an update that moves or drops assets must not answer the old map.
TEST_F(AssetBundleMgrTest, PackageLookupsFollowTheAssetMapAcrossAnUpdate) {
    WriteBuiltIn(Standard("1.0.0"));
    InitMgr();
    // Both spellings are looked up before the update on purpose, so that each has an old answer
    // which must no longer be given afterwards.
    EXPECT_EQ(Mgr().GetBundleName("Effect/Boom.prefab"), "fx");
    EXPECT_EQ(Mgr().GetBundleName("effect/boom.prefab"), "fx");
    EXPECT_TRUE(Mgr().AssetExists("UI/Listed.txt"));
    FolderLayout d = Standard("1.0.5");
    d.packages[1].assets.pop_back();                           // ui/listed is gone
    d.packages[2].assets[0].path = "effect/other";             // fx no longer holds effect/boom
    // Puts the effect into common, so the same path has to lead to another package after the
    // update.
    d.packages[0].assets.push_back({"effect/boom", AssetKind::Template, R"({"name":"Boom"})"});
    WriteDownloaded(d);
    Mgr().UnloadAllAssetBundles(true);
    ASSERT_TRUE(InitMgr(true));
    // Each spelling is asked again, since an answer kept from before the update would still say
    // fx.
    for (const char* path : {"Effect/Boom.prefab", "effect/boom.prefab"}) EXPECT_EQ(Mgr().GetBundleName(path), "common") << path;
    EXPECT_FALSE(Mgr().AssetExists("UI/Listed.txt"));
    // Retain and release go to the package that holds the asset now.
    auto boom = Mgr().LoadAssetSync<TemplateAsset>("Effect/Boom.prefab");
    ASSERT_TRUE(boom);
    // The load took one use and this adds another, so common stands at 2 and two UnloadRes calls
    // are needed before it is unloaded.
    Mgr().RetainRes("Effect/Boom.prefab");
    EXPECT_EQ(Count("common"), 2);
    // A use counted on fx would mean the path was still traced to its old package, and the
    // releases below would then miss common.
    EXPECT_EQ(Count("fx"), 0);
    Mgr().UnloadRes("Effect/Boom.prefab", false);
    Mgr().UnloadRes("Effect/Boom.prefab", false);
    EXPECT_FALSE(Loaded("common"));
}

}  // namespace
