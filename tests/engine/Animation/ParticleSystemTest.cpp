/*
 * Runs particle systems on the engine's frame loop and checks when they emit, when particles are
 * still alive and how often they were started. A system counts as alive while it emits or while
 * its last particles live, so most of the times used are sums of duration and particle lifetime.
 * The tests also cover stopping, pausing, start delays, child systems and copies.
 */
#include <gtest/gtest.h>

#include "engine/Animation/ParticleSystem.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    // With the defaults, emission ends at 1 s and the last particle goes at 1.5 s. The system is
    // already playing when it is returned.
    static ParticleSystem* Make(const char* name, Transform* parent = nullptr, float duration = 1, bool loop = false,
                                float lifetime = 0.5f) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);  // settings first, then it plays on enable
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetDuration(duration);
        ps->SetLoop(loop);
        ps->SetStartLifetime(lifetime);
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, AliveWhileEmittingAndWhileParticlesLast) {
    struct Case {
        const char* what;
        bool loop;
        float speed, gameScale;
        double seconds;
        bool emitting, alive;
    };
    // Simulated time is seconds x speed x game scale, measured against the 1 s and 1.5 s limits:
    // 0.8 s at double speed is 1.6, so all is gone, while 1.6 s at half speed is 0.8, so it still
    // emits.
    const Case cases[] = {
        {"within the duration", false, 1, 1, 0.9, true, true},
        {"emission over, particles left", false, 1, 1, 1.2, false, true},
        {"all gone", false, 1, 1, 1.6, false, false},
        {"double speed: all gone sooner", false, 2, 1, 0.8, false, false},
        {"half speed: still emitting", false, 0.5f, 1, 1.6, true, true},
        {"game paused: nothing moves", false, 1, 0, 5, true, true},
        {"looping keeps emitting", true, 1, 1, 7.3, true, true},
        {"speed zero freezes", false, 0, 1, 5, true, true},
    };
    for (const Case& c : cases) {
        Application::Reset();
        // Set after the reset and before the system is made, so the whole life of the system runs
        // at this scale.
        Time::SetTimeScale(c.gameScale);
        ParticleSystem* ps = Make("Fx", nullptr, 1, c.loop);
        ps->SetSimulationSpeed(c.speed);
        EXPECT_TRUE(ps->IsPlaying()) << c.what;
        Application::Advance(c.seconds);
        EXPECT_EQ(ps->IsEmitting(), c.emitting) << c.what;
        EXPECT_EQ(ps->IsAlive(), c.alive) << c.what;
        EXPECT_EQ(ps->IsStopped(), !c.alive) << c.what;
        EXPECT_EQ(ps->PlayCount(), 1) << c.what;
    }
}

TEST_F(ParticleSystemTest, StopPauseClearAndPlayAgain) {
    ParticleSystem* ps = Make("Fx", nullptr, 1, true);
    Application::Advance(0.3);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // Particles live 0.5 s, so the last ones from before the stop are gone after 0.6 s.
    Application::Advance(0.6);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    EXPECT_EQ(ps->PlayCount(), 2);
    Application::Advance(0.3);
    ps->Pause();
    float t = ps->Time();
    Application::Advance(1);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_FALSE(ps->IsPlaying());
    // Exact equality holds because a paused system's time does not move at all.
    EXPECT_EQ(ps->Time(), t);
    ps->Play();  // resumes
    // Resuming from a pause is not a new start, so the count stays at 2.
    EXPECT_EQ(ps->PlayCount(), 2);
    EXPECT_TRUE(ps->IsPlaying());

    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Application::Advance(0.2);
    ps->Clear();  // particles gone, emission goes on
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_TRUE(ps->IsEmitting());

    ps->SetStartDelay(0.5f);
    // The system is stopped and emptied first, so that the next play is a new start, which waits
    // for the delay.
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->Play();
    Application::Advance(0.4);
    EXPECT_EQ(ps->Time(), 0.0f) << "still waiting for the start delay";
    // 0.6 s in total less the 0.5 s delay leaves about 0.1 s of play; the limit of 0.05 leaves
    // room for frame steps.
    Application::Advance(0.2);
    EXPECT_GT(ps->Time(), 0.05f);
}

TEST_F(ParticleSystemTest, ChildrenFollowAndCountForAlive) {
    ParticleSystem* root = Make("Root", nullptr, 0.5f);
    ParticleSystem* child = Make("Child", root->transform(), 2);
    GameObject* plain = GameObject::Create("Plain", child->transform());
    ParticleSystem* deep = Make("Deep", plain->transform(), 1, true);
    deep->gameObject()->SetActive(false);

    ParticleSystem::SetSimulationSpeedRecursive(root->transform(), 0.25f);
    EXPECT_EQ(root->SimulationSpeed(), 0.25f);
    EXPECT_EQ(child->SimulationSpeed(), 0.25f);
    EXPECT_EQ(deep->SimulationSpeed(), 0.25f) << "inactive ones too";
    // The walk starts at any transform and goes down only, so "Deep" changes and its ancestor
    // "Child" does not.
    ParticleSystem::SetSimulationSpeedRecursive(plain->transform(), 3);  // no system of its own
    EXPECT_EQ(deep->SimulationSpeed(), 3);
    EXPECT_EQ(child->SimulationSpeed(), 0.25f);
    ParticleSystem::SetSimulationSpeedRecursive(root->transform(), 1);

    // The root is finished at 0.5 + 0.5 = 1 s, the child only at 2 + 0.5 = 2.5 s. By default
    // IsAlive also asks the children; passing false asks this system alone.
    Application::Advance(1.2);
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive()) << "the child still emits";
    EXPECT_FALSE(deep->IsAlive(false)) << "stopped while inactive";
    // 2.7 s in total, past the child's 2.5 s.
    Application::Advance(1.5);
    EXPECT_FALSE(root->IsAlive());

    root->Play();  // with the children, inactive ones included
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(deep->IsEmitting());
    EXPECT_TRUE(root->IsAlive());
    // False leaves the children alone, so the child goes on emitting.
    root->Stop(false);
    EXPECT_TRUE(child->IsEmitting());
    root->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsAlive(false));
    EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleSystemTest, PlaysOnEnableAndCopiesStartFresh) {
    ParticleSystem* ps = Make("Fx", nullptr, 1, false);
    Application::Advance(2);
    EXPECT_FALSE(ps->IsAlive());
    ps->gameObject()->SetActive(false);
    // Enabling the object starts the finished system anew, which makes this its second play.
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->PlayCount(), 2);

    ps->SetSimulationSpeed(2);
    ParticleSystem* copy = Instantiate(ps->gameObject())->GetComponent<ParticleSystem>();
    EXPECT_EQ(copy->SimulationSpeed(), 2);
    EXPECT_EQ(copy->Duration(), 1);
    // Settings are copied but the count is not: the one play is the copy's own start.
    EXPECT_EQ(copy->PlayCount(), 1);

    GameObject* quiet = GameObject::Create("Quiet");
    // Inactive first, so that play on awake is already off when the object is enabled.
    quiet->SetActive(false);
    quiet->AddComponent<ParticleSystem>()->SetPlayOnAwake(false);
    quiet->SetActive(true);
    EXPECT_TRUE(quiet->GetComponent<ParticleSystem>()->IsStopped());
}

}  // namespace
