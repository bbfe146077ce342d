/*
 * Hands out bit positions to layer names in order of first use and keeps, for each layer, a mask
 * of the layers it collides with.
 */
#include "engine/physics/CollisionLayers.h"

#include <cassert>
#include <cstdio>

namespace eng {

// Bits of layers not yet registered are set too, so a new name starts out colliding with
// everything.
CollisionLayers::CollisionLayers() : names_{"Default"} { masks_.fill(~0u); }

int CollisionLayers::Find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

int CollisionLayers::Index(std::string_view name) {
  if (int i = Find(name); i >= 0) return i;
  if (names_.size() >= kMaxLayers) {
    if (!reportedFull_)
      std::fprintf(stderr, "physics: more than %d collision layers; \"%.*s\" and later ones use \"Default\"\n",
                   kMaxLayers, static_cast<int>(name.size()), name.data());
    reportedFull_ = true;
    return 0;
  }
  names_.emplace_back(name);
  return static_cast<int>(names_.size()) - 1;
}

void CollisionLayers::SetCollide(int a, int b, bool collide) {
  assert(a >= 0 && a < count() && b >= 0 && b < count());
  if (collide) {
    // Both sides are written to keep the masks symmetric: for layers 1 and 2, masks_[1] gains bit
    // 2 and masks_[2] gains bit 1.
    masks_[static_cast<size_t>(a)] |= 1u << b;
    masks_[static_cast<size_t>(b)] |= 1u << a;
  } else {
    masks_[static_cast<size_t>(a)] &= ~(1u << b);
    masks_[static_cast<size_t>(b)] &= ~(1u << a);
  }
}

}  // namespace eng
