#pragma once
// Developer messages on stderr, one line each, marked so they stand out from the program's own
// reports.
#include <string_view>

namespace eng {

class Debug {
 public:
  static void Log(std::string_view message);
  static void Logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace eng
