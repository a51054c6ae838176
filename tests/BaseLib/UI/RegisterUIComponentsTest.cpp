/*
 * Checks that registered UI components can be found and created by name and then work inside a
 * layout. One test registers twice and reads the component registry and the field tables; the
 * other builds a card from JSON and taps it. The layout source looks names up in the fixture's
 * layouts map when it is asked, so an entry must be in the map before Instantiate runs.
 */
#include "BaseLib/UI/RegisterUIComponents.h"

#include <string>

#include <gtest/gtest.h>

#include "BaseLib/UI/DragDetector.h"
#include "BaseLib/UI/TMPStyle.h"
#include "BaseLib/UI/TouchListener.h"
#include "BaseLib/UI/UITouchListener.h"
#include "UIRootFixture.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/UI/ComponentFields.h"
#include "engine/UI/RichText.h"

namespace {

class RegisterUIComponentsTest : public baselibui::UIRootFixture {};

TEST_F(RegisterUIComponentsTest, TheComponentsAreKnownByNameOnceHoweverOftenItRuns) {
    BaseLib::RegisterUIComponents();
    BaseLib::RegisterUIComponents();
    for (const char* name : {"UITouchListener", "TouchListener", "DragDetector", "TMPStyle"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::ComponentRegistry::IsRegistered(name));
        // Asserted and not merely expected, because the results for two of these names are
        // dereferenced after the loop.
        ASSERT_NE(engine::ComponentFields::Find(name), nullptr);
    }
    EXPECT_TRUE(engine::ComponentFields::Find("UITouchListener")->Fields().empty());
    const auto& fields = engine::ComponentFields::Find("TMPStyle")->Fields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].name, "style");
    // These are the spellings a layout may write for the style field, in the order of the table.
    EXPECT_EQ(fields[0].enumNames, (std::vector<std::string>{"None", "Normal", "Title"}));
    // Create hands back a general component, so the cast is what proves that the name leads to the
    // right class.
    auto made = engine::ComponentRegistry::Create("DragDetector");
    EXPECT_NE(dynamic_cast<BaseLib::DragDetector*>(made.get()), nullptr);
}

TEST_F(RegisterUIComponentsTest, ALayoutCarriesThemAndTheyWork) {
    Uncover();
    // List is moved 400 units down, away from the card's centre, so that its DragDetector and
    // image stay clear of the tap on Title.
    layouts["HeroCard"] = R"({"root": {"name": "HeroCard", "rect": {"sizeDelta": [300, 300]},
        "components": [{"type": "Image"}, {"type": "UITouchListener"}, {"type": "TouchListener"}],
        "children": [
          {"name": "Title", "components": [{"type": "RichText", "fields": {"text": "Hero"}},
                                           {"type": "TMPStyle", "fields": {"style": "Title"}}]},
          {"name": "List", "rect": {"anchoredPosition": [0, -400]}, "components": [{"type": "Image"}, {"type": "DragDetector"}]}]}})";
    // An unknown name yields nullopt. The lambda captures the fixture and reads its map on each
    // request, so the fixture must outlive its use.
    engine::Layouts::SetSource([this](const std::string& name) -> std::optional<std::string> {
        auto it = layouts.find(name);
        if (it == layouts.end()) return std::nullopt;
        return it->second;
    });
    engine::GameObject* card = engine::Layouts::Instantiate("HeroCard", TopRoot());
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->transform()->Find("List")->gameObject()->GetComponent<BaseLib::DragDetector>(), nullptr);
    EXPECT_NE(card->GetComponent<BaseLib::TouchListener>(), nullptr);
    auto* title = card->transform()->Find("Title")->gameObject();
    EXPECT_FLOAT_EQ(title->GetComponent<engine::RichText>()->OutlineWidth(), 0.2f);
    // The layout gives the title no spacing of its own, so the Title style supplies -3.
    EXPECT_FLOAT_EQ(title->GetComponent<engine::RichText>()->CharacterSpacing(), -3);

    auto* listener = card->GetComponent<BaseLib::UITouchListener>();
    ASSERT_NE(listener, nullptr);
    std::string seen;
    // Both callbacks append to the same string, so its final text proves the order of begin and
    // end as well as that each came once.
    listener->OnTouchBegin = [&](engine::Vector3, engine::Vector3) { seen += "begin "; };
    listener->OnTouchEnd = [&](engine::Vector3, engine::Vector3) { seen += "end"; };
    engine::UITestDriver driver;
    driver.RunFrames(1);
    // The title lies over the card's centre; a press there reaches the card through it.
    EXPECT_TRUE(driver.TapPath("UIRoot/UICanvas/TopRoot/HeroCard/Title")) << driver.LastError();
    EXPECT_EQ(seen, "begin end");
}

}  // namespace
