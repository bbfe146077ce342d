#pragma once
// The party token on the world map: walks the roads from node to node, lays out the party's
// dice where the roads fork and takes the road whose colour comes up, and hands every node it
// enters to the game manager. Its object is tagged "Tag_chaInMap".
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/model/GameTypes.h"

namespace eng {
class Animator;
class AnimatorController;
class SpriteRenderer;
}  // namespace eng
namespace battle {
class TeamManager;
}
class ANode;
class Compass;
class GameManager;
class LineController;
class MapController;

class CharacterInMap : public eng::Component {
 public:
  static constexpr float kMoveToStartTime = 1.0f;
  static constexpr float kWalkTime = 1.2f;
  static constexpr float kPopTime = 0.65f;
  static constexpr float kReenterDelay = 1.0f;
  static constexpr int kEnteredOrder = 6;  // a node popping is drawn above the others
  static constexpr int kNodeOrder = 2;     // and goes back to this afterwards
  // The name of each map die's object, laid out beside the token (under the token's parent);
  // there alone are map dice made.
  static constexpr const char* kMapDiceName = "MapDice";

  eng::Ref<MapController> mapController;    // set in the scene
  eng::Ref<LineController> lineController;  // copied from mapController on the first frame
  eng::Tween currentTween;                  // the last move to the start
  // The token's animation per character, indexed by enum_cha.
  std::vector<std::shared_ptr<const eng::AnimatorController>> list_chaAni;
  eng::Ref<eng::GameObject> gm;             // the manager object, looked up at creation
  eng::Ref<ANode> nowNode;                  // the node the token stands on
  eng::Template MapDicePre;                 // one map die; its DiceInMap is on it or a child
  eng::Ref<eng::GameObject> DiceStartPos;   // where the first map die is laid out
  // The lowest a die's centre may lie inside the field, and how far apart columns past the
  // rule's two stand; the scene sets both from the die template.
  float diceLowestY = -std::numeric_limits<float>::infinity();
  float diceFurtherSpacing = 1.35f;
  eng::Ref<Compass> compass;
  std::vector<eng::Ref<eng::GameObject>> list_dices;  // the map dice laid out now

  // Looks up the manager object.
  void Awake() override;
  void Start() override;

  // Forgets the laid-out dice (destroys none) and moves to the map's start marker over 1 s.
  void moveToInit(std::function<void()> callback = nullptr);
  // A coloured first road lays out the dice and waits for a throw; otherwise walks on.
  void moveNext();
  // Walks the first road that carries `diceColor` (the first road, if it carries none).
  void DoMove(DiceColor diceColor);
  // The entry pop, then LoadNextNode.
  void EnterNode(eng::GameObject& obj);
  void LoadNextNode();
  // Enters the current node again after 1 s, as a routine (the party was revived on it).
  void LoadNowNode();
  // Shows the party's first member on the token.
  void LoadChaAni();
  void CreateMapDice();
  // A map die was thrown: every other one is locked and the compass swings.
  void RoteDice();

 private:
  eng::Routine LoadNowNodeAfterDelay();
  GameManager* Manager() const;
  battle::TeamManager& Team() const;
  void RecordStep(eng::GameObject& node);
  void RecordAfter();

  eng::Ref<eng::Animator> animator_;
  eng::Ref<eng::SpriteRenderer> sprite_;
  std::optional<DiceColor> thrown_;  // the colour that chose the road into nowNode, if any
  long long openStep_ = -1;          // report step whose "after" is still to be written
};

// Scene content of travel under the map's view group: the party token with its animations, the
// map die template with its face summary label, where the dice are laid out, and the compass.
// Needs the view groups in place and the map controller built; wires the token and
// MapController::characterInMap to each other.
CharacterInMap& BuildTravelView(eng::Scene& scene, GameManager& game, MapController& map);
