/*
 * Builds the front end's screens from small objects, each made by Place and then given a renderer,
 * a label or a pointer area. Pictures of hidden screens take a longer way: AddPictureWhenShown
 * stores the recipe and asks for it to be drawn ahead, and PutUpPictures fills in the renderer as
 * the screen opens. Screens are built at the title's orders and depth; Lift then moves a finished
 * one over the game, so it has to come after the screen's pictures and labels are in.
 */
#include "game/front/SceneParts.h"

#include <vector>

#include "engine/art/PictureCache.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/art/Art.h"
#include "game/front/PressAction.h"

namespace front {

namespace {

// `at` is local, so under a parent it counts from the parent's position.
eng::GameObject& Place(eng::Scene& scene, const char* name, eng::Vec3 at, eng::GameObject* parent) {
  eng::GameObject& obj = scene.CreateObject(name, parent);
  obj.transform().SetLocalPosition(at);
  return obj;
}

// Holds the recipe of a hidden screen's picture until the screen is first shown. The renderer
// stays off meanwhile: without its picture it would draw a plain quad.
class PictureWhenShown : public eng::Component {
 public:
  std::function<eng::Sprite()> make;

  void PutUp() {
    // An empty recipe means the picture is already up, so showing a screen again costs nothing
    // here.
    if (!make) return;
    if (auto* r = GetComponent<eng::SpriteRenderer>()) {
      r->sprite = make();
      r->enabled = true;
    }
    // Dropping the recipe marks the work as done and frees what it captured.
    make = nullptr;
  }
  void Start() override { PutUp(); }  // shown some other way
};

}  // namespace

eng::SpriteRenderer& AddPictureWhenShown(eng::Scene& scene, const char* name, std::function<eng::Sprite()> make,
                                         eng::Vec2 size, eng::Vec3 at, int order, eng::GameObject* parent) {
  auto& r = AddPicture(scene, name, nullptr, size, at, order, parent);
  r.enabled = false;
  // The capture copies the recipe, so this line must stay before the move below. The picture it
  // returns is dropped; PutUp calls the recipe again for the one it shows. As this copy runs on a
  // worker, a recipe should capture by value.
  eng::art::PrefetchLater({[make] { make(); }});
  r.gameObject().AddComponent<PictureWhenShown>().make = std::move(make);
  return r;
}

eng::GameObject& AddButtonWhenShown(eng::Scene& scene, const char* name, std::function<eng::Sprite()> make, eng::Vec2 size,
                                    eng::Vec3 at, int order, eng::GameObject* parent, std::function<void()> action) {
  // The button can be pressed only while its screen is active, and by then PutUpPictures has given
  // it its picture.
  auto& r = AddPictureWhenShown(scene, name, std::move(make), size, at, order, parent);
  r.gameObject().AddComponent<eng::PointerArea>().size = size;  // no body on the dice table: see AddOverlay
  r.gameObject().AddComponent<PressAction>().action = std::move(action);
  return r.gameObject();
}

void PutUpPictures(eng::GameObject& root) {
  // This runs before the screen is switched on, so the pictures are in place before its first
  // frame.
  std::vector<PictureWhenShown*> waiting;
  root.GetComponentsInChildren(waiting);
  for (auto* w : waiting) w->PutUp();
}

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
  // Order 10 lies over the low orders of a scene's own pictures and under the overlays, which
  // start near 200; Ink raises labels that belong on a panel.
  label.sortingOrder = 10;
  return label;
}

void AddBackdrop(eng::Scene& scene, eng::Sprite sprite) {
  AddPicture(scene, "background", std::move(sprite), {Art::kFieldWidth, Art::kFieldHeight}, {0, 0, 0},
             kBackgroundOrder);
}

eng::GameObject& AddOverlay(eng::Scene& scene, const char* name) {
  // At z -1 the root is nearer the camera than the title's buttons at 0, so it gets the press
  // first.
  eng::GameObject& root = Place(scene, name, {0, 0, -1}, nullptr);
  // Pointer areas, not colliders: lifted over the game, the menus must stay out of the dice
  // table's world, where even a trigger that comes and goes changes how the dice land.
  root.AddComponent<eng::PointerArea>().size = {Art::kFieldWidth, Art::kFieldHeight};
  return root;
}

eng::GameObject& AddButton(eng::Scene& scene, const char* name, eng::Sprite sprite, eng::Vec2 size, eng::Vec3 at, int order,
                           eng::GameObject* parent, std::function<void()> action) {
  auto& r = AddPicture(scene, name, std::move(sprite), size, at, order, parent);
  r.gameObject().AddComponent<eng::PointerArea>().size = size;  // no body on the dice table: see AddOverlay
  // The action sits on the same object as the pointer area, which is how a press on the area
  // reaches it.
  r.gameObject().AddComponent<PressAction>().action = std::move(action);
  return r.gameObject();
}

void AddPanel(eng::Scene& scene, eng::GameObject& root, eng::Vec2 size, const std::string& heading, float headingY) {
  // With no sprite the renderer draws a plain quad, here black at 60 percent. Its order, 199, puts
  // it over the title and just under the panel at 200.
  AddPicture(scene, "shade", nullptr, {Art::kFieldWidth, Art::kFieldHeight}, {0, 0, 0}, kOverlayOrder - 1, &root).color =
      eng::Color{0, 0, 0, 0.6f};
  AddPictureWhenShown(scene, "panel", [size] { return Art::Panel(size.x, size.y); }, size, {0, 0, 0}, kOverlayOrder, &root);
  Ink(AddText(scene, "heading", heading, 0.55f, {0, headingY, 0}, 0, &root), eng::TextAlign::Center);
}

void Lift(eng::GameObject& root, float z, int orders) {
  eng::Vec3 at = root.transform().localPosition();
  // The z is local: for a screen under another root, pass the difference. The quit question passes
  // -12.5 - -12, which is -0.5.
  root.transform().SetLocalPosition({at.x, at.y, z});
  std::vector<eng::SpriteRenderer*> sprites;
  root.GetComponentsInChildren(sprites);
  // Orders are added to, not set, so a second call raises the screen twice, and a child screen
  // already attached rises with its parent. The panel's 200 raised by 100000 becomes 100200.
  for (auto* s : sprites) s->sortingOrder += orders;
  std::vector<eng::TextLabel*> labels;
  root.GetComponentsInChildren(labels);
  for (auto* l : labels) l->sortingOrder += orders;
}

eng::TextLabel& Ink(eng::TextLabel& label, eng::TextAlign align) {
  label.color = eng::Color{0.22f, 0.15f, 0.1f, 1};
  label.outline = false;
  label.align = align;
  // This sets the order outright, 202, above panels at 200 and buttons at 201. Call it before
  // Lift: afterwards it would drop the label back under the lifted panel.
  label.sortingOrder = kOverlayOrder + 2;
  return label;
}

}  // namespace front
