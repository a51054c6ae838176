/*
 * Puts behaviour on UI elements through static calls, and keeps what must outlast a call in
 * components on the element itself. Click stores the rest scale and click token in a
 * UIButtonBinding, which the other button calls look up and leave alone when there is none. The
 * label counters keep their last target and running sequence in a UITextCounter, and write numbers
 * through one process-wide formatter or FormatG. Material changes go from a name through
 * FindMaterial to UseMaterial, which walks the object tree. Most calls accept a null element and
 * do nothing.
 */
#include "HotfixFramework/Extensions/UIExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/Location/LocationText.h"
#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/UI/UITouchListener.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "HotfixFramework/Extensions/UIButtonBinding.h"
#include "HotfixFramework/Extensions/UITextCounter.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Platform/Device.h"
#include "engine/Rendering/BuiltinMaterials.h"
#include "engine/Rendering/Material.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Outline.h"
#include "engine/UI/Shadow.h"
#include "engine/UI/TextGraphic.h"

namespace Hotfix {

namespace {

// Function-local, so the slot is ready on first use. It starts empty, which NumberToText takes as
// plain digits.
UIExtensions::NumberText& NumberTextSlot() {
    static UIExtensions::NumberText slot;
    return slot;
}

// The look-up of "Materials/<name>"; the three materials the screens use are there from the start.
std::shared_ptr<engine::Material> FindMaterial(std::string_view name) {
    const std::string path = "Materials/" + std::string(name);
    std::shared_ptr<engine::Material> m = engine::BuiltinMaterials::Load(path);
    // These three are made on first request when the load finds nothing, and registered under the
    // same path so that they can be shared. Another unknown name gives null, which UseMaterial
    // passes on to the images.
    if (!m && (name == "Gray" || name == "Alpha" || name == "UIDefault")) {
        m = std::make_shared<engine::Material>(std::string(name), "UI/" + std::string(name));
        engine::BuiltinMaterials::Register(path, m);
    }
    return m;
}

// Shadow and Outline share the effect colour; Outline derives from Shadow, so the exact kind is
// chosen here.
template <class Effect>
Effect* ExactComponent(engine::GameObject* go) {
    // GetComponents<Shadow> can also return an Outline, as that is a derived type. Comparing
    // typeid skips it, so a shadow call never recolours an outline.
    for (Effect* e : go->GetComponents<Effect>())
        if (typeid(*e) == typeid(Effect)) return e;
    return nullptr;
}

}  // namespace

// ---- buttons ----

void UIExtensions::Click(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    engine::GameObject* go = button->gameObject();
    auto* touch = go->GetOrAddComponent<BaseLib::UITouchListener>();
    auto* binding = go->GetComponent<UIButtonBinding>();
    engine::Transform* t = button->transform();
    // The scale is read only on the first binding. Reading it again could record a half-pressed
    // size, such as 0.95, as the button's rest scale.
    if (binding) {
        t->SetLocalScale(binding->LocalScale);
    } else {
        binding = go->AddComponent<UIButtonBinding>();
        binding->LocalScale = t->LocalScale();
        // The press animation below replaces the button's own transition.
        button->SetTransition(engine::Selectable::Transition::None);
    }
    // The handlers can outlive this call, so they test the binding before each use. The captured
    // transform is a raw pointer, and that test guards it too, as both belong to the same object.
    engine::Ref<UIButtonBinding> data(binding);
    touch->RemoveAllListeners();
    touch->OnTouchBegin = [t, data](engine::Vector3, engine::Vector3) {
        // The target comes from the stored scale and not the current one, so quick repeated
        // presses do not add up: a button at scale 2 always goes to 1.9.
        if (data && data->isAnim) engine::TransformTweens::Scale(t, data->LocalScale * kPressScale, kPressTime);
    };
    auto release = [t, data](engine::Vector3, engine::Vector3) {
        if (data && data->isAnim) engine::TransformTweens::Scale(t, data->LocalScale, kPressTime);
    };
    // A cancelled touch gets the same handler as a finished one, otherwise the button would stay
    // at its pressed size.
    touch->OnTouchEnd = release;
    touch->OnTouchCancel = release;
    // One click action per button: binding again replaces the earlier one.
    button->OnClick().RemoveListener(binding->clickToken);
    // An empty action leaves token 0, meaning no click action, while the press animation stays
    // bound. Only the listener of the stored token was removed above, so others added to OnClick
    // directly remain.
    binding->clickToken = action ? button->OnClick().AddListener(std::move(action)) : 0;
}

void UIExtensions::RemoveAllListeners(engine::Button* button) {
    if (!button) return;
    if (auto* touch = button->GetComponent<BaseLib::UITouchListener>()) touch->RemoveAllListeners();
    button->OnClick().RemoveAllListeners();
    // The binding itself stays, so the first-bound scale and the animation flag survive for the
    // next Click. The token is cleared because its listener has just gone.
    if (auto* binding = button->GetComponent<UIButtonBinding>()) binding->clickToken = 0;
}

void UIExtensions::DisableAnim(engine::Button* button) {
    if (!button) return;
    // The touch handlers read this flag at each event, so it works without binding again. Click
    // does not set it back, so the animation stays off after a later binding. A button never given
    // to Click has no binding and is left unchanged.
    if (auto* binding = button->GetComponent<UIButtonBinding>()) binding->isAnim = false;
}

void UIExtensions::ResetScale(engine::Button* button) {
    if (!button) return;
    if (auto* binding = button->GetComponent<UIButtonBinding>()) button->transform()->SetLocalScale(binding->LocalScale);
}

void UIExtensions::SetEnable(engine::Button* button, bool enable) {
    if (!button) return;
    const float alpha = enable ? 1.0f : 0.5f;
    // Start and end opacity are equal and the time is 0, so this sets the value rather than fading
    // to it.
    BaseLib::UIExtensions::DoFade(button->transform(), alpha, alpha, 0);
    button->SetInteractable(enable);
}

// ---- materials ----

void UIExtensions::SetMaterial(engine::GameObject* go, std::string_view materialName) {
    UseMaterial(go, materialName.empty() ? nullptr : FindMaterial(materialName));
}

void UIExtensions::UseMaterial(engine::GameObject* go, const std::shared_ptr<engine::Material>& material) {
    if (!go) return;
    // Only Image components are touched; labels keep their material. The look-up is done once, and
    // the same shared material then goes to the whole tree. A null material is passed down as
    // well, which is how grey is taken off.
    if (auto* image = go->GetComponent<engine::Image>()) image->SetMaterial(material);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->ChildCount(); ++i) UseMaterial(t->GetChild(i)->gameObject(), material);
}

