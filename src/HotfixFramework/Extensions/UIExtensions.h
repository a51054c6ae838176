// Extension operations every screen uses on its UI elements: the press animation and click binding
// of buttons, the disabled look, materials (grey, blink), counters that count a label up or down to
// a number, date and time texts, localised-text ids, text, outline and shadow colours, layers, the
// safe-area adjustment of tall screens, effects under a UI node and the input-field font.
// (The start-up library has a class of the same name; this one builds on it.)
//
// What callers may rely on:
// - A button's binding (its first-bound scale, whether the press animation runs, its click action)
//   lives in a component on the button's object, so it dies with the button; binding a button
//   again restores its first-bound scale and replaces its click action (one action per button).
// - A label's count (TweenTextNum) is kept in a component on the label's object: a new count on the
//   label stops the one running and starts from the target of the last count.
// - Counters show their numbers through the installed number text (SetNumberText): the game's
//   short number form once the game data installs it, plain decimal digits until then.
// - AdapterFullScreen converts the screen's pixel insets into canvas units (WindowManager's adapter
//   factor) before it moves or sizes the rectangle.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"
#include "engine/Support/Args.h"
#include "engine/Tweens/TweenSequence.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Material;
class RectTransform;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Hotfix {

class UIExtensions {
public:
    UIExtensions() = delete;

    // ---- buttons ----
    static void Click(engine::Button* button, std::function<void()> action);
    static void RemoveAllListeners(engine::Button* button);
    static void DisableAnim(engine::Button* button);
    static void ResetScale(engine::Button* button);
    // Opacity 1 (enabled) or 0.5 at once, then the interactable flag.
    static void SetEnable(engine::Button* button, bool enable);
    static constexpr float kPressScale = 0.95f;
    static constexpr float kPressTime = 0.1f;

    // ---- materials ----
    // The material "Materials/<name>" on every image of the object and its descendants; an empty
    // name, or a material that is not there, puts the images back on their default (none).
    static void SetMaterial(engine::GameObject* go, std::string_view materialName);
    static void UseMaterial(engine::GameObject* go, const std::shared_ptr<engine::Material>& material);
    static void SetGray(engine::GameObject* go, bool isGray);
    static engine::TweenSequence DoBink(engine::Transform* target, std::function<void()> callback = {});
    static void ResetBink(engine::Transform* target);

    // ---- counters ----
    // Counts the label from the target of its last count (0 at first) to `target` in 20 steps over
    // `duration`; a negative duration sets a falling or unchanged value at once (returns an inert
    // handle) and counts a rising one over 0.4 s.
    static engine::TweenSequence TweenTextNum(engine::TextGraphic* label, int32_t target, float duration);
    static engine::TweenSequence TweenTextNum(engine::TextGraphic* label, float target, float duration);
    // The text a counter shows for a number.
    using NumberText = std::function<std::string(int64_t)>;
    static void SetNumberText(NumberText numberText);
    static std::string NumberToText(int64_t value);
    // "+" and the value with two significant digits ("+0.5", "+12", "+1.2E+02").
    static std::string FormatSignedG2(float value);
    // The value with `digits` significant digits, as the "G<digits>" number form writes it
    // (12.345 with 3 is "12.3", 0.125 is "0.125", 1234 is "1.23E+03"); "0" for zero.
    static std::string FormatG(float value, int digits);

    // ---- date and time (Unix milliseconds, device-local time) ----
    static void SetDate(engine::TextGraphic* text, int64_t ms);
    static void SetTime(engine::TextGraphic* text, int64_t ms);
    static void SetDateTime(engine::TextGraphic* text, int64_t ms);

    // ---- localised texts ----
    static void SetLanguageID(engine::TextGraphic* text, int32_t languageId,
                              std::optional<engine::Args> args = std::nullopt);
    static void SetLanguageIDByExtContent(engine::TextGraphic* text, int32_t languageId, std::string ext);

    // ---- colours ----
    // "#RRGGBB" or "#RRGGBBAA"; anything else is transparent black.
    static engine::Color ColorFromHex(std::string_view hex);
    static void SetTextColor(engine::GameObject* go, engine::Color color);
    static void SetTextColor(engine::GameObject* go, std::string_view hex);
    static void SetTextColor(engine::TextGraphic* text, engine::Color color);
    static void SetTextColor(engine::TextGraphic* text, std::string_view hex);
    static void SetOutlineColor(engine::GameObject* go, engine::Color color);
    static void SetOutlineColor(engine::GameObject* go, std::string_view hex);
    static void SetOutlineColor(engine::TextGraphic* text, engine::Color color);
    static void SetOutlineColor(engine::TextGraphic* text, std::string_view hex);
    static void SetShadowColor(engine::GameObject* go, engine::Color color);
    static void SetShadowColor(engine::GameObject* go, std::string_view hex);
    static void SetShadowColor(engine::TextGraphic* text, engine::Color color);
    static void SetShadowColor(engine::TextGraphic* text, std::string_view hex);

    // ---- layers ----
    static void ChangeLayer(engine::Transform* target, std::string_view layerName);
    static void ChangeLayer(engine::Transform* target, int layer);
    static void ChangeLayer(engine::Transform* target, int layer, bool recursion);

    // ---- layout and content ----
    // On screens at least twice as tall as wide: keeps a top- or bottom-anchored rectangle out of
    // the unsafe bands, or shrinks a full-width stretched one into the safe area.
    static void AdapterFullScreen(engine::RectTransform* rect);
    // The container's children go back to their pools; the effect "Effect/<name>" is made under it
    // at scale 100. Returns the effect, or nullptr (logged by the resource manager) when it is not
    // there.
    static engine::GameObject* AddEffect(engine::GameObject* container, const std::string& effectName);
    static void UseDefaultFont(engine::InputField* input);
};

}  // namespace Hotfix
