/*
 * Checks the JSON layout format from text to live objects: building trees, copying templates and
 * nested layouts, caching, and refusing bad input. Most tests put JSON into the base fixture's
 * layouts map under a resource name and then call Layouts::Load for the parsed asset or
 * Layouts::Instantiate for objects. Parsed assets are cached by name, so a test that puts new text
 * under a used name clears the cache first. A refused layout answers null and logs the reason,
 * usually with a JSON pointer to the offending value. Sources and sprite resolvers are static
 * settings that tests install before loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Animation/ParticleSystem.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/ComponentT.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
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
    // Points at a component it does not own, possibly on another object; a layout gives it as a
    // path to that object.
    Image* face = nullptr;
    // Tells whether speed was already set when Awake ran. It means something only for layouts that
    // give a speed other than 0.
    bool awakeSawSpeed = false;
    // The order must match the list of names given to Enum in SetUp, because that list carries
    // names alone and no values.
    enum class Mode { Slow, Fast };
    Mode mode = Mode::Slow;
    void SetSpeed(float s) { speed = s; }
    void SetFace(Image* i) { face = i; }
    void SetMode(Mode m) { mode = m; }

protected:
    void Awake() override { awakeSawSpeed = speed != 0; }
    // A clone starts out with the original's pointer. The map exchanges it for the matching Image
    // inside the copy; without this step the copy's face would still be the original's.
    void RemapReferences(const CloneMap& map) override { face = map.Remap(face); }
};

class LayoutsTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Shows the ways to bind a field: a setter whose parameter gives the type, a lambda with
        // the type spelled out because it cannot be deduced from one, an enum by name and a
        // reference by object path.
        ComponentFields::Register<Spinner>("Spinner")
            .Field("speed", &Spinner::SetSpeed)
            .Field<int>("steps", [](Spinner& s, int v) { s.steps = v; })
            .Field<std::string>("label", [](Spinner& s, std::string v) { s.label = std::move(v); })
            .Enum("mode", {"Slow", "Fast"}, &Spinner::SetMode)
            .Reference<Image>("face", &Spinner::SetFace, "Image");
    }
};

// The sample covers the main features at once. The button and the spinner refer to "BtnOk", the
// very object they sit on, by its path from the layout's root. Label is switched off as an object
// and its text as a component, which are separate flags. FirstRow is a copy of the Row template
// that changes just the name and position.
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
    // Mask, BtnOk and the copied row. The templates section itself adds no objects to the tree.
    ASSERT_EQ(d->transform()->ChildCount(), 3);
    EXPECT_EQ(d->transform()->GetChild(0)->gameObject()->Name(), "Mask");
    EXPECT_EQ(d->transform()->GetChild(2)->gameObject()->Name(), "FirstRow");

    auto* rect = static_cast<RectTransform*>(d->transform());
    // The root is stretched with a size delta of 0, so its width is that of the canvas.
    EXPECT_EQ(rect->GetRect().width, 1080);
    GameObject* ok = d->transform()->Find("BtnOk")->gameObject();
    EXPECT_EQ(static_cast<RectTransform*>(ok->transform())->AnchoredPosition(), (Vector2{0, -200}));
    auto* img = ok->GetComponent<Image>();
    EXPECT_EQ(img->SpriteName(), "Common/btn");
    EXPECT_EQ(img->GetSprite()->Size(), (Vector2{300, 120}));
    auto* btn = ok->GetComponent<Button>();
    EXPECT_FALSE(btn->Interactable());
    // The layout names an object, and the reference resolves to the graphic on it.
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
    // The copy gave only a position, so the size still comes from the template, as does the Icon
    // child.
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
    // Clones just the button's subtree. The two references below point inside that subtree, so
    // they must lead to the copy's own Image and not back into the dialog.
    GameObject* copy = Instantiate(d->transform()->Find("BtnOk")->gameObject(), canvas);
    auto* spin = copy->GetComponent<Spinner>();
    EXPECT_EQ(spin->face, copy->GetComponent<Image>()) << "references follow the copy";
    EXPECT_EQ(copy->GetComponent<Button>()->TargetGraphic(), copy->GetComponent<Image>());
    // An unknown template name in a valid layout yields null.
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
    // The rectangle is merged key by key: the position comes from the place where Icon is nested,
    // and the size of 64 by 64 from Icon's own file.
    EXPECT_EQ(static_cast<RectTransform*>(s1)->AnchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(static_cast<RectTransform*>(s1)->SizeDelta(), (Vector2{64, 64}));
    ASSERT_NE(s1->Find("Count"), nullptr);
    // The override switches off this one copy, while Slot1 is built from the same layout.
    EXPECT_FALSE(bag->transform()->Find("Slot2")->gameObject()->ActiveSelf());
}

TEST_F(LayoutsTest, AssetsAreCachedUntilTheSourceChanges) {
    int reads = 0;
    // Counts how often text is requested, which is how the test sees whether the cache answered.
    // It refers to a local counter, so it may be called only while this test runs.
    Layouts::SetSource([&](const std::string&) -> std::optional<std::string> {
        ++reads;
        return std::string(R"({"root": {"name": "A"}})");
    });
    auto a = Layouts::Load("A");
    auto b = Layouts::Load("A");
    // Both calls return the same shared asset, not two equal ones.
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
    // An empty source selects the default one, which turns "Common/Box" into ui/Common/Box.json
    // below the content root.
    Layouts::SetSource({});
    GameObject* box = Layouts::Instantiate("Common/Box");
    // The content root is global and has to be restored before the assertion, because a failing
    // ASSERT leaves the function at once and would keep the temporary folder set for later tests.
    Paths::ResetToDefaults();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "Box");
}

TEST_F(LayoutsTest, ResourceNamesCannotLeaveTheLayoutFolder) {
    // Refused are the empty name, absolute paths, "." and ".." as segments, empty segments (a
    // doubled or trailing slash), backslashes and the semicolon. A dot inside a segment, a space
    // and characters outside ASCII are allowed, as the second list shows.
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
    // A valid layout for the nested cases to refer to. It has a template "T" but no "U", and no
    // object "Nope", so those cases fail on the missing part and not on Other itself.
    layouts["Other"] = R"({"root": {"name": "Other"}, "templates": {"T": {"name": "T"}}})";
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a part of the expected log text. The path in brackets is a JSON pointer in
    // which numbers are array positions, so /root/children/0/components/0/type is the type of the
    // first component of the root's first child. The integer case uses 3000000000 because it is
    // above the 32-bit maximum of 2147483647.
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
        // Every case reuses the name "Bad", so whatever is remembered under it must go before the
        // next text is read.
        Layouts::ClearCache();
        // Created anew for each case, so a message from an earlier case cannot satisfy this one.
        testsupport::LogCapture log;
        EXPECT_EQ(Layouts::Load("Bad"), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(std::string("Layout \"Bad\" refused: ")) && log.Contains(c.message))
            << c.json << "\nexpected: " << c.message << "\ngot: " << (log.Entries().empty() ? "" : log.Entries()[0].text);
        // Asking for objects instead of the asset must fail in the same way and not hand out a
        // partly built tree.
        EXPECT_EQ(Layouts::Instantiate("Bad"), nullptr);
    }
}

TEST_F(LayoutsTest, NestedLayoutsThatIncludeEachOtherAreRefused) {
    layouts["A"] = R"({"root": {"name": "A", "children": [{"layout": "B"}]}})";
    layouts["B"] = R"({"root": {"name": "B", "children": [{"layout": "A"}]}})";
    testsupport::LogCapture log;
    EXPECT_EQ(Layouts::Load("A"), nullptr);
    // The chain starts at the layout that was asked for and ends with the name that closes the
    // circle.
    EXPECT_TRUE(log.Contains("nested layouts form a cycle: A -> B -> A")) << log.Entries()[0].text;
}

TEST_F(LayoutsTest, MissingLayoutIsLoggedAndAnswersNull) {
    testsupport::LogCapture log;
    EXPECT_EQ(Layouts::Instantiate("Nope"), nullptr);
    // A name without any text is reported as not found, which is a different message from the
    // refusal of a layout that was read.
    EXPECT_TRUE(log.Contains("Layout \"Nope\" not found"));
}

TEST_F(LayoutsTest, AnUnknownSpriteIsKeptWithAWarning) {
    // Knows a single sprite name, in whatever atlas, so the two images below take the found and
    // the not found path.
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
    // An unknown sprite does not refuse the layout. The image keeps the name it was given, and the
    // log tells where in the JSON it stands.
    EXPECT_EQ(s->transform()->Find("U")->gameObject()->GetComponent<Image>()->SpriteName(), "Icons/unknown");
    EXPECT_TRUE(log.Contains("no sprite \"unknown\" in atlas \"Icons\" (at /root/children/1/components/0/fields/sprite)"));
}

TEST_F(LayoutsTest, MaterialsAreCopiedPerInstance) {
    layouts["M"] = R"({"root": {"name": "M", "components": [{"type": "Image", "fields": {
        "material": {"name": "UI/Gray", "floats": {"_Amount": 0.5}, "colors": {"_Tint": "#FF000080"}}}}]}})";
    RectTransform* canvas = MakeCanvas();
    // Both objects come from the same layout, yet each must hold its own material. If they shared
    // one, the change to a further down would show in b.
    auto* a = Layouts::Instantiate("M", canvas)->GetComponent<Image>();
    auto* b = Layouts::Instantiate("M", canvas)->GetComponent<Image>();
    ASSERT_TRUE(a->GetMaterial() && b->GetMaterial());
    EXPECT_EQ(a->GetMaterial()->Name(), "UI/Gray");
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat("_Amount"), 0.5f);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, divided by 255.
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
    // A node with "transform" instead of "rect" gets a plain transform, so it must not be cast to
    // RectTransform.
    EXPECT_FALSE(p->transform()->IsRect());
    EXPECT_EQ(p->transform()->LocalPosition(), (Vector3{1, 2, 3}));
    GameObject* cam = p->transform()->Find("Cam")->gameObject();
    // The layer was given by name, and "UI" stands for number 5.
    EXPECT_EQ(cam->Layer(), 5);
    EXPECT_TRUE(cam->CompareTag("MainCamera"));
}

}  // namespace

namespace {

// Answers null both for a path that leads nowhere and for an object without a rectangle. The
// callers use the result unchecked, so they must name existing UI elements.
RectTransform* RectAt(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

TEST_F(LayoutsTest, ElementsTakeTheirParentsLayerAndRootsTheUILayer) {
    layouts["Badge"] = R"({"root": {"name": "Badge", "children": [{"name": "Dot"}]}})";
    // The tree mixes the ways to get a layer: none given, given on the node, given where a layout
    // is nested, and passed down from a holder. Badge names no layer itself, so its objects show
    // what they take from their surroundings.
    layouts["Panel"] = R"({"root": {"name": "Panel", "children": [
        {"name": "Plain"},
        {"name": "World", "layer": 8, "children": [{"name": "Inside"}, {"name": "Own", "layer": 3}]},
        {"layout": "Badge", "name": "Moved", "layer": 9},
        {"name": "Holder", "layer": 4, "children": [{"layout": "Badge"}]}]}})";
    GameObject* p = Layouts::Instantiate("Panel", MakeCanvas());
    ASSERT_NE(p, nullptr);
    const struct {
        const char* path;
        // The empty path stands for the panel itself, which falls back to 5. Inside takes 8 from
        // World while Own keeps its 3. An override on a nested layout reaches its children, as
        // Moved/Dot shows, and Holder's 4 goes through the nested root down to Dot.
        int layer;
    } cases[] = {{"", 5}, {"Plain", 5}, {"World", 8}, {"World/Inside", 8}, {"World/Own", 3},
                 {"Moved", 9}, {"Moved/Dot", 9}, {"Holder/Badge", 4}, {"Holder/Badge/Dot", 4}};
    for (const auto& c : cases) EXPECT_EQ(p->transform()->Find(c.path)->gameObject()->Layer(), c.layer) << c.path;
}

TEST_F(LayoutsTest, NamedRectanglesEqualTheirExplicitForms) {
    // Pairs of a short form and the full rectangle it must equal. The stretch numbers are insets
    // in the order left, bottom, right, top, so 30 and 40 become an offsetMax of -30 and -40. An
    // edge form spans that whole edge with its pivot on it: "top": 150 is a band of full width,
    // 150 high. A corner uses the same point as anchor and pivot. Explicit keys next to a short
    // form, such as the pivot beside "center", override what the form sets.
    const struct {
        const char* named;
        const char* explicitForm;
    } cases[] = {
        {R"("stretch")", R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})"},
        {R"({"stretch": [10, 20, 30, 40]})", R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20], "offsetMax": [-30, -40]})"},
        {R"({"center": [300, 120], "at": [5, -200]})",
         R"({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 120], "anchoredPosition": [5, -200]})"},
        {R"({"top": 150, "at": [0, -10]})",
         R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 150], "anchoredPosition": [0, -10]})"},
        {R"({"bottom": 90})", R"({"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 90]})"},
        {R"({"left": 200})", R"({"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [200, 0]})"},
        {R"({"right": 200, "offsetMin": [0, 30]})",
         R"({"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [200, 0], "offsetMin": [0, 30]})"},
        {R"({"corner": "topLeft", "size": [64, 64], "at": [20, -20]})",
         R"({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [64, 64], "anchoredPosition": [20, -20]})"},
        {R"({"corner": "bottomRight", "size": [64, 32]})",
         R"({"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [64, 32]})"},
        {R"({"anchor": [0.5, 0], "size": [960, 80], "at": [0, 260]})",
         R"({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [960, 80], "anchoredPosition": [0, 260]})"},
        {R"({"center": [100, 100], "pivot": [0, 0], "localScale": [2, 2, 1]})",
         R"({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 100], "pivot": [0, 0], "localScale": [2, 2, 1]})"},
    };
    RectTransform* canvas = MakeCanvas();
    for (const auto& c : cases) {
        // Both forms are put side by side under one parent, so any difference comes from the
        // rectangles and not from the surroundings.
        layouts["R"] = std::string(R"({"root": {"name": "A", "children": [{"name": "N", "rect": )") + c.named +
                       R"(}, {"name": "E", "rect": )" + c.explicitForm + "}]}}";
        Layouts::ClearCache();
        GameObject* a = Layouts::Instantiate("R", canvas);
        ASSERT_NE(a, nullptr) << c.named;
        RectTransform* n = RectAt(a, "N");
        RectTransform* e = RectAt(a, "E");
        // Offsets are not compared by themselves: with the same anchors and pivot they follow from
        // the size delta and the anchored position.
        EXPECT_EQ(n->AnchorMin(), e->AnchorMin()) << c.named;
        EXPECT_EQ(n->AnchorMax(), e->AnchorMax()) << c.named;
        EXPECT_EQ(n->Pivot(), e->Pivot()) << c.named;
        EXPECT_EQ(n->SizeDelta(), e->SizeDelta()) << c.named;
        EXPECT_EQ(n->AnchoredPosition(), e->AnchoredPosition()) << c.named;
        EXPECT_EQ(n->LocalScale(), e->LocalScale()) << c.named;
    }
}

// A row written once and varied by its copies.
const char* kRows = R"({
  "root": {"name": "List", "children": [
    {"template": "Row", "name": "Gold",
     "fields": {"Image": {"color": "#FF0000"}, "Spinner": {"label": "gold", "face": "Extra"}},
     "children": [{"name": "Extra", "rect": {"size": [10, 10]}, "components": [{"type": "Image"}]}],
     "set": {
       "Label": {"fields": {"RichText": {"text": "Gold"}}, "rect": {"center": [50, 20]}},
       "Icon": {"active": false},
       "Bg": {"replace": {"name": "Glow", "components": [{"type": "Image", "fields": {"color": "#00FF00"}}]}},
       "Slot": {"fields": {"Spinner": {"label": "slot", "face": "Slot/Count"}},
                "children": [{"name": "Badge", "components": [{"type": "Spinner", "fields": {"face": "Glow"}}]}]}}},
    {"template": "Row", "name": "Plain"}]},
  "templates": {
    "Slot": {"name": "Slot", "components": [{"type": "Spinner"}],
             "children": [{"name": "Count", "components": [{"type": "Image"}]}]},
    "Row": {"name": "Row", "components": [{"type": "Image"}, {"type": "Spinner", "fields": {"label": "row", "face": "Bg"}}],
            "children": [
              {"name": "Bg", "components": [{"type": "Image"}]},
              {"name": "Icon", "components": [{"type": "Image"}]},
              {"name": "Label", "components": [{"type": "RichText", "fields": {"text": "?"}}]},
              {"template": "Slot"}]}
  }
})";

// The list holds two copies of the same Row template. Gold uses every kind of change a copy can
// make: fields by component type, added children, and "set" entries addressed by path from the
// copy's root. Plain changes only its name and serves as the control that shows the template
// unaltered.
TEST_F(LayoutsTest, ACopySetsFieldsAndReplacesAddsAndSwitchesOffChildren) {
    layouts["Rows"] = kRows;
    GameObject* list = Layouts::Instantiate("Rows", MakeCanvas());
    ASSERT_NE(list, nullptr);
    GameObject* gold = list->transform()->Find("Gold")->gameObject();
    EXPECT_EQ(gold->GetComponent<Image>()->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(gold->GetComponent<Spinner>()->label, "gold");
    // References of a copy's changes start at the copy's root, and may name what it adds.
    EXPECT_EQ(gold->GetComponent<Spinner>()->face, gold->transform()->Find("Extra")->gameObject()->GetComponent<Image>());
    EXPECT_EQ(gold->transform()->Find("Label")->gameObject()->GetComponent<RichText>()->GetText(), "Gold");
    EXPECT_EQ(RectAt(gold, "Label")->SizeDelta(), (Vector2{50, 20}));
    EXPECT_FALSE(gold->transform()->Find("Icon")->gameObject()->ActiveSelf());
    // The replacement brings its own name, so the old path finds nothing.
    EXPECT_EQ(gold->transform()->Find("Bg"), nullptr);
    Transform* glow = gold->transform()->Find("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetSiblingIndex(), 0);  // in the place of what it replaced
    EXPECT_EQ(glow->gameObject()->GetComponent<Image>()->GetColor(), (Color{0, 1, 0, 1}));
    // Children added by a copy come after those of the template, which leaves the template's
    // sibling positions as they were.
    EXPECT_EQ(gold->transform()->GetChild(gold->transform()->ChildCount() - 1)->gameObject()->Name(), "Extra");
    auto* slot = gold->transform()->Find("Slot")->gameObject()->GetComponent<Spinner>();
    EXPECT_EQ(slot->label, "slot");
    // The path is "Slot/Count" and not "Count", although the change is written under "Slot": it is
    // counted from the copy's root.
    EXPECT_EQ(slot->face, gold->transform()->Find("Slot/Count")->gameObject()->GetComponent<Image>());
    // Badge is added below Slot but refers to Glow, which exists only through the replacement of
    // Bg. References must therefore wait until all changes of the copy are in place.
    EXPECT_EQ(gold->transform()->Find("Slot/Badge")->gameObject()->GetComponent<Spinner>()->face,
              glow->gameObject()->GetComponent<Image>());

    // The template itself is untouched by its copies.
    GameObject* plain = list->transform()->Find("Plain")->gameObject();
    EXPECT_EQ(plain->GetComponent<Spinner>()->label, "row");
    // The template's reference to "Bg" is resolved inside this copy, so it finds Plain's own
    // background.
    EXPECT_EQ(plain->GetComponent<Spinner>()->face, plain->transform()->Find("Bg")->gameObject()->GetComponent<Image>());
    EXPECT_TRUE(plain->transform()->Find("Icon")->gameObject()->ActiveSelf());
    EXPECT_EQ(plain->transform()->Find("Label")->gameObject()->GetComponent<RichText>()->GetText(), "?");
    EXPECT_EQ(plain->transform()->Find("Extra"), nullptr);
}

TEST_F(LayoutsTest, ACopysChangesToWhatDoesNotExistAreRefusedWithTheirPointer) {
    // The target of the copies below. Label has a RichText but no Image, and Cam has a plain
    // transform, so there is an object that exists but lacks the part a change asks for.
    layouts["Other"] = R"({"root": {"name": "Other", "children": [{"name": "Label", "components": [{"type": "RichText"}]},
                                                                  {"name": "Cam", "transform": {}}]}})";
    // Every entry is the JSON of a single copy with part of the expected message. A slash inside a
    // key is written as ~1 in a JSON pointer, so the key "Label/Deep" appears as Label~1Deep and
    // "a//b" as a~1~1b. A "." in a message means the root of the copy.
    const struct {
        const char* copy;
        const char* message;
    } cases[] = {
        {R"({"layout": "Other", "set": {"Label/Deep": {"active": false}}})", "the copy has no object at \"Label/Deep\" (at /root/children/0/set/Label~1Deep)"},
        {R"({"layout": "Other", "set": {"Label": {"fields": {"Image": {"color": "#FFFFFF"}}}}})",
         "\"Label\" of the copy has no Image component (at /root/children/0/set/Label/fields/Image)"},
        {R"({"layout": "Other", "fields": {"Image": {"color": "#FFFFFF"}}})", "\".\" of the copy has no Image component (at /root/children/0/fields/Image)"},
        {R"({"layout": "Other", "set": {"Label": {"fields": {"RichText": {"txt": "a"}}}}})",
         "unknown field \"txt\" of component type \"RichText\" (at /root/children/0/set/Label/fields/RichText/txt)"},
        {R"({"layout": "Other", "set": {"Cam": {"rect": "stretch"}}})", "has no rectangle to set (at /root/children/0/set/Cam/rect)"},
        {R"({"layout": "Other", "set": {"a//b": {"active": false}}})", "is not a path relative to the copy's root (at /root/children/0/set/a~1~1b)"},
        {R"({"layout": "Other", "set": {"Label": {"replace": {"name": "X"}, "active": false}}})",
         "an object that is replaced takes nothing else (at /root/children/0/set/Label/active)"},
        {R"({"layout": "Other", "fields": {"Spinner": {}}, "set": {"Label": {"fields": {"RichText": {"text": "a"}}}}, "children": [{"name": "K", "components": [{"type": "Spinner", "fields": {"face": "Nope"}}]}]})",
         "no object at \"Nope\" in the layout (at /root/children/0/children/0/components/0/fields/face)"},
        {R"({"layout": "Other", "set": {"Label": {"colour": 1}}})", "unknown key \"colour\" (at /root/children/0/set/Label/colour)"},
        {R"({"layout": "Other", "rect": {"center": [1, 1], "size": [2, 2]}})", "\"center\" gives the size"},
        {R"({"layout": "Other", "rect": {"top": 1, "left": 2}})", "a rectangle is one named shape"},
        {R"({"layout": "Other", "rect": {"corner": "middle"}})", "\"corner\" must be one of"},
        {R"({"layout": "Other", "rect": "fill"})", "\"rect\" must be an object or \"stretch\" (at /root/children/0/rect)"},
    };
    for (const auto& c : cases) {
        // The copy becomes the first child of an otherwise empty root, which is why the expected
        // pointers start with /root/children/0.
        layouts["Bad"] = std::string(R"({"root": {"name": "A", "children": [)") + c.copy + "]}}";
        Layouts::ClearCache();
        testsupport::LogCapture log;
        EXPECT_EQ(Layouts::Load("Bad"), nullptr) << c.copy;
        EXPECT_TRUE(log.Contains(std::string("Layout \"Bad\" refused: ")) && log.Contains(c.message))
            << c.copy << "\nexpected: " << c.message << "\ngot: " << (log.Entries().empty() ? "" : log.Entries()[0].text);
    }
}

}  // namespace


namespace {

TEST_F(LayoutsTest, FiguresEffectsAnimatorsAndSortedCanvasesSitInScreens) {
    // Puts a skeleton, a particle system, an animator and a second canvas into one screen, mostly
    // with values that can be told apart from defaults, to show that their fields reach the
    // components.
    layouts["Stage"] = R"({"root": {"name": "Stage", "children": [
        {"name": "Hero", "rect": {"center": [200, 300]},
         "components": [{"type": "SkeletonAnimation", "fields": {"skeletonDataName": "hero_1001", "startingAnimation": "idle", "loop": false, "timeScale": 0.5}}]},
        {"name": "Spark", "rect": "stretch",
         "components": [{"type": "ParticleSystem", "fields": {"duration": 2, "loop": true, "playOnAwake": false, "simulationSpeed": 1.5}}]},
        {"name": "Chest", "components": [{"type": "Animator", "enabled": false, "fields": {"states": ["closed", "open"], "speed": 2}}]},
        {"name": "Popup", "components": [{"type": "Canvas", "fields": {"overrideSorting": true, "sortingOrder": 30}}]}]}})";
    GameObject* s = Layouts::Instantiate("Stage", MakeCanvas());
    ASSERT_NE(s, nullptr);
    auto* hero = s->transform()->Find("Hero")->gameObject()->GetComponent<SkeletonAnimation>();
    ASSERT_NE(hero, nullptr);
    // The figure is an ordinary UI element with a rectangle, so it can be placed like an image.
    EXPECT_TRUE(hero->transform()->IsRect());
    EXPECT_EQ(hero->SkeletonDataName(), "hero_1001");
    EXPECT_EQ(hero->StartingAnimation(), "idle");
    EXPECT_FALSE(hero->StartingLoop());
    EXPECT_FLOAT_EQ(hero->TimeScale(), 0.5f);
    auto* spark = s->transform()->Find("Spark")->gameObject()->GetComponent<ParticleSystem>();
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->PlayOnAwake());
    // Looping alone does not start the effect; with playOnAwake off it stays still after the
    // screen is built.
    EXPECT_FALSE(spark->IsPlaying());
    auto* chest = s->transform()->Find("Chest")->gameObject()->GetComponent<Animator>();
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->Enabled());
    EXPECT_TRUE(chest->HasState("open"));
    // The states are given as a plain list, and the first one becomes the default.
    EXPECT_EQ(chest->Controller()->DefaultState(), "closed");
    EXPECT_FLOAT_EQ(chest->Speed(), 2);
    auto* popup = s->transform()->Find("Popup")->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(popup, nullptr);
    // This canvas sits below the one the screen was created in, and the override flag lets it
    // carry a sorting order of its own.
    EXPECT_TRUE(popup->OverrideSorting());
    EXPECT_EQ(popup->SortingOrder(), 30);
}

}  // namespace