void UIExtensions::SetGray(engine::GameObject* go, bool isGray) { SetMaterial(go, isGray ? "Gray" : ""); }

// Timeline: at 0 s the scale is set to 1 and grows to 1.2 while the images take "Alpha"; at 0.1 s
// it shrinks back to 1; at 0.15 s the images take "UIDefault" and the callback runs. The target
// ends at scale 1 and on "UIDefault" whatever it had before.
engine::TweenSequence UIExtensions::DoBink(engine::Transform* target, std::function<void()> callback) {
    if (!target) return {};
    engine::Ref<engine::Transform> t(target);
    engine::TweenSequence seq = engine::Tweens::Sequence();
    seq.LinkTo(*target);
    seq.AppendCallback([t] {
        if (!t) return;
        t->SetLocalScale(engine::Vector3::One());
        engine::TransformTweens::Scale(t.Get(), {1.2f, 1.2f, 1.2f}, 0.1f);
        SetMaterial(t->gameObject(), "Alpha");
    });
    // The scale tween is started by the callback and is not part of the sequence, so this interval
    // must match its length. The 0.05 s pair below follows the same rule.
    seq.AppendInterval(0.1f);
    seq.AppendCallback([t] {
        if (t) engine::TransformTweens::Scale(t.Get(), engine::Vector3::One(), 0.05f);
    });
    seq.AppendInterval(0.05f);
    seq.AppendCallback([t, cb = std::move(callback)] {
        if (t) SetMaterial(t->gameObject(), "UIDefault");
        if (cb) cb();
    });
    return seq;
}

void UIExtensions::ResetBink(engine::Transform* target) {
    // Only the material is put back; the scale is not touched.
    if (target) SetMaterial(target->gameObject(), "UIDefault");
}

// ---- counters ----

void UIExtensions::SetNumberText(NumberText numberText) { NumberTextSlot() = std::move(numberText); }

