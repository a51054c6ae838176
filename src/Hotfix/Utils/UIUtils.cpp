/*
 * Turns numbers into short display texts and gives UI elements their shared styles, sounds and
 * sizes. NormalizeInteger rounds on integers, reads the result back as a 32-bit float and lets
 * ShortestPlain print it; the coloured and paired variants wrap its output, except NormalRed,
 * which prints the full number. The style functions look up size, colour and distance by
 * enumeration value and write them to the text and its outline. Functions that take an element
 * accept null and then change nothing.
 */
#include "Hotfix/Utils/UIUtils.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "BaseLib/UI/UITouchListener.h"
#include "Hotfix/Sound/SoundManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Outline.h"
#include "engine/UI/Text.h"

namespace Hotfix {

namespace {

// One row of the suffix table. Threshold and exponent describe the same power of ten, so they must
// change together.
struct NumberUnit {
    uint64_t threshold;
    int exponent;  // threshold = 10^exponent
    const char* suffix;
};
// In this order: the largest threshold not above the number wins.
constexpr NumberUnit kNumberUnits[] = {{1000, 3, "K"}, {1000000, 6, "M"}, {1000000000, 9, "G"}};

int DecimalDigits(uint64_t n) {
    // Starts at 1 so that zero counts as one digit.
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// The float in its shortest round-trip digits, written without an exponent ("1.01", "1000",
// "9220000000", "0.5").
std::string ShortestPlain(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    const std::string_view sci(buf, static_cast<size_t>(end - buf));  // "-1.23e+03"
    // The value must be finite: infinity and NaN are written without an exponent to split at.
    const size_t e = sci.find('e');
    std::string digits;
    bool negative = false;
    for (char c : sci.substr(0, e)) {
        if (c == '-') negative = true;
        if (c >= '0' && c <= '9') digits += c;
    }
    // The exponent text keeps its sign, as in "+03" or "-01", which atoi accepts; the temporary
    // string supplies the terminator it needs.
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    // digits d0 d1 d2 ... stand for d0.d1d2... x 10^exponent.
    const int pointAt = exponent + 1;  // digits before the decimal point
    std::string out;
    // For 0.05 the digits are "5" and the exponent is -2, so pointAt is -1 and one zero goes
    // between the point and the 5.
    if (pointAt <= 0) {
        out = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
    } else if (static_cast<size_t>(pointAt) >= digits.size()) {
        // Too few digits to reach the point, so zeros fill the gap: "1" with exponent 3 becomes
        // "1000".
        out = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(pointAt)) + "." + digits.substr(static_cast<size_t>(pointAt));
    }
    // Negative zero loses its sign here and prints as "0".
    return negative && out != "0" ? "-" + out : out;
}

}  // namespace

std::string UIUtils::NormalizeInteger(int64_t number) {
    const char* suffix = "";
    int exponent = 0;
    for (const NumberUnit& unit : kNumberUnits) {
        // The sign is tested first because a negative number cast to uint64_t becomes huge and
        // would pass the thresholds.
        if (number >= 0 && static_cast<uint64_t>(number) >= unit.threshold) {
            suffix = unit.suffix;
            exponent = unit.exponent;
        }
    }
    // Three significant digits, the fourth rounding half away from zero, on the exact decimal value
    // number / 10^exponent: the rounding is done on the integer, before any division.
    const bool negative = number < 0;
    // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude does not
    // fit in an int64_t.
    uint64_t n = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    const int digits = DecimalDigits(n);
    if (digits > 3) {
        uint64_t p = 1;
        for (int i = 0; i < digits - 3; ++i) p *= 10;
        // For 12345, p is 100: 123 remains with a remainder of 45, below 50, so n becomes 12300
        // and prints as "12.3K". Since p is at least 10 here, p / 2 is exact.
        n = (n / p + (n % p >= p / 2 ? 1 : 0)) * p;  // below 2^64: n < 9.3e18 and p <= 1e16
    }
    // The rounded value read back as a 32-bit float, as the short form prints it.
    const std::string exact = std::to_string(n) + "e-" + std::to_string(exponent);
    // Three significant digits are well within a float's precision, so the shortest form gives
    // back the rounded digits without stray ones.
    float value = 0;
    std::from_chars(exact.data(), exact.data() + exact.size(), value);
    // The sign returns only after the magnitude was rounded, which makes halves go away from zero
    // on both sides: -1235 becomes -1240.
    if (negative) value = -value;
    return ShortestPlain(value) + suffix;
}

std::string UIUtils::NormalizeIntegerGroup(int64_t a, int64_t b) { return NormalizeInteger(a) + "/" + NormalizeInteger(b); }

std::string UIUtils::NormalizeIntegerRed(int64_t value) { return "<color=#F45A4B>" + NormalizeInteger(value) + "</color>"; }

std::string UIUtils::NormalizeIntegerGreen(int64_t value) { return "<color=#01FF00>" + NormalizeInteger(value) + "</color>"; }

std::string UIUtils::NormalRed(int64_t value) { return fmt::format("<color=#F45A4B>{0}</color>", value); }

std::string UIUtils::NormalizeIntegerRedGroup(int32_t need, int32_t total) {
    // The need is the first argument but is printed last: need 1500 and total 900 give a red "900"
    // and then "/1.5K". A total equal to the need is green.
    return (total < need ? NormalizeIntegerRed(total) : NormalizeIntegerGreen(total)) + "/" + NormalizeInteger(need);
}

std::string UIUtils::Roma2Cn(int32_t number) {
    static constexpr const char* kWords[] = {"一", "二", "三", "四", "五", "六", "七"};
    // The bounds match the seven entries of kWords and must change with them.
    if (number < 1 || number > 7) return "";
    return kWords[number - 1];
}

const char* UIUtils::SoundName(Sound sound) {
    switch (sound) {
        case Sound::UiError: return "ui/ui_error";
        case Sound::PlotPage: return "ui/ui_plot_page";
        case Sound::Gold: return "ui/coin_get";
        case Sound::Diamond: return "ui/diamond_get";
        case Sound::ItemGet: return "ui/item_get";
        case Sound::Button: return "ui/uiButton";
        case Sound::ButtonDisable: return "ui/ui_button_unclickable";
        case Sound::FunctionConfirm: return "ui/function_confirm";
        case Sound::PageTag: return "ui/function_choose";
        case Sound::MainTag: return "ui/ui_main_tag";
        case Sound::SecondaryWindowOpen: return "ui/setting_open";
        case Sound::SecondaryWindowClose: return "ui/setting_close";
        case Sound::GridExpand: return "ui/battle_grid_takenon";
        case Sound::GridGet: return "ui/grid_get";
        case Sound::TowerEquip: return "ui/tower_equip";
        case Sound::TowerMerge: return "ui/battle_tower_mix";
        case Sound::BattleTowerRefresh: return "ui/battle_tower_refresh";
        case Sound::GameStart: return "ui/gamestart";
        case Sound::RogueSelect: return "ui/rogue_select";
        default: return "";
    }
}

void UIUtils::PlaySound(Sound sound) {
    const char* name = SoundName(sound);
    // An empty name is how SoundName marks silence, so the sound manager is not called for it.
    if (*name) SoundManager::Instance().PlaySound(name, false, false);
}

void UIUtils::SetDialogTitleStyle(engine::Text* text) {
    if (!text) return;
    text->SetFontSize(66);
    text->SetColor(engine::Color::White());
    // Used without a null check because the text is known to be non-null by now.
    engine::Outline* outline = FindOrCreateDecoration(text);
    outline->SetEffectColor(DIALOG_TITLE_OUTLINE_COLOR);
    outline->SetEffectDistance({2, -3});
}

engine::Outline* UIUtils::FindOrCreateDecoration(engine::Component* component) {
    if (!component) return nullptr;
    // Reusing an outline already on the object lets a style be applied repeatedly without stacking
    // effects.
    return component->gameObject()->GetOrAddComponent<engine::Outline>();
}

void UIUtils::SetButtonTextStyle(ButtonColor color, ButtonSize size, engine::Text* text, bool outlineColorOnly) {
    if (!text) return;
    // With outlineColorOnly the text keeps its own font size and colour; the outline's colour and
    // distance are set either way.
    if (!outlineColorOnly) {
        text->SetFontSize(static_cast<float>(GetFontSizeFromButtonSize(size)));
        text->SetColor(engine::Color::White());
    }
    engine::Outline* outline = FindOrCreateDecoration(text);
    outline->SetEffectColor(GetShadowColorFromButtonColor(color));
    outline->SetEffectDistance(GetShadowDistanceFromButtonSize(size));
}

int32_t UIUtils::GetFontSizeFromButtonSize(ButtonSize size) {
    switch (size) {
        case ButtonSize::Large: return 72;
        case ButtonSize::Middle: return 48;
        case ButtonSize::Small: return 36;
        case ButtonSize::Special: return 54;
        // A value outside the enumeration gets the same size as Small.
        default: return 36;
    }
}

engine::Color UIUtils::GetShadowColorFromButtonColor(ButtonColor color) {
    switch (color) {
        case ButtonColor::Gray: return SHADOW_COLOR_BY_GRAY_BUTTON;
        case ButtonColor::Yellow: return SHADOW_COLOR_BY_YELLOW_BUTTON;
        case ButtonColor::Blue: return SHADOW_COLOR_BY_BLUE_BUTTON;
        case ButtonColor::Green: return SHADOW_COLOR_BY_GREEN_BUTTON;
        // Red has no case of its own and shares this result with values outside the enumeration.
        default: return SHADOW_COLOR_BY_RED_BUTTON;
    }
}

engine::Vector2 UIUtils::GetShadowDistanceFromButtonSize(ButtonSize size) {
    switch (size) {
        case ButtonSize::Large: return {2, -3};
        case ButtonSize::Middle: return {2, -2};
        case ButtonSize::Small: return {1, -2};
        // Special lands here, although it does have its own font size above.
        default: return {1, -3};
    }
}

engine::Color UIUtils::CreateColorFromIntRGB(uint32_t rgb) {
    // Reads the bytes as 0xRRGGBB and ignores the top eight bits; alpha is fixed at 1. 0xF45A4B
    // gives 244, 90 and 75, each divided by 255.
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, 1};
}

