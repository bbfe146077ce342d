#pragma once
// Cutting UTF-8 text into the characters a typing effect reveals one at a time. A character is
// one code point together with what draws as part of it: combining marks, variation selectors,
// emoji skin tones, code points joined by a zero-width joiner, and the second half of a flag.
// A cut never falls inside a multi-byte sequence; malformed bytes count as one character each,
// so bad text still types without ever splitting further.
#include <cstddef>
#include <string_view>

namespace eng {

class TypingText {
 public:
  // Byte offset just past the character that starts at `pos` (pos < text.size()).
  static size_t NextBoundary(std::string_view text, size_t pos);
  static size_t CharacterCount(std::string_view text);
  // Bytes taken by the first `characters` characters (all of the text if it has fewer).
  static size_t PrefixBytes(std::string_view text, size_t characters);
  // The number of leading characters `a` and `b` share, compared whole.
  static size_t CommonPrefixCharacters(std::string_view a, std::string_view b);
};

}  // namespace eng
