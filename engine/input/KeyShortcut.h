#pragma once
// A key that presses its object as the pointer would: when one of `keys` goes down, the object's
// components get a pointer press and release, but only if a press at the object's place would
// reach it. Whatever lies over the object (a card, a menu, a shade) takes the key as it would
// take the pointer, and a hidden object takes none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace eng {

class KeyShortcut : public Component {
 public:
  std::vector<Key> keys;

  void Update() override;
  // Whether a press at the object's place reaches it now.
  bool Reachable();
};

}  // namespace eng