void UIUtils::SetButtonInteractable(engine::Button* button, bool enable, bool changeGray) {
    (void)changeGray;
    if (!button) return;
    button->SetInteractable(enable);
    // The touch listener is a separate component with its own enabled flag, so it is switched
    // along with the button to keep the two in step.
    if (auto* touch = button->gameObject()->GetComponent<BaseLib::UITouchListener>()) touch->SetEnabled(enable);
}

engine::Vector2 UIUtils::SetImageNativeSize(engine::Image* image, float scale) {
    if (!image || !image->GetSprite()) return {0, 0};
    const engine::Vector2 size = image->GetSprite()->Size();
    // Near 1 the tolerance is about a millionth, so a scale with slight rounding error, such as
    // 1.0000005, still counts as native size.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(scale), 1.0f), std::numeric_limits<float>::denorm_min() * 8);
    if (std::fabs(scale - 1) < tolerance) {
        image->SetNativeSize();
        return size;
    }
    // The cast below is valid only for a rectangle transform, so another kind returns (0, 0) with
    // nothing resized.
    if (!image->transform()->IsRect()) return {0, 0};
    auto* rect = static_cast<engine::RectTransform*>(image->transform());
    const engine::Vector2 scaled{size.x * scale, size.y * scale};
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, scaled.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, scaled.y);
    return scaled;
}

}  // namespace Hotfix
