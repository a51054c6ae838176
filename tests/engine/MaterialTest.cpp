/*
 * Checks that a material stores floats, colours and texture offsets by property name, and that a
 * copy has values of its own.
 */
#include <gtest/gtest.h>

#include "engine/Material.h"

using namespace engine;

TEST(MaterialTest, PropertiesByNameAndIndependentCopies) {
    Material m("UI/Outline");
    // Reading a property that was never set gives zero or the clear colour, so only HasProperty
    // tells unset from zero.
    EXPECT_FALSE(m.HasProperty("_OutlineWidth"));
    EXPECT_EQ(m.GetFloat("_OutlineWidth"), 0);
    EXPECT_EQ(m.GetColor("_FaceColor"), Color::Clear());
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2{});
    m.SetFloat("_OutlineWidth", 0.2f);
    m.SetColor("_FaceColor", Color::Red());
    m.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    EXPECT_TRUE(m.HasProperty("_OutlineWidth"));
    EXPECT_TRUE(m.HasProperty("_FaceColor"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    Material copy(m);
    copy.SetFloat("_OutlineWidth", 1);
    copy.SetName("Copy");
    // Changes to the copy must not reach the original.
    EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 0.2f);
    EXPECT_EQ(m.Name(), "UI/Outline");
    EXPECT_EQ(copy.GetColor("_FaceColor"), Color::Red());
    EXPECT_EQ(copy.GetTextureOffset("_MainTex"), (Vector2{0.5f, 0.25f}));
}
