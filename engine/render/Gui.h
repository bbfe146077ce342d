#pragma once
// Immediate-mode labels drawn over everything: call Gui::Label during a frame and the next
// Renderer::Draw shows it, then forgets it. Positions are output pixels (top-left origin, y down)
// and do not scale with the window: this is for diagnostics and overlays, not for the game's
// own text, which lives in TextLabels.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLabel.h"

namespace eng {

struct GuiLabel {
  Vec2 screen;           // the top of the text; its left, centre or right by `align`
  std::string text;
  float lineHeight = 20; // pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  bool outline = true;
};

class Gui {
 public:
  static void Label(Vec2 screenPixels, std::string text, float lineHeight = 20, Color color = Color::White(),
                    TextAlign align = TextAlign::Left, bool outline = true);

  // For the renderer: the labels of this frame, and forgetting them once drawn.
  static const std::vector<GuiLabel>& labels() { return labels_; }
  static void Clear() { labels_.clear(); }

 private:
  static inline std::vector<GuiLabel> labels_;
  static inline unsigned long long frame_ = 0;
};

}  // namespace eng
