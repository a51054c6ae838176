/*
 * Runs the static Loading calls against a real panel hierarchy and a stepped frame clock, and
 * checks when the panel shows, how full its bar is and when it hides. A typical test binds the
 * panel with InitLoadingView, issues show, update or hide calls, then advances Application so that
 * the tweens can run. The bar's fill amount is the state that forced values and running tweens
 * compete for, so it is read on both sides of an advance. Binding has to come first, because calls
 * made before it have no effect.
 */
#include "BaseLib/UI/Loading.h"

#include <gtest/gtest.h>

#include "UIRootFixture.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Tweens/TweenEase.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/RichText.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::Loading;
using engine::Application;

constexpr const char* kLoading = "UIRoot/UICanvas/Loading";
constexpr const char* kBar = "UIRoot/UICanvas/Loading/Progress/Bar";
constexpr const char* kProgress = "UIRoot/UICanvas/Loading/Progress";
constexpr const char* kText = "UIRoot/UICanvas/Loading/ContentText";
constexpr const char* kFirstNode = "UIRoot/UICanvas/Loading/FirstNode";

class LoadingTest : public baselibui::UIRootFixture {
public:
    // Dereferences the driver's result, so the bar must exist; tests that destroy uiRoot do not
    // call this afterwards.
    float Fill() const { return *driver.Fill(kBar); }
    engine::Image* Bar() const { return Find(kBar)->GetComponent<engine::Image>(); }
    engine::UITestDriver driver;
};

TEST_F(LoadingTest, EveryCallBeforeTheViewIsFoundDoesNothing) {
    BaseLibTest::LogCapture log;
    // 0.4 is neither the 0 of a reset nor the 1 that UpdateProgress forces below, so finding it
    // unchanged shows that no call touched the bar.
    Bar()->SetFillAmount(0.4f);
    Loading::ShowLoading("hello", 0.5f, true);
    Loading::UpdateProgress(1, true, 0);
    Loading::HideLoading(true, 0);
    Loading::HideLoading(false, 0.7f);
    Loading::HideFirstNode();
    // A whole second outlasts the 0.7 s hide, so a hide that was merely delayed would show up in
    // the checks.
    Application::Advance(1);
    EXPECT_EQ(Loading::View(), nullptr);
    EXPECT_TRUE(driver.IsShown(kLoading));
    EXPECT_TRUE(driver.IsShown(kFirstNode));
    EXPECT_EQ(driver.Text(kText), "");
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_EQ(log.CountErrors(""), 0);
}

TEST_F(LoadingTest, InitFindsThePanelOnceAndEmptiesTheBar) {
    // The bar starts partly full so that the 0 read after binding can only come from
    // InitLoadingView.
    Bar()->SetFillAmount(0.6f);
    Loading::InitLoadingView();
    ASSERT_NE(Loading::View(), nullptr);
    EXPECT_EQ(Fill(), 0);
    auto* view = Loading::View();
    Bar()->SetFillAmount(0.6f);
    Loading::InitLoadingView();
    EXPECT_EQ(Loading::View(), view);
    EXPECT_FLOAT_EQ(Fill(), 0.6f);  // the second call did not bind again
}

TEST_F(LoadingTest, WithoutAPanelInitLogsAndEveryCallStaysHarmless) {
    // The root goes immediately, so the search made by InitLoadingView below already runs without
    // a panel.
    engine::DestroyImmediate(uiRoot);
    BaseLibTest::LogCapture log;
    Loading::InitLoadingView();
    EXPECT_EQ(Loading::View(), nullptr);
    EXPECT_EQ(log.CountErrors("no \"Loading\" object"), 1);
    Loading::ShowLoading("x", 0.5f, false);
    Loading::HideLoading(false, 0.7f);
    Application::Advance(1);
}

