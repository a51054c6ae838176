/*
 * Checks buttons, toggles, input fields and dropdowns through simulated taps, presses and keys,
 * and through direct calls. The fixture supplies the canvas and the driver; a test builds its
 * widgets, attaches listeners that write to local variables, and compares those with the calls it
 * expects. Driver paths name objects from the canvas down, such as Canvas/Level/Label, so the
 * names given at creation matter to the lookups. Some effects, such as a toggle group's start, fed
 * keys and the removal of a closed dropdown list, need a frame to run before they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Dropdown.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

class SelectableTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
    }
    Button* MakeButton(const char* name, Vector2 at, int* clicks) {
        auto* b = Element(name, canvas, at, {200, 100})->gameObject()->AddComponent<Button>();
        // The lambda copies the pointer, not the count, so the caller's int must outlive the last
        // click.
        b->OnClick().AddListener(std::function<void()>([clicks] { ++*clicks; }));
        return b;
    }
    RectTransform* canvas = nullptr;
    UITestDriver driver;
};

TEST_F(SelectableTest, AButtonThatIsNotInteractableIgnoresTapsButStillCoversWhatIsBelow) {
    int below = 0, clicks = 0;
    // Both buttons share one spot, and the one made later lies on top.
    MakeButton("Below", {0, 0}, &below);
    Button* b = MakeButton("Btn", {0, 0}, &clicks);
    b->SetInteractable(false);
    // TapPath tells whether the tap landed on the named object, not whether it clicked, so it is
    // true even for a disabled button. The zero in below shows that the tap did not fall through.
    EXPECT_TRUE(driver.TapPath("Canvas/Btn")) << driver.LastError();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);
    b->SetInteractable(true);
    driver.TapPath("Canvas/Btn");
    EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTest, ACanvasGroupCanTakeInteractionAway) {
    int clicks = 0;
    Button* b = MakeButton("Btn", {0, 0}, &clicks);
    // The group sits on the canvas, above the button, whose own flag stays on. IsInteractable
    // takes both into account, so switching the group back on is enough to make the button click
    // again.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(b->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    driver.TapPath("Canvas/Btn");
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    driver.TapPath("Canvas/Btn");
    EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTest, ColourTintFollowsTheState) {
    int clicks = 0;
    Button* b = MakeButton("Btn", {0, 0}, &clicks);
    Image* img = b->GetImage();
    ASSERT_NE(img, nullptr) << "the own graphic is the default target";
    ColorBlock cb;
    cb.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // White like the normal tint, so the check after the release holds whether the button ends up
    // normal or selected.
    cb.selectedColor = Color::White();
    cb.disabledColor = {1, 1, 1, 0.25f};
    b->SetColors(cb);
    // The tint is kept in the renderer colour, apart from the image's own colour, which stays
    // white throughout.
    EXPECT_EQ(img->CanvasRendererColor(), Color::White());
    driver.Press(*driver.ScreenPoint("Canvas/Btn"));
    EXPECT_EQ(img->CanvasRendererColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    driver.Release(*driver.ScreenPoint("Canvas/Btn"));
    EXPECT_EQ(img->CanvasRendererColor(), Color::White());
    b->SetInteractable(false);
    EXPECT_EQ(img->CanvasRendererColor(), (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(img->GetColor(), Color::White()) << "the transition leaves the colour alone";
}

TEST_F(SelectableTest, SpriteSwapShowsThePressedSprite) {
    int clicks = 0;
    Button* b = MakeButton("Btn", {0, 0}, &clicks);
    b->GetImage()->SetSprite(std::make_shared<const Sprite>("Common", "btn", Vector2{200, 100}));
    // Only the pressed sprite is given here. The image's own sprite serves as the normal one and
    // comes back on release.
    SpriteState ss;
    ss.pressedSprite = std::make_shared<const Sprite>("Common", "btn_down", Vector2{200, 100});
    b->SetSpriteState(ss);
    b->SetTransition(Selectable::Transition::SpriteSwap);
    driver.Press(*driver.ScreenPoint("Canvas/Btn"));
    EXPECT_EQ(driver.SpriteName("Canvas/Btn"), "Common/btn_down");
    driver.Release(*driver.ScreenPoint("Canvas/Btn"));
    EXPECT_EQ(driver.SpriteName("Canvas/Btn"), "Common/btn");
}

TEST_F(SelectableTest, ListenersCanBeRemovedByDelegateOrToken) {
    struct Counter {
        int n = 0;
        void Hit() { ++n; }
    } counter;
    Button* b = Element("Btn", canvas, {0, 0}, {200, 100})->gameObject()->AddComponent<Button>();
    // A delegate is identified by its object and method, so an equal one built later is enough to
    // remove it. A std::function cannot be compared with another, so the lambda below is removed
    // by the token that AddListener returns.
    b->OnClick().AddListener(Delegate<void()>(&counter, &Counter::Hit));
    int lambdaHits = 0;
    int token = b->OnClick().AddListener(std::function<void()>([&] { ++lambdaHits; }));
    driver.TapPath("Canvas/Btn");
    EXPECT_EQ(counter.n, 1);
    EXPECT_EQ(lambdaHits, 1);
    b->OnClick().RemoveListener(Delegate<void()>(&counter, &Counter::Hit));
    b->OnClick().RemoveListener(token);
    driver.TapPath("Canvas/Btn");
    EXPECT_EQ(counter.n, 1);
    EXPECT_EQ(lambdaHits, 1);
    EXPECT_EQ(b->OnClick().ListenerCount(), 0);
}

TEST_F(SelectableTest, ToggleFlipsOnClickAndReportsTheNewState) {
    RectTransform* t = Element("Music", canvas, {0, 0}, {100, 100});
    Image* check = Element("Check", t, {0, 0}, {50, 50})->gameObject()->GetComponent<Image>();
    // The check mark lies over the middle of the toggle, where the tap lands; as a raycast target
    // it would take the tap itself.
    check->SetRaycastTarget(false);
    auto* toggle = t->gameObject()->AddComponent<Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> seen;
    toggle->OnValueChanged().AddListener(std::function<void(bool)>([&](bool on) { seen.push_back(on); }));
    EXPECT_FALSE(driver.IsVisible("Canvas/Music/Check"));
    driver.TapPath("Canvas/Music");
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(driver.IsVisible("Canvas/Music/Check"));
    driver.TapPath("Canvas/Music");
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Changes the state without a report, so seen keeps its two entries.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SelectableTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    Toggle* t[3];
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        t[i] = Element(names[i], canvas, {-300.0f + 300 * i, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
        t[i]->SetGroup(group);
        // n is copied into the lambda because it ends with this pass of the loop, while log is
        // shared by reference.
        std::string n = names[i];
        t[i]->OnValueChanged().AddListener(std::function<void(bool)>([&log, n](bool on) { log.push_back(n + (on ? "+" : "-")); }));
    }
    driver.RunFrames(1);  // the group's start turns the first one on
    EXPECT_TRUE(t[0]->IsOn());
    // Drops what the setup and the start reported, so the log holds only the effects of the tap.
    log.clear();
    driver.TapPath("Canvas/C");
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "C+"}));
    driver.TapPath("Canvas/C");  // the last one on stays on
    EXPECT_TRUE(t[2]->IsOn());
    // With switching off allowed, the same tap that had no effect before now leaves the group with
    // none on.
    group->SetAllowSwitchOff(true);
    driver.TapPath("Canvas/C");
    EXPECT_FALSE(t[2]->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(SelectableTest, InputFieldEditsAndReportsValueChangesAndTheEndOfTheEdit) {
    RectTransform* f = Element("Name", canvas, {0, 0}, {400, 80});
    auto* label = Element("Text", f, {0, 0}, {400, 80}, false)->gameObject()->AddComponent<Text>();
    auto* placeholder = Element("Hint", f, {0, 0}, {400, 80}, false)->gameObject()->AddComponent<Text>();
    auto* field = f->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(5);
    std::vector<std::string> changed, ended;
    field->OnValueChanged().AddListener(std::function<void(const std::string&)>([&](const std::string& s) { changed.push_back(s); }));
    field->OnEndEdit().AddListener(std::function<void(const std::string&)>([&](const std::string& s) { ended.push_back(s); }));
    EXPECT_TRUE(placeholder->Enabled());

    // TypeText covers a whole edit: it focuses the field, enters the text and ends the edit, hence
    // one change, one end report and no focus afterwards. The text has 6 code points, so the limit
    // of 5 drops the d. Counted in UTF-8 bytes, the two Chinese characters alone would take 6.
    ASSERT_TRUE(driver.TypeText("Canvas/Name", "勇者abcd")) << driver.LastError();
    EXPECT_EQ(field->GetText(), "勇者abc");  // cut at 5 code points
    EXPECT_EQ(label->GetText(), "勇者abc");
    EXPECT_FALSE(placeholder->Enabled());
    EXPECT_EQ(changed, (std::vector<std::string>{"勇者abc"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"勇者abc"}));
    EXPECT_FALSE(field->IsFocused());

    // Editing again: backspace removes a whole code point; a tap elsewhere ends the edit.
    driver.TapPath("Canvas/Name");
    EXPECT_TRUE(field->IsFocused());
    // Fed input is handled by the field during a frame, so a frame has to run before the text is
    // read.
    Input::FeedKey(KeyCode::Backspace);
    driver.RunFrames(1);
    EXPECT_EQ(field->GetText(), "勇者ab");
    driver.Tap({10, 10});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.back(), "勇者ab");

    // Escape puts the text back as it was when the edit began.
    driver.TapPath("Canvas/Name");
    // The x makes 5 code points, which the limit allows, so it is Escape and not the limit that
    // takes it away again.
    Input::FeedText("x");
    driver.RunFrames(1);
    Input::FeedKey(KeyCode::Escape);
    driver.RunFrames(1);
    EXPECT_EQ(field->GetText(), "勇者ab");
    EXPECT_EQ(ended.back(), "勇者ab");

    // Code sets the text: the change is reported unless asked not to.
    changed.clear();
    field->SetText("hi");
    field->SetTextWithoutNotify("ho");
    EXPECT_EQ(changed, (std::vector<std::string>{"hi"}));
}

TEST_F(SelectableTest, InputFieldContentTypesFilterTheText) {
    // Typed text and what the filter leaves of it. An integer keeps a minus only at the front, a
    // decimal keeps its first point only, so 1.5.2x becomes 1.52, and Standard drops the line
    // break.
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a3-", "-123"},
        {InputField::ContentType::DecimalNumber, "1.5.2x", "1.52"},
        {InputField::ContentType::Alphanumeric, "ab c_9!", "abc9"},
        {InputField::ContentType::Pin, "12-34", "1234"},
        {InputField::ContentType::Standard, "a b\n", "a b"},
    };
    auto* field = Element("F", canvas, {0, 0}, {400, 80})->gameObject()->AddComponent<InputField>();
    for (const Case& c : cases) {
        // The type is set before the text because SetText filters by the type in force at that
        // moment. One field serves all cases, since the text is replaced each time.
        field->SetContentType(c.type);
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
    }
    auto* label = Element("T", canvas, {0, 0}, {10, 10}, false)->gameObject()->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetContentType(InputField::ContentType::Password);
    // The label gets one star per code point: four here, where UTF-8 bytes would give eight.
    field->SetText("密码12");
    EXPECT_EQ(label->GetText(), "****");
}

TEST_F(SelectableTest, DropdownShowsItsOptionsAndReportsTheChoice) {
    RectTransform* dd = Element("Level", canvas, {0, 0}, {300, 80});
    auto* caption = Element("Label", dd, {0, 0}, {300, 80}, false)->gameObject()->AddComponent<Text>();
    // The template is a pattern for the open list: its item, with a toggle and a label, is
    // repeated for each option. The template itself is hidden once a frame has run.
    RectTransform* tmpl = Element("Template", dd, {0, -200}, {300, 300});
    RectTransform* item = Element("Item", tmpl, {0, 100}, {300, 60});
    item->gameObject()->AddComponent<Toggle>();
    auto* itemText = Element("ItemLabel", item, {0, 0}, {300, 60}, false)->gameObject()->AddComponent<Text>();
    auto* dropdown = dd->gameObject()->AddComponent<Dropdown>();
    dropdown->SetCaptionText(caption);
    dropdown->SetTemplate(tmpl);
    dropdown->SetItemText(itemText);
    dropdown->AddOptions({"1", "2", "3"});
    std::vector<int> chosen;
    dropdown->OnValueChanged().AddListener(std::function<void(int)>([&](int v) { chosen.push_back(v); }));
    driver.RunFrames(1);
    EXPECT_FALSE(driver.IsShown("Canvas/Level/Template"));
    EXPECT_EQ(driver.Text("Canvas/Level/Label"), "1");

    ASSERT_TRUE(driver.TapPath("Canvas/Level")) << driver.LastError();
    ASSERT_TRUE(dropdown->IsExpanded());
    // The open list is placed directly under the canvas, not under Level. An item's name joins its
    // index and its text, so the third option, 3, is Item 2: 3.
    EXPECT_EQ(driver.Text("Canvas/Dropdown List/Item 2: 3/ItemLabel"), "3");
    // The list lies over a blocker that covers everything else.
    EXPECT_FALSE(driver.TapPath("Canvas/Level"));
    EXPECT_NE(driver.LastError().find("covered by \"Canvas/Blocker\""), std::string::npos) << driver.LastError();
    ASSERT_TRUE(driver.TapPath("Canvas/Dropdown List/Item 2: 3")) << driver.LastError();
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(caption->GetText(), "3");
    EXPECT_FALSE(dropdown->IsExpanded());
    // The dropdown counts as closed at once, but the list object is only gone after a frame.
    driver.RunFrames(1);
    EXPECT_EQ(UITestDriver::Find("Canvas/Dropdown List"), nullptr);

    // A tap on the blocker closes the list without a choice.
    driver.TapPath("Canvas/Level");
    ASSERT_TRUE(dropdown->IsExpanded());
    driver.Tap({20, 1900});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);

    // 7 becomes 2, the last index, which is already the value, so nothing is reported. That is why
    // chosen goes straight from 2 to 0 below.
    dropdown->SetValue(7);  // clamped
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValue(0);
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
    dropdown->ClearOptions();
    EXPECT_EQ(caption->GetText(), "");
}

}  // namespace

namespace {

// Changes the listener list, and even destroys its owner, from inside a running Invoke. Unnamed
// namespaces in one source file are the same namespace, so the fixture above is in reach here.
TEST_F(SelectableTest, ListenersMayRemoveThemselvesOrDestroyTheButtonWhileCalled) {
    Button* b = Element("Btn", canvas, {0, 0}, {200, 100})->gameObject()->AddComponent<Button>();
    std::vector<int> calls;
    int selfToken = 0;
    // The token is captured by reference because it is only known once AddListener returns. The
    // lambda goes on using its captures after removing itself, so the event must keep a running
    // listener alive until it returns.
    selfToken = b->OnClick().AddListener(std::function<void()>([&] {
        calls.push_back(1);
        b->OnClick().RemoveListener(selfToken);
        b->OnClick().AddListener(std::function<void()>([&] { calls.push_back(3); }));  // from the next click on
    }));
    b->OnClick().AddListener(std::function<void()>([&] { calls.push_back(2); }));
    b->OnClick().Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The first listener is gone by now, and the one it added runs last: 2, then 3.
    b->OnClick().Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 3}));
    // The handle does not keep the object alive; it only lets the test ask whether it still
    // exists. After the last Invoke b points to a freed component, so only go may be used.
    Ref<GameObject> go(b->gameObject());
    b->OnClick().AddListener(std::function<void()>([&] { DestroyImmediate(go.Get()); }));
    // Stands after the destroying listener, so the event still has an entry left to deal with when
    // the button is destroyed.
    b->OnClick().AddListener(std::function<void()>([&] { calls.push_back(4); }));
    b->OnClick().Invoke();  // the button is freed after the call, not during it
    EXPECT_FALSE(go.Alive());
}

}  // namespace
