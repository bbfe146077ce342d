#include "game/map/Compass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

void Compass::Update() {
  if (isMove) Rotate();
}

void Compass::Rotate() {
  if (isRote) return;
  isRote = true;
  // Alternate sides; a draw of 0 counts as the left, so the next swing stays on the right.
  angleRange = static_cast<float>(angleRange > 0 ? eng::Random::Range(-kSwingRange, 0) : eng::Random::Range(0, kSwingRange));
  const float d = eng::Random::Range(kShortestSwing, kLongestSwing);
  eng::Ref<Compass> self(this);
  scene()
      .System<eng::TweenSystem>()
      .Rotate(gameObject(), {0, 0, angleRange}, d)
      .OnComplete([self] {
        if (self) self->isRote = false;
      });
}
