#pragma once
// A die's face summary as the player reads it: the text ("2R1G1B2Y", "2红1绿1蓝2黄") cut at each
// colour, every count drawn with its colour's symbol in front, two counts to a row, beside the
// label's object (the die's centre): to its left or right, `clearance` away, centred in height.
// The whole text stays in `text`.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace eng {
class SpriteRenderer;
class TextLabel;
}  // namespace eng

class FaceSummaryLabel : public eng::Component {
 public:
  // A line's font size: 18 px to the em at 720p (16 is the least that reads at a glance).
  static constexpr float kFontSize = 0.32f;
  static constexpr float kMarkSize = 0.27f;
  static constexpr float kMarkGap = 0.01f;
  static constexpr float kRowHeight = 0.34f;
  static constexpr int kPerRow = 2;
  // Width of one count with its mark: the widest count of its script ("2红", "2紅", "1G") fits.
  static constexpr float SlotWidth(bool isChinese) { return isChinese ? 0.71f : 0.62f; }
  static constexpr float kSlotGap = 0.05f;
  // The widest a summary gets: four colours, two rows.
  static constexpr float MaxWidth(bool isChinese) { return kPerRow * SlotWidth(isChinese) + (kPerRow - 1) * kSlotGap; }

  enum class Side { Left, Right };

  std::string text;      // the summary, whole
  int sortingOrder = 30;
  Side side = Side::Right;
  float clearance = 0;   // from the object to the summary's near edge

  // Lays out the counts of `faces` under the object (once; a second call replaces them).
  void Show(const std::vector<DiceColor>& faces, Lang lang);
  // Dims or restores the marks and the counts together.
  void SetAlpha(float alpha);
  // World size of what Show laid out; (0, 0) with no faces.
  eng::Vec2 size() const { return size_; }
  // The count labels and their marks, in reading order.
  const std::vector<eng::Ref<eng::TextLabel>>& counts() const { return counts_; }
  const std::vector<eng::Ref<eng::SpriteRenderer>>& marks() const { return marks_; }

 private:
  std::vector<eng::Ref<eng::GameObject>> parts_;
  std::vector<eng::Ref<eng::TextLabel>> counts_;
  std::vector<eng::Ref<eng::SpriteRenderer>> marks_;
  eng::Vec2 size_{0, 0};
};
