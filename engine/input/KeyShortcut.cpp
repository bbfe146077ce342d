#include "engine/input/KeyShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"

namespace eng {

bool KeyShortcut::Reachable() {
  return PointerRouter::HitTest(scene(), transform().position().xy()) == &gameObject();
}

void KeyShortcut::Update() {
  bool pressed = false;
  for (Key k : keys) pressed = pressed || Input::GetKeyDown(k);
  if (!pressed || !Reachable()) return;
  // A press may add components to the object; the ones there now get it.
  std::vector<Component*> targets;
  for (const auto& c : gameObject().components()) targets.push_back(c.get());
  for (Component* c : targets) c->OnPointerDown();
  for (Component* c : targets) c->OnPointerUp();
}

}  // namespace eng
