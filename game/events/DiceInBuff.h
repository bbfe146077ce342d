#pragma once
// The training die: one of the party's dice shown in the training event. The first flick of any
// training die locks them all; the colour that comes up trains the member of that colour. A
// waiting die stays where it was let go.
#include "engine/core/Ref.h"
#include "game/events/FlickDie.h"

namespace eng {
class TextLabel;
}

namespace node {

class BuffChaManager;

class DiceInBuff : public FlickDie {
 public:
  eng::Ref<eng::TextLabel> diceDes;  // the face summary
  eng::Ref<BuffChaManager> manager;  // found through the manager object at creation

  void Awake() override;
  void Start() override;

 protected:
  bool returnsToStart() const override { return false; }
  void OnThrown() override;
  void OnSettled() override;
};

}  // namespace node
