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

  // The voice's lines, by text key. The voice speaks Chinese in English too.
  static constexpr const char* kFirstLine = "revival.first";
  static constexpr const char* kReturnLine = "revival.return";
  static constexpr const char* kRulesLine = "revival.rules";
  static constexpr const char* kWonLine = "revival.won";
  static constexpr const char* kLostLine = "revival.lost";
  static constexpr const char* kLostLine2 = "revival.lost_2";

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
  // Types the text of key `line` into the voice's label.
  void Type(const char* line, std::function<void()> then);
  int amount() const;
  void Report(bool won) const;
};

}  // namespace node
