#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "engine/UI/Button.h"
#include "engine/UI/UITestSupport.h"
#include "support/LogCapture.h"

using Hotfix::ScriptedPlayer;

namespace {

// A canvas with a button "Ok" and, over it when `covered`, a full-screen "Mask" that takes touches.
class ScriptedPlayerTest : public uitest::UIFixture {
public:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        ok = Element("Ok", canvas, {0, 0}, {200, 100});
        ok->gameObject()->AddComponent<engine::Button>()->OnClick().AddListener(std::function<void()>([this] { ++clicks; }));
    }
    // A play that taps "Canvas/Ok" while `wanted` holds.
    ScriptedPlayer::Play TapOkWhile(std::function<bool()> wanted) {
        return [wanted](ScriptedPlayer&) -> std::optional<ScriptedPlayer::Move> {
            if (!wanted()) return std::nullopt;
            return ScriptedPlayer::Move{"taps ok", "Canvas/Ok", {}};
        };
    }
    void Steps(ScriptedPlayer& player, int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(player.Step(driver)) << player.Failure();
            driver.RunFrames(1);
        }
    }
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* ok = nullptr;
    int clicks = 0;
    engine::UITestDriver driver;
};

TEST_F(ScriptedPlayerTest, TheFirstPlayThatAnswersMovesAndThePlayerWaitsBeforeTheNext) {
    ScriptedPlayer player;
    int laterAsked = 0;
    player.Add("first", TapOkWhile([this] { return clicks < 2; }));
    player.Add("later", [&](ScriptedPlayer&) -> std::optional<ScriptedPlayer::Move> {
        ++laterAsked;
        return std::nullopt;
    });
    Steps(player, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(laterAsked, 0);  // the first play answered
    // The think frames pass before the screen is looked at again.
    Steps(player, ScriptedPlayer::kThinkFrames);
    EXPECT_EQ(clicks, 1);
    Steps(player, 1);
    EXPECT_EQ(clicks, 2);
    Steps(player, ScriptedPlayer::kThinkFrames + 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(laterAsked, 1);  // nothing more to tap: the later play is asked
    EXPECT_EQ(player.MovesMade(), 2);
    EXPECT_EQ(player.History(), (std::vector<std::string>{"taps ok", "taps ok"}));
}

TEST_F(ScriptedPlayerTest, AMoveAPlayerCouldNotMakeFailsTheRunNamingTheElement) {
    FullScreen("Mask", canvas);  // drawn over the button
    testsupport::LogCapture log;
    ScriptedPlayer player;
    player.Add("ok play", TapOkWhile([] { return true; }));
    EXPECT_FALSE(player.Step(driver));
    EXPECT_TRUE(player.Failed());
    EXPECT_NE(player.Failure().find("\"taps ok\" (ok play) on Canvas/Ok"), std::string::npos) << player.Failure();
    EXPECT_NE(player.Failure().find("Canvas/Mask"), std::string::npos) << player.Failure();  // what covers it
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(player.Step(driver));  // no further move after a failure
    EXPECT_TRUE(log.Contains(player.Failure()));
}

}  // namespace
