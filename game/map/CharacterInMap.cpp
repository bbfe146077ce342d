/*
 * Moves the party token across one map and ties each stop to the game manager. A move to the start
 * leads to moveNext, which either lays out the party's dice or walks at once; DoMove picks a road,
 * and the end of its tween sets nowNode and runs EnterNode, whose pop ends in LoadNextNode. Much
 * of the control therefore passes through tween callbacks, which hold Refs and test them because
 * the objects may be gone by then. Alongside, each recorded entry opens a step in the run report,
 * and RecordAfter closes it once the party moves on or re-enters.
 */
#include "game/map/CharacterInMap.h"

#include <cassert>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "game/art/Art.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/dice/FaceSummaryLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/RunReport.h"
#include "game/model/TeamManager.h"
#include "game/map/ALine.h"
#include "game/map/ANode.h"
#include "game/map/Compass.h"
#include "game/map/DiceInMap.h"
#include "game/map/LineController.h"
#include "game/map/MapController.h"
#include "game/map/MapDiceLayout.h"

void CharacterInMap::Awake() {
  gm = scene().FindWithTag("Tag_gameManager");
  animator_ = gameObject().GetComponentInChildren<eng::Animator>();
  // Prefers the renderer the animator drives, so that portrait and animation share one sprite.
  sprite_ = animator_ ? animator_->target() : gameObject().GetComponentInChildren<eng::SpriteRenderer>();
}

void CharacterInMap::Start() {
  assert(mapController && "the scene wires the token to its map");
  if (mapController) {
    lineController = mapController->lineController;
    // MapController::Update holds back the first map until this reference is set.
    mapController->characterInMap = this;
  }
  // No callback here: the walk that goes on to moveNext is the one newMap starts.
  moveToInit();
  LoadChaAni();
}

GameManager* CharacterInMap::Manager() const { return gm ? gm->GetComponent<GameManager>() : nullptr; }

battle::TeamManager& CharacterInMap::Team() const {
  auto* team = gm ? gm->GetComponent<battle::TeamManager>() : nullptr;
  assert(team && "the token walks in a scene with the manager object and its roster");
  return *team;
}

void CharacterInMap::moveToInit(std::function<void()> callback) {
  list_dices.clear();
  // On this early return the callback is dropped without being run, so nothing that waits for it
  // continues.
  if (!mapController || !mapController->startNode) return;
  currentTween = scene().System<eng::TweenSystem>().Move(gameObject(), mapController->startNode->transform().position(),
                                                         kMoveToStartTime);
  if (callback) currentTween.OnComplete(std::move(callback));
}

void CharacterInMap::moveNext() {
  // Closes the step of the node being left, before the next entry moves openStep_ on.
  RecordAfter();
  if (!nowNode || nowNode->list_lines.empty() || !nowNode->list_lines[0]) return;
  // Only the first road is asked, so the roads leaving one node must be either all coloured or all
  // plain.
  if (!nowNode->list_lines[0]->list_roadColor.empty())
    CreateMapDice();
  else
    DoMove(DiceColor::Red);  // any colour: the road takes no throw
}

void CharacterInMap::DoMove(DiceColor diceColor) {
  if (!nowNode || nowNode->list_lines.empty() || !nowNode->list_lines[0]) return;
  eng::Ref<ALine> road = nowNode->list_lines[0];
  const bool coloured = !road->list_roadColor.empty();
  if (coloured) {
    if (compass) compass->isMove = false;
    // Emptied so that a colour no road carries leaves nothing to walk. The search takes the first
    // match in drawing order: if roads 0 and 1 both carry Red, a Red throw takes road 0.
    road.reset();
    for (const eng::Ref<ALine>& line : nowNode->list_lines) {
      if (!line) continue;
      const auto& colours = line->list_roadColor;
      if (std::find(colours.begin(), colours.end(), diceColor) != colours.end()) {
        road = line;
        break;
      }
    }
  }
  if (!road || !road->endNode) return;

  // The callback runs 1.2 s later, so it captures Refs it can test and its own copy of the colour.
  eng::Ref<CharacterInMap> self(this);
  eng::Ref<eng::GameObject> target = road->endNode;
  std::optional<DiceColor> thrown;
  if (coloured) thrown = diceColor;
  scene().System<eng::TweenSystem>().Move(gameObject(), target->transform().position(), kWalkTime).OnComplete([self, target, thrown] {
    if (!self || !target) return;
    self->nowNode = target->GetComponent<ANode>();
    // Set before EnterNode, because RecordStep reads it there. A plain road stores an empty value
    // and so clears the colour of an earlier throw.
    self->thrown_ = thrown;
    if (thrown) {
      // The dice stay until the walk ends; the die that called DoMove still sets its own state
      // after that call returns.
      for (const auto& die : self->list_dices)
        if (die) self->scene().Destroy(*die);
      self->list_dices.clear();
    }
    self->EnterNode(*target);
  });
}

void CharacterInMap::EnterNode(eng::GameObject& obj) {
  // Taken before the manager starts the node's event, so "before" shows the party as it walked in.
  RecordStep(obj);
  eng::Ref<eng::SpriteRenderer> sprite(obj.GetComponent<eng::SpriteRenderer>());
  if (sprite) sprite->sortingOrder = kEnteredOrder;
  eng::Ref<CharacterInMap> self(this);
  eng::Ref<eng::GameObject> node(obj);
  scene()
      .System<eng::TweenSystem>()
      .Scale(obj, {1.5f, 1.5f, 0}, kPopTime)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([self, node, sprite] {
        // The pop grows to 1.5 and then snaps to 0.5 without a tween.
        if (node) node->transform().SetLocalScale({0.5f, 0.5f, 0});
        if (sprite) sprite->sortingOrder = kNodeOrder;
        if (self) self->LoadNextNode();
      });
}

