// The title screen: the game's name, continue (with what it resumes) and new game.
#include <string>

#include "engine/app/App.h"
#include "engine/app/Browser.h"
#include "engine/art/PictureCache.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/save/SaveStore.h"
#include "game/art/Art.h"
#include "game/flow/RunReport.h"
#include "game/front/FrontScenes.h"
#include "game/front/MenuManager.h"
#include "game/front/SavedRun.h"
#include "game/front/SceneParts.h"
#include "game/front/Snake.h"
#include "game/front/StartButton.h"
#include "game/model/Language.h"
#include "game/model/Texts.h"

namespace {

constexpr eng::Vec2 kButtonSize{5.2f, 1.2f};
// With a height of 1.2 the continue button spans 0.1 to 1.3 and the new-game button -3.2 to -2.0.
// The resume lines fill the gap between them, so moving either button means checking that gap.
constexpr float kContinueY = 0.7f;
constexpr float kNewGameY = -2.6f;
constexpr float kPortraitSize = 0.8f;

// Unlike front::AddButton this uses a collider, which StartButton looks up and switches off when
// there is nothing to continue.
StartButton& AddButton(eng::Scene& scene, const char* name, const std::string& text, float y, bool isNew) {
  auto& sprite = front::AddPicture(scene, name, Art::Button(text, kButtonSize.x, kButtonSize.y), kButtonSize, {0, y, 0});
  eng::GameObject& obj = sprite.gameObject();
  obj.AddComponent<eng::BoxCollider>().SetSize({kButtonSize.x, kButtonSize.y, 0.2f});
  auto& button = obj.AddComponent<StartButton>();
  // Start reads this flag to choose whether to grey the button, so it has to be set while the
  // scene is being built.
  button.isNew = isNew;
  return button;
}

// Under the continue button: the party's faces and the map and health it resumes with, or that
// there is nothing to continue.
void AddResumeLine(eng::Scene& scene, Lang lang) {
  const eng::SaveStore& save = eng::App::current().save();
  const float y = kContinueY - 1.2f;
  if (!save.FileExists()) {
    front::AddText(scene, "resume", texts::Say(lang, "title.no_save"), 0.38f, {0, y - 0.2f, 0});
    return;
  }
  SavedRun run = ReadSavedRun(save);
  const float spacing = kPortraitSize * 1.15f;
  float x = -spacing * (static_cast<float>(run.members.size()) - 1) * 0.5f;
  for (enum_cha member : run.members) {
    front::AddPicture(scene, "resume portrait", Art::Portrait(member), {kPortraitSize, kPortraitSize}, {x, y, 0});
    x += spacing;
  }
  front::AddText(scene, "resume", SavedRunLine(run, lang), 0.38f, {0, y - 0.8f, 0});
}

// What the first frame shows besides the backdrop, drawn on the workers while this thread draws
// the backdrop and builds; the hidden screens' pictures come after that frame.
void PrefetchFirstFrame(Lang lang) {
  eng::art::Prefetch({
      [lang] { Art::Button(texts::Say(lang, "title.continue"), kButtonSize.x, kButtonSize.y); },
      [lang] { Art::Button(texts::Say(lang, "title.new_game"), kButtonSize.x, kButtonSize.y); },
      [lang] { Art::Button(texts::Say(lang, "settings.open"), 3.0f, 0.8f); },
      [] { Art::DieFace(DiceColor::Red); },
      [] { Art::DieFace(DiceColor::Blue); },
  });
}

}  // namespace

void BuildTitle(eng::Scene& scene) {
  const Lang lang = LangFromOptions();
  StartRunReport(lang);
  PrefetchFirstFrame(lang);
  front::AddBackdrop(scene, Art::Background(Art::Backdrop::Title));
  scene.CreateObject("MenuManager").AddComponent<MenuManager>();

  front::AddText(scene, "name", texts::Say(lang, "title.name"), 1.4f, {0, 3.4f, 0}, 0);
  front::AddText(scene, "subtitle", texts::Say(lang, "title.subtitle"), 0.45f, {0, 2.3f, 0}, 0);
  // Two dice beside the name that turn while the pointer is near them.
  const DiceColor sides[] = {DiceColor::Red, DiceColor::Blue};
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? -5.2f : 5.2f;
    auto& die = front::AddPicture(scene, "decoration", Art::DieFace(sides[i]), {1.3f, 1.3f}, {x, 3.3f, 0});
    die.gameObject().transform().SetLocalEulerAngles({0, 0, i == 0 ? -12.0f : 12.0f});
    die.gameObject().AddComponent<Snake>().Distance = 1.2f;
  }

  AddButton(scene, "continue", texts::Say(lang, "title.continue"), kContinueY, false);
  AddResumeLine(scene, lang);
  AddButton(scene, "new game", texts::Say(lang, "title.new_game"), kNewGameY, true);
  front::AddText(scene, "new game note", texts::Say(lang, "title.new_game_note"), 0.32f,
                 {0, kNewGameY - 1.0f, 0});
  if (!eng::browser::kInPage) front::AddText(scene, "keys", texts::Say(lang, "title.keys"), 0.32f, {0, -4.9f, 0}, 0);
  AddHistory(scene, lang);
  AddSettings(scene, lang);
  AddSpeedControl(scene, front::kOverlayOrder - 2);  // under the settings' and the history's shade
  AddDiagnostics(scene, eng::Debug::enabled());
}