TEST_F(LoadingTest, APanelWithoutItsPartsIsBoundAndCallsLeaveThePartsOut) {
    engine::DestroyImmediate(uiRoot);
    // Only the panel's own name is present. That is enough to bind, while each of the three absent
    // parts logs its own error.
    engine::GameObject* bare = engine::GameObject::CreateUI("Loading");
    BaseLibTest::LogCapture log;
    Loading::InitLoadingView();
    ASSERT_NE(Loading::View(), nullptr);
    EXPECT_EQ(log.CountErrors("ContentText"), 1);
    EXPECT_EQ(log.CountErrors("Progress/Bar"), 1);
    EXPECT_EQ(log.CountErrors("FirstNode"), 1);
    Loading::ShowLoading("x", 0.5f, false);
    EXPECT_TRUE(bare->ActiveSelf());
    Loading::HideLoading(false, 0.7f);  // no bar to fill: hides at once
    EXPECT_FALSE(bare->ActiveSelf());
    Application::Advance(1);
}

TEST_F(LoadingTest, ShowWithoutBarShowsThePanelTextOnlyAndHidesTheFirstNode) {
    Loading::InitLoadingView();
    // Panel off and text filled beforehand, so that the show has to change both for the checks to
    // pass.
    Find(kLoading)->SetActive(false);
    Find("UIRoot/UICanvas/Loading/ContentText")->GetComponent<engine::RichText>()->SetText("old");
    // Something drawn after the panel: the show puts the panel back on top.
    engine::GameObject* later = engine::GameObject::CreateUI("Later", Find(kCanvas)->transform());
    ASSERT_EQ(later->transform()->GetSiblingIndex(), Find(kLoading)->transform()->GetSiblingIndex() + 1);

    // Progress -2 hides the bar's parent while the panel itself still comes up, and the fill is
    // clamped to 0.
    Loading::ShowLoading("", -2, true);
    EXPECT_TRUE(driver.IsShown(kLoading));
    EXPECT_FALSE(driver.IsShown(kProgress));
    EXPECT_EQ(driver.Text(kText), "");
    EXPECT_FALSE(driver.ActiveSelf(kFirstNode));
    EXPECT_EQ(Fill(), 0);
    const auto* canvas = Find(kCanvas)->transform();
    // The last child index is ChildCount() - 1, the place that "Later" held until the show moved
    // the panel.
    EXPECT_EQ(Find(kLoading)->transform()->GetSiblingIndex(), canvas->ChildCount() - 1);

    // Progress 0 lies above -1, so an empty bar is still a visible one, and it comes back after
    // the hidden state of the first show.
    Loading::ShowLoading("Checking update ...", 0, true);
    EXPECT_TRUE(driver.IsShown(kProgress));
    EXPECT_EQ(driver.Text(kText), "Checking update ...");
}

