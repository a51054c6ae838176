/*
 * Builds a small tree, Root/Panel/Plain, and checks path and component look-ups against it.
 * Something absent, of the wrong kind or asked of a null parent gives null, unless the caller asks
 * for a missing component to be added.
 */
#include <gtest/gtest.h>

#include "BaseLib/Extensions/SceneExtensions.h"
#include "engine/Core/ComponentT.h"
#include "support/EngineFixture.h"

using BaseLib::SceneExtensions;

namespace {
struct Marker : engine::ComponentT<Marker> {};
class SceneExtensionsTest : public EngineFixture {};
}  // namespace

TEST_F(SceneExtensionsTest, LookUpsAnswerNullForWhatIsMissing) {
    auto* root = engine::GameObject::CreateUI("Root");
    auto* panel = engine::GameObject::CreateUI("Panel", root->transform());
    engine::GameObject::Create("Plain", panel->transform());
    // Only Panel gets the component, so Plain serves below as the object that exists but lacks it.
    panel->AddComponent<Marker>();

    EXPECT_EQ(SceneExtensions::FindRectTransform(root->transform(), "Panel"), panel->transform());
    EXPECT_EQ(SceneExtensions::FindRectTransform(root->transform(), "Panel/Plain"), nullptr);  // not a rect
    EXPECT_EQ(SceneExtensions::FindRectTransform(root->transform(), "Nope"), nullptr);
    EXPECT_EQ(SceneExtensions::FindRectTransform(nullptr, "Panel"), nullptr);

    EXPECT_EQ(SceneExtensions::Find<Marker>(root->transform(), "Panel"), panel->GetComponent<Marker>());
    EXPECT_EQ(SceneExtensions::Find<Marker>(root->transform(), "Panel/Plain"), nullptr);

    auto* plain = root->transform()->Find("Panel/Plain")->gameObject();
    EXPECT_EQ(SceneExtensions::GetComponent<Marker>(plain, false), nullptr);
    Marker* added = SceneExtensions::GetComponent<Marker>(plain, true);
    ASSERT_NE(added, nullptr);
    // Plain has its component by now, so the add flag must return the same instance and not attach
    // a second one.
    EXPECT_EQ(SceneExtensions::GetComponent<Marker>(plain->transform(), true), added);
    EXPECT_EQ(SceneExtensions::GetComponent<Marker>(static_cast<engine::Transform*>(nullptr), true), nullptr);
}
