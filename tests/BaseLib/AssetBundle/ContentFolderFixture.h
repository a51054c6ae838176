// Content folders for the tests of the package manager, the resource manager and the table loader:
// a built-in and a writable data folder in a temporary folder, written as the content build writes
// them (Ver.dis, ABAssetsInfo.dis, GameRes/<package>, GameRes/GameRes), and a fixture that points
// the content settings at them and resets every manager around each test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/AssetBundle/ResVersion.h"
#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/Net/MD5Util.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Utils/ClassPoolsManager.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Content/AssetTestSupport.h"
#include "engine/Content/ContentManifest.h"
#include "engine/Content/ContentPackageWriter.h"
#include "engine/Content/ContentScenes.h"
#include "engine/Content/ContentTestSupport.h"
#include "engine/Platform/Device.h"
#include "support/EngineFixture.h"

namespace contentfolder {

using assettest::AssetEntry;

struct PackageEntry {
    std::string name;
    std::vector<std::string> deps;
    std::vector<AssetEntry> assets;
    std::string fileVer;  // empty: the folder's version
    std::string md5;      // empty: made from the name and the version (or the file's, see realHashes)
};

struct FolderLayout {
    std::string resVersion = "1.0.0";
    std::string appVersion;  // empty: the running application's
    std::vector<PackageEntry> packages;
    bool manifest = true;          // write GameRes/GameRes
    bool brokenManifest = false;   // write it as garbage
    bool listManifest = true;      // list "GameRes" in the index
    bool realHashes = false;       // index the files' real MD5s (sizes are always the real ones)
};

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Writes <root>/Android/... for the layout.
inline void WriteFolder(const std::filesystem::path& root, const FolderLayout& layout) {
    const std::filesystem::path copy = root / "Android";
    const std::filesystem::path gameRes = copy / "GameRes";
    std::filesystem::create_directories(gameRes);
    BaseLib::GameAbInfoDic index;
    engine::ContentManifest::DirectList direct;
    const auto hashOf = [&](const std::filesystem::path& file, const std::string& made) {
        return layout.realHashes ? BaseLib::MD5Util::MD5File(file.string()).value_or("") : made;
    };
    const auto sizeOf = [](const std::filesystem::path& file) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        return ec ? int64_t{0} : static_cast<int64_t>(size);
    };
    for (const auto& p : layout.packages) {
        assettest::WritePackage(gameRes / p.name, p.name, p.assets);
        const std::string ver = p.fileVer.empty() ? layout.resVersion : p.fileVer;
        const std::string md5 = !p.md5.empty() ? p.md5 : hashOf(gameRes / p.name, "md5-" + p.name + "-" + ver);
        BaseLib::GameAbInfo info(p.name, md5, sizeOf(gameRes / p.name), ver);
        for (const auto& a : p.assets) info.AddFile(a.path);
        index.Set(std::move(info));
        direct.emplace_back(p.name, p.deps);
    }
    if (layout.manifest) {
        const auto file = gameRes / "GameRes";
        if (layout.brokenManifest) {
            WriteText(file, "not a package");
        } else {
            auto manifest = engine::ContentManifest::FromDirect(direct);
            ASSERT_TRUE(manifest);
            engine::ContentPackageWriter writer("GameRes");
            writer.Add("assetbundlemanifest", engine::AssetKind::Manifest, manifest->Serialize());
            ASSERT_TRUE(writer.Write(file));
        }
    }
    if (layout.listManifest) {
        const auto file = gameRes / "GameRes";
        BaseLib::GameAbInfo info("GameRes", hashOf(file, "md5-manifest-" + layout.resVersion), sizeOf(file),
                                 layout.resVersion);
        info.AddFile("assetbundlemanifest");
        index.Set(std::move(info));
    }
    auto bytes = BaseLib::AssetBundleUtils::EncodeStringPair(index);
    WriteText(copy / "ABAssetsInfo.dis", std::string(bytes.begin(), bytes.end()));
    BaseLib::ResVersion version;
    version.SetVersion(layout.resVersion);
    if (!layout.appVersion.empty()) version.AppVer = layout.appVersion;
    WriteText(copy / "Ver.dis", version.SerializeObject());
}

// Every manager back to a fresh program, both content folders in a temporary folder.
class ContentFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAll();
        builtIn = (temp / "builtin").string();
        writable = (temp / "data").string();
        BaseLib::AssetBundleConst::SetBuiltInFolder(builtIn);
        BaseLib::AssetBundleConst::SetWritableFolder(writable);
    }
    void TearDown() override {
        ResetAll();
        BaseLib::AssetBundleConst::Reset();
        EngineFixture::TearDown();
    }
    static void ResetAll() {
        BaseLib::ResourceManager::ResetForTests();
        BaseLib::ConfigManager::ResetForTests();
        BaseLib::AssetBundleMgr::ResetForTests();
        BaseLib::ClassPoolsManager<BaseLib::ResourceInfo>::ResetForTests();
        BaseLib::AssetBundleMgr::retryCount = 0;
        BaseLib::TimeUtil::SetClockForTests({});
        BaseLib::Logger::EnableLog = true;
        engine::AssetLoaders::ResetForTests();
        engine::ContentScenes::SetBuilder({});
        engine::Device::ResetForTests();
    }

    BaseLib::AssetBundleMgr& Mgr() { return BaseLib::AssetBundleMgr::Instance(); }
    // Init to its end; its result.
    bool InitMgr(bool reload = false) {
        auto init = Mgr().Init(reload);
        EXPECT_TRUE(assettest::RunUntilDone(init, 400));
        return init.IsDone() && init.Result();
    }
    template <class T>
    T Await(engine::Task<T>& task) {
        EXPECT_TRUE(assettest::RunUntilDone(task));
        return task.Result();
    }

    contenttest::TempDir temp;
    std::string builtIn, writable;
};

}  // namespace contentfolder
