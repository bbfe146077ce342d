#pragma once
// Says whose turn it is and what may be done now, and dims the buttons that would do nothing.
// An enemy turn in which no enemy acted says so on the hint line for a while after it, without
// holding the turn back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Language.h"

namespace eng {
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace battle {

class BattleManager;
class EnemyControl;

class TurnBanner : public eng::Component {
 public:
  static constexpr float kDimmed = 0.4f;
  static constexpr float kNoticeSeconds = 2.5f;  // game time

  eng::Ref<BattleManager> battle;
  eng::Ref<eng::TextLabel> turnLabel;  // whose turn
  eng::Ref<eng::TextLabel> hintLabel;  // what to do now
  eng::Ref<eng::SpriteRenderer> rollButton;
  eng::Ref<eng::SpriteRenderer> endButton;
  Lang lang = Lang::en;

  // Hears the end of every enemy turn, to tell one in which nobody acted.
  void Listen(EnemyControl& enemies);
  void Update() override;
  // The hint line's notice, shown over the phase's hint until it runs out.
  void Notice(const char* key);
  bool noticeShown() const { return noticeLeft_ > 0; }

 private:
  enum class Phase { None, Roll, Rolling, Pay, Enemy, Over };
  Phase Current() const;
  Phase shown_ = Phase::None;
  const char* notice_ = nullptr;
  float noticeLeft_ = 0;
  const char* hint_ = nullptr;  // the key the hint line shows
  eng::Ref<EnemyControl> enemies_;
};

}  // namespace battle
