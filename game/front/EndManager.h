#pragma once
// The ending: a closing text typed and overwritten by an afterthought, then a picture; a click
// shows the thank-you pictures and the next returns to the title. The run is over the moment the
// ending opens, so the save goes then: a player who closes the game here does not find the last
// map waiting behind continue.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Sequence.h"
#include "game/model/Language.h"

class EndManager : public eng::Component {
 public:
  static constexpr float kPictureAt = 7;
  static constexpr float kFadeIn = 1;
  static constexpr int kTitleScene = 0;

  eng::Ref<eng::TextLabel> tm;
  eng::Sequence s;
  eng::Ref<eng::GameObject> sprRen;                  // the ending picture
  std::vector<eng::Ref<eng::GameObject>> list_thankObj;  // element 0 also says they are up
  bool canMouseDown = false;
  Lang lang = Lang::en;  // of the closing text

  // What a click does next, in the player's language; empty while clicks are ignored.
  eng::Ref<eng::TextLabel> hint;
  std::string hintPicture, hintThanks;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowThanks();
};
