#pragma once
// Text turned into textures through SDL_ttf, kept while it is being drawn. Text is rendered white
// (with a black outline when asked) and tinted when drawn, so colour and fade tweens reuse one
// texture; an entry is keyed by the string, point size, wrap width, outline and alignment.
// Entries not drawn for `maxIdleFrames` frames go, so a typing animation, which makes a new
// string every frame, keeps only its recent strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/TextLabel.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class TextCache {
 public:
  struct Style {
    int pointSize = 16;
    int wrapPixels = 0;    // 0 = break only at '\n'
    int outlinePixels = 0; // 0 = no outline
    TextAlign align = TextAlign::Left;
    bool operator==(const Style&) const = default;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;  // null when the text could not be rendered (reported once)
    int width = 0, height = 0;       // pixels, outline included
    int lineSkip = 0;                // pixels from one line to the next at this point size
    unsigned long long lastUsed = 0;
    std::string text;
    Style style;
  };

  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture for `text` in `style`, rendered now if it is not cached; null if `text` is empty
  // or cannot be rendered. Valid until the next EndFrame.
  const Entry* Get(std::string_view text, const Style& style);
  // Ends a drawn frame: drops entries idle for longer than maxIdleFrames.
  void EndFrame();
  void Clear();

  size_t size() const { return entries_.size(); }
  unsigned maxIdleFrames = 90;
  // Textures made since the renderer last emptied this: a new one may have the address of one
  // destroyed before it, and the renderer must not take it for the old picture.
  std::vector<SDL_Texture*> made;

 private:
  static uint64_t Hash(std::string_view text, const Style& style);
  void Render(Entry& e);

  SDL_Renderer* renderer_;
  // Keyed by hash; the entry keeps its text and style, and a colliding key simply re-renders.
  std::unordered_map<uint64_t, Entry> entries_;
  unsigned long long frame_ = 1;
};

}  // namespace eng
