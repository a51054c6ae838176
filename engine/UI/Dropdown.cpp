/*
 * Keeps an index into a list of options, mirrors the chosen option in the caption, and builds a
 * pop-up list on demand. Show copies the template, then copies the item inside that copy once per
 * option and wires each toggle to OnItemChosen. Index changes other than clearing go through Set,
 * which clamps and optionally notifies. Hide takes down the list and the blocker, whether the
 * cause is a choice, a click outside or the dropdown being disabled.
 */
#include "engine/UI/Dropdown.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextGraphic.h"
#include "engine/UI/Toggle.h"

namespace engine {

namespace {
// "A/B" from `root` (excluded) down to `t`; empty when t is root; "\x01" when t is not below root.
std::string RelativePath(const Transform* root, const Transform* t) {
    std::string path;
    // Climbs from t and prepends each name, so for root/A/B the path grows from "B" to "A/B". If
    // root is not an ancestor the climb ends on null, which the return below detects.
    for (; t && t != root; t = t->Parent()) path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    return t == root ? path : std::string("\x01");
}
}  // namespace

// The listeners, the open list and the blocker are left out, so a copy starts closed and without
// subscribers. The copied references go through RemapReferences when the object is cloned.
Dropdown::Dropdown(const Dropdown& o)
    : ComponentT<Dropdown, Selectable>(o),
      m_options(o.m_options),
      m_value(o.m_value),
      m_captionText(o.m_captionText),
      m_captionImage(o.m_captionImage),
      m_template(o.m_template),
      m_itemText(o.m_itemText),
      m_itemImage(o.m_itemImage) {}

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    m_captionText = map.Remap(m_captionText);
    m_captionImage = map.Remap(m_captionImage);
    m_template = map.Remap(m_template);
    m_itemText = map.Remap(m_itemText);
    m_itemImage = map.Remap(m_itemImage);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    m_options = std::move(options);
    // Fits the old index to the new options without notifying: index 4 with three options becomes
    // 2. Set returns early when the index stays the same, yet the option behind it may differ,
    // hence the separate refresh.
    Set(m_value, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) m_options.push_back({t, nullptr});
    // The index does not move, but if the list was empty, index 0 now names a real option that the
    // caption has to show.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(TextGraphic* t) {
    m_captionText = Ref<TextGraphic>(t);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    m_captionImage = Ref<Image>(i);
    RefreshShownValue();
}

void Dropdown::SetTemplate(RectTransform* t) { m_template = Ref<RectTransform>(t); }

void Dropdown::Set(int index, bool notify) {
    int n = static_cast<int>(m_options.size());
    // The empty list needs its own case because std::clamp requires the lower bound not to exceed
    // the upper one, here -1. With three options, 7 becomes 2 and -1 becomes 0.
    int v = n == 0 ? 0 : std::clamp(index, 0, n - 1);
    if (v == m_value) return;
    m_value = v;
    // The caption is updated before listeners run, so they see it in step with the new index.
    RefreshShownValue();
    if (notify) m_onValueChanged.Invoke(m_value);
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = m_value >= 0 && m_value < static_cast<int>(m_options.size())
                              ? &m_options[static_cast<size_t>(m_value)]
                              : nullptr;
    if (TextGraphic* t = m_captionText.Get()) t->SetText(o ? o->text : std::string());
    if (Image* i = m_captionImage.Get()) {
        i->SetSprite(o ? o->image : nullptr);
        i->SetEnabled(o && o->image);
    }
}

