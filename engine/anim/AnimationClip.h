#pragma once
// A clip: keyframes of a sprite's animation offset, scale, angle and tint, linear between keys,
// and events that call a named operation on the object at set times. A track with no keys is
// not animated by the clip.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

template <class T>
struct Keyframe {
  float time;
  T value;
};

struct AnimationEvent {
  float time;
  std::string operation;  // sent with GameObject::SendMessage
};

// Where a clip puts its sprite at one moment. Tracks the clip lacks hold their rest values.
struct AnimationPose {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  float angle = 0;
  Color tint = Color::White();
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }

  // Keys and events may come in any order; times lie in [0, length]. In a looping clip an event
  // at `length` is the same moment as one at 0.
  AnimationClip& OffsetKey(float time, Vec2 offset);
  AnimationClip& ScaleKey(float time, Vec2 scale);
  AnimationClip& AngleKey(float time, float degrees);
  // The tint multiplies the colour the sprite had when the clip began.
  AnimationClip& TintKey(float time, Color tint);
  AnimationClip& AddEvent(float time, std::string operation);

  bool animatesOffset() const { return !offset_.empty(); }
  bool animatesScale() const { return !scale_.empty(); }
  bool animatesAngle() const { return !angle_.empty(); }
  bool animatesTint() const { return !tint_.empty(); }
  // By time; equal times keep the order they were added.
  const std::vector<AnimationEvent>& events() const { return events_; }

  // The pose at `time` seconds into one pass (clamped to the clip).
  AnimationPose Sample(float time) const;

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<Keyframe<Vec2>> offset_, scale_;
  std::vector<Keyframe<float>> angle_;
  std::vector<Keyframe<Color>> tint_;
  std::vector<AnimationEvent> events_;
};

}  // namespace eng
