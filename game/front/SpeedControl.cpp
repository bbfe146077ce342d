#include "game/front/SpeedControl.h"

#include <string>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameSpeed.h"
#include "game/front/FrontScenes.h"
#include "game/front/SceneParts.h"
#include "game/model/Settings.h"

namespace {
constexpr int kBadgeOrder = 100001;  // above the game's curtain, so it shows through a fade
}

void SpeedControl::Update() {
  if (eng::Input::GetKeyDown(kKey) && !game_speed::Paused()) {
    game_speed::Set(game_speed::Next(game_speed::Current()));
    Settings settings = LoadSettings(folder);
    settings.speed = game_speed::Current();
    SaveSettings(folder, settings);
  }
  Refresh();
}

void SpeedControl::Refresh() {
  const int speed = game_speed::Current();
  if (speed == shown_ || !badge) return;
  shown_ = speed;
  badge->gameObject().SetActive(speed != 1);
  badge->SetText(std::to_string(speed) + "×");
}

void AddSpeedControl(eng::Scene& scene) {
  auto& control = scene.CreateObject("SpeedControl").AddComponent<SpeedControl>();
  control.folder = eng::App::current().save().folder();
  auto& badge = front::AddText(scene, "speed badge", "", 0.42f, {8.9f, 5.0f, 0}, 0);
  badge.sortingOrder = kBadgeOrder;
  control.badge = eng::Ref<eng::TextLabel>(&badge);
  control.Refresh();
}
