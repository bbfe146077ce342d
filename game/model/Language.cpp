/*
 * Chooses Chinese or English: an explicit "zh" or "en" decides, otherwise LANG does, so
 * zh_CN.UTF-8 gives Chinese and an unset LANG English.
 */
#include "game/model/Language.h"

#include <cstdlib>

#include "engine/app/App.h"

bool ChineseFor(std::string_view lang, const char* envLang) {
  if (lang == "zh") return true;
  if (lang == "en") return false;
  return envLang && std::string_view(envLang).starts_with("zh");
}

bool ChineseFromOptions() {
  const std::string& lang = eng::App::exists() ? eng::App::current().options().lang : std::string();
  return ChineseFor(lang, std::getenv("LANG"));
}
