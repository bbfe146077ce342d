// The intro story: the typed lines over a dark sky, the die and its glow in the middle.
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/art/Art.h"
#include "game/flow/RunReport.h"
#include "game/front/FrontScenes.h"
#include "game/front/SceneParts.h"
#include "game/front/StartManager.h"
#include "game/model/Language.h"

void BuildIntro(eng::Scene& scene) {
  const Lang lang = LangFromOptions();
  StartRunReport(lang);
  front::AddBackdrop(scene, Art::Background(Art::Backdrop::Night));
  constexpr eng::Vec3 kDieAt{0, 1.0f, 0};
  // The glow and the die share one centre, so their orders decide: 1 for the glow keeps it behind
  // the die at 2.
  auto& glow = front::AddPicture(scene, "diceLight", Art::Glow(), {Art::kGlowSize, Art::kGlowSize}, kDieAt, 1);
  auto& die = front::AddPicture(scene, "dice", Art::DieFace(DiceColor::Yellow), {2.4f, 2.4f}, kDieAt, 2);
  die.gameObject().transform().SetLocalEulerAngles({0, 0, 15});
  // The label starts empty and is handed to StartManager below as tm. AddText gives it order 10,
  // above the die and the glow.
  auto& text = front::AddText(scene, "story", "", 0.6f, {0, -3.3f, 0}, 17);

  auto& intro = scene.CreateObject("StartManager").AddComponent<StartManager>();
  // The manager looks nothing up by name here: it gets the label, the die, the glow, the language
  // and the folder from this function.
  intro.tm = text;
  intro.dice = die.gameObject();
  intro.diceLight = glow;
  intro.lang = lang;
  intro.folder = eng::App::current().configFolder();
  AddSpeedControl(scene);
  AddDiagnostics(scene);
}
