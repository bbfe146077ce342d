// Scene content of travel: the party token, the map die template, where the map dice are laid
// out, the compass and the party's panel, all under the map's view group so they hide with the
// map.
#include <cassert>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterAnimation.h"
#include "game/art/Art.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/DieMesh.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/FaceSummaryLabel.h"
#include "game/flow/GameManager.h"
#include "game/map/CharacterInMap.h"
#include "game/map/Compass.h"
#include "game/map/DiceInMap.h"
#include "game/map/MapController.h"
#include "game/map/MapDieLook.h"
#include "game/map/PartyPanel.h"

namespace {

// The strip left of the start node is the dice's: two columns by the rule (four, then the rest
// running on down), the first with its summaries on its left, the second on its right; a further
// column only if the party holds more dice than the field's height takes.
// Far enough from the screen's edge that no summary touches it.
constexpr float kFieldMargin = 0.2f;
// 0.52 units: a cube turning shows up to 1.7 times its edge, and the rows are 1.2 apart.
constexpr float kMapDieScale = 0.65f;
constexpr float kMapDieEdge = kDieSize * kMapDieScale;
// A die's reach from its centre while it turns.
constexpr float kDieReach = kMapDieEdge * 0.87f;
constexpr float kSummaryClearance = Art::kHaloSize * 0.5f;
constexpr float kDiceStartX =
    -Art::kFieldWidth * 0.5f + kFieldMargin + FaceSummaryLabel::MaxWidth(true) + kSummaryClearance;
constexpr eng::Vec3 kDiceStart{kDiceStartX, 4.5f, 0};

// Below the map, clear of the nodes of its lowest row (y -3.5, 0.5 across), drawn over anything
// that rolls: the compass at the left, the party at the right.
constexpr eng::Vec3 kCompassAt{-3.1f, -4.72f, 0};
constexpr float kCompassShown = 1.25f;
constexpr eng::Vec3 kPartyAt{6.7f, -4.85f, 0};
constexpr int kHudOrder = 40;

// The token stands on its node, over it even while the node pops.
constexpr float kTokenSize = 0.8f;  // the node's rim shows round it
constexpr int kTokenOrder = 8;
constexpr int kHaloOrder = 19;  // under the dice (20)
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
  const float compassScale = kCompassShown / Art::kCompassSize;
  compassObj.transform().SetLocalScale({compassScale, compassScale, 1});
  auto& rose = compassObj.AddComponent<eng::SpriteRenderer>();
  rose.sprite = Art::CompassRose();
  rose.size = {Art::kCompassSize, Art::kCompassSize};
  rose.sortingOrder = kHudOrder;
  eng::GameObject& needleObj = scene.CreateObject("needle", &compassObj);
  auto& needle = needleObj.AddComponent<eng::SpriteRenderer>();
  needle.sprite = Art::CompassNeedle();
  needle.sortingOrder = kHudOrder + 1;
  auto& compass = needleObj.AddComponent<Compass>();

  std::vector<eng::Sprite> facePics;
  for (int c = 0; c < Art::kDieColours; ++c) facePics.push_back(Art::DieFace(c));
  eng::Template mapDicePre = [facePics](eng::GameObject& root) {
    eng::Scene& s = root.scene();
    // Under the die: the glow of a die that may be thrown now.
    eng::GameObject& haloObj = s.CreateObject("halo", &root);
    auto& halo = haloObj.AddComponent<eng::SpriteRenderer>();
    halo.sprite = Art::Halo();
    halo.size = {Art::kHaloSize, Art::kHaloSize};
    halo.sortingOrder = kHaloOrder;
    eng::GameObject& die = s.CreateObject("die", &root);
    BuildDie(die);
    die.transform().SetLocalScale({kMapDieScale, kMapDieScale, kMapDieScale});
    auto& mapDie = die.AddComponent<DiceInMap>();
    mapDie.list_planPic = facePics;
    // A sibling of the die, so it neither turns nor flies with it.
    eng::GameObject& des = s.CreateObject("diceDes", &root);
    auto& summary = des.AddComponent<FaceSummaryLabel>();
    summary.sortingOrder = kLabelOrder;
    summary.clearance = kSummaryClearance;
    mapDie.diceDes = summary;
    auto& look = root.AddComponent<MapDieLook>();
    look.die = mapDie;
    look.mesh = die.GetComponent<eng::DieMesh>();
    look.halo = halo;
    look.summary = summary;
  };

  eng::GameObject& tokenObj = scene.CreateObject("CharacterInMap", &view);
  tokenObj.tag = "Tag_chaInMap";
  if (map.startNode) tokenObj.transform().SetPosition(map.startNode->transform().position());
  eng::GameObject& portrait = scene.CreateObject("portrait", &tokenObj);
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
  token.diceLowestY = -Art::kFieldHeight * 0.5f + kFieldMargin + kDieReach;
  // A column past the rule's two makes room for the second's summaries.
  token.diceFurtherSpacing = kSummaryClearance + FaceSummaryLabel::MaxWidth(true) + kDieReach + 0.1f;
  token.compass = compass;
  token.mapController = map;
  map.characterInMap = token;

  BuildPartyPanel(view, game, kPartyAt, kHudOrder);
  return token;
}
