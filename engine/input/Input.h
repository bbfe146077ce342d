#pragma once
// Keyboard and primary-pointer state of the current frame. The app feeds it one frame's events
// (from SDL, or injected by tests, the bot or a replay) through the same path; game code reads it.
#include <SDL_keycode.h>

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

using Key = SDL_Keycode;  // SDLK_ESCAPE, SDLK_q, ...

struct InputEvent {
  // Close: the player asked to close the program (the window's close button); it carries
  // nothing, and reaches the app's close request rather than the input state.
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Close };
  Type type = Type::PointerMove;
  Vec2 world{};   // pointer events: position in world units
  Vec2 screen{};  // pointer events: position in window pixels (filled in by the app)
  Key key = 0;    // key events

  static InputEvent Down(Vec2 w) { return {Type::PointerDown, w, {}, 0}; }
  static InputEvent Move(Vec2 w) { return {Type::PointerMove, w, {}, 0}; }
  static InputEvent Up(Vec2 w) { return {Type::PointerUp, w, {}, 0}; }
  static InputEvent KeyPress(Key k) { return {Type::KeyDown, {}, {}, k}; }
  static InputEvent KeyRelease(Key k) { return {Type::KeyUp, {}, {}, k}; }
  static InputEvent Close() { return {Type::Close, {}, {}, 0}; }
};

class Input {
 public:
  static bool GetKeyDown(Key k);  // went down this frame
  static const std::vector<Key>& keysDown() { return down_; }  // all that went down this frame
  static bool GetKeyUp(Key k);    // went up this frame
  static bool GetKey(Key k);      // held

  static bool GetPointerDown() { return pointerDown_; }
  static bool GetPointer() { return pointerHeld_; }
  static bool GetPointerUp() { return pointerUp_; }
  static Vec2 pointerWorld() { return pointerWorld_; }
  static Vec2 pointerScreen() { return pointerScreen_; }

  // The held pointer's mean velocity in world units per second of real (unscaled) time over the
  // last kVelocityWindow seconds, this frame included, or over the last kVelocityFrames frames
  // when they take longer (under 60 frames a second), so that a hand that stops for one frame
  // before letting go still leaves a frame of movement inside. From the press on, never before
  // it. After the release it stays what it was at the release frame, when a flick reads it.
  static constexpr double kVelocityWindow = 0.05;
  static constexpr int kVelocityFrames = 3;
  static Vec2 pointerVelocity();

  // Frame bookkeeping for the app: clears the per-frame flags, then applies one event. Both read
  // Time::unscaledTime() as the frame's time.
  static void BeginFrame();
  static void Apply(const InputEvent& e);
  static void Reset();

 private:
  // Where the held pointer was at the end of each frame, oldest first from `first_`. Enough
  // slots to span the window up to 1,000 frames per second; faster, the span is shorter.
  struct PointerSample {
    double time;
    Vec2 world;
  };
  static constexpr int kSamples = 64;
  static void RecordPointer(Vec2 world);

  static inline std::vector<Key> held_, down_, up_;
  static inline bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  static inline Vec2 pointerWorld_{}, pointerScreen_{};
  static inline std::array<PointerSample, kSamples> samples_{};
  static inline int first_ = 0, count_ = 0;
};

}  // namespace eng
