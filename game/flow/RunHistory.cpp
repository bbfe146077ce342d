#include "game/flow/RunHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/save/FileIo.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kLastMap = 8;           // map 9 is built on the way to the ending and never played
constexpr int kMostBattles = 999;     // far beyond any run: a map has a handful of battles
constexpr size_t kMostMembers = 4;    // the party's four places
constexpr size_t kLongestName = 32;   // member names are short enumeration names
constexpr size_t kLongestLine = 4096;              // a run's line is about 130 bytes
constexpr size_t kLargestSummary = 256 * 1024;     // kRecentRuns lines of kLongestLine, and room
constexpr uint64_t kCheckedBytes = 64;             // the history bytes the summary remembers
constexpr int kSummaryVersion = 1;

std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// The title is built again after every run: a file that stays wrong is named once a process.
void SayOnce(const std::string& text) {
  static std::set<std::string> said;
  if (said.insert(text).second) std::fprintf(stderr, "fateroll: %s\n", text.c_str());
}

// An integer member within [lo, hi], read without letting a huge value wrap.
bool Integer(const json& j, const char* key, int64_t lo, int64_t hi, int64_t& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  if (it->is_number_unsigned()) {
    uint64_t v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int64_t>(v);
  } else {
    out = it->get<int64_t>();
  }
  return out >= lo && out <= hi;
}

bool FromJson(const json& j, RunRecord& out) {
  if (!j.is_object()) return false;
  auto str = [&](const char* k) { return j.contains(k) && j[k].is_string(); };
  int64_t maps = 0, won = 0;
  if (!str("date") || !str("outcome") || !Integer(j, "maps", INT_MIN, INT_MAX, maps) ||
      !Integer(j, "battles_won", INT_MIN, INT_MAX, won) || !j.contains("seed") || !j["seed"].is_number_unsigned() ||
      !j.contains("party") || !j["party"].is_array())
    return false;
  out.date = j["date"];
  out.seed = j["seed"];
  out.outcome = j["outcome"];
  out.maps = static_cast<int>(maps);
  out.battlesWon = static_cast<int>(won);
  out.party.clear();
  for (const auto& m : j["party"]) {
    if (!m.is_string()) return false;
    out.party.push_back(m);
  }
  return true;
}

json ToJson(const RunRecord& run) {
  return {{"date", run.date}, {"seed", run.seed},         {"outcome", run.outcome},
          {"maps", run.maps}, {"battles_won", run.battlesWon}, {"party", run.party}};
}

// Never throws: a name that is not UTF-8 is written with replacement characters.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

bool ParseLine(std::string_view line, RunRecord& out) {
  return FromJson(json::parse(line.begin(), line.end(), nullptr, false), out) && Plausible(out);
}

// ---- the history file --------------------------------------------------------------------------

// The history open for reading, or nothing to read.
class HistoryFile {
 public:
  // Never through a link, never waiting on a FIFO; anything but a regular file (or none) is named
  // in one line and read as no history.
  explicit HistoryFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      int err = errno;
      if (err == ENOENT || err == ENOTDIR) return;
      struct stat st {};
      bool link = err == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
      SayOnce(path.string() + (link ? " is a symbolic link, which is not followed" : " cannot be read (" + eng::ErrnoText(err) + ")") +
              "; no run history shown");
      return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      SayOnce(path.string() + " is " + eng::FileKindName(st.st_mode) + ", not a regular file; no run history shown");
      ::close(fd);
      return;
    }
    fd_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
  }
  ~HistoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  HistoryFile(const HistoryFile&) = delete;
  HistoryFile& operator=(const HistoryFile&) = delete;

  bool open() const { return fd_ >= 0; }
  uint64_t size() const { return size_; }

  // Calls `each(line, tooLong)` for every line from byte `from` on, the last one even when it has
  // no newline (cut short by a crash: an older build glues its next line to it, a newer one starts
  // a fresh line first). Memory stays at one line; a line longer than any run's is passed empty
  // with `tooLong`. Returns the offset it read to.
  template <class Each>
  uint64_t Lines(uint64_t from, Each&& each) const {
    std::string line;
    bool tooLong = false;
    char buf[1 << 16];
    uint64_t at = from;
    for (;;) {
      ssize_t n = ::pread(fd_, buf, sizeof buf, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return at - line.size();  // the line being read is read again next time
      if (n == 0) break;
      const char* p = buf;
      const char* end = buf + n;
      while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = nl ? nl : end;
        if (!tooLong && line.size() + static_cast<size_t>(stop - p) > kLongestLine) tooLong = true, line.clear();
        if (!tooLong) line.append(p, stop);
        if (!nl) break;
        each(std::string_view(line), tooLong);
        line.clear();
        tooLong = false;
        p = nl + 1;
      }
      at += static_cast<uint64_t>(n);
    }
    if (!line.empty() || tooLong) each(std::string_view(line), tooLong);
    return at;
  }

  // A fingerprint of the bytes just before `offset`, so a summary notices a history that was
  // replaced or edited under it (FNV-1a of the last few bytes).
  std::string CheckAt(uint64_t offset) const {
    uint64_t len = std::min(offset, kCheckedBytes);
    char buf[kCheckedBytes];
    if (len > 0 && ::pread(fd_, buf, len, static_cast<off_t>(offset - len)) != static_cast<ssize_t>(len)) return "";
    uint64_t h = 1469598103934665603ull;
    for (uint64_t i = 0; i < len; ++i) h = (h ^ static_cast<unsigned char>(buf[i])) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
  }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// ---- the summary -------------------------------------------------------------------------------

