#pragma once
// The burst a spent die leaves on its slot: its picture swells and fades out, per second.
#include "engine/core/Component.h"

namespace battle {

class Burst : public eng::Component {
 public:
  static constexpr float kSeconds = 0.6f;
  float grow = 2.2f;  // scale reached at the end

  void Start() override;
};

}  // namespace battle
