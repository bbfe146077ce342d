#pragma once
// A party member on the battle field: its portrait, the cost slots under it, its description
// panel and damage badge. Filling every slot uses its skill (FriendSkillManager, on the same
// object); a stun adds one slot of a random colour in front; every hit on the party shakes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace eng {
class AnimatorController;
class GameObject;
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace battle {

class BattleManager;
class Cost;
class Effect;
class FriendSkillManager;

// Puts the portrait of `cha` on `holder`'s sprite and on the "portrait" child of its description
// panel, and gives its animator the controller of `cha`: a party member's and an enemy's alike
// (`foe`: the enemies' portrait of it).
void SetAnimator(eng::Component& holder, enum_cha cha, eng::GameObject* panel,
                 const std::vector<std::shared_ptr<const eng::AnimatorController>>& animators, bool foe = false);

// A portrait's pulse as its skill fires: the glow behind it swells and fades.
void Pulse(eng::SpriteRenderer* glow);
inline constexpr float kPulseSeconds = 0.45f;
inline constexpr float kPulseGrowth = 1.35f;
inline constexpr float kPulseAlpha = 0.8f;

// The stun mark of a figure just stunned pops in, so the eye finds who it was.
void PopStunMark(Effect* effect);
inline constexpr float kStunPopSeconds = 0.3f;
inline constexpr float kStunPopFrom = 1.8f;

class Character : public eng::Component {
 public:
  static constexpr float kSlotSpacing = 0.6f;
  static constexpr float kSlotDrop = 1.67f;  // slots stand this far below the member
  static constexpr float kSlotFadeIn = 0.8f;
  static constexpr float kSlotFadeOut = 0.3f;
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kBattleEndDelay = 0.1f;

  eng::Ref<eng::GameObject> gameManager;
  eng::Template CostPre;
  enum_cha chaName = enum_cha::Spellsword;
  int attack = 0;
  int damage = 0;
  eng::Ref<eng::GameObject> attackPic;  // the badge; a text label among its children
  eng::Ref<eng::GameObject> SkillDes;   // the description panel; a text label among its children
  std::vector<std::shared_ptr<const eng::AnimatorController>> list_animator;  // by enum_cha
  enum_state state = enum_state::idle;
  std::vector<enum_CostEle> list_costEle;
  std::vector<eng::Ref<Cost>> list_cost;
  eng::Ref<FriendSkillManager> friendSkillManager;
  eng::Ref<eng::GameObject> elseObj;    // slots and badge; hidden while the skill plays
  eng::AudioClip selctClip;
  eng::Ref<Effect> effect;
  eng::Vec3 desAt{};  // where the description panel shows, in the world: one place for every member
  eng::Ref<eng::TextLabel> nameLabel;    // its name, under the portrait
  eng::Ref<eng::SpriteRenderer> pulse;   // the glow behind the portrait as its skill fires
  Lang lang = Lang::en;

  // Init: finds the manager object and the skill component, subscribes to the battle's events.
  void Awake() override;
  void Start() override;

  void SetCha(enum_cha name, int attackValue);
  void SetAnimator();
  void ShowDes();
  std::string ChangeDes(const std::string& des) const;
  void SetCost();
  void SetCost(std::vector<enum_CostEle> newCosts);
  void CheckCost();
  void BeStun();
  void BuffAttack(int buff);
  void UnderAttack(bool isEnemy, int value);
  void FriendTurnEnd();
  void BattleEnd();

  // The description shows while the pointer is on the portrait.
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerDown() override;

 private:
  BattleManager* Battle() const;
  void BuildSlots(std::vector<enum_CostEle> colours, bool fadeIn);
  void EndStun();
};

}  // namespace battle
