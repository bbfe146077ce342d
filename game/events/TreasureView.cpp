// The treasure view, around the world origin: the chest under the rising die, the light behind
// it, and a line that says what to do.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/art/Art.h"
#include "game/dice/DieTemplate.h"
#include "game/events/EventViewGroup.h"
#include "game/events/EventViewKit.h"
#include "game/events/EventViews.h"
#include "game/events/GetNewDice.h"
#include "game/model/Texts.h"

namespace node {

namespace {
constexpr eng::Vec3 kChest{0, -1.3f, 0};
constexpr float kChestHeight = 2.0f;
constexpr eng::Vec3 kLight{0, 1, 0};
}  // namespace

void BuildTreasureView(eng::Scene& /*scene*/, GameManager& game) {
  eng::GameObject& group = ViewGroup(game, enum_gameState::newDice);
  auto& treasure = game.gameObject().AddComponent<GetNewDice>();
  treasure.view = eng::Ref<eng::GameObject>(&group);

  view::AddText(group, {0, 4.0f, 0}, 0.45f).SetText(texts::Say(game.lang, "event.treasure.heading"));
  eng::SpriteRenderer& light =
      view::AddPicture(group, Art::Light(), kLight, {Art::kLightSize, Art::kLightSize}, view::kBackOrder, "light");
  treasure.lightObj = eng::Ref<eng::GameObject>(&light.gameObject());
  treasure.closeBoxPic = Art::Chest(false);
  treasure.openBoxPic = Art::Chest(true);
  treasure.backPicRender = eng::Ref<eng::SpriteRenderer>(
      &view::AddPicture(group, treasure.closeBoxPic, kChest, {Art::kChestWidth, kChestHeight}, view::kPictureOrder, "chest"));

  // Only a picture of a die: blank faces, since its faces are drawn when it is taken.
  treasure.Dice = [](eng::GameObject& root) {
    BuildDie(root);
    root.AddComponent<NewDice>();
  };
}

}  // namespace node
