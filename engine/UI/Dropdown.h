// A drop-down list: a caption showing the chosen option and, when clicked, a list of all options.
//
// The list is made from `Template` (an inactive child that holds, somewhere below it, a Toggle: the
// item; the item's text and image are `ItemText` / `ItemImage`): the template is copied as
// "Dropdown List", one copy of the item per option is made beside the item ("Item <i>: <text>",
// its toggle on for the chosen option), and the list is moved to the top of the root canvas above a
// full-screen "Blocker" (a clear image with a button that closes the list). A click on an item
// chooses that option and closes the list; a click on the blocker only closes it.
// OnValueChanged gets the new index after each change made by a click or by SetValue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class GameObject;
class Image;
class RectTransform;
class TextGraphic;

class Dropdown : public ComponentT<Dropdown, Selectable>, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& o);

    const std::vector<OptionData>& Options() const { return m_options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // The chosen option's index; -1 never (0 with no options).
    int Value() const { return m_value; }
    void SetValue(int index) { Set(index, true); }  // clamped to the options
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void RefreshShownValue();

    TextGraphic* CaptionText() const { return m_captionText.Get(); }
    void SetCaptionText(TextGraphic* t);
    Image* CaptionImage() const { return m_captionImage.Get(); }
    void SetCaptionImage(Image* i);
    RectTransform* Template() const { return m_template.Get(); }
    void SetTemplate(RectTransform* t);
    TextGraphic* ItemText() const { return m_itemText.Get(); }
    void SetItemText(TextGraphic* t) { m_itemText = Ref<TextGraphic>(t); }
    Image* ItemImage() const { return m_itemImage.Get(); }
    void SetItemImage(Image* i) { m_itemImage = Ref<Image>(i); }
    UIEvent<int>& OnValueChanged() { return m_onValueChanged; }

    bool IsExpanded() const { return m_list.Alive(); }
    void Show();
    void Hide();
    GameObject* ListObject() const { return m_list.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(int index, bool notify);
    void OnItemChosen(int index);

    std::vector<OptionData> m_options;
    int m_value = 0;
    Ref<TextGraphic> m_captionText;
    Ref<Image> m_captionImage;
    Ref<RectTransform> m_template;
    Ref<TextGraphic> m_itemText;
    Ref<Image> m_itemImage;
    UIEvent<int> m_onValueChanged;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
};

}  // namespace engine