struct Summary {
  uint64_t covers = 0;  // history bytes folded in
  std::string check;    // HistoryFile::CheckAt(covers) when they were
  int64_t runs = 0, wins = 0, bestMap = 0, skipped = 0;
  std::deque<RunRecord> recent;

  void Add(RunRecord run) {
    ++runs;
    if (run.outcome == "ending") ++wins;
    bestMap = std::max<int64_t>(bestMap, run.maps);
    recent.push_back(std::move(run));
    if (recent.size() > static_cast<size_t>(kRecentRuns)) recent.pop_front();
  }

  // Folds in the history's lines past `covers`; returns how many were skipped.
  int64_t FoldFrom(const HistoryFile& file) {
    int64_t bad = 0;
    covers = file.Lines(covers, [&](std::string_view line, bool tooLong) {
      RunRecord run;
      if (!tooLong && line.empty()) return;
      if (!tooLong && ParseLine(line, run)) Add(std::move(run));
      else ++bad;
    });
    check = file.CheckAt(covers);
    skipped += bad;
    return bad;
  }

  std::string Text() const {
    json recentRuns = json::array();
    for (const RunRecord& r : recent) recentRuns.push_back(ToJson(r));
    return Dump(json{{"version", kSummaryVersion}, {"history_bytes", covers}, {"check", check}, {"runs", runs},
                     {"wins", wins}, {"best_map", bestMap}, {"skipped", skipped}, {"recent", recentRuns}}) +
           "\n";
  }

  // Reads a summary written by Text(); false when it is not one, or its figures cannot all be true.
  bool Parse(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    int64_t version = 0;
    if (!j.is_object() || !Integer(j, "version", kSummaryVersion, kSummaryVersion, version)) return false;
    auto bytes = j.find("history_bytes");
    auto chk = j.find("check");
    auto list = j.find("recent");
    if (bytes == j.end() || !bytes->is_number_unsigned() || chk == j.end() || !chk->is_string() ||
        chk->get_ref<const std::string&>().size() != 16 || list == j.end() || !list->is_array() ||
        !Integer(j, "runs", 0, INT_MAX, runs) || !Integer(j, "wins", 0, runs, wins) ||
        !Integer(j, "best_map", 0, kLastMap, bestMap) || !Integer(j, "skipped", 0, INT64_MAX, skipped))
      return false;
    covers = bytes->get<uint64_t>();
    check = *chk;
    // Each run and skipped line took a byte at least; the list is the last min(runs, 20).
    if (static_cast<uint64_t>(runs) + static_cast<uint64_t>(skipped) > covers ||
        list->size() != static_cast<size_t>(std::min<int64_t>(runs, kRecentRuns)))
      return false;
    int64_t endings = 0;
    for (const json& item : *list) {
      RunRecord run;
      if (!FromJson(item, run) || !Plausible(run) || run.maps > bestMap) return false;
      if (run.outcome == "ending") ++endings;
      recent.push_back(std::move(run));
    }
    return endings <= wins && static_cast<int64_t>(recent.size()) - endings <= runs - wins;
  }

  HistorySummary Shown() const {
    auto clamp = [](int64_t v) { return static_cast<int>(std::min<int64_t>(v, INT_MAX)); };
    return {{clamp(runs), clamp(wins), clamp(bestMap)}, {recent.begin(), recent.end()}};
  }
};

void SayBadLines(int64_t bad, const fs::path& path) {
  if (bad > 0)
    std::fprintf(stderr, "fateroll: %lld unreadable or out-of-range line(s) in %s skipped\n", static_cast<long long>(bad),
                 path.c_str());
}

