/*
 * Builds small content versions, packs the step from one to another into an encrypted zip, and
 * opens the result with libzip to check its entries, its password and the version file beside it.
 * SetUp builds 1.0.3 into b1 and 1.0.5 into b2, and MakeArchive writes every archive below the
 * same "remote" folder, so the version file there gathers them. The password is static state
 * shared by the writer and the tests, which is why it is reset after each test.
 */
#include "tools/contentbuild/lib/UpdateArchive.h"

#include <zip.h>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "engine/Content/ContentTestSupport.h"
#include "tools/contentbuild/ContentBuildTestSupport.h"
#include "tools/contentbuild/lib/ContentBuilder.h"

namespace {

namespace fs = std::filesystem;
using BaseLib::AssetBundleConst;
using contentbuild::BuildReport;
using contentbuild::UpdateArchive;
using contenttest::ReadText;
using contenttest::TempDir;

// The entries of an archive read with `password`; nullopt when an entry cannot be read.
std::optional<std::map<std::string, std::string>> ReadArchive(const fs::path& file, const char* password, int* zipError = nullptr) {
    int err = 0;
    zip_t* za = zip_open(file.string().c_str(), ZIP_RDONLY, &err);
    if (!za) return std::nullopt;
    // Has to be set before an entry is opened, as it applies to the opens that follow. The entries
    // can be listed without it, so a wrong or absent password shows only at zip_fopen_index.
    if (password) zip_set_default_password(za, password);
    std::map<std::string, std::string> out;
    bool ok = true;
    for (zip_int64_t i = 0; ok && i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256) << st.name;
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            // The code belongs to the archive handle and has to be copied before zip_discard frees
            // it. It is set only when an entry cannot be opened, not when the file itself cannot.
            if (zipError) *zipError = zip_error_code_zip(zip_get_error(za));
            ok = false;
            break;
        }
        std::string data(st.size, '\0');
        // st.size is the unpacked size, so reading fewer bytes than that means the entry is
        // damaged.
        ok = zip_fread(f, data.data(), st.size) == static_cast<zip_int64_t>(st.size);
        zip_fclose(f);
        out[st.name] = data;
    }
    // Leaving the loop with `ok` instead of returning brings every path after a successful open
    // through here, so the handle is released. Discarding closes without writing anything.
    zip_discard(za);
    if (!ok) return std::nullopt;
    return out;
}

class UpdateArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        contenttest::WriteSampleContent(dir / "v1", "1.0.3", "hello");
        contenttest::WriteSampleContent(dir / "v2", "1.0.5", "hello again");
        // A fatal failure in SetUp keeps the test body from running on content that was not built.
        ASSERT_TRUE(BuildContent(dir / "v1", dir / "b1"));
        ASSERT_TRUE(BuildContent(dir / "v2", dir / "b2"));
    }
    void TearDown() override { AssetBundleConst::Reset(); }
    bool BuildContent(const fs::path& src, const fs::path& out) {
        // A report of its own, so messages from building the content do not mix with those of the
        // archive in the fixture's report.
        BuildReport r;
        contentbuild::ContentBuilder::Options o;
        o.source = src;
        o.output = out;
        o.appVersion = "1.2.0";
        return contentbuild::ContentBuilder::Build(o, r);
    }
    std::optional<fs::path> MakeArchive(const fs::path& from, const fs::path& to) {
        UpdateArchive::Options o;
        o.from = from;
        o.to = to;
        o.output = dir / "remote";
        o.productName = "P";
        return UpdateArchive::Build(o, report);
    }
    TempDir dir;
    BuildReport report;
};

