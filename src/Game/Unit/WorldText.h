// A text shown in the battle world (the hit-point numbers over fighters): its text and draw order.
// Headless, nothing is drawn; the text is what a renderer would show.
#pragma once

#include <string>

#include "engine/Core/ComponentT.h"

namespace Game {

class WorldText : public engine::ComponentT<WorldText> {
public:
    WorldText() = default;
    WorldText(const WorldText&) = default;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
    std::string m_text;
    int m_sortingOrder = 0;
};

}  // namespace Game
