/*
 * Writes the chosen preset into the font material of the rich text on the same object. It runs
 * once, in Awake, so the style must be set before then.
 */
#include "BaseLib/UI/TMPStyle.h"

#include "BaseLib/Utils/Logger.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/RichText.h"

namespace BaseLib {

void TMPStyle::Awake() {
    engine::RichText* text = GetComponent<engine::RichText>();
    if (!text) {
        Logger::LogMagenta("TMPStyle: " + gameObject()->Name() + " has no rich text");
        return;
    }
    engine::Material& material = text->FontMaterial();
    switch (style) {
        case Style::Title:
            material.SetFloat(engine::RichText::kOutlineWidth, kTitleOutlineWidth);
            material.SetFloat(engine::RichText::kUnderlayDilate, kTitleUnderlayDilate);
            // Only a spacing of exactly 0 is replaced; a text laid out with 5 keeps 5.
            if (text->CharacterSpacing() == 0) text->SetCharacterSpacing(kTitleCharacterSpacing);
            break;
        case Style::Normal:
            // Zeros are written too, so values the material already held do not show through.
            material.SetFloat(engine::RichText::kOutlineWidth, 0);
            material.SetFloat(engine::RichText::kUnderlayDilate, 1);
            break;
        case Style::None:
            material.SetFloat(engine::RichText::kOutlineWidth, 0);
            material.SetFloat(engine::RichText::kUnderlayDilate, 0);
            break;
    }
}

}  // namespace BaseLib
