#include <gtest/gtest.h>

#include <string>

#include "engine/Core/ComponentT.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/Button.h"
#include "engine/UI/ComponentFields.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/RichText.h"
#include "engine/UI/ScrollRect.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

// A game component with serialised fields, registered the way game code does it.
class Spinner : public ComponentT<Spinner> {
public:
    float speed = 0;
    int steps = 0;
    std::string label;
    Image* face = nullptr;
    bool awakeSawSpeed = false;
    enum class Mode { Slow, Fast };
    Mode mode = Mode::Slow;
    void SetSpeed(float s) { speed = s; }
    void SetFace(Image* i) { face = i; }
    void SetMode(Mode m) { mode = m; }

protected:
    void Awake() override { awakeSawSpeed = speed != 0; }
    void RemapReferences(const CloneMap& map) override { face = map.Remap(face); }
};

class LayoutsTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ComponentFields::Register<Spinner>("Spinner")
            .Field("speed", &Spinner::SetSpeed)
            .Field<int>("steps", [](Spinner& s, int v) { s.steps = v; })
            .Field<std::string>("label", [](Spinner& s, std::string v) { s.label = std::move(v); })
            .Enum("mode", {"Slow", "Fast"}, &Spinner::SetMode)
            .Reference<Image>("face", &Spinner::SetFace, "Image");
    }
};

const char* kDialog = R"({
  "root": {
    "name": "Dialog",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "children": [
      {"name": "Mask", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}]},
      {"name": "BtnOk", "rect": {"sizeDelta": [300, 120], "anchoredPosition": [0, -200]},
       "components": [
         {"type": "Image", "fields": {"sprite": {"atlas": "Common", "name": "btn", "size": [300, 120]}}},
         {"type": "Button", "fields": {"targetGraphic": "BtnOk", "interactable": false}},
         {"type": "Spinner", "fields": {"speed": 2.5, "steps": 3, "label": "<color=#FF0000>红</color>", "mode": "Fast", "face": "BtnOk"}}],
       "children": [
         {"name": "Label", "active": false, "rect": {"sizeDelta": [200, 60]},
          "components": [{"type": "RichText", "enabled": false, "fields": {"text": "OK", "fontSize": 48}}]}]},
      {"template": "Row", "name": "FirstRow", "rect": {"anchoredPosition": [0, 300]}}
    ]
  },
  "templates": {
    "Row": {"name": "Row", "rect": {"sizeDelta": [800, 120]},
            "components": [{"type": "Image", "fields": {"color": "#FFFFFF40"}}],
            "children": [{"name": "Icon", "components": [{"type": "Image"}]}]}
  }
})";

TEST_F(LayoutsTest, InstantiatesTheTreeWithComponentsAndFields) {
    layouts["Common/Dialog"] = kDialog;
    GameObject* d = Layouts::Instantiate("Common/Dialog", MakeCanvas());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Name(), "Dialog");
    EXPECT_EQ(UITestDriver::PathOf(d), "Canvas/Dialog");
    ASSERT_EQ(d->transform()->ChildCount(), 3);
    EXPECT_EQ(d->transform()->GetChild(0)->gameObject()->Name(), "Mask");
    EXPECT_EQ(d->transform()->GetChild(2)->gameObject()->Name(), "FirstRow");

    auto* rect = static_cast<RectTransform*>(d->transform());
    EXPECT_EQ(rect->GetRect().width, 1080);
    GameObject* ok = d->transform()->Find("BtnOk")->gameObject();
    EXPECT_EQ(static_cast<RectTransform*>(ok->transform())->AnchoredPosition(), (Vector2{0, -200}));
    auto* img = ok->GetComponent<Image>();
    EXPECT_EQ(img->SpriteName(), "Common/btn");
    EXPECT_EQ(img->GetSprite()->Size(), (Vector2{300, 120}));
    auto* btn = ok->GetComponent<Button>();
    EXPECT_FALSE(btn->Interactable());
    EXPECT_EQ(btn->TargetGraphic(), img);
    auto* spin = ok->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spin->speed, 2.5f);
    EXPECT_EQ(spin->steps, 3);
    EXPECT_EQ(spin->label, "<color=#FF0000>红</color>");
    EXPECT_EQ(spin->mode, Spinner::Mode::Fast);
    EXPECT_EQ(spin->face, img);
    EXPECT_TRUE(spin->awakeSawSpeed) << "fields are set before Awake";

    GameObject* label = ok->transform()->Find("Label")->gameObject();
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_FALSE(label->GetComponent<RichText>()->Enabled());
    EXPECT_EQ(label->GetComponent<RichText>()->GetText(), "OK");
    GameObject* row = d->transform()->Find("FirstRow")->gameObject();
    EXPECT_EQ(static_cast<RectTransform*>(row->transform())->AnchoredPosition(), (Vector2{0, 300}));
    EXPECT_EQ(static_cast<RectTransform*>(row->transform())->SizeDelta(), (Vector2{800, 120}));
    EXPECT_NE(row->transform()->Find("Icon"), nullptr);
}

