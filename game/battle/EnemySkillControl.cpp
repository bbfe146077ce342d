/*
 * Carries out what an enemy does when it acts, leaving slot lists and description texts to the
 * catalogue. StartEnemySkill triggers the animation and hides elseObj; EnemySkill then picks one
 * skill function by the enemy's identity, and EnemySkillEnd brings elseObj back and returns
 * control to the Enemy. Effects that outlast the blow travel through skillVal, whose meaning
 * depends on the identity: SetEnemyCostList, Update and enemyTurnStart each read it later. Damage,
 * stuns and gains go through the battle and enemy controllers on the manager object, looked up at
 * each use.
 */
#include "game/battle/EnemySkillControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Character.h"
#include "game/battle/DiceController.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/flow/GameManager.h"
#include "game/model/EnemyCatalogue.h"
#include "game/model/Level.h"

namespace battle {

namespace {
// An identity without a catalogue row counts as not large.
bool IsLargeBoss(enum_cha c) {
  const enemy_catalogue::Row* row = enemy_catalogue::RowOf(c);
  return row && row->boss == enemy_catalogue::Boss::Large;
}
}  // namespace

void EnemySkillControl::Awake() {
  gameManager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  RegisterOperation("EnemySkill", [this] { EnemySkill(); });
  RegisterOperation("EnemySkillEnd", [this] { EnemySkillEnd(); });
}

Enemy* EnemySkillControl::Me() const { return GetComponent<Enemy>(); }
BattleManager* EnemySkillControl::Battle() const { return gameManager ? gameManager->GetComponent<BattleManager>() : nullptr; }
EnemyControl* EnemySkillControl::Enemies() const { return gameManager ? gameManager->GetComponent<EnemyControl>() : nullptr; }

void EnemySkillControl::Start() {
  // Its first slot list, made at creation, already holds one green.
  if (Enemy* me = Me(); me && me->chaName == enum_cha::Stalker) skillVal = 1;
}

void EnemySkillControl::Update() {
  Enemy* me = Me();
  BattleManager* bm = Battle();
  if (!me || !bm || me->chaName != enum_cha::Conjurer) return;
  bool taken = false;
  // Runs until the debt is paid or the dice run out. With skillVal 2 and one unthrown die, that
  // die goes and skillVal stays 1, so the rest is taken as soon as another die is listed in
  // friendMain.
  while (skillVal >= 1 && bm->turnState == enum_TurnState::friendMain && !bm->list_unusedDice.empty()) {
    const int pick = eng::Random::Range(0, static_cast<int>(bm->list_unusedDice.size()));
    // A copy, not a reference: the erase below shifts the list's elements.
    const eng::Ref<eng::GameObject> obj = bm->list_unusedDice[static_cast<size_t>(pick)];
    bm->list_unusedDice.erase(bm->list_unusedDice.begin() + pick);
    if (auto* die = obj ? obj->GetComponent<DiceController>() : nullptr; die && !die->hasDestory) {
      die->hasDestory = true;
      scene().Destroy(*obj);
    }
    // Counted even when the entry was empty or its die already marked, so each pass shrinks both
    // the list and the debt.
    --skillVal;
    taken = true;
  }
  // A berserker asks one red per die on the field: the dice taken are no longer there to pay.
  if (taken)
    for (const auto& c : std::vector<eng::Ref<Character>>(bm->list_FriendCha))
      if (c && c->chaName == enum_cha::Berserker) c->SetCost();
}

// Without an enemy, a battle or a valid level, the level's dice count goes in as 0. The result
// follows skillVal, so a list made earlier is out of date once skillVal changes.
std::optional<std::vector<enum_CostEle>> EnemySkillControl::SetEnemyCostList(enum_cha cha) const {
  int levelDice = 0;
  if (const Enemy* me = Me(); me && Battle()) {
    const auto& levels = Battle()->list_level;
    if (me->level >= 0 && me->level < static_cast<int>(levels.size()) && levels[static_cast<size_t>(me->level)])
      levelDice = levels[static_cast<size_t>(me->level)]->diceAmount;
  }
  return enemy_catalogue::CostList(cha, skillVal, levelDice);
}

Lang EnemySkillControl::Language() const {
  const GameManager* game = gameManager ? gameManager->GetComponent<GameManager>() : nullptr;
  return game ? game->lang : Lang::en;
}

std::optional<std::string> EnemySkillControl::SetEnemyChaDes(enum_cha cha) const { return enemy_catalogue::Description(cha, Language()); }

void EnemySkillControl::StartEnemySkill() {
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetTrigger("enemy");
  if (elseObj) elseObj->SetActive(false);
}

void EnemySkillControl::HurtParty(int damage) {
  if (BattleManager* bm = Battle()) bm->UnderDamage(false, damage);
}

// Walks a copy of the list, the acting enemy included if it is listed. With onlyWithAttack, an
// enemy of attack 0 gains nothing; without it, that enemy gets the 2 as well.
void EnemySkillControl::BuffEnemies(bool onlyWithAttack) {
  EnemyControl* ec = Enemies();
  if (!ec) return;
  const std::vector<eng::Ref<Enemy>> enemies = ec->list_enemy;
  for (const auto& e : enemies)
    if (e && (!onlyWithAttack || e->attack >= 1)) e->AttackBuff(2);
}

void EnemySkillControl::EnemySkill() {
  Enemy* me = Me();
  BattleManager* bm = Battle();
  if (!me || !bm) return;
  // Taken before the skill runs, so the value announced is the attack before any gain the skill
  // brings.
  bm->BeginAction(false, me->chaName, enemy_catalogue::Shown(me->chaName, me->attack));
  switch (me->chaName) {
    case enum_cha::Spellsword:
    case enum_cha::Berserker:
    case enum_cha::Boss_s_R:
    case enum_cha::Boss_s_B:
    case enum_cha::Boss_s_G:
    case enum_cha::Boss_s_Y: Strike(*me); break;
    case enum_cha::Archer:
    case enum_cha::Boss_L_G: StrikeAndGain(*me); break;
    case enum_cha::Shielder: StunTwo(); break;
    case enum_cha::SpearShielder: StunAndStrike(*me, 1); break;
    case enum_cha::Boss_L_B: StunAndStrike(*me, 2); break;
    case enum_cha::Minstrel: BuffEnemies(true); break;
    case enum_cha::Stalker: StalkerSkill(*me); break;
    case enum_cha::Conjurer: ConjurerSkill(); break;
    case enum_cha::Angel: AngelSkill(*me); break;
    case enum_cha::Elementalist: ElementalistSkill(*me); break;
    case enum_cha::Boss_L_R: RedBossSkill(*me); break;
    case enum_cha::Boss_L_Y: YellowBossSkill(*me); break;
    // The blow is only shown.
    case enum_cha::Bruiser:
    case enum_cha::Templar:
    case enum_cha::Ninja:
    case enum_cha::Stargazer: break;
  }
  bm->EndAction();
}

void EnemySkillControl::Strike(const Enemy& me) { HurtParty(me.attack); }

// The blow comes first, so the gain counts only from the next one: attack 3 hits for 3, then 2 is
// added.
void EnemySkillControl::StrikeAndGain(Enemy& me) {
  HurtParty(me.attack);
  me.AttackBuff(2);
}

void EnemySkillControl::StunTwo() { Battle()->StunFriend(2); }

// The attack is read before the stuns, so nothing they set off can change the blow.
void EnemySkillControl::StunAndStrike(const Enemy& me, int stuns) {
  const int attack = me.attack;
  Battle()->StunFriend(stuns);
  HurtParty(attack);
}

// Passes its own attack as the gain: at attack 3 it hits for 3 and gains 3. skillVal must rise
// before SetCost, because the slot list is worked out from it.
void EnemySkillControl::StalkerSkill(Enemy& me) {
  const int attack = me.attack;
  HurtParty(attack);
  me.AttackBuff(attack);
  ++skillVal;
  me.SetCost();
}

// Set, not added: a die still owed from before does not pile up, so 1 left over becomes 2, not 3.
void EnemySkillControl::ConjurerSkill() { skillVal = kConjurerTakes; }

// The flag true picks the enemy side, and the negative amount makes it a heal.
void EnemySkillControl::AngelSkill(const Enemy& me) { Battle()->UnderDamage(true, -me.attack); }

// The gain comes last and reaches enemies without attack too; this blow still uses the value read
// at the start.
void EnemySkillControl::ElementalistSkill(const Enemy& me) {
  const int attack = me.attack;
  Battle()->StunFriend(4);
  HurtParty(attack);
  BuffEnemies(false);
}

void EnemySkillControl::RedBossSkill(const Enemy& me) { HurtParty(me.attack + enemy_catalogue::kRedBossBonus); }

void EnemySkillControl::YellowBossSkill(const Enemy& me) {
  HurtParty(me.attack);
  ++skillVal;
  // Subscribed only while dice are owed. The check keeps a second blow before the next enemy turn
  // from adding a second handler; it just raises skillVal.
  if (EnemyControl* ec = Enemies(); ec && !ec->OnEnemyTurnStart.IsSubscribed(static_cast<const eng::Tracked*>(this)))
    ec->OnEnemyTurnStart.Subscribe(*this, [this] { enemyTurnStart(); });
}

void EnemySkillControl::EnemySkillEnd() {
  if (elseObj) elseObj->SetActive(true);
  if (Enemy* me = Me()) me->AttackEnd();
}

// Runs inside OnEnemyTurnStart, before the dice are thrown: a DiceAmount of 3 with skillVal 1
// throws 4. Clearing the debt and unsubscribing makes the extra last one turn and lets the next
// blow subscribe afresh.
void EnemySkillControl::enemyTurnStart() {
  Enemy* me = Me();
  EnemyControl* ec = Enemies();
  if (!me || !ec || !IsLargeBoss(me->chaName) || skillVal < 1) return;
  ec->DiceAmount += skillVal;
  skillVal = 0;
  ec->OnEnemyTurnStart.Unsubscribe(static_cast<const eng::Tracked*>(this));
}

}  // namespace battle
