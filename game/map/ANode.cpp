/*
 * Shows the picture for the node's type at Start; hasUse must be set before the first Update,
 * which otherwise destroys the node.
 */
#include "game/map/ANode.h"

#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

void ANode::Awake() { list_lines.clear(); }

void ANode::Start() {
  int type = ToInt(nodeType);
  auto* sprite = GetComponent<eng::SpriteRenderer>();
  if (sprite && type >= 0 && type < static_cast<int>(list_nodePic.size())) sprite->sprite = list_nodePic[type];
}

void ANode::Update() {
  if (!hasUse) scene().Destroy(gameObject());
}