TEST_F(UpdateArchiveTest, ArchiveHoldsChangedPackagesAndOpensOnlyWithThePassword) {
    // Started before the archive is made, so that the search for the password further down covers
    // everything logged while packing.
    contenttest::LogCapture log;
    auto archive = MakeArchive(dir / "b1", dir / "b2");
    ASSERT_TRUE(archive);
    EXPECT_EQ(*archive, dir / "remote" / "Android" / "1.2.0" / "P_Android_App_1.2.0_Res_1.0.3_1.0.5.zip");

    const std::string password = AssetBundleConst::ArchivePassword();
    auto entries = ReadArchive(*archive, password.c_str());
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const auto& [n, d] : *entries) names.push_back(n);
    // The names come out of a map and are sorted, whatever their order in the zip. Capitals sort
    // before small letters, hence GameRes/GameRes before GameRes/base.
    EXPECT_EQ(names, (std::vector<std::string>{"ABAssetsInfo.dis", "GameRes/GameRes", "GameRes/base", "Ver.dis"}));
    const fs::path b2 = dir / "b2" / "Android";
    EXPECT_EQ(entries->at("Ver.dis"), ReadText(b2 / "Ver.dis"));
    EXPECT_EQ(entries->at("ABAssetsInfo.dis"), ReadText(b2 / "ABAssetsInfo.dis"));
    EXPECT_EQ(entries->at("GameRes/base"), ReadText(b2 / "GameRes" / "base"));

    int err = 0;
    // The two refusals are told apart by their code: a password that does not fit, and none given
    // at all.
    EXPECT_FALSE(ReadArchive(*archive, "wrong password!!!", &err));
    EXPECT_EQ(err, ZIP_ER_WRONGPASSWD);
    EXPECT_FALSE(ReadArchive(*archive, nullptr, &err));
    EXPECT_EQ(err, ZIP_ER_NOPASSWD);

    EXPECT_FALSE(log.Contains(password));  // never logged

    auto remote = BaseLib::AssetBundleUtils::GetFileResVersion(dir / "remote" / "Android" / "Ver.dis");
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->ResVer, "1.0.5");
    EXPECT_EQ(remote->AppVer, "1.2.0");
    // The size is looked up by the bare file name, without its folders, and has to be that of the
    // finished file on disk.
    EXPECT_EQ(remote->GetZipSize("P_Android_App_1.2.0_Res_1.0.3_1.0.5.zip"), static_cast<int64_t>(fs::file_size(*archive)));
}

TEST_F(UpdateArchiveTest, PasswordComesFromTheSetting) {
    // Set before the archive is made, since the password in force at that moment is the one that
    // encrypts it.
    AssetBundleConst::SetArchivePassword("another-password");
    auto archive = MakeArchive(dir / "b1", dir / "b2");
    ASSERT_TRUE(archive);
    EXPECT_TRUE(ReadArchive(*archive, "another-password"));
    AssetBundleConst::SetArchivePassword("");
    EXPECT_FALSE(ReadArchive(*archive, AssetBundleConst::ArchivePassword().c_str()));
}

TEST_F(UpdateArchiveTest, RemoteVersionFileKeepsArchivesFromOtherVersions) {
    contenttest::WriteSampleContent(dir / "v0", "1.0.1", "hi");
    ASSERT_TRUE(BuildContent(dir / "v0", dir / "b0"));
    // Two archives lead to 1.0.5, one from 1.0.1 and one from 1.0.3. The second build finds the
    // version file of the first and has to add its entry without dropping the other.
    ASSERT_TRUE(MakeArchive(dir / "b0", dir / "b2"));
    ASSERT_TRUE(MakeArchive(dir / "b1", dir / "b2"));
    auto remote = BaseLib::AssetBundleUtils::GetFileResVersion(dir / "remote" / "Android" / "Ver.dis");
    ASSERT_TRUE(remote);
    ASSERT_EQ(remote->Zips.size(), 2u);
    EXPECT_EQ(remote->Zips[0].Name, "P_Android_App_1.2.0_Res_1.0.1_1.0.5.zip");
    EXPECT_EQ(remote->Zips[1].Name, "P_Android_App_1.2.0_Res_1.0.3_1.0.5.zip");
}

TEST_F(UpdateArchiveTest, RefusesAnOlderOrEqualTarget) {
    contenttest::LogCapture log;
    EXPECT_FALSE(MakeArchive(dir / "b2", dir / "b1"));
    EXPECT_FALSE(MakeArchive(dir / "b1", dir / "b1"));
    // Nothing was ever built into this folder, so the refusal comes from the missing target, not
    // from comparing versions.
    EXPECT_FALSE(MakeArchive(dir / "b1", dir / "nothing"));
}

TEST(UpdateArchiveVersionTest, IsNewerComparesIntegerFields) {
    // Compared as text, "1.10" would come before "1.2"; as numbers, 10 is greater than 2.
    EXPECT_TRUE(UpdateArchive::IsNewer("1.10", "1.2"));
    EXPECT_FALSE(UpdateArchive::IsNewer("1.2", "1.10"));
    // When the shared fields are equal, the further field decides: 1.2.1 is newer than 1.2. An
    // equal version is not newer, which is what refuses an archive from a version to itself.
    EXPECT_TRUE(UpdateArchive::IsNewer("1.2.1", "1.2"));
    EXPECT_FALSE(UpdateArchive::IsNewer("1.2", "1.2"));
    EXPECT_FALSE(UpdateArchive::IsNewer("", "1.0"));
    EXPECT_TRUE(UpdateArchive::IsNewer("1.0", ""));
}

}  // namespace
