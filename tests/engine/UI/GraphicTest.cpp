/*
 * Exercises the drawable UI components (images, rich text, outlines) and the text measuring behind
 * them. The fixture builds one canvas, and each test that needs an element hangs it below that
 * canvas, takes or adds a component and checks what its getters report after a setter. Where a
 * test adds its own text component it passes false as the last argument of Element; elsewhere it
 * uses the Image the element already carries. Sprite lookup goes through a static resolver, which
 * a test sets before asking for sprites by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/UI/Image.h"
#include "engine/UI/Outline.h"
#include "engine/UI/RichText.h"
#include "engine/UI/Text.h"
#include "engine/UI/TextMeasure.h"
#include "support/LogCapture.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

class GraphicTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
    }
    RectTransform* canvas = nullptr;
};

TEST_F(GraphicTest, FillAmountIsClampedToZeroOne) {
    auto* img = Element("Bar", canvas, {0, 0}, {100, 10})->gameObject()->GetComponent<Image>();
    struct Case {
        float in, out;
    };
    // The comparison is exact, so the limits must come back as precisely 0 and 1. NaN compares
    // false with everything and needs its own handling to end at 0, while infinity clamps to 1
    // like 1.7 does.
    const Case cases[] = {{0.3f, 0.3f}, {1.7f, 1}, {-2, 0}, {0, 0}, {1, 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0}, {INFINITY, 1}};
    for (const Case& c : cases) {
        img->SetFillAmount(c.in);
        EXPECT_EQ(img->FillAmount(), c.out) << c.in;
    }
}

TEST_F(GraphicTest, NativeSizeComesFromTheSprite) {
    Sprite::SetResolver([](const std::string& atlas, const std::string& name) -> std::shared_ptr<const Sprite> {
        if (atlas == "Icon" && name == "gold") return std::make_shared<const Sprite>(atlas, name, Vector2{96, 80});
        return nullptr;
    });
    RectTransform* rt = FullScreen("Icon", canvas);
    auto* img = rt->gameObject()->GetComponent<Image>();
    EXPECT_TRUE(img->SetSprite("Icon", "gold"));
    EXPECT_EQ(img->SpriteName(), "Icon/gold");
    EXPECT_FLOAT_EQ(img->PreferredWidth(), 96);
    img->SetNativeSize();
    // The element starts stretched over its parent, where its size depends on the parent. The
    // anchors must meet in one point before 96 by 80 can be the size itself.
    EXPECT_EQ(rt->AnchorMax(), rt->AnchorMin());
    EXPECT_EQ(rt->GetRect().width, 96);
    EXPECT_EQ(rt->GetRect().height, 80);

    testsupport::LogCapture log;
    // A failed lookup also drops the sprite set before, so the old gold icon does not linger.
    EXPECT_FALSE(img->SetSprite("Icon", "missing"));
    EXPECT_EQ(img->GetSprite(), nullptr);
    EXPECT_TRUE(log.Contains("no sprite \"missing\" in atlas \"Icon\""));
    img->SetNativeSize();  // nothing without a sprite
    EXPECT_EQ(rt->GetRect().width, 96);
}

TEST_F(GraphicTest, SlicedImagesPreferTheirBorders) {
    auto* img = Element("Panel", canvas, {0, 0}, {10, 10})->gameObject()->GetComponent<Image>();
    img->SetSprite(std::make_shared<const Sprite>("Common", "frame", Vector2{100, 100}, Vector4{10, 12, 14, 16}));
    img->SetType(Image::Type::Sliced);
    // The border's first and third values add up to the width, 10 + 14 = 24, and the second and
    // fourth to the height, 12 + 16 = 28; the sprite's own 100 by 100 is not used.
    EXPECT_FLOAT_EQ(img->PreferredWidth(), 24);
    EXPECT_FLOAT_EQ(img->PreferredHeight(), 28);
}

TEST_F(GraphicTest, RichTextTagsAreKeptVerbatim) {
    auto* t = Element("Label", canvas, {0, 0}, {400, 100}, false)->gameObject()->AddComponent<RichText>();
    const std::string s = "获得<color=#FFD700>100</color>金币 <b>x2</b>";
    t->SetText(s);
    EXPECT_EQ(t->GetText(), s);
    EXPECT_EQ(t->VisibleLength(), 10u);  // 获得100金币 x2
    UITestDriver driver;
    EXPECT_EQ(driver.Text("Canvas/Label"), s);
    // With markup off the tags are plain characters, so every code point of the string counts as
    // visible.
    t->SetRichTextEnabled(false);
    EXPECT_EQ(t->VisibleLength(), TextMeasure::CodePointCount(s));
}

TEST_F(GraphicTest, MeasuringCountsCodePointsNotBytes) {
    TextMeasure::Style st;
    st.fontSize = 10;
    EXPECT_EQ(TextMeasure::CodePointCount("a中😀"), 3u);
    EXPECT_EQ(TextMeasure::CodePointCount("\xff\xfe"), 2u);  // ill-formed bytes count one each
    // At font size 10 a wide character takes a full 10 units, a narrow one 0.55 of that, and a
    // line is 12 high. The widest line decides the width: "abcd" gives 4 * 5.5 = 22.
    EXPECT_FLOAT_EQ(TextMeasure::Measure("中文", st).x, 20);
    EXPECT_FLOAT_EQ(TextMeasure::Measure("ab", st).x, 11);
    EXPECT_FLOAT_EQ(TextMeasure::Measure("ab\nabcd", st).x, 22);
    EXPECT_FLOAT_EQ(TextMeasure::Measure("ab\nabcd", st).y, 24);
    EXPECT_EQ(TextMeasure::Measure("", st), Vector2{});
    st.characterSpacing = 2;
    // Spacing is added after the last character too: 2 * 10 + 2 * 2 = 24.
    EXPECT_FLOAT_EQ(TextMeasure::Measure("中文", st).x, 24);
    // Wrapping at 25 units: two wide characters per line.
    st.characterSpacing = 0;
    EXPECT_FLOAT_EQ(TextMeasure::Measure("一二三四五", st, 25).y, 3 * 12);
    // A "<" followed by a space opens no tag and stays in the text.
    EXPECT_EQ(TextMeasure::StripTags("<color=red>a</color> < b <size=3>c"), "a < b c");
}

TEST_F(GraphicTest, RichTextHasItsOwnMaterialInstance) {
    auto shared = std::make_shared<Material>("Font SDF");
    shared->SetFloat(RichText::kOutlineWidth, 0.1f);
    RectTransform* rt = Element("Title", canvas, {0, 0}, {400, 100}, false);
    auto* a = rt->gameObject()->AddComponent<RichText>();
    a->SetFontSharedMaterial(shared);
    EXPECT_FLOAT_EQ(a->OutlineWidth(), 0.1f);
    EXPECT_FALSE(a->HasOwnFontMaterial());
    // The first setter call gives the component its own material; until then it reads the shared
    // one.
    a->SetOutlineWidth(0.2f);
    a->SetUnderlayDilate(1.2f);
    EXPECT_TRUE(a->HasOwnFontMaterial());
    EXPECT_FLOAT_EQ(a->FontMaterial().GetFloat(RichText::kOutlineWidth), 0.2f);
    EXPECT_FLOAT_EQ(a->FontMaterial().GetFloat(RichText::kUnderlayDilate), 1.2f);
    EXPECT_FLOAT_EQ(shared->GetFloat(RichText::kOutlineWidth), 0.1f) << "the shared material is left alone";
    // A copy of the element gets a copy of the instance.
    GameObject* copy = Instantiate(rt->gameObject(), canvas);
    auto* b = copy->GetComponent<RichText>();
    b->SetOutlineWidth(0.5f);
    EXPECT_FLOAT_EQ(a->OutlineWidth(), 0.2f);
    EXPECT_EQ(b->FontSharedMaterial(), shared);
}

TEST_F(GraphicTest, CharacterSpacingWidensTheRichText) {
    auto* t = Element("T", canvas, {0, 0}, {1000, 100}, false)->gameObject()->AddComponent<RichText>();
    t->SetFontSize(40);
    t->SetText("ab");
    float plain = t->PreferredWidth();
    t->SetCharacterSpacing(-3);  // hundredths of an em
    // At size 40 each character loses 40 * 0.03 = 1.2 units, so two lose 2.4.
    EXPECT_FLOAT_EQ(t->PreferredWidth(), plain - 2 * 40 * 0.03f);
}

TEST_F(GraphicTest, OutlineAndShadowSettings) {
    GameObject* go = Element("T", canvas, {0, 0}, {100, 100}, false)->gameObject();
    go->AddComponent<Text>();
    auto* o = go->AddComponent<Outline>();
    EXPECT_EQ(o->EffectDistance(), (Vector2{1, -1}));
    o->SetEffectDistance({2, -3});
    o->SetEffectColor(Color::Red());
    EXPECT_EQ(go->GetComponent<Shadow>(), o) << "an outline is a kind of shadow";
    EXPECT_EQ(o->EffectColor(), Color::Red());
}

}  // namespace
