/*
 * Runs ConfigManager against an in-memory loader to check which tables are loaded, skipped or
 * reported as failed. A test puts bytes built by Rows under Config/Config0/<name>.bytes, registers
 * tables of that name and calls Load, which pumps frames until the loading task ends. The parsed
 * rows land in storage that belongs to the table class, not to the table object. For that reason
 * tests read them through static calls and the fixture clears them before a test starts.
 */
#include "BaseLib/ConfigHelper/ConfigManager.h"

#include <map>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "BaseLib/ResLoader/IResourceLoader.h"
#include "BaseLib/Utils/BinaryWriter.h"
#include "engine/Content/TextAsset.h"

namespace {

using BaseLib::ConfigManager;

// The field order, ID and then a length-prefixed name, must match what Rows writes.
struct NameDef {
    int32_t ID = 0;
    std::string Name;
    bool Parse(std::span<const uint8_t> bytes, int32_t& index) {
        ID = BaseLib::ByteUtil::ReadSignedInt(bytes, index);
        Name = BaseLib::ByteUtil::ReadString(bytes, index);
        // Returns true even if a read ran past the end; the table looks at the index itself and
        // still reports the row, as the Broken table below shows.
        return true;
    }
};

// N serves only to make separate classes, since rows are stored per class. The name is given at
// run time, so two classes can claim the same one.
template <int N>
class NameConfig : public BaseLib::ConfigTable<NameConfig<N>, NameDef> {
public:
    explicit NameConfig(std::string name) : m_name(std::move(name)) {}
    std::string GetConfigName() const override { return m_name; }
    static void Clear() { NameConfig::_defDic().Clear(); }

private:
    std::string m_name;
};

// Stands for a table whose reading throws, to check that the manager catches the exception and
// goes on.
class ThrowingConfig : public BaseLib::BaseConfig {
public:
    bool Deserialize(std::span<const uint8_t>) override { throw std::runtime_error("boom"); }
    std::string GetConfigName() const override { return "Thrower"; }
};

// Writes a 32-bit row count, then for each row a 32-bit ID, a 16-bit name length and the name,
// lowest byte first. A single row {1, "fire"} takes 4 + 4 + 2 + 4 = 14 bytes. The cut removes
// bytes from the end without correcting the count or the lengths, which gives a truncated file.
std::string Rows(const std::vector<std::pair<int32_t, std::string>>& rows, size_t cut = 0) {
    std::string out;
    auto put32 = [&](int32_t v) {
        // The cast to unsigned makes the shifts work on the plain bit pattern, so negative IDs are
        // written correctly too.
        for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
    };
    put32(static_cast<int32_t>(rows.size()));
    for (const auto& [id, name] : rows) {
        put32(id);
        out += static_cast<char>(name.size() & 0xff);
        out += static_cast<char>(name.size() >> 8);
        out += name;
    }
    return out.substr(0, out.size() - cut);
}

// Table files by path, as text assets.
class TableLoader : public BaseLib::IResourceLoader {
public:
    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string, BaseLib::LoadSceneMode) override {
        co_return nullptr;
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override { return Find(path); }
    // The path is taken by value because the coroutine uses it again after the frame wait, when
    // the caller's string may be gone.
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override {
        // Noted before the lookup, so requests for absent files are counted as well.
        asked.push_back(path);
        co_await engine::NextFrame();  // arrives a frame later
        co_return Find(path);
    }
    void UnloadRes(const std::string&, bool) override {}
    // Damaged files still count as existing. This is what lets the manager tell a file that was
    // never there from one that is listed but gives nothing.
    bool AssetExists(const std::string& path) override { return files.count(path) != 0; }
    std::string GetResVersion() override { return ""; }

    std::shared_ptr<engine::Asset> Find(const std::string& path) {
        auto it = files.find(path);
        if (it == files.end() || damaged.count(path)) return nullptr;
        return std::make_shared<engine::TextAsset>(path, engine::AssetKind::Bytes,
                                                   std::vector<uint8_t>(it->second.begin(), it->second.end()));
    }
    std::map<std::string, std::string> files;
    std::set<std::string> damaged;  // listed, but their loads give nothing (a damaged package)
    std::vector<std::string> asked;
};

class ConfigManagerTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Rows are static and outlive a test, so leftovers would upset the checks for empty
        // tables.
        NameConfig<1>::Clear();
        NameConfig<2>::Clear();
        NameConfig<3>::Clear();
        loader = std::make_shared<TableLoader>();
        BaseLib::ResourceManager::SetLoader(loader);
    }
    bool Load() {
        auto task = ConfigManager::Instance().LoadConfig();
        // The result may be read only once the task has finished, so the frames are pumped first.
        EXPECT_TRUE(assettest::RunUntilDone(task));
        return task.Result();
    }
    std::shared_ptr<TableLoader> loader;
};

