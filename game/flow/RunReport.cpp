/*
 * Fills the app's run report with its fixed fields and turns the party into JSON on request. The
 * snapshot copies names and numbers, so it keeps its values when the team changes afterwards.
 */
#include "game/flow/RunReport.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"

void StartRunReport(Lang lang) {
  nlohmann::json& report = eng::App::current().report();
  report["version"] = 1;
  report["lang"] = std::string(StoredName(lang));
  // The ending scene calls this too, so an outcome set earlier must survive; version and lang are
  // simply written again.
  if (!report.contains("outcome")) report["outcome"] = "stopped";
}

nlohmann::json PartySnapshot(const battle::TeamManager& team, const GameManager& game) {
  nlohmann::json members = nlohmann::json::array();
  for (const auto& m : team.list_TeamCha) members.push_back({{"cha", std::string(Name(m->cha))}, {"Attack", m->Attack}});
  nlohmann::json dice = nlohmann::json::array();
  for (const auto& d : team.list_dice) {
    nlohmann::json faces = nlohmann::json::array();
    for (DiceColor c : d->list_diceColor) faces.push_back(std::string(Name(c)));
    dice.push_back(std::move(faces));
  }
  return {{"teamHp", team.teamHp}, {"deadDiceAmount", game.DeadDiceAmount}, {"members", std::move(members)},
          {"dice", std::move(dice)}};
}
