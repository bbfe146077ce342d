/*
 * Settles the game's language and converts between its enum value, its catalogue tag and its
 * stored name. LangFromOptions takes the --lang value and the process locale to LangFor, where a
 * recognised name wins and anything else falls back to the locale.
 */
#include "game/model/Language.h"

#include <cstdlib>

#include "engine/app/App.h"
#include "game/model/Settings.h"

std::string_view Tag(Lang lang) {
  switch (lang) {
    case Lang::en: return "en";
    case Lang::zhHans: return "zh-Hans";
    case Lang::zhHant: return "zh-Hant";
  }
  return "en";
}

std::string_view StoredName(Lang lang) { return lang == Lang::zhHans ? "zh" : Tag(lang); }

std::optional<Lang> LangNamed(std::string_view name) {
  if (name == "en") return Lang::en;
  if (name == "zh" || name == "zh-Hans") return Lang::zhHans;
  if (name == "zh-Hant") return Lang::zhHant;
  return std::nullopt;
}

Lang LangOfLocale(std::string_view locale) {
  if (!locale.starts_with("zh")) return Lang::en;
  // Both separators are listed, so "zh_TW.UTF-8" and "zh-TW" give Traditional, while "zh_CN.UTF-8"
  // matches none and drops to Simplified.
  for (std::string_view region : {"zh_TW", "zh_HK", "zh_MO", "zh-TW", "zh-HK", "zh-MO"})
    if (locale.starts_with(region)) return Lang::zhHant;
  return Lang::zhHans;
}

std::string_view ProcessLocale() {
  // A variable set to nothing counts as unset, so an empty LC_ALL still lets LANG decide.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

Lang LangFor(std::string_view name, std::string_view locale) {
  if (std::optional<Lang> named = LangNamed(name)) return *named;
  return LangOfLocale(locale);
}

Lang LangFromOptions() {
  // Without an app the name is empty, which leaves the choice to the locale.
  const std::string& lang = eng::App::exists() ? eng::App::current().options().Value(kLangOption) : std::string();
  return LangFor(lang, ProcessLocale());
}
