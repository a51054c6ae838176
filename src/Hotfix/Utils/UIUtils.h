// Small static helpers of the game's screens: the short number form of every counter, hit-point
// label and price (NormalizeInteger and its coloured variants), the named UI sounds, the text style
// of dialog titles and buttons, image sizing and Chinese number words.
//
// What callers may rely on:
// - NormalizeInteger keeps at most three significant digits, rounded half away from zero on the
//   exact decimal value, with the suffix of the largest of 1000 "K", 1,000,000 "M" and
//   1,000,000,000 "G" that is not above the number: 1234 -> "1.23K", 999,500 -> "1000K" (the
//   rounding reaches 1000 before the next suffix applies), -1234 -> "-1230" (negative numbers take
//   no suffix). The text never uses exponent notation and does not depend on the locale.
// - PlaySound plays nothing for None, WindowOpen, WindowClose or a value outside the enumeration.
// Main thread only (PlaySound and the styles touch the sound manager and UI elements).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Math/Math.h"

namespace engine {
class Button;
class Component;
class Image;
class Outline;
class Text;
}  // namespace engine

namespace Hotfix {

class UIUtils {
public:
    UIUtils() = delete;

    enum class ButtonColor : int32_t { Gray = 0, Yellow = 1, Blue = 2, Green = 3, Red = 4 };
    enum class ButtonSize : int32_t { Large = 0, Middle = 1, Small = 2, Special = 3 };
    enum class Sound : int32_t {
        None = 0,
        UiError = 1,
        PlotPage = 2,
        Gold = 3,
        Diamond = 4,
        ItemGet = 5,
        Button = 6,
        ButtonDisable = 7,
        FunctionConfirm = 8,
        PageTag = 9,
        MainTag = 10,
        WindowOpen = 11,
        WindowClose = 12,
        SecondaryWindowOpen = 13,
        SecondaryWindowClose = 14,
        GridExpand = 15,
        GridGet = 16,
        TowerEquip = 17,
        TowerMerge = 18,
        BattleTowerRefresh = 19,
        GameStart = 20,
        RogueSelect = 21,
    };

    static constexpr engine::Color DIALOG_TITLE_OUTLINE_COLOR{36 / 255.0f, 74 / 255.0f, 98 / 255.0f, 1};
    static constexpr engine::Color SHADOW_COLOR_BY_GRAY_BUTTON{61 / 255.0f, 61 / 255.0f, 61 / 255.0f, 1};
    static constexpr engine::Color SHADOW_COLOR_BY_YELLOW_BUTTON{99 / 255.0f, 88 / 255.0f, 35 / 255.0f, 1};
    static constexpr engine::Color SHADOW_COLOR_BY_BLUE_BUTTON{41 / 255.0f, 81 / 255.0f, 96 / 255.0f, 1};
    static constexpr engine::Color SHADOW_COLOR_BY_GREEN_BUTTON{62 / 255.0f, 97 / 255.0f, 33 / 255.0f, 1};
    static constexpr engine::Color SHADOW_COLOR_BY_RED_BUTTON{93 / 255.0f, 40 / 255.0f, 38 / 255.0f, 1};

    // ---- number texts ----
    static std::string NormalizeInteger(int64_t number);
    // NormalizeInteger(a) + "/" + NormalizeInteger(b).
    static std::string NormalizeIntegerGroup(int64_t a, int64_t b);
    static std::string NormalizeIntegerRed(int64_t value);
    static std::string NormalizeIntegerGreen(int64_t value);
    // The plain decimal number in red.
    static std::string NormalRed(int64_t value);
    // The total in red while it is below the need, else in green; then "/" and the need.
    static std::string NormalizeIntegerRedGroup(int32_t need, int32_t total);
    // "一" .. "七" for 1 .. 7; the empty string for any other number.
    static std::string Roma2Cn(int32_t number);

    // ---- sounds ----
    // The sound name of a UI sound; empty for the values that play nothing.
    static const char* SoundName(Sound sound);
    static void PlaySound(Sound sound);

    // ---- styles ----
    static void SetDialogTitleStyle(engine::Text* text);
    // The outline effect on the component's object, added when it has none; nullptr for nullptr.
    static engine::Outline* FindOrCreateDecoration(engine::Component* component);
    static void SetButtonTextStyle(ButtonColor color, ButtonSize size, engine::Text* text, bool outlineColorOnly);
    static int32_t GetFontSizeFromButtonSize(ButtonSize size);
    static engine::Color GetShadowColorFromButtonColor(ButtonColor color);
    static engine::Vector2 GetShadowDistanceFromButtonSize(ButtonSize size);
    static engine::Color CreateColorFromIntRGB(uint32_t rgb);
    // The button's interactable flag and the enabled flag of its touch listener (when it has one);
    // `changeGray` has no effect.
    static void SetButtonInteractable(engine::Button* button, bool enable, bool changeGray);
    // At scale 1 the image takes its sprite's native size; otherwise its rectangle becomes the
    // sprite's size times `scale` (current anchors kept). Returns the size given; (0, 0) and
    // nothing changed without an image or a sprite.
    static engine::Vector2 SetImageNativeSize(engine::Image* image, float scale);
};

}  // namespace Hotfix
