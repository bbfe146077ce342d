#pragma once
// Named collision layers and which pairs of them collide. Each name gets one bit of Bullet's
// 32-bit group and mask; every pair collides until told otherwise. "Default" is always layer 0.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class CollisionLayers {
 public:
  static constexpr int kMaxLayers = 32;  // one bit each in Bullet's int group and mask

  CollisionLayers();

  // The layer's index, registering a new name on first use. When all bits are taken the name is
  // reported once and falls back to "Default".
  int Index(std::string_view name);
  // The index, or -1 for a name never used.
  int Find(std::string_view name) const;
  const std::string& Name(int index) const { return names_[static_cast<size_t>(index)]; }
  int count() const { return static_cast<int>(names_.size()); }

  uint32_t Group(int index) const { return 1u << index; }
  uint32_t Mask(int index) const { return masks_[static_cast<size_t>(index)]; }

  void SetCollide(int a, int b, bool collide);
  bool Collide(int a, int b) const { return (masks_[static_cast<size_t>(a)] >> b) & 1u; }

 private:
  std::vector<std::string> names_;
  std::array<uint32_t, kMaxLayers> masks_;
  bool reportedFull_ = false;
};

}  // namespace eng
