// The shell's own content as the content build packs it (<build>/content): the views' layouts with
// the paths their code (and the screens' code) looks up, the dialog mask, and the sound clips.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "Hotfix/Sound/SoundClipAsset.h"
#include "engine/Core/RectTransform.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/TextGraphic.h"

namespace {

// One row of the layout table. Paths are looked up from the root of the loaded layout, so a node
// renamed or moved in a layout needs the same change here and in the code that looks it up.
struct LayoutCase {
    const char* layout;
    std::vector<const char*> buttons;  // paths that must hold a button
    std::vector<const char*> others;   // paths that must exist
};

// Serves both the parameterized test and the plain one below. GetParam() is valid in the TEST_P
// alone; a TEST_F on this fixture has no case to read.
class ShellContentTest : public contentfolder::ContentFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The content folder is expected beside the executable's own directory. The path is
        // normalized as text further down, so /build/tests/../content is handed on as
        // /build/content.
        const std::filesystem::path content = std::filesystem::path(engine::Paths::ExecutableDirectory()) / ".." / "content";
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so a
        // build without packed content fails here with a hint instead of later on a null object.
        ASSERT_TRUE(std::filesystem::exists(content / "Android/Ver.dis")) << "build the target \"content\"";
        BaseLib::AssetBundleConst::SetBuiltInFolder(content.lexically_normal().string());
        BaseLib::AssetBundleMgr::InstallPackedLayouts();
        Hotfix::SoundClipAsset::RegisterLoader();
        BaseLib::ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());
        ASSERT_TRUE(InitMgr(false));
    }
    void TearDown() override {
        // Loader registrations are static state shared by the whole process, so they are reset
        // here rather than left for the next test.
        engine::AssetLoaders::ResetForTests();
        ContentFixture::TearDown();
    }
};

TEST_P(ShellContentTest, TheLayoutIsPackedWithItsPaths) {
    const LayoutCase& c = GetParam();
    auto make = BaseLib::ResourceManager::ConstructUIAsync(c.layout);
    engine::GameObject* go = Await(make);
    ASSERT_NE(go, nullptr) << c.layout;
    for (const char* path : c.buttons) {
        engine::Transform* t = go->transform()->Find(path);
        // Fatal, because t is dereferenced next. The plain paths below use EXPECT instead, so one
        // run reports all that are absent.
        ASSERT_NE(t, nullptr) << c.layout << ": " << path;
        EXPECT_NE(t->gameObject()->GetComponent<engine::Button>(), nullptr) << c.layout << ": " << path;
    }
    for (const char* path : c.others) EXPECT_NE(go->transform()->Find(path), nullptr) << c.layout << ": " << path;
}

// Cases are named by index, 0 to 6, because layout names contain a slash, which gtest does not
// accept in a test name. Inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShellContentTest,
    ::testing::Values(LayoutCase{"System/TipWindow", {}, {"SafeArea/items", "SafeArea/items/TipItem/TitleText"}},
                      LayoutCase{"Common/AdsWaitWindow", {}, {"SafeArea/tips", "SafeArea/circle/circle", "SafeArea/circle/time"}},
                      LayoutCase{"System/UpdateAppDialog", {"SafeArea/Content/btnDownload", "SafeArea/Content/btnContinue"}, {}},
                      LayoutCase{"System/KickDialog", {"SafeArea/Content/btnClose", "SafeArea/Content/btnLogin"}, {}},
                      LayoutCase{"System/ReConnectDialog", {}, {"SafeArea/Content"}},
                      LayoutCase{"System/LoseConnectDialog", {"SafeArea/Content/CloseBtn", "SafeArea/Content/btnLogin"}, {}},
                      LayoutCase{"System/DialogMask", {}, {""}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(ShellContentTest, TheMaskCoversAndTheClipsHaveLengths) {
    auto make = BaseLib::ResourceManager::ConstructUIAsync("System/DialogMask");
    engine::GameObject* mask = Await(make);
    ASSERT_NE(mask, nullptr);
    auto* image = mask->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.8f);
    EXPECT_TRUE(image->RaycastTarget());
    // The cast is unchecked and relies on the mask's root being a UI object, whose transform is a
    // RectTransform.
    EXPECT_EQ(static_cast<engine::RectTransform*>(mask->transform())->SizeDelta(), engine::Vector2(2160, 3840));

    auto load = BaseLib::ResourceManager::LoadAssetAsync<Hotfix::SoundClipAsset>("Sound/ui/window_open.ogg");
    std::shared_ptr<Hotfix::SoundClipAsset> clip = Await(load);
    ASSERT_NE(clip, nullptr);
    // The clip's name is the asset path without the leading "Sound/" and the extension:
    // "Sound/ui/window_open.ogg" gives "ui/window_open".
    EXPECT_EQ(clip->Clip()->name, "ui/window_open");
    EXPECT_GT(clip->Clip()->length, 0.0f);
}

}  // namespace
