#pragma once
// Which language the game speaks: English, Simplified or Traditional Chinese. Chosen by
// --lang, else the settings, else the locale (LC_ALL, LC_MESSAGES, LANG in that order).
#include <optional>
#include <string_view>

enum class Lang : int { en, zhHans, zhHant };  // a new one: its tag, its locales, the settings' row
inline constexpr int kLangCount = static_cast<int>(Lang::zhHant) + 1;
inline constexpr Lang kLangs[kLangCount] = {Lang::en, Lang::zhHans, Lang::zhHant};

// Both Chinese scripts are Chinese: what GameManager.isChinese means.
constexpr bool IsChinese(Lang lang) { return lang != Lang::en; }

// The language's tag, which names its text catalogue: "en", "zh-Hans", "zh-Hant".
std::string_view Tag(Lang lang);
// What the settings file and the run report keep: "en", "zh" (Simplified, as files written
// before Traditional existed say it) and "zh-Hant".
std::string_view StoredName(Lang lang);
// What --lang and the settings accept: "en", "zh", "zh-Hans", "zh-Hant"; none for anything else.
std::optional<Lang> LangNamed(std::string_view name);

// A locale name such as "zh_TW.UTF-8": zh_TW, zh_HK and zh_MO read Traditional, any other zh
// Simplified, anything else (or nothing) English.
Lang LangOfLocale(std::string_view locale);
// The locale this process runs in, by the POSIX order of the variables.
std::string_view ProcessLocale();

// `name` when it names a language (the option or the setting), else the locale's.
Lang LangFor(std::string_view name, std::string_view locale);
// For the running app: its --lang option (or the setting that filled it) and this process's locale.
Lang LangFromOptions();
