#pragma once
// Frame time of the running app. The app sets it at the start of every frame; game code reads it.

namespace eng {

class Time {
 public:
  static float deltaTime() { return delta_; }            // scaled
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static double time() { return time_; }                  // scaled seconds since start
  static double unscaledTime() { return unscaledTime_; }
  static unsigned long long frameCount() { return frames_; }
  static float timeScale() { return scale_; }
  static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }

  // For the app's frame loop and for tests.
  static void BeginFrame(float unscaledDelta);
  static void Reset();

 private:
  static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1;
  static inline double time_ = 0, unscaledTime_ = 0;
  static inline unsigned long long frames_ = 0;
};

}  // namespace eng
