/*
 * Drives the UIExtensions helpers on live UI objects: button presses, counting labels, number and
 * date texts, colours and fitting to the safe area. The tests move time themselves by running
 * frames or advancing the application, so an animation can be read at a chosen moment. Window
 * manager and number text are shared between tests, so the fixture puts them back to a known
 * state.
 */
#include "HotfixFramework/Extensions/UIExtensions.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/UI/UIRootFixture.h"
#include "HotfixFramework/Extensions/UIButtonBinding.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/RectTransform.h"
#include "engine/Platform/Device.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RichText.h"

namespace {

using Hotfix::UIExtensions;

class UIExtensionsTest : public baselibui::UIRootFixture {
protected:
    void SetUp() override {
        UIRootFixture::SetUp();
        Uncover();
        Hotfix::WindowManager::ResetForTests();
        // The counter test installs its own number text and leaves it in place, so each test
        // starts by clearing it.
        UIExtensions::SetNumberText({});
    }
    void TearDown() override {
        Hotfix::WindowManager::ResetForTests();
        UIRootFixture::TearDown();
    }
    engine::Button* MakeButton(const char* name) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, Find("UIRoot/UICanvas/BottomRoot")->transform());
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({300, 120});
        go->AddComponent<engine::Image>();
        // A start scale of 2 tells a relative press scale from an absolute one: pressed is 2 *
        // 0.95 = 1.9, not 0.95.
        go->transform()->SetLocalScale({2, 2, 1});
        return go->AddComponent<engine::Button>();
    }
    engine::RichText* MakeLabel() { return engine::GameObject::CreateUI("Label")->AddComponent<engine::RichText>(); }
    engine::UITestDriver driver;
};

