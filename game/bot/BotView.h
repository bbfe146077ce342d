#pragma once
// What the bot reads of the scene, looked up once per scene rather than searched for on every
// tick. All it keeps is made by a scene's builder (the manager object and its components, the
// intro's and the ending's managers, the title's buttons), so one look after a scene is built
// finds all there will be. It holds them as Refs, so a destroyed one reads as gone, and looks
// again after every scene swap. The map dice come and go; they are read where the party token
// lays them out, among its siblings, never by a walk of the whole scene.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class App;
}
namespace battle {
class BattleManager;
class TeamManager;
}  // namespace battle
class DiceInMap;
class EndManager;
class GameManager;
class QAmanager;
class StartButton;
class StartManager;

class BotView {
 public:
  // Looks again whenever `app` swaps its scene.
  explicit BotView(eng::App& app);
  BotView(const BotView&) = delete;
  BotView& operator=(const BotView&) = delete;

  // The manager object ("Tag_gameManager") while it is active, and its components; null in a
  // scene without one.
  eng::GameObject* managers();
  GameManager* game();
  battle::BattleManager* battle();
  battle::TeamManager* team();
  QAmanager* tutorial();

  StartManager* intro();
  EndManager* ending();
  // The title's buttons, in the scene's listing order. Valid until the next call.
  const std::vector<StartButton*>& titleButtons();
  // Every map die in the scene (shown or not), in the scene's listing order. Valid until the
  // next call.
  const std::vector<DiceInMap*>& mapDice();

 private:
  void LookIfNew();

  eng::App& app_;
  unsigned long long swaps_ = 0;
  unsigned long long looked_ = ~0ull;  // the swap count of the last look; none yet
  eng::Ref<eng::GameObject> managers_;
  eng::Ref<GameManager> game_;
  eng::Ref<battle::BattleManager> battle_;
  eng::Ref<battle::TeamManager> team_;
  eng::Ref<QAmanager> tutorial_;
  eng::Ref<StartManager> intro_;
  eng::Ref<EndManager> ending_;
  std::vector<eng::Ref<StartButton>> buttons_;
  eng::Ref<eng::GameObject> diceParent_;  // the party token's parent
  std::vector<StartButton*> liveButtons_;  // reused from call to call
  std::vector<DiceInMap*> dice_;           // reused from call to call
};
