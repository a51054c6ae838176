/*
 * Steps an animator through a small state machine parsed from JSON and checks which state it is in
 * and how far that state has played. Triggers are set between frames and take effect when a frame
 * runs, so state checks follow a frame or a longer advance. Other tests cover direct play, speed,
 * typed parameters, copies and the refusal of malformed controllers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// "attack" lasts 0.5 s and then goes to "idle", while "dead" has no next state. The "die"
// transition names no "from" state, so it can be taken from anywhere.
std::shared_ptr<AnimatorController> Controller() {
    auto c = AnimatorController::Parse(R"({
        "defaultState": "idle",
        "states": [{"name": "idle", "length": 1, "loop": true},
                   {"name": "attack", "length": 0.5, "loop": false, "next": "idle"},
                   {"name": "dead", "length": 1, "loop": false},
                   {"name": "fast", "length": 1, "loop": true, "speed": 2}],
        "parameters": [{"name": "speed", "type": "float", "default": 1.5},
                       {"name": "grounded", "type": "bool", "default": true},
                       {"name": "combo", "type": "int"}],
        "transitions": [{"from": "idle", "trigger": "attack", "to": "attack"},
                        {"trigger": "die", "to": "dead"}]})");
    EXPECT_NE(c, nullptr);
    return c;
}

class AnimatorTest : public EngineFixture {
protected:
    Animator* Make() {
        auto* a = GameObject::Create("Model")->AddComponent<Animator>();
        a->SetController(Controller());
        return a;
    }
};

TEST_F(AnimatorTest, TriggersTakeTheirTransitionsAndAreUsedUp) {
    Animator* a = Make();
    EXPECT_EQ(a->GetCurrentStateInfo().name, "idle");

    a->SetTrigger("attack");
    EXPECT_TRUE(a->GetTrigger("attack"));
    Application::RunFrame(0.1f);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("attack"));
    EXPECT_FALSE(a->GetTrigger("attack")) << "used up by the transition";
    // The transition happens first and the frame's time then counts for the new state: 0.1 s of
    // 0.5 s is 0.2.
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.2f, 1e-4f);

    // No transition leaves "attack" on this trigger: it waits until one does.
    a->SetTrigger("attack");
    Application::RunFrame(0.1f);
    EXPECT_TRUE(a->GetTrigger("attack"));
    // Two frames have played 0.2 s of the attack, so another 0.4 s carries it past its 0.5 s end.
    Application::Advance(0.4);  // the attack ends and goes back to idle, where the trigger fires
    Application::RunFrame(0.1f);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "attack");

    a->SetTrigger("attack");
    a->ResetTrigger("attack");
    // Long enough for the running attack to end. Were the trigger still set, idle would lead
    // straight into another attack.
    Application::Advance(0.6);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "idle");

    a->SetTrigger("die");  // from any state
    Application::RunFrame(0.1f);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "dead");
    Application::Advance(3);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "dead") << "no next state: it holds";
    EXPECT_GT(a->GetCurrentStateInfo().normalizedTime, 1.0f);
    // Holding in "dead" adds no further entry, however long it lasts.
    EXPECT_EQ(a->EnteredStates(), (std::deque<std::string>{"idle", "attack", "idle", "attack", "idle", "dead"}));
}

TEST_F(AnimatorTest, PlaySpeedAndStateInfo) {
    Animator* a = Make();
    // The second argument is a normalized start position, a quarter of the way through.
    ASSERT_TRUE(a->Play("fast", 0.25f));
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.25f, 1e-6f);
    a->SetSpeed(0.5f);
    Application::RunFrame(0.2f);  // 0.2 s x 0.5 x state speed 2
    // The frame adds 0.2 s to a state 1 s long, so 0.25 becomes 0.45.
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.45f, 1e-4f);
    EXPECT_TRUE(a->GetCurrentStateInfo().loop);
    a->SetSpeed(0);
    Application::Advance(1);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.45f, 1e-4f);

    testsupport::LogCapture logs;
    // A failed play returns false, logs one error and leaves the current state running.
    EXPECT_FALSE(a->Play("fly"));
    EXPECT_EQ(logs.CountErrors("no state 'fly'"), 1);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "fast");

    // Without a controller there is no state: the name is empty and play is refused.
    auto* none = GameObject::Create("Plain")->AddComponent<Animator>();
    EXPECT_EQ(none->GetCurrentStateInfo().name, "");
    EXPECT_FALSE(none->Play("idle"));
}

TEST_F(AnimatorTest, ParametersAreTyped) {
    Animator* a = Make();
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
    EXPECT_TRUE(a->GetBool("grounded"));
    a->SetFloat("speed", 3);
    a->SetBool("grounded", false);
    a->SetInteger("combo", 4);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 3);
    EXPECT_FALSE(a->GetBool("grounded"));
    EXPECT_EQ(a->GetInteger("combo"), 4);

    testsupport::LogCapture logs;
    // A call of the wrong type is logged and leaves the stored value alone, so speed is still 3
    // below.
    a->SetBool("speed", true);  // a float
    a->SetTrigger("jump");      // not declared
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 3);
    EXPECT_EQ(logs.CountContaining("is a float, not a bool"), 1);
    EXPECT_EQ(logs.CountContaining("'jump' does not exist"), 1);

    // The copy keeps the controller but not the changed values: speed is 1.5 again, although the
    // source holds 3.
    Animator* copy = Instantiate(a->gameObject())->GetComponent<Animator>();
    EXPECT_EQ(copy->GetCurrentStateInfo().name, "idle");
    EXPECT_FLOAT_EQ(copy->GetFloat("speed"), 1.5f) << "a copy starts from the defaults";
}

TEST_F(AnimatorTest, MalformedControllersAreRefused) {
    // Each text breaks one rule: not JSON, no states, a state without a name, a negative length,
    // an unknown transition target, an unknown next state, an unknown parameter type, an unknown
    // default state.
    const char* bad[] = {
        "nope",
        R"({"states": []})",
        R"({"states": [{"length": 1}]})",
        R"({"states": [{"name": "a", "length": -1}]})",
        R"({"states": [{"name": "a"}], "transitions": [{"trigger": "t", "to": "b"}]})",
        R"({"states": [{"name": "a", "loop": false, "next": "b"}]})",
        R"({"states": [{"name": "a"}], "parameters": [{"name": "p", "type": "string"}]})",
        R"({"states": [{"name": "a"}], "defaultState": "b"})",
    };
    for (const char* text : bad) {
        // A new capture for each text, so that the count of one error applies to that text alone.
        testsupport::LogCapture logs;
        EXPECT_EQ(AnimatorController::Parse(text), nullptr) << text;
        EXPECT_EQ(logs.CountErrors("AnimatorController.Parse"), 1) << text;
    }
}

}  // namespace
