/*
 * Moves its object with the pointer and logs each updated frame of a drag, from the first drag
 * event until release.
 */
#include "game/front/test.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Debug.h"

void test::OnPointerDrag() {
  isOndrag = true;
  eng::Vec2 p = eng::Input::pointerWorld();
  eng::Vec3 at = transform().position();
  // Keeps z, so dragging never changes the depth.
  transform().SetPosition({p.x, p.y, at.z});
}

void test::OnPointerUp() { isOndrag = false; }

void test::Update() {
  if (!isOndrag) return;
  eng::Debug::Log("0");
  float dt = eng::Time::deltaTime();
  float dx = nextPos.x - lastPos.x, dy = nextPos.y - lastPos.y;
  // Testing dt first avoids a division by zero.
  if (dt > 0 && std::sqrt(dx * dx + dy * dy) / dt > kFastSpeed) eng::Debug::Log("1");
}
