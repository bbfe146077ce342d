/*
 * Plays the three-part volley at an object for characters whose party row asks for it; each part
 * removes itself after its time.
 */
#include "game/battle/EffectManager.h"

#include "engine/core/GameObject.h"
#include "game/model/PartyCatalogue.h"

namespace battle {

void EffectManager::PlayEffect(enum_cha cha, const eng::GameObject& obj) {
  const PartyRow* row = PartyRowOf(cha);
  // An unknown character or a short template list plays nothing, which keeps the indexes 0 to 2
  // below valid.
  if (!row || list_effects.size() < 3) return;
  switch (row->effect) {
    case PartyEffect::None: return;
    case PartyEffect::Volley: break;
  }
  const eng::Vec3 at = obj.transform().position();
  eng::Scene& s = scene();
  s.Destroy(s.Instantiate(list_effects[0], nullptr, at, eng::Quat::Identity(), "Effect0"), kFirstSeconds);
  s.Destroy(s.Instantiate(list_effects[1], nullptr, at, eng::Quat::Identity(), "Effect1"), kOtherSeconds);
  s.Destroy(s.Instantiate(list_effects[2], nullptr, {at.x + kTrailDx, at.y + kTrailDy, 0}, eng::Quat::Identity(), "Effect2"),
            kOtherSeconds);
}

}  // namespace battle
