#pragma once
// Easing curves: each maps progress t in [0, 1] to eased progress, with f(0) = 0 and f(1) = 1.
// Out-back overshoots past 1 before settling, so values tweened with it pass their end briefly.
#include <array>
#include <optional>
#include <string_view>

namespace eng {

enum class Ease : unsigned char { Linear, OutQuad, OutCubic, OutQuint, OutCirc, OutBack };

// Out-quad: a quick start that settles softly, right for most moves and fades.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

struct EaseEntry {
  Ease ease;
  std::string_view name;  // as written in data files: "outQuint"
  float (*curve)(float t);
};

// Every curve, in the order of the enum.
const std::array<EaseEntry, 6>& EaseTable();

// Eased progress for t in [0, 1] (t outside is clamped).
float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
// The curve named `name`, or empty for a name we do not know.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng
