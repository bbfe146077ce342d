#pragma once
// The battle controller, on the manager object: it loads a battle level, puts the party on the
// field, keeps both sides' shared health, creates and rolls the party's dice each party turn,
// keeps the row the settled dice rest in, drives the party half of the turn cycle and decides
// the end. Its five events are how the members, skills, enemies and dice hear of it all.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/model/GameTypes.h"
#include "game/model/Level.h"

class GameManager;

namespace battle {

class Character;
class TeamManager;
struct Dice;

// One skill that fired, for the run report: the number its badge and card showed as it fired
// (none, a number, or a range) and the health it took from or gave to its target side.
struct BattleAction {
  int turn = 0;
  bool party = true;
  enum_cha cha = enum_cha::Spellsword;
  std::optional<int> shown;
  std::optional<int> shownMin, shownMax;  // a range, for a skill whose amount is drawn
  int moved = 0;
  int stuns = 0;
};

// One place of the rolled-dice row.
struct UnusedDicePos {
  eng::Ref<eng::GameObject> pos;  // its position is the place (x and y)
  bool isUsed = false;
  eng::Ref<eng::GameObject> obj;  // the die holding it
};

class BattleManager : public eng::Component {
 public:
  static constexpr float kWinDelay = 1.0f;
  static constexpr float kLoseDelay = 1.0f;
  static constexpr float kDieDelay = 0.6f;
  static constexpr float kBarTween = 0.3f;
  static constexpr float kTurnEndDestroyDelay = 0.1f;

  enum_TurnState turnState = enum_TurnState::friendStart;
  eng::Event<> OnBattleWin;        // the battle is over, won or lost
  eng::Event<> OnFriendTurnStart;
  eng::Event<> OnFriendTurnEnd;    // the party's dice are cleared
  int level = 0;                   // index in list_level
  eng::Template DicePre;           // the battle die
  eng::Template ChaPre;            // a party member
  eng::Event<int> OnLoadBattle;    // level index of the battle to start
  eng::Event<bool, int> OnUnderdamage;  // isEnemy, damage: before every change of health
  eng::Ref<TeamManager> teamManager;
  int enemyHP = 0;
  eng::Ref<eng::GameObject> enemyHPBar;  // a ProgressBar and a TextLabel among its children
  int friendHP = 0;
  eng::Ref<eng::GameObject> friendHPBar;
  eng::Ref<eng::GameObject> view;        // the battle's view group: members live under it
  std::vector<eng::Ref<eng::GameObject>> list_chaPos;  // 0..3 the party, 4.. the enemies
  std::vector<UnusedDicePos> list_readyDicePos;
  std::vector<eng::Ref<Level>> list_level;
  std::vector<eng::Ref<eng::GameObject>> list_unusedDice;  // this turn's dice not yet thrown
  std::vector<eng::Ref<eng::GameObject>> list_ReadyDice;   // thrown and not yet spent
  std::vector<eng::Ref<Character>> list_FriendCha;
  bool IsEnd = false;

  // Subscribes LoadBattle, CreateCha and SetHp to OnLoadBattle, in this order.
  void Awake() override;
  void Update() override;

  void LoadBattle(int level);
  void CreateCha(int level);
  void SetHp(int level);

  // A new unthrown die showing the record's very faces, in the waiting grid.
  eng::GameObject* CreateOneDice(const std::shared_ptr<Dice>& dice);
  void RollAllDice();
  void RollDice(eng::GameObject& obj);
  void ReRollDice(eng::GameObject& obj);
  // Reserves the first free place of the row for `die` and gives its x-y; (0, 0) when full.
  eng::Vec2 UnuseDicePos(eng::GameObject& die);
  // The row place that `die` holds, freed; nothing if it holds none.
  void FreeDicePos(const eng::GameObject& die);

  // Positive hurts the named side, negative heals it; ignored once the battle is decided.
  void UnderDamage(bool isEnemy, int damage);
  void StunFriend(int amount);
  int DizzFriendCount() const;
  void TurnEnd();

  void BattleWin();
  void BattleLose();
  void Die();

  // A skill fires between these two: the health UnderDamage moves and the stuns in between are
  // its. An action that starts once the battle is decided is not kept: nothing it does counts.
  void BeginAction(bool party, enum_cha cha, std::optional<int> shown, std::optional<int> shownMin = std::nullopt,
                   std::optional<int> shownMax = std::nullopt);
  void EndAction();
  const std::vector<BattleAction>& actions() const { return actions_; }

  // Party turns begun in this battle, for the run report.
  int turnsPlayed() const { return turns_; }
  // Where waiting die n (0-based) stands.
  static eng::Vec2 WaitingPlace(int n) { return {static_cast<float>(n % 3) - 8.15f, 3.9f - static_cast<float>(n / 3)}; }

 private:
  GameManager* Game();
  int LevelEnemyHp() const;
  void ShowBar(eng::GameObject* bar, float value, int hp);
  void TweenBar(eng::GameObject* bar, float to, int hp);
  void FreeAllDicePos();

  int StunnedOn(bool party) const;

  int turns_ = 0;
  std::vector<BattleAction> actions_;
  std::optional<BattleAction> action_;  // the skill firing now
  int stunnedAtStart_ = 0;
  bool actionDecided_ = false;          // the firing skill decided the battle: its other blows land
};

}  // namespace battle
