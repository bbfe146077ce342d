/*
 * Reads one JSON catalogue per language, checks them against English and answers lookups by key.
 * Load parses each file into a sorted map, compares keys and placeholders, then packs the texts
 * into one column per language with a shared key index. The lookups call EnsureLoaded first, so
 * they work whether or not Load was called before. The loaded tables are shared by the whole
 * process, and a later successful Load replaces them, which ends the life of references that Say
 * returned from the old ones.
 */
#include "game/model/Texts.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "game/model/GameData.h"

#include "engine/save/FileIo.h"

namespace texts {

namespace {

constexpr std::size_t kMaxCatalogueBytes = 4u << 20;  // a catalogue is some 15 KiB

// A key's row is the same in each language, so one index serves them all. std::less<> lets a
// string_view be looked up without building a std::string.
struct Catalogues {
  std::map<std::string, int, std::less<>> index;  // key -> row
  std::vector<std::string> byLang[kLangCount];     // row -> text
};

// Null until a Load succeeds; a failed Load leaves it and the tables it points to as they were.
Catalogues* gLoaded = nullptr;

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

bool ValidKey(std::string_view key) {
  if (key.empty() || key.front() == '.' || key.back() == '.') return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-'))
      return false;
  return true;
}

// One language's file as key -> text; `error` names the file and the key.
bool ReadCatalogue(const std::filesystem::path& file, Lang lang, std::map<std::string, std::string>& out,
                   std::string& error) {
  const std::string where = file.string() + ": ";
  const std::string tag = " (" + std::string(Tag(lang)) + ")";
  const eng::ReadResult read = eng::ReadRegularFile(file, kMaxCatalogueBytes, eng::FollowLinks::Yes);
  if (read.status == eng::ReadResult::Status::Absent || read.status == eng::ReadResult::Status::NotRegular) {
    error = where + "missing or not a file" + tag;
    return false;
  }
  if (!read.ok()) {
    error = where + read.Describe() + tag;
    return false;
  }
  const std::string& text = read.bytes;
  if (text.find('\0') != std::string::npos) {
    error = where + "a NUL byte (the file is damaged)" + tag;
    return false;
  }
  // The false turns exceptions off: a parse failure comes back as a discarded value, tested next.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = where + "not valid JSON (or not UTF-8)" + tag;
    return false;
  }
  if (!root.is_object()) {
    error = where + "must be one object of key: text" + tag;
    return false;
  }
  for (const auto& [key, value] : root.items()) {
    if (!ValidKey(key)) {
      error = where + Quoted(key) + tag + ": not a key (letters, digits, '_', '-' and '.')";
      return false;
    }
    if (!value.is_string()) {
      error = where + Quoted(key) + tag + ": must be a text";
      return false;
    }
    std::vector<std::string> names;
    if (!Placeholders(value.get_ref<const std::string&>(), names)) {
      error = where + Quoted(key) + tag + ": a broken placeholder (write {name})";
      return false;
    }
    out[key] = value.get<std::string>();
  }
  return true;
}

// For error messages: the set sorts the names and drops repeats, so map, n, map gives "{map},
// {n}".
std::string NamesOf(const std::vector<std::string>& names) {
  std::set<std::string> set(names.begin(), names.end());
  std::string out;
  for (const std::string& n : set) out += (out.empty() ? "{" : ", {") + n + "}";
  return out.empty() ? "none" : out;
}

}  // namespace

// "Map {map} of {n}" gives map and n; a name used twice is listed twice. "{}" is refused as an
// empty name, and "{a{b}" because its name would be "a{b". After a false, names may hold those
// found before the fault.
bool Placeholders(std::string_view text, std::vector<std::string>& names) {
  names.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') return false;
    if (text[i] != '{') continue;
    const size_t end = text.find('}', i + 1);
    if (end == std::string_view::npos || end == i + 1) return false;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    for (char c : name)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    names.emplace_back(name);
    // Going on from the closing brace means that a '}' met at the top of the loop has no opener.
    i = end;
  }
  return true;
}

std::filesystem::path DefaultFolder() { return std::filesystem::path(DefaultGameDataPath()).parent_path() / "lang"; }

