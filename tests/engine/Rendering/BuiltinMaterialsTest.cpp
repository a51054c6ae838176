/*
 * Exercises a static registry that hands out shared materials by path string, along with the grey
 * UI material that it supplies on its own. Both tests empty the registry before asserting, since
 * entries left by other code would change what a lookup returns. A registration takes precedence
 * over the built-in grey material until it is cleared.
 */
#include "engine/Rendering/BuiltinMaterials.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

TEST(BuiltinMaterialsTest, RegisteredByPathReplacedRemovedAndCleared) {
    BuiltinMaterials::Clear();
    EXPECT_EQ(BuiltinMaterials::Load("Materials/OutlineMask"), nullptr);

    auto mask = std::make_shared<Material>("OutlineMask");
    BuiltinMaterials::Register("Materials/OutlineMask", mask);
    EXPECT_EQ(BuiltinMaterials::Load("Materials/OutlineMask"), mask) << "the asset itself, not a copy";
    EXPECT_EQ(BuiltinMaterials::Load("materials/outlinemask"), nullptr) << "paths are exact";

    auto other = std::make_shared<Material>("OutlineMask2");
    BuiltinMaterials::Register("Materials/OutlineMask", other);
    EXPECT_EQ(BuiltinMaterials::Load("Materials/OutlineMask"), other);

    // Registering null works as removal: the path then looks up as null, like one that was not
    // registered.
    BuiltinMaterials::Register("Materials/OutlineMask", nullptr);
    EXPECT_EQ(BuiltinMaterials::Load("Materials/OutlineMask"), nullptr);

    // A different path is filled here, so the null after Clear cannot be a leftover of the removal
    // above.
    BuiltinMaterials::Register("Materials/OutlineFill", mask);
    BuiltinMaterials::Clear();
    EXPECT_EQ(BuiltinMaterials::Load("Materials/OutlineFill"), nullptr);
}

TEST(BuiltinMaterialsTest, TheGreyUIMaterialIsBuiltInAndKnownByItsShader) {
    BuiltinMaterials::Clear();
    const std::shared_ptr<Material> gray = BuiltinMaterials::Load("Materials/Gray");
    ASSERT_NE(gray, nullptr) << "there without any registration";
    EXPECT_EQ(gray, BuiltinMaterials::Gray());
    EXPECT_EQ(gray->Name(), "Gray");
    EXPECT_TRUE(BuiltinMaterials::IsGray(*gray));
    EXPECT_TRUE(BuiltinMaterials::IsGray(*Material::Instantiate(*gray))) << "a copy still greys";
    EXPECT_TRUE(BuiltinMaterials::IsGray(Material("Gray", "UI/Gray")));
    EXPECT_FALSE(BuiltinMaterials::IsGray(Material("UIDefault", "UI/UIDefault")));
    // The name alone does not make a material grey; the shader argument is what counts.
    EXPECT_FALSE(BuiltinMaterials::IsGray(Material("Gray")));

    auto own = std::make_shared<Material>("MyGray", "UI/Gray");
    BuiltinMaterials::Register("Materials/Gray", own);
    EXPECT_EQ(BuiltinMaterials::Load("Materials/Gray"), own) << "a registration takes the path";
    BuiltinMaterials::Clear();
    EXPECT_EQ(BuiltinMaterials::Load("Materials/Gray"), BuiltinMaterials::Gray());
}

}  // namespace