std::string UIExtensions::NumberToText(int64_t value) {
    const NumberText& f = NumberTextSlot();
    return f ? f(value) : std::to_string(value);
}

std::string UIExtensions::FormatG(float value, int digits) {
    // Infinity and NaN have no 'E' in their text, so they must leave before the exponent is
    // parsed.
    if (!std::isfinite(value)) return fmt::format("{}", value);
    if (value == 0) return "0";
    if (digits < 1) digits = 1;
    // `digits` significant digits; fixed notation for exponents -5 .. digits - 1, else d.ddE+XX.
    const std::string sci = fmt::format("{:.{}E}", value, digits - 1);  // "-1.23E+02"
    // The exponent is taken from the rounded text, so rounding up to the next power of ten is
    // counted. 9.96 with 2 digits becomes "1.0E+01", exponent 1, and prints as "10".
    const size_t e = sci.find('E');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    auto trimZeros = [](std::string t) {
        // Zeros are cut only after a decimal point, so "100" keeps its own while "0.50" becomes
        // "0.5". The point also stops the loop before it can empty the string.
        if (t.find('.') != std::string::npos) {
            while (t.back() == '0') t.pop_back();
            if (t.back() == '.') t.pop_back();
        }
        return t;
    };
    if (exponent >= digits || exponent < -5)
        return fmt::format("{}E{}{:02d}", trimZeros(sci.substr(0, e)), exponent < 0 ? '-' : '+', std::abs(exponent));
    // The decimals are what is left after the digits before the point. 0.5 with 2 digits has
    // exponent -1, so 2 decimals give "0.50", trimmed to "0.5"; 12.345 with 3 digits has exponent
    // 1, so 1 decimal gives "12.3".
    return trimZeros(fmt::format("{:.{}f}", value, std::max(0, digits - 1 - exponent)));
}

std::string UIExtensions::FormatSignedG2(float value) { return "+" + FormatG(value, 2); }

namespace {

// The 20-step count shared by both forms; `show` writes a value into the label.
template <class V>
engine::TweenSequence CountLabel(engine::TextGraphic* label, V target, float duration,
                                 std::function<std::string(V)> show) {
    if (!label) return {};
    auto* counter = label->gameObject()->GetOrAddComponent<UITextCounter>();
    const V old = static_cast<V>(counter->target);
    // Stored before any return, so the next count starts from this target even when the label is
    // set at once or this count is stopped halfway.
    counter->target = static_cast<float>(target);
    counter->running.Kill();  // a new count on the label replaces the one running
    // A duration of 0 is not negative, so it still builds the full sequence, with empty intervals.
    if (duration < 0) {
        if (old >= target) {
            label->SetText(show(target));
            return {};
        }
        duration = 0.4f;
    }
    // From 0 to 100 the increment is 5: nineteen steps show 5 to 95, and the closing callback
    // shows 100.
    const V increment = (target - old) / static_cast<V>(20);
    // Each step's callback is a separate copy of the lambda, so the running value is shared
    // through a pointer for the steps to add up.
    auto running = std::make_shared<V>(old);
    engine::Ref<engine::TextGraphic> text(label);
    engine::TweenSequence seq = engine::Tweens::Sequence();
    seq.LinkTo(*label);
    for (int step = 0; step < 19; ++step) {
        seq.AppendCallback([text, running, increment, show] {
            *running += increment;
            if (text) text->SetText(show(*running));
        });
        seq.AppendInterval(duration / 20);
    }
    // Writes the target itself and not the running sum, so rounding errors from the additions
    // never reach the final text. It comes after nineteen intervals, at 0.38 s of a 0.4 s count.
    seq.AppendCallback([text, target, show] {
        if (text) text->SetText(show(target));
    });
    counter->running = seq;
    return seq;
}

}  // namespace

// The cast for display drops the fraction: counting from 0 to 10 adds 0.5 a step, and the first
// three steps show 0, 1 and 1.
engine::TweenSequence UIExtensions::TweenTextNum(engine::TextGraphic* label, int32_t target, float duration) {
    // The running value is kept as a float, as the count's increments are fractions.
    return CountLabel<float>(label, static_cast<float>(target), duration,
                             [](float v) { return NumberToText(static_cast<int64_t>(v)); });
}

engine::TweenSequence UIExtensions::TweenTextNum(engine::TextGraphic* label, float target, float duration) {
    return CountLabel<float>(label, target, duration, [](float v) { return FormatSignedG2(v); });
}

