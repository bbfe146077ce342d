#pragma once
// The treasure event: the chest opens after 0.8 s and a die rises out of it under a light, its
// six faces and their summary shown beside it; a press on the die gives the party that die, which
// flies down to the row of the party's dice, and 0.9 s later the event hands back to the map.
// Taking the die is the only way out.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace eng {
class SpriteRenderer;
class TextLabel;
}  // namespace eng
namespace battle {
struct Dice;
}
class FaceSummaryLabel;

namespace node {

class GetNewDice : public eng::Component {
 public:
  static constexpr float kOpenDelay = 0.8f;
  static constexpr float kEndDelay = 0.9f;
  static constexpr eng::Vec3 kRiseFrom{0, -0.5f, 0}, kRiseTo{0, 1, 0};
  static constexpr float kRiseSeconds = 4, kGrowSeconds = 3;
  static constexpr float kStartScale = 0.3f, kEndScale = 0.6f;
  // The party's dice lie in a row along the bottom; the new die flies to the place after them.
  static constexpr float kRowY = -3.95f, kRowGap = 0.95f, kRowWidth = 16.0f;
  static constexpr float kRowScale = 0.34f;  // of a die's root, as kStartScale to kEndScale are
  static constexpr float kFlySeconds = 0.6f;

  eng::Template Dice;
  eng::Ref<eng::GameObject> DiceObj;
  eng::Ref<eng::SpriteRenderer> backPicRender;
  eng::Sprite closeBoxPic;
  eng::Ref<eng::GameObject> lightObj;
  eng::Sprite openBoxPic;
  eng::Ref<eng::GameObject> view;  // parent of what the event creates
  // The offered die's faces, one picture each, and its face summary, on a panel beside it.
  eng::Ref<eng::GameObject> facesPanel;
  std::array<eng::Ref<eng::SpriteRenderer>, 6> list_offerFace;
  eng::Ref<FaceSummaryLabel> summary;
  float summaryCentreX = 0;  // the summary is centred on this x
  std::vector<eng::Sprite> list_facePic;  // per DiceColor
  std::vector<eng::Ref<eng::GameObject>> list_partyDice;  // the row, in die order

  void Awake() override;

  void StartGetNewDice();
  void OpenBox();
  void GetDice();
  void EndNode();

  // The die offered now: its faces are drawn when the chest opens, so they can be shown.
  const std::shared_ptr<battle::Dice>& offered() const { return offered_; }
  // Place i of n in the party's row, centred.
  static eng::Vec3 RowPlace(int i, int n);

  // The colour of a face for a draw r in 0..5: red or green a third each, blue or yellow a sixth.
  static DiceColor FaceFor(int r);

 private:
  void ShowOffer(bool shown);
  void ClearRow();
  Lang lang() const;

  std::shared_ptr<battle::Dice> offered_;
};

// A die of the treasure view (on the die under the root the event places and scales), turning
// while it is offered; the party's dice in the row lie still,
// and so does the new die once taken. Its faces show its record's colours.
class NewDice : public eng::Component {
 public:
  bool offered = true;  // turns and can be taken
  std::shared_ptr<const std::vector<DiceColor>> faces;
  std::vector<eng::Sprite> list_planPic;  // per DiceColor

  // The resting pose in the row: three faces toward the camera.
  static constexpr eng::Vec3 kRowEuler{-28, 32, 0};

  void Start() override;
  void Update() override;
  void OnPointerDown() override;
};

}  // namespace node
