// The pause menu's pictures: its button on the game's screens, the panel with resume, settings
// and quit to title, the list of every key, and the question before a quit that drops the map.
#include <string>
#include <string_view>

#include "engine/app/App.h"
#include "engine/app/Browser.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/ReadableGroup.h"
#include "game/art/Art.h"
#include "game/front/FrontScenes.h"
#include "game/front/PauseMenu.h"
#include "game/front/SceneParts.h"
#include "game/front/SettingsScreen.h"
#include "game/model/Texts.h"

namespace {

// Over everything of the game's screens, the cards and the curtain included; the settings over
// the menu.
constexpr int kPauseOrders = 100000;
constexpr float kPauseZ = -12.0f;  // nearer than the tutorial card's blocker
constexpr int kSettingsOrders = kPauseOrders + 100;
constexpr float kSettingsZ = -13.0f;

constexpr eng::Vec2 kPanel{11.5f, 9.0f};
// The quit question: over the menu, under the settings (never up together).
constexpr eng::Vec2 kQuestionPanel{10.4f, 4.2f};
constexpr float kQuestionZ = -12.5f;
constexpr int kQuestionOrders = kPauseOrders + 50;
constexpr eng::Vec2 kButton{3.2f, 0.8f};
// Top centre: clear of the map's dice and level, and in the gap of the battle's top bar.
constexpr eng::Vec2 kPauseButton{1.3f, 0.6f};
constexpr eng::Vec3 kPauseButtonAt{0.6f, 4.8f, 0};

// Every key of the game, by the name of its pair of texts: pause.key.<name> and pause.action.<name>.
constexpr const char* kKeys[] = {"roll", "end_turn", "card", "speed", "pause", "fullscreen", "fps", "quit"};

}  // namespace

void AddPauseMenu(eng::Scene& scene, Lang lang) {
  eng::GameObject& root = front::AddOverlay(scene, "pause");
  auto& menu = root.AddComponent<PauseMenu>();
  eng::Ref<PauseMenu> self(&menu);
  front::AddPanel(scene, root, kPanel, texts::Say(lang, "pause.heading"), 3.6f);

  struct Choice {
    const char *name, *text;
    float x;
    void (PauseMenu::*act)();
  };
  const Choice choices[] = {
      {"pause resume", "pause.resume", -3.7f, &PauseMenu::Resume},
      {"pause settings", "pause.settings", 0, &PauseMenu::OpenSettings},
      {"pause quit", "pause.quit", 3.7f, &PauseMenu::QuitToTitle},
  };
  for (const Choice& c : choices)
    front::AddButton(scene, c.name, Art::Button(texts::Say(lang, c.text), kButton.x, kButton.y), kButton, {c.x, 2.5f, -0.1f},
                     front::kOverlayOrder + 1, &root, [self, act = c.act] { if (self) ((*self).*act)(); });

  front::Ink(front::AddText(scene, "pause keys heading", texts::Say(lang, "pause.keys"), 0.4f, {0, 1.45f, 0}, 0, &root),
             eng::TextAlign::Center);
  float y = 0.8f;
  for (const char* k : kKeys) {
    if (eng::browser::kInPage && std::string_view(k) == "quit") continue;
    front::Ink(front::AddText(scene, "pause key", texts::Say(lang, std::string("pause.key.") + k), 0.34f, {-0.4f, y, 0}, 0, &root), eng::TextAlign::Right);
    front::Ink(front::AddText(scene, "pause key action", texts::Say(lang, std::string("pause.action.") + k), 0.34f, {0.4f, y, 0}, 0, &root),
               eng::TextAlign::Left);
    y -= 0.5f;
  }
  front::Lift(root, kPauseZ, kPauseOrders);

  // The question before a quit that drops the map's progress: the warning, Resume and Quit.
  eng::GameObject& question = front::AddOverlay(scene, "quit question");
  question.SetParent(&root);
  front::AddPanel(scene, question, kQuestionPanel, "", 0);
  front::Ink(front::AddText(scene, "quit warning", texts::Say(lang, "pause.quit_warning"), 0.45f, {0, 0.75f, 0},
                            kQuestionPanel.x - 1.0f, &question),
             eng::TextAlign::Center);
  const Choice answers[] = {
      {"quit question resume", "pause.resume", -2.1f, &PauseMenu::Resume},
      {"quit question quit", "pause.confirm_quit", 2.1f, &PauseMenu::ConfirmQuit},
  };
  for (const Choice& c : answers)
    front::AddButton(scene, c.name, Art::Button(texts::Say(lang, c.text), kButton.x, kButton.y), kButton, {c.x, -0.9f, -0.1f},
                     front::kOverlayOrder + 1, &question, [self, act = c.act] { if (self) ((*self).*act)(); });
  front::Lift(question, kQuestionZ - kPauseZ, kQuestionOrders);  // z under the menu's root
  question.SetActive(false);
  menu.question = eng::Ref<eng::GameObject>(&question);
  eng::App::current().SetCloseHandler([self] { return self && self->TakeClose(); },
                                      [self] { return self && self->WouldAsk(); });
  root.SetActive(false);

  SettingsScreen& settings = AddSettingsScreen(scene, lang);
  front::Lift(settings.gameObject(), kSettingsZ, kSettingsOrders);
  menu.settings = eng::Ref<SettingsScreen>(&settings);

  auto& button = front::AddPicture(scene, "pause button", Art::Button(texts::Say(lang, "pause.button"), kPauseButton.x, kPauseButton.y),
                                   kPauseButton, kPauseButtonAt, kPauseOrders - 10);
  button.gameObject().AddComponent<eng::PointerArea>().size = kPauseButton;
  // Its caption is part of the picture: on a small screen the button is drawn larger instead.
  button.gameObject().AddComponent<eng::ReadableGroup>().smallestText = Art::CaptionLine(kPauseButton.y);
  button.gameObject().AddComponent<PauseButton>().menu = self;
}
