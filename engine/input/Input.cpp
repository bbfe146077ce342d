#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

static bool Has(const std::vector<Key>& v, Key k) { return std::find(v.begin(), v.end(), k) != v.end(); }

bool Input::GetKeyDown(Key k) { return Has(down_, k); }
bool Input::GetKeyUp(Key k) { return Has(up_, k); }
bool Input::GetKey(Key k) { return Has(held_, k); }

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  pointerDown_ = pointerUp_ = false;
}

void Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      if (!Has(held_, e.key)) { held_.push_back(e.key); down_.push_back(e.key); }
      break;
    case T::KeyUp:
      std::erase(held_, e.key);
      up_.push_back(e.key);
      break;
    case T::PointerDown:
      pointerWorld_ = e.world; pointerScreen_ = e.screen;
      pointerDown_ = true; pointerHeld_ = true;
      break;
    case T::PointerMove:
      pointerWorld_ = e.world; pointerScreen_ = e.screen;
      break;
    case T::PointerUp:
      pointerWorld_ = e.world; pointerScreen_ = e.screen;
      pointerUp_ = true; pointerHeld_ = false;
      break;
  }
}

void Input::Reset() {
  held_.clear();
  BeginFrame();
  pointerHeld_ = false;
  pointerWorld_ = pointerScreen_ = {};
}

}  // namespace eng
