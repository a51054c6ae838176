/*
 * Checks the number, text-style and image-size helpers of UIUtils against fixed expected results.
 * A table of number and text pairs drives the short integer form, and a plain test covers the
 * group, colour-tag and word forms. The style and image tests run on the engine fixture, because
 * they create UI objects and read back the font size, outline and rectangle the helpers left on
 * them.
 */
#include "Hotfix/Utils/UIUtils.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/Image.h"
#include "engine/UI/Outline.h"
#include "engine/UI/Text.h"
#include "support/EngineFixture.h"

namespace {

using Hotfix::UIUtils;

struct NumberCase {
    int64_t number;
    const char* text;
};

class NormalizeIntegerTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NormalizeIntegerTest, ShortForm) { EXPECT_EQ(UIUtils::NormalizeInteger(GetParam().number), GetParam().text); }

// Three significant digits are kept and trailing zeros dropped: 12345 gives 12.3K and 1500 gives
// 1.5K. 1005 is a tie that must go up to 1.01K; printing the double nearest to 1.005 with three
// digits would give 1, since that double lies just below the tie.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NormalizeIntegerTest,
    ::testing::Values(NumberCase{0, "0"}, NumberCase{999, "999"}, NumberCase{1000, "1K"}, NumberCase{1005, "1.01K"},
                      NumberCase{1234, "1.23K"}, NumberCase{1500, "1.5K"}, NumberCase{12345, "12.3K"},
                      NumberCase{99950, "100K"}, NumberCase{123456, "123K"}, NumberCase{999499, "999K"},
                      // the rounding reaches 1000 before the next suffix applies
                      NumberCase{999500, "1000K"}, NumberCase{999999, "1000K"}, NumberCase{999500000, "1000M"},
                      NumberCase{1000000, "1M"}, NumberCase{1234567, "1.23M"}, NumberCase{2500000000, "2.5G"},
                      // negative numbers keep no suffix
                      NumberCase{-1234, "-1230"}, NumberCase{-5, "-5"},
                      // never exponent notation, also at the ends of the range
                      NumberCase{1234000000000, "1230G"},
                      NumberCase{std::numeric_limits<int64_t>::max(), "9220000000G"},
                      NumberCase{std::numeric_limits<int64_t>::min(), "-9220000000000000000"}));

TEST(UIUtilsTexts, ColouredAndWordForms) {
    EXPECT_EQ(UIUtils::NormalizeIntegerGroup(1500, 20000), "1.5K/20K");
    // The second argument is printed first and is coloured by whether it reaches the first one: 3
    // of 10 is red, and an equal 10 of 10 already counts as enough.
    EXPECT_EQ(UIUtils::NormalizeIntegerRedGroup(10, 3), "<color=#F45A4B>3</color>/10");
    EXPECT_EQ(UIUtils::NormalizeIntegerRedGroup(10, 10), "<color=#01FF00>10</color>/10");
    EXPECT_EQ(UIUtils::NormalizeIntegerRedGroup(1000, 2500), "<color=#01FF00>2.5K</color>/1K");
    // This form only adds the colour tag; 12345 is not shortened to 12.3K.
    EXPECT_EQ(UIUtils::NormalRed(12345), "<color=#F45A4B>12345</color>");
    EXPECT_EQ(UIUtils::Roma2Cn(1), "一");
    EXPECT_EQ(UIUtils::Roma2Cn(7), "七");
    EXPECT_EQ(UIUtils::Roma2Cn(0), "");
    EXPECT_EQ(UIUtils::Roma2Cn(8), "");
    EXPECT_STREQ(UIUtils::SoundName(UIUtils::Sound::WindowOpen), "");
    // A value outside the enum must give an empty string and not null, which EXPECT_STREQ would
    // tell apart.
    EXPECT_STREQ(UIUtils::SoundName(static_cast<UIUtils::Sound>(99)), "");
    // The bytes are red, green, blue from the top: FF is 1, 80 is 128 / 255, 00 is 0, and alpha is
    // filled in as 1.
    EXPECT_EQ(UIUtils::CreateColorFromIntRGB(0xFF8000), engine::Color(1, 128 / 255.0f, 0, 1));
}

class UIUtilsStyleTest : public EngineFixture {};

TEST_F(UIUtilsStyleTest, ButtonTextStyleAddsOneOutlineBesideAShadow) {
    engine::GameObject* go = engine::GameObject::CreateUI("Label");
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<engine::Shadow>();  // a shadow is not the outline
    UIUtils::SetButtonTextStyle(UIUtils::ButtonColor::Blue, UIUtils::ButtonSize::Middle, text, false);
    EXPECT_EQ(text->FontSize(), 48);
    // Fetched once and read to the end of the test, so the later style calls must update this same
    // component and not replace it.
    engine::Outline* outline = go->GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->EffectColor(), UIUtils::SHADOW_COLOR_BY_BLUE_BUTTON);
    EXPECT_EQ(outline->EffectDistance(), engine::Vector2(2, -2));

    // 20 differs from the 48 written above, so a font size left alone can be told from the earlier
    // style.
    text->SetFontSize(20);
    UIUtils::SetButtonTextStyle(UIUtils::ButtonColor::Red, UIUtils::ButtonSize::Special, text, true);
    EXPECT_EQ(text->FontSize(), 20);  // outline only
    EXPECT_EQ(go->GetComponents<engine::Outline>().size(), 1u);
    EXPECT_EQ(outline->EffectColor(), UIUtils::SHADOW_COLOR_BY_RED_BUTTON);

    UIUtils::SetDialogTitleStyle(text);
    EXPECT_EQ(text->FontSize(), 66);
    EXPECT_EQ(outline->EffectDistance(), engine::Vector2(2, -3));
}

TEST_F(UIUtilsStyleTest, ImageNativeSizeScaled) {
    engine::GameObject* go = engine::GameObject::CreateUI("Icon");
    auto* image = go->AddComponent<engine::Image>();
    EXPECT_EQ(UIUtils::SetImageNativeSize(image, 1), engine::Vector2(0, 0));  // no sprite: nothing
    image->SetSprite(std::make_shared<engine::Sprite>("atlas", "icon", engine::Vector2(40, 30)));
    EXPECT_EQ(UIUtils::SetImageNativeSize(image, 1), engine::Vector2(40, 30));
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    EXPECT_EQ(rect->SizeDelta(), engine::Vector2(40, 30));
    // The scale applies to the sprite's 40 by 30, giving 60 by 45, and the rectangle itself takes
    // that size.
    EXPECT_EQ(UIUtils::SetImageNativeSize(image, 1.5f), engine::Vector2(60, 45));
    EXPECT_EQ(rect->GetRect().width, 60);
    EXPECT_EQ(rect->GetRect().height, 45);
}

}  // namespace
