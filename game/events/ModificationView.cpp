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
#include "game/model/Texts.h"

namespace node {

namespace {

constexpr eng::Vec3 kStart{-8.0f, 3.3f, 0};
constexpr eng::Vec3 kSelect{-1.5f, 1.6f, 0};
constexpr eng::Vec3 kDescriptionPanel{-1.5f, -0.85f, 0};
// Centred at y -0.85 and 2.3 high, the panel spans y -2.0 to 0.3. The after row lies at -0.85 -
// 0.82 = -1.67 and its marks reach 0.27 further down, to -1.94, so a lower row or a bigger mark
// soon spills over the edge.
constexpr eng::Vec2 kDescriptionSize{4.8f, 2.3f};
constexpr eng::Vec3 kDescription{-1.5f, -0.2f, 0};
// The two rows of faces under the text, in the panel's space: before, then after.
constexpr float kBeforeRow = -0.32f, kAfterRow = -0.82f;
constexpr float kFace = 0.42f, kFaceGap = 0.55f, kMark = 0.54f;
constexpr eng::Vec3 kChangeButton{-1.5f, -3.0f, 0};
constexpr float kFrame = 1.8f;
constexpr int kFrameOrder = 15;  // under the dice (20) and their tags

}  // namespace

void BuildModificationView(eng::Scene& scene, GameManager& game) {
  eng::GameObject& group = ViewGroup(game, enum_gameState::changeDice);
  const Lang lang = game.lang;
  const bool zh = IsChinese(lang);  // the face tags' size is the script's
  auto& modification = game.gameObject().AddComponent<ChangeDiceManager>();
  modification.view = eng::Ref<eng::GameObject>(&group);

  view::AddHeading(group, texts::Say(lang, "event.modification.heading"));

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

  eng::SpriteRenderer& backdrop = view::AddPicture(group, Art::Panel(kDescriptionSize.x, kDescriptionSize.y),
                                                   kDescriptionPanel, kDescriptionSize, view::kBackOrder, "DesObj");
  eng::GameObject& panel = backdrop.gameObject();
  modification.DesObj = eng::Ref<eng::GameObject>(&panel);
  modification.list_facePic = faces;
  const eng::Sprite mark = Art::Panel(kMark, kMark, Art::Scheme::Yellow);
  for (int k = 0; k < 6; ++k) {
    const float x = (static_cast<float>(k) - 2.5f) * kFaceGap;
    modification.list_beforeFace[k] =
        eng::Ref<eng::SpriteRenderer>(&view::AddPicture(panel, {}, {x, kBeforeRow, 0}, {kFace, kFace}, view::kTextOrder));
    modification.list_changedMark[k] = eng::Ref<eng::SpriteRenderer>(
        &view::AddPicture(panel, mark, {x, kAfterRow, 0}, {kMark, kMark}, view::kTextOrder - 1, "changedMark"));
    modification.list_afterFace[k] =
        eng::Ref<eng::SpriteRenderer>(&view::AddPicture(panel, {}, {x, kAfterRow, 0}, {kFace, kFace}, view::kTextOrder));
  }
  eng::TextLabel& des = view::AddText(group, kDescription, 0.42f, 0, false);
  des.color = view::kInk;
  modification.changeDes = eng::Ref<eng::TextLabel>(&des);

  auto& change = view::AddButton<ChangeDiceButton>(group, texts::Say(lang, "event.modification.change"), kChangeButton,
                                                   {2.2f, 0.75f}, Art::Scheme::Green);
  modification.ChangeDiceButtonObj = eng::Ref<eng::GameObject>(&change.gameObject());
  auto& exit =
      view::AddButton<ExitChangeDiceButton>(group, texts::Say(lang, "event.leave"), {8.2f, 4.75f, 0}, {1.8f, 0.7f});
  exit.gm = eng::Ref<eng::GameObject>(&game.gameObject());
}

}  // namespace node
