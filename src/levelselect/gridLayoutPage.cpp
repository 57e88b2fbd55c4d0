// Cell positions of a page's buttons.
#include "gridLayoutPage.hpp"

#include <algorithm>

// Turns each child's index into a row and column and writes its local x and y, leaving z alone;
// columns and rows below 1 count as 1, which also keeps the division valid.
void gridLayoutPage::arrange() {
    const int cols = std::max(columns, 1);
    const int rowCount = std::max(rows, 1);
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    const auto& children = gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        const int r = static_cast<int>(i) / cols, c = static_cast<int>(i) % cols;
        pl::GameObject* ch = children[i];
        // With 3 columns and a step of 110, x is -110, 0 and 110.
        ch->localPosition.x = (c - (cols - 1) * 0.5f) * stepX;
        ch->localPosition.y = ((rowCount - 1) * 0.5f - r) * stepY;
    }
}
