/*
 * Places one child marker per entry of list_roadColor along the road and highlights the road on
 * demand. Light rescales the same children that Start creates, along with the line's width and
 * colour, so the colours must be filled in before Start runs.
 */
#include "game/map/ALine.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

eng::Vec2 ALine::MarkerAt(eng::Vec2 a, eng::Vec2 b, int i, int m) {
  const float x = MarkerX((a.x + b.x) * 0.5f, i, m);
  // Roads always join neighbouring layers, so they never run straight up; guard anyway.
  const float t = b.x != a.x ? (x - a.x) / (b.x - a.x) : 0.5f;
  return {x, a.y + (b.y - a.y) * t};
}

void ALine::Start() {
  if (!startNode || !endNode) return;
  const eng::Vec2 a = startNode->transform().position().xy();
  const eng::Vec2 b = endNode->transform().position().xy();
  const int m = static_cast<int>(list_roadColor.size());
  // Neighbours lie the same distance apart along a straight road: a steep road has room for
  // larger markers than a level one.
  const float apart = m > 1 ? (MarkerAt(a, b, 1, m) - MarkerAt(a, b, 0, m)).Length() : kMarkerLargest;
  // The first two markers set the size for all. On a level road they lie 0.35 apart, giving 0.33;
  // at 45 degrees about 0.495, giving 0.475.
  const float size = std::min(kMarkerLargest, apart - kMarkerGap);
  for (int i = 0; i < m; ++i) {
    const eng::Vec2 at = MarkerAt(a, b, i, m);
    eng::GameObject& marker = scene().Instantiate(colorPre, &gameObject(), {at.x, at.y, 0},
                                                  eng::Quat::Identity(), "color");
    auto* sprite = marker.GetComponent<eng::SpriteRenderer>();
    const int colour = ToInt(list_roadColor[i]);
    if (!sprite) continue;
    sprite->size = {size, size};
    if (colour >= 0 && colour < static_cast<int>(list_pic.size())) sprite->sprite = list_pic[colour];
  }
}

void ALine::Light(bool on) {
  // A repeated call must do nothing, or the 1.3 marker scale would compound and the lit width
  // would be saved as the road's own.
  if (on == lit_) return;
  lit_ = on;
  if (auto* line = GetComponent<eng::LineRenderer>()) {
    if (on) {
      width_ = line->width;
      color_ = line->color;
    }
    line->width = on ? width_ * kLitWidth : width_;
    line->color = on ? kLitColor : color_;
  }
  const float k = on ? kLitMarker : 1 / kLitMarker;
  for (const auto& child : gameObject().children())
    if (auto* marker = child->GetComponent<eng::SpriteRenderer>()) marker->size = marker->size * k;
}
