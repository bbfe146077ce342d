// GameManager's half of the save file: which keys hold which part of the roster, written at the
// start of every map and read back when the game scene opens.
#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/save/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/model/GameData.h"
#include "game/flow/SaveKeys.h"
#include "game/model/TeamManager.h"

namespace {

constexpr auto kMemberKeys = savekeys::kMembers;
constexpr auto kAttackKeys = savekeys::kAttacks;
constexpr int kFaces = 6;
constexpr int kColours = 4;
// Far more dice than treasure can give in a run; only there so a damaged file cannot make the
// loader read forever.
constexpr size_t kMaxSavedDice = 99;

std::string DiceKey(size_t die, int face) { return savekeys::Dice(die, face); }

// What a save file holds of the party, read and checked before any of it is used.
struct SavedParty {
  std::optional<int> mapLevel;
  std::optional<std::array<battle::Cha, 4>> members;
  std::vector<std::array<DiceColor, kFaces>> dice;
  std::optional<int> deadDiceAmount, teamHp;
};

// Reads one int key into `out` when it exists; a value outside [lo, hi] is the answer's problem.
std::optional<std::string> ReadInt(const eng::SaveStore& save, const char* key, int lo, int hi, std::optional<int>& out) {
  if (!save.HasKey(key)) return std::nullopt;
  int v = save.LoadInt(key, lo - 1);
  if (v < lo || v > hi)
    return std::string(key) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
  out = v;
  return std::nullopt;
}

// Every value is checked against what a run can produce; the first one outside names the
// problem, and the file counts as corrupt.
std::optional<std::string> ReadSavedParty(const eng::SaveStore& save, SavedParty& out) {
  out = {};
  // Saved at the start of map level + 1, so the last map (8) was started from level 7; 8 is
  // written as the last map is won, a moment before the ending deletes the save.
  if (auto bad = ReadInt(save, savekeys::kMapLevel, 0, GameManager::kEndingMapLevel - 1, out.mapLevel)) return bad;
  // Only "firCha" is tested: the eight member keys are always written together.
  if (save.HasKey(kMemberKeys[0])) {
    std::array<battle::Cha, 4> members;
    for (size_t k = 0; k < kMemberKeys.size(); ++k) {
      std::optional<int> cha, attack;
      if (auto bad = ReadInt(save, kMemberKeys[k], 0, kPartyCharacterCount - 1, cha)) return bad;
      if (auto bad = ReadInt(save, kAttackKeys[k], 0, 2 * kMaxAttack, attack)) return bad;
      if (!cha || !attack) return std::string(cha ? kAttackKeys[k] : kMemberKeys[k]) + " is missing";
      members[k] = {static_cast<enum_cha>(*cha), *attack};
    }
    out.members = members;
  }
  for (size_t i = 0; save.HasKey(DiceKey(i, 0)); ++i) {
    if (i == kMaxSavedDice) return "more than " + std::to_string(kMaxSavedDice) + " dice";
    std::array<DiceColor, kFaces> faces;
    for (int j = 0; j < kFaces; ++j) {
      std::optional<int> colour;
      if (auto bad = ReadInt(save, DiceKey(i, j).c_str(), 0, kColours - 1, colour)) return bad;
      if (!colour) return DiceKey(i, j) + " is missing";
      faces[j] = static_cast<DiceColor>(*colour);
    }
    out.dice.push_back(faces);
  }
  // The revival game only ever loses dice.
  if (auto bad = ReadInt(save, savekeys::kDeadDiceAmount, 1, Data().deadDiceAmount, out.deadDiceAmount)) return bad;
  if (auto bad = ReadInt(save, savekeys::kTeamHp, 1, 2 * kMaxTeamHp, out.teamHp)) return bad;
  return std::nullopt;
}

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
  // Every die the party holds: treasure can give more than any fixed number.
  assert(team->list_dice.size() <= kMaxSavedDice);
  for (size_t i = 0; i < team->list_dice.size(); ++i)
    for (int j = 0; j < kFaces; ++j) save.SaveEnum(DiceKey(i, j), team->list_dice[i]->list_diceColor[j]);
  save.SaveInt(savekeys::kDeadDiceAmount, DeadDiceAmount);
  save.SaveInt(savekeys::kTeamHp, team->teamHp);
  nodesEnteredAtSave_ = nodesEntered_;
}

void GameManager::LoadData() {
  auto* team = GetComponent<battle::TeamManager>();
  assert(team && "TeamManager must be added before GameManager: its random dice come first");
  eng::SaveStore& save = eng::App::current().save();

  // A file with a value no run makes is corrupt: the store moves it aside and offers the backup,
  // which is checked in turn. With neither, the run starts fresh.
  SavedParty saved;
  while (auto problem = ReadSavedParty(save, saved)) {
    if (!save.RejectLoaded(*problem)) {
      saved = {};
      break;
    }
  }

  if (saved.mapLevel) mapLevel = *saved.mapLevel;
  continuesIntoEnding_ = mapLevel == kEndingMapLevel - 1;
  if (saved.members)
    for (size_t k = 0; k < saved.members->size() && k < team->list_TeamCha.size(); ++k) *team->list_TeamCha[k] = (*saved.members)[k];
  // Treasure events append dice, so a save may hold more than the starting roster: each extra
  // saved die gets a new record, and the roster ends up holding exactly the saved dice in order.
  for (size_t i = 0; i < saved.dice.size(); ++i) {
    if (i == team->list_dice.size()) team->list_dice.push_back(std::make_shared<battle::Dice>());
    std::vector<DiceColor>& faces = team->list_dice[i]->list_diceColor;  // written in place
    faces.assign(saved.dice[i].begin(), saved.dice[i].end());
  }
  // Read only together with restored dice, as it is written with them.
  if (!saved.dice.empty() && saved.deadDiceAmount) DeadDiceAmount = *saved.deadDiceAmount;
  if (saved.teamHp) team->teamHp = *saved.teamHp;
}
