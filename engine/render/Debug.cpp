/*
 * Prints messages to stderr behind a prefix, or nothing while disabled.
 */
#include "engine/render/Debug.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

void Debug::Log(std::string_view message) {
  if (!enabled_) return;
  // The precision bounds the read, since a string_view need not be null-terminated.
  std::fprintf(stderr, "[debug] %.*s\n", static_cast<int>(message.size()), message.data());
}

void Debug::Logf(const char* format, ...) {
  if (!enabled_) return;
  std::fputs("[debug] ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

}  // namespace eng
