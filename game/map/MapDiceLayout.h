#pragma once
// Where map die i lies beside the map. The rule: the first four in a column down from `start`,
// 1.2 apart; every later one in a second column 1.35 to the right, running on down (the ninth
// below the eighth, never on the fifth). A die the rule would put below `lowestY` (where it
// would leave the field) starts a further column instead, `furtherSpacing` on, from the top row
// down. The first column shows its summaries on its left, the others on their right, so the
// two columns of the rule share the strip between them with none.
#include <limits>

#include "engine/core/Math.h"

struct MapDiceLayout {
  static constexpr float kColumnSpacing = 1.35f;
  static constexpr float kRowSpacing = 1.2f;
  static constexpr int kFirstColumn = 4;

  eng::Vec2 start{0, 0};
  float lowestY = -std::numeric_limits<float>::infinity();
  float furtherSpacing = kColumnSpacing;

  eng::Vec2 Place(int i) const;
  static bool SummaryOnLeft(int i) { return i < kFirstColumn; }
  // Rows a column holds above lowestY (at least one).
  int RowsPerColumn() const;
};
