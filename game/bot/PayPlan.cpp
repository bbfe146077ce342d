#include "game/bot/PayPlan.h"

#include <algorithm>

namespace pay_plan {

namespace {

// Whether the rolling dice could fill every colour in `missing`, one die a slot, each die showing
// only a colour among its faces: a matching found by augmenting paths (a handful of slots, at most
// a few dozen dice).
bool RollingCouldPay(const std::vector<int>& missing, const std::vector<std::vector<int>>& rolling) {
  if (missing.size() > rolling.size()) return false;
  std::vector<int> slotOfDie(rolling.size(), -1);
  std::vector<bool> seen;
  auto shows = [&](std::size_t die, int colour) {
    return std::find(rolling[die].begin(), rolling[die].end(), colour) != rolling[die].end();
  };
  auto place = [&](auto&& self, std::size_t slot) -> bool {
    for (std::size_t die = 0; die < rolling.size(); ++die) {
      if (seen[die] || !shows(die, missing[slot])) continue;
      seen[die] = true;
      if (slotOfDie[die] < 0 || self(self, static_cast<std::size_t>(slotOfDie[die]))) {
        slotOfDie[die] = static_cast<int>(slot);
        return true;
      }
    }
    return false;
  };
  for (std::size_t slot = 0; slot < missing.size(); ++slot) {
    seen.assign(rolling.size(), false);
    if (!place(place, slot)) return false;
  }
  return true;
}

}  // namespace

std::optional<Drop> NextDrop(const std::vector<Member>& members, const std::vector<int>& resting,
                             const std::vector<std::vector<int>>& rolling) {
  for (std::size_t m = 0; m < members.size(); ++m) {
    const Member& member = members[m];
    if (!member.usable || member.slots.empty()) continue;
    std::vector<bool> taken(resting.size(), false);
    std::optional<Drop> first;
    std::vector<int> missing;  // open slots the free dice at rest cannot fill
    for (std::size_t s = 0; s < member.slots.size(); ++s) {
      const Slot& slot = member.slots[s];
      if (slot.filled) continue;
      std::size_t d = 0;
      while (d < resting.size() && (taken[d] || resting[d] != slot.colour)) ++d;
      if (d == resting.size()) {
        missing.push_back(slot.colour);
        continue;
      }
      taken[d] = true;
      if (!first) first = Drop{m, s, d};
    }
    if (missing.empty() && first) {
      if (member.waitsForAllDice && !rolling.empty()) return std::nullopt;
      return first;
    }
    if (RollingCouldPay(missing, rolling)) return std::nullopt;  // wait for what they show
  }
  return std::nullopt;
}

}  // namespace pay_plan
