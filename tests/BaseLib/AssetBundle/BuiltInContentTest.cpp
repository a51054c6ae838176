// The client's content path on the built-in content that the build makes (<build>/content): the
// package manager starts on it, packages open, and the tables load from their byte files through
// the table registry.
#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "engine/Content/TextAsset.h"
#include "engine/Platform/Paths.h"

namespace {

using BaseLib::ByteUtil;

struct BuffRow {
    int32_t ID = 0, Type = 0, Kind = 0, UnitType = 0;
    float TriggerRate = 0, Interval = 0, Duration = 0, Damage = 0;
    std::string Effect, AttrList;
    // Each read starts where the one before left i, so the order of these calls is the column
    // order of the byte file. It differs from the declarations: TriggerRate is read fourth,
    // between Kind and UnitType. Swapping two reads of different kinds, or leaving one out, shifts
    // every field after it and the rows that follow.
    bool Parse(std::span<const uint8_t> b, int32_t& i) {
        ID = ByteUtil::ReadSignedInt(b, i);
        Type = ByteUtil::ReadSignedInt(b, i);
        Kind = ByteUtil::ReadSignedInt(b, i);
        TriggerRate = ByteUtil::ReadFloat(b, i);
        UnitType = ByteUtil::ReadSignedInt(b, i);
        Interval = ByteUtil::ReadFloat(b, i);
        Duration = ByteUtil::ReadFloat(b, i);
        Effect = ByteUtil::ReadString(b, i);
        Damage = ByteUtil::ReadFloat(b, i);
        AttrList = ByteUtil::ReadString(b, i);
        return true;
    }
};
// The table passes itself as the first template argument, which is how the test can call Get and
// GetDefDic on the class without holding the object it registered.
class BuffTable : public BaseLib::ConfigTable<BuffTable, BuffRow> {
public:
    std::string GetConfigName() const override { return "Buff"; }
};

struct SkillRow {
    int32_t ID = 0, SkillType = 0, DamageType = 0, BulletType = 0, SkillCdType = 0, DamageCount = 0;
    float SkillTime = 0, SkillCd = 0, BurstTime = 0, SkillDamageBase = 0, DamageTime = 0, DamageRadius = 0,
          BulletSpeed = 0;
    std::string SkillConfigRes, SkillBuffs, AttrList;
    // The same rule of order holds here, with text between the numbers: SkillConfigRes is read
    // fifth, before SkillCdType, and its length decides where the remaining fields begin.
    bool Parse(std::span<const uint8_t> b, int32_t& i) {
        ID = ByteUtil::ReadSignedInt(b, i);
        SkillType = ByteUtil::ReadSignedInt(b, i);
        DamageType = ByteUtil::ReadSignedInt(b, i);
        BulletType = ByteUtil::ReadSignedInt(b, i);
        SkillConfigRes = ByteUtil::ReadString(b, i);
        SkillCdType = ByteUtil::ReadSignedInt(b, i);
        SkillTime = ByteUtil::ReadFloat(b, i);
        SkillCd = ByteUtil::ReadFloat(b, i);
        BurstTime = ByteUtil::ReadFloat(b, i);
        SkillDamageBase = ByteUtil::ReadFloat(b, i);
        DamageTime = ByteUtil::ReadFloat(b, i);
        DamageCount = ByteUtil::ReadSignedInt(b, i);
        DamageRadius = ByteUtil::ReadFloat(b, i);
        BulletSpeed = ByteUtil::ReadFloat(b, i);
        SkillBuffs = ByteUtil::ReadString(b, i);
        AttrList = ByteUtil::ReadString(b, i);
        return true;
    }
};
class SkillTable : public BaseLib::ConfigTable<SkillTable, SkillRow> {
public:
    std::string GetConfigName() const override { return "Skill"; }
};

class BuiltInContentTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        // Must run first: the base points the built-in folder at an empty temporary one, and would
        // overwrite the path set below. The writable folder stays the temporary one, so the test
        // does not write into the build's content.
        ContentFixture::SetUp();
        // The tests run from <build>/tests; the build writes the content folder to <build>/content.
        const std::filesystem::path content = std::filesystem::path(engine::Paths::ExecutableDirectory()) / ".." / "content";
        // A fatal failure in SetUp keeps the test body from running, so missing content gives this
        // one message and not a chain of load errors.
        ASSERT_TRUE(std::filesystem::exists(content / "Android/Ver.dis"))
            << "the built-in content is missing at " << content << " (build the target \"content\")";
        // Normalizing folds the step up, so <build>/tests/../content is handed on as
        // <build>/content.
        BaseLib::AssetBundleConst::SetBuiltInFolder(content.lexically_normal().string());
    }
};

