#pragma once
// The pieces the event views are made of: labels, pictures, pressable buttons and the small
// parchment tag that carries a die's face summary.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/art/Art.h"

namespace node::view {

constexpr int kBackOrder = 2;     // panels and frames
constexpr int kPictureOrder = 10; // portraits, chest, icons
constexpr int kTagOrder = 30;     // over the dice (20), so a turning die never hides its tag
constexpr int kTextOrder = 40;
constexpr eng::Color kInk{0.2f, 0.13f, 0.06f, 1};

eng::TextLabel& AddText(eng::GameObject& parent, eng::Vec3 at, float size, float wrap = 0, bool outline = true);
// The line at the top of an event that says what to do, low enough to clear the pause button.
eng::TextLabel& AddHeading(eng::GameObject& parent, const std::string& text);
eng::SpriteRenderer& AddPicture(eng::GameObject& parent, eng::Sprite sprite, eng::Vec3 at, eng::Vec2 size,
                                int order = kPictureOrder, const char* name = "picture");

// A button with its text drawn on it; presses reach the component T added to it.
template <class T>
T& AddButton(eng::GameObject& parent, const std::string& text, eng::Vec3 at, eng::Vec2 size,
             Art::Scheme scheme = Art::Scheme::Wood) {
  eng::SpriteRenderer& sprite = AddPicture(parent, Art::Button(text, size.x, size.y, scheme), at, size, kTextOrder, "button");
  eng::GameObject& obj = sprite.gameObject();
  auto& box = obj.AddComponent<eng::BoxCollider>();
  box.SetSize({size.x, size.y, 0.1f});
  box.SetTrigger(true);
  box.sortingOrder = kTextOrder;
  return obj.AddComponent<T>();
}

// A parchment tag with a label for a die's face summary, at `offset` under the die's holder.
eng::TextLabel& AddFaceTag(eng::GameObject& holder, bool isChinese, eng::Vec3 offset = {0, -0.62f, 0});
// On a small screen a face tag grows with its text; in a grid of two columns (DiceGridPosition)
// each grows away from the other column, so neighbouring tags never meet.
void FaceTagGrowsOutward(eng::TextLabel& tag, int column);

// A pressable square on `obj` of side `side`.
void AddPressArea(eng::GameObject& obj, float side, int order = kPictureOrder);

}  // namespace node::view
