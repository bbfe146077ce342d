/*
 * Builds a die's colour counts as small child objects, each holding a mark and a text, laid out in
 * rows beside the die. Show reads side, clearance and sortingOrder while building, so set them
 * first; later changes need another Show. The references it stores let SetAlpha fade the parts and
 * the next Show remove them.
 */
#include "game/dice/FaceSummaryLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/ReadableGroup.h"
#include "game/art/Art.h"
#include "game/dice/DieFaces.h"

void FaceSummaryLabel::Show(const std::vector<DiceColor>& faces, Lang lang) {
  // Only the slot objects are destroyed by name, as each mark and text is a child of its slot.
  for (const auto& part : parts_)
    if (part) scene().Destroy(*part);
  parts_.clear();
  counts_.clear();
  marks_.clear();

  const std::vector<FaceSummaryPart> parts = FaceSummaryParts(faces, lang);
  text.clear();
  for (const FaceSummaryPart& part : parts) text += part.text;
  const int n = static_cast<int>(parts.size());
  // Rounds up: 3 counts give (3 + 1) / 2 = 2 rows, and none give 0.
  const int rows = (n + kPerRow - 1) / kPerRow;
  const float slot = SlotWidth(IsChinese(lang));
  // Three counts in Latin script measure 2 x 0.62 + 0.05 = 1.29 wide and 2 x 0.34 = 0.68 high. No
  // counts need their own case, since the formula would give a width of -0.05.
  size_ = n == 0 ? eng::Vec2{0, 0}
                 : eng::Vec2{std::min(n, kPerRow) * slot + (std::min(n, kPerRow) - 1) * kSlotGap, rows * kRowHeight};

  // On a small screen the counts and their marks grow together, from the edge next to the die.
  auto* readable = GetComponent<eng::ReadableGroup>();
  // A repeated Show reuses the group already on the object instead of stacking a second one.
  if (!readable) readable = &gameObject().AddComponent<eng::ReadableGroup>();
  readable->smallestText = kFontSize;
  readable->pivot = {side == Side::Right ? clearance : -clearance, 0};
  readable->areaMin = {side == Side::Right ? clearance : -clearance - size_.x, -size_.y / 2};
  readable->areaMax = {side == Side::Right ? clearance + size_.x : -clearance, size_.y / 2};

  for (int p = 0; p < n; ++p) {
    const int row = p / kPerRow, column = p % kPerRow;
    const int inRow = std::min(kPerRow, n - row * kPerRow);
    // Counted from the die, so a short last row stays next to it.
    const int fromDie = side == Side::Right ? column : inRow - 1 - column;
    const float near = clearance + static_cast<float>(fromDie) * (slot + kSlotGap);
    // Positions are left edges, so on the left side the slot's own width comes off too: the
    // nearest slot starts at -clearance - slot and ends at -clearance.
    const float left = side == Side::Right ? near : -near - slot;
    // Centres the rows on the die: two rows lie at 0.34 - 0.17 = 0.17 and at -0.17.
    const float y = size_.y * 0.5f - kRowHeight * (static_cast<float>(row) + 0.5f);

    eng::GameObject& obj = scene().CreateObject("count", &gameObject());
    obj.transform().SetLocalPosition({left, y, 0});
    eng::GameObject& markObj = scene().CreateObject("mark", &obj);
    markObj.transform().SetLocalPosition({kMarkSize * 0.5f, 0, 0});
    auto& mark = markObj.AddComponent<eng::SpriteRenderer>();
    mark.sprite = Art::ColourMark(parts[p].colour);
    mark.size = {kMarkSize, kMarkSize};
    mark.sortingOrder = sortingOrder;
    eng::GameObject& countObj = scene().CreateObject("text", &obj);
    countObj.transform().SetLocalPosition({kMarkSize + kMarkGap, 0, 0});
    auto& count = countObj.AddComponent<eng::TextLabel>();
    count.text = parts[p].text;
    count.fontSize = kFontSize;
    count.align = eng::TextAlign::Left;
    count.outline = true;  // white on a dark rim reads on every map background
    count.sortingOrder = sortingOrder;
    parts_.emplace_back(obj);
    counts_.emplace_back(count);
    marks_.emplace_back(mark);
  }
}

// The alpha is not stored, so parts built by a later Show do not take it over; call this again
// after Show.
void FaceSummaryLabel::SetAlpha(float alpha) {
  for (const auto& mark : marks_)
    if (mark) mark->SetAlpha(alpha);
  for (const auto& count : counts_)
    if (count) count->color.a = alpha;
}
