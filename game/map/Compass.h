#pragma once
// The compass needle beside the map: it swings from side to side while a map die rolls.
#include "engine/core/Component.h"

class Compass : public eng::Component {
 public:
  static constexpr int kSwingRange = 60;  // degrees to either side
  static constexpr float kShortestSwing = 0.2f;
  static constexpr float kLongestSwing = 0.8f;

  bool isMove = false;    // the needle swings while set
  bool isRote = false;    // a swing is under way
  float angleRange = 0;   // target angle of the current swing about z, degrees

  void Update() override;
  // Starts the next swing, to the other side of the last one, unless one is under way.
  void Rotate();
};