TEST_F(BuiltInContentTest, TheContentModulePathStartsAndTheTablesLoad) {
    // As the content module does it: the package loader, then the package manager.
    BaseLib::ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());
    // Capturing begins before Init so that errors logged during the start are seen.
    contenttest::LogCapture log;
    ASSERT_TRUE(InitMgr(false));
    EXPECT_FALSE(log.AnyError()) << log.All();
    EXPECT_EQ(BaseLib::ResourceManager::GetResVersion(), "1.0.0");
    ASSERT_NE(Mgr().Manifest(), nullptr);
    EXPECT_TRUE(Mgr().Manifest()->Contains("config"));

    EXPECT_TRUE(BaseLib::ResourceManager::AssetExists("Text/welcome.txt"));
    // The task needs a name of its own because Await takes it by reference and runs it to its end
    // before reading the result.
    auto text = BaseLib::ResourceManager::LoadAssetAsync<engine::TextAsset>("Text/welcome.txt");
    auto welcome = Await(text);
    ASSERT_TRUE(welcome);
    // Only the first 14 characters are compared, so the rest of the text may change.
    EXPECT_EQ(welcome->Text().substr(0, 14), "Hold the lane.");

    auto& configs = BaseLib::ConfigManager::Instance();
    // Both tables have to be registered before LoadConfig is called, as the load works on the
    // tables the manager holds.
    configs.AddConfig(std::make_shared<BuffTable>());
    configs.AddConfig(std::make_shared<SkillTable>());
    auto load = configs.LoadConfig();
    // An ASSERT, because Result is read next and has a value only once the task is done.
    ASSERT_TRUE(assettest::RunUntilDone(load));
    EXPECT_TRUE(load.Result());
    EXPECT_TRUE(configs.FailedConfigs().empty());
    // Content issues add rows: every row of the file is there, the early ones and a later one.
    EXPECT_GE(BuffTable::GetDefDic().Size(), 2u);
    ASSERT_NE(BuffTable::Get(2152), nullptr);
    // AttrList is the tenth and last field of the row, so a right value here also shows that the
    // nine reads before it kept in step.
    EXPECT_EQ(BuffTable::Get(2152)->AttrList, "MoveSpeedRate,-0.5");
    ASSERT_NE(BuffTable::Get(2002), nullptr);
    EXPECT_EQ(BuffTable::Get(2002)->Effect, "Buff_Slow");
    EXPECT_EQ(BuffTable::Get(2002)->AttrList, "MoveSpeed,-30%");
    ASSERT_NE(SkillTable::Get(1002), nullptr);
    // The two names joined by a bar come back as one string; the row does not split them.
    EXPECT_EQ(SkillTable::Get(1002)->SkillConfigRes, "Skill_1002|Skill_1002_b");
    // DamageCount is the twelfth read, after a string and five floats, and would be off if any of
    // their sizes were wrong.
    EXPECT_EQ(SkillTable::Get(1002)->DamageCount, 3);
    // The tables' package and the one it needs stay loaded.
    EXPECT_TRUE(Mgr().IsBundleLoaded("config"));
    EXPECT_TRUE(Mgr().IsBundleLoaded("common"));
}

}  // namespace
