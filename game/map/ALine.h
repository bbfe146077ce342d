#pragma once
// One road between nodes of neighbouring layers, with a marker per colour that chooses it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

class ALine : public eng::Component {
 public:
  eng::Ref<eng::GameObject> startNode;  // the node the road leaves
  eng::Ref<eng::GameObject> endNode;    // the node it leads to, always in the next layer
  std::vector<eng::Sprite> list_pic;    // marker pictures indexed by DiceColor
  eng::Template colorPre;               // one colour marker (a sprite)
  std::vector<DiceColor> list_roadColor;  // empty: the road is taken without a throw

  static constexpr int kMarkerOrder = 1;  // above the road, below the nodes
  // Markers are drawn as large as their neighbours along the road leave room for, up to this.
  static constexpr float kMarkerLargest = 0.48f;
  static constexpr float kMarkerGap = 0.02f;

  // A lit road is drawn wider and golden, its markers larger: a die under the pointer could
  // choose it. Unlit, it is as it was drawn.
  static constexpr float kLitWidth = 2.5f, kLitMarker = 1.3f;
  static constexpr eng::Color kLitColor{1.0f, 0.85f, 0.35f, 1};
  void Light(bool on);
  bool lit() const { return lit_; }

  // The colours are final on the road's first frame: lay out the markers.
  void Start() override;
  // World x of marker i of m at the road's middle mx.
  static float MarkerX(float mx, int i, int m) { return m == 1 ? mx : mx - 0.2f + 0.35f * i; }
  // Where marker i of m lies: at its x, on the road itself, so a steep road's markers run along
  // it instead of across to a neighbouring road.
  static eng::Vec2 MarkerAt(eng::Vec2 a, eng::Vec2 b, int i, int m);

 private:
  bool lit_ = false;
  float width_ = 0;  // the road's own width and colour, kept while it is lit
  eng::Color color_;
};
