/*
 * Runs one enemy on the field. EnemyControl's turn events rebuild its cost slots, and
 * EnemyCheckAttack either passes on to the next enemy or starts the skill, which holds the turn
 * until AttackEnd passes it on. Each path must end in CheckNextEnemy, or the enemies' turn stands
 * still. `state`, `attack` and `chaName` feed both the slots and the card, so a change to them is
 * followed by SetCost or ShowDes. Stuns also reach across to the party, whose numbers may count
 * stunned enemies.
 */
#include "game/battle/Enemy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Character.h"
#include "game/battle/Effect.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/EnemyCost.h"
#include "game/battle/EnemySkillControl.h"
#include "game/model/EnemyCatalogue.h"
#include "game/model/PartyCatalogue.h"
#include "game/model/Texts.h"

namespace battle {

namespace {

bool IsBoss(enum_cha c, enemy_catalogue::Boss size) {
  // A character without a catalogue row is a boss of neither size.
  const enemy_catalogue::Row* row = enemy_catalogue::RowOf(c);
  return row && row->boss == size;
}
bool IsSmallBoss(enum_cha c) { return IsBoss(c, enemy_catalogue::Boss::Small); }
bool IsLargeBoss(enum_cha c) { return IsBoss(c, enemy_catalogue::Boss::Large); }

void SetLabel(eng::GameObject* holder, const std::string& text) {
  if (!holder) return;
  if (auto* label = holder->GetComponentInChildren<eng::TextLabel>()) label->SetText(text);
}

}  // namespace

void Enemy::Awake() {
  gameManager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  effect = gameObject().GetComponentInChildren<Effect>();
  RegisterOperation("EnemySkill", [this] { battle::Pulse(pulse.get()); });
  if (BattleManager* bm = Battle()) bm->OnUnderdamage.Subscribe(*this, [this](bool isEnemy, int value) { UnderAttack(isEnemy, value); });
  if (EnemyControl* ec = Enemies()) {
    ec->OnEnemyTurnStart.Subscribe(*this, [this] {
      // Cleared at the start of the enemies' turn, so the mark StartAttack left last turn does not
      // carry over.
      actedThisTurn = false;
      SetCost();
    });
    ec->OnEnemyTurnEnd.Subscribe(*this, [this] { EnemyTurnEnd(); });
  }
  if (BattleManager* bm = Battle()) bm->OnBattleWin.Subscribe(*this, [this] { BattleEnd(); });
}

void Enemy::Start() {
  if (SkillDes) {
    SkillDes->transform().SetPosition(desAt);
    ShowDescription(false);
  }
}

BattleManager* Enemy::Battle() const { return gameManager ? gameManager->GetComponent<BattleManager>() : nullptr; }
EnemyControl* Enemy::Enemies() const { return gameManager ? gameManager->GetComponent<EnemyControl>() : nullptr; }
EnemySkillControl* Enemy::Skill() const { return GetComponent<EnemySkillControl>(); }

// Unlike a party member, an enemy gets its slots at once. `state` goes back to idle first, so
// SetCost adds no stun slot.
void Enemy::SetCha(enum_cha name, int attackValue) {
  chaName = name;
  attack = attackValue;
  state = enum_state::idle;
  SetAnimator();
  SetCost();
  ShowDes();
}

void Enemy::SetAnimator() {
  battle::SetAnimator(*this, chaName, SkillDes.get(), list_animator, true);
  if (nameLabel) nameLabel->SetText(enemy_catalogue::Name(chaName, lang));
}

void Enemy::SetCost() {
  // The old slots go without a fade, and the list is emptied before new ones are added.
  for (const auto& old : list_enemyCost)
    if (old) scene().Destroy(old->gameObject());
  list_enemyCost.clear();
  const EnemySkillControl* skill = Skill();
  list_costEle = skill ? skill->SetEnemyCostList(chaName).value_or(std::vector<enum_CostEle>{}) : std::vector<enum_CostEle>{};
  // A stun puts one more colour in front, so the enemy has one slot more than its usual cost.
  if (state == enum_state::dizz) list_costEle.insert(list_costEle.begin(), static_cast<enum_CostEle>(eng::Random::Range(0, 4)));
  const eng::Vec3 me = transform().position();
  const int n = static_cast<int>(list_costEle.size());
  for (int i = 0; i < n; ++i) {
    // Centres the row: four slots stand at -0.9, -0.3, 0.3 and 0.9 from the enemy, a single one
    // right under it.
    const float x = me.x + (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * kSlotSpacing;
    eng::GameObject& obj = scene().Instantiate(CostPre, elseObj.get(), {x, me.y - kSlotDrop, 0}, eng::Quat::Identity(), "EnemyCost");
    auto* slot = obj.GetComponent<EnemyCost>();
    if (!slot) continue;
    slot->ele = list_costEle[static_cast<size_t>(i)];
    list_enemyCost.emplace_back(slot);
  }
}

// The party's numbers that count stunned enemies follow every stun and every recovery.
void Enemy::RefreshParty() const {
  // Walks a copy of the party list, so a change to the list during ShowDes cannot upset the loop.
  if (BattleManager* bm = Battle())
    for (const auto& c : std::vector<eng::Ref<Character>>(bm->list_FriendCha))
      if (c && ShownFollowsField(c->chaName)) c->ShowDes();
}

void Enemy::ShowDes() {
  const EnemySkillControl* skill = Skill();
  // An enemy without a skill component or a text gets an empty card, to which the stun line may
  // still be added.
  std::string card = ChangeDes(skill ? skill->SetEnemyChaDes(chaName).value_or("") : std::string());
  if (state == enum_state::dizz) card += "\n" + texts::Say(skill ? skill->Language() : Lang::en, "battle.enemy_stunned_card");
  SetLabel(SkillDes.get(), card);
  if (!attackPic) return;
  // The badge shows the health its skill would move now; a skill that moves none shows none.
  const int shown = enemy_catalogue::Shown(chaName, attack).value_or(0);
  attackPic->SetActive(shown > 0);
  if (shown > 0) SetLabel(attackPic.get(), std::to_string(shown));
}

std::string Enemy::ChangeDes(const std::string& des) const {
  // Each '*' in the text becomes this number: with 3, "Deal *" reads "Deal 3". Where the catalogue
  // shows no number, the plain attack stands in, while the badge in ShowDes stays hidden.
  const std::string number = std::to_string(enemy_catalogue::Shown(chaName, attack).value_or(attack));
  std::string out;
  for (char ch : des) {
    if (ch == '*') out += number;
    else out += ch;
  }
  return out;
}

// A single slot whose `state` is still false makes the enemy pass; only a full row attacks.
void Enemy::EnemyCheckAttack() {
  for (const auto& slot : list_enemyCost)
    if (slot && !slot->state) {
      if (EnemyControl* ec = Enemies()) ec->CheckNextEnemy();
      return;
    }
  StartAttack();
}

void Enemy::StartAttack() {
  // Set before ShowDescription, which keeps the panel open for as long as this is true.
  isActing = true;
  actedThisTurn = true;
  if (actingMark) actingMark->SetActive(true);
  ShowDescription(true);
  // With no skill to report its end, the attack ends at once so the turn moves on.
  if (EnemySkillControl* skill = Skill()) skill->StartEnemySkill();
  else AttackEnd();
}

void Enemy::AttackEnd() {
  // Cleared before the panel is asked to close, or it would stay open; it does stay if the pointer
  // is still on the enemy.
  isActing = false;
  if (actingMark) actingMark->SetActive(false);
  ShowDescription(hovered_);
  if (EnemyControl* ec = Enemies()) ec->CheckNextEnemy();
}

void Enemy::UnderAttack(bool isEnemy, int value) {
  // The counterpart of the party's check: every enemy shakes when the enemy side is hit.
  if (!isEnemy) return;
  const int g = HitGrade(value);
  // Grade 2 gives strength 0.2 and a rate of 30, the same shake a stun makes.
  const float s = 0.1f * static_cast<float>(g);
  scene().System<eng::TweenSystem>().Shake(gameObject(), kShakeSeconds, eng::Vec2{s, s}, 15 * g, 90, true);
}

void Enemy::BeStun() {
  // Comes first: the slots, the card and the party's numbers below all depend on it.
  state = enum_state::dizz;
  SetCost();
  ShowDes();
  RefreshParty();
  scene().System<eng::TweenSystem>().Shake(gameObject(), kShakeSeconds, eng::Vec2{0.2f, 0.2f}, 30, 90, true);
  if (effect) effect->ShowStun(true);
  PopStunMark(effect.get());
}

void Enemy::AttackBuff(int buff) {
  if (effect) effect->ShowBuff();
  // Adds to what is already there, so gains pile up; ShowDes then renews the card and badge.
  attack += buff;
  ShowDes();
}

void Enemy::EnemyTurnEnd() {
  // Remembered before the state is reset, since the card and the party are refreshed further down.
  const bool wasStunned = state == enum_state::dizz;
  if (wasStunned) state = enum_state::idle;
  if (effect) effect->ShowStun(false);
  // Bosses change among their own four, keeping their attack.
  if (IsSmallBoss(chaName)) chaName = static_cast<enum_cha>(eng::Random::Range(ToInt(enum_cha::Boss_s_R), ToInt(enum_cha::Boss_s_Y) + 1));
  else if (IsLargeBoss(chaName)) chaName = static_cast<enum_cha>(eng::Random::Range(ToInt(enum_cha::Boss_L_R), ToInt(enum_cha::Boss_L_Y) + 1));
  // A boss may draw its own colour again and is refreshed all the same. SetCha is not used for the
  // change, as it would overwrite the attack gained so far.
  const bool boss = IsSmallBoss(chaName) || IsLargeBoss(chaName);
  if (boss) SetAnimator();
  // After the change of name, because the cost list is looked up by it.
  SetCost();
  if (boss || wasStunned) ShowDes();
  // One stunned enemy fewer can change what party members show.
  if (wasStunned) RefreshParty();
}

void Enemy::BattleEnd() {
  const auto* me = static_cast<const eng::Tracked*>(this);
  if (BattleManager* bm = Battle()) {
    // All four subscriptions are dropped now, as the object lives on for kBattleEndDelay and must
    // not answer events meanwhile.
    bm->OnUnderdamage.Unsubscribe(me);
    bm->OnBattleWin.Unsubscribe(me);
  }
  if (EnemyControl* ec = Enemies()) {
    ec->OnEnemyTurnStart.Unsubscribe(me);
    ec->OnEnemyTurnEnd.Unsubscribe(me);
  }
  scene().Destroy(gameObject(), kBattleEndDelay);
}

void Enemy::ShowDescription(bool shown) {
  // While the enemy acts, a request to hide is overruled, so a pointer leaving it does not close
  // the panel in mid-attack.
  if (SkillDes) SkillDes->SetActive(shown || isActing);
}

void Enemy::OnPointerEnter() {
  // Kept apart from the panel's own visibility so AttackEnd knows whether to leave it open.
  hovered_ = true;
  ShowDescription(true);
}

void Enemy::OnPointerExit() {
  hovered_ = false;
  ShowDescription(false);
}

// Leaves hovered_ alone, so a press by itself does not hold the panel open past the next attack.
void Enemy::OnPointerDown() { ShowDescription(true); }

}  // namespace battle
