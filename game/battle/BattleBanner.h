#pragma once
// The banner over the field once a battle is decided: "Victory" when the enemies' health is
// gone, "Defeat" when the party's is. It shows in the second before the battle ends (and, on a
// defeat, before the revival game), takes no presses, and goes when the next battle loads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/model/Language.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace battle {

class BattleManager;

class BattleBanner : public eng::Component {
 public:
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kPopFrom = 0.6f;  // of its size

  enum class Outcome { None, Won, Lost };

  eng::Ref<BattleManager> battle;
  eng::Ref<eng::GameObject> banner;  // the panel and its word; shown only while decided
  eng::Ref<eng::SpriteRenderer> panel;
  eng::Ref<eng::TextLabel> word;
  eng::Sprite wonPanel, lostPanel;
  Lang lang = Lang::en;

  void Update() override;
  Outcome shown() const { return shown_; }

 private:
  void Show(Outcome outcome);
  Outcome shown_ = Outcome::None;
};

}  // namespace battle
