// GameManager's half of the save file: which keys hold which part of the roster, written at the
// start of every map and read back when the game scene opens.
#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "engine/app/App.h"
#include "engine/save/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveKeys.h"
#include "game/model/TeamManager.h"

namespace {

constexpr auto kMemberKeys = savekeys::kMembers;
constexpr auto kAttackKeys = savekeys::kAttacks;
constexpr int kFaces = 6;
constexpr int kColours = 4;

std::string DiceKey(size_t die, int face) { return savekeys::Dice(die, face); }

}  // namespace

void GameManager::SaveData() {
  auto* team = GetComponent<battle::TeamManager>();
  assert(team && "the roster lives on the manager object");
  eng::SaveStore& save = eng::App::current().save();

  save.SaveInt(savekeys::kMapLevel, mapLevel);
  for (size_t k = 0; k < kMemberKeys.size() && k < team->list_TeamCha.size(); ++k) {
    save.SaveEnum(kMemberKeys[k], team->list_TeamCha[k]->cha);
    save.SaveInt(kAttackKeys[k], team->list_TeamCha[k]->Attack);
  }
  assert(team->list_dice.size() <= battle::TeamManager::kMaxDice);
  size_t dice = std::min<size_t>(team->list_dice.size(), battle::TeamManager::kMaxDice);
  for (size_t i = 0; i < dice; ++i)
    for (int j = 0; j < kFaces; ++j) save.SaveEnum(DiceKey(i, j), team->list_dice[i]->list_diceColor[j]);
  save.SaveInt(savekeys::kDeadDiceAmount, DeadDiceAmount);
  save.SaveInt(savekeys::kTeamHp, team->teamHp);
}

void GameManager::LoadData() {
  auto* team = GetComponent<battle::TeamManager>();
  assert(team && "TeamManager must be added before GameManager: its random dice come first");
  const eng::SaveStore& save = eng::App::current().save();

  // A value that would index past a table (map level, character, face colour) is not used: the
  // scene's value stays, and the store says so in one line on stderr.
  if (save.HasKey(savekeys::kMapLevel)) mapLevel = save.LoadInt(savekeys::kMapLevel, mapLevel, 0, kEndingMapLevel);

  // Only "firCha" is tested: the eight member keys are always written together.
  if (save.HasKey("firCha")) {
    for (size_t k = 0; k < kMemberKeys.size() && k < team->list_TeamCha.size(); ++k) {
      battle::Cha& member = *team->list_TeamCha[k];
      member.cha = save.LoadEnum(kMemberKeys[k], member.cha, kPartyCharacterCount);
      member.Attack = save.LoadInt(kAttackKeys[k], member.Attack);
    }
  }

  // Treasure events append dice, so a save may hold more than the starting roster: each extra
  // saved die gets a new record, and the roster ends up holding exactly the saved dice in order.
  // Keys past the eighth die are not read.
  for (size_t i = 0; i < battle::TeamManager::kMaxDice && save.HasKey(DiceKey(i, 0)); ++i) {
    if (i == team->list_dice.size()) team->list_dice.push_back(std::make_shared<battle::Dice>());
    std::vector<DiceColor>& faces = team->list_dice[i]->list_diceColor;  // written in place
    for (int j = 0; j < kFaces; ++j)
      faces[j] = static_cast<DiceColor>(save.LoadInt(DiceKey(i, j), ToInt(faces[j]), 0, kColours - 1));
    // Read once after every restored die, and not at all without dice.
    if (save.HasKey(savekeys::kDeadDiceAmount)) DeadDiceAmount = save.LoadInt(savekeys::kDeadDiceAmount, DeadDiceAmount);
  }

  if (save.HasKey(savekeys::kTeamHp)) team->teamHp = save.LoadInt(savekeys::kTeamHp, team->teamHp);
}
