// The title's settings: the button that opens them and the screen itself.
#include <string>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/art/Art.h"
#include "game/front/FrontScenes.h"
#include "game/front/PressAction.h"
#include "game/front/SceneParts.h"
#include "game/front/SettingsScreen.h"

namespace {

constexpr eng::Vec2 kPanel{11.5f, 9.0f};
constexpr eng::Vec2 kValueSize{4.2f, 0.8f};

}  // namespace

// Builds the whole screen under one overlay root and returns it hidden, so the caller decides when
// to Show it. The screen keeps its own copy of the settings, loaded from the folder it later saves
// to.
SettingsScreen& AddSettingsScreen(eng::Scene& scene, bool isChinese) {
  const std::filesystem::path folder = eng::App::current().save().folder();
  eng::GameObject& root = front::AddOverlay(scene, "settings");
  // The title dimmed behind the panel: while the settings are up, nothing else can be pressed.
  front::AddPanel(scene, root, kPanel, isChinese ? "设置" : "Settings", 3.8f);

  auto& screen = root.AddComponent<SettingsScreen>();
  screen.folder = folder;
  screen.settings = LoadSettings(folder);
  screen.isChinese = isChinese;
  // The button actions capture this handle and test it before each use, so they hold no bare
  // reference to the component.
  eng::Ref<SettingsScreen> self(&screen);

  struct RowText {
    const char *zh, *en;
  };
  // Must stay in the order of Row: the loop uses one index for the name, the Row value and the
  // slot in values.
  const RowText names[SettingsScreen::kRows] = {
      {"音乐音量", "Music volume"}, {"音效音量", "Effects volume"},
      {"语言（下次启动）", "Language (next start)"}, {"全屏（下次启动）", "Fullscreen (next start)"},
      {"游戏速度（Tab）", "Game speed (Tab)"}, {"色盲配色（下次启动）", "Colour-blind colours (next start)"}};
  // Rows step down by 0.95 from 2.8 to -1.95. The loop leaves y at -2.9, so the hint lands at
  // -2.75, above the Done button at -3.7. A seventh row would push the hint down onto that button.
  float y = 2.8f;
  for (int i = 0; i < SettingsScreen::kRows; ++i) {
    auto row = static_cast<SettingsScreen::Row>(i);
    front::Ink(front::AddText(scene, "settings name", isChinese ? names[i].zh : names[i].en, 0.36f, {-5.0f, y, 0}, 0, &root),
        eng::TextAlign::Left);
    // The slight negative z puts the button in front of the root's own pointer area, which covers
    // the whole field. Its order lies between the panel and the inked text.
    eng::GameObject& value = front::AddButton(scene, "settings value", Art::Button(screen.ValueText(row), kValueSize.x, kValueSize.y),
                                       kValueSize, {2.6f, y, -0.1f}, front::kOverlayOrder + 1, &root,
                                       [self, row] { if (self) self->Change(row); });
    // Refresh changes the sprite through this reference, so a new value shows without rebuilding
    // the button.
    screen.values[i] = value.GetComponent<eng::SpriteRenderer>();
    y -= 0.95f;
  }
  front::Ink(front::AddText(scene, "settings hint",
                     isChinese ? "点击数值即可更改 · F11 立即切换全屏" : "Click a value to change it · F11 switches fullscreen now",
                     0.3f, {0, y + 0.15f, 0}, 0, &root),
      eng::TextAlign::Center);
  front::AddButton(scene, "settings done", Art::Button(isChinese ? "完成" : "Done", 3, 0.8f), {3, 0.8f}, {0, -3.7f, -0.1f},
            front::kOverlayOrder + 1, &root, [self] { if (self) self->Hide(); });
  // Switches off the root and with it everything built above.
  screen.Hide();
  return screen;
}

void AddSettings(eng::Scene& scene, bool isChinese) {
  eng::Ref<SettingsScreen> self(&AddSettingsScreen(scene, isChinese));
  constexpr eng::Vec2 kOpenSize{3.0f, 0.8f};
  // Sits at depth 0, behind the overlay's -1, so it cannot be pressed again while the screen is
  // up.
  front::AddButton(scene, "settings button", Art::Button(isChinese ? "设置" : "Settings", kOpenSize.x, kOpenSize.y), kOpenSize,
            {-7.3f, -4.55f, 0}, 0, nullptr, [self] { if (self) self->Show(); });
}
