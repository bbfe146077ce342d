// The treasure view, around the world origin: the chest under the rising die, the light behind
// it, the offered die's faces and summary on a panel at its right, the party's dice in a row
// along the bottom, and a line that says what to do.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/art/Art.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/FaceSummaryLabel.h"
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
// The die under the root the event scales (0.3 to 0.6): 1.2 wide when fully risen.
constexpr float kDieLook = 2.5f;
constexpr eng::Vec3 kPanel{4.6f, 1.0f, 0};
constexpr eng::Vec2 kPanelSize{4.2f, 2.1f};
constexpr float kFace = 0.52f, kFaceGap = 0.62f, kFacesRow = 0.42f, kSummaryRow = -0.42f;
constexpr float kRowLabelAbove = 0.72f;
}  // namespace

void BuildTreasureView(eng::Scene& scene, GameManager& game) {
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

  std::vector<eng::Sprite> faces;
  for (int c = 0; c < kDiceColorCount; ++c) faces.push_back(Art::DieFace(c));
  treasure.list_facePic = faces;
  treasure.Dice = [faces](eng::GameObject& root) {
    eng::GameObject& die = root.scene().CreateObject("die", &root);
    BuildDie(die);
    die.transform().SetLocalScale({kDieLook, kDieLook, kDieLook});
    die.AddComponent<NewDice>().list_planPic = faces;
  };

  // What the chest offers, face by face and counted.
  eng::SpriteRenderer& panel =
      view::AddPicture(group, Art::Panel(kPanelSize.x, kPanelSize.y, Art::Scheme::Gray), kPanel, kPanelSize, view::kBackOrder, "faces");
  treasure.facesPanel = eng::Ref<eng::GameObject>(&panel.gameObject());
  for (int k = 0; k < 6; ++k) {
    const float x = (static_cast<float>(k) - 2.5f) * kFaceGap;
    treasure.list_offerFace[k] = eng::Ref<eng::SpriteRenderer>(
        &view::AddPicture(panel.gameObject(), {}, {x, kFacesRow, 0}, {kFace, kFace}, view::kTextOrder, "face"));
  }
  eng::GameObject& summaryObj = scene.CreateObject("summary", &panel.gameObject());
  summaryObj.transform().SetLocalPosition({0, kSummaryRow, 0});
  auto& summary = summaryObj.AddComponent<FaceSummaryLabel>();
  summary.sortingOrder = view::kTextOrder;
  treasure.summary = eng::Ref<FaceSummaryLabel>(&summary);
  treasure.summaryCentreX = kPanel.x;
  panel.gameObject().SetActive(false);

  view::AddText(group, {0, GetNewDice::kRowY + kRowLabelAbove, 0}, 0.3f)
      .SetText(texts::Say(game.lang, "event.treasure.your_dice"));
}

}  // namespace node
