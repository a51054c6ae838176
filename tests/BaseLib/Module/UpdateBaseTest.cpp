/*
 * Checks how enabling, stepping and disposal interact, using a subclass that records the steps it
 * receives and the enabled state seen inside its dispose hook.
 */
#include "BaseLib/Module/UpdateBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Probe : public BaseLib::UpdateBase {
public:
    std::vector<float> steps;
    std::vector<bool> enabledSeenByDispose;

    void OnUpdate(float deltaTime) override { steps.push_back(deltaTime); }
    // Sampled inside the hook, because a look at Enabled() after Dispose() returns could not show
    // that the flag is cleared only afterwards.
    void OnDispose() override { enabledSeenByDispose.push_back(Enabled()); }
};

TEST(UpdateBaseTest, UpdateStepsOnlyWhileEnabled) {
    Probe p;
    EXPECT_FALSE(p.Enabled());
    p.Update(0.1f);  // never initialised
    EXPECT_TRUE(p.steps.empty());

    p.OnInitialize();
    EXPECT_TRUE(p.Enabled());
    p.Update(0.2f);
    p.SetEnabled(false);  // switched off by hand: kept, not stepped
    p.Update(0.3f);
    p.SetEnabled(true);
    p.Update(0.4f);
    // 0.3 arrived while disabled and is lost, not replayed on re-enabling.
    EXPECT_EQ(p.steps, (std::vector<float>{0.2f, 0.4f}));
}

TEST(UpdateBaseTest, DisposeRunsOnDisposeWithTheOldEnabledThenDisables) {
    Probe p;
    p.OnInitialize();
    p.Dispose();
    EXPECT_FALSE(p.Enabled());
    p.Update(0.1f);
    EXPECT_TRUE(p.steps.empty());
    p.Dispose();  // once per call, now seeing false
    EXPECT_EQ(p.enabledSeenByDispose, (std::vector<bool>{true, false}));
}

}  // namespace
