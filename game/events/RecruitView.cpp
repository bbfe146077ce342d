// The recruit view, laid out around the spot S: the candidates at S.x -+ 3 with their
// descriptions beside them and the chosen one's cost icons under S, the party row 4.6 below,
// the change button between them and the leave button in the corner.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/art/Art.h"
#include "game/events/EventButtons.h"
#include "game/events/EventViewGroup.h"
#include "game/events/EventViewKit.h"
#include "game/events/EventViews.h"
#include "game/events/NewMemberManager.h"
#include "game/events/RecruitTokens.h"
#include "game/model/Texts.h"

namespace node {

namespace {

constexpr eng::Vec3 kSpot{0, 1.9f, 0};
constexpr float kCandidateSize = 1.6f;
constexpr float kMemberSize = 1.4f;
// Distance of the two descriptions from x 0, one at -7 and one at 7.
constexpr float kDescriptionX = 7.0f, kDescriptionWrap = 4.6f;
constexpr float kCostBelow = 1.25f;
constexpr float kCostIcon = 0.62f;
constexpr float kMemberTextBelow = 1.7f, kMemberTextWrap = 5.0f;
constexpr float kTextSize = 0.3f;

// Pushed in character order, so a token can use the number of its cha as the index.
std::vector<eng::Sprite> Portraits() {
  std::vector<eng::Sprite> out;
  for (int c = 0; c < kCharacterCount; ++c) out.push_back(Art::Portrait(c));
  return out;
}

// Returns a builder that keeps its own copy of the portraits, so it can run long after this view
// is built. The picture starts without a sprite and the token's cha is left at its default;
// RecruitToken::Start picks the portrait from whatever cha holds by then.
template <class Token>
eng::Template TokenTemplate(std::vector<eng::Sprite> portraits, float size) {
  return [portraits = std::move(portraits), size](eng::GameObject& root) {
    eng::SpriteRenderer& picture = view::AddPicture(root, {}, {0, 0, 0}, {size, size}, view::kPictureOrder, "chaPic");
    view::AddPressArea(root, size);
    auto& token = root.AddComponent<Token>();
    token.list_chaPic = portraits;
    token.chaPic = eng::Ref<eng::SpriteRenderer>(&picture);
  };
}

}  // namespace

void BuildRecruitView(eng::Scene& scene, GameManager& game) {
  eng::GameObject& group = ViewGroup(game, enum_gameState::newMember);
  const Lang lang = game.lang;
  // Goes on the game manager's own object, since the tokens fetch both GameManager and
  // NewMemberManager from one object.
  auto& recruit = game.gameObject().AddComponent<NewMemberManager>();
  recruit.view = eng::Ref<eng::GameObject>(&group);

  // Placed before SlotPlace is asked below, as the party row is measured from this spot.
  eng::GameObject& spot = scene.CreateObject("selectedChaPos", &group);
  spot.transform().SetLocalPosition(kSpot);
  recruit.selectedChaPos = eng::Ref<eng::GameObject>(&spot);

  view::AddHeading(group, texts::Say(lang, "event.recruit.heading"));

  const std::vector<eng::Sprite> portraits = Portraits();
  recruit.canSelectChaPre = TokenTemplate<CanSelcterCha>(portraits, kCandidateSize);
  recruit.teamCha = TokenTemplate<TeamCharacter>(portraits, kMemberSize);
  recruit.CostPre = [](eng::GameObject& root) { view::AddPicture(root, {}, {0, 0, 0}, {kCostIcon, kCostIcon}); };
  // Filled in enum_CostEle order, because the list is indexed by that value.
  for (int e = 0; e < kCostEleCount; ++e) recruit.list_costPic.push_back(Art::Slot(e, Art::SlotState::Open));

  // The descriptions stand on opposite sides, but both cost groups share one place under the spot,
  // at y 1.9 - 1.25 = 0.65, so icons shown in both at once would overlap.
  for (bool left : {true, false}) {
    eng::TextLabel& des = view::AddText(group, {left ? -kDescriptionX : kDescriptionX, kSpot.y, 0}, kTextSize, kDescriptionWrap);
    eng::GameObject& costs = scene.CreateObject(left ? "leftCostObj" : "rightCostObj", &group);
    costs.transform().SetLocalPosition({kSpot.x, kSpot.y - kCostBelow, 0});
    (left ? recruit.leftTM : recruit.rightTM) = eng::Ref<eng::TextLabel>(&des);
    (left ? recruit.leftCostObj : recruit.rightCostObj) = eng::Ref<eng::GameObject>(&costs);
  }
  // The labels are added in slot order, so list_tm[k] belongs to slot k. With the row at y 1.9 -
  // 4.6 = -2.7, the text sits at -4.4.
  for (int k = 0; k < 4; ++k) {
    const eng::Vec3 slot = recruit.SlotPlace(k);
    eng::TextLabel& des = view::AddText(group, {slot.x, slot.y - kMemberTextBelow, 0}, kTextSize, kMemberTextWrap);
    recruit.list_tm.emplace_back(&des);
  }

  // At y 1.9 - 2.75 = -0.85, which keeps it between the cost icons at 0.65 and the party row at
  // -2.7.
  view::AddButton<ChangeButton>(group, texts::Say(lang, "event.recruit.swap"), {kSpot.x, kSpot.y - 2.75f, 0},
                                {2.2f, 0.75f}, Art::Scheme::Green);
  view::AddButton<ExitMenButton>(group, texts::Say(lang, "event.leave"), {8.2f, 4.75f, 0}, {1.8f, 0.7f});
}

}  // namespace node
