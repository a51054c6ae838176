// Every registered view's binding table against the layout it loads (a renamed or retyped child
// fails here), and what Bind does with a layout that lacks a child.
#include "Hotfix/UI/Common/ViewBinding.h"

#include <gtest/gtest.h>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "Hotfix/UI/Common/ScreenViews.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/support/ScreensFixture.h"

namespace {

using namespace Hotfix;

class ViewBindingTest : public screenstest::ScreensFixture {};

TEST_F(ViewBindingTest, EveryRegisteredViewBindsEveryRowOfItsTableOnTheLayoutItLoads) {
    // An empty registry would let the loop below pass without checking a single layout.
    ASSERT_FALSE(ScreenViews::All().empty());
    for (const ScreenView& view : ScreenViews::All()) {
        engine::GameObject* root = BaseLib::ResourceManager::ConstructUISync(view.layout);
        // A fatal assertion, since the root is used next: one missing layout ends the test and the
        // views after it go unchecked.
        ASSERT_NE(root, nullptr) << view.name << ": no layout \"" << view.layout << "\"";
        // Each message becomes a non-fatal failure, so one run lists the broken rows of all views
        // whose layouts load.
        for (const std::string& broken : CheckBindings(root, view.rows)) ADD_FAILURE() << view.name << " (" << view.layout << "): " << broken;
        BaseLib::ResourceManager::CollectObj(root, true);
    }
}

TEST_F(ViewBindingTest, AMissingOrRetypedChildIsNamedAndTheRestStillBinds) {
    // Put before the construct call so that the dialog's path yields this layout. btnClose has an
    // Image but no Button, while btnLogin has both, so exactly one row of the table fails.
    loader->Put("UI/System/KickDialog.prefab", engine::AssetKind::Layout, R"({"root": {"name": "KickDialog", "children": [
        {"name": "SafeArea", "children": [{"name": "Content", "children": [
            {"name": "btnClose", "components": [{"type": "Image"}]},
            {"name": "btnLogin", "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}})");
    engine::GameObject* root = BaseLib::ResourceManager::ConstructUISync(KickDialog::kLayout);
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> broken = CheckBindings(root, RowsOf(KickDialog::kBindings));
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], "\"SafeArea/Content/btnClose\" is not a button");
    // A hand-made row for a path that is absent gets a different message from a child of the wrong
    // type.
    EXPECT_EQ(CheckBindings(root, {{"SafeArea/Content/gone", BindKind::Element}}),
              std::vector<std::string>{"no child \"SafeArea/Content/gone\""});

    KickDialog dialog;
    // A broken row does not make this return false; it shows up only in the log.
    ASSERT_TRUE(dialog.SetDisplayObject(root));
    EXPECT_TRUE(log.Contains("ViewBinding => System/KickDialog: \"SafeArea/Content/btnClose\" is not a button"));
    // Disposed while the root it was given has not yet been collected.
    dialog.Dispose();
    BaseLib::ResourceManager::CollectObj(root, true);
}

}  // namespace
