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

    BuiltinMaterials::Register("Materials/OutlineMask", nullptr);
    EXPECT_EQ(BuiltinMaterials::Load("Materials/OutlineMask"), nullptr);

    BuiltinMaterials::Register("Materials/OutlineFill", mask);
    BuiltinMaterials::Clear();
    EXPECT_EQ(BuiltinMaterials::Load("Materials/OutlineFill"), nullptr);
}

}  // namespace
