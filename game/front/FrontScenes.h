#pragma once
// The scenes of the front end: the title (0), the ending (2) and the intro (3), and the
// developers' diagnostics that every scene carries.
#include "game/model/Language.h"

namespace eng {
class Scene;
}
class SettingsScreen;

void BuildTitle(eng::Scene& scene);
void BuildIntro(eng::Scene& scene);
void BuildEnding(eng::Scene& scene);

// The title's run history: totals and a button that lists the last runs; nothing before a run
// has ended.
void AddHistory(eng::Scene& scene, Lang lang);

// The title's settings button and the settings screen it opens.
void AddSettings(eng::Scene& scene, Lang lang);
// The settings screen alone, hidden, drawn at the title's overlay orders.
SettingsScreen& AddSettingsScreen(eng::Scene& scene, Lang lang);

// The pause menu of the game's screens (P or its button): resume, settings, quit to title, and
// every key of the game.
void AddPauseMenu(eng::Scene& scene, Lang lang);

// The game's speed on every screen: Tab and the badge that shows it when it is not 1x. The badge
// is drawn at `badgeOrder`: over every screen of the game, under the title's own overlays.
inline constexpr int kSpeedBadgeOrder = 99990;  // under the game's tutorial cards and its curtain
void AddSpeedControl(eng::Scene& scene, int badgeOrder = kSpeedBadgeOrder);

// The frame-rate counter (F3), and with the debug log on (--log) the drag probe as well.
void AddDiagnostics(eng::Scene& scene, bool withProbe = false);
