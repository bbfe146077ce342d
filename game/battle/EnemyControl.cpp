/*
 * Fills the enemy side when a battle loads and carries out effects aimed at the enemies as a
 * group. A load first stores the level and clears list_enemy, then creates the level's team and
 * sets the dice count for the first enemy turn. Stuns, the stun count and boss growth then work
 * through that list, skipping enemies that are gone.
 */
#include "game/battle/EnemyControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Enemy.h"

namespace battle {

void EnemyControl::Awake() {
  battleManager = GetComponent<BattleManager>();
  if (!battleManager) return;
  battleManager->OnLoadBattle.Subscribe(*this, [this](int l) { LoadBattle(l); });
  // Has to run after LoadBattle, whose clear would otherwise drop the enemies just created.
  battleManager->OnLoadBattle.Subscribe(*this, [this](int l) { CreateEnemy(l); });
}

void EnemyControl::LoadBattle(int l) {
  level = l;
  list_enemy.clear();
}

void EnemyControl::CreateEnemy(int l) {
  BattleManager* bm = battleManager.get();
  if (!bm || l < 0 || l >= static_cast<int>(bm->list_level.size()) || !bm->list_level[l]) return;
  const Level& lv = *bm->list_level[l];
  for (size_t k = 0; k < lv.list_EnemyTeam.size(); ++k) {
    // The first enemy stands at list_chaPos[4]; a missing position gives the origin.
    const size_t place = 4 + k;
    const eng::Vec3 at = place < bm->list_chaPos.size() && bm->list_chaPos[place] ? bm->list_chaPos[place]->transform().position()
                                                                                  : eng::Vec3{};
    eng::GameObject& obj = scene().Instantiate(enemyPre, bm->view.get(), at, eng::Quat::Identity(), "Enemy");
    auto* enemy = obj.GetComponent<Enemy>();
    if (!enemy) continue;
    // Set before SetCha, because building the slots looks up the level's dice count through it.
    enemy->level = l;
    enemy->SetCha(lv.list_EnemyTeam[k].cha, lv.list_EnemyTeam[k].Attack);
    list_enemy.emplace_back(enemy);
  }
  DiceAmount = lv.diceAmount;
}

void EnemyControl::StunEnemy(int amount) {
  std::vector<Enemy*> idle;
  for (const auto& e : list_enemy)
    if (e && e->state == enum_state::idle) idle.push_back(e.get());
  // Picks stay in the list, so an amount of 2 with one idle enemy stuns it twice, rebuilding its
  // slots each time.
  for (int i = 0; i < amount && !idle.empty(); ++i)
    idle[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(idle.size())))]->BeStun();
}

int EnemyControl::GetDizzEnemyCount() const {
  int n = 0;
  for (const auto& e : list_enemy) n += e && e->state == enum_state::dizz;
  return n;
}

void EnemyControl::FriendUseDice(DiceColor diceColor) {
  enum_cha small = enum_cha::Boss_s_R, large = enum_cha::Boss_L_R;
  switch (diceColor) {
    case DiceColor::Red: small = enum_cha::Boss_s_R; large = enum_cha::Boss_L_R; break;
    case DiceColor::Yellow: small = enum_cha::Boss_s_Y; large = enum_cha::Boss_L_Y; break;
    case DiceColor::Green: small = enum_cha::Boss_s_G; large = enum_cha::Boss_L_G; break;
    case DiceColor::Blue: small = enum_cha::Boss_s_B; large = enum_cha::Boss_L_B; break;
  }
  const std::vector<eng::Ref<Enemy>> enemies = list_enemy;
  for (const auto& e : enemies)
    if (e && (e->chaName == small || e->chaName == large)) e->AttackBuff(1);
}

}  // namespace battle
