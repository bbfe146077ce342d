#pragma once
// Frame time of the running app. The app sets it at the start of every frame; game code reads it.
//
// A frame runs the scene in one or more steps. Faster than 1x it runs as many steps as the time
// scale (rounded) of one real frame's length each, so a fast game goes through the very same
// steps a 1x game does, only more of them between two pictures; otherwise one step of the
// scaled length. Real time passes in a frame's first step only.

namespace eng {

class Time {
 public:
  static float deltaTime() { return delta_; }            // scaled, of this step
  static float unscaledDeltaTime() { return unscaledDelta_; }  // real, of this step
  static double time() { return time_; }                  // scaled seconds since start
  static double unscaledTime() { return unscaledTime_; }
  static unsigned long long frameCount() { return frames_; }  // steps, as the scene counts frames
  static float timeScale() { return scale_; }
  static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  static int stepsThisFrame() { return steps_; }

  // For the app's frame loop and for tests: a frame's first step, then each later one.
  static void BeginFrame(float unscaledDelta);
  static void BeginNextStep();
  static void Reset();

 private:
  static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1;
  static inline double time_ = 0, unscaledTime_ = 0;
  static inline unsigned long long frames_ = 0;
  static inline int steps_ = 1;
};

}  // namespace eng
