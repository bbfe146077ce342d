// Scene content of travel: the party token, the map die template, where the map dice are laid
// out, and the compass, all under the map's view group so they hide with the map.
#include <cassert>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterAnimation.h"
#include "game/art/Art.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/dice/DieTemplate.h"
#include "game/flow/GameManager.h"
#include "game/map/CharacterInMap.h"
#include "game/map/Compass.h"
#include "game/map/DiceInMap.h"
#include "game/map/MapController.h"

namespace {

// The map's nodes span x -5.5 to 7.5; the strip at the left is the dice's. Four dice fit from
// y 3.6 down to 0, the compass below them.
constexpr eng::Vec3 kDiceStart{-8.3f, 3.6f, 0};
constexpr eng::Vec3 kCompassAt{-8.3f + CharacterInMap::kColumnSpacing * 0.5f, -2.75f, 0};

constexpr float kTokenSize = 1.0f;
// The portrait stands on its node rather than hiding it.
constexpr eng::Vec3 kTokenLift{0, 0.72f, 0};
constexpr int kTokenOrder = 8;  // above a node, even one popping
constexpr int kCompassOrder = 3;

// The summary is a small parchment tag under its die, in the gap to the next row, drawn over
// the dice so a turning cube never hides it. Four colours in Chinese just fit its width, and
// two tags side by side keep a gap between the columns.
constexpr eng::Vec3 kLabelOffset{0, -0.62f, 0};
constexpr float kLabelSize = 0.27f;
constexpr float kLabelSizeChinese = 0.23f;  // its glyphs are wider
constexpr eng::Vec2 kTagSize{1.3f, 0.32f};
constexpr eng::Color kLabelInk{0.2f, 0.13f, 0.06f, 1};
constexpr int kLabelOrder = 30;

}  // namespace

CharacterInMap& BuildTravelView(eng::Scene& scene, GameManager& game, MapController& map) {
  const int mapIndex = ToInt(enum_gameState::map);
  assert(mapIndex < static_cast<int>(game.list_NodeObj.size()) && game.list_NodeObj[mapIndex]);
  eng::GameObject& view = *game.list_NodeObj[mapIndex];

  eng::GameObject& start = scene.CreateObject("DiceStartPos", &view);
  start.transform().SetLocalPosition(kDiceStart);

  eng::GameObject& compassObj = scene.CreateObject("compass", &view);
  compassObj.transform().SetLocalPosition(kCompassAt);
  auto& rose = compassObj.AddComponent<eng::SpriteRenderer>();
  rose.sprite = Art::CompassRose();
  rose.size = {Art::kCompassSize, Art::kCompassSize};
  rose.sortingOrder = kCompassOrder;
  eng::GameObject& needleObj = scene.CreateObject("needle", &compassObj);
  auto& needle = needleObj.AddComponent<eng::SpriteRenderer>();
  needle.sprite = Art::CompassNeedle();
  needle.sortingOrder = kCompassOrder + 1;
  auto& compass = needleObj.AddComponent<Compass>();

  std::vector<eng::Sprite> facePics;
  for (int c = 0; c < Art::kDieColours; ++c) facePics.push_back(Art::DieFace(c));
  eng::Sprite tag = Art::Panel(kTagSize.x, kTagSize.y);
  const float labelSize = game.isChinese ? kLabelSizeChinese : kLabelSize;
  eng::Template mapDicePre = [facePics, tag, labelSize](eng::GameObject& root) {
    eng::Scene& s = root.scene();
    eng::GameObject& die = s.CreateObject("die", &root);
    BuildDie(die);
    auto& mapDie = die.AddComponent<DiceInMap>();
    mapDie.list_planPic = facePics;
    // A sibling of the die, so it neither turns nor flies with it.
    eng::GameObject& des = s.CreateObject("diceDes", &root);
    des.transform().SetLocalPosition(kLabelOffset);
    auto& back = des.AddComponent<eng::SpriteRenderer>();
    back.sprite = tag;
    back.size = kTagSize;
    back.sortingOrder = kLabelOrder - 1;
    auto& label = des.AddComponent<eng::TextLabel>();
    label.fontSize = labelSize;
    label.color = kLabelInk;
    label.sortingOrder = kLabelOrder;
    mapDie.diceDes = label;
  };

  eng::GameObject& tokenObj = scene.CreateObject("CharacterInMap", &view);
  tokenObj.tag = "Tag_chaInMap";
  if (map.startNode) tokenObj.transform().SetPosition(map.startNode->transform().position());
  eng::GameObject& portrait = scene.CreateObject("portrait", &tokenObj);
  portrait.transform().SetLocalPosition(kTokenLift);
  auto& sprite = portrait.AddComponent<eng::SpriteRenderer>();
  sprite.size = {kTokenSize, kTokenSize};
  sprite.sortingOrder = kTokenOrder;
  portrait.AddComponent<eng::Animator>();

  auto& token = tokenObj.AddComponent<CharacterInMap>();
  for (int cha = 0; cha < kPartyCharacterCount; ++cha) {
    eng::CharacterAnimation walk;
    walk.idleSeconds = 2.0f + 0.1f * static_cast<float>(cha % 5);  // so no two leaders breathe alike
    token.list_chaAni.push_back(eng::MakeCharacterController(walk));
  }
  token.MapDicePre = mapDicePre;
  token.DiceStartPos = start;
  token.compass = compass;
  token.mapController = map;
  map.characterInMap = token;
  return token;
}
