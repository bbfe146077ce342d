#pragma once
// Sends pointer press, drag, release, enter and leave to the object whose collider is under the
// pointer. A press goes to the collider nearest the camera (smallest z, then the higher sorting
// order); drag (every later frame while held) and release go to the pressed object.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace eng {

class Scene;

class PointerRouter {
 public:
  // Applies one frame's events to Input and routes them through `scene`.
  void RunFrame(Scene& scene, const std::vector<InputEvent>& events);
  void Reset() { pressed_.reset(); hovered_.reset(); }

  // The object a press at `point` would reach, or null.
  static GameObject* HitTest(Scene& scene, Vec2 point);
  GameObject* pressed() const { return pressed_.get(); }

 private:
  enum class Call { Down, Drag, Up, Enter, Exit };
  static void Send(GameObject& obj, Call call);
  Ref<GameObject> pressed_;
  Ref<GameObject> hovered_;
  bool pressedThisFrame_ = false;
};

}  // namespace eng
