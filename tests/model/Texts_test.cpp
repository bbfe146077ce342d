/*
 * Loads small catalogues from scratch folders to check filling and refusal, then goes through the
 * shipped ones for missing glyphs and touch wording. The loaded texts are shared by the whole
 * program, so the test that loads its own set successfully has to load the shipped set again at
 * its end. Later tests look up shipped keys and would otherwise find only the two sample ones.
 */
#include "game/model/Texts.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>
#include <map>

#include "engine/render/Fonts.h"
#include "support/ScratchFolder.h"

namespace {

using Files = std::map<std::string, std::string>;  // language tag -> file contents

// A set without faults: the three files have the same keys, and each key has the same placeholders
// in every language. The fault cases below break one of these rules, or the JSON itself, in one
// file.
const Files kGood = {
    {"en", R"({"a.title": "Map {map} of {maps}", "b.plain": "Deal * damage"})"},
    {"zh-Hans", R"({"a.title": "第 {map} 张地图,共 {maps}", "b.plain": "造成*点伤害"})"},
    {"zh-Hant", R"({"a.title": "第 {map} 張地圖,共 {maps}", "b.plain": "造成*點傷害"})"},
};

void Write(const std::filesystem::path& folder, const Files& files) {
  for (const auto& [tag, text] : files) std::ofstream(folder / (tag + ".json"), std::ios::binary) << text;
}

TEST(Texts, GoodCataloguesLoadAndFillTheirPlaceholders) {
  ScratchFolder dir;
  Write(dir.path(), kGood);
  std::string error;
  ASSERT_TRUE(texts::Load(dir.path(), error)) << error;
  EXPECT_EQ(texts::Say(Lang::zhHant, "a.title", {{"map", "3"}, {"maps", "8"}}), "第 3 張地圖,共 8");
  EXPECT_EQ(texts::Say(Lang::en, "a.title", {{"maps", "8"}}), "Map {map} of 8") << "an unfilled placeholder stays";
  EXPECT_EQ(texts::Say(Lang::zhHans, "b.plain"), "造成*点伤害") << "the description's own * is not a placeholder";
  // An unknown key comes back in brackets, so a missing text can be seen and named.
  EXPECT_EQ(texts::Say(Lang::en, "no.such.key"), "[no.such.key]");
  EXPECT_EQ(texts::Keys(), (std::vector<std::string>{"a.title", "b.plain"}));

  // The shipped catalogues again, for every other test of this program.
  ASSERT_TRUE(texts::Load(texts::DefaultFolder(), error)) << error;
}

TEST(Texts, EveryFaultNamesTheFileTheKeyAndTheLanguage) {
  // One file of the good set replaced, and the pieces the error must contain. Checking pieces
  // leaves the rest of the wording free to change.
  struct Case {
    const char* name;
    const char* tag;   // the file changed
    const char* text;  // its new contents
    std::vector<std::string> said;  // what the one line must hold
  };
  // An empty text is no fault in itself: "b.plain" is empty in several cases, yet the error must
  // name another key. The case that is not UTF-8 uses an ordinary literal because a raw string
  // would not turn \xff into a byte.
  const Case cases[] = {
      {"missing key", "zh-Hant", R"({"a.title": "第 {map} 張地圖,共 {maps}"})", {"zh-Hant.json", "\"b.plain\"", "(zh-Hant)", "missing"}},
      {"unknown key", "zh-Hans", R"({"a.title": "{map}{maps}", "b.plain": "", "c.extra": ""})", {"zh-Hans.json", "\"c.extra\"", "(zh-Hans)"}},
      {"broken placeholder", "en", R"({"a.title": "Map {map of {maps}", "b.plain": ""})", {"en.json", "\"a.title\"", "(en)", "placeholder"}},
      {"lone brace", "zh-Hans", R"({"a.title": "{map}{maps}}", "b.plain": ""})", {"zh-Hans.json", "\"a.title\"", "placeholder"}},
      {"other placeholders", "zh-Hant", R"({"a.title": "{map}{hp}", "b.plain": ""})", {"zh-Hant.json", "\"a.title\"", "{hp}", "{maps}"}},
      {"not a text", "en", R"({"a.title": "{map}{maps}", "b.plain": 3})", {"en.json", "\"b.plain\"", "(en)"}},
      {"not JSON", "zh-Hant", R"({"a.title": )", {"zh-Hant.json", "(zh-Hant)", "JSON"}},
      {"not UTF-8", "zh-Hans", "{\"a.title\": \"\xff{map}{maps}\", \"b.plain\": \"\"}", {"zh-Hans.json", "(zh-Hans)"}},
      {"not an object", "en", R"(["a.title"])", {"en.json", "(en)"}},
      {"a bad key", "en", R"({"a title": "", "b.plain": ""})", {"en.json", "\"a title\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder dir;
    // Starts from a copy of the good set, so the changed file is the only possible source of the
    // error.
    Files files = kGood;
    files[c.tag] = c.text;
    Write(dir.path(), files);
    std::string error;
    EXPECT_FALSE(texts::Load(dir.path(), error));
    // The error must stay on one line, even where it comes from broken JSON.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    for (const std::string& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << error << " lacks " << part;
  }
  ScratchFolder empty;
  std::string error;
  EXPECT_FALSE(texts::Load(empty.path(), error));
  EXPECT_NE(error.find("en.json"), std::string::npos) << error;
  // A failed load keeps what was loaded before.
  EXPECT_EQ(texts::Say(Lang::en, "language.en"), "English");
}

// The code points of UTF-8 text (the catalogues are checked to be UTF-8 when loaded).
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  // The loop has no step of its own: i moves on by the length of each sequence.
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The first byte gives the length of the sequence: below 0x80 it is one byte, below 0xE0 two,
    // below 0xF0 three, otherwise four.
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Strips the length marks from the first byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    // Each further byte adds its low six bits. For 第, bytes E7 AC AC, the value goes 0x7, 0x1EC,
    // 0x7B2C. The bound on i + k stops at the end of the text if a sequence is cut short.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

TEST(Texts, EveryTextOfEveryLanguageHasItsGlyphsInTheGamesFont) {
  texts::EnsureLoaded();
  TTF_Font* font = eng::Fonts::Text(24);
  ASSERT_NE(font, nullptr);
  for (const std::string& key : texts::Keys())
    for (Lang lang : kLangs) {
      const std::string& text = texts::Say(lang, key);
      for (char32_t cp : CodePoints(text)) {
        // A line break is layout, not a character to draw, so the font need not have it.
        if (cp == U'\n') continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
            << "U+" << std::hex << static_cast<unsigned>(cp) << " of \"" << key << "\" (" << Tag(lang) << "): " << text;
      }
    }
}

}  // namespace

namespace {

// A touch screen's words stand beside the words for a mouse: each names a text that has them,
// and a key without them reads the same for a finger.
TEST(Texts, TouchScreensReadTheirOwnWordsWhereTheCataloguesHaveThem) {
  texts::EnsureLoaded();
  // Counted so that the loop cannot pass just because it found no such key.
  int touchKeys = 0;
  for (const std::string& key : texts::Keys()) {
    const std::string_view suffix = ".touch";
    // The length test comes first because the subtraction after it is unsigned and would wrap for
    // a short key. It also skips a key that is nothing but the suffix. From "tutorial.next.touch",
    // 19 characters, the first 13 are left: "tutorial.next".
    if (key.size() <= suffix.size() || key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    ++touchKeys;
    EXPECT_TRUE(texts::Has(key.substr(0, key.size() - suffix.size()))) << key << " stands beside no text";
  }
  EXPECT_GT(touchKeys, 0);
  EXPECT_EQ(texts::SayFor(Lang::en, "tutorial.next", true), "Tap to continue");
  EXPECT_EQ(texts::SayFor(Lang::en, "tutorial.next", false), "Click to continue");
  // Compared with Say and not with a fixed text, so new wording in the catalogue does not break
  // it.
  EXPECT_EQ(texts::SayFor(Lang::en, "title.new_game", true), texts::Say(Lang::en, "title.new_game"));
}

}  // namespace
