#pragma once
// The revival game after a lost battle: a voice offers a game, the revival dice are laid out in
// a row, and once every die has been thrown and has settled, any two equal colours revive the
// party in the battle where it fell; otherwise the run is over. Each revival leaves one die
// fewer for the next game.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/model/GameTypes.h"

namespace eng {
class TextLabel;
}

namespace node {

class DieManager : public eng::Component {
 public:
  static constexpr float kTypeSeconds = 2.0f;
  static constexpr float kDiceGap = 2.5f;
  static constexpr int kFirstGameDice = 5;  // the dice of a party that never fell before

  // The revival die's faces 1..6. Every colour is on it, so four dice can show four colours and
  // lose; red and yellow are there twice, so a pair is a little likelier than with even colours.
  static constexpr std::array<DiceColor, 6> kFaces{DiceColor::Red,  DiceColor::Yellow, DiceColor::Green,
                                                   DiceColor::Blue, DiceColor::Red,    DiceColor::Yellow};

  static constexpr const char* kFirstLine = "你失败了,但你仍然有机会, 让我们玩个游戏吧";
  static constexpr const char* kReturnLine = "你又回来了,和上次一样， 但这次我要拿走你一个骰子";
  static constexpr const char* kRulesLine = "扔出全部骰子,任意两个骰子相同即可复活";
  static constexpr const char* kWonLine = "你赢了,继续踏上旅途吧,祝你好运.";
  static constexpr const char* kLostLine = "很遗憾,看来命运不站在你这边";
  static constexpr const char* kLostLine2 = " 希望你下次能离我更近";

  eng::Template DeadDicePre;
  std::vector<DiceColor> list_diceColor;
  std::vector<eng::Ref<eng::GameObject>> list_DiceObj;
  eng::Ref<eng::TextLabel> tm;
  eng::Ref<eng::TextLabel> thrownDes;  // the colours reported so far, in the player's language
  eng::Ref<eng::GameObject> view;  // parent of the dice

  void Awake() override;

  void StartDie();
  void CreateDice();
  void CheckDice(DiceColor color, eng::GameObject& obj);
  void Die();
  void ReAlive();

  // Whether these colours hold a pair.
  static bool AnyPair(const std::vector<DiceColor>& colors);
  // Where die i of n stands: a row centred on x 0, kDiceGap apart.
  static float DiceX(int i, int n);

 private:
  void Type(const char* line, std::function<void()> then);
  int amount() const;
  void Report(bool won) const;
};

}  // namespace node