// ---- date and time ----

void UIExtensions::SetDate(engine::TextGraphic* text, int64_t ms) {
    if (!text) return;
    const auto d = BaseLib::TimeUtil::TimestampToLocal(ms);
    text->SetText(fmt::format("{:04d}-{:02d}-{:02d}", d.year, d.month, d.day));
}

void UIExtensions::SetTime(engine::TextGraphic* text, int64_t ms) {
    if (!text) return;
    const auto d = BaseLib::TimeUtil::TimestampToLocal(ms);
    // Two-digit padding keeps the width constant: five past seven and nine seconds reads
    // "07:05:09".
    text->SetText(fmt::format("{:02d}:{:02d}:{:02d}", d.hour, d.minute, d.second));
}

void UIExtensions::SetDateTime(engine::TextGraphic* text, int64_t ms) {
    if (!text) return;
    const auto d = BaseLib::TimeUtil::TimestampToLocal(ms);
    text->SetText(fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", d.year, d.month, d.day, d.hour, d.minute,
                              d.second));
}

// ---- localised texts ----

void UIExtensions::SetLanguageID(engine::TextGraphic* text, int32_t languageId, std::optional<engine::Args> args) {
    if (!text) return;
    BaseLib::LocationText* label = nullptr;
    auto& lm = BaseLib::LocationManager::Instance();
    // The localised label is found through the text's hash code. A text with no label registered
    // there is left as it is.
    if (lm.TodoGetLocationTextByHashCode(BaseLib::LocationManager::HashCodeOf(text), label) && label)
        label->SetLanguageID(languageId, std::move(args));
}

void UIExtensions::SetLanguageIDByExtContent(engine::TextGraphic* text, int32_t languageId, std::string ext) {
    SetLanguageID(text, languageId, engine::MakeArgs(std::move(ext)));
}

// ---- colours ----

engine::Color UIExtensions::ColorFromHex(std::string_view hex) {
    engine::Color c;
    // A string without '#' is turned away before the parser sees it. The copy into std::string
    // supplies the terminating zero that a string_view does not promise.
    if (hex.empty() || hex.front() != '#' || !engine::Color::TryParseHtml(std::string(hex).c_str(), c))
        return engine::Color::Clear();
    return c;
}

void UIExtensions::SetTextColor(engine::GameObject* go, engine::Color color) {
    if (!go) return;
    if (auto* text = go->GetComponent<engine::TextGraphic>()) text->SetColor(color);
}
// A string that does not parse is still applied, as transparent black, here and in the other
// overloads that take a hex string.
void UIExtensions::SetTextColor(engine::GameObject* go, std::string_view hex) { SetTextColor(go, ColorFromHex(hex)); }
void UIExtensions::SetTextColor(engine::TextGraphic* text, engine::Color color) {
    if (text) text->SetColor(color);
}
void UIExtensions::SetTextColor(engine::TextGraphic* text, std::string_view hex) { SetTextColor(text, ColorFromHex(hex)); }

void UIExtensions::SetOutlineColor(engine::GameObject* go, engine::Color color) {
    if (!go) return;
    if (auto* outline = ExactComponent<engine::Outline>(go)) outline->SetEffectColor(color);
}
void UIExtensions::SetOutlineColor(engine::GameObject* go, std::string_view hex) { SetOutlineColor(go, ColorFromHex(hex)); }
void UIExtensions::SetOutlineColor(engine::TextGraphic* text, engine::Color color) {
    if (text) SetOutlineColor(text->gameObject(), color);
}
void UIExtensions::SetOutlineColor(engine::TextGraphic* text, std::string_view hex) {
    SetOutlineColor(text, ColorFromHex(hex));
}

void UIExtensions::SetShadowColor(engine::GameObject* go, engine::Color color) {
    if (!go) return;
    // An object that has an Outline but no plain Shadow is left unchanged.
    if (auto* shadow = ExactComponent<engine::Shadow>(go)) shadow->SetEffectColor(color);
}
void UIExtensions::SetShadowColor(engine::GameObject* go, std::string_view hex) { SetShadowColor(go, ColorFromHex(hex)); }
void UIExtensions::SetShadowColor(engine::TextGraphic* text, engine::Color color) {
    if (text) SetShadowColor(text->gameObject(), color);
}
void UIExtensions::SetShadowColor(engine::TextGraphic* text, std::string_view hex) {
    SetShadowColor(text, ColorFromHex(hex));
}

