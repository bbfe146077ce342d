#include "game/front/SpeedControl.h"

#include <string>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameSpeed.h"
#include "game/front/FrontScenes.h"
#include "game/front/SceneParts.h"
#include "game/model/Language.h"
#include "game/model/Settings.h"
#include "game/model/Texts.h"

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
  badge->SetText(texts::Say(lang, "speed.badge", {{"speed", std::to_string(speed)}}));
}

void AddSpeedControl(eng::Scene& scene, int badgeOrder) {
  auto& control = scene.CreateObject("SpeedControl").AddComponent<SpeedControl>();
  control.folder = eng::App::current().configFolder();
  control.lang = LangFromOptions();
  // Beside the pause button, in the gap of the battle's top bar.
  // Gold and with its chevrons, so it never reads as one of the numbers beside it.
  auto& badge = front::AddText(scene, "speed badge", "", 0.36f, {1.8f, 4.8f, 0}, 0);
  badge.sortingOrder = badgeOrder;
  badge.color = eng::Color{1.0f, 0.84f, 0.35f, 1};
  control.badge = eng::Ref<eng::TextLabel>(&badge);
  control.Refresh();
}