TEST_F(LayoutsTest, TemplatesAreInstantiatedAndClonedWithTheirReferences) {
    layouts["Common/Dialog"] = kDialog;
    RectTransform* canvas = MakeCanvas();
    GameObject* row = Layouts::InstantiateTemplate("Common/Dialog", "Row", canvas);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Name(), "Row");
    GameObject* d = Layouts::Instantiate("Common/Dialog", canvas);
    GameObject* copy = Instantiate(d->transform()->Find("BtnOk")->gameObject(), canvas);
    auto* spin = copy->GetComponent<Spinner>();
    EXPECT_EQ(spin->face, copy->GetComponent<Image>()) << "references follow the copy";
    EXPECT_EQ(copy->GetComponent<Button>()->TargetGraphic(), copy->GetComponent<Image>());
    EXPECT_EQ(Layouts::InstantiateTemplate("Common/Dialog", "Nope", canvas), nullptr);
}

TEST_F(LayoutsTest, NestedLayoutsAndTheirOverrides) {
    layouts["Icon"] = R"({"root": {"name": "Icon", "rect": {"sizeDelta": [64, 64]}, "components": [{"type": "Image"}],
                           "children": [{"name": "Count", "components": [{"type": "Text", "fields": {"text": "1"}}]}]}})";
    layouts["Bag"] = R"({"root": {"name": "Bag", "children": [
        {"layout": "Icon", "name": "Slot1", "rect": {"anchoredPosition": [100, 0]}},
        {"layout": "Icon", "name": "Slot2", "active": false}]}})";
    GameObject* bag = Layouts::Instantiate("Bag", MakeCanvas());
    ASSERT_NE(bag, nullptr);
    Transform* s1 = bag->transform()->Find("Slot1");
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(static_cast<RectTransform*>(s1)->AnchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(static_cast<RectTransform*>(s1)->SizeDelta(), (Vector2{64, 64}));
    ASSERT_NE(s1->Find("Count"), nullptr);
    EXPECT_FALSE(bag->transform()->Find("Slot2")->gameObject()->ActiveSelf());
}

TEST_F(LayoutsTest, AssetsAreCachedUntilTheSourceChanges) {
    int reads = 0;
    Layouts::SetSource([&](const std::string&) -> std::optional<std::string> {
        ++reads;
        return std::string(R"({"root": {"name": "A"}})");
    });
    auto a = Layouts::Load("A");
    auto b = Layouts::Load("A");
    EXPECT_EQ(a, b);
    EXPECT_EQ(reads, 1);
    Layouts::ClearCache();
    Layouts::Load("A");
    EXPECT_EQ(reads, 2);
}

TEST_F(LayoutsTest, DefaultSourceReadsTheContentFolder) {
    testfiles::TempFolder dir;
    testfiles::WriteText(dir / "ui/Common/Box.json", R"({"root": {"name": "Box"}})");
    Paths::SetContentRoot(dir.Path());
    Layouts::SetSource({});
    GameObject* box = Layouts::Instantiate("Common/Box");
    Paths::ResetToDefaults();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "Box");
}

