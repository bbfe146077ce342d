#pragma once
// One node of the world map: the event the party meets when it walks in.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

class ALine;

class ANode : public eng::Component {
 public:
  ANodeType nodeType = ANodeType::none;
  std::vector<eng::Sprite> list_nodePic;  // indexed by ANodeType, entries 0..7
  bool hasUse = false;                    // lies on a road; set by the road drawer
  std::vector<eng::Ref<ALine>> list_lines;  // roads leaving this node, in drawing order

  void Awake() override;
  // Shows the picture of the type set by the generator.
  void Start() override;
  // A node no road reaches removes itself.
  void Update() override;
};
