#pragma once
// The party on the map: its four members' portraits and the health they share, so a road into
// a battle is picked knowing who walks it. Follows the roster as events change it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/model/GameTypes.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class TextLabel;
}  // namespace eng
namespace battle {
class TeamManager;
}

class PartyPanel : public eng::Component {
 public:
  static constexpr int kMembers = 4;

  eng::Ref<battle::TeamManager> team;
  std::array<eng::Ref<eng::SpriteRenderer>, kMembers> portraits;
  eng::Ref<eng::TextLabel> health;

  void Update() override;

 private:
  std::array<int, kMembers> shown_{-1, -1, -1, -1};
  int shownHp_ = 0;
  bool hpShown_ = false;
};

class GameManager;
// The panel's content under `parent`, its centre at `at`, drawn at `sortingOrder` and above.
PartyPanel& BuildPartyPanel(eng::GameObject& parent, GameManager& game, eng::Vec3 at, int sortingOrder);
