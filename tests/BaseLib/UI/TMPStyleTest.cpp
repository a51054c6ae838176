/*
 * Checks how TMPStyle changes a RichText: the style writes outline width and underlay dilate to
 * the text's own font material, may set the character spacing, and acts once, when the object is
 * created. SetUp registers the components, since the layouts refer to TMPStyle by name. Labels are
 * built from generated layout text or directly in code, and the look is then read back from the
 * text.
 */
#include "BaseLib/UI/TMPStyle.h"

#include <gtest/gtest.h>

#include "UIRootFixture.h"
#include "engine/UI/RichText.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::TMPStyle;
using engine::RichText;

class TMPStyleTest : public uitest::UIFixture {
public:
    void SetUp() override {
        UIFixture::SetUp();
        BaseLib::RegisterUIComponents();
    }
    // A layout text with the given style and character spacing.
    static std::string Label(const char* style, float spacing) {
        // The components array is left open here so that a TMPStyle entry can be appended; the
        // last return closes the array, the root and the document. A null style leaves the
        // component out altogether, which is not the same as the style "None".
        std::string s = R"({"root": {"name": "Label", "components": [
            {"type": "RichText", "fields": {"text": "Hi", "characterSpacing": )" +
                        std::to_string(spacing) + "}}";
        if (style) s += std::string(R"(, {"type": "TMPStyle", "fields": {"style": ")") + style + "\"}}";
        return s + "]}}";
    }
};

TEST_F(TMPStyleTest, EachStyleSetsItsLookOnTheTextsOwnMaterial) {
    // Title sets the spacing to -3 only where it was 0; the row with 5 keeps its 5. "None" still
    // gives the text its own material, with outline and dilate at 0, and that sets it apart from
    // the null row.
    const struct {
        const char* style;
        float spacing;
        float outline, dilate, spacingAfter;
    } cases[] = {
        {"Title", 0, 0.2f, 1.2f, -3},
        {"Title", 5, 0.2f, 1.2f, 5},  // a spacing of its own is kept
        {"Normal", 0, 0, 1, 0},
        {"None", 4, 0, 0, 4},
        {nullptr, 0, 0, 0, 0},  // no style component: the text gets no material of its own
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style ? c.style : "no style");
        // A new name for each row gives each its own layout entry.
        const std::string name = "Label" + std::to_string(n++);
        layouts[name] = Label(c.style, c.spacing);
        engine::GameObject* go = engine::Layouts::Instantiate(name);
        ASSERT_NE(go, nullptr);
        auto* text = go->GetComponent<RichText>();
        if (!c.style) {
            EXPECT_FALSE(text->HasOwnFontMaterial());
            continue;
        }
        EXPECT_TRUE(text->HasOwnFontMaterial());
        EXPECT_FLOAT_EQ(text->FontMaterial().GetFloat(RichText::kOutlineWidth), c.outline);
        EXPECT_FLOAT_EQ(text->FontMaterial().GetFloat(RichText::kUnderlayDilate), c.dilate);
        EXPECT_FLOAT_EQ(text->CharacterSpacing(), c.spacingAfter);
    }
}

TEST_F(TMPStyleTest, TheStyleActsOnceAtCreationAndLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<engine::Material>("Font");
    shared->SetFloat(RichText::kOutlineWidth, 0.5f);
    engine::GameObject* go = engine::GameObject::CreateUI("Label");
    // Switched off before the components are added, which holds creation back until
    // SetActive(true). Material and style can so be set first.
    go->SetActive(false);
    auto* text = go->AddComponent<RichText>();
    text->SetFontSharedMaterial(shared);
    go->AddComponent<TMPStyle>()->SetStyle(TMPStyle::Style::Title);
    EXPECT_FALSE(text->HasOwnFontMaterial());  // not created yet
    go->SetActive(true);
    EXPECT_FLOAT_EQ(text->OutlineWidth(), 0.2f);
    EXPECT_FLOAT_EQ(shared->GetFloat(RichText::kOutlineWidth), 0.5f);

    // Switching off and on would apply None if the style were tied to activation; the outline
    // staying at 0.2 shows that it is not.
    go->GetComponent<TMPStyle>()->SetStyle(TMPStyle::Style::None);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(text->OutlineWidth(), 0.2f);  // only the creation counts

    // A copy is created with the style it was copied with.
    engine::GameObject* copy = engine::Instantiate(go);
    // The copy runs its own creation with None, so its outline is 0 although the source still
    // shows 0.2.
    EXPECT_FLOAT_EQ(copy->GetComponent<RichText>()->OutlineWidth(), 0);
    EXPECT_FLOAT_EQ(copy->GetComponent<RichText>()->UnderlayDilate(), 0);
}

TEST_F(TMPStyleTest, WithoutARichTextItSaysSoAndDoesNothing) {
    BaseLibTest::LogCapture log;
    // The object is active, so the component is created at once and the message is expected
    // without running a frame.
    engine::GameObject::CreateUI("Plain")->AddComponent<TMPStyle>();
    EXPECT_TRUE(log.Contains("TMPStyle: Plain has no rich text"));
}

TEST_F(TMPStyleTest, AnUnknownStyleNameRefusesTheLayout) {
    // "Fancy" is not among the style names. The whole layout is refused and Instantiate returns
    // null, not a label without a style.
    layouts["Bad"] = Label("Fancy", 0);
    BaseLibTest::LogCapture log;
    EXPECT_EQ(engine::Layouts::Instantiate("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("Layout \"Bad\" refused")) << log.Entries().size();
}

}  // namespace
