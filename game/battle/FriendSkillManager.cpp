/*
 * Turns a member's paid slots into effects on the battle. StartSkill fires the attack trigger and
 * hides elseObj; the animation's Skill event then picks one skill by chaName and runs it between
 * BeginAction and EndAction, and SkillEnd brings elseObj back. Skills act through Hurt, Stun and
 * ReturnDice, or directly on the BattleManager and EnemyControl that share the tagged game manager
 * object. skillVal and skillValB carry a member's state from one skill to the next, and turnStart
 * and turnEnd settle them.
 */
#include "game/battle/FriendSkillManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Character.h"
#include "game/battle/Cost.h"
#include "game/battle/DiceController.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/flow/GameManager.h"
#include "game/model/PartyCatalogue.h"

namespace battle {

void FriendSkillManager::Awake() {
  gameManager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  if (BattleManager* bm = Battle()) {
    bm->OnFriendTurnEnd.Subscribe(*this, [this] { turnEnd(); });
    bm->OnFriendTurnStart.Subscribe(*this, [this] { turnStart(); });
    bm->OnBattleWin.Subscribe(*this, [this] { BattleEnd(); });
  }
  RegisterOperation("Skill", [this] { Skill(); });
  RegisterOperation("SkillEnd", [this] { SkillEnd(); });
}

Character* FriendSkillManager::Member() const { return GetComponent<Character>(); }
// Null when gameManager is empty or lacks the component. Skill checks this once before it
// dispatches, which is why the skill functions it calls can dereference Battle() directly.
BattleManager* FriendSkillManager::Battle() const { return gameManager ? gameManager->GetComponent<BattleManager>() : nullptr; }
EnemyControl* FriendSkillManager::Enemies() const { return gameManager ? gameManager->GetComponent<EnemyControl>() : nullptr; }

// Counts dice already thrown and those still waiting together: 3 ready and 2 unused give 5.
int FriendSkillManager::DiceOnField() const {
  BattleManager* bm = Battle();
  return bm ? static_cast<int>(bm->list_ReadyDice.size() + bm->list_unusedDice.size()) : 0;
}

std::optional<enum_CostEle> FriendSkillManager::SecondSlot() const {
  Character* me = Member();
  if (!me || me->list_cost.size() < 2 || !me->list_cost[1]) return std::nullopt;
  return me->list_cost[1]->costEle;
}

// The true names the enemy side as the one struck; AngelSkill passes false with a negative value
// to heal the party.
void FriendSkillManager::Hurt(int value) {
  if (BattleManager* bm = Battle()) bm->UnderDamage(true, value);
}

std::optional<std::vector<enum_CostEle>> FriendSkillManager::SetList(enum_cha cha) {
  auto list = PartyCostList(cha, DiceOnField());
  Character* me = Member();
  // A stunned berserker keeps d slots in all, its stun slot included: with one die, the stun
  // slot alone, so that die can still pay it.
  if (list && cha == enum_cha::Berserker && me && me->state == enum_state::dizz && !list->empty()) list->pop_back();
  return list;
}

// Keeps slot order but skips empty refs, so the result can be shorter than list_cost.
std::vector<enum_CostEle> FriendSkillManager::SlotColours() const {
  std::vector<enum_CostEle> out;
  if (Character* me = Member())
    for (const auto& slot : me->list_cost)
      if (slot) out.push_back(slot->costEle);
  return out;
}

// Works from the slots handed in, not the member's current ones, so the same sum serves the card
// (SetDamage) and a blow whose slots have since been rebuilt (Showing).
int FriendSkillManager::DamageFor(const std::vector<enum_CostEle>& slots) const {
  const Character* me = Member();
  if (!me) return 0;
  DamageField field;
  if (const EnemyControl* enemies = Enemies()) {
    field.stunnedEnemies = enemies->GetDizzEnemyCount();
    // The condition adds 1 for each idle enemy and 0 otherwise; an empty ref stops at the && and
    // adds 0.
    for (const auto& e : enemies->list_enemy) field.idleEnemies += e && e->state == enum_state::idle;
  }
  field.slots = static_cast<int>(slots.size());
  if (slots.size() >= 2) field.secondSlot = slots[1];
  return ShownDamage(me->chaName, me->attack, field);
}

void FriendSkillManager::SetDamage() {
  if (Character* me = Member()) me->damage = DamageFor(SlotColours());
}

Lang FriendSkillManager::Language() const {
  const eng::GameObject* managers = gameManager.get();
  const GameManager* game = managers ? managers->GetComponent<GameManager>() : nullptr;
  return game ? game->lang : Lang::en;
}

// Has a side effect: the member's damage is recomputed first. The text follows cha, while the
// damage follows the member's own chaName.
std::optional<std::string> FriendSkillManager::SetChaDes(enum_cha cha) {
  SetDamage();
  return PartyDescription(cha, Language(), SecondSlot());
}

FriendSkillManager::Shown FriendSkillManager::Showing(const std::vector<enum_CostEle>& slots) const {
  const Character* me = Member();
  if (!me) return {};
  const int damage = DamageFor(slots);
  // Tested before the sign of the damage, or a drawn amount above zero would be shown as a fixed
  // number. A damage of 5 gives the range 0 to 5.
  if (ShownRange(me->chaName)) return {std::nullopt, 0, damage};
  if (damage > 0) return {damage, std::nullopt, std::nullopt};  // the badge
  const std::optional<enum_CostEle> second = slots.size() >= 2 ? std::optional(slots[1]) : std::nullopt;
  const std::string text = PartyDescription(me->chaName, Language(), second).value_or("");
  // Only zero or negative damage gets here. A text with a '*' still needs a number, so -3 is shown
  // as 3 and 0 as 0; without one nothing is shown.
  if (text.find('*') != std::string::npos) return {damage < 0 ? -damage : damage, std::nullopt, std::nullopt};
  return {};
}

void FriendSkillManager::StartSkill() {
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetTrigger("attack");
  if (elseObj) elseObj->SetActive(false);
}

void FriendSkillManager::Skill() {
  Character* me = Member();
  BattleManager* bm = Battle();
  if (!me || !bm) return;
  // The blow is the one its slots were paid for, whatever they have become since.
  const std::vector<enum_CostEle> paid = list_paidCost.empty() ? SlotColours() : list_paidCost;
  // Cleared after the copy, so a later blow with no recorded payment falls back to the current
  // slots instead of reusing these.
  list_paidCost.clear();
  // Worked out before the skill runs, because the skill itself may change the stun count or the
  // attack that the number is built from.
  const Shown shown = Showing(paid);
  bm->BeginAction(true, me->chaName, shown.value, shown.min, shown.max);
  switch (me->chaName) {
    case enum_cha::Spellsword: SpellswordSkill(*me); break;
    case enum_cha::Archer: ArcherSkill(*me); break;
    case enum_cha::Shielder: ShielderSkill(); break;
    case enum_cha::SpearShielder: SpearShielderSkill(*me); break;
    case enum_cha::Bruiser: BruiserSkill(*me); break;
    case enum_cha::Minstrel: MinstrelSkill(); break;
    case enum_cha::Templar: TemplarSkill(); break;
    case enum_cha::Ninja: NinjaSkill(*me, paid.size() >= 2 ? std::optional(paid[1]) : std::nullopt); break;
    case enum_cha::Stalker: StalkerSkill(*me); break;
    case enum_cha::Conjurer: ConjurerSkill(); break;
    case enum_cha::Berserker: BerserkerSkill(*me, static_cast<int>(paid.size())); break;
    case enum_cha::Stargazer: StargazerSkill(); break;
    case enum_cha::Angel: AngelSkill(*me); break;
    case enum_cha::Elementalist: ElementalistSkill(*me); break;
    // Bosses are never party members.
    case enum_cha::Boss_s_R:
    case enum_cha::Boss_s_B:
    case enum_cha::Boss_s_G:
    case enum_cha::Boss_s_Y:
    case enum_cha::Boss_L_R:
    case enum_cha::Boss_L_B:
    case enum_cha::Boss_L_G:
    case enum_cha::Boss_L_Y: break;
  }
  // Closes the BeginAction above. The cases leave by break, never by return, so that this is
  // reached for every character.
  bm->EndAction();
}

int FriendSkillManager::StunnedEnemies() const { return Enemies() ? Enemies()->GetDizzEnemyCount() : 0; }

void FriendSkillManager::SpellswordSkill(const Character& me) { Hurt(me.attack); }

void FriendSkillManager::ArcherSkill(const Character& me) {
  ReturnDice(1);
  Hurt(me.attack);
}

void FriendSkillManager::ShielderSkill() { Stun(1); }

void FriendSkillManager::SpearShielderSkill(const Character& me) {
  Stun(1);
  // The stunned are counted after Stun(1), so the order matters. With attack 2 and a count of 2
  // the blow is 2 * (2 + 1) = 6.
  Hurt(me.attack * (StunnedEnemies() + 1));
}

void FriendSkillManager::BruiserSkill(const Character& me) {
  // Attack and count are both fixed before the first blow, so nothing the blows cause can alter
  // the series. Attack 3 with 2 stunned enemies gives three separate hits of 3.
  const int attack = me.attack, s = StunnedEnemies();
  Hurt(attack);
  for (int i = 0; i < s; ++i) Hurt(attack);
}

void FriendSkillManager::MinstrelSkill() {
  // A copy, so the loop stays valid if a buff leads to a change in the party list.
  const std::vector<eng::Ref<Character>> party = Battle()->list_FriendCha;
  for (const auto& c : party)
    if (c && c->attack >= 1) c->BuffAttack(1);
}

void FriendSkillManager::TemplarSkill() {
  Stun(1);
  ReturnDice(StunnedEnemies());
}

void FriendSkillManager::NinjaSkill(const Character& me, std::optional<enum_CostEle> x) {
  // Dice owed for the next turn add up over repeated skills: one with a yellow second slot and one
  // with a gray one owe 3 + 2 = 5, which turnStart hands out.
  skillVal += 2;
  if (x) switch (*x) {
      case enum_CostEle::Red: Hurt(me.attack); break;
      case enum_CostEle::Yellow: skillVal += 1; break;
      case enum_CostEle::Green: ReturnDice(1); break;
      case enum_CostEle::Blue: Stun(1); break;
      case enum_CostEle::Gray: break;
    }
}

void FriendSkillManager::StalkerSkill(Character& me) {
  // Read before BuffAttack, so the blow, the recorded gain and the buff all use the same amount.
  const int attack = me.attack;
  ReturnDice(skillVal);
  Hurt(attack);
  // turnEnd subtracts this sum from attack, so it must grow by exactly what BuffAttack is given.
  skillValB += attack;
  me.BuffAttack(attack);
  skillVal += 1;
  // The next use costs one green more: after the first skill of a turn skillVal goes from 1 to 2
  // and the cost is two greens.
  me.SetCost(std::vector<enum_CostEle>(static_cast<size_t>(skillVal), enum_CostEle::Green));
}

void FriendSkillManager::ConjurerSkill() {
  if (EnemyControl* enemies = Enemies()) enemies->DiceAmount -= 1;
}

void FriendSkillManager::BerserkerSkill(const Character& me, int slots) {
  const int n = slots;
  // Slots count twice, as factor and as bonus: 3 paid slots with attack 1 deal 3 * (3 + 1) = 12.
  Hurt(n * (n + me.attack));
}

void FriendSkillManager::StargazerSkill() {
  // One draw for all the dice, so they end up the same colour. The upper bound is left out, as the
  // indexing in ReturnDice also requires, giving 0 to 3.
  const int c = eng::Random::Range(0, 4);
  for (const auto& obj : Battle()->list_ReadyDice) {
    auto* die = obj ? obj->GetComponent<DiceController>() : nullptr;
    if (!die) continue;
    // upFaceIndex counts from 1; an index of 0 becomes -1 here and fails the range check below.
    const int face = die->upFaceIndex - 1;
    if (face >= 0 && face < 6 && die->list_planSpriteRender[face] && c < static_cast<int>(die->list_planPic.size()))
      die->list_planSpriteRender[face]->sprite = die->list_planPic[c];
    die->upFace = static_cast<DiceColor>(c);
  }
}

void FriendSkillManager::AngelSkill(const Character& me) {
  BattleManager* bm = Battle();
  bm->UnderDamage(false, -me.attack);
  // A copy, since rerolling may move dice in or out of list_ReadyDice while the loop runs.
  const std::vector<eng::Ref<eng::GameObject>> thrown = bm->list_ReadyDice;
  for (const auto& obj : thrown)
    if (obj) bm->ReRollDice(*obj);
}

void FriendSkillManager::ElementalistSkill(const Character& me) {
  // Six equal outcomes: 0 to 2 strike, 3 buffs the party, 4 takes enemy dice and stuns, 5 asks for
  // 5 to 9 dice, which ReturnDice may cut short at the field cap.
  const int r = eng::Random::Range(0, 6);
  if (r <= 2) {
    Hurt(me.attack);
  } else if (r == 3) {
    const std::vector<eng::Ref<Character>> party = Battle()->list_FriendCha;
    for (const auto& c : party)
      if (c && c->attack >= 1) c->BuffAttack(3);
  } else if (r == 4) {
    if (EnemyControl* enemies = Enemies()) enemies->DiceAmount -= 2;
    for (int i = 0; i < 4; ++i) Stun(1);
  } else {
    ReturnDice(eng::Random::Range(5, 10));
  }
}

void FriendSkillManager::SkillEnd() {
  if (elseObj) elseObj->SetActive(true);
  BattleManager* bm = Battle();
  if (!bm) return;
  // Goes through the whole party, not just this member: a berserker's cost follows the number of
  // dice out, which anyone's skill can change.
  const std::vector<eng::Ref<Character>> party = bm->list_FriendCha;
  for (const auto& c : party)
    if (c && (c->chaName == enum_cha::SpearShielder || c->chaName == enum_cha::Berserker)) c->SetCost();
}

void FriendSkillManager::turnStart() {
  Character* me = Member();
  if (!me) return;
  if (me->chaName == enum_cha::Ninja) {
    if (skillVal >= 1) ReturnDice(skillVal);
    // Zeroed even if the field cap stopped the return early, so dice not handed out are not
    // carried over.
    skillVal = 0;
  } else if (me->chaName == enum_cha::Stalker) {
    skillVal = 1;
    skillValB = 0;
  }
}

void FriendSkillManager::turnEnd() {
  Character* me = Member();
  if (!me) return;
  if (me->chaName == enum_cha::Stalker) {
    // Takes back the turn's gains. It has to come before turnStart, which resets skillValB to 0.
    me->attack -= skillValB;
    me->SetCost(std::vector<enum_CostEle>{enum_CostEle::Green});
    me->ShowDes();
  } else if (me->chaName == enum_cha::Archer) {
    me->ShowDes();
  }
}

void FriendSkillManager::ReturnDice(int amount) {
  BattleManager* bm = Battle();
  if (list_skillCostDice.empty() || !bm) return;
  auto& tweens = scene().System<eng::TweenSystem>();
  while (amount > 0) {
    // Each pick is independent, so one spent die can be returned several times and others not at
    // all.
    const auto& record = list_skillCostDice[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list_skillCostDice.size())))];
    eng::GameObject* obj = bm->CreateOneDice(record);
    if (!obj) break;
    auto* die = obj->GetComponent<DiceController>();
    if (die) die->isMove = true;
    obj->transform().SetPosition(transform().position());
    const int n = static_cast<int>(bm->list_unusedDice.size());
    // Lays the waiting dice out in rows of three, one unit apart. For n = 5 the column is 4 % 3 =
    // 1 and the row 4 / 3 = 1, giving x = -7.1 and y = 2.9.
    const eng::Vec3 to{static_cast<float>((n - 1) % 3) - 8.1f, 3.9f - static_cast<float>((n - 1) / 3), 0};
    // Held as a Ref because the die may be destroyed before the tween completes.
    eng::Ref<DiceController> ref(die);
    tweens.Move(*obj, to, kReturnSeconds).OnComplete([ref] {
      if (!ref) return;
      ref->isMove = false;
      ref->StartPos = ref->transform().position().xy();
    });
    amount -= 1;
    // Checked after the die is made, so a field of 8 can reach 9, and one die comes back even when
    // the field is already over the cap.
    if (static_cast<int>(bm->list_ReadyDice.size() + bm->list_unusedDice.size()) > kFieldCap) break;
  }
}

void FriendSkillManager::Stun(int amont) {
  if (EnemyControl* enemies = Enemies()) enemies->StunEnemy(amont);
}

// Runs from inside OnBattleWin and removes its own listener there, so that event has to allow
// removal while it is being raised.
void FriendSkillManager::BattleEnd() {
  if (BattleManager* bm = Battle()) {
    const auto* me = static_cast<const eng::Tracked*>(this);
    bm->OnFriendTurnEnd.Unsubscribe(me);
    bm->OnFriendTurnStart.Unsubscribe(me);
    bm->OnBattleWin.Unsubscribe(me);
  }
}

}  // namespace battle
