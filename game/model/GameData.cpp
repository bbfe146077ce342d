/*
 * Reads the game's settings from a JSON file, checks them strictly and keeps the one set the whole
 * program uses. The first call of Data finds the path, loads the file and parses it, unless
 * SetData has already supplied values. Parsing fills a local GameData and hands it over only when
 * every check has passed, so a caller never sees half-read settings. The levels are read before
 * the map and boss tables, because those refer to levels by index.
 */
#include "game/model/GameData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/save/FileIo.h"

namespace {

constexpr std::size_t kMaxGameDataBytes = 4u << 20;  // the shipped file is some 7 KiB

using json = nlohmann::json;

// Keeps the first error and lets parsing run on: a reader that fails records why and returns an
// empty result, so callers just skip the value. ParseGameData then needs only one look at `error`
// at the end.
struct Checker {
  std::string error;

  bool Fail(const std::string& path, const std::string& why) {
    // Later failures are often consequences of the first, so they do not overwrite it.
    if (error.empty()) error = path + ": " + why;
    return false;
  }
  // The pointer leads into `obj` itself and is good only while the parsed document lives.
  const json* Field(const json& obj, const std::string& path, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      Fail(path + "." + key, "missing");
      return nullptr;
    }
    return &*it;
  }
  // Both bounds are inclusive. A number written as 5.0 is refused, because JSON parsing makes it a
  // float.
  std::optional<int> Int(const json& obj, const std::string& path, const char* key, int lo, int hi) {
    const json* v = Field(obj, path, key);
    if (!v) return std::nullopt;
    std::string p = path + "." + key;
    if (!v->is_number_integer()) {
      Fail(p, "must be an integer, not " + v->dump());
      return std::nullopt;
    }
    // The range is checked at full width before narrowing; cast to int first, 4294967296 would
    // turn into 0 and could pass.
    long long n = v->get<long long>();
    if (n < lo || n > hi) {
      Fail(p, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + std::to_string(n));
      return std::nullopt;
    }
    return static_cast<int>(n);
  }
  // Only the first `count` identities are tried, so the same name can be valid for an enemy and
  // refused for a party member. The match is exact, including case.
  std::optional<enum_cha> Cha(const json& obj, const std::string& path, int count) {
    const json* v = Field(obj, path, "cha");
    if (!v) return std::nullopt;
    if (v->is_string()) {
      std::string s = v->get<std::string>();
      for (int i = 0; i < count; ++i)
        if (Name(static_cast<enum_cha>(i)) == s) return static_cast<enum_cha>(i);
    }
    Fail(path + ".cha", "is not a character name: " + v->dump());
    return std::nullopt;
  }
  // An empty list passes; callers that need elements check the size themselves.
  const json* Array(const json& obj, const std::string& path, const char* key) {
    const json* v = Field(obj, path, key);
    if (v && !v->is_array()) {
      Fail(path + "." + key, "must be a list");
      return nullptr;
    }
    return v;
  }
  // Reads every element of `list` with `each(element, elementPath)`; each must be an object.
  // Stops at the first error.
  template <class Each>
  void ForEachObject(const json& list, const std::string& path, Each each) {
    // An error recorded before the call, such as a wrong list size, also keeps this loop from
    // starting.
    for (size_t i = 0; i < list.size() && error.empty(); ++i) {
      std::string p = path + "[" + std::to_string(i) + "]";
      if (!list[i].is_object()) {
        Fail(p, "must be an object");
        return;
      }
      each(list[i], p);
    }
  }
};

// Null until the first Data or SetData; afterwards it points at a static object in one of those
// two functions.
GameData* gData = nullptr;

}  // namespace

