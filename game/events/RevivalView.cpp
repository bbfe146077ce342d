// The revival screen: the voice's line above the row of revival dice, which stands centred on
// x 0, and a line under the row that says how to throw.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/art/Art.h"
#include "game/dice/DieTemplate.h"
#include "game/events/DieDice.h"
#include "game/events/DieManager.h"
#include "game/events/EventViewGroup.h"
#include "game/events/EventViewKit.h"
#include "game/events/EventViews.h"
#include "game/model/Texts.h"

namespace node {

void BuildRevivalView(eng::Scene& /*scene*/, GameManager& game) {
  eng::GameObject& group = ViewGroup(game, enum_gameState::dead);
  auto& revival = game.gameObject().AddComponent<DieManager>();
  revival.view = eng::Ref<eng::GameObject>(&group);
  eng::TextLabel& voice = view::AddText(group, {0, 3.0f, 0}, 0.55f, 17);
  revival.tm = eng::Ref<eng::TextLabel>(&voice);
  // The voice speaks Chinese only; the rule is told in the player's language as well.
  view::AddText(group, {0, -2.2f, 0}, 0.36f, 17).SetText(texts::Say(game.lang, "revival.how_to_throw"));

  revival.thrownDes = eng::Ref<eng::TextLabel>(&view::AddText(group, {0, -3.0f, 0}, 0.4f));

  std::vector<eng::Sprite> faces;
  for (int c = 0; c < kDiceColorCount; ++c) faces.push_back(Art::DieFace(c));
  revival.DeadDicePre = [faces](eng::GameObject& root) {
    BuildDie(root);
    root.AddComponent<DieDice>().list_planPic = faces;
  };
}

}  // namespace node