TEST_F(LayoutsTest, ResourceNamesCannotLeaveTheLayoutFolder) {
    for (const char* bad : {"", "/etc/passwd", "../secret", "a/../../b", "a//b", "a\\b", "a/", "./a", "a;b"})
        EXPECT_FALSE(Layouts::IsValidResourceName(bad)) << bad;
    for (const char* good : {"Loading", "Common/SettingDialog", "Home/主页", "ui_v2.main", "A B"})
        EXPECT_TRUE(Layouts::IsValidResourceName(good)) << good;
    testsupport::LogCapture log;
    EXPECT_EQ(Layouts::Load("../x"), nullptr);
    EXPECT_TRUE(log.Contains("Layout \"../x\" refused: not a valid resource name"));
}

// Each bad layout is refused with the resource name and the JSON path of the problem.
TEST_F(LayoutsTest, MismatchingLayoutsAreRefusedWithTheOffendingPath) {
    layouts["Other"] = R"({"root": {"name": "Other"}, "templates": {"T": {"name": "T"}}})";
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"root": {"name": "A", "components": [{"type": "Image", "fields": {"fillAmount": "full"}}]}})",
         "field \"fillAmount\" of Image: expected a number, got a string (at /root/components/0/fields/fillAmount)"},
        {R"({"root": {"name": "A", "components": [{"type": "Image", "fields": {"fillAmnt": 1}}]}})",
         "unknown field \"fillAmnt\" of component type \"Image\" (at /root/components/0/fields/fillAmnt)"},
        {R"({"root": {"name": "A", "children": [{"name": "B", "components": [{"type": "Imag"}]}]}})",
         "unknown component type \"Imag\" (at /root/children/0/components/0/type)"},
        {R"({"root": {"name": "A", "components": [{"type": "Image", "fields": {"type": "Round"}}]}})",
         "expected one of Simple, Sliced, Tiled, Filled, got \"Round\" (at /root/components/0/fields/type)"},
        {R"({"root": {"name": "A", "components": [{"type": "Image", "fields": {"color": "#GG0000"}}]}})",
         "field \"color\" of Image: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1), got a string (at /root/components/0/fields/color)"},
        {R"({"root": {"name": "A", "components": [{"type": "Spinner", "fields": {"steps": 3000000000}}]}})",
         "integer out of the 32-bit range (at /root/components/0/fields/steps)"},
        {R"({"root": {"name": "A", "components": [{"type": "Spinner", "fields": {"face": "Nowhere"}}]}})",
         "no object at \"Nowhere\" in the layout (at /root/components/0/fields/face)"},
        {R"({"root": {"name": "A", "children": [{"name": "B"}], "components": [{"type": "Spinner", "fields": {"face": "B"}}]}})",
         "field \"face\" of Spinner: \"B\" has no Image (at /root/components/0/fields/face)"},
        {R"({"root": {"name": "A", "colour": "red"}})", "unknown key \"colour\" (at /root/colour)"},
        {R"({"root": {"children": []}})", "a node needs a \"name\" (at /root)"},
        {R"({"root": {"name": "A", "rect": {}, "transform": {}}})", "either \"rect\" or \"transform\""},
        {R"({"root": {"name": "A", "rect": {"sizeDelta": [1]}}})", "\"sizeDelta\" must be an array of 2 numbers (at /root/rect/sizeDelta)"},
        {R"({"root": {"name": "A", "layer": "Nope"}})", "(at /root/layer)"},
        {R"({"root": {"name": "A", "children": [{"template": "Missing"}]}})", "no template \"Missing\" in this layout (at /root/children/0/template)"},
        {R"({"root": {"name": "A", "children": [{"layout": "Absent"}]}})", "nested layout \"Absent\" could not be loaded (at /root/children/0/layout)"},
        {R"({"root": {"name": "A", "children": [{"layout": "Other", "template": "U"}]}})", "layout \"Other\" has no template \"U\""},
        {R"({"root": {"name": "A", "children": [{"layout": "Other", "set": {"Nope": {"active": false}}}]}})",
         "the copy has no object at \"Nope\" (at /root/children/0/set/Nope)"},
        {R"({"root": {"name": "A"}, "templates": {"X": {"name": "X", "children": [{"template": "Y"}]}, "Y": {"name": "Y", "children": [{"template": "X"}]}}})",
         "templates copy each other"},
        {R"({"root": {"name": "A", "children": [)", "malformed JSON"},
        {R"([1, 2])", "the document must be an object"},
        {R"({"name": "A"})", "unknown key \"name\""},
    };
    for (const Case& c : cases) {
        layouts["Bad"] = c.json;
        Layouts::ClearCache();
        testsupport::LogCapture log;
        EXPECT_EQ(Layouts::Load("Bad"), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(std::string("Layout \"Bad\" refused: ")) && log.Contains(c.message))
            << c.json << "\nexpected: " << c.message << "\ngot: " << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_EQ(Layouts::Instantiate("Bad"), nullptr);
    }
}