// On failure `out` is left as it was and `error` names the place, as in "$.teamHp: missing".
bool ParseGameData(const std::string& text, GameData& out, std::string& error) {
  // The parser ends its input at a NUL byte: anything after one would be ignored unseen.
  if (auto nul = text.find('\0'); nul != std::string::npos) {
    error = "$: a NUL byte at offset " + std::to_string(nul) + " (the file is damaged)";
    return false;
  }
  // The false turns exceptions off, so bad syntax comes back as a discarded value.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "$: not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "$: must be an object";
    return false;
  }
  Checker c;
  GameData d;

  if (const json* members = c.Array(root, "$", "members")) {
    if (members->size() != 4) c.Fail("$.members", "must hold exactly 4 members");
    c.ForEachObject(*members, "$.members", [&](const json& m, const std::string& p) {
      auto cha = c.Cha(m, p, kPartyCharacterCount);
      auto atk = c.Int(m, p, "Attack", 0, kMaxAttack);
      // If either half is missing an error is already recorded, so skipping the member cannot go
      // unnoticed.
      if (cha && atk) d.members.push_back({*cha, *atk});
    });
  }
  if (auto v = c.Int(root, "$", "startingDice", 1, 7)) d.startingDice = *v;  // 8 would leave no room for treasure
  if (auto v = c.Int(root, "$", "teamHp", 1, kMaxTeamHp)) d.teamHp = *v;
  if (auto v = c.Int(root, "$", "deadDiceAmount", 1, kMaxDeadDiceAmount)) d.deadDiceAmount = *v;
  if (auto v = c.Int(root, "$", "exDice", 0, 1000)) d.exDice = *v;
  if (auto v = c.Int(root, "$", "noDiceDeltaTime", 0, 1000)) d.noDiceDeltaTime = *v;

  if (const json* levels = c.Array(root, "$", "levels")) {
    if (levels->empty()) c.Fail("$.levels", "must hold at least one level");
    c.ForEachObject(*levels, "$.levels", [&](const json& l, const std::string& p) {
      // A level's id is its position in the list: the first gets 0, the next 1. The map and boss
      // tables below use these numbers.
      LevelData level{static_cast<int>(d.levels.size()), 0, 0, {}};
      if (auto v = c.Int(l, p, "diceAmount", 0, 8)) level.diceAmount = *v;
      if (auto v = c.Int(l, p, "enemyHp", 1, 99999)) level.enemyHp = *v;
      if (const json* team = c.Array(l, p, "enemies")) {
        if (team->empty() || team->size() > 4) c.Fail(p + ".enemies", "must hold 1 to 4 enemies");
        c.ForEachObject(*team, p + ".enemies", [&](const json& e, const std::string& q) {
          auto cha = c.Cha(e, q, kCharacterCount);
          auto atk = c.Int(e, q, "Attack", 0, kMaxAttack);
          if (cha && atk) level.list_EnemyTeam.push_back({*cha, *atk});
        });
      }
      d.levels.push_back(std::move(level));
    });
  }

  const int levelCount = static_cast<int>(d.levels.size());
  // Needs the complete level list: with 12 levels it accepts 0 to 11. The -1 comes back only
  // together with a recorded error, so it never reaches `out`.
  auto levelId = [&](const json& v, const std::string& p) -> int {
    // The type test must come first, since get throws on a value that is not a number.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() >= levelCount) {
      c.Fail(p, "must be a level index from 0 to " + std::to_string(levelCount - 1) + ", not " + v.dump());
      return -1;
    }
    return v.get<int>();
  };

  // Ten entries let a map level from 1 to 9 serve directly as the index; entry 0 stays empty.
  d.mapLevels.assign(10, {});
  if (const json* maps = c.Field(root, "$", "mapLevels"); maps && c.error.empty()) {
    if (!maps->is_object()) c.Fail("$.mapLevels", "must be an object keyed by map level");
    for (int m = 1; m <= 9 && c.error.empty(); ++m) {
      std::string key = std::to_string(m), p = "$.mapLevels." + key;
      auto it = maps->find(key);
      if (it == maps->end()) { c.Fail(p, "missing (every map level 1 to 9 needs its battle levels)"); break; }
      if (!it->is_array() || it->empty()) { c.Fail(p, "must be a non-empty list of level indices"); break; }
      for (size_t k = 0; k < it->size() && c.error.empty(); ++k)
        d.mapLevels[m].push_back(levelId((*it)[k], p + "[" + std::to_string(k) + "]"));
    }
    // The loop above finds missing keys, this one finds surplus ones: "0" and "10" are both
    // refused.
    for (auto& [key, v] : maps->items())
      if (c.error.empty() && (key.size() != 1 || key[0] < '1' || key[0] > '9'))
        c.Fail("$.mapLevels." + key, "is not a map level (1 to 9)");
  }

  // Maps without an elite battle keep -1.
  d.bossLevels.assign(10, -1);
  if (const json* bosses = c.Field(root, "$", "bossLevels"); bosses && c.error.empty()) {
    if (!bosses->is_object()) c.Fail("$.bossLevels", "must be an object keyed by map level");
    for (int m : {2, 5, 8}) {
      if (!c.error.empty()) break;
      std::string key = std::to_string(m), p = "$.bossLevels." + key;
      auto it = bosses->find(key);
      if (it == bosses->end()) { c.Fail(p, "missing (maps 2, 5 and 8 end in an elite battle)"); break; }
      d.bossLevels[m] = levelId(*it, p);
    }
    for (auto& [key, v] : bosses->items())
      if (c.error.empty() && key != "2" && key != "5" && key != "8")
        c.Fail("$.bossLevels." + key, "only maps 2, 5 and 8 have an elite battle");
  }

  // A new setting must also be added to `known`, or every file that contains it is refused.
  for (auto& [key, v] : root.items()) {
    static const char* known[] = {"members", "startingDice", "teamHp", "deadDiceAmount", "exDice",
                                  "noDiceDeltaTime", "levels", "mapLevels", "bossLevels"};
    bool ok = false;
    for (const char* k : known) ok |= key == k;
    if (!ok && c.error.empty()) c.Fail("$." + key, "is not a known setting");
  }

  if (!c.error.empty()) {
    error = c.error;
    return false;
  }
  out = std::move(d);
  return true;
}