TEST_F(UIExtensionsTest, PressAnimationAndOneActionPerButton) {
    engine::Button* button = MakeButton("Btn");
    const std::string path = "UIRoot/UICanvas/BottomRoot/Btn";
    int first = 0, second = 0;
    UIExtensions::Click(button, [&] { ++first; });
    ASSERT_TRUE(driver.PressPath(path));
    // 0.2 s is enough for the press animation to reach its end value.
    engine::Application::Advance(0.2);
    EXPECT_NEAR(button->transform()->LocalScale().x, 2 * 0.95f, 1e-4);
    driver.Release(*driver.ScreenPoint(path));
    engine::Application::Advance(0.2);
    EXPECT_NEAR(button->transform()->LocalScale().x, 2.0f, 1e-4);
    EXPECT_EQ(first, 1);

    // Caught mid-press and bound again: the first-bound scale comes back, the new action replaces the old.
    button->transform()->SetLocalScale({1.9f, 1.9f, 1});
    UIExtensions::Click(button, [&] { ++second; });
    // If 1.9 were taken as the new rest scale, the next press would go to 1.805 and the button
    // would shrink with each rebinding.
    EXPECT_FLOAT_EQ(button->transform()->LocalScale().x, 2.0f);
    ASSERT_TRUE(driver.TapPath(path));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Turns off the scaling only; the bound action still fires on release, so the count reaches 2.
    UIExtensions::DisableAnim(button);
    ASSERT_TRUE(driver.PressPath(path));
    engine::Application::Advance(0.2);
    EXPECT_FLOAT_EQ(button->transform()->LocalScale().x, 2.0f);
    driver.Release(*driver.ScreenPoint(path));
    EXPECT_EQ(second, 2);

    UIExtensions::RemoveAllListeners(button);
    ASSERT_TRUE(driver.TapPath(path));
    EXPECT_EQ(second, 2);

    // The binding goes with its button: a new button is unbound.
    engine::DestroyImmediate(button->gameObject());
    engine::Button* fresh = MakeButton("Fresh");
    EXPECT_EQ(fresh->GetComponent<Hotfix::UIButtonBinding>(), nullptr);
    fresh->transform()->SetLocalScale({3, 3, 1});
    // Without a binding there is no remembered scale, so the 3 set by hand has to stay.
    UIExtensions::ResetScale(fresh);
    EXPECT_FLOAT_EQ(fresh->transform()->LocalScale().x, 3.0f);

    UIExtensions::SetEnable(fresh, false);
    EXPECT_FLOAT_EQ(fresh->GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FALSE(fresh->Interactable());
}

TEST_F(UIExtensionsTest, CountersCountInTwentyStepsAndANewCountReplacesTheOld) {
    engine::RichText* label = MakeLabel();
    // A negative duration leaves the timing to the helper, which then steps every 0.02 s.
    EXPECT_TRUE(UIExtensions::TweenTextNum(label, 100, -1.0f).IsActive());
    std::vector<std::string> seen;
    engine::Application::RunFrame(0.001f);  // the count's first update: its first step
    seen.push_back(label->GetText());
    // Each step is 100 / 20 = 5. The frame above gave the first, and every frame here adds one, so
    // entry i holds 5 * (i + 1).
    for (int i = 0; i < 19; ++i) {
        engine::Application::RunFrame(0.02f);
        seen.push_back(label->GetText());
    }
    EXPECT_EQ(seen.front(), "5");
    EXPECT_EQ(seen[1], "10");
    EXPECT_EQ(seen[18], "95");
    EXPECT_EQ(seen[19], "100");  // 0.38 s after the start
    // Only the negative duration makes a falling number jump; the explicit 0.4 s further down does
    // count downwards.
    EXPECT_FALSE(UIExtensions::TweenTextNum(label, 80, -1.0f).IsActive());  // falling: at once
    EXPECT_EQ(label->GetText(), "80");

    UIExtensions::TweenTextNum(label, 100, 0.2f);
    // Stops halfway through the 0.2 s count from 80 to 100, so that the next call meets a count
    // still running.
    engine::Application::Advance(0.1);
    UIExtensions::SetNumberText([](int64_t v) { return "#" + std::to_string(v); });
    UIExtensions::TweenTextNum(label, 60, 0.4f);  // counts down from the last target, 100
    engine::Application::RunFrame(0.001f);
    // The step is (100 - 60) / 20 = 2, so the first update shows 98, already in the newly
    // installed number text.
    EXPECT_EQ(label->GetText(), "#98");
    // Long enough for the new count and for whatever the old one had left, so a count still
    // running would show here.
    engine::Application::Advance(0.5);
    EXPECT_EQ(label->GetText(), "#60");  // the earlier count was stopped, not left to finish at 100
}

struct G2Case {
    float value;
    const char* text;
};
class SignedG2Test : public ::testing::TestWithParam<G2Case> {};
TEST_P(SignedG2Test, Formats) { EXPECT_EQ(UIExtensions::FormatSignedG2(GetParam().value), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Texts, SignedG2Test,
                         ::testing::Values(G2Case{0.5f, "+0.5"}, G2Case{12, "+12"}, G2Case{0.123f, "+0.12"},
                                           G2Case{123, "+1.2E+02"}, G2Case{99.7f, "+1E+02"}, G2Case{0, "+0"},
                                           G2Case{0.00002f, "+0.00002"}, G2Case{0.000001f, "+1E-06"}));

TEST_F(UIExtensionsTest, DatesInLocalTimeAndColours) {
    const char* old = std::getenv("TZ");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    // POSIX counts the offset westwards, so CST-8 lies eight hours ahead of UTC and time zero
    // reads 08:00:00. tzset makes the C library take up the change.
    setenv("TZ", "CST-8", 1);
    tzset();
    engine::RichText* label = MakeLabel();
    UIExtensions::SetDate(label, 0);
    EXPECT_EQ(label->GetText(), "1970-01-01");
    UIExtensions::SetTime(label, 0);
    EXPECT_EQ(label->GetText(), "08:00:00");
    // Milliseconds: 366 days after 1970-01-01 is 1971-01-02, and 3723 s is 01:02:03, which the
    // zone shifts to 09:02:03.
    UIExtensions::SetDateTime(label, 86400000LL * 366 + 3723000);
    EXPECT_EQ(label->GetText(), "1971-01-02 09:02:03");
    // The zone belongs to the whole process, so later tests need it back. A variable that was
    // unset is removed again, not left as an empty string.
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();

    EXPECT_EQ(UIExtensions::ColorFromHex("#FF000080"), engine::Color(1, 0, 0, 128.0f / 255));
    EXPECT_EQ(UIExtensions::ColorFromHex("FF0000"), engine::Color::Clear());  // not an HTML colour
    EXPECT_EQ(UIExtensions::ColorFromHex("#GG0000"), engine::Color::Clear());
    UIExtensions::SetTextColor(label->gameObject(), "#00FF00");
    EXPECT_EQ(label->GetColor(), engine::Color(0, 1, 0, 1));
    // The cast gives the null pointer a type, so that the GameObject form of the call is chosen.
    UIExtensions::SetTextColor(static_cast<engine::GameObject*>(nullptr), "#00FF00");  // nothing
}

struct SafeAreaCase {
    const char* what;
    int width, height;
    float bottomInset, topInset;  // pixels
    engine::Vector2 anchorMin, anchorMax;
    // Expected change: moveY is positive upwards, and shrink is the height lost.
    float moveY, shrink;  // canvas units
};

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class AdapterFullScreenTest : public UIExtensionsTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(AdapterFullScreenTest, KeepsOutOfTheUnsafeBands) {
    const SafeAreaCase& c = GetParam();
    engine::Device::SetScreenSize(c.width, c.height);
    // The rectangle starts at the bottom inset and its height leaves out both bands: 2340 - 40 -
    // 80 = 2220.
    engine::Device::SetSafeArea({0, c.bottomInset, static_cast<float>(c.width),
                                 static_cast<float>(c.height) - c.bottomInset - c.topInset});
    Hotfix::WindowManager::Instance().Init();
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateUI("R", Find("UIRoot/UICanvas/BottomRoot")->transform())->transform());
    rect->SetAnchorMin(c.anchorMin);
    rect->SetAnchorMax(c.anchorMax);
    rect->SetSizeDelta({0, 0});
    // Taken before the call, since the cases state differences and not final positions.
    const float y0 = rect->LocalPosition().y;
    const float h0 = rect->SizeDelta().y;
    UIExtensions::AdapterFullScreen(rect);
    EXPECT_NEAR(rect->LocalPosition().y - y0, c.moveY, 1e-3) << c.what;
    EXPECT_NEAR(h0 - rect->SizeDelta().y, c.shrink, 1e-3) << c.what;
}

// A stretched rectangle loses both bands, 40 + 80 = 120, and its centre moves by (40 - 80) / 2 =
// -20. At 540 pixels wide one pixel counts as two canvas units, so insets of 20 and 40 give the
// same results. The 9:16 case has insets too, but must not move.
INSTANTIATE_TEST_SUITE_P(
    Screens, AdapterFullScreenTest,
    ::testing::Values(SafeAreaCase{"9:16 does nothing", 1080, 1920, 40, 80, {0.5f, 1}, {0.5f, 1}, 0, 0},
                      SafeAreaCase{"top-anchored moves down", 1080, 2340, 40, 80, {0.5f, 1}, {0.5f, 1}, -80, 0},
                      SafeAreaCase{"bottom-anchored moves up", 1080, 2340, 40, 80, {0.5f, 0}, {0.5f, 0}, 40, 0},
                      SafeAreaCase{"stretched shrinks", 1080, 2340, 40, 80, {0, 0}, {1, 1}, -20, 120},
                      // Half the pixels: the insets are converted into the same canvas units.
                      SafeAreaCase{"top-anchored, half resolution", 540, 1170, 20, 40, {0.5f, 1}, {0.5f, 1}, -80, 0},
                      SafeAreaCase{"stretched, half resolution", 540, 1170, 20, 40, {0, 0}, {1, 1}, -20, 120}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
