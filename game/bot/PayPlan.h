#pragma once
// Which die the bot pays with next, on plain data so the rule can be tried on any table.
//
// Members come in the bot's order (the one dealing most first); the first whose open slots the
// free dice at rest fill in full is paid, one die at a time. While some dice still roll, a drop is
// made only when it is the drop the bot would make once every die is read: no member ranked above
// it can still be paid by what the rolling dice may show. Paying as dice land thus plays as
// waiting for them all would, only sooner. A member whose skill acts on every thrown die is paid
// only once none rolls.
#include <cstddef>
#include <optional>
#include <vector>

namespace pay_plan {

struct Slot {
  int colour;   // enum_CostEle as an int; one no die shows (Gray) is never paid
  bool filled;  // a die sits on it already
};

struct Member {
  std::vector<Slot> slots;
  bool usable = true;  // every slot can take a die (none hidden or gone)
  // Its skill acts on every thrown die, so paid in full only once none rolls: the rolling dice
  // would land with faces of their own instead.
  bool waitsForAllDice = false;
};

struct Drop {
  std::size_t member, slot, die;  // die: index into `resting`
};

// `resting`: the up-face colour of each free die at rest. `rolling`: for each die still rolling,
// the colours among its faces. Nothing is returned when no member can be paid now, or when one
// ranked above every payable member may still be paid by the rolling dice, or the member to pay
// waits for all dice (then: wait).
std::optional<Drop> NextDrop(const std::vector<Member>& members, const std::vector<int>& resting,
                             const std::vector<std::vector<int>>& rolling);

}  // namespace pay_plan
