#pragma once
// The enemy side of a BattleScene: enemy dice of a chosen colour, or dice that stay silent so
// the test reports their colours itself, and the enemy turn played to its end.
//
//   BattleScene b(...);
//   b.Start({{enum_cha::Spellsword, 3}});
//   SilentEnemyDice(b);
//   PlayEnemyTurn(b, {DiceColor::Red});   // the enemy acts with one red die
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "game/battle/EnemyCost.h"
#include "game/battle/EnemyDice.h"
#include "game/battle/EnemySkillControl.h"
#include "support/BattleScene.h"

// Every enemy die from now on shows `c`, however it lands.
inline void EnemyDiceShow(BattleScene& b, DiceColor c) {
  eng::Template base = b.enemies().enemyDicePre;
  b.enemies().enemyDicePre = [base, c](eng::GameObject& root) {
    base(root);
    root.GetComponent<battle::EnemyDice>()->list_diceFaces = Faces(c);
  };
}

// Enemy dice from now on are bare objects tagged "silentDie" that never report.
inline void SilentEnemyDice(BattleScene& b) {
  b.enemies().enemyDicePre = [](eng::GameObject& root) { root.tag = "silentDie"; };
}
inline int SilentDiceThrown(BattleScene& b) { return static_cast<int>(b.scene().FindGameObjectsWithTag("silentDie").size()); }

// Ends the party's main phase; one frame later the enemy turn has begun (enemyMain).
inline void EndPartyTurn(BattleScene& b) {
  b.bm().TurnEnd();
  b.game.Step();
}

inline bool BackToParty(BattleScene& b, float seconds = 15) {
  return b.StepUntil([&] { return b.bm().turnState == enum_TurnState::friendMain; }, seconds);
}

// One whole enemy turn with silent dice: `colours` are reported as the dice, then the enemies
// act and the party's next main phase begins.
inline void PlayEnemyTurn(BattleScene& b, const std::vector<DiceColor>& colours) {
  EndPartyTurn(b);
  ASSERT_EQ(b.bm().turnState, enum_TurnState::enemyMain);
  b.enemies().DiceAmount = static_cast<int>(colours.size());
  for (DiceColor c : colours) b.enemies().CheckDice(c);
  ASSERT_TRUE(BackToParty(b)) << "the enemy turn did not end";
}

inline std::vector<enum_CostEle> SlotColours(const battle::Enemy& e) {
  std::vector<enum_CostEle> out;
  for (const auto& slot : e.list_enemyCost)
    if (slot) out.push_back(slot->ele);
  return out;
}
inline int FilledSlots(const battle::Enemy& e) {
  int n = 0;
  for (const auto& slot : e.list_enemyCost) n += slot && slot->state;
  return n;
}
inline std::string DescriptionOf(const battle::Enemy& e) { return e.SkillDes->GetComponentInChildren<eng::TextLabel>()->text; }
