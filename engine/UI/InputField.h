// A text input field. A press on it selects it and starts editing (IsFocused); while focused, the
// text typed each frame (Input::InputString) is added at the end and Backspace removes the last
// character. Return ends the edit of a single-line field (OnSubmit, then OnEndEdit), Escape ends it
// with the text as it was when the edit began (OnEndEdit with that text), and selecting anything
// else (a press elsewhere) ends it (OnEndEdit).
//
// OnValueChanged gets the new text after every change, typed or set with SetText (not with
// SetTextWithoutNotify). Texts are filtered by the content type (digits and one leading '-' for
// integers, plus one '.' for decimals, letters and digits for alphanumeric or pin) and cut at
// `CharacterLimit` code points (0: no limit). The text component shows the text ('*' per code point
// for passwords and pins); the placeholder is shown while the text is empty.
#pragma once

#include <string>

#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class Graphic;
class TextGraphic;

class InputField : public ComponentT<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { Assign(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int n);
    ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType t);
    LineType GetLineType() const { return m_lineType; }
    void SetLineType(LineType t) { m_lineType = t; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    TextGraphic* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(TextGraphic* t);
    Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* g);

    UIEvent<const std::string&>& OnValueChanged() { return m_onValueChanged; }
    UIEvent<const std::string&>& OnEndEdit() { return m_onEndEdit; }
    UIEvent<const std::string&>& OnSubmit() { return m_onSubmit; }

    bool IsFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Assign(std::string text, bool notify);
    std::string Filter(std::string_view text) const;
    bool Accepts(char32_t cp, const std::string& current) const;
    void UpdateLabel();
    void EndEdit(bool revert, bool submit);

    std::string m_text;
    std::string m_textAtEditStart;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    bool m_readOnly = false;
    bool m_focused = false;
    Ref<TextGraphic> m_textComponent;
    Ref<Graphic> m_placeholder;
    UIEvent<const std::string&> m_onValueChanged;
    UIEvent<const std::string&> m_onEndEdit;
    UIEvent<const std::string&> m_onSubmit;
};

}  // namespace engine
