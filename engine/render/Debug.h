#pragma once
// Developer messages on stderr, one line each, marked so they stand out from the program's own
// reports. Off unless the run asks for them (--log): a player never sees them.
#include <string_view>

namespace eng {

class Debug {
 public:
  static void SetEnabled(bool on) { enabled_ = on; }
  static bool enabled() { return enabled_; }

  static void Log(std::string_view message);
  static void Logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

 private:
  static inline bool enabled_ = false;
};

}  // namespace eng
