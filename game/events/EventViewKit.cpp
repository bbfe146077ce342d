/*
 * Each helper hangs its work on an object the caller supplies, in that object's local space, and
 * most return the new component so the caller can go on setting it. Text and pictures get a child
 * object of their own. A face tag is a picture that carries its label too, while a press area goes
 * onto an object that already exists.
 */
#include "game/events/EventViewKit.h"

#include "engine/render/ReadableGroup.h"

namespace node::view {

namespace {
constexpr float kTagSize = 0.27f;
constexpr float kTagSizeChinese = 0.23f;  // its glyphs are wider
constexpr eng::Vec2 kTag{1.3f, 0.32f};
}  // namespace

eng::TextLabel& AddText(eng::GameObject& parent, eng::Vec3 at, float size, float wrap, bool outline) {
  eng::GameObject& obj = parent.scene().CreateObject("label", &parent);
  obj.transform().SetLocalPosition(at);
  auto& label = obj.AddComponent<eng::TextLabel>();
  label.fontSize = size;
  label.wrapWidth = wrap;
  label.outline = outline;
  label.sortingOrder = kTextOrder;
  return label;
}

eng::TextLabel& AddHeading(eng::GameObject& parent, const std::string& text) {
  eng::TextLabel& heading = AddText(parent, {0, 4.1f, 0}, 0.4f);
  heading.SetText(text);
  return heading;
}

eng::SpriteRenderer& AddPicture(eng::GameObject& parent, eng::Sprite sprite, eng::Vec3 at, eng::Vec2 size, int order,
                                const char* name) {
  eng::GameObject& obj = parent.scene().CreateObject(name, &parent);
  obj.transform().SetLocalPosition(at);
  auto& renderer = obj.AddComponent<eng::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.size = size;
  renderer.sortingOrder = order;
  return renderer;
}

eng::TextLabel& AddFaceTag(eng::GameObject& holder, bool isChinese, eng::Vec3 offset) {
  // One object for the tag and its text, so hiding the label hides the tag.
  eng::SpriteRenderer& tag = AddPicture(holder, Art::Panel(kTag.x, kTag.y), offset, kTag, kTagOrder - 1, "diceDes");
  auto& label = tag.gameObject().AddComponent<eng::TextLabel>();
  label.fontSize = isChinese ? kTagSizeChinese : kTagSize;
  label.color = kInk;
  label.sortingOrder = kTagOrder;
  // On a small screen the tag grows with its text.
  auto& readable = tag.gameObject().AddComponent<eng::ReadableGroup>();
  // The size set above is the starting point for growth, so the font size has to be chosen first.
  // The area is the parchment centred on the object: x from -0.65 to 0.65, y from -0.16 to 0.16.
  readable.smallestText = label.fontSize;
  readable.areaMin = kTag * -0.5f;
  readable.areaMax = kTag * 0.5f;
  return label;
}

void FaceTagGrowsOutward(eng::TextLabel& tag, int column) {
  // The pivot is the edge that stays put. Column 0 keeps its right edge at x 0.65 and widens to
  // the left; the other column keeps its left edge. A label without a ReadableGroup is left alone.
  if (auto* readable = tag.GetComponent<eng::ReadableGroup>()) readable->pivot = {column == 0 ? kTag.x / 2 : -kTag.x / 2, 0};
}

void AddPressArea(eng::GameObject& obj, float side, int order) {
  auto& box = obj.AddComponent<eng::BoxCollider>();
  box.SetSize({side, side, 0.1f});
  box.SetTrigger(true);
  box.sortingOrder = order;
}

}  // namespace node::view
