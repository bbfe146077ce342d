// The ending: the closing text, the picture of a world at peace, and the thanks with the party
// that won.
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Browser.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/art/Art.h"
#include "game/flow/RunReport.h"
#include "game/front/EndManager.h"
#include "game/front/FrontScenes.h"
#include "game/front/SavedRun.h"
#include "game/front/SceneParts.h"
#include "game/model/Language.h"
#include "game/model/Texts.h"

// Creates every object of the ending up front, at its final place, and hands references to
// EndManager, whose Start hides the pictures and whose sequence and clicks bring them up in turn.
void BuildEnding(eng::Scene& scene) {
  const Lang lang = LangFromOptions();
  StartRunReport(lang);
  // The party that won, read before the ending deletes the save.
  SavedRun party = ReadSavedRun(eng::App::current().save());

  front::AddBackdrop(scene, Art::Background(Art::Backdrop::Night));
  auto& text = front::AddText(scene, "ending text", "", 0.55f, {0, 0.6f, 0}, 16);
  auto& picture = front::AddPicture(scene, "ending picture", Art::EndingPicture(), {Art::kEndingWidth, Art::kEndingHeight},
                                    {0, 0.5f, 0}, 1);

  std::vector<eng::Ref<eng::GameObject>> thanks;
  auto& card = front::AddPicture(scene, "thanks", Art::Button(texts::Say(lang, "ending.thanks"), 9, 1.8f),
                                 {9, 1.8f}, {0, 2.4f, 0}, 1);
  // The card must go in first: EndManager reads element 0 to tell whether the thanks are up, and
  // the card exists even when the party is empty.
  thanks.emplace_back(card.gameObject());
  const float spacing = 2.2f;
  // Centres the row on x = 0: four members stand at -3.3, -1.1, 1.1 and 3.3. The size becomes a
  // float before 1 is taken off, so an empty party cannot wrap round.
  float x = -spacing * (static_cast<float>(party.members.size()) - 1) * 0.5f;
  for (enum_cha member : party.members) {
    auto& face = front::AddPicture(scene, "thanks portrait", Art::Portrait(member), {1.8f, 1.8f}, {x, -0.6f, 0}, 1);
    thanks.emplace_back(face.gameObject());
    x += spacing;
  }
  auto& hint = front::AddText(scene, "hint", "", 0.38f, {0, -4.6f, 0}, 0);

  // EndManager's Awake uses none of the fields set below; Start is the first to need them.
  auto& ending = scene.CreateObject("EndManager").AddComponent<EndManager>();
  ending.tm = text;
  ending.sprRen = picture.gameObject();
  ending.list_thankObj = std::move(thanks);
  ending.hint = hint;
  ending.lang = lang;
  // In a page the key gains a suffix, as in "ending.hint_picture_in_page", so each hint needs a
  // text under both keys.
  const std::string in = eng::browser::kInPage ? "_in_page" : "";
  const bool touch = eng::browser::TouchFirst();
  ending.hintPicture = texts::SayFor(lang, "ending.hint_picture" + in, touch);
  ending.hintThanks = texts::SayFor(lang, "ending.hint_thanks" + in, touch);
  AddSpeedControl(scene);
  AddDiagnostics(scene);
}
