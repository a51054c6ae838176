/*
 * Edits a string at its end from the keyboard input of each frame and keeps the text and
 * placeholder elements in step with it. Selection and focus drive each other: activating selects
 * the object, being selected activates the field, and losing the selection ends the edit;
 * m_focused stops these calls from going round. Text set from code passes through Assign and
 * Filter, typed text through Update, and both apply Accepts one code point at a time.
 */
#include "engine/UI/InputField.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/TextGraphic.h"
#include "engine/UI/TextMeasure.h"

namespace engine {

namespace {
// Writes 1 to 4 bytes by the size of the code point: U+00E9 takes two, 0xC0 | 3 = 0xC3 and 0x80 |
// 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Steps back over continuation bytes (10xxxxxx) to the lead byte: for 61 C3 A9 the index goes from
// 2 to 1, and the erase leaves 61.
void PopCodePoint(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}
}  // namespace

void InputField::OnEnable() {
    m_focused = false;
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    if (m_focused) EndEdit(false, false);
    Selectable::OnDisable();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    m_textComponent = map.Remap(m_textComponent);
    m_placeholder = map.Remap(m_placeholder);
}

void InputField::SetCharacterLimit(int n) {
    m_characterLimit = n < 0 ? 0 : n;
    // Filters the present text again under the new limit; listeners hear of it only when that
    // changes it.
    Assign(m_text, true);
}

void InputField::SetContentType(ContentType t) {
    m_contentType = t;
    Assign(m_text, true);
}

void InputField::SetTextComponent(TextGraphic* t) {
    m_textComponent = Ref<TextGraphic>(t);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_placeholder = Ref<Graphic>(g);
    UpdateLabel();
}

// `current` is the text accepted so far, so a sign is judged by what stands before it after
// filtering: for integers "a-5" becomes "-5", and "5-" becomes "5".
bool InputField::Accepts(char32_t cp, const std::string& current) const {
    if (cp == '\n' || cp == '\r') return m_lineType == LineType::MultiLineNewline;
    if (cp < 0x20 || cp == 0x7F) return false;
    switch (m_contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(cp) || (cp == '-' && current.empty());
        case ContentType::DecimalNumber:
            return IsDigit(cp) || (cp == '-' && current.empty()) ||
                   (cp == '.' && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(cp) || IsAsciiLetter(cp);
        case ContentType::Pin:
            return IsDigit(cp);
    }
    return true;
}

std::string InputField::Filter(std::string_view text) const {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = TextMeasure::NextCodePoint(text, i);
        if (m_characterLimit > 0 && count >= static_cast<size_t>(m_characterLimit)) break;
        // Refused characters do not count towards the limit.
        if (!Accepts(cp, out)) continue;
        AppendUtf8(out, cp);
        ++count;
    }
    return out;
}

void InputField::Assign(std::string text, bool notify) {
    std::string filtered = Filter(text);
    if (filtered == m_text) {
        // The label is refreshed even for equal text, since a new content type may switch between
        // stars and plain text.
        UpdateLabel();
        return;
    }
    m_text = std::move(filtered);
    UpdateLabel();
    if (notify) m_onValueChanged.Invoke(m_text);
}

void InputField::UpdateLabel() {
    if (TextGraphic* t = m_textComponent.Get()) {
        if (m_contentType == ContentType::Password || m_contentType == ContentType::Pin)
            t->SetText(std::string(TextMeasure::CodePointCount(m_text), '*'));
        else
            t->SetText(m_text);
    }
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField() {
    if (m_focused || m_readOnly || !IsInteractable() || !IsActiveAndEnabled()) return;
    // Set before the selection changes, because OnSelect calls back into this method and must find
    // the edit already begun.
    m_focused = true;
    m_textAtEditStart = m_text;
    if (EventSystem::CurrentSelectedGameObject() != gameObject()) EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (m_focused) EndEdit(false, false);
}

void InputField::EndEdit(bool revert, bool submit) {
    // Cleared before the events go out, so a handler that deactivates the field does not end the
    // edit a second time.
    m_focused = false;
    if (revert) Assign(m_textAtEditStart, true);
    if (submit) m_onSubmit.Invoke(m_text);
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::Update() {
    if (!m_focused) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true, false);
        return;
    }
    std::string text = m_text;
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCodePoint(text);
    const std::string& typed = Input::InputString();
    for (size_t i = 0; i < typed.size();) {
        char32_t cp = TextMeasure::NextCodePoint(typed, i);
        if (m_characterLimit > 0 && TextMeasure::CodePointCount(text) >= static_cast<size_t>(m_characterLimit)) break;
        if (Accepts(cp, text)) AppendUtf8(text, cp);
    }
    if (text != m_text) {
        // Stored directly, as each added character has passed Accepts; a frame's typing gives one
        // OnValueChanged.
        m_text = std::move(text);
        UpdateLabel();
        m_onValueChanged.Invoke(m_text);
    }
    if (Input::GetKeyDown(KeyCode::Return) && m_lineType != LineType::MultiLineNewline) {
        EndEdit(false, true);
        // The edit is already over, so the deselection this causes sends no second OnEndEdit.
        if (EventSystem::CurrentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    }
}

}  // namespace engine
