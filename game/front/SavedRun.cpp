/*
 * Reads from a save the few values the title shows and puts them into one line of text. Each value
 * has its own fallback, so a missing key changes that value alone.
 */
#include "game/front/SavedRun.h"

#include "engine/save/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveKeys.h"
#include "game/model/GameData.h"
#include "game/model/TeamManager.h"
#include "game/model/Texts.h"

SavedRun ReadSavedRun(const eng::SaveStore& save) {
  const GameData& data = Data();
  SavedRun run;
  // The last map a save can hold is the eighth; a save of the eighth won continues into the ending.
  int saved = save.LoadInt(savekeys::kMapLevel, 0, 0, GameManager::kEndingMapLevel - 1);
  // A saved 0 gives map 1 and a saved 3 gives map 4; the highest value stays where it is instead
  // of reaching the ending's number.
  run.map = std::min(saved + 1, GameManager::kEndingMapLevel - 1);
  for (size_t k = 0; k < savekeys::kMembers.size(); ++k) {
    // The list gets one entry for each member key, even when the data file's roster is shorter.
    enum_cha fallback = k < data.members.size() ? data.members[k].cha : enum_cha::Spellsword;
    run.members.push_back(save.HasKey(savekeys::kMembers[k])
                              ? save.LoadEnum(savekeys::kMembers[k], fallback, kPartyCharacterCount)
                              : fallback);
  }
  run.teamHp = save.LoadInt(savekeys::kTeamHp, data.teamHp);
  // Dice are counted up to the first gap: with keys for dice 0, 1 and 3 the count is 2.
  int dice = 0;
  while (dice < battle::TeamManager::kMaxDice && save.HasKey(savekeys::Dice(static_cast<size_t>(dice), 0))) ++dice;
  run.dice = dice > 0 ? dice : data.startingDice;
  return run;
}

std::string SavedRunLine(const SavedRun& run, Lang lang) {
  return texts::Say(lang, run.dice == 1 ? "saved.dice.one" : "saved.dice.other",
                    {{"map", std::to_string(run.map)}, {"hp", std::to_string(run.teamHp)}, {"dice", std::to_string(run.dice)}});
}
