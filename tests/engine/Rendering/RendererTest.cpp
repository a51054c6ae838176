/*
 * Checks that renderers can change their own materials without affecting others, that cloned
 * objects keep their settings, and that trails record and drop points over time. Ownership is
 * tracked per material slot: a shared material is replaced by an instance when the renderer's own
 * one is requested. The trail test drives whole application frames, since its points are added and
 * aged by the frame loop.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/SkinnedMeshRenderer.h"
#include "engine/Rendering/SpriteRenderer.h"
#include "engine/Rendering/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using RendererTest = EngineFixture;

TEST_F(RendererTest, OwnMaterialInstancesNeverTouchTheSharedOnes) {
    auto flash = std::make_shared<Material>("SkeletonFill");
    flash->SetFloat("_FillPhase", 0);
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(flash);
    b->SetSharedMaterial(flash);
    EXPECT_FALSE(a->OwnsMaterial(0));

    // The first call clones the shared material into the slot and marks the slot as owned. Later
    // calls must return the same object, or changes made through an earlier pointer would be lost.
    auto own = a->Material();
    ASSERT_NE(own, flash);
    EXPECT_EQ(own->Name(), "SkeletonFill (Instance)");
    EXPECT_EQ(a->Material(), own) << "made once";
    EXPECT_EQ(a->SharedMaterial(), own) << "the instance is now the renderer's material";
    own->SetFloat("_FillPhase", 0.8f);
    EXPECT_FLOAT_EQ(flash->GetFloat("_FillPhase"), 0);
    EXPECT_FLOAT_EQ(b->SharedMaterial()->GetFloat("_FillPhase"), 0);
    b->Material()->SetFloat("_FillPhase", 0.5f);
    EXPECT_FLOAT_EQ(own->GetFloat("_FillPhase"), 0.8f);

    // Materials() instances every slot; setting a shared list back keeps own instances as own.
    auto mask = std::make_shared<Material>("OutlineMask");
    // Ownership follows the material and not the call: own is still recognised as this renderer's
    // instance, while mask counts as shared.
    a->SetSharedMaterials({own, mask});
    EXPECT_TRUE(a->OwnsMaterial(0));
    EXPECT_FALSE(a->OwnsMaterial(1));
    // Just the slot that is not yet owned gets cloned, so slot 0 keeps own and its values.
    const auto& all = a->Materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], mask);
    EXPECT_EQ(all[1]->Name(), "OutlineMask (Instance)");
    all[1]->SetFloat("_ZTest", 4);
    EXPECT_FALSE(mask->HasProperty("_ZTest"));

    auto* none = GameObject::Create("None")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(none->SharedMaterial(), nullptr);
    // An empty slot gets an instance of a default material, so callers can set properties without
    // a null check.
    ASSERT_NE(none->Material(), nullptr);
    EXPECT_EQ(none->Material()->Name(), "Default-Material (Instance)");
}

TEST_F(RendererTest, CopiesShareMaterialsUntilTheyMakeTheirOwn) {
    auto shared = std::make_shared<Material>("Body");
    auto* r = GameObject::Create("Monster")->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    r->SetSortingOrder(29999);
    r->SetSortingLayerName("Units");
    auto own = r->Material();
    own->SetFloat("_FillPhase", 0.8f);

    // The clone points at the original's instance but does not own it. Without that distinction,
    // c->Material() would return the original's object and the write below would change both.
    auto* c = Instantiate(r->gameObject())->GetComponent<MeshRenderer>();
    EXPECT_EQ(c->SortingOrder(), 29999);
    EXPECT_EQ(c->SortingLayerName(), "Units");
    EXPECT_EQ(c->SharedMaterial(), own);
    EXPECT_FALSE(c->OwnsMaterial(0));
    c->Material()->SetFloat("_FillPhase", 0);
    EXPECT_FLOAT_EQ(own->GetFloat("_FillPhase"), 0.8f) << "the copy's changes stay with the copy";
}

TEST_F(RendererTest, SpriteAndSkinnedRenderers) {
    auto* s = GameObject::Create("Hero")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(s->GetColor(), Color::White());
    s->SetSprite("hero_1");
    // 0.5 + 2 is exactly halfway, and nearbyint in the default rounding mode goes to the even
    // neighbour, 2. std::round would give 3.
    s->SetSortingOrder(static_cast<int>(std::nearbyint(0.5f + 2)));
    EXPECT_EQ(s->SortingOrder(), 2);
    auto mesh = std::make_shared<Mesh>("body");
    auto* k = GameObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    k->SetSharedMesh(mesh);
    EXPECT_EQ(Instantiate(k->gameObject())->GetComponent<SkinnedMeshRenderer>()->SharedMesh(), mesh);
    EXPECT_EQ(Instantiate(s->gameObject())->GetComponent<SpriteRenderer>()->Sprite(), "hero_1");
}

TEST_F(RendererTest, TrailRecordsPointsUntilCleared) {
    GameObject* bullet = GameObject::Create("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetWidthMultiplier(0.175f);
    EXPECT_FLOAT_EQ(trail->WidthMultiplier(), 0.175f);
    // Thirty frames of 0.05 last 1.5, three times the trail time of 0.5, so about ten points
    // survive. The accepted range leaves room for the points at the very edge.
    for (int i = 0; i < 30; ++i) {
        bullet->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Application::RunFrame(0.05f);
    }
    EXPECT_GE(trail->PositionCount(), 10);
    EXPECT_LE(trail->PositionCount(), 12) << "points older than the trail time are dropped";
    // Points are ordered from oldest to newest, so the last index holds the latest position.
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), (Vector3{29, 0, 0}));
    Application::RunFrame(0.05f);
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), (Vector3{29, 0, 0})) << "not moved: no new point";

    // A pooled bullet reused elsewhere: cleared, the trail starts at the new place.
    bullet->SetActive(false);
    bullet->transform()->SetPosition({-50, 0, 0});
    bullet->SetActive(true);
    // Clearing comes after the move, so no point from the old place stays connected to the new
    // one.
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_EQ(trail->ClearCount(), 1);
    Application::RunFrame(0.05f);
    // The first frame after a clear records a point even though the object has not moved since.
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), (Vector3{-50, 0, 0}));

    // Stopping emission does not erase existing points; they go once they outlive the trail time,
    // which an advance of 1 exceeds.
    trail->SetEmitting(false);
    Application::Advance(1);
    EXPECT_EQ(trail->PositionCount(), 0);
    // An index past the end yields a zero vector instead of failing.
    EXPECT_EQ(trail->GetPosition(5), Vector3::Zero());
}

}  // namespace
