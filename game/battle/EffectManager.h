#pragma once
// Three effect templates played around an object: the volley, for a character whose party row
// names it (the Archer), nothing for anyone else. Offered for skills that want it; no skill
// plays it yet.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/model/GameTypes.h"

namespace eng {
class GameObject;
}

namespace battle {

class EffectManager : public eng::Component {
 public:
  static constexpr float kFirstSeconds = 1.6f, kOtherSeconds = 3.0f;
  static constexpr float kTrailDx = -3.5f, kTrailDy = 1.3f;

  std::vector<eng::Template> list_effects;  // three

  void PlayEffect(enum_cha cha, const eng::GameObject& obj);
};

}  // namespace battle