bool Load(const std::filesystem::path& folder, std::string& error) {
  std::map<std::string, std::string> read[kLangCount];
  for (Lang lang : kLangs)
    if (!ReadCatalogue(folder / (std::string(Tag(lang)) + ".json"), lang, read[ToInt(lang)], error)) return false;

  // English names the keys; every other language has exactly those, with the same placeholders.
  const auto& reference = read[ToInt(Lang::en)];
  for (Lang lang : kLangs) {
    const auto& texts = read[ToInt(lang)];
    const std::string file = (folder / (std::string(Tag(lang)) + ".json")).string() + ": ";
    const std::string tag = " (" + std::string(Tag(lang)) + ")";
    for (const auto& [key, text] : reference) {
      auto it = texts.find(key);
      if (it == texts.end()) {
        error = file + Quoted(key) + tag + ": missing";
        return false;
      }
      std::vector<std::string> want, have;
      // The results can be ignored: ReadCatalogue has already refused texts with broken
      // placeholders.
      Placeholders(text, want);
      Placeholders(it->second, have);
      // Compared as sets, so a translation may reorder or repeat placeholders but not add or drop
      // one.
      if (std::set(want.begin(), want.end()) != std::set(have.begin(), have.end())) {
        error = file + Quoted(key) + tag + ": placeholders " + NamesOf(have) + " where English has " + NamesOf(want);
        return false;
      }
    }
    for (const auto& [key, text] : texts)
      if (!reference.contains(key)) {
        error = file + Quoted(key) + tag + ": not a key of the game (English lacks it)";
        return false;
      }
  }

  static Catalogues held;
  Catalogues loaded;
  // Both key checks have passed, so each language's map walks the same keys in the same order.
  // With the keys "a" and "b", "b" gets row 1 and its text is entry 1 of each column.
  int row = 0;
  for (const auto& [key, text] : reference) loaded.index.emplace(key, row++);
  for (Lang lang : kLangs) {
    auto& column = loaded.byLang[ToInt(lang)];
    column.reserve(reference.size());
    for (const auto& [key, text] : read[ToInt(lang)]) column.push_back(text);  // same sorted order
  }
  // Replaced only after every check has passed.
  held = std::move(loaded);
  gLoaded = &held;
  return true;
}

void EnsureLoaded() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Keeps catalogues that an explicit Load has already put in place.
    if (gLoaded) return;
    std::string error;
    if (!Load(DefaultFolder(), error)) {
      std::fprintf(stderr, "fateroll: %s\n", error.c_str());
      std::exit(2);
    }
  });
}

const std::string& Say(Lang lang, std::string_view key) {
  EnsureLoaded();
  auto it = gLoaded->index.find(key);
  if (it == gLoaded->index.end()) {
    static std::mutex mutex;
    // Map nodes don't move when others are added, so the returned reference stays valid; the lock
    // covers lookups from several threads.
    static std::map<std::string, std::string, std::less<>> unknown;
    std::lock_guard lock(mutex);
    auto [shown, added] = unknown.try_emplace(std::string(key), "[" + std::string(key) + "]");
    if (added) std::fprintf(stderr, "fateroll: no text has the key \"%.*s\"\n", static_cast<int>(key.size()), key.data());
    return shown->second;
  }
  // A language value out of range reads the English column.
  const int l = ToInt(lang) >= 0 && ToInt(lang) < kLangCount ? ToInt(lang) : ToInt(Lang::en);
  return gLoaded->byLang[l][static_cast<size_t>(it->second)];
}

std::string Say(Lang lang, std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> values) {
  const std::string& text = Say(lang, key);
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // npos stands both for an ordinary character and for a '{' that is never closed; either is
    // copied as it is.
    const size_t end = text[i] == '{' ? text.find('}', i) : std::string::npos;
    if (end == std::string::npos) {
      out += text[i];
      continue;
    }
    const std::string_view name(text.data() + i + 1, end - i - 1);
    bool filled = false;
    // The first pair with the name wins. Its value is appended without being scanned, so braces
    // inside a value are shown literally.
    for (const auto& [n, v] : values)
      if (n == name) {
        out += v;
        filled = true;
        break;
      }
    // A placeholder that was given no value stays visible, braces included.
    if (!filled) out.append(text, i, end - i + 1);
    i = end;
  }
  return out;
}

const std::string& SayFor(Lang lang, std::string_view key, bool touch) {
  if (touch) {
    const std::string touchKey = std::string(key) + ".touch";
    // Asked first because Say would show "[key.touch]" and report it on stderr.
    if (Has(touchKey)) return Say(lang, touchKey);
  }
  return Say(lang, key);
}

bool Has(std::string_view key) {
  EnsureLoaded();
  return gLoaded->index.find(key) != gLoaded->index.end();
}

std::vector<std::string> Keys() {
  EnsureLoaded();
  std::vector<std::string> keys;
  keys.reserve(gLoaded->index.size());
  for (const auto& [key, row] : gLoaded->index) keys.push_back(key);
  return keys;
}

}  // namespace texts
