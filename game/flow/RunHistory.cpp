#include "game/flow/RunHistory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/save/SaveStore.h"

namespace {

constexpr int kLastMap = 8;  // map 9 is built on the way to the ending and never played

std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

bool FromJson(const nlohmann::json& j, RunRecord& out) {
  if (!j.is_object()) return false;
  auto str = [&](const char* k) { return j.contains(k) && j[k].is_string(); };
  auto num = [&](const char* k) { return j.contains(k) && j[k].is_number_integer(); };
  if (!str("date") || !str("outcome") || !num("maps") || !num("battles_won") || !j.contains("seed") ||
      !j["seed"].is_number_unsigned() || !j.contains("party") || !j["party"].is_array())
    return false;
  out.date = j["date"];
  out.seed = j["seed"];
  out.outcome = j["outcome"];
  out.maps = j["maps"];
  out.battlesWon = j["battles_won"];
  out.party.clear();
  for (const auto& m : j["party"]) {
    if (!m.is_string()) return false;
    out.party.push_back(m);
  }
  return true;
}

}  // namespace

RunRecord RecordFromReport(const nlohmann::json& report, uint64_t seed, std::string outcome, std::string date) {
  RunRecord run;
  run.date = std::move(date);
  run.seed = seed;
  run.outcome = std::move(outcome);
  if (report.contains("maps") && report["maps"].is_array())
    for (const auto& m : report["maps"])
      if (m.contains("level") && m["level"].is_number_integer()) run.maps = std::max(run.maps, m["level"].get<int>());
  run.maps = std::min(run.maps, kLastMap);
  if (!report.contains("steps") || !report["steps"].is_array()) return run;
  const nlohmann::json& steps = report["steps"];
  for (const auto& s : steps)
    if (s.contains("battle") && s["battle"].is_object() && s["battle"].value("result", "") == "won") ++run.battlesWon;
  // The party as last seen: after the last node, or as it entered it when the run ended there.
  if (!steps.empty()) {
    const nlohmann::json& last = steps.back();
    const nlohmann::json* party = last.contains("after") && last["after"].is_object() ? &last["after"]
                                  : last.contains("before") && last["before"].is_object() ? &last["before"]
                                                                                          : nullptr;
    if (party && party->contains("members") && (*party)["members"].is_array())
      for (const auto& m : (*party)["members"])
        if (m.contains("cha") && m["cha"].is_string()) run.party.push_back(m["cha"]);
  }
  return run;
}

bool AppendRun(const std::filesystem::path& folder, const RunRecord& run) {
  nlohmann::json j = {{"date", run.date},   {"seed", run.seed},         {"outcome", run.outcome},
                      {"maps", run.maps},   {"battles_won", run.battlesWon}, {"party", run.party}};
  std::string line = j.dump() + "\n";
  std::filesystem::path path = folder / kHistoryFileName;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (fd >= 0) {
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
  }
  if (!ok) std::fprintf(stderr, "fateroll: cannot add the run to %s\n", path.c_str());
  return ok;
}

std::vector<RunRecord> LoadRuns(const std::filesystem::path& folder) {
  std::vector<RunRecord> runs;
  std::filesystem::path path = folder / kHistoryFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return runs;
  if (!std::filesystem::is_regular_file(path, ec)) {
    std::fprintf(stderr, "fateroll: %s is not a file; no run history shown\n", path.c_str());
    return runs;
  }
  std::ifstream in(path);
  int bad = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    RunRecord run;
    if (FromJson(nlohmann::json::parse(line, nullptr, false), run)) runs.push_back(std::move(run));
    else ++bad;
  }
  if (bad > 0) std::fprintf(stderr, "fateroll: %d unreadable line(s) in %s skipped\n", bad, path.c_str());
  return runs;
}

RunTotals Totals(const std::vector<RunRecord>& runs) {
  RunTotals t;
  for (const RunRecord& r : runs) {
    ++t.runs;
    if (r.outcome == "ending") ++t.wins;
    t.bestMap = std::max(t.bestMap, r.maps);
  }
  return t;
}

void RecordRunEnd(const std::string& outcome) {
  eng::App& app = eng::App::current();
  // No map built in this process: nobody played here (the ending opened by --scene 2).
  const nlohmann::json& report = app.report();
  if (!report.contains("maps") || report["maps"].empty()) return;
  AppendRun(app.save().folder(), RecordFromReport(app.report(), app.seed(), outcome, Today()));
}
