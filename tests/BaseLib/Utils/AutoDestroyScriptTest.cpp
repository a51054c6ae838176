/*
 * Runs a countdown component frame by frame and checks when, and how often, its action is called.
 * Setting a life time starts the countdown, and the frame loop then carries it to its end. The
 * other tests cover the component's surroundings: no start without a life time, destruction from
 * within the action, release of the action with the object, and copying.
 */
#include "BaseLib/Utils/AutoDestroyScript.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using BaseLib::AutoDestroyScript;
using engine::Application;
using engine::GameObject;

class AutoDestroyScriptTest : public EngineFixture {
protected:
    AutoDestroyScript* Make() { return GameObject::Create("Spark")->AddComponent<AutoDestroyScript>(); }
};

// The check comes before the decrease: with frames of 0.25 s, a life of 1 s ends in the fifth frame.
TEST_F(AutoDestroyScriptTest, CallsTheActionOnceWhenTheCountdownEnds) {
    // Exact in binary, so 1 s counts down to exactly 0 after four frames.
    const float dt = 0.25f;
    const struct {
        float lifeTime;
        int frame;  // the frame in which the action runs
    } cases[] = {{1, 5}, {0.5f, 3}, {0.3f, 3}, {0.01f, 1}, {0, 1}, {-2, 1}};
    // A life of 0.3 goes 0.3, 0.05, -0.2 and so ends in the third frame. 0.01 ends in the first
    // one, just as 0 and negative values do.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifeTime);
        AutoDestroyScript* s = Make();
        // The action captures these by reference. The loops below use this same frame variable,
        // which is how the action knows the frame it ran in.
        int calls = 0, calledAt = 0, frame = 0;
        s->OnDestroyAction = [&] {
            ++calls;
            calledAt = frame;
        };
        s->SetLifeTime(c.lifeTime);
        EXPECT_EQ(s->lifeTime, c.lifeTime);
        EXPECT_TRUE(s->IsRunning());
        // Eight frames more than needed show that the action does not repeat.
        for (frame = 1; frame <= c.frame + 8; ++frame) Application::RunFrame(dt);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(calledAt, c.frame);
        EXPECT_FALSE(s->IsRunning());

        // The action stays set after it has run, so a new life time is enough: one frame uses up
        // 0.25 and the second calls it.
        s->SetLifeTime(0.25f);  // a new countdown
        for (frame = 1; frame <= 4; ++frame) Application::RunFrame(dt);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(calledAt, 2);
        // The action refers to locals of this pass, so the component goes before they do.
        engine::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AutoDestroyScriptTest, DoesNothingUntilSetLifeTime) {
    AutoDestroyScript* s = Make();
    int calls = 0;
    s->OnDestroyAction = [&] { ++calls; };
    EXPECT_EQ(s->lifeTime, 1.0f);
    // Three times the default life time passes without a call: the default alone starts nothing.
    Application::Advance(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s->IsRunning());
}

TEST_F(AutoDestroyScriptTest, AnActionMayDestroyItsObject) {
    AutoDestroyScript* s = Make();
    // A tracking reference, which can still be asked about the object after its destruction.
    engine::Ref<GameObject> go = s->gameObject();
    s->OnDestroyAction = [go] { engine::Destroy(go.Get()); };
    s->SetLifeTime(0.1f);
    Application::Advance(0.5);
    EXPECT_FALSE(go.Alive());
}

TEST_F(AutoDestroyScriptTest, DestroyingTheObjectForgetsTheAction) {
    AutoDestroyScript* s = Make();
    auto held = std::make_shared<int>(7);
    // The stored action holds the second reference; the count falls back to 1 only when the
    // component lets go of it.
    s->OnDestroyAction = [held] {};
    s->SetLifeTime(5);
    engine::Destroy(s->gameObject());
    Application::RunFrame(0.016f);
    EXPECT_EQ(held.use_count(), 1);
}

// A copy made from content keeps the life time set on it, but neither the countdown nor the action.
TEST_F(AutoDestroyScriptTest, ACopyKeepsOnlyTheLifeTime) {
    AutoDestroyScript* s = Make();
    int calls = 0;
    s->OnDestroyAction = [&] { ++calls; };
    s->SetLifeTime(0.5f);
    // Copied in the middle of the countdown, with the action set, so there is state that the copy
    // could have taken over.
    GameObject* copy = engine::Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AutoDestroyScript>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->lifeTime, 0.5f);
    EXPECT_FALSE(c->IsRunning());
    EXPECT_FALSE(c->OnDestroyAction);
    // Long enough for both to end; the single call belongs to the original.
    Application::Advance(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
