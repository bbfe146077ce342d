/*
 * Copies the battle's counters and action list into a JSON entry on the report's last step,
 * replacing any earlier entry, and writes none unless an app exists and that step has a battle
 * type.
 */
#include "game/battle/BattleReport.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "game/battle/BattleManager.h"

namespace battle {

void RecordBattle(const BattleManager& battle, bool elite, const char* result) {
  if (!eng::App::exists()) return;
  nlohmann::json& steps = eng::App::current().report()["steps"];
  // A missing "steps" key comes back as null, which the array test catches; back() on an empty
  // array would be undefined.
  if (!steps.is_array() || steps.empty()) return;
  // The token opens a step as it enters a node, so the battle belongs to the last one.
  nlohmann::json& step = steps.back();
  const std::string type = step.value("type", "");
  if (type != "敌人" && type != "精英") return;
  nlohmann::json entry;
  entry["level"] = battle.level;
  entry["elite"] = elite;
  entry["turns"] = battle.turnsPlayed();
  entry["result"] = result ? result : "unfinished";
  // Made an array up front so a battle without actions yields [] and not null.
  nlohmann::json actions = nlohmann::json::array();
  for (const BattleAction& a : battle.actions()) {
    nlohmann::json one;
    one["turn"] = a.turn;
    one["side"] = a.party ? "party" : "enemy";
    one["cha"] = std::string(Name(a.cha));
    // A range of 3 to 7 writes shown_min 3 and shown_max 7 without "shown"; otherwise "shown" is
    // present, null when there is no number.
    if (a.shownMin && a.shownMax) {
      one["shown_min"] = *a.shownMin;
      one["shown_max"] = *a.shownMax;
    } else {
      one["shown"] = a.shown ? nlohmann::json(*a.shown) : nlohmann::json(nullptr);
    }
    one["moved"] = a.moved;
    one["stuns"] = a.stuns;
    actions.push_back(std::move(one));
  }
  entry["actions"] = std::move(actions);
  step["battle"] = std::move(entry);
}

}  // namespace battle