void Dropdown::Start() {
    if (RectTransform* t = m_template.Get()) t->gameObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The open list sits under the root canvas, not under this object, so it would not disappear
    // along with the dropdown.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    RectTransform* tmpl = m_template.Get();
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    if (!tmpl || !canvas || !canvas->RootCanvas()->rectTransform()) {
        Log::Error("Dropdown '" + gameObject()->Name() + "': no template or no canvas; the list is not shown");
        return;
    }
    RectTransform* canvasRect = canvas->RootCanvas()->rectTransform();
    Toggle* itemToggle = tmpl->gameObject()->GetComponentInChildren<Toggle>(true);
    if (!itemToggle) {
        Log::Error("Dropdown '" + gameObject()->Name() + "': the template has no item (no Toggle); the list is not shown");
        return;
    }
    // Paths are measured on the template so the same objects can be found in its copies. The item
    // is looked up from the list, the text and image from each item copy, hence the different
    // roots.
    const std::string itemPath = RelativePath(tmpl, itemToggle->transform());
    const std::string textPath = m_itemText ? RelativePath(itemToggle->transform(), m_itemText->transform()) : "\x01";
    const std::string imagePath = m_itemImage ? RelativePath(itemToggle->transform(), m_itemImage->transform()) : "\x01";

    GameObject* list = Instantiate(tmpl->gameObject(), tmpl->Parent(), false);
    list->SetName("Dropdown List");
    Transform* item = list->transform()->Find(itemPath);
    // An empty path means the Toggle sits on the template root itself, so there is no separate
    // item to repeat; the copy is discarded.
    if (!item || itemPath.empty()) {
        DestroyImmediate(list);
        return;
    }
    const float itemHeight = item->IsRect() ? static_cast<RectTransform*>(item)->GetRect().height : 0;
    // Listeners capture this reference instead of a raw pointer, so a click that arrives after the
    // dropdown is gone does nothing.
    Ref<Dropdown> self(this);
    for (size_t i = 0; i < m_options.size(); ++i) {
        const OptionData& o = m_options[i];
        GameObject* it = Instantiate(item->gameObject(), item->Parent(), false);
        it->SetName("Item " + std::to_string(i) + ": " + o.text);
        if (it->transform()->IsRect()) {
            auto* r = static_cast<RectTransform*>(it->transform());
            Vector2 p = static_cast<RectTransform*>(item)->AnchoredPosition();
            // Stacks the copies downwards from the item's own place: with height 20 and a start at
            // -10, the rows sit at -10, -30 and -50.
            r->SetAnchoredPosition({p.x, p.y - itemHeight * static_cast<float>(i)});
        }
        if (Transform* t = it->transform()->Find(textPath); t && textPath != "\x01")
            if (auto* tg = t->gameObject()->GetComponent<TextGraphic>()) tg->SetText(o.text);
        if (Transform* t = it->transform()->Find(imagePath); t && imagePath != "\x01")
            if (auto* img = t->gameObject()->GetComponent<Image>()) {
                img->SetSprite(o.image);
                img->SetEnabled(o.image != nullptr);
            }
        Toggle* tg = it->GetComponent<Toggle>();
        // Set silently and before the listener is added, so building the list does not count as a
        // choice.
        tg->SetIsOnWithoutNotify(static_cast<int>(i) == m_value);
        const int index = static_cast<int>(i);
        // The new toggle state is ignored: switching the current option's toggle off still picks
        // that option and closes the list.
        tg->OnValueChanged().AddListener(std::function<void(bool)>([self, index](bool) {
            if (Dropdown* d = self.Get()) d->OnItemChosen(index);
        }));
        it->SetActive(true);
    }
    // This item served only as the pattern for the copies.
    item->gameObject()->SetActive(false);

    GameObject* blocker = GameObject::CreateUI("Blocker", canvasRect);
    auto* br = static_cast<RectTransform*>(blocker->transform());
    // Anchors at opposite corners with no extra size stretch the blocker over the whole root
    // canvas.
    br->SetAnchorMin({0, 0});
    br->SetAnchorMax({1, 1});
    br->SetSizeDelta({0, 0});
    br->SetAnchoredPosition({0, 0});
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->OnClick().AddListener(std::function<void()>([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    }));
    list->transform()->SetParent(canvasRect, true);
    // The list must come after the blocker among the canvas's children, or the blocker would cover
    // it and take the clicks meant for items.
    list->transform()->SetAsLastSibling();
    list->SetActive(true);
    m_list = Ref<GameObject>(list);
    m_blocker = Ref<GameObject>(blocker);
}

void Dropdown::Hide() {
    for (Ref<GameObject>* r : {&m_list, &m_blocker}) {
        if (GameObject* go = r->Get()) {
            // Often called from a click on one of these very objects, so they are switched off at
            // once and handed to Destroy, not DestroyImmediate. Calling it with nothing open has
            // no effect.
            go->SetActive(false);
            Destroy(go);
        }
        r->Reset();
    }
}

void Dropdown::OnItemChosen(int index) {
    // Listeners run while the list is still open. Choosing the current option sends no event but
    // closes the list all the same.
    Set(index, true);
    Hide();
}

}  // namespace engine
