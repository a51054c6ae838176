// The loading panel as the client gets it: a layout in a content package, built through the
// resource manager, found and driven by Loading.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/UI/Loading.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/RichText.h"

namespace {

using BaseLib::Loading;
using BaseLib::ResourceManager;

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened yields an
// empty string, not an error.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loading keeps static state, so it is reset on both sides of each test; at the end this happens
// before the base fixture is torn down.
class LoadingFromPackageTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Loading::ResetForTests();
        engine::InstallLayoutContentLoader();
    }
    void TearDown() override {
        Loading::ResetForTests();
        ContentFixture::TearDown();
    }
};

TEST_F(LoadingFromPackageTest, ThePackedPanelIsBuiltFoundShownAndHidden) {
    contentfolder::FolderLayout f;
    // LB_SOURCE_DIR must be a string literal, since it is joined to the path at compile time. The
    // layout is packed as ui/loading but asked for below as Loading.
    f.packages = {{"ui", {}, {{"ui/loading", engine::AssetKind::Layout, ReadFile(LB_SOURCE_DIR "/content/ui/Loading.json")}}, "", ""}};
    contentfolder::WriteFolder(builtIn, f);
    ASSERT_TRUE(InitMgr());
    ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());

    engine::GameObject* panel = ResourceManager::ConstructUISync("Loading");
    ASSERT_NE(panel, nullptr);
    panel->SetName("Loading");  // as the first scene names it
    // InitLoadingView is given no panel and has to find it, so the panel must exist and bear its
    // name by now.
    Loading::InitLoadingView();
    ASSERT_NE(Loading::View(), nullptr);

    auto* bar = panel->transform()->Find("Progress/Bar")->gameObject()->GetComponent<engine::Image>();
    auto* text = panel->transform()->Find("ContentText")->gameObject()->GetComponent<engine::RichText>();
    Loading::ShowLoading("Checking update ...", 0, true);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text->GetText(), "Checking update ...");
    EXPECT_FALSE(panel->transform()->Find("FirstNode")->gameObject()->ActiveSelf());
    Loading::UpdateProgress(0.3f, false, 1.5f);
    // Advancing 1.6 s passes the 1.5 s given to UpdateProgress, so the bar has arrived at 0.3.
    // Hiding is checked the same way, 0.8 s against 0.7, and also puts the bar back to 0.
    engine::Application::Advance(1.6);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.3f);
    Loading::HideLoading(false, 0.7f);
    engine::Application::Advance(0.8);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(bar->FillAmount(), 0);
}

}  // namespace
