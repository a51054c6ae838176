// The language switch: localised labels and images follow the language, the choice is stored under
// "LanguageKey".
#include "BaseLib/Location/LocationText.h"

#include <gtest/gtest.h>

#include "BaseLib/Location/LocationComponents.h"
#include "BaseLib/Location/LocationFixture.h"
#include "BaseLib/Location/LocationImage.h"
#include "BaseLib/Utils/PlayerPreference.h"
#include "engine/Platform/Device.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/ComponentFields.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/RichText.h"
#include "engine/UI/Text.h"

namespace {

using BaseLib::LocationImage;
using BaseLib::LocationManager;
using BaseLib::LocationText;
using engine::GameObject;

// Every test starts from simplified Chinese with the atlas index and the language table loaded.
// Loc(), Switch() and loader come from the base fixture.
class LocationTextTest : public loctest::LocationFixture {
protected:
    void SetUp() override {
        LocationFixture::SetUp();
        // Fixed before LoadLanguage, so that the expected texts, such as 确定 for id 1, do not
        // depend on the machine's own language.
        engine::Device::SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // half-loaded table.
        ASSERT_TRUE(ReloadAtlasIndex());
        ASSERT_TRUE(LoadLanguage());
    }
    void TearDown() override {
        // The layout source is set through a static call and would outlive the test that installed
        // it, so it is cleared even when that test stops early.
        engine::Layouts::SetSource({});
        LocationFixture::TearDown();
    }
    // A label with its own text and font, then a LocationText set to `id` before it wakes.
    template <class TextType = engine::Text>
    LocationText* Label(const char* name, int32_t id, const char* ownText = "own") {
        GameObject* go = GameObject::CreateUI(name);
        // The object stays inactive while it is built. Activating it at the end wakes the label
        // with text, font and id already in place.
        go->SetActive(false);
        auto* text = go->AddComponent<TextType>();
        text->SetText(ownText);
        // A font name that differs from the language font, so a test can tell whether the label
        // replaced it.
        text->SetFont("Arial");
        auto* label = go->AddComponent<LocationText>();
        label->languageID = id;
        go->SetActive(true);
        return label;
    }
    // Built inactive like Label, so that imageName is set before the component wakes. The sprite
    // loads later, so callers run frames before they look at it.
    LocationImage* Picture(const char* name, const char* imageName) {
        GameObject* go = GameObject::CreateUI(name);
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        auto* picture = go->AddComponent<LocationImage>();
        picture->imageName = imageName;
        go->SetActive(true);
        return picture;
    }
    static engine::Vector2 Size(LocationImage* p) {
        // The cast relies on the object coming from CreateUI, which gives it a RectTransform.
        return static_cast<engine::RectTransform*>(p->transform())->SizeDelta();
    }
};

TEST_F(LocationTextTest, LabelsAndImagesFollowTheLanguageAndTheChoiceIsStored) {
    LocationText* ok = Label("Ok", 1);
    LocationText* level = Label<engine::RichText>("Level", 3);
    // Same id as before, but now with an argument: 第{0}关 becomes 第12关. The label keeps the
    // argument, since the language steps below expect 12 in each text without setting it again.
    level->SetLanguageID(3, engine::MakeArgs(12));
    // Id 0 stands for no localised text: the label keeps its own words through every switch, yet
    // it still registers and takes the language font.
    LocationText* plain = Label("Plain", 0, "keep me");
    LocationImage* title = Picture("Title", "title");
    // The sprite arrives some frames after the picture wakes, so the test pumps frames until it is
    // there instead of checking at once.
    ASSERT_TRUE(assettest::RunUntil([&] { return title->GetImage()->GetSprite() != nullptr; }));
    EXPECT_EQ(Loc().LocationTextCount(), 3u);
    EXPECT_EQ(Loc().LocationImageCount(), 1u);

    EXPECT_EQ(ok->Text()->GetText(), "确定");
    EXPECT_EQ(level->Text()->GetText(), "第12关");
    EXPECT_EQ(plain->Text()->GetText(), "keep me");
    for (LocationText* l : {ok, level, plain}) EXPECT_EQ(l->Text()->Font(), "HYQiHei-80W");
    EXPECT_EQ(title->GetImage()->SpriteName(), "Common/title_cn");
    EXPECT_EQ(Size(title), (engine::Vector2{420, 120}));

    // One row per switch, giving what the same three objects must show afterwards.
    struct Step {
        int32_t language;
        const char* ok;
        const char* level;
        const char* sprite;  // nullptr: no localised picture
        engine::Vector2 size;
    };
    // The order of the rows matters, because the objects carry their state from one row to the
    // next. Language 23 has no picture, so it expects the 500 by 90 left by language 22. The last
    // row returns to the texts and picture of the start.
    for (const Step& s : {Step{10, "OK", "Level 12", "Common/title_en", {560, 100}},
                          Step{41, "確定", "第12關", "Common/title_hk", {430, 110}},
                          Step{22, "決定", "レベル12", "Common/title_jp", {500, 90}},
                          Step{23, "확인", "레벨 12", nullptr, {500, 90}},
                          Step{40, "确定", "第12关", "Common/title_cn", {420, 120}}}) {
        // Names the language in a failure message, since all rows share the same checks.
        SCOPED_TRACE(s.language);
        Switch(s.language);
        engine::Application::RunFrames(2);  // the images' sprites
        EXPECT_EQ(ok->Text()->GetText(), s.ok);
        EXPECT_EQ(level->Text()->GetText(), s.level);
        EXPECT_EQ(plain->Text()->GetText(), "keep me");
        // An image without a sprite reports an empty name, so a null entry in the table is
        // compared as "".
        EXPECT_EQ(title->GetImage()->SpriteName(), s.sprite ? s.sprite : "");
        EXPECT_EQ(Size(title), s.size);  // no sprite: the size stays
        // What gets stored is the adjusted language, which need not equal the number passed to
        // Switch, so the expectation goes through the same adjustment.
        const int32_t stored = LocationManager::AdjustLanguage(s.language);
        EXPECT_EQ(BaseLib::PlayerPreference::GetInt(LocationManager::LANG_KEY, -1), stored);
        engine::Preferences::ReloadForTests();  // saved to storage, not only in memory
        EXPECT_EQ(BaseLib::PlayerPreference::GetInt(LocationManager::LANG_KEY, -1), stored);
    }
}

TEST_F(LocationTextTest, WithoutALanguageFontLabelsKeepTheirOwn) {
    // The font has to go before the reset and reload, because the loaded manager would otherwise
    // still hold it.
    loader->Remove(loctest::kFontPath);
    LocationManager::ResetForTests();
    ASSERT_TRUE(LoadLanguage());
    LocationText* ok = Label("Ok", 1);
    EXPECT_EQ(ok->Text()->Font(), "Arial");
    // An empty name means that there is no language font. The text is still localised, so a
    // missing font does not stop the table from loading.
    EXPECT_EQ(ok->UseFont(), "");
    EXPECT_EQ(ok->Text()->GetText(), "确定");
}

TEST_F(LocationTextTest, SetLanguageIDChangesTheTextOnlyWhenThereIsSomethingNew) {
    LocationText* label = Label("Label", 3);
    // Without arguments the placeholder is shown as it stands in the table.
    EXPECT_EQ(label->Text()->GetText(), "第{0}关");
    // A marker written behind the label's back: it survives exactly as long as the label does not
    // write its text again.
    label->Text()->SetText("tampered");
    label->SetLanguageID(3);
    EXPECT_EQ(label->Text()->GetText(), "tampered");  // same id, no arguments
    // An empty argument list counts as no arguments, so it does not trigger a rewrite either.
    label->SetLanguageID(3, engine::Args{});
    EXPECT_EQ(label->Text()->GetText(), "tampered");
    label->SetLanguageID(3, engine::MakeArgs(7));
    EXPECT_EQ(label->Text()->GetText(), "第7关");  // same id with arguments: formatted again
    label->SetLanguageID(4, engine::MakeArgs("A", 3));
    EXPECT_EQ(label->Text()->GetText(), "A获得了3金币");
    // A new id without arguments drops the old ones, which the check on FormatArgs confirms.
    label->SetLanguageID(2);
    EXPECT_EQ(label->Text()->GetText(), "取消");
    EXPECT_FALSE(label->FormatArgs().has_value());
    label->SetLanguageID(3, engine::MakeArgs(1, 2));  // an extra argument is ignored
    EXPECT_EQ(label->Text()->GetText(), "第1关");
    // The switch formats the stored arguments again with the new language's text, so 1 is put into
    // "Level {0}" and the extra 2 is still ignored.
    Switch(10);
    EXPECT_EQ(label->Text()->GetText(), "Level 1");
}

TEST_F(LocationTextTest, TheExtraTextFollowsTheLanguageToo) {
    LocationText* label = Label("Label", 1);
    label->SetLanguageID(3, engine::MakeArgs(5));
    // The extra text is appended to the localised one: 取消 plus " x3". It takes the place of id 3
    // and its argument.
    label->SetLanguageIDByExtContent(2, " x3");
    EXPECT_EQ(label->Text()->GetText(), "取消 x3");
    label->SetLanguageIDByExtContent(2, " other");  // same id: nothing
    EXPECT_EQ(label->Text()->GetText(), "取消 x3");
    // Only the localised part changes with the language; the extra text is stored as it is and
    // appended again.
    Switch(10);
    EXPECT_EQ(label->Text()->GetText(), "Cancel x3");
    // Id 3 is new compared with the current id 2, so the label is written again and " x3" is
    // dropped.
    label->SetLanguageID(3, engine::MakeArgs(5));
    EXPECT_EQ(label->Text()->GetText(), "Level 5");
    Switch(22);
    EXPECT_EQ(label->Text()->GetText(), "レベル5");  // the extra text went with the other id
}

TEST_F(LocationTextTest, LabelsAreFoundByTheHashCodeOfTheirTextAndUnregisterWhenDestroyed) {
    LocationText* first = Label("First", 1);
    // Two labels on one object share one text element and therefore one hash code, which makes the
    // lookup ambiguous unless a rule decides who holds it.
    LocationText* second = first->gameObject()->AddComponent<LocationText>();  // the same text element
    const int32_t code = LocationManager::HashCodeOf(first->Text());
    LocationText* found = nullptr;
    ASSERT_TRUE(Loc().TodoGetLocationTextByHashCode(code, found));
    EXPECT_EQ(found, first);  // the first one keeps the code
    // Both labels count as registered although only the first can be found by the code.
    EXPECT_EQ(Loc().LocationTextCount(), 2u);
    Loc().RegisterLocationText(first);  // once only
    EXPECT_EQ(Loc().LocationTextCount(), 2u);

    // Removing the second must not remove the code's entry, because that entry belongs to the
    // first.
    Loc().UnRegisterLocationText(second);
    ASSERT_TRUE(Loc().TodoGetLocationTextByHashCode(code, found));  // not the first one's entry
    EXPECT_EQ(found, first);

    LocationText* other = Label("Other", 2);
    // Taken before the destruction, since the text element is gone afterwards.
    const int32_t otherCode = LocationManager::HashCodeOf(other->Text());
    engine::Destroy(other->gameObject());
    // Destroy takes effect with the frame, so one has to run before the registration is checked.
    engine::Application::RunFrames(1);
    EXPECT_FALSE(Loc().TodoGetLocationTextByHashCode(otherCode, found));
    // found still pointed to the first label, so null here shows that a failed lookup clears its
    // output.
    EXPECT_EQ(found, nullptr);
    // Two labels, less the unregistered second, plus and minus the destroyed one, leaves the
    // first.
    EXPECT_EQ(Loc().LocationTextCount(), 1u);
    Switch(10);  // refreshes what is left, without touching the destroyed label
    EXPECT_EQ(first->Text()->GetText(), "OK");
    EXPECT_FALSE(Loc().TodoGetLocationTextByHashCode(12345, found));
}

TEST_F(LocationTextTest, ALabelWithoutATextElementIsNotRegistered) {
    GameObject* go = GameObject::CreateUI("Bare");
    // The object is active, so the label wakes inside this call and finds no text element to
    // register.
    auto* label = go->AddComponent<LocationText>();
    EXPECT_EQ(label->Text(), nullptr);
    EXPECT_EQ(Loc().LocationTextCount(), 0u);
    // These calls have no result to check; the test passes if they return without touching the
    // missing text.
    label->SetLanguageID(1, engine::MakeArgs(1));  // nothing to show it on
    label->SwitchLanguage();
    Switch(10);
}

TEST_F(LocationTextTest, CopiesAreLabelsOfTheirOwn) {
    LocationText* label = Label("Label", 3);
    label->SetLanguageID(3, engine::MakeArgs(9));
    GameObject* copy = engine::Instantiate(label->gameObject());
    auto* copied = copy->GetComponent<LocationText>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->languageID, 3);
    EXPECT_EQ(copied->Text(), copy->GetComponent<engine::Text>());
    // The id is a field and is copied with the object; the arguments are run-time state and are
    // not. The copy therefore shows the bare placeholder.
    EXPECT_FALSE(copied->FormatArgs().has_value());
    EXPECT_EQ(copied->Text()->GetText(), "第{0}关");
    EXPECT_EQ(Loc().LocationTextCount(), 2u);
    // Both are refreshed on their own: the original with its 9, the copy still without an
    // argument.
    Switch(10);
    EXPECT_EQ(label->Text()->GetText(), "Level 9");
    EXPECT_EQ(copied->Text()->GetText(), "Level {0}");
}

