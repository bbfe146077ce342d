#pragma once
// A float's bits, and the questions the engine's own float math (engine/core/Float*.cpp) asks of
// them: read from the bits, so no compiler option on floating point changes the answers.
#include <cstdint>
#include <cstring>

namespace eng::float_bits {

inline uint32_t Bits(float x) {
  uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}
inline bool IsNan(float x) { return (Bits(x) & 0x7fffffffu) > 0x7f800000u; }
inline bool IsInf(float x) { return (Bits(x) & 0x7fffffffu) == 0x7f800000u; }
inline bool Finite(float x) { return (Bits(x) & 0x7f800000u) != 0x7f800000u; }
inline bool Negative(float x) { return Bits(x) >> 31; }  // -0 too

}  // namespace eng::float_bits
