/*
 * Checks that component types can be registered under a name, created by it and asked for it
 * again. Creating and attaching are separate steps, so fields can be set on the loose component
 * before Awake runs; Add does both at once. Names that are unknown or taken are refused with a log
 * message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/GameObject.h"
#include "support/EngineFixture.h"
#include "engine/support/Probe.h"

using namespace engine;
using enginetest::LogCapture;

namespace {

class Turret : public ComponentT<Turret> {
public:
    int range = 3;
    // Starts at a value range never has here, so a skipped Awake would show.
    int rangeSeenInAwake = -1;

protected:
    void Awake() override { rangeSeenInAwake = range; }
};

class Other : public ComponentT<Other> {};

using ComponentRegistryTest = EngineFixture;

TEST_F(ComponentRegistryTest, CreatesByNameWithFieldsSetBeforeAwake) {
    ASSERT_TRUE(ComponentRegistry::Register<Turret>("Turret"));
    EXPECT_TRUE(ComponentRegistry::Register<Turret>("Turret")) << "registering again is harmless";
    EXPECT_TRUE(ComponentRegistry::IsRegistered("Turret"));

    std::unique_ptr<Component> made = ComponentRegistry::Create("Turret");
    ASSERT_NE(made, nullptr);
    static_cast<Turret*>(made.get())->range = 9;
    GameObject* go = GameObject::Create("G");
    auto* t = dynamic_cast<Turret*>(go->AddComponent(std::move(made)));
    ASSERT_NE(t, nullptr);
    // The 9 was set before AddComponent took ownership and ran Awake. The one made by Add below
    // leaves no such gap and sees the default 3.
    EXPECT_EQ(t->rangeSeenInAwake, 9);
    EXPECT_EQ(go->GetComponent<Turret>(), t);
    EXPECT_EQ(ComponentRegistry::NameOf(*t), "Turret");

    auto* t2 = dynamic_cast<Turret*>(ComponentRegistry::Add(GameObject::Create("H"), "Turret"));
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->rangeSeenInAwake, 3);
}

TEST_F(ComponentRegistryTest, UnknownNamesAndClashesAreLoggedAndRefused) {
    LogCapture logs;
    // Registered again here so that the name is taken even when this test runs alone.
    ComponentRegistry::Register<Turret>("Turret");
    EXPECT_FALSE(ComponentRegistry::Register<Other>("Turret"));
    EXPECT_TRUE(logs.Contains("already used"));
    EXPECT_EQ(ComponentRegistry::Create("NoSuchThing"), nullptr);
    EXPECT_TRUE(logs.Contains("unknown component type 'NoSuchThing'"));
    EXPECT_EQ(ComponentRegistry::Add(GameObject::Create("G"), "NoSuchThing"), nullptr);
    // The refused registration left Other without a name, and an unregistered type answers with
    // empty text.
    EXPECT_EQ(ComponentRegistry::NameOf(*GameObject::Create("H")->AddComponent<Other>()), "");
    EXPECT_EQ(ComponentRegistry::Add(nullptr, "Turret"), nullptr);
    EXPECT_EQ(GameObject::Create("I")->AddComponent(std::unique_ptr<Component>()), nullptr);
}

}  // namespace
