#pragma once
// The recruit event: two candidates not yet in the party drop in, the four members line up
// below them; the player picks a candidate and a member and presses the change button, and the
// candidate joins at the front of the roster in the member's place. 1.2 s after the swap, or at
// once from the leave button, the event closes and hands back to the map, exactly once.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

namespace eng {
class TextLabel;
}

namespace node {

class NewMemberManager : public eng::Component {
 public:
  static constexpr float kSideOffset = 3.0f;   // candidates rest at S.x -+ 3
  static constexpr float kDropHeight = 6.0f;   // they fall in from S.y + 6
  static constexpr float kRowBelow = 4.6f;     // the party row is at S.y - 4.6
  static constexpr std::array<float, 4> kRowOffset{-5.5f, -3.0f, 3.0f, 5.5f};
  static constexpr float kCostSpacing = 0.65f;
  static constexpr float kSelectSlide = 0.8f;
  static constexpr float kHoverTyping = 0.3f;  // a hovered token's description types in
  static constexpr float kEndDelay = 1.2f;
  static constexpr eng::Vec3 kMembersFrom{-10, -6, 0};

  eng::Event<> OnNodeEnd;
  std::vector<enum_cha> list_canRamCha;
  enum_cha firstCha = enum_cha::Spellsword;
  enum_cha secondCha = enum_cha::Spellsword;
  eng::Template canSelectChaPre;
  eng::Template teamCha;
  eng::Ref<eng::GameObject> selectedChaPos;
  eng::Ref<eng::GameObject> selectChaObj;
  eng::Ref<eng::GameObject> selectFriendObj;
  eng::Ref<eng::TextLabel> leftTM;
  eng::Ref<eng::GameObject> leftCostObj;
  eng::Ref<eng::TextLabel> rightTM;
  eng::Ref<eng::GameObject> rightCostObj;
  eng::Template CostPre;
  std::vector<eng::Sprite> list_costPic;  // per enum_CostEle
  std::vector<eng::Ref<eng::TextLabel>> list_tm;
  bool canMove = false;
  bool hasChange = false;
  eng::Ref<eng::GameObject> view;  // parent of what the event creates

  void Awake() override;

  void StartGetNewMemberNode();
  void CreatCanSelectCha();
  eng::Routine CreateTeamCha();
  enum_cha RandomCha();
  eng::Vec2 SelectCha(eng::GameObject& obj);
  void ShowDes(eng::GameObject& obj);
  std::optional<std::vector<enum_CostEle>> SetList(enum_cha cha);
  void SelectTeamCha(eng::GameObject& obj);
  // The pointer over a token shows its card (description, and a candidate's costs) as a press
  // would, without choosing it; leaving it shows the chosen ones' cards again.
  void HoverCha(eng::GameObject& obj, bool over);
  void HoverTeamCha(eng::GameObject& obj, bool over);
  void ChangeCha();
  void ChangeTeam(enum_cha oldCha, enum_cha newCha);
  int GetChaAttack(enum_cha Cha) const;
  void NodeEnd();

  // The spot S, the candidates' rest places, the party row and its slots.
  eng::Vec2 Spot() const;
  eng::Vec2 RestPlace(bool first) const;
  eng::Vec3 RowCentre() const;
  eng::Vec3 SlotPlace(int index) const;
  // Where icon i of n sits, from the group's position: centred, kCostSpacing apart.
  static eng::Vec3 CostIconPosition(eng::Vec3 group, int i, int n);

  bool closed() const { return closed_; }

 private:
  bool IsFirst(const eng::GameObject& candidate) const;
  // The description label of a member token's slot, or none.
  eng::TextLabel* MemberLabel(const eng::GameObject& obj) const;

  bool closed_ = false;  // handed back to the game manager
};

}  // namespace node
