#include "BaseLib/Outline3D/Outline3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/BuiltinMaterials.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/SkinnedMeshRenderer.h"
#include "engine/Routines/Routines.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::ListVector3;
using BaseLib::Outline3D;
using engine::Application;
using engine::BuiltinMaterials;
using engine::Color;
using engine::CompareFunction;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<Mesh>;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-6f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

MeshPtr MakeMesh(std::vector<Vector3> vertices, std::vector<Vector3> normals, const char* name = "Body") {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    if (!normals.empty()) mesh->SetNormals(std::move(normals));
    return mesh;
}

std::vector<Vector3> Channel3(const Mesh& mesh) {
    std::vector<Vector3> out;
    mesh.GetUVs(3, out);
    return out;
}

class Outline3DTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Outline3D::ResetRegisteredMeshes();
        mask->SetShaderName("Outline/Mask");
        BuiltinMaterials::Register(Outline3D::kMaskMaterialPath, mask);
        BuiltinMaterials::Register(Outline3D::kFillMaterialPath, fill);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        BuiltinMaterials::Clear();
        Outline3D::ResetRegisteredMeshes();
    }

    // A model: a root with a mesh renderer and one child with another.
    GameObject* MakeModel(MeshPtr mesh = nullptr) {
        if (!mesh) mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
        GameObject* root = GameObject::Create("Hero");
        root->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        root->AddComponent<MeshRenderer>()->SetSharedMaterials({body});
        GameObject* hat = GameObject::Create("Hat", root->transform());
        hat->AddComponent<MeshRenderer>()->SetSharedMaterials({body, trim});
        return root;
    }

    MaterialPtr mask = std::make_shared<Material>("OutlineMask");
    MaterialPtr fill = std::make_shared<Material>("OutlineFill");
    MaterialPtr body = std::make_shared<Material>("Body");
    MaterialPtr trim = std::make_shared<Material>("Trim");
};

