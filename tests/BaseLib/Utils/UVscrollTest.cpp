/*
 * Checks that a scrolling component sets the texture offset of one chosen material to scaled time
 * multiplied by speed. Each test builds an object with a mesh renderer, adds the component, runs
 * frames and reads the offset back. The renderer's own copy of the material should move while the
 * shared one stays at zero.
 */
#include "BaseLib/Utils/UVscroll.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Core/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::UVscroll;
using engine::Application;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector2;

// The materials are members, so each test starts with new ones whose offsets nothing has moved
// yet.
class UVscrollTest : public EngineFixture {
protected:
    std::shared_ptr<Material> water = std::make_shared<Material>("Water");
    std::shared_ptr<Material> foam = std::make_shared<Material>("Foam");
};

TEST_F(UVscrollTest, ScrollsTheChosenOwnMaterialByTimeTimesSpeed) {
    struct Case {
        int materialId;
        float sx, sy;
    };
    const Case cases[] = {{0, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, {1, 1, -2}, {0, 0, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.materialId);
        // A new object per case, because the renderer of the previous one already owns a copy of
        // its material.
        GameObject* go = GameObject::Create("River");
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterials({water, foam});
        auto* s = go->AddComponent<UVscroll>();
        EXPECT_EQ(s->materialId, 0);
        EXPECT_EQ(s->scrollSpeedX, 0.5f);
        EXPECT_EQ(s->scrollSpeedY, 0.5f);
        s->materialId = c.materialId;
        s->scrollSpeedX = c.sx;
        s->scrollSpeedY = c.sy;
        for (int frame = 0; frame < 3; ++frame) {
            Application::RunFrame(0.25f);
            // The offset follows from total time, not from a sum of steps, and is not wrapped into
            // 0..1: at 1.75 s, speeds 1 and -2 give (1.75, -3.5). The comparison is exact, so time
            // must become a float before it is multiplied.
            float t = static_cast<float>(engine::Time::TimeSinceStart());
            EXPECT_EQ(r->Materials()[c.materialId]->MainTextureOffset(), (Vector2{t * c.sx, t * c.sy}));
        }
        EXPECT_EQ(s->rend.Get(), r);
        EXPECT_TRUE(r->OwnsMaterial(c.materialId));
        EXPECT_EQ(water->MainTextureOffset(), (Vector2{0, 0})) << "the shared asset is untouched";
        EXPECT_EQ(foam->MainTextureOffset(), (Vector2{0, 0}));
        engine::DestroyImmediate(go);
    }
}

TEST_F(UVscrollTest, FollowsScaledTime) {
    GameObject* go = GameObject::Create("River");
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(water);
    go->AddComponent<UVscroll>();
    Application::RunFrames(2, 0.5f);
    // Two frames of 0.5 s at the default speed 0.5 give 0.5. Unscaled time would add three more
    // frames and reach 1.25.
    engine::Time::SetTimeScale(0);
    Application::RunFrames(3, 0.5f);
    EXPECT_EQ(r->Material()->MainTextureOffset(), (Vector2{0.5f, 0.5f}));
    // The time scale is global, so it has to go back to 1 for later tests.
    engine::Time::SetTimeScale(1);
}

TEST_F(UVscrollTest, WithoutRendererOrMaterialNothingScrolls) {
    testsupport::LogCapture log;
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<UVscroll>();

    GameObject* go = GameObject::Create("River");
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(water);
    auto* s = go->AddComponent<UVscroll>();
    // The renderer has a single material, at index 0, so 3 is out of range on every frame; the
    // five frames below must still log just one line.
    s->materialId = 3;
    Application::RunFrames(5, 0.25f);
    // Still the shared material: a refused index must not make the renderer create a copy of its
    // own.
    EXPECT_EQ(r->SharedMaterial(), water);
    EXPECT_EQ(water->MainTextureOffset(), (Vector2{0, 0}));
    EXPECT_EQ(log.CountContaining("UVscroll: River has no material 3"), 1) << "reported once";

    s->materialId = -1;
    Application::RunFrame(0.25f);
    EXPECT_EQ(water->MainTextureOffset(), (Vector2{0, 0}));
}

}  // namespace
