#include "engine/tween/TypingText.h"

#include <cassert>
#include <cstdint>

namespace eng {

namespace {

struct CodePoint {
  uint32_t value;  // 0xFFFD for a malformed sequence
  size_t bytes;
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one code point; a bad lead byte or a truncated sequence takes one byte, so every byte
// of the text belongs to exactly one code point.
CodePoint Decode(std::string_view s, size_t pos) {
  auto lead = static_cast<unsigned char>(s[pos]);
  size_t len;
  uint32_t v;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) { len = 2; v = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { len = 3; v = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { len = 4; v = lead & 0x07; }
  else return {0xFFFD, 1};
  if (pos + len > s.size()) return {0xFFFD, 1};
  for (size_t i = 1; i < len; ++i) {
    auto c = static_cast<unsigned char>(s[pos + i]);
    if (!IsContinuation(c)) return {0xFFFD, 1};
    v = (v << 6) | (c & 0x3F);
  }
  return {v, len};
}

// Code points that draw as part of the one before them.
bool Extends(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F)      // combining diacritics
         || (cp >= 0x1AB0 && cp <= 0x1AFF)   // more combining marks
         || (cp >= 0x20D0 && cp <= 0x20FF)   // combining marks for symbols (keycaps)
         || (cp >= 0xFE00 && cp <= 0xFE0F)   // variation selectors (emoji style)
         || (cp >= 0x1F3FB && cp <= 0x1F3FF) // skin tones
         || (cp >= 0xE0020 && cp <= 0xE007F) // tag characters (subdivision flags)
         || cp == 0x200D;                    // the joiner itself; what follows it joins too
}

bool IsRegionalIndicator(uint32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

}  // namespace

size_t TypingText::NextBoundary(std::string_view text, size_t pos) {
  assert(pos < text.size());
  CodePoint first = Decode(text, pos);
  size_t end = pos + first.bytes;
  bool joined = false;
  if (IsRegionalIndicator(first.value) && end < text.size()) {
    CodePoint second = Decode(text, end);
    if (IsRegionalIndicator(second.value)) end += second.bytes;
  }
  while (end < text.size()) {
    CodePoint next = Decode(text, end);
    if (joined) {
      joined = false;
      end += next.bytes;
      continue;
    }
    if (!Extends(next.value)) break;
    joined = next.value == 0x200D;
    end += next.bytes;
  }
  return end;
}

size_t TypingText::CharacterCount(std::string_view text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); pos = NextBoundary(text, pos)) ++n;
  return n;
}

size_t TypingText::PrefixBytes(std::string_view text, size_t characters) {
  size_t pos = 0;
  for (size_t i = 0; i < characters && pos < text.size(); ++i) pos = NextBoundary(text, pos);
  return pos;
}

size_t TypingText::CommonPrefixCharacters(std::string_view a, std::string_view b) {
  size_t n = 0, pos = 0;
  while (pos < a.size() && pos < b.size()) {
    size_t ea = NextBoundary(a, pos), eb = NextBoundary(b, pos);
    if (ea != eb || a.substr(pos, ea - pos) != b.substr(pos, eb - pos)) break;
    pos = ea;
    ++n;
  }
  return n;
}

}  // namespace eng