TEST_F(LocationTextTest, LayoutsCarryTheLocalisationComponents) {
    // Layouts name components and fields by text, so both must be registered before a layout that
    // uses them is instantiated.
    BaseLib::RegisterLocationComponents();
    BaseLib::RegisterLocationComponents();  // harmless to repeat
    ASSERT_NE(engine::ComponentFields::Find("LocationText"), nullptr);
    EXPECT_NE(engine::ComponentFields::Find("LocationText")->Find("languageID"), nullptr);
    EXPECT_NE(engine::ComponentFields::Find("LocationImage")->Find("imageName"), nullptr);
    EXPECT_TRUE(engine::ComponentRegistry::IsRegistered("LocationText"));
    EXPECT_TRUE(engine::ComponentRegistry::IsRegistered("LocationImage"));

    engine::Layouts::SetSource([](const std::string& name) -> std::optional<std::string> {
        // An empty optional tells the layout system that there is no such layout.
        if (name != "Dialog") return std::nullopt;
        return R"({"root": {"name": "Dialog", "children": [
            {"name": "Ok", "components": [{"type": "RichText", "fields": {"text": "?"}},
                                          {"type": "LocationText", "fields": {"languageID": 1}}]},
            {"name": "Title", "components": [{"type": "Image"},
                                             {"type": "LocationImage", "fields": {"imageName": "title"}}]}]}})";
    });
    GameObject* dialog = engine::Layouts::Instantiate("Dialog");
    ASSERT_NE(dialog, nullptr);
    auto* ok = dialog->transform()->Find("Ok")->gameObject()->GetComponent<LocationText>();
    auto* title = dialog->transform()->Find("Title")->gameObject()->GetComponent<LocationImage>();
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ok->languageID, 1);
    EXPECT_EQ(ok->Text()->GetText(), "确定");
    EXPECT_EQ(title->imageName, "title");
    ASSERT_TRUE(assettest::RunUntil([&] { return title->GetImage()->GetSprite() != nullptr; }));
    EXPECT_EQ(title->GetImage()->SpriteName(), "Common/title_cn");
    Switch(10);
    engine::Application::RunFrames(2);
    EXPECT_EQ(ok->Text()->GetText(), "OK");
    EXPECT_EQ(title->GetImage()->SpriteName(), "Common/title_en");

    // Refused values are refused at load.
    engine::Layouts::SetSource([](const std::string&) -> std::optional<std::string> {
        // languageID takes a number, so the text "x" is refused. One bad field fails the whole
        // layout: the result is null, not an object with a default id.
        return R"({"root": {"name": "Bad", "components": [{"type": "LocationText", "fields": {"languageID": "x"}}]}})";
    });
    contenttest::LogCapture log;
    EXPECT_EQ(engine::Layouts::Instantiate("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("languageID")) << log.All();
}

TEST_F(LocationTextTest, ImagesWithoutANameOrGoneBeforeTheirSpriteAreLeftAlone) {
    // A picture with an empty name registers like the others but asks for no sprite, so it stays
    // blank however many frames run.
    LocationImage* none = Picture("None", "");
    engine::Application::RunFrames(2);
    EXPECT_EQ(none->GetImage()->GetSprite(), nullptr);
    EXPECT_EQ(Loc().LocationImageCount(), 1u);

    // Holding the atlas keeps the request pending, so the picture can be destroyed while it still
    // waits for its sprite.
    loader->Hold("Atlas/Common.spriteAtlas");
    LocationImage* late = Picture("Late", "title");
    engine::Image* image = late->GetImage();
    engine::Destroy(late->gameObject());
    engine::Application::RunFrames(1);
    // Only the unnamed picture is left; the destroyed one has unregistered.
    EXPECT_EQ(Loc().LocationImageCount(), 1u);
    loader->Release("Atlas/Common.spriteAtlas");
    engine::Application::RunFrames(2);
    (void)image;  // gone with its object; nothing was applied to it
    // The atlas load ran to its end and was cached although the picture that asked for it was
    // gone.
    EXPECT_NE(BaseLib::SpriteAtlasMgr::Instance().GetCachedAtlas("Common"), nullptr);
}

}  // namespace
