#pragma once
// The ten tutorial card pictures, drawn in code: each explains one step of play with a title,
// a few short lines, a picture of what it explains and a hint to click on.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/model/Language.h"
#include "game/tutorial/Topics.h"

class QACards {
 public:
  static constexpr int kCount = tutorial::kCardCount;
  // Full field (19.2 x 10.8 units) at this many pixels.
  static constexpr int kWidth = 1600, kHeight = 900;

  struct Words {
    std::string title;
    std::vector<std::string> lines;  // two or three short steps; a line feed marks a preferred break
    std::string hint;                // leads on, or starts play on a last card
  };
  // The texts of card `index` (0 to 9) in the chosen language, in a touch screen's words for a
  // player who points with a finger; empty for other indices.
  static Words Text(int index, Lang lang, bool touch = false);
  // The picture of card `index`, drawn on first request per language and then shared; a blank
  // card for other indices. Its words are a touch screen's where the player points with a finger.
  static eng::Sprite Card(int index, Lang lang);
};
