#pragma once
// Says whose turn it is and what may be done now, and dims the buttons that would do nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Language.h"

namespace eng {
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace battle {

class BattleManager;

class TurnBanner : public eng::Component {
 public:
  static constexpr float kDimmed = 0.4f;

  eng::Ref<BattleManager> battle;
  eng::Ref<eng::TextLabel> turnLabel;  // whose turn
  eng::Ref<eng::TextLabel> hintLabel;  // what to do now
  eng::Ref<eng::SpriteRenderer> rollButton;
  eng::Ref<eng::SpriteRenderer> endButton;
  Lang lang = Lang::en;

  void Update() override;

 private:
  enum class Phase { None, Roll, Rolling, Pay, Enemy, Over };
  Phase Current() const;
  Phase shown_ = Phase::None;
};

}  // namespace battle
