// The training view: four card places across the left of the field, each with its colour marker
// and its lines under it; the party's dice in two columns at the right, where they are thrown.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/art/Art.h"
#include "game/dice/DieTemplate.h"
#include "game/events/BuffChaManager.h"
#include "game/events/CanBuffCha.h"
#include "game/events/DiceInBuff.h"
#include "game/events/EventViewGroup.h"
#include "game/events/EventViewKit.h"
#include "game/events/EventViews.h"
#include "game/model/Texts.h"

namespace node {

namespace {

constexpr float kCardX0 = -7.6f, kCardGap = 3.3f, kCardY = 1.2f;
constexpr eng::Vec2 kCard{2.8f, 2.6f};
constexpr float kPortrait = 1.7f;
constexpr float kMarkerBelow = 1.45f, kMarkerSize = 0.75f;
constexpr float kTextBelow = 2.3f, kEffectBelow = 3.05f;
constexpr eng::Vec3 kDiceStart{5.6f, 3.3f, 0};
constexpr float kEffectSeconds = 1.0f;
constexpr float kGainSize = 0.5f;
constexpr eng::Color kGainColour{1.0f, 0.86f, 0.35f, 1};

}  // namespace

void BuildTrainingView(eng::Scene& scene, GameManager& game) {
  eng::GameObject& group = ViewGroup(game, enum_gameState::buffCha);
  const bool zh = game.isChinese;  // the face tags' size is the script's
  auto& training = game.gameObject().AddComponent<BuffChaManager>();
  training.view = eng::Ref<eng::GameObject>(&group);

  view::AddHeading(group, texts::Say(game.lang, "event.training.heading"));

  for (int c = 0; c < kDiceColorCount; ++c) training.list_elePic.push_back(Art::DieFace(c));
  for (int i = 0; i < 4; ++i) {
    const float x = kCardX0 + kCardGap * static_cast<float>(i);
    eng::GameObject& place = scene.CreateObject("cardPos", &group);
    place.transform().SetLocalPosition({x, kCardY, 0});
    training.list_cardPos.emplace_back(&place);
    eng::SpriteRenderer& marker =
        view::AddPicture(group, {}, {x, kCardY - kMarkerBelow, 0}, {kMarkerSize, kMarkerSize}, view::kPictureOrder, "marker");
    marker.SetAlpha(0);
    training.list_spriteRenderer.emplace_back(&marker);
    training.list_chaDes.emplace_back(&view::AddText(group, {x, kCardY - kTextBelow, 0}, 0.32f, kCardGap - 0.2f));
    training.list_effectDes.emplace_back(&view::AddText(group, {x, kCardY - kEffectBelow, 0}, 0.32f, kCardGap - 0.2f));
  }

  std::vector<eng::Sprite> portraits;
  for (int c = 0; c < kCharacterCount; ++c) portraits.push_back(Art::Portrait(c));
  const eng::Sprite panel = Art::Panel(kCard.x, kCard.y);
  training.chaPre = [portraits, panel](eng::GameObject& root) {
    view::AddPicture(root, panel, {0, 0, 0}, kCard, view::kBackOrder, "card");
    eng::SpriteRenderer& picture = view::AddPicture(root, {}, {0, 0.1f, 0}, {kPortrait, kPortrait});
    auto& card = root.AddComponent<CanBuffCha>();
    card.list_chapic = portraits;
    card.chaPicRender = eng::Ref<eng::SpriteRenderer>(&picture);
  };

  std::vector<eng::Sprite> faces;
  for (int c = 0; c < kDiceColorCount; ++c) faces.push_back(Art::DieFace(c));
  training.DicePre = [faces, zh](eng::GameObject& root) {
    eng::GameObject& die = root.scene().CreateObject("die", &root);
    BuildDie(die);
    auto& buff = die.AddComponent<DiceInBuff>();
    buff.list_planPic = faces;
    // A sibling of the die, so it neither turns nor flies with it.
    buff.diceDes = eng::Ref<eng::TextLabel>(&view::AddFaceTag(root, zh));
  };
  eng::GameObject& start = scene.CreateObject("DiceStartPos", &group);
  start.transform().SetLocalPosition(kDiceStart);
  training.DiceStartPos = eng::Ref<eng::GameObject>(&start);

  // The trained member's gain, over its card once the die has settled.
  eng::TextLabel& gain = view::AddText(group, {}, kGainSize, kCardGap + 0.2f);
  gain.color = kGainColour;
  gain.gameObject().SetActive(false);
  training.gainDes = eng::Ref<eng::TextLabel>(&gain);

  // The glow under the trained card swells and fades, then goes.
  const eng::Sprite light = Art::Light();
  training.BuffEffect = [light](eng::GameObject& root) {
    eng::SpriteRenderer& glow = view::AddPicture(root, light, {0, 1, 0}, {kCard.x, kCard.x}, view::kBackOrder - 1, "glow");
    auto& tweens = root.scene().System<eng::TweenSystem>();
    glow.gameObject().transform().SetLocalScale({0.4f, 0.4f, 1});
    tweens.Scale(glow.gameObject(), {1.4f, 1.4f, 1}, kEffectSeconds).SetEase(eng::Ease::OutCubic);
    tweens.Fade(glow, 0, kEffectSeconds);
    root.scene().Destroy(root, kEffectSeconds);
  };
}

}  // namespace node
