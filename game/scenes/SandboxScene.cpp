#include "game/scenes/SandboxScene.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <string>

#include "engine/app/App.h"
#include "game/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DieMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/dice/DieThrow.h"
#include "game/model/Language.h"
#include "game/model/Texts.h"

using namespace eng;

namespace {

constexpr float kDieSize = 0.8f;
// The titles keep the top of the field; the table's far wall stands below them, so no die
// rolls or is carried under the text.
constexpr float kTitleBandBottom = 3.6f;
// 3.6 - 0.2 = 3.4, which serves both as the far wall and as the base of the carry limit in
// OnPointerDrag.
constexpr float kTableTop = kTitleBandBottom - 0.2f;  // a die pressed to the wall sinks in a little

// A cube that can be picked up, dragged and flicked with the flick every die of the game uses.
class SandboxCube : public Component {
 public:
  void Start() override {
    body_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
    Throw({Random::Range(-40.0f, 40.0f), Random::Range(-30.0f, 30.0f)});
  }
  void Update() override {
    if (Input::GetKeyDown(SDLK_ESCAPE)) App::current().Quit();
  }
  // Gravity goes off and both velocities are cleared so the cube hangs still in the hand; Throw
  // turns gravity back on.
  void OnPointerDown() override {
    held_ = true;
    if (body_) {
      body_->useGravity = false;
      body_->SetVelocity({});
      body_->SetAngularVelocity({});
    }
  }
  void OnPointerDrag() override {
    if (!held_) return;
    Vec2 p = Input::pointerWorld();
    p.x = std::clamp(p.x, -9.0f, 9.0f);
    // The centre stops at 3.4 - 0.8 = 2.6. A cube's corner is about 0.69 from its centre, so even
    // a tilted cube stays below the wall.
    p.y = std::clamp(p.y, -4.8f, kTableTop - kDieSize);
    transform().SetPosition({p.x, p.y, -1.0f});  // lifted off the table while carried
    // Position is set directly here, so any speed gained between drags is dropped before it can
    // pull the cube away from the pointer.
    if (body_) body_->SetVelocity({});
  }
  void OnPointerUp() override {
    if (!held_) return;
    held_ = false;
    Throw(FlickVelocity());
  }

 private:
  // Shared by the opening roll and the release. The flick sets only x and y; the fixed z of 2
  // drives the cube down, as the table lies towards positive z. Spin is random and does not depend
  // on the flick. Without a body nothing happens, not even the sound.
  void Throw(Vec2 v) {
    if (!body_) return;
    body_->useGravity = true;
    body_->SetVelocity({v.x, v.y, 2.0f});
    body_->SetAngularVelocity({static_cast<float>(Random::Range(-70, 70)), static_cast<float>(Random::Range(-70, 70)),
                               static_cast<float>(Random::Range(-70, 70))});
    if (auto* audio = GetComponent<AudioSource>()) audio->Play();
  }
  Ref<Rigidbody> body_;
  bool held_ = false;
};

void BuildCube(Scene& scene, Vec3 at, int firstColour) {
  GameObject& cube = scene.CreateObject("cube");
  cube.transform().SetPosition(at);
  cube.transform().SetRotation(Quat::Euler(30, 40, 0));
  auto& mesh = cube.AddComponent<DieMesh>();
  mesh.size = kDieSize;
  // Faces k and 5 - k point in opposite directions. pairOf below relies on this order, so change
  // the two together.
  static const Vec3 normals[6] = {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int k = 0; k < 6; ++k) {
    GameObject& face = scene.CreateObject("face" + std::to_string(k + 1), &cube);
    auto& sprite = face.AddComponent<SpriteRenderer>();
    // Opposite faces share a colour, so the three faces in view always differ.
    static const int pairOf[6] = {0, 1, 2, 2, 1, 0};
    // With firstColour 3 the three pairs get colours 3, 0 and 1; the modulo wraps round the four
    // die colours, and each cube leaves one out.
    sprite.sprite = Art::DieFace((firstColour + pairOf[k]) % 4);
    mesh.faces[k] = Ref<SpriteRenderer>(sprite);
    mesh.faceNormals[k] = normals[k];
  }
  auto& box = cube.AddComponent<BoxCollider>();
  box.SetSize({kDieSize, kDieSize, kDieSize});
  box.sortingOrder = 10;
  cube.AddComponent<Rigidbody>();
  auto& audio = cube.AddComponent<AudioSource>();
  audio.clip = Clips::Roll();
  audio.volume = 0.5f;
  cube.AddComponent<SandboxCube>();
}

void BuildSandbox(Scene& scene) {
  GameObject& felt = scene.CreateObject("felt");
  felt.transform().SetPosition({0, 0, 5});
  auto& feltSprite = felt.AddComponent<SpriteRenderer>();
  feltSprite.sprite = Art::TableFelt(19.2f, 10.8f);
  feltSprite.size = {19.2f, 10.8f};
  feltSprite.sortingOrder = -100;

  PhysicsTable::Layout table;
  table.max.y = kTableTop;
  PhysicsTable::Place(scene, table);

  GameObject& band = scene.CreateObject("title band");
  band.transform().SetPosition({0, (kTitleBandBottom + 5.4f) * 0.5f, 4});
  auto& bandSprite = band.AddComponent<SpriteRenderer>();  // no picture: a plain quad of its colour
  bandSprite.size = {19.2f, 5.4f - kTitleBandBottom};
  bandSprite.color = {0.05f, 0.1f, 0.07f, 0.85f};
  bandSprite.sortingOrder = -50;
  for (int i = 0; i < 5; ++i) BuildCube(scene, {-6.0f + i * 3.0f, -1.0f + (i % 2) * 2.0f, -2.0f}, i);

  auto label = [&](const char* name, std::string text, Vec3 at, float size) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    auto& t = o.AddComponent<TextLabel>();
    t.text = std::move(text);
    t.fontSize = size;
    t.outline = true;
    t.sortingOrder = 50;
  };
  // Both lines in every language: the table is a developer's, whoever runs it.
  const Lang lang = LangFromOptions();
  label("title zh", texts::Say(lang, "scene.sandbox.title"), {0, 4.6f, 0}, 0.45f);
  label("title en", texts::Say(lang, "scene.sandbox.subtitle"), {0, 4.0f, 0}, 0.32f);

  GameObject& portrait = scene.CreateObject("portrait");
  // In the band with the titles, where no die comes.
  portrait.transform().SetPosition({-8.6f, (kTitleBandBottom + 5.4f) * 0.5f, 0});
  auto& ps = portrait.AddComponent<SpriteRenderer>();
  ps.sprite = Art::Portrait(12);
  ps.size = {1.5f, 1.5f};
  ps.sortingOrder = 40;
}

}  // namespace

// Index -1 stays clear of 0 to 3, which RegisterGameScenes uses.
void RegisterSandboxScene() { SceneRegistry::Add(-1, "sandbox", BuildSandbox); }

