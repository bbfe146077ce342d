// The modification view: the party's dice in two columns at the left, the chosen die's place and
// the description in the middle, the four proposals in a column at x 4.5 with the frame that
// marks the chosen one, the change button under the description and the exit in the corner.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/art/Art.h"
#include "game/dice/DieTemplate.h"
#include "game/events/ChangeDice.h"
#include "game/events/ChangeDiceManager.h"
#include "game/events/EventButtons.h"
#include "game/events/EventViewGroup.h"
#include "game/events/EventViews.h"
#include "game/events/EventViewKit.h"

namespace node {

namespace {

constexpr eng::Vec3 kStart{-8.0f, 3.3f, 0};
constexpr eng::Vec3 kSelect{-1.5f, 1.6f, 0};
constexpr eng::Vec3 kDescription{-1.5f, -0.6f, 0};
constexpr eng::Vec2 kDescriptionPanel{4.6f, 1.5f};
constexpr eng::Vec3 kChangeButton{-1.5f, -2.5f, 0};
constexpr float kFrame = 1.8f;
constexpr int kFrameOrder = 15;  // under the dice (20) and their tags

}  // namespace

void BuildModificationView(eng::Scene& scene, GameManager& game) {
  eng::GameObject& group = ViewGroup(game, enum_gameState::changeDice);
  const bool zh = game.isChinese;
  auto& modification = game.gameObject().AddComponent<ChangeDiceManager>();
  modification.view = eng::Ref<eng::GameObject>(&group);

  view::AddText(group, {0, 4.75f, 0}, 0.4f)
      .SetText(zh ? "选择一个骰子，再选择一个方案：两个面换成新的颜色" : "Choose a die, then a proposal: two faces take a new colour");

  std::vector<eng::Sprite> faces;
  for (int c = 0; c < kDiceColorCount; ++c) faces.push_back(Art::DieFace(c));
  modification.Dice = [faces, zh](eng::GameObject& root) {
    eng::GameObject& die = root.scene().CreateObject("die", &root);
    BuildDie(die);
    auto& change = die.AddComponent<ChangeDice>();
    change.list_colorPic = faces;
    change.holder = eng::Ref<eng::GameObject>(&root);
    change.tm = eng::Ref<eng::TextLabel>(&view::AddFaceTag(root, zh));
  };

  eng::GameObject& start = scene.CreateObject("StartPos", &group);
  start.transform().SetLocalPosition(kStart);
  modification.StartPos = eng::Ref<eng::GameObject>(&start);
  eng::GameObject& select = scene.CreateObject("selectPos", &group);
  select.transform().SetLocalPosition(kSelect);
  modification.selectPos = eng::Ref<eng::GameObject>(&select);

  eng::SpriteRenderer& frame =
      view::AddPicture(group, Art::BarFrame(kFrame, kFrame), {}, {kFrame, kFrame}, kFrameOrder, "optionBox");
  modification.optionBox = eng::Ref<eng::GameObject>(&frame.gameObject());

  eng::SpriteRenderer& backdrop =
      view::AddPicture(group, Art::Panel(kDescriptionPanel.x, kDescriptionPanel.y), kDescription, kDescriptionPanel,
                       view::kBackOrder, "DesObj");
  modification.DesObj = eng::Ref<eng::GameObject>(&backdrop.gameObject());
  eng::TextLabel& des = view::AddText(group, kDescription, 0.42f, 0, false);
  des.color = view::kInk;
  modification.changeDes = eng::Ref<eng::TextLabel>(&des);

  auto& change = view::AddButton<ChangeDiceButton>(group, zh ? "改造" : "Change", kChangeButton, {2.2f, 0.75f},
                                                   Art::Scheme::Green);
  modification.ChangeDiceButtonObj = eng::Ref<eng::GameObject>(&change.gameObject());
  auto& exit = view::AddButton<ExitChangeDiceButton>(group, zh ? "离开" : "Leave", {8.2f, 4.75f, 0}, {1.8f, 0.7f});
  exit.gm = eng::Ref<eng::GameObject>(&game.gameObject());
}

}  // namespace node
