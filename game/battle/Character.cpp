/*
 * Runs one party member during a battle. Awake ties it to the battle's events: a party turn start
 * rebuilds the cost slots, a blow on the party shakes the portrait, and the party turn's end lifts
 * a stun. CheckCost is the turning point: once no slot is empty it starts the skill, notes what
 * was paid and spends the dice. `state` drives the slots and the card alike, so the methods that
 * change it do so first and rebuild afterwards. SetAnimator, Pulse and PopStunMark are free
 * functions because enemies use them too.
 */
#include "game/battle/Character.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/art/Art.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cost.h"
#include "game/battle/DiceController.h"
#include "game/battle/Effect.h"
#include "game/battle/FriendSkillManager.h"
#include "game/model/PartyCatalogue.h"
#include "game/model/Texts.h"

namespace battle {

namespace {

// Hit grade of a blow on the party: a bigger blow, a bigger and faster shake.
int HitGrade(int value) {
  // The grades jump rather than climb evenly: 3 gives 2, 5 gives 4, and 7 or more gives 9. Zero or
  // less gives 0, which UnderAttack takes as no shake.
  if (value <= 0) return 0;
  if (value == 1) return 1;
  if (value <= 4) return 2;
  if (value <= 6) return 4;
  return 9;
}

void SetLabel(eng::GameObject* holder, const std::string& text) {
  if (!holder) return;
  if (auto* label = holder->GetComponentInChildren<eng::TextLabel>()) label->SetText(text);
}

}  // namespace

void Character::Awake() {
  gameManager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  friendSkillManager = GetComponent<FriendSkillManager>();
  effect = gameObject().GetComponentInChildren<Effect>();
  RegisterOperation("Skill", [this] { battle::Pulse(pulse.get()); });
  if (BattleManager* bm = Battle()) {
    bm->OnBattleWin.Subscribe(*this, [this] { BattleEnd(); });
    bm->OnFriendTurnStart.Subscribe(*this, [this] { SetCost(); });
    bm->OnUnderdamage.Subscribe(*this, [this](bool isEnemy, int value) { UnderAttack(isEnemy, value); });
    bm->OnFriendTurnEnd.Subscribe(*this, [this] { FriendTurnEnd(); });
  }
}

void Character::Start() {
  if (SkillDes) {
    // `desAt` is read once, here, so it must be set before the first frame.
    SkillDes->transform().SetPosition(desAt);
    SkillDes->SetActive(false);
  }
}

BattleManager* Character::Battle() const { return gameManager ? gameManager->GetComponent<BattleManager>() : nullptr; }

// Makes no slots: those come with the next party turn start. The name and attack are set before
// ShowDes, which builds its text for the current member.
void Character::SetCha(enum_cha name, int attackValue) {
  chaName = name;
  attack = attackValue;
  state = enum_state::idle;
  SetAnimator();
  if (const PartyRow* row = PartyRowOf(name); row && nameLabel) nameLabel->SetText(texts::Say(lang, row->name));
  ShowDes();
}

void SetAnimator(eng::Component& holder, enum_cha cha, eng::GameObject* panel,
                 const std::vector<std::shared_ptr<const eng::AnimatorController>>& animators, bool foe) {
  const int i = ToInt(cha);
  const eng::Sprite portrait = foe ? Art::EnemyPortrait(i) : Art::Portrait(i);
  if (auto* sprite = holder.GetComponent<eng::SpriteRenderer>()) sprite->sprite = portrait;
  if (eng::GameObject* face = panel ? panel->FindChild("portrait") : nullptr)
    if (auto* sprite = face->GetComponent<eng::SpriteRenderer>()) sprite->sprite = portrait;
  // A character with no controller in the list keeps the one its animator already has.
  if (auto* animator = holder.GetComponent<eng::Animator>(); animator && i >= 0 && i < static_cast<int>(animators.size()))
    animator->SetController(animators[static_cast<size_t>(i)]);
}

void Pulse(eng::SpriteRenderer* glow) {
  if (!glow) return;
  auto& tweens = glow->scene().System<eng::TweenSystem>();
  eng::GameObject& obj = glow->gameObject();
  // A pulse still running is dropped, so two tweens never pull on the same scale and the new one
  // starts from full size.
  tweens.KillAll(obj);
  obj.SetActive(true);
  obj.transform().SetLocalScale({1, 1, 1});
  glow->SetAlpha(kPulseAlpha);
  tweens.Scale(obj, kPulseGrowth, kPulseSeconds).SetEase(eng::Ease::OutQuad);
  // The callback holds a Ref rather than a pointer, since the glow may be destroyed before the
  // fade ends.
  tweens.Fade(*glow, 0, kPulseSeconds).SetEase(eng::Ease::OutQuad).OnComplete([ref = eng::Ref<eng::GameObject>(&obj)] {
    if (ref) ref->SetActive(false);
  });
}

void PopStunMark(Effect* effect) {
  eng::GameObject* mark = effect && effect->Stun ? effect->Stun->FindChild("mark") : nullptr;
  if (!mark) return;
  auto& tweens = mark->scene().System<eng::TweenSystem>();
  tweens.KillAll(*mark);
  // Starts oversized and shrinks: from 1.8 to 1, with OutBack dipping a little below 1 before it
  // settles.
  mark->transform().SetLocalScale({kStunPopFrom, kStunPopFrom, 1});
  tweens.Scale(*mark, eng::Vec3{1, 1, 1}, kStunPopSeconds).SetEase(eng::Ease::OutBack);
}

void Character::SetAnimator() { battle::SetAnimator(*this, chaName, SkillDes.get(), list_animator); }

void Character::ShowDes() {
  FriendSkillManager* skill = friendSkillManager.get();
  if (!skill) return;
  // Comes before the card and the badge are written, since both read `damage`.
  skill->SetDamage();
  std::string card = ChangeDes(skill->SetChaDes(chaName).value_or(""));
  if (state == enum_state::dizz) card += "\n" + texts::Say(skill->Language(), "battle.stunned_card");
  SetLabel(SkillDes.get(), card);
  if (!attackPic) return;
  // No damage hides the badge. A damage of 6 reads "6", or "0-6" for a member whose blow depends
  // on a draw.
  attackPic->SetActive(damage > 0);
  // A blow that lands or not by a draw shows the range it can take.
  if (damage > 0) SetLabel(attackPic.get(), (ShownRange(chaName) ? "0-" : "") + std::to_string(damage));
}

std::string Character::ChangeDes(const std::string& des) const { return FillDescription(des, damage); }

void Character::BuildSlots(std::vector<enum_CostEle> colours, bool fadeIn) {
  auto& tweens = scene().System<eng::TweenSystem>();
  for (const auto& old : list_cost) {
    if (!old) continue;
    // The old slot stays in the scene while it fades, so it is switched off at once; otherwise
    // DropAt could still put a die on it.
    old->enabled = false;
    old->gameObject().tag.clear();  // no die finds it any more
    // A die still lying on it goes back to the row rather than float over nothing.
    if (old->Dice)
      if (auto* die = old->Dice->GetComponent<DiceController>()) {
        // Cleared so that the die's next drop does not try to release a slot that is gone.
        die->OrderCost = {};
        die->TweenToRow();
      }
    if (auto* sprite = old->GetComponent<eng::SpriteRenderer>()) tweens.Fade(*sprite, 0, kSlotFadeOut);
    scene().Destroy(old->gameObject(), kSlotFadeOut);
  }
  list_cost.clear();
  const bool stunned = state == enum_state::dizz;
  // The extra colour goes in at index 0, which is why only the slot with i == 0 is marked isDizz
  // below.
  if (stunned) colours.insert(colours.begin(), static_cast<enum_CostEle>(eng::Random::Range(0, 4)));
  list_costEle = colours;
  const eng::Vec3 me = transform().position();
  const int n = static_cast<int>(colours.size());
  for (int i = 0; i < n; ++i) {
    // Centres the row on the member: three slots stand at -0.6, 0 and 0.6 from it, two at -0.3 and
    // 0.3.
    const float x = me.x + (static_cast<float>(i) - static_cast<float>(n) / 2.0f + 0.5f) * kSlotSpacing;
    eng::GameObject& obj = scene().Instantiate(CostPre, elseObj.get(), {x, me.y - kSlotDrop, 0}, eng::Quat::Identity(), "Cost");
    auto* slot = obj.GetComponent<Cost>();
    if (!slot) continue;
    slot->order = eng::Ref<Character>(this);
    slot->costEle = colours[static_cast<size_t>(i)];
    slot->isDizz = stunned && i == 0;
    // A stunned member's slots skip the fade and show at once.
    if (auto* sprite = obj.GetComponent<eng::SpriteRenderer>(); sprite && fadeIn && !stunned) {
      sprite->SetAlpha(0);
      tweens.Fade(*sprite, 1, kSlotFadeIn);
    }
    list_cost.emplace_back(slot);
  }
}

void Character::SetCost() {
  FriendSkillManager* skill = friendSkillManager.get();
  // Without a skill component, or a cost list for this member, the row ends up empty.
  BuildSlots(skill ? skill->SetList(chaName).value_or(std::vector<enum_CostEle>{}) : std::vector<enum_CostEle>{}, true);
  if (ShownFollowsField(chaName)) ShowDes();
}

void Character::SetCost(std::vector<enum_CostEle> newCosts) { BuildSlots(std::move(newCosts), true); }

// One empty slot is enough to stop here with the sound; the skill needs all of them filled.
void Character::CheckCost() {
  for (const auto& slot : list_cost)
    if (slot && !slot->state) {
      if (auto* audio = GetComponent<eng::AudioSource>()) {
        audio->clip = selctClip;
        audio->Play();
      }
      return;
    }
  FriendSkillManager* skill = friendSkillManager.get();
  if (!skill) return;
  skill->StartSkill();
  // Both lists describe this payment alone, so the last one is cleared first. The colours include
  // the stun slot's; the records come only from dice that carry one.
  skill->list_skillCostDice.clear();
  skill->list_paidCost.clear();
  for (const auto& slot : list_cost)
    if (slot) skill->list_paidCost.push_back(slot->costEle);
  // Copy first: a slot's spending must not disturb the walk over the member's slots.
  const std::vector<eng::Ref<Cost>> slots = list_cost;
  for (const auto& slot : slots) {
    if (!slot) continue;
    // The record is taken before Skill() spends the die.
    if (slot->Dice)
      if (auto* die = slot->Dice->GetComponent<DiceController>(); die && die->record)
        skill->list_skillCostDice.push_back(die->record);
    slot->Skill();
  }
  // Last, because EndStun replaces the slots just walked; until here the member still counts as
  // stunned.
  if (state == enum_state::dizz) EndStun();
}

void Character::EndStun() {
  // Set before SetCost and ShowDes, or they would add the stun slot and the stun line again.
  state = enum_state::idle;
  if (effect) effect->ShowStun(false);
  SetCost();
  ShowDes();
}

void Character::BeStun() {
  state = enum_state::dizz;
  // Rebuilding sends dice already placed back to the row, and the new set has the extra slot in
  // front.
  SetCost();
  ShowDes();
  scene().System<eng::TweenSystem>().Shake(gameObject(), kShakeSeconds, eng::Vec2{0.2f, 0.2f}, 30, 90, true);
  if (effect) effect->ShowStun(true);
  PopStunMark(effect.get());
}

void Character::BuffAttack(int buff) {
  attack += buff;
  if (effect) effect->ShowBuff();
  ShowDes();
}

void Character::UnderAttack(bool isEnemy, int value) {
  // The event reports blows on both sides; a member answers only those on the party, whoever was
  // aimed at.
  if (isEnemy) return;
  const int g = HitGrade(value);
  if (g == 0) return;  // a heal: nothing to feel
  // A blow of 5 has grade 4: strength 0.4 and a shake rate of 60.
  const float s = 0.1f * static_cast<float>(g);
  scene().System<eng::TweenSystem>().Shake(gameObject(), kShakeSeconds, eng::Vec2{s, s}, 15 * g, 90, true);
}

// An unpaid stun lasts no longer than the party's turn.
void Character::FriendTurnEnd() {
  if (state == enum_state::dizz) EndStun();
}

void Character::BattleEnd() {
  if (BattleManager* bm = Battle()) {
    // Subscriptions are keyed by the Tracked base, so the pointer is cast to it. They go before
    // the delayed destroy, so no event is answered in between.
    const auto* me = static_cast<const eng::Tracked*>(this);
    bm->OnBattleWin.Unsubscribe(me);
    bm->OnFriendTurnStart.Unsubscribe(me);
    bm->OnUnderdamage.Unsubscribe(me);
    bm->OnFriendTurnEnd.Unsubscribe(me);
  }
  scene().Destroy(gameObject(), kBattleEndDelay);
}

void Character::OnPointerEnter() {
  if (SkillDes) SkillDes->SetActive(true);
}

void Character::OnPointerExit() {
  if (SkillDes) SkillDes->SetActive(false);
}

void Character::OnPointerDown() {
  if (SkillDes) SkillDes->SetActive(true);
}

}  // namespace battle
