#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TypingText.h"

namespace {

using eng::TypingText;

// Splits text at every boundary the typing effect may show.
std::vector<std::string> Characters(std::string_view s) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < s.size();) {
    size_t end = TypingText::NextBoundary(s, pos);
    EXPECT_GT(end, pos);
    out.emplace_back(s.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

TEST(TypingText, CutsMixedChineseAndEnglishIntoWholeCharacters) {
  auto chars = Characters("Hi 你好，世界!");
  std::vector<std::string> expected{"H", "i", " ", "你", "好", "，", "世", "界", "!"};
  EXPECT_EQ(chars, expected);
  EXPECT_EQ(TypingText::CharacterCount("Hi 你好，世界!"), 9u);
  EXPECT_EQ(TypingText::PrefixBytes("Hi 你好", 4), 6u);
  EXPECT_EQ(TypingText::PrefixBytes("Hi 你好", 99), 9u);
  EXPECT_EQ(TypingText::PrefixBytes("", 3), 0u);
}

TEST(TypingText, KeepsEmojiSequencesAndMarksWithTheirCharacter) {
  struct Case {
    const char* text;
    size_t characters;
  };
  const Case cases[] = {
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x", 2},  // family (joined), x
      {"\xE2\x9D\xA4\xEF\xB8\x8F!", 2},                      // heart + emoji-style selector, !
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},               // thumbs up, skin tone
      {"\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", 2},  // two flags
      {"e\xCC\x81t\xC3\xA9", 3},                             // e + combining acute, t, precomposed é
      {"1\xEF\xB8\x8F\xE2\x83\xA3", 1},                      // keycap one
  };
  for (const auto& c : cases) EXPECT_EQ(TypingText::CharacterCount(c.text), c.characters) << c.text;
}

TEST(TypingText, MalformedBytesCountOneEachAndNeverSwallowWhatFollows) {
  // A lone continuation byte, a truncated three-byte sequence, a bad lead byte.
  std::string bad = "a\x80" "b\xE4\xBD" "c\xFF好";
  auto chars = Characters(bad);
  std::vector<std::string> expected{"a", "\x80", "b", "\xE4", "\xBD", "c", "\xFF", "好"};
  EXPECT_EQ(chars, expected);
  // A sequence cut off by the end of the text.
  EXPECT_EQ(TypingText::CharacterCount("\xF0\x9F"), 2u);
}

TEST(TypingText, CommonPrefixComparesWholeCharacters) {
  EXPECT_EQ(TypingText::CommonPrefixCharacters("你好世界", "你好"), 2u);
  // 好 (E5 A5 BD) and 她 (E5 A5 B9) share two bytes but are different characters.
  EXPECT_EQ(TypingText::CommonPrefixCharacters("你好", "你她"), 1u);
  // A base letter is not the same character as that letter with a mark on it.
  EXPECT_EQ(TypingText::CommonPrefixCharacters("e", "e\xCC\x81"), 0u);
  EXPECT_EQ(TypingText::CommonPrefixCharacters("", "abc"), 0u);
}

}  // namespace
