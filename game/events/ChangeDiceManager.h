#pragma once
// The modification event: the party's dice are shown; the die chosen gets four proposals, each
// with two different faces recoloured to a colour neither had; the chosen proposal replaces the
// die's faces when the change button is pressed. The exit button leaves at any time. The event
// hands control back once, whatever is pressed while it closes.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

namespace eng {
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace node {

class ChangeDice;

class ChangeDiceManager : public eng::Component {
 public:
  static constexpr float kColumnGap = 2.1f, kRowGap = 2.4f;
  static constexpr float kOptionX = 4.5f, kOptionTop = 2.7f, kOptionGap = 2.1f;
  static constexpr int kOptions = 4;

  eng::Template Dice;
  eng::Ref<eng::GameObject> optionBox;
  eng::Ref<eng::GameObject> ChangeDiceButtonObj;
  eng::Ref<eng::GameObject> DesObj;
  std::vector<eng::Ref<eng::GameObject>> list_dice;
  std::vector<eng::Ref<eng::GameObject>> list_opit;
  eng::Ref<eng::GameObject> StartPos;
  eng::Ref<eng::GameObject> selectPos;
  eng::Ref<eng::GameObject> selectDiceObj;
  eng::Ref<eng::GameObject> selectOptObj;
  eng::Ref<eng::TextLabel> changeDes;
  eng::Event<> OnChangdeDiceEnd;
  // The chosen die's six faces and the chosen proposal's, face by face, with a mark behind each
  // face the proposal recolours: what the change does, before it is made.
  std::array<eng::Ref<eng::SpriteRenderer>, 6> list_beforeFace, list_afterFace, list_changedMark;
  std::vector<eng::Sprite> list_facePic;  // per DiceColor
  eng::Ref<eng::GameObject> view;  // parent of what the event creates
  float lowestRow = -3.8f;         // rows of dice are pressed closer to stay above this y

  void Awake() override;

  void StartChangeDice();
  void CreateDice();
  void SelectDice(eng::GameObject& diceObj);
  void CreateOption();
  std::vector<DiceColor> GetRangeDice() const;
  void SelectOption(eng::GameObject& obj);
  void ChangeDice();
  void EndNode();

  bool ended() const { return ended_; }

 private:
  static class ChangeDice* DieOf(const eng::GameObject* obj);
  std::string Summary(const eng::GameObject* obj) const;
  // What comes between the chosen die's summary and the proposal's: "\n改造:" in English too.
  const std::string& ChangeWord() const;
  // Shows `faces` in `row`; an empty list hides the row.
  void ShowFaces(const std::array<eng::Ref<eng::SpriteRenderer>, 6>& row, const std::vector<DiceColor>* faces) const;

  bool changing_ = false;  // the change was pressed; a second press does nothing
  bool ended_ = false;     // handed back to the game manager
};

}  // namespace node