TEST_F(LayoutsTest, NestedLayoutsThatIncludeEachOtherAreRefused) {
    layouts["A"] = R"({"root": {"name": "A", "children": [{"layout": "B"}]}})";
    layouts["B"] = R"({"root": {"name": "B", "children": [{"layout": "A"}]}})";
    testsupport::LogCapture log;
    EXPECT_EQ(Layouts::Load("A"), nullptr);
    EXPECT_TRUE(log.Contains("nested layouts form a cycle: A -> B -> A")) << log.Entries()[0].text;
}

TEST_F(LayoutsTest, MissingLayoutIsLoggedAndAnswersNull) {
    testsupport::LogCapture log;
    EXPECT_EQ(Layouts::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Layout \"Nope\" not found"));
}

TEST_F(LayoutsTest, AnUnknownSpriteIsKeptWithAWarning) {
    Sprite::SetResolver([](const std::string& atlas, const std::string& name) -> std::shared_ptr<const Sprite> {
        if (name == "known") return std::make_shared<const Sprite>(atlas, name, Vector2{40, 30});
        return nullptr;
    });
    layouts["S"] = R"({"root": {"name": "S", "children": [
        {"name": "K", "components": [{"type": "Image", "fields": {"sprite": "Icons/known"}}]},
        {"name": "U", "components": [{"type": "Image", "fields": {"sprite": "Icons/unknown"}}]}]}})";
    testsupport::LogCapture log;
    GameObject* s = Layouts::Instantiate("S", MakeCanvas());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform()->Find("K")->gameObject()->GetComponent<Image>()->GetSprite()->Size(), (Vector2{40, 30}));
    EXPECT_EQ(s->transform()->Find("U")->gameObject()->GetComponent<Image>()->SpriteName(), "Icons/unknown");
    EXPECT_TRUE(log.Contains("no sprite \"unknown\" in atlas \"Icons\" (at /root/children/1/components/0/fields/sprite)"));
}

TEST_F(LayoutsTest, MaterialsAreCopiedPerInstance) {
    layouts["M"] = R"({"root": {"name": "M", "components": [{"type": "Image", "fields": {
        "material": {"name": "UI/Gray", "floats": {"_Amount": 0.5}, "colors": {"_Tint": "#FF000080"}}}}]}})";
    RectTransform* canvas = MakeCanvas();
    auto* a = Layouts::Instantiate("M", canvas)->GetComponent<Image>();
    auto* b = Layouts::Instantiate("M", canvas)->GetComponent<Image>();
    ASSERT_TRUE(a->GetMaterial() && b->GetMaterial());
    EXPECT_EQ(a->GetMaterial()->Name(), "UI/Gray");
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat("_Amount"), 0.5f);
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetColor("_Tint").a, 128.0f / 255.0f);
    a->GetMaterial()->SetFloat("_Amount", 1);
    EXPECT_FLOAT_EQ(b->GetMaterial()->GetFloat("_Amount"), 0.5f);
}

TEST_F(LayoutsTest, PlainObjectsUseTheTransform) {
    layouts["P"] = R"({"root": {"name": "P", "transform": {"localPosition": [1, 2, 3], "localScale": [2, 2, 2]},
                       "children": [{"name": "Cam", "tag": "MainCamera", "layer": "UI", "transform": {},
                                     "components": [{"type": "Camera", "fields": {"orthographic": true}}]}]}})";
    GameObject* p = Layouts::Instantiate("P");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->transform()->IsRect());
    EXPECT_EQ(p->transform()->LocalPosition(), (Vector3{1, 2, 3}));
    GameObject* cam = p->transform()->Find("Cam")->gameObject();
    EXPECT_EQ(cam->Layer(), 5);
    EXPECT_TRUE(cam->CompareTag("MainCamera"));
}

}  // namespace
