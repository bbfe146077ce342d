#pragma once
// The training event: the four members are dealt the four colours, one each; the party's dice
// are laid out as training dice; the first die flicked decides, and the member of the colour
// that comes up is trained, and its gain shows over its card for 1.5 s before the event hands
// back to the map.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace eng {
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace node {

class BuffChaManager : public eng::Component {
 public:
  // From the settled die to the map: the gain over the trained card stays readable this long.
  static constexpr float kEndDelay = 1.5f;
  static constexpr float kGainPop = 0.25f;      // the gain's line grows in
  static constexpr float kGainAbove = 1.85f;    // over the card's centre
  static constexpr float kCardInterval = 0.3f;
  static constexpr float kCardMove = 0.5f;
  static constexpr float kCardLift = 0.33f;
  static constexpr eng::Vec3 kCardsFrom{-10, -10, 0};
  static constexpr float kColumnGap = 1.6f, kRowGap = 1.3f;

  std::vector<eng::Ref<eng::GameObject>> list_cardPos;          // card place of party slot 0..3
  std::vector<eng::Sprite> list_elePic;                         // colour marker per DiceColor
  std::vector<eng::Ref<eng::SpriteRenderer>> list_spriteRenderer;  // colour marker of slot 0..3
  std::vector<eng::Ref<eng::TextLabel>> list_chaDes;            // training text of slot 0..3
  std::vector<eng::Ref<eng::TextLabel>> list_effectDes;         // what the training adds, slot 0..3
  eng::Template chaPre;
  std::vector<eng::Ref<eng::GameObject>> list_chaObj;
  eng::Template DicePre;
  eng::Ref<eng::GameObject> DiceStartPos;
  std::vector<eng::Ref<eng::GameObject>> list_Dice;
  eng::Template BuffEffect;
  eng::Ref<eng::TextLabel> gainDes;  // what the trained member gained, shown over its card
  eng::Ref<eng::GameObject> view;  // parent of what the event creates
  float lowestRow = -4.6f;         // rows of dice are pressed closer to stay above this y

  void Awake() override;

  void StartBuffCha();
  eng::Routine CreateTeamCha();
  void CreateBuffDice();
  void RoteDice();
  void BuffCha(DiceColor diceColor);
  void BuffTeamCha(int index);
  std::string GetChaDes(enum_cha cha) const;
  // "Spellsword +3 attack", "Shielder +5 health"; empty for a character training does nothing for.
  std::string GainText(enum_cha cha) const;
  void EndNode();

  // Place of training die i of n: two columns from DiceStartPos, rows going down.
  eng::Vec3 DicePosition(int i, int n) const;

 private:
  Lang lang() const;
  // Puts the gain's line over the card at `card`, growing in.
  void ShowGain(eng::Vec3 card, enum_cha cha);  // the game's, for the training lines
};

}  // namespace node
