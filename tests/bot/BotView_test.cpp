// What the bot reads of the scene, looked up once per scene, agrees with a search of the whole
// scene on every frame: across scene swaps and while map dice are laid out and destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "game/battle/BattleManager.h"
#include "game/bot/Bot.h"
#include "game/bot/BotView.h"
#include "game/flow/GameManager.h"
#include "game/front/EndManager.h"
#include "game/front/StartButton.h"
#include "game/front/StartManager.h"
#include "game/map/DiceInMap.h"
#include "game/model/TeamManager.h"
#include "game/tutorial/QAmanager.h"
#include "support/FrontScene.h"

namespace {

template <class T>
T* First(const eng::Scene& s) {
  auto all = s.FindComponents<T>();
  return all.empty() ? nullptr : all.front();
}

template <class T>
T* On(const eng::GameObject* obj) {
  return obj ? obj->GetComponent<T>() : nullptr;
}

// Empty when the view reads what a whole-scene search finds; else what differs.
std::string Disagreement(BotView& view, const eng::Scene& s) {
  const eng::GameObject* m = s.FindWithTag("Tag_gameManager");
  if (view.managers() != m) return "manager object";
  if (view.game() != On<GameManager>(m)) return "game manager";
  if (view.battle() != On<battle::BattleManager>(m)) return "battle manager";
  if (view.team() != On<battle::TeamManager>(m)) return "team manager";
  if (view.tutorial() != On<QAmanager>(m)) return "tutorial";
  if (view.intro() != First<StartManager>(s)) return "intro";
  if (view.ending() != First<EndManager>(s)) return "ending";
  if (view.titleButtons() != s.FindComponents<StartButton>()) return "title buttons";
  if (view.mapDice() != s.FindComponents<DiceInMap>()) return "map dice";
  return "";
}

TEST(BotView, ReadsWhatAWholeSceneSearchFinds) {
  struct Case {
    const char* name;
    int scene;
    nlohmann::json save;
    int until;  // stop once the bot reaches this scene and has paid (game) or clicked (title)
  };
  const Case cases[] = {
      // Title, intro, game: map dice laid out, thrown and destroyed, then a battle paid.
      {"new game", 0, nullptr, 1},
      // Ending back to the title.
      {"ending", 2, {{"mapLevel", 8}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontScene front(c.scene, c.save);
    Bot bot(front.app(), 3);
    BotView view(front.app());
    std::set<int> scenes;
    bool diceShown = false, diceGone = false;
    auto done = [&] {
      if (front.app().sceneIndex() != c.until) return false;
      return c.until == 1 ? bot.drops() > 0 : front.app().frame() > 0;
    };
    for (int f = 0; f < 60 * 120 && !done() && !front.app().quitRequested(); ++f) {
      front.Step();
      const std::string wrong = Disagreement(view, front.app().scene());
      ASSERT_EQ(wrong, "") << "frame " << front.app().frame() << " in scene " << front.app().sceneIndex();
      scenes.insert(front.app().sceneIndex());
      const bool dice = !view.mapDice().empty();
      diceGone = diceGone || (diceShown && !dice);
      diceShown = diceShown || dice;
    }
    ASSERT_TRUE(done()) << "last action " << bot.lastAction();
    if (c.until == 1) {
      EXPECT_EQ(scenes, (std::set<int>{0, 3, 1}));
      EXPECT_TRUE(diceShown && diceGone) << "map dice came and went";
    }
  }
}

}  // namespace