// ---- layers ----

void UIExtensions::ChangeLayer(engine::Transform* target, std::string_view layerName) {
    BaseLib::UIExtensions::ChangeLayer(target, layerName);
}
void UIExtensions::ChangeLayer(engine::Transform* target, int layer) { BaseLib::UIExtensions::ChangeLayer(target, layer); }
void UIExtensions::ChangeLayer(engine::Transform* target, int layer, bool recursion) {
    BaseLib::UIExtensions::ChangeLayer(target, layer, recursion);
}

// ---- layout and content ----

void UIExtensions::AdapterFullScreen(engine::RectTransform* rect) {
    if (!rect) return;
    const int width = engine::Device::ScreenWidth();
    const int height = engine::Device::ScreenHeight();
    // Compares height / width with 2 in whole numbers. 1080 x 1920 gives 17280 < 19440 and
    // returns; 1080 x 2160 gives 19440 on both sides and is adjusted.
    if (9 * height < 18 * width) return;
    const engine::Rect safe = engine::Device::SafeArea();
    const float H = static_cast<float>(height);
    // Pixel insets, in canvas units.
    const float factor = WindowManager::Instance().GetAdapterFactor();
    // Example with factor 1, height 2400 and a safe area from 60 to 2300: a = 1200 - 1120 = 80, c
    // = 1200 - 1180 = 20, so the top inset d is 100 and the bottom inset a - c is 60.
    const float a = (H * 0.5f - safe.height * 0.5f) * factor;                 // half the unsafe height
    const float c = (H * 0.5f - (safe.yMin() + safe.height * 0.5f)) * factor;  // safe centre below the screen's
    const float d = a + c;                                                     // the top inset
    const engine::Vector2 min = rect->AnchorMin(), max = rect->AnchorMax();
    engine::Vector3 pos = rect->LocalPosition();
    // Both vertical anchors meet at one point, so the rectangle is moved and keeps its size: up by
    // the bottom inset at the lower edge, down by the top inset at the upper edge. One anchored in
    // between stays where it is.
    if (static_cast<double>(max.y) - min.y < 0.001) {
        if (max.y < 0.001) pos.y += a - c;
        if (max.y > 0.999) pos.y -= d;
        rect->SetLocalPosition(pos);
        return;
    }
    if (static_cast<double>(min.x) - min.y < 0.001 && static_cast<double>(max.x) - max.y < 0.001 && min.x < 0.001 &&
        max.x > 0.999) {
        engine::Vector2 size = rect->SizeDelta();
        // 2a is the top and bottom insets together, 160 in the example above. The shift below is
        // half of bottom minus top, (60 - 100) / 2 = -20, which puts a rectangle with a centred
        // pivot on the middle of the safe area.
        size.y -= 2 * a;
        rect->SetSizeDelta(size);
        pos = rect->LocalPosition();
        pos.y += (a - c - d) * 0.5f;
        rect->SetLocalPosition(pos);
    }
}

engine::GameObject* UIExtensions::AddEffect(engine::GameObject* container, const std::string& effectName) {
    if (!container) return nullptr;
    // The old children go before the new effect is loaded, so the container is left empty when the
    // load fails.
    BaseLib::UIExtensions::RemoveAllChildren(container->transform(), true);
    engine::GameObject* effect =
        BaseLib::ResourceManager::ConstructObjSync(BaseLib::ResPathUtils::GetEffectResourcePath(effectName));
    if (!effect) return nullptr;
    engine::Transform* t = effect->transform();
    // The effect is parented without keeping its world placement, and its local scale, position
    // and rotation are then all overwritten, so values it arrived with have no influence.
    t->SetParent(container->transform(), false);
    t->SetLocalScale({100, 100, 100});
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::Identity());
    return effect;
}

void UIExtensions::UseDefaultFont(engine::InputField* input) {
    if (!input || !input->TextComponent()) return;
    const auto& font = BaseLib::LocationManager::Instance().CurrentUseFont();
    // The font is passed by name. When no current font is set, the input keeps the one it has.
    if (font) input->TextComponent()->SetFont(font->Name());
}

}  // namespace Hotfix
