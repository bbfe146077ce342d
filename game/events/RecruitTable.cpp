#include "game/events/RecruitTable.h"

#include "game/model/PartyCatalogue.h"
#include "game/model/Texts.h"

namespace node {

std::optional<std::vector<enum_CostEle>> RecruitCosts(enum_cha cha) {
  const PartyRow* row = PartyRowOf(cha);
  if (!row) return std::nullopt;
  // The battle's own list, but one red for the berserker whose battle cost follows the dice.
  return row->cost == PartyCost::RedPerDie ? row->colours.List() : PartyCostList(cha, 0);
}

std::string RecruitDescription(enum_cha cha, Lang lang) {
  const PartyRow* row = PartyRowOf(cha);
  return row ? texts::Say(lang, row->recruit) : "";
}

int RecruitAttack(enum_cha cha) {
  const PartyRow* row = PartyRowOf(cha);
  return row ? row->recruitAttack : 0;
}

}  // namespace node