TEST_F(Outline3DTest, DefaultSettings) {
    Outline3D o;
    EXPECT_EQ(o.MaskMode(), CompareFunction::Disabled);
    EXPECT_EQ(o.FillMode(), CompareFunction::Disabled);
    EXPECT_EQ(o.OutlineColor(), (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_NEAR(o.outlineColor.g * 255, 235, 1e-4f);
    EXPECT_NEAR(o.outlineColor.b * 255, 4, 1e-4f);
    EXPECT_EQ(o.OutlineWidth(), 3.0f);
    EXPECT_FALSE(o.precomputeOutline);
    EXPECT_FALSE(o.initFlag);
    EXPECT_FALSE(o.needsUpdate);
}

TEST_F(Outline3DTest, EnabledItAddsItsOwnCopiesToEveryRendererAndDisabledRemovesThem) {
    GameObject* root = MakeModel();
    auto* outline = root->AddComponent<Outline3D>();
    ASSERT_TRUE(outline->initFlag);
    ASSERT_NE(outline->outlineMaskMaterial, nullptr);
    ASSERT_NE(outline->outlineFillMaterial, nullptr);
    EXPECT_NE(outline->outlineMaskMaterial, mask) << "a copy, never the built-in asset";
    EXPECT_NE(outline->outlineFillMaterial, fill);
    EXPECT_EQ(outline->outlineMaskMaterial->Name(), "OutlineMask (Instance)");
    EXPECT_EQ(outline->outlineFillMaterial->Name(), "OutlineFill (Instance)");
    EXPECT_EQ(outline->outlineMaskMaterial->ShaderName(), "Outline/Mask");
    EXPECT_EQ(outline->renderers.size(), 2u);

    auto* rootR = root->GetComponent<MeshRenderer>();
    auto* hatR = root->transform()->Find("Hat")->gameObject()->GetComponent<MeshRenderer>();
    const std::vector<MaterialPtr> withRoot{body, outline->outlineMaskMaterial, outline->outlineFillMaterial};
    const std::vector<MaterialPtr> withHat{body, trim, outline->outlineMaskMaterial, outline->outlineFillMaterial};
    EXPECT_EQ(rootR->SharedMaterials(), withRoot);
    EXPECT_EQ(hatR->SharedMaterials(), withHat);

    outline->SetEnabled(false);
    EXPECT_EQ(rootR->SharedMaterials(), (std::vector<MaterialPtr>{body}));
    EXPECT_EQ(hatR->SharedMaterials(), (std::vector<MaterialPtr>{body, trim}));

    outline->SetEnabled(true);
    EXPECT_EQ(rootR->SharedMaterials(), withRoot) << "the same copies come back";
    EXPECT_EQ(hatR->SharedMaterials(), withHat);

    root->SetActive(false);
    EXPECT_EQ(hatR->SharedMaterials(), (std::vector<MaterialPtr>{body, trim}));
    root->SetActive(true);
    EXPECT_EQ(hatR->SharedMaterials(), withHat);
}

TEST_F(Outline3DTest, DestroyedItTakesTheCopiesAlong) {
    GameObject* root = MakeModel();
    auto* outline = root->AddComponent<Outline3D>();
    std::weak_ptr<Material> maskCopy = outline->outlineMaskMaterial;
    std::weak_ptr<Material> fillCopy = outline->outlineFillMaterial;
    engine::Destroy(outline);
    Application::RunFrame(1.0f / 60);
    EXPECT_TRUE(maskCopy.expired());
    EXPECT_TRUE(fillCopy.expired());
    EXPECT_EQ(root->GetComponent<MeshRenderer>()->SharedMaterials(), (std::vector<MaterialPtr>{body}));
    EXPECT_EQ(engine::Routines::FiredCount(), 0u) << "its pending update went with it";
}

TEST_F(Outline3DTest, SettingsReachTheCopiesOneFrameLater) {
    GameObject* root = MakeModel();
    auto* o = root->AddComponent<Outline3D>();
    Application::RunFrame(1.0f / 60);
    EXPECT_FALSE(o->needsUpdate);
    const MaterialPtr& m = o->outlineMaskMaterial;
    const MaterialPtr& f = o->outlineFillMaterial;
    EXPECT_EQ(f->GetColor("_OutlineColor"), o->outlineColor);
    EXPECT_EQ(m->GetFloat("_ZTest"), 0.0f);
    EXPECT_EQ(f->GetFloat("_ZTest"), 0.0f);
    EXPECT_EQ(f->GetFloat("_OutlineWidth"), 3.0f);
    EXPECT_FALSE(m->HasProperty("_OutlineColor")) << "the colour goes to the fill pass only";
    EXPECT_FALSE(m->HasProperty("_OutlineWidth"));

    struct Case {
        const char* name;
        void (*set)(Outline3D*);
        void (*check)(const Material& mask, const Material& fill);
    };
    const Case cases[] = {
        {"width", [](Outline3D* x) { x->SetOutlineWidth(5.5f); },
         [](const Material&, const Material& f) { EXPECT_EQ(f.GetFloat("_OutlineWidth"), 5.5f); }},
        {"colour", [](Outline3D* x) { x->SetOutlineColor(Color::Red()); },
         [](const Material&, const Material& f) { EXPECT_EQ(f.GetColor("_OutlineColor"), Color::Red()); }},
        {"mask mode", [](Outline3D* x) { x->SetMaskMode(CompareFunction::Always); },
         [](const Material& m, const Material&) { EXPECT_EQ(m.GetFloat("_ZTest"), 8.0f); }},
        {"fill mode", [](Outline3D* x) { x->SetFillMode(CompareFunction::LessEqual); },
         [](const Material&, const Material& f) { EXPECT_EQ(f.GetFloat("_ZTest"), 4.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material maskBefore(*m), fillBefore(*f);
        c.set(o);
        EXPECT_TRUE(o->needsUpdate);
        // not yet: the copies still hold the old values
        EXPECT_EQ(f->GetFloat("_OutlineWidth"), fillBefore.GetFloat("_OutlineWidth"));
        EXPECT_EQ(f->GetColor("_OutlineColor"), fillBefore.GetColor("_OutlineColor"));
        EXPECT_EQ(m->GetFloat("_ZTest"), maskBefore.GetFloat("_ZTest"));
        EXPECT_EQ(f->GetFloat("_ZTest"), fillBefore.GetFloat("_ZTest"));
        Application::RunFrame(1.0f / 60);
        EXPECT_FALSE(o->needsUpdate);
        c.check(*m, *f);
    }
    EXPECT_EQ(mask->HasProperty("_ZTest"), false) << "the built-in assets are untouched";
    EXPECT_EQ(fill->HasProperty("_OutlineWidth"), false);
}

TEST_F(Outline3DTest, SeveralChangesInOneFrameMakeOneUpdate) {
    GameObject* root = MakeModel();
    auto* o = root->AddComponent<Outline3D>();
    Application::RunFrame(1.0f / 60);
    const size_t before = engine::Routines::FiredCount();
    o->SetOutlineWidth(1);
    o->SetOutlineColor(Color::Black());
    o->SetMaskMode(CompareFunction::Greater);
    o->SetFillMode(CompareFunction::NotEqual);
    EXPECT_EQ(engine::Routines::FiredCount(), before + 1);
    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(engine::Routines::FiredCount(), before);
    EXPECT_EQ(o->outlineFillMaterial->GetFloat("_OutlineWidth"), 1.0f);
    EXPECT_EQ(o->outlineFillMaterial->GetColor("_OutlineColor"), Color::Black());
    EXPECT_EQ(o->outlineMaskMaterial->GetFloat("_ZTest"), 5.0f);
    EXPECT_EQ(o->outlineFillMaterial->GetFloat("_ZTest"), 6.0f);
}

TEST_F(Outline3DTest, OnAnInactiveObjectAChangeWaitsForTheNextUpdate) {
    GameObject* root = MakeModel();
    auto* o = root->AddComponent<Outline3D>();
    Application::RunFrame(1.0f / 60);
    root->SetActive(false);
    const size_t before = engine::Routines::FiredCount();
    o->SetOutlineWidth(7);
    EXPECT_FALSE(o->needsUpdate);
    EXPECT_EQ(engine::Routines::FiredCount(), before) << "no update scheduled";
    Application::RunFrames(3);
    EXPECT_EQ(o->outlineFillMaterial->GetFloat("_OutlineWidth"), 3.0f);

    root->SetActive(true);
    o->SetOutlineColor(Color::White());
    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(o->outlineFillMaterial->GetFloat("_OutlineWidth"), 7.0f) << "applied with the next update";
}

TEST_F(Outline3DTest, AddedToAnInactiveObjectItInitialisesOnItsFirstEnable) {
    GameObject* root = MakeModel();
    root->SetActive(false);
    auto* o = root->AddComponent<Outline3D>();
    o->SetOutlineWidth(4);
    EXPECT_FALSE(o->initFlag);
    EXPECT_EQ(o->outlineFillMaterial, nullptr);
    root->SetActive(true);
    EXPECT_TRUE(o->initFlag);
    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(o->outlineFillMaterial->GetFloat("_OutlineWidth"), 4.0f);
}

TEST_F(Outline3DTest, SmoothNormalsAverageTheNormalsOfVerticesThatShareAPosition) {
    const float h = 1 / std::sqrt(2.0f);
    struct Case {
        const char* name;
        std::vector<Vector3> vertices, normals, expected;
    };
    const Case cases[] = {
        {"two at one place", {{1, 1, 1}, {1, 1, 1}}, {{1, 0, 0}, {0, 1, 0}}, {{h, h, 0}, {h, h, 0}}},
        {"opposite normals cancel", {{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}},
        {"alone keeps its normal (not normalised)", {{0, 0, 0}, {5, 0, 0}}, {{0, 2, 0}, {0, 0, 1}},
         {{0, 2, 0}, {0, 0, 1}}},
        {"groups apart",
         {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, {3, 0, 0}, {9, 9, 9}},
         {{0, 0, 2}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
         {{0, 0, 1}, {h, 0, h}, {0, 0, 1}, {h, 0, h}, {0, 1, 0}}},
        {"three at one place", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
         {{1 / std::sqrt(3.0f), 1 / std::sqrt(3.0f), 1 / std::sqrt(3.0f)},
          {1 / std::sqrt(3.0f), 1 / std::sqrt(3.0f), 1 / std::sqrt(3.0f)},
          {1 / std::sqrt(3.0f), 1 / std::sqrt(3.0f), 1 / std::sqrt(3.0f)}}},
        {"minus zero is the same place", {{0, 0, 0}, {-0.0f, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{h, h, 0}, {h, h, 0}}},
        {"a NaN position shares with none", {{NAN, 0, 0}, {NAN, 0, 0}}, {{1, 0, 0}, {0, 1, 0}},
         {{1, 0, 0}, {0, 1, 0}}},
        {"empty mesh", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshPtr mesh = MakeMesh(c.vertices, c.normals);
        std::vector<Vector3> smooth = Outline3D::SmoothNormals(*mesh);
        ASSERT_EQ(smooth.size(), c.expected.size());
        for (size_t i = 0; i < smooth.size(); ++i) ExpectNear(smooth[i], c.expected[i]);
    }

    testsupport::LogCapture log;
    EXPECT_TRUE(Outline3D::SmoothNormals(*MakeMesh({{0, 0, 0}, {0, 0, 0}}, {})).empty());
    EXPECT_EQ(log.CountContaining("has no normals"), 1);
}

TEST_F(Outline3DTest, StoresSmoothedNormalsInTheFourthTextureChannel) {
    MeshPtr mesh = MakeMesh({{1, 1, 1}, {1, 1, 1}, {0, 0, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    GameObject* root = MakeModel(mesh);
    root->AddComponent<Outline3D>();
    EXPECT_TRUE(Outline3D::IsMeshRegistered(mesh.get()));
    EXPECT_EQ(mesh->UVDimension(3), 3);
    const float h = 1 / std::sqrt(2.0f);
    std::vector<Vector3> stored = Channel3(*mesh);
    ASSERT_EQ(stored.size(), 3u);
    ExpectNear(stored[0], {h, h, 0});
    ExpectNear(stored[1], {h, h, 0});
    ExpectNear(stored[2], {0, 0, 1});
    EXPECT_EQ(mesh->Normals()[0], (Vector3{1, 0, 0})) << "the normals themselves stay";
}

TEST_F(Outline3DTest, AMeshSharedByTwoModelsIsPreparedOnce) {
    MeshPtr mesh = MakeMesh({{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 1, 0}});
    GameObject* a = MakeModel(mesh);
    a->AddComponent<Outline3D>();
    EXPECT_EQ(Outline3D::RegisteredMeshCount(), 1u);
    mesh->SetUVs(3, std::vector<Vector3>{{7, 7, 7}, {7, 7, 7}});  // a mark: preparing again would overwrite it

    GameObject* b = MakeModel(mesh);
    b->AddComponent<Outline3D>();
    EXPECT_EQ(Channel3(*mesh)[0], (Vector3{7, 7, 7}));
    EXPECT_EQ(Outline3D::RegisteredMeshCount(), 1u);

    engine::Destroy(a);
    engine::Destroy(b);
    Application::RunFrame(1.0f / 60);
    EXPECT_TRUE(Outline3D::IsMeshRegistered(mesh.get())) << "prepared for the whole run";
    GameObject* c = MakeModel(mesh);
    c->AddComponent<Outline3D>();
    EXPECT_EQ(Channel3(*mesh)[0], (Vector3{7, 7, 7}));
}

TEST_F(Outline3DTest, SkinnedMeshesGetZeroValues) {
    MeshPtr skin = MakeMesh({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "Skin");
    GameObject* root = MakeModel();
    GameObject* body = GameObject::Create("Body", root->transform());
    body->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMesh(skin);
    root->AddComponent<Outline3D>();
    EXPECT_EQ(skin->UVDimension(3), 2);
    std::vector<engine::Vector2> uv;
    skin->GetUVs(3, uv);
    EXPECT_EQ(uv, (std::vector<engine::Vector2>(3, engine::Vector2{0, 0})));
    EXPECT_TRUE(Outline3D::IsMeshRegistered(skin.get()));
    EXPECT_EQ(root->GetComponent<Outline3D>()->renderers.size(), 3u) << "the skinned renderer gets the outline too";
}

TEST_F(Outline3DTest, BakedNormalsAreUsedWhenTheyFitTheMesh) {
    MeshPtr mesh = MakeMesh({{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 1, 0}});
    const std::vector<Vector3> baked{{0, 0, 1}, {0, 0, -1}};
    struct Case {
        const char* name;
        std::vector<ListVector3> values;
        bool usesBaked;
    };
    const Case cases[] = {
        {"fits", {ListVector3{baked}}, true},
        {"wrong length", {ListVector3{{{0, 0, 1}}}}, false},
        {"no value for the key", {}, false},
    };
    const float h = 1 / std::sqrt(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outline3D::ResetRegisteredMeshes();
        mesh->SetUVs(3, std::vector<Vector3>{});
        GameObject* root = MakeModel(mesh);
        root->SetActive(false);
        auto* o = root->AddComponent<Outline3D>();
        o->bakeKeys = {mesh};
        o->bakeValues = c.values;
        root->SetActive(true);
        std::vector<Vector3> stored = Channel3(*mesh);
        ASSERT_EQ(stored.size(), 2u);
        if (c.usesBaked) {
            EXPECT_EQ(stored, baked);
        } else {
            ExpectNear(stored[0], {h, h, 0});
            ExpectNear(stored[1], {h, h, 0});
        }
        engine::DestroyImmediate(root);
    }
}

TEST_F(Outline3DTest, BakeListsEveryMeshOnce) {
    MeshPtr shared = MakeMesh({{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, "Shared");
    MeshPtr other = MakeMesh({{1, 0, 0}}, {{0, 0, 1}}, "Other");
    GameObject* root = MakeModel(shared);
    GameObject* twin = GameObject::Create("Twin", root->transform());
    twin->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    GameObject* third = GameObject::Create("Third", root->transform());
    third->AddComponent<MeshFilter>()->SetSharedMesh(other);
    GameObject::Create("Empty", root->transform())->AddComponent<MeshFilter>();
    root->SetActive(false);
    auto* o = root->AddComponent<Outline3D>();
    root->SetActive(true);
    o->Bake();
    ASSERT_EQ(o->bakeKeys.size(), 2u);
    ASSERT_EQ(o->bakeValues.size(), 2u);
    EXPECT_EQ(o->bakeKeys[0], shared);
    EXPECT_EQ(o->bakeKeys[1], other);
    EXPECT_EQ(o->bakeValues[0].data, Outline3D::SmoothNormals(*shared));
    EXPECT_EQ(o->bakeValues[1].data, (std::vector<Vector3>{{0, 0, 1}}));
}

TEST_F(Outline3DTest, EditingTheSettingsKeepsTheBakeListsConsistent) {
    MeshPtr mesh = MakeMesh({{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 1, 0}});
    struct Case {
        const char* name;
        bool precompute;
        std::vector<MeshPtr> keys;
        size_t values;
        size_t keysAfter;
        bool rebaked;
    };
    const std::vector<MeshPtr> one{nullptr};  // a key that is not the model's mesh
    const Case cases[] = {
        {"off with lists: cleared", false, one, 1, 0, false},
        {"off and empty: stays empty", false, {}, 0, 0, false},
        {"off with mismatched lists: cleared", false, {}, 2, 0, false},
        {"on and empty: baked", true, {}, 0, 1, true},
        {"on with mismatched lists: cleared, then baked", true, one, 0, 1, true},
        {"on with lists: kept", true, one, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = MakeModel(mesh);
        auto* o = root->AddComponent<Outline3D>();
        Application::RunFrame(1.0f / 60);
        o->precomputeOutline = c.precompute;
        o->bakeKeys = c.keys;
        o->bakeValues.assign(c.values, ListVector3{{{9, 9, 9}}});
        o->outlineWidth = 2;
        o->OnValidate();
        EXPECT_TRUE(o->needsUpdate) << "an update is scheduled";
        EXPECT_EQ(o->bakeKeys.size(), c.keysAfter);
        EXPECT_EQ(o->bakeValues.size(), c.keysAfter);
        if (c.rebaked) {
            EXPECT_EQ(o->bakeKeys[0], mesh);
            EXPECT_EQ(o->bakeValues[0].data, Outline3D::SmoothNormals(*mesh));
        }
        Application::RunFrame(1.0f / 60);
        EXPECT_EQ(o->outlineFillMaterial->GetFloat("_OutlineWidth"), 2.0f);
        engine::DestroyImmediate(root);
    }
}

TEST_F(Outline3DTest, AMissingBuiltinMaterialIsReportedAndLeftOut) {
    BuiltinMaterials::Clear();
    BuiltinMaterials::Register(Outline3D::kMaskMaterialPath, mask);
    testsupport::LogCapture log;
    GameObject* root = MakeModel();
    auto* o = root->AddComponent<Outline3D>();
    EXPECT_EQ(log.CountErrors("\"Materials/OutlineFill\" is missing"), 1);
    EXPECT_EQ(o->outlineFillMaterial, nullptr);
    EXPECT_EQ(root->GetComponent<MeshRenderer>()->SharedMaterials(),
              (std::vector<MaterialPtr>{body, o->outlineMaskMaterial}));
    Application::RunFrames(3);
    EXPECT_TRUE(o->needsUpdate) << "without the fill copy the update stays pending";
    o->SetEnabled(false);
    EXPECT_EQ(root->GetComponent<MeshRenderer>()->SharedMaterials(), (std::vector<MaterialPtr>{body}));
}

TEST_F(Outline3DTest, ACopyKeepsTheSettingsAndMakesItsOwnMaterials) {
    GameObject* root = MakeModel();
    auto* o = root->AddComponent<Outline3D>();
    o->SetOutlineWidth(6);
    o->precomputeOutline = true;
    Application::RunFrame(1.0f / 60);
    GameObject* copy = engine::Instantiate(root);
    auto* c = copy->GetComponent<Outline3D>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->outlineWidth, 6.0f);
    EXPECT_TRUE(c->precomputeOutline);
    EXPECT_TRUE(c->initFlag) << "initialised on its own first enable";
    EXPECT_NE(c->outlineFillMaterial, o->outlineFillMaterial);
    ASSERT_EQ(c->renderers.size(), 2u);
    EXPECT_EQ(c->renderers[0].Get(), copy->GetComponent<MeshRenderer>());
    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(c->outlineFillMaterial->GetFloat("_OutlineWidth"), 6.0f);
}

}  // namespace
