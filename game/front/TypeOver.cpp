#include "game/front/TypeOver.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TypingText.h"

namespace {

// Whole characters [from, to) of `text`, as bytes.
std::string_view Characters(std::string_view text, size_t from, size_t to) {
  size_t a = eng::TypingText::PrefixBytes(text, from), b = eng::TypingText::PrefixBytes(text, to);
  return text.substr(a, b > a ? b - a : 0);
}

}  // namespace

std::string TypedOver(const std::string& old, const std::string& next, float progress) {
  float k = std::clamp(progress, 0.0f, 1.0f);
  size_t newCount = eng::TypingText::CharacterCount(next);
  size_t oldCount = eng::TypingText::CharacterCount(old);
  auto typed = static_cast<size_t>(std::floor(static_cast<float>(newCount) * k + 1e-4f));
  // The old text's end moves in from the right as the new text moves in from the left, so the
  // old text is gone exactly when the new one is whole, whichever is longer.
  auto oldEnd = static_cast<size_t>(std::ceil(static_cast<float>(oldCount) * (1 - k) - 1e-4f));
  std::string out = next.substr(0, eng::TypingText::PrefixBytes(next, typed));
  if (oldEnd > typed) out += Characters(old, typed, oldEnd);
  return out;
}

eng::Tween TypeOver(eng::TweenSystem& tweens, eng::TextLabel& label, std::string text, float duration) {
  struct State {
    eng::Ref<eng::TextLabel> label;
    std::string old, next;
  };
  auto state = std::make_shared<State>(State{eng::Ref<eng::TextLabel>(&label), {}, std::move(text)});
  auto begin = [state] {
    if (state->label) state->old = state->label->text;
    return 0.0f;
  };
  auto set = [state](float k) {
    if (state->label) state->label->text = TypedOver(state->old, state->next, k);
  };
  return tweens.Float(label.gameObject(), begin, set, 1, duration).SetEase(eng::Ease::Linear);
}
