#pragma once
// Sends pointer press, drag, release, enter and leave to the object whose collider or pointer
// area is under the pointer. A press goes to the one nearest the camera (smallest z, then the
// higher sorting order); drag (every later frame while held) and release go to the pressed object.
//
// Enter and leave follow the collider under the pointer. Each collider's hit is kept with the
// pose it was found at: a frame retests only the colliders that moved, changed or came and went,
// and all of them only when the pointer moved.
#include <optional>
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
  void Reset() {
    pressed_.reset();
    hovered_.reset();
    hits_.clear();
    hitsSet_ = nullptr;
  }

  // The object a press at `point` would reach, or null.
  static GameObject* HitTest(Scene& scene, Vec2 point);
  GameObject* pressed() const { return pressed_.get(); }

 private:
  enum class Call { Down, Drag, Up, Enter, Exit };
  static void Send(GameObject& obj, Call call);
  GameObject* Hovered(Scene& scene, Vec2 point);

  // One collider's hit as last tested, and what it was tested against.
  struct Hit {
    bool testable = false;  // active, enabled and not being destroyed
    unsigned pose = 0, shape = 0;  // the transform's world version and the collider's version
    std::optional<float> z;
  };
  Ref<GameObject> pressed_;
  Ref<GameObject> hovered_;
  std::vector<Hit> hits_;  // parallel to the collider set's list
  const void* hitsSet_ = nullptr;
  unsigned hitsSetVersion_ = 0;
  Vec2 hitsPoint_{};
};

}  // namespace eng
