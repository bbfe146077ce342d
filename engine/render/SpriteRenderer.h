#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws a sprite centred on its object, in the object's plane, tinted by `color`.
class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();  // color.a is the alpha
  int sortingOrder = 0;          // higher draws later (on top)
  bool flipX = false, flipY = false;
  Vec2 size{0, 0};               // world size; (0, 0) uses the sprite's own size
  // Animation offsets applied on top of the transform (the animator writes these).
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  float angle = 0;               // degrees about the view axis

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

}  // namespace eng
