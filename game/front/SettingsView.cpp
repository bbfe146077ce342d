// The title's settings: the button that opens them and the screen itself.
#include <string>

#include "engine/app/App.h"
#include "engine/app/Browser.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/art/Art.h"
#include "game/front/FrontScenes.h"
#include "game/front/PressAction.h"
#include "game/front/SceneParts.h"
#include "game/front/SettingsScreen.h"
#include "game/model/Texts.h"

namespace {

constexpr eng::Vec2 kPanel{11.5f, 9.0f};
constexpr float kValueX = 2.6f;      // the middle of a row's value
constexpr eng::Vec2 kStep{0.8f, 0.8f};  // a "−" or "+" button
constexpr float kStepOffset = 1.7f;  // from the value's middle to a button's: 2.6 units between them

}  // namespace

SettingsScreen& AddSettingsScreen(eng::Scene& scene, Lang lang) {
  const std::filesystem::path folder = eng::App::current().configFolder();
  eng::GameObject& root = front::AddOverlay(scene, "settings");
  // The title dimmed behind the panel: while the settings are up, nothing else can be pressed.
  front::AddPanel(scene, root, kPanel, texts::Say(lang, "settings.heading"), 3.8f);

  auto& screen = root.AddComponent<SettingsScreen>();
  screen.folder = folder;
  screen.settings = LoadSettings(folder);
  screen.lang = lang;
  eng::Ref<SettingsScreen> self(&screen);

  // The rows' names by their Row member.
  const char* const names[SettingsScreen::kRows] = {"settings.Music",      "settings.Effects", "settings.Language",
                                                    "settings.Fullscreen", "settings.Speed",   "settings.ColourBlind"};
  float y = 2.8f;
  for (int i = 0; i < SettingsScreen::kRows; ++i) {
    auto row = static_cast<SettingsScreen::Row>(i);
    front::Ink(front::AddText(scene, "settings name", texts::Say(lang, names[i]), 0.36f, {-5.0f, y, 0}, 0, &root),
        eng::TextAlign::Left);
    // The value between its "−" and "+", all three right of the longest name.
    screen.values[i] = &front::Ink(front::AddText(scene, "settings value", screen.ValueText(row), 0.36f, {kValueX, y, 0}, 0, &root),
                                   eng::TextAlign::Center);
    screen.less[i] = &front::AddButtonWhenShown(scene, "settings less", [lang] { return Art::Button(texts::Say(lang, "settings.less"), kStep.x, kStep.y); },
                                       kStep, {kValueX - kStepOffset, y, -0.1f}, front::kOverlayOrder + 1, &root,
                                       [self, row] { if (self) self->Step(row, -1); });
    screen.more[i] = &front::AddButtonWhenShown(scene, "settings more", [lang] { return Art::Button(texts::Say(lang, "settings.more"), kStep.x, kStep.y); },
                                       kStep, {kValueX + kStepOffset, y, -0.1f}, front::kOverlayOrder + 1, &root,
                                       [self, row] { if (self) self->Step(row, +1); });
    y -= 0.95f;
  }
  front::Ink(front::AddText(scene, "settings hint",
                     texts::SayFor(lang, "settings.hint", eng::browser::TouchFirst()),
                     0.3f, {0, y + 0.15f, 0}, 0, &root),
      eng::TextAlign::Center);
  front::AddButtonWhenShown(scene, "settings done", [lang] { return Art::Button(texts::Say(lang, "settings.done"), 3, 0.8f); }, {3, 0.8f}, {0, -3.7f, -0.1f},
            front::kOverlayOrder + 1, &root, [self] { if (self) self->Hide(); });
  screen.Hide();
  return screen;
}

void AddSettings(eng::Scene& scene, Lang lang) {
  eng::Ref<SettingsScreen> self(&AddSettingsScreen(scene, lang));
  constexpr eng::Vec2 kOpenSize{3.0f, 0.8f};
  front::AddButton(scene, "settings button", Art::Button(texts::Say(lang, "settings.open"), kOpenSize.x, kOpenSize.y), kOpenSize,
            {-7.3f, -4.55f, 0}, 0, nullptr, [self] { if (self) self->Show(); });
}
