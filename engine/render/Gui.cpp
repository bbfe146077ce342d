#include "engine/render/Gui.h"

#include "engine/core/Time.h"

namespace eng {

void Gui::Label(Vec2 screenPixels, std::string text, float lineHeight, Color color, TextAlign align, bool outline) {
  // A run with nothing drawing (headless) never clears the list, so labels from a frame gone
  // by, which no Draw will ever show, are dropped when the next frame adds its first one.
  if (Time::frameCount() != frame_) {
    labels_.clear();
    frame_ = Time::frameCount();
  }
  labels_.push_back({screenPixels, std::move(text), lineHeight, color, align, outline});
}

}  // namespace eng
