#pragma once
// A small cluster of the field kept readable as one: where a small window or a phone would draw
// the cluster's smallest text under the renderer's smallest line (Renderer::kSmallestTextPoints),
// the renderer draws the whole cluster, this object and everything beneath it (pictures, text,
// lines), larger by the one factor that brings that text to the smallest line, about `pivot`. So
// a number stays on its badge, a mark beside its word and a caption on its button, where text
// enlarged alone would run out of them. Drawing only: positions, colliders and pointer areas keep
// their sizes, so the game plays the same on any screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class ReadableGroup : public Component {
 public:
  // The line height of the cluster's smallest text (a picture's caption counts), world units.
  float smallestText = 0.3f;
  // Where the cluster grows from, in the object's plane (its own units): its centre by default;
  // the end a row of text is aligned to keeps that end in place.
  Vec2 pivot{0, 0};
  // What the cluster covers in the object's plane, corner to corner; when given, a grown cluster
  // that would reach past the field's edge is moved back inside it.
  Vec2 areaMin{0, 0}, areaMax{0, 0};
};

}  // namespace eng
