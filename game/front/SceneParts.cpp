#include "game/front/SceneParts.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/art/Art.h"

namespace front {

namespace {

eng::GameObject& Place(eng::Scene& scene, const char* name, eng::Vec3 at, eng::GameObject* parent) {
  eng::GameObject& obj = scene.CreateObject(name, parent);
  obj.transform().SetLocalPosition(at);
  return obj;
}

}  // namespace

eng::SpriteRenderer& AddPicture(eng::Scene& scene, const char* name, eng::Sprite sprite, eng::Vec2 size, eng::Vec3 at,
                                int order, eng::GameObject* parent) {
  auto& r = Place(scene, name, at, parent).AddComponent<eng::SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.size = size;
  r.sortingOrder = order;
  return r;
}

eng::TextLabel& AddText(eng::Scene& scene, const char* name, std::string text, float size, eng::Vec3 at,
                        float wrapWidth, eng::GameObject* parent) {
  auto& label = Place(scene, name, at, parent).AddComponent<eng::TextLabel>();
  label.text = std::move(text);
  label.fontSize = size;
  label.wrapWidth = wrapWidth;
  label.outline = true;
  label.sortingOrder = 10;
  return label;
}

void AddBackdrop(eng::Scene& scene, eng::Sprite sprite) {
  AddPicture(scene, "background", std::move(sprite), {Art::kFieldWidth, Art::kFieldHeight}, {0, 0, 0},
             kBackgroundOrder);
}

eng::GameObject& AddOverlay(eng::Scene& scene, const char* name) {
  eng::GameObject& root = Place(scene, name, {0, 0, -1}, nullptr);
  root.AddComponent<eng::BoxCollider>().SetSize({Art::kFieldWidth, Art::kFieldHeight, 0.2f});
  return root;
}

eng::TextLabel& Ink(eng::TextLabel& label, eng::TextAlign align) {
  label.color = eng::Color{0.22f, 0.15f, 0.1f, 1};
  label.outline = false;
  label.align = align;
  label.sortingOrder = kOverlayOrder + 2;
  return label;
}

}  // namespace front