// Forced values are set at once, clamped to the bar's range; the bar shows for progress above -1.
TEST_F(LoadingTest, ForcedProgressIsSetAtOnce) {
    Loading::InitLoadingView();
    // The rows -0.5 and -1 both clamp to a fill of 0 and differ only in visibility, which pins the
    // limit: -1 itself already hides the bar. The step from 1.7 to 0.3 shows that a forced value
    // may also go down.
    const struct {
        float progress;
        float fill;
        bool barShown;
    } cases[] = {{1.7f, 1, true}, {0.3f, 0.3f, true}, {0, 0, true}, {-0.5f, 0, true}, {-1, 0, false}, {-2, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        Loading::UpdateProgress(c.progress, true, 0);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        EXPECT_EQ(driver.ActiveSelf(kProgress), c.barShown);
    }
}

TEST_F(LoadingTest, UnforcedProgressEasesWithTheDefaultEaseAndARunningFillKeepsRunning) {
    Loading::InitLoadingView();
    Loading::UpdateProgress(0.8f, false, 1);
    // The unforced call only starts a tween, so the bar has not moved before the first frame.
    EXPECT_EQ(Fill(), 0);
    const float dt = engine::Application::kDefaultFrameDelta;
    Application::RunFrames(30);  // made outside a frame: it advances from the next frame on
    // The fill lasts 1 second, so the elapsed time 30 * dt is also the normalised time given to
    // the ease, and the result is scaled by the target 0.8.
    EXPECT_NEAR(Fill(), 0.8f * engine::EaseValue(engine::kDefaultEase, 30 * dt), 1e-4f);
    EXPECT_TRUE(engine::Tweens::IsTweening(Bar()));
    // A second unforced update does not stop the first one.
    Loading::UpdateProgress(0.9f, false, 2);
    Application::RunFrames(1);
    EXPECT_TRUE(engine::Tweens::IsTweening(Bar()));
    // 2.5 s outlasts both the 1 s and the 2 s fill. The longer one writes last, so the bar ends at
    // 0.9 and not at 0.8.
    Application::Advance(2.5);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    EXPECT_FALSE(engine::Tweens::IsTweening(Bar()));
}

TEST_F(LoadingTest, ForcedProgressStopsARunningFill) {
    Loading::InitLoadingView();
    Loading::UpdateProgress(1, false, 1);
    Application::Advance(0.3);
    Loading::UpdateProgress(0.2f, true, 0);
    // The first fill had 0.7 s left when the forced value came. Had it survived, it would have
    // carried the bar on to 1 within this advance.
    Application::Advance(1.5);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
}

TEST_F(LoadingTest, ImmediateHideResetsTheBarAndStopsItsTweens) {
    Loading::InitLoadingView();
    Loading::ShowLoading("Loading Scene...", 0.5f, false);
    Application::Advance(0.3);
    // The bar has to be moving already, otherwise the 0 after the hide would prove nothing.
    ASSERT_GT(Fill(), 0);
    Loading::HideLoading(true, 0);
    EXPECT_FALSE(driver.IsShown(kLoading));
    EXPECT_EQ(Fill(), 0);
    // Gives a fill that was still alive the time to move the bar again.
    Application::Advance(2);
    EXPECT_EQ(Fill(), 0);
}

TEST_F(LoadingTest, HideWithADurationFillsTheBarThenHides) {
    Loading::InitLoadingView();
    Loading::ShowLoading("Loading Scene...", 0.4f, true);
    Loading::HideLoading(false, 0.7f);
    // Half of the 0.7 s has passed: the bar is on its way from 0.4 to 1 and the panel must still
    // be visible.
    Application::Advance(0.35);
    EXPECT_TRUE(driver.IsShown(kLoading));
    EXPECT_GT(Fill(), 0.4f);
    EXPECT_LT(Fill(), 1);
    // The total is now 0.75 s, just past the 0.7 s. Completion hides the panel and empties the
    // bar, so the full bar is not what remains.
    Application::Advance(0.4);
    EXPECT_FALSE(driver.IsShown(kLoading));
    EXPECT_EQ(Fill(), 0);
    EXPECT_FALSE(engine::Tweens::IsTweening(Bar()));
}

// A show during the fill of a hide: forced, it stops the fill and the hide never comes; unforced,
// the fill runs on and the panel hides when it completes.
TEST_F(LoadingTest, AShowDuringTheHideFillDecidesWhetherTheHideComes) {
    for (bool force : {true, false}) {
        SCOPED_TRACE(force);
        Loading::InitLoadingView();
        Loading::ShowLoading("a", 0, true);
        Loading::HideLoading(false, 0.7f);
        Application::Advance(0.2);
        // 0.5 s of the hide's fill are left at this point, and the 1 s advance that follows covers
        // them.
        Loading::ShowLoading("b", 0.5f, force);
        Application::Advance(1);
        // The flag doubles as the expected result: forced keeps the panel up, unforced lets the
        // hide finish.
        EXPECT_EQ(driver.IsShown(kLoading), force);
        EXPECT_EQ(driver.Text(kText), "b");
        if (force) {
            EXPECT_FLOAT_EQ(Fill(), 0.5f);
        } else {
            EXPECT_EQ(Fill(), 0);
            Application::Advance(1);
            EXPECT_EQ(Fill(), 0);  // the show's own fill went with the hide
        }
        // InitLoadingView leaves an already bound panel as it is, so the static state is reset
        // before the next round binds again.
        Loading::ResetForTests();
    }
}

TEST_F(LoadingTest, APanelThatGoesLeavesItsTweensQuiet) {
    Loading::InitLoadingView();
    Loading::ShowLoading("a", 0.5f, false);
    Loading::HideLoading(false, 0.7f);
    // The root goes while the fills of both the show and the hide are still pending. The first
    // advance runs past the time the hide would have completed, and the later calls meet a view
    // whose object no longer exists.
    engine::Destroy(uiRoot);
    Application::Advance(1);
    Loading::ShowLoading("b", 1, false);
    Loading::HideLoading(false, 0.5f);
    Loading::UpdateProgress(1, true, 0);
    Application::Advance(1);
    EXPECT_EQ(Find(kLoading), nullptr);
}

}  // namespace
