#pragma once
// Typing that writes a new text over the one a label already shows: the new characters take the
// places of the old ones from the start, and what is left of the old text shrinks away behind
// them, so both are on screen until the new text is whole. (The engine's TypeText starts from an
// empty label; its ContinueText keeps the part of the old text that matches.)
#include <string>

#include "engine/tween/Tween.h"

namespace eng {
class TextLabel;
class TweenSystem;
}  // namespace eng

// The old text is read when the tween begins, so in a sequence it is what the label shows then.
eng::Tween TypeOver(eng::TweenSystem& tweens, eng::TextLabel& label, std::string text, float duration);

// The label's text at `progress` (0..1) of typing `next` over `old`.
std::string TypedOver(const std::string& old, const std::string& next, float progress);
