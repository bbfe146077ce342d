#pragma once
// Small builders the front-end scenes share: a sprite or a label placed on a new object.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"

namespace eng {
class GameObject;
class Scene;
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace front {

inline constexpr int kBackgroundOrder = -1000;
inline constexpr int kOverlayOrder = 200;  // screens over the title: above its every picture and label

eng::SpriteRenderer& AddPicture(eng::Scene& scene, const char* name, eng::Sprite sprite, eng::Vec2 size, eng::Vec3 at,
                                int order = 0, eng::GameObject* parent = nullptr);
// Light text with a dark outline, readable on every backdrop.
eng::TextLabel& AddText(eng::Scene& scene, const char* name, std::string text, float size, eng::Vec3 at,
                        float wrapWidth = 17, eng::GameObject* parent = nullptr);
void AddBackdrop(eng::Scene& scene, eng::Sprite sprite);
// A picture that calls `action` when pressed.
eng::GameObject& AddButton(eng::Scene& scene, const char* name, eng::Sprite sprite, eng::Vec2 size, eng::Vec3 at, int order,
                           eng::GameObject* parent, std::function<void()> action);

// A picture of a screen hidden at first: drawn on the workers once the scene's first frame is
// shown (that frame waits for none of it) and put up when its screen is shown (PutUpPictures).
eng::SpriteRenderer& AddPictureWhenShown(eng::Scene& scene, const char* name, std::function<eng::Sprite()> make,
                                         eng::Vec2 size, eng::Vec3 at, int order = 0, eng::GameObject* parent = nullptr);
eng::GameObject& AddButtonWhenShown(eng::Scene& scene, const char* name, std::function<eng::Sprite()> make, eng::Vec2 size,
                                    eng::Vec3 at, int order, eng::GameObject* parent, std::function<void()> action);
// Puts up the pictures under `root` that wait for their screen: called as the screen is shown, so
// the frame that shows it has them.
void PutUpPictures(eng::GameObject& root);

// The root of a screen over the title: nearer than the title's buttons, with a collider over the
// whole field, so while it is up it takes every press not meant for its own buttons.
eng::GameObject& AddOverlay(eng::Scene& scene, const char* name);
// A screen's dimmed field, its panel of `size` and its heading at `headingY`, under `root`.
void AddPanel(eng::Scene& scene, eng::GameObject& root, eng::Vec2 size, const std::string& heading, float headingY);
// Brings a screen built for the title over the game: its root to `z`, nearer than the game's
// cards and dice, and every picture and label under it `orders` higher.
void Lift(eng::GameObject& root, float z, int orders);
// Dark text for a light panel, drawn over the panel at kOverlayOrder.
eng::TextLabel& Ink(eng::TextLabel& label, eng::TextAlign align);

}  // namespace front
