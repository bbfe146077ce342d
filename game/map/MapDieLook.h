#pragma once
// Shows what a map die allows now. While it may be thrown it is lit, with a glow under it that
// breathes; once another die was thrown it is dimmed, summary and all; the thrown die itself
// stays lit and loses its glow. Sits on the map die's root, beside the die it watches.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class DieMesh;
class SpriteRenderer;
}  // namespace eng
class DiceInMap;
class FaceSummaryLabel;

class MapDieLook : public eng::Component {
 public:
  static constexpr float kLockedShade = 0.4f;   // a locked die's tint and its summary's alpha
  static constexpr float kBreathHz = 0.8f;      // the glow's swell, per second
  static constexpr float kBreathDepth = 0.08f;  // of its size

  eng::Ref<DiceInMap> die;
  eng::Ref<eng::DieMesh> mesh;
  eng::Ref<eng::SpriteRenderer> halo;
  eng::Ref<FaceSummaryLabel> summary;

  enum class Look { Throwable, Thrown, Locked };
  Look look() const { return look_; }

  void Update() override;

 private:
  Look look_ = Look::Throwable;
  bool applied_ = false;
};