void CharacterInMap::LoadNextNode() {
  GameManager* game = Manager();
  if (game && nowNode) game->StartLoadNextNode(nowNode->nodeType);
}

void CharacterInMap::LoadNowNode() { StartCoroutine(LoadNowNodeAfterDelay()); }

eng::Routine CharacterInMap::LoadNowNodeAfterDelay() {
  co_await eng::WaitForSeconds{kReenterDelay};
  // Must precede EnterNode, which opens a second step for the same node; otherwise the first would
  // keep a null "after". The new step repeats thrown_, which is unchanged.
  RecordAfter();  // the party is back on the map, revived
  if (nowNode) EnterNode(nowNode->gameObject());
}

void CharacterInMap::LoadChaAni() {
  battle::TeamManager& team = Team();
  if (team.list_TeamCha.empty() || !team.list_TeamCha[0]) return;
  const int cha = ToInt(team.list_TeamCha[0]->cha);
  // A character without an entry in the list keeps the current controller, but its portrait is
  // still set below.
  if (animator_ && cha >= 0 && cha < static_cast<int>(list_chaAni.size())) animator_->SetController(list_chaAni[cha]);
  if (sprite_) sprite_->sprite = Art::Portrait(cha);
}

void CharacterInMap::CreateMapDice() {
  list_dices.clear();
  battle::TeamManager& team = Team();
  assert(DiceStartPos && "the scene places where the map dice are laid out");
  const MapDiceLayout layout{DiceStartPos->transform().position().xy(), diceLowestY, diceFurtherSpacing};
  for (size_t i = 0; i < team.list_dice.size(); ++i) {
    const std::shared_ptr<battle::Dice>& record = team.list_dice[i];
    // An empty record keeps its slot: with records 0 and 2 present and 1 empty, dice lie at places
    // 0 and 2.
    if (!record) continue;
    const eng::Vec2 at = layout.Place(static_cast<int>(i));
    eng::GameObject& obj =
        scene().Instantiate(MapDicePre, gameObject().parent(), {at.x, at.y, 0}, eng::Quat::Identity(), kMapDiceName);
    // The aliased pointer also owns the record, so the face list outlives the die's removal from
    // the party for as long as this map die holds it.
    if (auto* die = obj.GetComponentInChildren<DiceInMap>()) {
      // Aliased to the record: the die shows the party die's very faces.
      die->list_diceFaces = std::shared_ptr<std::vector<DiceColor>>(record, &record->list_diceColor);
      die->canRote = true;
    }
    if (auto* summary = obj.GetComponentInChildren<FaceSummaryLabel>())
      summary->side = MapDiceLayout::SummaryOnLeft(static_cast<int>(i)) ? FaceSummaryLabel::Side::Left
                                                                         : FaceSummaryLabel::Side::Right;
    list_dices.emplace_back(obj);
  }
}

// Called from the thrown die's eject. It locks that die too, so no release can start a second
// throw; the compass then swings until DoMove stops it.
void CharacterInMap::RoteDice() {
  for (const auto& obj : list_dices)
    if (obj)
      if (auto* die = obj->GetComponentInChildren<DiceInMap>()) die->canRote = false;
  if (compass) compass->isMove = true;
}

void CharacterInMap::RecordStep(eng::GameObject& node) {
  if (!eng::App::exists()) return;
  GameManager* game = Manager();
  auto* team = game ? game->GetComponent<battle::TeamManager>() : nullptr;
  const ANode* entered = node.GetComponent<ANode>();
  if (!game || !team || !entered) return;

  // Becomes [layer, place], as in RecordMap's roads: the second node of the third layer is [2, 1].
  // It stays null for a node not in mapLayer.
  nlohmann::json where = nullptr;
  if (mapController)
    for (size_t a = 0; a < mapController->mapLayer.size() && where.is_null(); ++a)
      for (size_t k = 0; k < mapController->mapLayer[a].size(); ++k)
        if (mapController->mapLayer[a][k].get() == &node) {
          where = nlohmann::json::array({a, k});
          // Leaves only the inner loop; the outer one stops because where is no longer null.
          break;
        }

  nlohmann::json step;
  step["map"] = game->mapLevel;
  step["node"] = std::move(where);
  step["type"] = std::string(Name(entered->nodeType));
  step["thrown"] = thrown_ ? nlohmann::json(std::string(Name(*thrown_))) : nlohmann::json(nullptr);
  step["before"] = PartySnapshot(*team, *game);
  step["after"] = nullptr;
  nlohmann::json& steps = eng::App::current().report()["steps"];
  // Reading a missing key creates it as null, so the first step turns it into an array.
  if (!steps.is_array()) steps = nlohmann::json::array();
  steps.push_back(std::move(step));
  // An index is kept rather than a reference, since later pushes may move the elements.
  openStep_ = static_cast<long long>(steps.size()) - 1;
}

void CharacterInMap::RecordAfter() {
  if (openStep_ < 0 || !eng::App::exists()) return;
  GameManager* game = Manager();
  auto* team = game ? game->GetComponent<battle::TeamManager>() : nullptr;
  nlohmann::json& steps = eng::App::current().report()["steps"];
  if (team && steps.is_array() && openStep_ < static_cast<long long>(steps.size()))
    steps[openStep_]["after"] = PartySnapshot(*team, *game);
  // Cleared even when nothing could be written, so a second call does nothing.
  openStep_ = -1;
}
