#include "game/map/ALine.h"

#include "engine/render/SpriteRenderer.h"

void ALine::Start() {
  if (!startNode || !endNode) return;
  const eng::Vec3 a = startNode->transform().position();
  const eng::Vec3 b = endNode->transform().position();
  const float mx = (a.x + b.x) * 0.5f, my = (a.y + b.y) * 0.5f;
  const int m = static_cast<int>(list_roadColor.size());
  for (int i = 0; i < m; ++i) {
    eng::GameObject& marker = scene().Instantiate(colorPre, &gameObject(), {MarkerX(mx, i, m), my, 0},
                                                  eng::Quat::Identity(), "color");
    auto* sprite = marker.GetComponent<eng::SpriteRenderer>();
    const int colour = ToInt(list_roadColor[i]);
    if (sprite && colour >= 0 && colour < static_cast<int>(list_pic.size())) sprite->sprite = list_pic[colour];
  }
}
