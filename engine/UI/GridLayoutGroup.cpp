/*
 * Arranges the children in a grid of equal cells, reporting the space it needs and then placing
 * them. The horizontal pass runs the base class's pass before it counts the children. Without a
 * fixed row or column count, the vertical pass derives its rows from the rect's current width, so
 * the width has to be settled by then. Placement works out the whole grid on each call but writes
 * just the requested axis.
 */
#include "engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/RectTransform.h"

namespace engine {

namespace {
// Rounds up: 7 children over 3 columns give (7 + 2) / 3 = 3 rows. A divisor of 0 or less returns
// `a`, which avoids a division by zero.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, m_constraintCount);
    } else {
        minColumns = 1;
        // Prefers a grid about as wide as it is high: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = Padding().Horizontal();
    // Each column is counted with one spacing and the surplus one is taken off: 3 columns of 100
    // with spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                          pad + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, m_constraintCount);
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        float width = rectTransform()->GetRect().width;
        // One spacing is added because n columns have n - 1 gaps: an inner width of 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from losing a
        // column that fits exactly.
        int columns = std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + m_spacing.x + 0.001f) /
                                                              (m_cellSize.x + m_spacing.x))));
        minRows = CeilDiv(n, columns);
    }
    const float space = Padding().Vertical() + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCells(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    const Rect r = rt->GetRect();
    const RectOffset pad = Padding();

    int cellsX = 1, cellsY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellsX = m_constraintCount;
        if (n > cellsX) cellsY = CeilDiv(n, cellsX);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellsY = m_constraintCount;
        if (n > cellsY) cellsX = CeilDiv(n, cellsY);
    } else {
        // A step of 0 or less cannot be divided by; the huge count means no limit and is clamped
        // to the children below.
        cellsX = m_cellSize.x + m_spacing.x <= 0
                     ? 1 << 20
                     : std::max(1, static_cast<int>(std::floor((r.width - pad.Horizontal() + m_spacing.x + 0.001f) /
                                                               (m_cellSize.x + m_spacing.x))));
        cellsY = m_cellSize.y + m_spacing.y <= 0
                     ? 1 << 20
                     : std::max(1, static_cast<int>(std::floor((r.height - pad.Vertical() + m_spacing.y + 0.001f) /
                                                               (m_cellSize.y + m_spacing.y))));
    }
    // Odd corner values mirror the columns, values 2 and 3 mirror the rows.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int perMain, actualX, actualY;
    if (m_startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // The block is cut to the cells in use, so alignment works on what is visible: 2 children
        // in 5 possible columns align as 2 columns. `perMain` keeps the uncut count for the index
        // arithmetic.
        actualX = std::clamp(cellsX, 1, std::max(1, n));
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(n, perMain)));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, n));
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(n, perMain)));
    }
    const float requiredX = actualX * m_cellSize.x + (actualX - 1) * m_spacing.x;
    const float requiredY = actualY * m_cellSize.y + (actualY - 1) * m_spacing.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (m_startAxis == Axis::Horizontal) {
            // With 3 per row, child 3 lands in column 0 of row 1; mirrored in a block 3 wide, it
            // moves to column 2.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* c = children[static_cast<size_t>(i)];
        if (axis == 0)
            SetChildAlongAxis(c, 0, startX + (m_cellSize.x + m_spacing.x) * px, m_cellSize.x);
        else
            SetChildAlongAxis(c, 1, startY + (m_cellSize.y + m_spacing.y) * py, m_cellSize.y);
    }
}

}  // namespace engine