TEST_F(ConfigManagerTest, TheFirstTableOfANameIsTheOneLoaded) {
    loader->files["Config/Config0/Skill.bytes"] = Rows({{1, "fire"}});
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<1>>("Skill"));
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<2>>("Skill"));
    // A null table and a second table of a known name are both ignored, which leaves the count at
    // 1.
    ConfigManager::Instance().AddConfig(nullptr);
    EXPECT_EQ(ConfigManager::Instance().Count(), 1u);
    EXPECT_TRUE(Load());
    ASSERT_NE(NameConfig<1>::Get(1), nullptr);
    EXPECT_EQ(NameConfig<1>::Get(1)->Name, "fire");
    EXPECT_TRUE(NameConfig<2>::GetDefDic().Empty());
    // One request in total: the rejected table did not cause a second load of the same path.
    EXPECT_EQ(loader->asked, std::vector<std::string>{"Config/Config0/Skill.bytes"});
}

TEST_F(ConfigManagerTest, MissingFilesLeaveTheirTablesAsTheyAre) {
    loader->files["Config/Config0/B.bytes"] = Rows({{7, "seven"}});
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<1>>("A"));
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<2>>("B"));
    contenttest::LogCapture log;
    EXPECT_TRUE(Load());
    // An absent file is a normal case, neither a failure nor an error in the log.
    EXPECT_FALSE(log.AnyError());
    EXPECT_TRUE(NameConfig<1>::GetDefDic().Empty());
    EXPECT_EQ(NameConfig<2>::Get(7)->Name, "seven");
    loader->files.erase("Config/Config0/B.bytes");
    EXPECT_TRUE(Load());
    EXPECT_EQ(NameConfig<2>::Get(7)->Name, "seven");  // kept
    // Two tables over two loads make four requests, so a load that found no file is tried again
    // next time.
    EXPECT_EQ(loader->asked.size(), 4u);
}

TEST_F(ConfigManagerTest, ATableThatFailsIsLoggedByNameAndTheTablesAfterItStillLoad) {
    loader->files["Config/Config0/First.bytes"] = Rows({{1, "a"}});
    // Cutting 3 bytes leaves "trunca" where the length says 9, so row 1 is whole and row 2 runs
    // past the end.
    loader->files["Config/Config0/Broken.bytes"] = Rows({{1, "ok"}, {2, "truncated"}}, 3);
    // The file has no rows but must exist, otherwise Deserialize would not be called and nothing
    // would throw.
    loader->files["Config/Config0/Thrower.bytes"] = Rows({});
    loader->files["Config/Config0/Last.bytes"] = Rows({{9, "z"}});
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<1>>("First"));
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<2>>("Broken"));
    ConfigManager::Instance().AddConfig(std::make_shared<ThrowingConfig>());
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<3>>("Last"));
    contenttest::LogCapture log;
    EXPECT_FALSE(Load());
    // Failures are listed in the order in which the tables were added.
    EXPECT_EQ(ConfigManager::Instance().FailedConfigs(), (std::vector<std::string>{"Broken", "Thrower"}));
    // What the init stage shows: the first failure with its row.
    EXPECT_NE(ConfigManager::Instance().FirstFailure().find("Config Broken: row 2 of 2 runs past the end"), std::string::npos)
        << ConfigManager::Instance().FirstFailure();
    EXPECT_EQ(ConfigManager::Instance().ConfigNames(), (std::vector<std::string>{"First", "Broken", "Thrower", "Last"}));
    EXPECT_TRUE(log.Contains("ConfigManager.LoadConfig() => table Broken (Config/Config0/Broken.bytes) could not be read"));
    EXPECT_TRUE(log.Contains("table Thrower threw while it was read: boom"));
    EXPECT_EQ(NameConfig<1>::Get(1)->Name, "a");
    EXPECT_EQ(NameConfig<2>::Get(1)->Name, "ok");  // rows before the failure stay
    // A row whose reading failed is not stored, not even with the part that could be read.
    EXPECT_EQ(NameConfig<2>::Get(2), nullptr);
    EXPECT_EQ(NameConfig<3>::Get(9)->Name, "z");
    EXPECT_NE(ConfigManager::Instance().GetConfig("Last"), nullptr);
    EXPECT_EQ(ConfigManager::Instance().GetConfig("Nope"), nullptr);
}

TEST_F(ConfigManagerTest, ATableTheContentListsButCannotGiveIsAFailureNotAMissingFile) {
    loader->files["Config/Config0/A.bytes"] = Rows({{1, "a"}});
    loader->damaged.insert("Config/Config0/A.bytes");
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<1>>("A"));
    contenttest::LogCapture log;
    EXPECT_FALSE(Load());
    EXPECT_EQ(ConfigManager::Instance().FailedConfigs(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(log.Contains("table A (Config/Config0/A.bytes) is listed in the content but cannot be loaded"));
    // The whole text is compared: the failure must name both the table and its path.
    EXPECT_EQ(ConfigManager::Instance().FirstFailure(),
              "table A (Config/Config0/A.bytes) is listed in the content but cannot be loaded");
}

TEST_F(ConfigManagerTest, WithoutALoaderEveryTableIsSkipped) {
    // Takes away the loader that SetUp installed; the load must still end with success.
    BaseLib::ResourceManager::ResetForTests();
    ConfigManager::Instance().AddConfig(std::make_shared<NameConfig<1>>("A"));
    EXPECT_TRUE(Load());
    EXPECT_TRUE(NameConfig<1>::GetDefDic().Empty());
}

}  // namespace
