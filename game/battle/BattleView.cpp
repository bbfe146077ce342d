#include "game/battle/BattleView.h"

#include <array>
#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyShortcut.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/ReadableGroup.h"
#include "game/art/Art.h"
#include "game/battle/BattleBanner.h"
#include "game/battle/BattleButtons.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Burst.h"
#include "game/battle/Character.h"
#include "game/battle/Cost.h"
#include "game/battle/DiceController.h"
#include "game/battle/Effect.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemySkillControl.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/EnemyView.h"
#include "game/battle/FriendSkillManager.h"
#include "game/battle/HitNumbers.h"
#include "game/battle/TurnBanner.h"
#include "game/dice/DieTemplate.h"
#include "game/flow/GameManager.h"
#include "game/model/Level.h"
#include "game/model/Texts.h"

namespace battle {

namespace {

// The field is 19.2 x 10.8 about the origin. Left column: the waiting dice (from x -8.15,
// y 3.9 down) and the two buttons under them; the party in a 2 x 2 block left of centre, the
// enemies in 3 x 2 on the right; the rolled-dice row along the bottom; the description panel
// bottom right, where it covers nothing a turn needs.
constexpr std::array<eng::Vec3, 4> kPartyPlaces = {{{-4.0f, 2.3f, 0}, {-1.0f, 2.3f, 0}, {-4.0f, -1.2f, 0}, {-1.0f, -1.2f, 0}}};
constexpr std::array<eng::Vec3, 6> kEnemyPlaces = {
    {{3.0f, 2.3f, 0}, {5.6f, 2.3f, 0}, {8.2f, 2.3f, 0}, {3.0f, -1.0f, 0}, {5.6f, -1.0f, 0}, {8.2f, -1.0f, 0}}};
constexpr int kRowPlaces = 12;
constexpr float kRowLeft = -8.6f, kRowSpacing = 0.92f, kRowY = -4.6f;
constexpr eng::Vec3 kRollAt{-7.15f, -0.9f, 0}, kEndAt{-7.15f, -2.2f, 0};
constexpr eng::Vec2 kButtonSize{2.6f, 0.85f};
constexpr eng::Vec3 kDescriptionAt{5.7f, -3.95f, 0};  // clear of the lower enemies' slots too
constexpr eng::Vec2 kDescriptionSize{7.0f, 2.0f};
constexpr eng::Vec3 kEnemyDescriptionAt{5.7f, -4.1f, 0};  // clear of the lower enemies' slots
constexpr float kAttackSeconds = 0.45f;  // the blow at 0.25 s, then back in 0.2 s
constexpr float kBarY = 4.75f, kBarWidth = 4.4f, kBarHeight = 0.32f;
constexpr float kPartyBarX = -3.2f, kEnemyBarX = 5.2f;
constexpr eng::Vec3 kTurnAt{1.0f, 3.8f, 0}, kHintAt{-3.3f, -3.75f, 0};
constexpr float kSlotShown = 0.56f;  // slots stand 0.6 apart
constexpr float kBadgeSize = 0.56f, kBadgeNumberSize = 0.34f;
// A figure's name sits between its portrait and its slots; the stun mark at the portrait's
// lower left, clear of the badge (upper right) and the attack-gain word (upper left).
constexpr eng::Vec3 kNameAt{0, -1.08f, 0};
constexpr float kNameSize = 0.32f;
constexpr eng::Vec3 kStunMarkAt{-0.6f, -0.5f, 0};
constexpr float kPulseSize = Art::kPortraitSize + 0.2f;
// Each side's hit numbers rise from the gap in the middle of its block.
constexpr eng::Vec2 kPartyNumbersAt{-2.5f, 0.0f}, kEnemyNumbersAt{4.3f, 0.0f};
constexpr eng::Vec3 kOutcomeAt{0.6f, 0.8f, 0};
constexpr eng::Vec2 kOutcomeSize{5.0f, 1.9f};  // clear of both sides' numbers

constexpr int kPortraitOrder = 5, kSlotOrder = 6, kBadgeOrder = 8, kEffectOrder = 9, kBarOrder = 10;
constexpr int kBurstOrder = 25, kPanelOrder = 40, kOutcomeOrder = 70;
constexpr eng::Color kPartyName{0.72f, 0.9f, 1, 1}, kEnemyName{1, 0.62f, 0.56f, 1};

eng::TextLabel& Label(eng::Scene& scene, eng::GameObject* parent, eng::Vec3 local, float size, int order,
                      eng::TextAlign align = eng::TextAlign::Center, std::string name = "label") {
  // Each label gets an object of its own, so it can be placed or hidden alone. The returned
  // reference lets callers change colour, outline or wrapping afterwards.
  eng::GameObject& obj = scene.CreateObject(std::move(name), parent);
  obj.transform().SetLocalPosition(local);
  auto& label = obj.AddComponent<eng::TextLabel>();
  label.fontSize = size;
  label.sortingOrder = order;
  label.align = align;
  label.outline = true;
  return label;
}

eng::SpriteRenderer& Picture(eng::GameObject& obj, eng::Sprite sprite, eng::Vec2 size, int order) {
  // The size is given apart from the sprite, so an object can start with an empty sprite and keep
  // its measure when a picture is set later.
  auto& r = obj.AddComponent<eng::SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.size = size;
  r.sortingOrder = order;
  return r;
}

// A bar with its frame, its caption on the outer side and the health number on the inner.
eng::GameObject& HealthBar(eng::Scene& scene, eng::GameObject& view, float x, eng::Color fill,
                           const std::string& caption, bool captionLeft) {
  eng::GameObject& bar = scene.CreateObject(captionLeft ? "friendHPBar" : "enemyHPBar", &view);
  bar.transform().SetLocalPosition({x, kBarY, 0});
  eng::GameObject& fillObj = scene.CreateObject("bar", &bar);
  auto& progress = fillObj.AddComponent<eng::ProgressBar>();
  progress.size = {kBarWidth, kBarHeight};
  progress.fill = fill;
  progress.sortingOrder = kBarOrder;
  eng::GameObject& frame = scene.CreateObject("frame", &bar);
  Picture(frame, Art::BarFrame(kBarWidth + 0.12f, kBarHeight + 0.12f), {kBarWidth + 0.12f, kBarHeight + 0.12f}, kBarOrder + 1);
  const float half = kBarWidth / 2 + 0.25f;
  Label(scene, &bar, {captionLeft ? -half : half, 0, 0}, 0.36f, kBarOrder + 2,
        captionLeft ? eng::TextAlign::Right : eng::TextAlign::Left, "caption")
      .SetText(caption);
  // The number: found first among the bar's labels, so it is the one the battle sets.
  auto& number = Label(scene, &fillObj, {captionLeft ? kBarWidth / 2 + 0.2f : -kBarWidth / 2 - 0.2f, 0, 0}, 0.4f,
                       kBarOrder + 2, captionLeft ? eng::TextAlign::Left : eng::TextAlign::Right, "hp");
  number.color = eng::Color{1, 0.95f, 0.8f, 1};
  bar.SetActive(false);
  return bar;
}

std::vector<std::shared_ptr<const eng::AnimatorController>> Controllers(bool party) {
  std::vector<std::shared_ptr<const eng::AnimatorController>> out;
  for (int c = 0; c < kCharacterCount; ++c) {
    eng::CharacterAnimation a;
    // The blow lands at the usual moment; the step back is brisk, so a turn of many skills and
    // enemy actions does not drag.
    a.attackSeconds = kAttackSeconds;
    if (party) {
      a.blowEvent = "Skill";
      a.endEvent = "SkillEnd";
    } else {
      a.trigger = "enemy";
      a.lunge = {-0.6f, 0};
      a.blowEvent = "EnemySkill";
      a.endEvent = "EnemySkillEnd";
    }
    // Each character breathes at a pace of its own, so the line does not move as one.
    a.idleSeconds = 2.0f + 0.09f * static_cast<float>(c);
    out.push_back(eng::MakeCharacterController(a));
  }
  return out;
}

// The stun and attack-gain visuals over a portrait.
Effect& Effects(eng::Scene& scene, eng::GameObject& root, Lang lang) {
  eng::GameObject& holder = scene.CreateObject("Effect", &root);
  auto& effect = holder.AddComponent<Effect>();
  eng::GameObject& stunned = scene.CreateObject("Stun", &holder);
  auto& stun = Label(scene, &stunned, {0, 1.08f, 0}, 0.34f, kEffectOrder, eng::TextAlign::Center, "word");
  stun.SetText(texts::Say(lang, "battle.stunned"));
  stun.color = eng::Color{1, 0.85f, 0.2f, 1};
  eng::GameObject& mark = scene.CreateObject("mark", &stunned);
  mark.transform().SetLocalPosition(kStunMarkAt);
  Picture(mark, Art::StunMark(), {Art::kStunMarkSize, Art::kStunMarkSize}, kEffectOrder);
  stunned.SetActive(false);
  auto& buff = Label(scene, &holder, {-0.55f, 0.62f, 0}, 0.3f, kEffectOrder, eng::TextAlign::Center, "BuffAttack");
  buff.SetText(texts::Say(lang, "battle.attack_up"));
  buff.color = eng::Color{0.45f, 1, 0.45f, 1};
  buff.gameObject().SetActive(false);
  effect.Stun = stunned;
  effect.BuffAttack = buff.gameObject();
  return effect;
}

eng::GameObject& Badge(eng::Scene& scene, eng::GameObject& parent) {
  eng::GameObject& badge = scene.CreateObject("attackPic", &parent);
  badge.transform().SetLocalPosition({0.62f, 0.62f, 0});
  Picture(badge, Art::Panel(kBadgeSize, kBadgeSize, Art::Scheme::Red), {kBadgeSize, kBadgeSize}, kBadgeOrder);
  Label(scene, &badge, {0, 0, 0}, kBadgeNumberSize, kBadgeOrder + 1);
  // On a small screen the number and its badge grow together, away from the portrait.
  auto& readable = badge.AddComponent<eng::ReadableGroup>();
  readable.smallestText = kBadgeNumberSize;
  readable.pivot = {-kBadgeSize / 2, -kBadgeSize / 2};
  return badge;
}

// The panel a skill's text shows on: dark text on parchment, wrapped inside; whose skill it is
// shows as the portrait at the panel's left, the text beside it.
eng::GameObject& DescriptionPanel(eng::Scene& scene, eng::GameObject& root, const eng::Sprite& panel) {
  // Measured from the panel's centre, the portrait covers x -3.3 to -2.1 and the text, wrapped at
  // 5.0 about 0.7, covers -1.8 to 3.2. That leaves 0.3 between them and 0.3 at the right edge; a
  // change to the panel's width needs the text offset worked out again.
  eng::GameObject& des = scene.CreateObject("SkillDes", &root);
  Picture(des, panel, kDescriptionSize, kPanelOrder);
  eng::GameObject& face = scene.CreateObject("portrait", &des);
  face.transform().SetLocalPosition({-kDescriptionSize.x / 2 + 0.8f, 0, 0});
  Picture(face, {}, {1.2f, 1.2f}, kPanelOrder + 1);
  auto& text = Label(scene, &des, {0.7f, 0, 0}, 0.36f, kPanelOrder + 1);
  text.outline = false;
  text.color = eng::Color{0.18f, 0.12f, 0.08f, 1};
  text.wrapWidth = kDescriptionSize.x - 2.0f;
  return des;
}

// Makes the party's slot template. The three lists are filled in one loop over the colours, so one
// colour index fits the open picture, the stunned picture and the burst alike.
eng::Template SlotTemplate() {
  std::vector<eng::Sprite> open, stunned;
  std::vector<eng::Template> bursts;
  for (int c = 0; c < Art::kSlotColours; ++c) {
    open.push_back(Art::Slot(c, Art::SlotState::Open));
    stunned.push_back(Art::Slot(c, Art::SlotState::Stunned));
    eng::Sprite filled = Art::Slot(c, Art::SlotState::Filled);
    // The burst copies the slot's size but draws at order 25, so it shows over portraits, badges
    // and bars. The sprite is captured by value because the template is run long after this loop
    // has ended.
    bursts.push_back([filled](eng::GameObject& root) {
      Picture(root, filled, {kSlotShown, kSlotShown}, kBurstOrder);
      root.AddComponent<Burst>();
    });
  }
  return [open, stunned, bursts](eng::GameObject& root) {
    root.tag = "Tag_cost";
    // The picture starts empty, and the sprites for each state go to Cost in the lists below.
    Picture(root, {}, {kSlotShown, kSlotShown}, kSlotOrder);
    auto& cost = root.AddComponent<Cost>();
    cost.list_elePic = open;
    cost.list_DizzElePic = stunned;
    cost.list_effeect = bursts;
  };
}

// Turns the shared die template into a battle die. kDieTemplate dresses the object first, then
// DiceController is added with one face picture per colour, indexed by colour. CreateOneDice looks
// for that controller on the root to hand over the record.
eng::Template DieTemplate() {
  std::vector<eng::Sprite> faces;
  for (int c = 0; c < Art::kDieColours; ++c) faces.push_back(Art::DieFace(c));
  return [faces](eng::GameObject& root) {
    kDieTemplate(root);
    root.AddComponent<DiceController>().list_planPic = faces;
  };
}


// What every figure on the field has: its portrait (pressed or hovered for its description),
// its animator, its stun and buff effects, its name in its side's colour and the glow that
// pulses behind it as its skill fires.
struct FigureParts {
  eng::SpriteRenderer* portrait;
  eng::TextLabel* name;
  eng::SpriteRenderer* pulse;
};
FigureParts Figure(eng::GameObject& root, Lang lang, bool foe) {
  eng::Scene& scene = root.scene();
  auto& portrait = Picture(root, {}, {Art::kPortraitSize, Art::kPortraitSize}, kPortraitOrder);
  auto& box = root.AddComponent<eng::BoxCollider>();
  box.SetSize({Art::kPortraitSize, Art::kPortraitSize, 0.1f});
  box.SetTrigger(true);
  root.AddComponent<eng::Animator>();
  Effects(scene, root, lang);
  auto& name = Label(scene, &root, kNameAt, kNameSize, kBadgeOrder, eng::TextAlign::Center, "name");
  name.color = foe ? kEnemyName : kPartyName;
  eng::GameObject& glow = scene.CreateObject("pulse", &root);
  auto& pulse = Picture(glow, Art::Halo(), {kPulseSize, kPulseSize}, kPortraitOrder - 1);
  if (foe) pulse.color = eng::Color{1, 0.45f, 0.4f, 1};
  glow.SetActive(false);
  return {&portrait, &name, &pulse};
}
eng::Template MemberTemplate(Lang lang) {
  auto controllers = Controllers(true);
  eng::Template costPre = SlotTemplate();
  eng::Sprite panel = Art::Panel(kDescriptionSize.x, kDescriptionSize.y);
  return [controllers, costPre, panel, lang](eng::GameObject& root) {
    eng::Scene& scene = root.scene();
    const FigureParts parts = Figure(root, lang, false);
    root.AddComponent<eng::AudioSource>();
    eng::GameObject& elseObj = scene.CreateObject("elseObj", &root);
    eng::GameObject& badge = Badge(scene, elseObj);
    eng::GameObject& des = DescriptionPanel(scene, root, panel);
    auto& cha = root.AddComponent<Character>();
    auto& skill = root.AddComponent<FriendSkillManager>();
    cha.friendSkillManager = skill;
    cha.CostPre = costPre;
    cha.list_animator = controllers;
    cha.attackPic = badge;
    cha.SkillDes = des;
    cha.elseObj = elseObj;
    cha.selctClip = eng::Clips::Select();
    cha.desAt = kDescriptionAt;
    cha.nameLabel = *parts.name;
    cha.pulse = *parts.pulse;
    cha.lang = lang;
    skill.elseObj = elseObj;
  };
}

eng::Template EnemyTemplate(Lang lang) {
  auto controllers = Controllers(false);
  eng::Template costPre = EnemySlotTemplate();
  eng::Sprite panel = Art::Panel(kDescriptionSize.x, kDescriptionSize.y);
  eng::Sprite mark = Art::Panel(Art::kPortraitSize + 0.3f, Art::kPortraitSize + 0.3f, Art::Scheme::Yellow);
  return [controllers, costPre, panel, mark, lang](eng::GameObject& root) {
    eng::Scene& scene = root.scene();
    const FigureParts parts = Figure(root, lang, true);
    parts.portrait->flipX = true;  // facing the party
    // The frame that marks the enemy acting now, behind its portrait and its pulse.
    eng::GameObject& acting = scene.CreateObject("actingMark", &root);
    Picture(acting, mark, {Art::kPortraitSize + 0.3f, Art::kPortraitSize + 0.3f}, kPortraitOrder - 2);
    acting.SetActive(false);
    eng::GameObject& elseObj = scene.CreateObject("elseObj", &root);
    eng::GameObject& badge = Badge(scene, elseObj);
    eng::GameObject& des = DescriptionPanel(scene, root, panel);
    auto& skill = root.AddComponent<EnemySkillControl>();
    skill.elseObj = elseObj;
    auto& enemy = root.AddComponent<Enemy>();
    enemy.CostPre = costPre;
    enemy.list_animator = controllers;
    enemy.elseObj = elseObj;
    enemy.attackPic = badge;
    enemy.SkillDes = des;
    enemy.actingMark = acting;
    enemy.desAt = kEnemyDescriptionAt;
    enemy.nameLabel = *parts.name;
    enemy.pulse = *parts.pulse;
    enemy.lang = lang;
  };
}

eng::SpriteRenderer& Button(eng::Scene& scene, eng::GameObject& view, const char* name, const std::string& text,
                            eng::Vec3 at, Art::Scheme scheme) {
  eng::GameObject& obj = scene.CreateObject(name, &view);
  obj.transform().SetLocalPosition(at);
  auto& sprite = Picture(obj, Art::Button(text, kButtonSize.x, kButtonSize.y, scheme), kButtonSize, kBarOrder);
  auto& box = obj.AddComponent<eng::BoxCollider>();
  box.SetSize({kButtonSize.x, kButtonSize.y, 0.1f});
  box.SetTrigger(true);
  return sprite;
}

}  // namespace

void BuildBattleView(eng::Scene& scene, GameManager& game, BattleManager& battle, EnemyControl& enemies) {
  const int index = ToInt(enum_gameState::battle);
  assert(index < static_cast<int>(game.list_NodeObj.size()) && game.list_NodeObj[index]);
  eng::GameObject& view = *game.list_NodeObj[index];
  for (const auto& child : view.children())
    if (child->GetComponent<eng::TextLabel>()) child->SetActive(false);
  const Lang lang = game.lang;

  battle.view = view;
  for (const eng::Vec3& at : kPartyPlaces) {
    eng::GameObject& place = scene.CreateObject("chaPos", &view);
    place.transform().SetLocalPosition(at);
    battle.list_chaPos.emplace_back(place);
  }
  for (const eng::Vec3& at : kEnemyPlaces) {
    eng::GameObject& place = scene.CreateObject("chaPos", &view);
    place.transform().SetLocalPosition(at);
    battle.list_chaPos.emplace_back(place);
  }
  for (int i = 0; i < kRowPlaces; ++i) {
    eng::GameObject& place = scene.CreateObject("readyDicePos", &view);
    place.transform().SetLocalPosition({kRowLeft + kRowSpacing * static_cast<float>(i), kRowY, 0});
    // A faint mark, so the row reads as the place dice rest in.
    Picture(place, Art::Slot(ToInt(enum_CostEle::Gray), Art::SlotState::Open), {0.5f, 0.5f}, 1).SetAlpha(0.35f);
    battle.list_readyDicePos.push_back({eng::Ref<eng::GameObject>(place), false, {}});
  }
  for (Level* level : scene.FindComponents<Level>()) battle.list_level.emplace_back(level);

  battle.friendHPBar =
      HealthBar(scene, view, kPartyBarX, eng::Color{0.3f, 0.8f, 0.35f, 1}, texts::Say(lang, "battle.party"), true);
  battle.enemyHPBar =
      HealthBar(scene, view, kEnemyBarX, eng::Color{0.85f, 0.2f, 0.2f, 1}, texts::Say(lang, "battle.enemies"), false);

  auto& roll = Button(scene, view, "RollDiceBtton", texts::Say(lang, "battle.roll_dice"), kRollAt, Art::Scheme::Wood);
  roll.gameObject().AddComponent<RollDiceBtton>();
  roll.gameObject().AddComponent<eng::KeyShortcut>().keys = {SDLK_SPACE};
  auto& end = Button(scene, view, "TurnEndButton", texts::Say(lang, "battle.end_turn"), kEndAt, Art::Scheme::Blue);
  end.gameObject().AddComponent<TurnEndButton>();
  end.gameObject().AddComponent<eng::KeyShortcut>().keys = {SDLK_RETURN, SDLK_KP_ENTER};

  eng::GameObject& bannerObj = scene.CreateObject("TurnBanner", &view);
  auto& banner = bannerObj.AddComponent<TurnBanner>();
  banner.battle = battle;
  banner.lang = lang;
  banner.turnLabel = Label(scene, &bannerObj, kTurnAt, 0.48f, kBarOrder);
  auto& hint = Label(scene, &bannerObj, kHintAt, 0.32f, kBarOrder);
  hint.color = eng::Color{1, 0.93f, 0.7f, 1};
  banner.hintLabel = hint;
  banner.rollButton = roll;
  banner.endButton = end;
  banner.Listen(enemies);

  eng::GameObject& numbersObj = scene.CreateObject("HitNumbers", &view);
  auto& numbers = numbersObj.AddComponent<HitNumbers>();
  numbers.partyAt = kPartyNumbersAt;
  numbers.enemyAt = kEnemyNumbersAt;
  numbers.Watch(battle);

  eng::GameObject& outcomeObj = scene.CreateObject("BattleBanner", &view);
  auto& outcome = outcomeObj.AddComponent<BattleBanner>();
  outcome.battle = battle;
  outcome.lang = lang;
  outcome.wonPanel = Art::Panel(kOutcomeSize.x, kOutcomeSize.y, Art::Scheme::Yellow);
  outcome.lostPanel = Art::Panel(kOutcomeSize.x, kOutcomeSize.y, Art::Scheme::Red);
  eng::GameObject& shown = scene.CreateObject("banner", &outcomeObj);
  shown.transform().SetLocalPosition(kOutcomeAt);
  outcome.banner = shown;
  outcome.panel = Picture(shown, outcome.wonPanel, kOutcomeSize, kOutcomeOrder);
  outcome.word = Label(scene, &shown, {0, 0, 0}, 1.1f, kOutcomeOrder + 1, eng::TextAlign::Center, "word");
  shown.SetActive(false);

  battle.DicePre = DieTemplate();
  battle.ChaPre = MemberTemplate(lang);
  enemies.enemyPre = EnemyTemplate(lang);
  BuildEnemyView(scene, view, battle, enemies);
}

}  // namespace battle
