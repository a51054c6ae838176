/*
 * Checks the paths that AssetBundleConst builds from its two base folders, and which source of the
 * archive password comes first. These settings are static, so TearDown removes the environment
 * variable and calls Reset after each test; otherwise a value set by one test could reach the
 * next.
 */
#include "BaseLib/AssetBundle/AssetBundleConst.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using BaseLib::AssetBundleConst;

class AssetBundleConstTest : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv("LB_ARCHIVE_PASSWORD");
        AssetBundleConst::Reset();
    }
};

TEST_F(AssetBundleConstTest, PathsOfBothCopies) {
    AssetBundleConst::SetBuiltInFolder("/app/content");
    AssetBundleConst::SetWritableFolder("/home/u/data");
    EXPECT_EQ(AssetBundleConst::StreamingAssetsPath(), "/app/content/Android/");
    EXPECT_EQ(AssetBundleConst::StreamingABPath(), "/app/content/Android/GameRes");
    // The manifest has the same name as the folder it lies in, hence GameRes twice.
    EXPECT_EQ(AssetBundleConst::StreamingManifestFile(), "/app/content/Android/GameRes/GameRes");
    EXPECT_EQ(AssetBundleConst::StreamingVersionFile(), "/app/content/Android/Ver.dis");
    EXPECT_EQ(AssetBundleConst::StreamingAbAssetFile(), "/app/content/Android/ABAssetsInfo.dis");
    // The writable copy repeats the layout of the built-in one below its own base folder, so the
    // two groups differ in their prefix alone.
    EXPECT_EQ(AssetBundleConst::PersistentDataPath(), "/home/u/data/Android/");
    EXPECT_EQ(AssetBundleConst::PersistentABPath(), "/home/u/data/Android/GameRes");
    EXPECT_EQ(AssetBundleConst::PersistentManifestFile(), "/home/u/data/Android/GameRes/GameRes");
    EXPECT_EQ(AssetBundleConst::PersistentVersionFile(), "/home/u/data/Android/Ver.dis");
    EXPECT_EQ(AssetBundleConst::PersistentAbAssetFile(), "/home/u/data/Android/ABAssetsInfo.dis");
}

TEST_F(AssetBundleConstTest, ArchivePasswordIsASetting) {
    ::unsetenv("LB_ARCHIVE_PASSWORD");
    const std::string builtIn = AssetBundleConst::ArchivePassword();
    EXPECT_EQ(builtIn.size(), 17u);
    ::setenv("LB_ARCHIVE_PASSWORD", "from-environment", 1);
    EXPECT_EQ(AssetBundleConst::ArchivePassword(), "from-environment");
    // The environment variable is still set at this point, so the next check shows that a password
    // set by code comes before it.
    AssetBundleConst::SetArchivePassword("set-by-code");
    EXPECT_EQ(AssetBundleConst::ArchivePassword(), "set-by-code");
    AssetBundleConst::SetArchivePassword("");
    ::setenv("LB_ARCHIVE_PASSWORD", "", 1);
    EXPECT_EQ(AssetBundleConst::ArchivePassword(), builtIn);
}

}  // namespace
