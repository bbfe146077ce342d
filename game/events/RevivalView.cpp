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

namespace node {

void BuildRevivalView(eng::Scene& /*scene*/, GameManager& game) {
  eng::GameObject& group = ViewGroup(game, enum_gameState::dead);
  const bool zh = game.isChinese;
  auto& revival = game.gameObject().AddComponent<DieManager>();
  revival.view = eng::Ref<eng::GameObject>(&group);
  eng::TextLabel& voice = view::AddText(group, {0, 3.0f, 0}, 0.55f, 17);
  revival.tm = eng::Ref<eng::TextLabel>(&voice);
  // The voice speaks Chinese only; the rule is told in the player's language as well.
  view::AddText(group, {0, -2.2f, 0}, 0.36f, 17)
      .SetText(zh ? "按住骰子拖动后松开即可扔出；两个颜色相同即可复活"
                  : "Drag each die and let go to throw it. Two equal colours revive the party.");

  revival.thrownDes = eng::Ref<eng::TextLabel>(&view::AddText(group, {0, -3.0f, 0}, 0.4f));

  std::vector<eng::Sprite> faces;
  for (int c = 0; c < kDiceColorCount; ++c) faces.push_back(Art::DieFace(c));
  revival.DeadDicePre = [faces](eng::GameObject& root) {
    BuildDie(root);
    root.AddComponent<DieDice>().list_planPic = faces;
  };
}

}  // namespace node
