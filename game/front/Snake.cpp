/*
 * Rotates its object while the pointer is within Distance, comparing squared lengths to avoid a
 * root.
 */
#include "game/front/Snake.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void Snake::Update() {
  eng::Vec2 pointer = eng::Input::pointerWorld();
  eng::Vec3 at = transform().position();
  float dx = pointer.x - at.x, dy = pointer.y - at.y;
  if (dx * dx + dy * dy >= Distance * Distance) return;
  eng::Transform& t = transform();
  // Scaled by frame time: a frame of 0.02 seconds turns it 0.6 degrees.
  t.SetLocalRotation(t.localRotation() * eng::Quat::AngleAxis(eng::Time::deltaTime() * kDegreesPerSecond, {0, 0, 1}));
}
