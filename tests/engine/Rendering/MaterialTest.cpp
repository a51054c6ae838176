/*
 * Checks how materials store named properties and how copies separate from their source. Values
 * are written and read back by name or by numeric id, and unset ones fall back to defaults. The
 * copying test then changes one instance and looks for leaks into the other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Rendering/Material.h"

using namespace engine;

namespace {

TEST(MaterialTest, PropertiesByNameAndById) {
    Material m("Hero", "Spine/Skeleton Fill");
    EXPECT_FALSE(m.HasProperty("_FillPhase"));
    // Reading an unset property gives a neutral value: zero, a clear colour, no offset, and a
    // scale of one so that the texture is not collapsed.
    EXPECT_EQ(m.GetFloat("_FillPhase"), 0.0f);
    EXPECT_EQ(m.GetColor("_OutlineColor"), Color::Clear());
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0, 0}));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{1, 1}));

    m.SetFloat("_FillPhase", 0.8f);
    // An id is stable for its name, and both reach the same value: this one is written by id and
    // read back by name.
    const int brightness = Material::PropertyToID("_Brightness");
    EXPECT_EQ(brightness, Material::PropertyToID("_Brightness"));
    EXPECT_NE(brightness, Material::PropertyToID("_FillPhase"));
    m.SetFloat(brightness, 0.5f);
    m.SetInt("_ZTest", 4);
    m.SetColor("_OutlineColor", {1, 0.92156863f, 0.015686275f, 1});
    m.SetMainTextureOffset({0.25f, 0.5f});
    // The offset was set first, so assigning the texture must not reset it.
    m.SetTexture("_MainTex", "hero_atlas");
    m.SetVector("_Params", {1, 2, 3, 4});

    EXPECT_TRUE(m.HasProperty("_FillPhase"));
    EXPECT_FLOAT_EQ(m.GetFloat("_FillPhase"), 0.8f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Brightness"), 0.5f);
    EXPECT_EQ(m.GetInt("_ZTest"), 4);
    EXPECT_EQ(m.GetColor("_OutlineColor"), (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(m.GetTexture("_MainTex"), "hero_atlas") << "the offset belongs to the same texture property";
    EXPECT_EQ(m.GetVector("_Params"), (Vector4{1, 2, 3, 4}));
}

TEST(MaterialTest, CopiesAreIndependentInstances) {
    auto shared = std::make_shared<Material>("OutlineFill");
    shared->SetFloat("_OutlineWidth", 3);
    Material copy(*shared);
    copy.SetName("OutlineFill (Instance)");
    copy.SetFloat("_OutlineWidth", 6);
    copy.SetColor("_OutlineColor", Color::Red());
    EXPECT_FLOAT_EQ(shared->GetFloat("_OutlineWidth"), 3);
    EXPECT_FALSE(shared->HasProperty("_OutlineColor"));
    EXPECT_EQ(shared->Name(), "OutlineFill");
    EXPECT_FLOAT_EQ(copy.GetFloat("_OutlineWidth"), 6);

    auto inst = Material::Instantiate(*shared);
    EXPECT_NE(inst.get(), shared.get());
    EXPECT_EQ(inst->Name(), "OutlineFill");
    // This brings over property values but leaves the target's name alone.
    inst->CopyPropertiesFrom(copy);
    EXPECT_EQ(inst->GetColor("_OutlineColor"), Color::Red());
    EXPECT_EQ(inst->Name(), "OutlineFill");
}

}  // namespace
