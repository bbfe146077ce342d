#pragma once
// Which language the bilingual texts use: --lang zh|en, else the LANG environment variable.
#include <string_view>

// "zh" is Chinese, "en" English; empty: Chinese when `envLang` starts with "zh".
bool ChineseFor(std::string_view lang, const char* envLang);
// For the running app: its --lang option and this process's LANG.
bool ChineseFromOptions();
