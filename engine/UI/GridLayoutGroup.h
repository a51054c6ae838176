// Children in a grid of equal cells (`CellSize`, `Spacing` apart), filled from `StartCorner` along
// `StartAxis`. The number of columns (or rows) is fixed by `Constraint`, or with `Flexible` as many
// columns as fit the width (its preferred width is a square-ish grid).
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/UI/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 s) { m_cellSize = s; }
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(Vector2 s) { m_spacing = s; }
    Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner c) { m_startCorner = c; }
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a) { m_startAxis = a; }
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint c) { m_constraint = c; }
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int n) { m_constraintCount = n < 1 ? 1 : n; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    void SetCells(int axis);

    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine
