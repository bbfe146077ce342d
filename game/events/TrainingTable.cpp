/*
 * Reads a character's training gain and card line from its catalogue row, or gives a default gain
 * and empty text without one.
 */
#include "game/events/TrainingTable.h"

#include "game/model/Texts.h"

namespace node {

TrainingEffect TrainingEffectOf(enum_cha cha) {
  const PartyRow* row = PartyRowOf(cha);
  return row ? row->training : TrainingEffect{};
}

std::string TrainingText(enum_cha cha, Lang lang) {
  const PartyRow* row = PartyRowOf(cha);
  return row ? texts::Say(lang, row->trainingLine) : "";
}

}  // namespace node
