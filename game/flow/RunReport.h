#pragma once
// The game's part of the run report (--report): the fields it owns at start, and the party
// snapshot that steps record as `before` and `after`.
#include <nlohmann/json_fwd.hpp>

#include "game/model/Language.h"

class GameManager;
namespace battle {
class TeamManager;
}

// Writes "version" (1), "lang" ("en", "zh" or "zh-Hant") and, unless the run has one already, "outcome"
// ("stopped") into App::report(). Safe to call from every scene.
void StartRunReport(Lang lang);

// {"teamHp", "deadDiceAmount", "members": [{"cha", "Attack"}...], "dice": [[colour names]...]}
nlohmann::json PartySnapshot(const battle::TeamManager& team, const GameManager& game);
