#pragma once
// The revival die: thrown once by a flick, it reports its colour and itself to the revival game
// when it settles. Until it is thrown it springs back to its place when let go.
#include "engine/core/Ref.h"
#include "game/events/FlickDie.h"

namespace node {

class DieManager;

class DieDice : public FlickDie {
 public:
  eng::Ref<DieManager> manager;  // found through the manager object at creation

  void Awake() override;

 protected:
  bool returnsToStart() const override { return true; }
  void OnThrown() override { canRote = false; }
  void OnSettled() override;
};

}  // namespace node
