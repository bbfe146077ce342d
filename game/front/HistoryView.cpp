// The title's history: the totals beside a button, and the list the button opens.
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Browser.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/save/SaveStore.h"
#include "game/art/Art.h"
#include "game/flow/RunHistory.h"
#include "game/front/FrontScenes.h"
#include "game/front/HistoryScreen.h"
#include "game/front/SceneParts.h"
#include "game/model/Texts.h"

namespace {

// This is the step from one row's centre down to the next; BuildList takes it off y after each
// run.
constexpr float kRowHeight = 0.38f;
constexpr eng::Vec2 kPanel{19.0f, 10.6f};  // the whole title, so nothing of it shows beside the list

// enum_cha by the member name the report writes; -1 when it names none.
int PortraitIndex(const std::string& name) {
  // The match is exact and case-sensitive against what Name gives, so a report holding any other
  // spelling ends at -1.
  for (int i = 0; i < Art::kPortraits; ++i)
    if (Name(static_cast<enum_cha>(i)) == name) return i;
  return -1;
}

// The columns of one row: date, how it ended, the last map, battles won.
std::vector<std::string> RowColumns(const RunRecord& run, Lang lang) {
  // Any outcome other than "ending" reads as game over. The singular text is for exactly 1, so 0
  // battles won takes the "other" form. The order of these four entries is the order of kColumnX.
  return {run.date, texts::Say(lang, run.outcome == "ending" ? "history.ending" : "history.game_over"),
          texts::Say(lang, "history.map", {{"map", std::to_string(run.maps)}}),
          texts::Say(lang, run.battlesWon == 1 ? "history.won.one" : "history.won.other", {{"won", std::to_string(run.battlesWon)}})};
}
// BuildList indexes this by a column's place in RowColumns, so a fifth column there needs a fifth
// x here.
constexpr float kColumnX[] = {-7.9f, -5.3f, -3.0f, -0.9f};
constexpr float kPartyX = 2.6f;

// `runs` oldest first; the list shows the newest first.
HistoryScreen& BuildList(eng::Scene& scene, const std::vector<RunRecord>& runs, Lang lang) {
  // Everything below hangs under this root, so switching the root on or off shows or hides the
  // whole list.
  eng::GameObject& root = front::AddOverlay(scene, "history");
  // The recipe waits until HistoryScreen::Show calls PutUpPictures, so the title does not draw a
  // panel nobody has opened.
  front::AddPictureWhenShown(scene, "history panel", [] { return Art::Panel(kPanel.x, kPanel.y); }, kPanel, {0, 0, 0},
                             front::kOverlayOrder, &root);
  // Ink also raises the label's order from AddText's 10 to above the panel, which would cover it
  // otherwise.
  front::Ink(front::AddText(scene, "history heading", texts::Say(lang, "history.heading"), 0.55f, {0, 4.4f, 0}, 0, &root),
      eng::TextAlign::Center);

  // Rows go down from here: the first is at 3.6, the second at 3.22, the third at 2.84.
  float y = 3.6f;
  int shown = 0;
  // Walking backwards puts the last run of the vector on top. The loop ends at kShownRuns or when
  // the runs give out, whichever is first.
  for (auto it = runs.rbegin(); it != runs.rend() && shown < HistoryScreen::kShownRuns; ++it, ++shown) {
    std::vector<std::string> columns = RowColumns(*it, lang);
    for (size_t c = 0; c < columns.size(); ++c)
      front::Ink(front::AddText(scene, "history cell", columns[c], 0.28f, {kColumnX[c], y, 0}, 0, &root), eng::TextAlign::Left);
    float x = kPartyX;
    for (const std::string& member : it->party) {
      // The index is found now and captured by value, because the recipe runs later and must not
      // hold on to `member`.
      front::AddPictureWhenShown(scene, "history portrait", [i = PortraitIndex(member)] { return Art::Portrait(i); },
                                 {0.36f, 0.36f}, {x, y, 0}, front::kOverlayOrder + 1, &root);
      // A portrait is 0.36 wide, so this step leaves a gap of 0.08: three members stand at 2.6,
      // 3.04 and 3.48.
      x += 0.44f;
    }
    y -= kRowHeight;
  }
  front::Ink(front::AddText(scene, "history close", texts::SayFor(lang, "history.close", eng::browser::TouchFirst()), 0.3f,
                     {0, -4.55f, 0}, 0, &root),
      eng::TextAlign::Center);
  // The component goes on the root because the root has the pointer area over the whole field, and
  // a press there is what closes the list.
  auto& screen = root.AddComponent<HistoryScreen>();
  screen.Hide();
  return screen;
}

}  // namespace

void AddHistory(eng::Scene& scene, Lang lang) {
  // The history is read once, as the title is built; the list and totals keep these values until
  // the scene is built again.
  HistorySummary history = ReadHistory(eng::App::current().save().folder());
  if (history.totals.runs == 0) return;  // nothing to show until a run has ended
  const RunTotals& t = history.totals;
  // Runs and wins choose singular or plural separately: 5 runs with 1 win take "runs.other" and
  // "wins.one".
  const char* runsKey = t.runs == 1 ? "history.totals.runs.one" : "history.totals.runs.other";
  const char* winsKey = t.wins == 1 ? "history.totals.wins.one" : "history.totals.wins.other";
  // The three parts are put into words first, then set into the outer sentence, so each language
  // can order them its own way.
  std::string totals = texts::Say(lang, "history.totals",
                                  {{"runs", texts::Say(lang, runsKey, {{"runs", std::to_string(t.runs)}})},
                                   {"wins", texts::Say(lang, winsKey, {{"wins", std::to_string(t.wins)}})},
                                   {"best", texts::Say(lang, "history.totals.best", {{"map", std::to_string(t.bestMap)}})}});
  constexpr eng::Vec3 kButtonAt{7.3f, -4.55f, 0};
  constexpr eng::Vec2 kButtonSize{3.0f, 0.8f};
  // The text's centre is at y -3.8, clear of the button's top edge at -4.15.
  front::AddText(scene, "history totals", totals, 0.3f, {kButtonAt.x, kButtonAt.y + 0.75f, 0}, 0);
  auto& sprite = front::AddPicture(scene, "history button", Art::Button(texts::Say(lang, "history.button"), kButtonSize.x, kButtonSize.y),
                                   kButtonSize, kButtonAt);
  sprite.gameObject().AddComponent<eng::BoxCollider>().SetSize({kButtonSize.x, kButtonSize.y, 0.2f});
  sprite.gameObject().AddComponent<HistoryButton>().screen = BuildList(scene, history.recent, lang);
}
