#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// UTF-8 text drawn at its object's position; '\n' breaks lines. `fontSize` is in world units
// (the height of one line), so text scales with the window like everything else.
class TextLabel : public Component {
 public:
  std::string text;
  float fontSize = 0.4f;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  float wrapWidth = 0;  // world units; 0 = no wrapping
  int sortingOrder = 0;
  bool outline = false; // a dark outline keeps light text readable on busy backgrounds

  void SetText(std::string t) { text = std::move(t); }
};

}  // namespace eng
