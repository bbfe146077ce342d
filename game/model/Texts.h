#pragma once
// Every text a player reads, by key, in every language: data/lang/<tag>.json, one flat JSON
// object per language ("title.new_game": "New game"). A text may hold placeholders, "{name}",
// filled when it is shown; the "*" of a character's description is the description's own
// number mark and is filled by FillDescription. Loaded whole at start and checked: every
// language has exactly the keys of English, each key with the same placeholders.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/model/Language.h"

namespace texts {

// The folder of the catalogues that ships with the game.
std::filesystem::path DefaultFolder();

// Reads and checks every language's catalogue in `folder`. On a fault, returns false and sets
// `error` to one line naming the file, the key and the language.
bool Load(const std::filesystem::path& folder, std::string& error);
// The catalogues of this run; main loads them before the first scene, and a first lookup
// without them loads the shipped ones (tests, tools), exiting with 2 on a fault.
void EnsureLoaded();

// The text of `key`; a key the catalogues lack (a mistake of the code) shows as "[key]" and is
// said once on stderr.
const std::string& Say(Lang lang, std::string_view key);
// With its placeholders filled: {"map", "3"} puts "3" for every "{map}".
std::string Say(Lang lang, std::string_view key,
                std::initializer_list<std::pair<std::string_view, std::string>> values);
// The text of `key` as a player pointing with a finger (`touch`) or a mouse reads it: a touch
// screen's own words, `key` + ".touch" ("Tap to continue"), where the catalogues have them.
const std::string& SayFor(Lang lang, std::string_view key, bool touch);
// Whether the catalogues hold `key` (every language does, once loaded).
bool Has(std::string_view key);
// Every key, sorted; every language's texts, for tests that check all of them.
std::vector<std::string> Keys();

// The placeholder names of a text, in order of appearance; false on a broken one (a "{" without
// its "}", a "}" alone, a name that is not letters, digits and "_").
bool Placeholders(std::string_view text, std::vector<std::string>& names);

}  // namespace texts