// Puts the path in front of whatever went wrong, so a parse error reads as file, then place in the
// file, then reason.
bool LoadGameData(const std::string& path, GameData& out, std::string& error) {
  // An installed copy may be a link into the package's own files: followed. A FIFO is not waited on.
  const eng::ReadResult read = eng::ReadRegularFile(path, kMaxGameDataBytes, eng::FollowLinks::Yes);
  if (read.status == eng::ReadResult::Status::NotRegular && read.kind == "a folder") {
    error = path + ": is a folder, not the data file";
    return false;
  }
  if (!read.ok()) {
    error = path + ": " + (read.status == eng::ReadResult::Status::Absent ? "cannot be read (it does not exist)" : read.Describe());
    return false;
  }
  if (!ParseGameData(read.bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

const DataLayout& BuiltLayout() {
  static const DataLayout layout{FATEROLL_BUILD_TREE, FATEROLL_SOURCE_DATA, FATEROLL_INSTALLED_DATA};
  return layout;
}

// An override that is neither null nor empty wins and is used as given. Next, a program sitting in
// the build tree gets the source data; any other gets `installed`, taken relative to the program's
// folder.
std::filesystem::path DataFolderFor(const std::filesystem::path& program, const char* overrideFolder,
                                    const DataLayout& layout) {
  if (overrideFolder && *overrideFolder) return overrideFolder;
  const std::filesystem::path folder = program.parent_path();
  std::error_code ec;
  // Compares the folders themselves, not their spelling, so a linked path matches too. With `ec`
  // passed, a folder that does not exist counts as no match and does not throw.
  if (!layout.buildTree.empty() && std::filesystem::equivalent(folder, layout.buildTree, ec)) return layout.sourceData;
  // From /opt/game/bin, an `installed` of ../share would give /opt/game/share.
  return (folder / layout.installed).lexically_normal();
}

std::string DefaultGameDataPath() {
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty program path makes the installed folder relative to the working directory.
  if (ec) program.clear();
  return (DataFolderFor(program, std::getenv("FATEROLL_DATA_DIR"), BuiltLayout()) / "game.json").string();
}

// Ends the process with status 2 when the file cannot be loaded, so callers always get usable data
// and need no error path.
const GameData& Data() {
  if (!gData) {
    // Tests and tools that did not load a file get the shipped data.
    static GameData loaded;
    std::string error;
    if (!LoadGameData(DefaultGameDataPath(), loaded, error)) {
      std::fprintf(stderr, "fateroll: %s\n", error.c_str());
      std::exit(2);
    }
    gData = &loaded;
  }
  return *gData;
}

// Takes the values as they are, without the checks of ParseGameData. A second call overwrites the
// same object, so references from an earlier Data call may show the new values, while copies such
// as MapController's exDice keep the old ones.
void SetData(GameData data) {
  static GameData held;
  held = std::move(data);
  gData = &held;
}