// The summary read, brought up to date with the history and written back when it moved on.
HistorySummary Refresh(const fs::path& folder) {
  const fs::path historyPath = folder / kHistoryFileName;
  HistoryFile file(historyPath);
  if (!file.open()) return {};
  const fs::path summaryPath = folder / kHistorySummaryName;
  Summary s;
  bool kept = false;  // the file on disk is a summary that matches this history
  eng::ReadResult read = eng::ReadRegularFile(summaryPath, kLargestSummary);
  if (read.ok()) {
    if (!s.Parse(read.bytes)) SayOnce(summaryPath.string() + " is damaged; made again from the history");
    else kept = s.covers <= file.size() && file.CheckAt(s.covers) == s.check;  // else the history was cut or replaced
    if (!kept) s = Summary{};
  } else if (read.status != eng::ReadResult::Status::Absent) {
    SayOnce(summaryPath.string() + " " + read.Describe() + "; made again from the history");
  }
  const bool fileThere = read.status != eng::ReadResult::Status::Absent;
  const uint64_t before = s.covers;
  SayBadLines(s.FoldFrom(file), historyPath);
  if (s.covers != before || (!kept && fileThere)) {
    std::string why;
    if (!eng::WriteFileAtomically(summaryPath, s.Text(), &why))
      SayOnce("cannot write " + summaryPath.string() + " (" + why + "); the history is read whole at every title");
  }
  return s.Shown();
}

}  // namespace

bool Plausible(const RunRecord& run) {
  auto isDate = [](const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (size_t i = 0; i < d.size(); ++i)
      if (i != 4 && i != 7 && (d[i] < '0' || d[i] > '9')) return false;
    return true;
  };
  if (!isDate(run.date) || (run.outcome != "ending" && run.outcome != "gameover")) return false;
  if (run.maps < 0 || run.maps > kLastMap || run.battlesWon < 0 || run.battlesWon > kMostBattles) return false;
  if (run.party.size() > kMostMembers) return false;
  return std::all_of(run.party.begin(), run.party.end(),
                     [](const std::string& m) { return !m.empty() && m.size() <= kLongestName; });
}

RunRecord RecordFromReport(const nlohmann::json& report, uint64_t seed, std::string outcome, std::string date) {
  RunRecord run;
  run.date = std::move(date);
  run.seed = seed;
  run.outcome = std::move(outcome);
  // Takes the highest level rather than the last entry, and passes over entries without a
  // whole-number level; with none, maps stays 0.
  if (report.contains("maps") && report["maps"].is_array())
    for (const auto& m : report["maps"])
      if (m.contains("level") && m["level"].is_number_integer()) run.maps = std::max(run.maps, m["level"].get<int>());
  // A run that reached the ending has level 9 in its report and is recorded as 8.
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

bool AppendRun(const fs::path& folder, const RunRecord& run) {
  const fs::path path = folder / kHistoryFileName;
  std::string why;
  if (!eng::AppendLine(path, Dump(ToJson(run)), &why)) {
    std::fprintf(stderr, "fateroll: cannot add the run to %s (%s)\n", path.c_str(), why.c_str());
    return false;
  }
  Refresh(folder);
  return true;
}

HistorySummary ReadHistory(const fs::path& folder) { return Refresh(folder); }

std::vector<RunRecord> LoadRuns(const fs::path& folder) {
  std::vector<RunRecord> runs;
  const fs::path path = folder / kHistoryFileName;
  HistoryFile file(path);
  if (!file.open()) return runs;
  int64_t bad = 0;
  file.Lines(0, [&](std::string_view line, bool tooLong) {
    RunRecord run;
    if (!tooLong && line.empty()) return;
    if (!tooLong && ParseLine(line, run)) runs.push_back(std::move(run));
    else ++bad;
  });
  SayBadLines(bad, path);
  return runs;
}

RunTotals Totals(const std::vector<RunRecord>& runs) {
  RunTotals t;
  for (const RunRecord& r : runs) {
    ++t.runs;
    if (r.outcome == "ending") ++t.wins;
    // Lost runs count here as well: a "gameover" on map 6 beats an "ending" recorded with a lower
    // map.
    t.bestMap = std::max(t.bestMap, r.maps);
  }
  return t;
}

void RecordRunEnd(const std::string& outcome) {
  eng::App& app = eng::App::current();
  // No map built in this process: nobody played here (the ending opened by --scene 2).
  const nlohmann::json& report = app.report();
  if (!report.contains("maps") || report["maps"].empty()) return;
  // The result is ignored: if the line can't be written, AppendRun reports it on stderr and the
  // end of the run goes on.
  AppendRun(app.save().folder(), RecordFromReport(app.report(), app.seed(), outcome, Today()));
}
