#pragma once
// The title's list of the last finished runs, over everything else on the title: opened by the
// history button, closed by a press anywhere (which it takes, so nothing under it is pressed).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/RunHistory.h"
#include "game/front/SceneParts.h"

class HistoryScreen : public eng::Component {
 public:
  static constexpr int kShownRuns = kRecentRuns;  // what the history's summary keeps

  void Show() {
    front::PutUpPictures(gameObject());
    gameObject().SetActive(true);
  }
  void Hide() { gameObject().SetActive(false); }
  bool shown() const { return gameObject().activeSelf(); }

  void OnPointerDown() override { Hide(); }
};

// The button that opens it.
class HistoryButton : public eng::Component {
 public:
  eng::Ref<HistoryScreen> screen;

  void OnPointerDown() override {
    if (screen) screen->Show();
  }
};
