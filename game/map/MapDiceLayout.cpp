/*
 * Turns a die's index into a position by filling one column after another, with RowsPerColumn
 * capping those after the first.
 */
#include "game/map/MapDiceLayout.h"

#include <algorithm>
#include <cmath>

int MapDiceLayout::RowsPerColumn() const {
  const float span = start.y - lowestY;
  // The default lowestY is minus infinity, so the second column never ends.
  if (!std::isfinite(span)) return std::numeric_limits<int>::max();
  return std::max(1, static_cast<int>(std::floor(span / kRowSpacing + 1e-4f)) + 1);
}

eng::Vec2 MapDiceLayout::Place(int i) const {
  const auto at = [this](int column, int row) {
    return eng::Vec2{start.x + kColumnSpacing * static_cast<float>(column), start.y - kRowSpacing * static_cast<float>(row)};
  };
  if (i < kFirstColumn) return at(0, i);
  const int rows = RowsPerColumn();
  const int k = i - kFirstColumn;
  if (k < rows) return at(1, k);
  const int j = k - rows;
  const eng::Vec2 second = at(1, 0);
  // With 5 rows, die 10 has k 6 and j 1: first further column, second row.
  return {second.x + furtherSpacing * static_cast<float>(1 + j / rows), start.y - kRowSpacing * static_cast<float>(j % rows)};
}
