/*
 * Placing and drawing are two separate stages. Sheet::Add only works out a position and stores it
 * with the sprite, filling rows from left to right; Render then knows how tall the rows came to,
 * allocates a surface of that height and blits the stored items. BuildSheet passes the catalogue
 * through one Sheet and calls NewRow between groups so that each starts at the left edge.
 */
#pragma once
// Lays every picture of the catalogue out on one sheet, so a person can look at them all at
// once: on a mid-gray ground, with the faces and slots repeated in grayscale below them.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/art/Art.h"

namespace arttest {

// A copy of a surface in grayscale, for judging the pictures as a colour-blind player sees them.
inline SDL_Surface* Grayscale(SDL_Surface* s) {
  // The conversion makes a new surface, so the sprite's own pixels stay untouched, and fixes the
  // byte order to R, G, B, A for the indexing below. The caller owns the result.
  SDL_Surface* g = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  auto* p = static_cast<Uint8*>(g->pixels);
  for (int y = 0; y < g->h; ++y)
    for (int x = 0; x < g->w; ++x) {
      Uint8* q = p + y * g->pitch + x * 4;
      // The weights add up to 1, so the result fits a byte: pure red gives 0.299 * 255 = 76. The
      // alpha byte q[3] is left as it was.
      auto l = static_cast<Uint8>(0.299f * q[0] + 0.587f * q[1] + 0.114f * q[2]);
      q[0] = q[1] = q[2] = l;
    }
  return g;
}

class Sheet {
 public:
  explicit Sheet(int width) : width_(width) {}

  void Add(const eng::Sprite& s, float scale = 1, bool gray = false) {
    if (!s) return;
    int w = static_cast<int>(s->width() * scale), h = static_cast<int>(s->height() * scale);
    // Wraps when the picture and its gap would pass the right edge. A picture wider than the sheet
    // is still placed, alone in its row, and the blit clips it.
    if (x_ + w + kGap > width_) NewRow();
    items_.push_back({s, x_, y_, w, h, gray});
    x_ += w + kGap;
    rowH_ = std::max(rowH_, h);
  }
  void NewRow() {
    // A height of 0 means nothing was added since the last break, so repeated calls leave no blank
    // rows.
    if (rowH_ == 0) return;
    y_ += rowH_ + kGap;
    x_ = kGap;
    rowH_ = 0;
  }

  // The finished sheet; the caller frees it.
  SDL_Surface* Render() {
    // Closes the last row so that y_ counts its height. One row 80 high gives y_ = 12 + 80 + 12 =
    // 104 and a sheet 116 high.
    NewRow();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, y_ + kGap, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 118, 120, 126, 255));
    for (auto& it : items_) {
      SDL_Surface* src = it.gray ? Grayscale(it.sprite->surface()) : it.sprite->surface();
      // Blending lets the ground show through transparent pixels. For a colour item the mode is
      // set on the sprite's own surface and stays set.
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
      SDL_Rect dst{it.x, it.y, it.w, it.h};
      if (it.w == src->w && it.h == src->h)
        SDL_BlitSurface(src, nullptr, out, &dst);
      else
        SDL_BlitScaled(src, nullptr, out, &dst);
      // Only the grayscale copy belongs to this loop; the other surfaces belong to their sprites.
      if (it.gray) SDL_FreeSurface(src);
    }
    return out;
  }

 private:
  static constexpr int kGap = 12;
  struct Item {
    eng::Sprite sprite;
    int x, y, w, h;
    bool gray;
  };
  int width_;
  // Top left corner of the next item, and the tallest item in the current row.
  int x_ = kGap, y_ = kGap, rowH_ = 0;
  std::vector<Item> items_;
};

// Every picture, in the order of the catalogue.
inline SDL_Surface* BuildSheet() {
  
  Sheet sheet(2200);
  for (bool gray : {false, true}) {
    for (int c = 0; c < Art::kDieColours; ++c) sheet.Add(Art::DieFace(c), 1, gray);
    sheet.Add(Art::BlankFace(), 1, gray);
    for (int c = 0; c < Art::kSlotColours; ++c)
      for (auto st : {Art::SlotState::Open, Art::SlotState::Filled, Art::SlotState::Stunned})
        sheet.Add(Art::Slot(c, st), 1, gray);
    sheet.NewRow();
  }
  for (int k = 0; k < Art::kNodeKinds; ++k) sheet.Add(Art::NodeIcon(k));
  for (int c = 0; c < Art::kDieColours; ++c) sheet.Add(Art::RoadMarker(c));
  sheet.NewRow();
  for (int n = 1; n <= 9; ++n) sheet.Add(Art::LevelNumber(n));
  sheet.Add(Art::CompassRose());
  sheet.Add(Art::CompassNeedle());
  sheet.NewRow();
  for (int i = 0; i < Art::kPortraits; ++i) sheet.Add(Art::Portrait(i));
  sheet.Add(Art::Portrait(-1));
  sheet.NewRow();
  const char* labels[] = {"开始游戏", "Continue", "确定", "Roll the dice!", "放弃", "设置 Settings"};
  for (int s = 0; s < 6; ++s) sheet.Add(Art::Button(labels[s], 2.6f, 0.8f, static_cast<Art::Scheme>(s)));
  sheet.Add(Art::Button("一段很长很长的按钮文字 with English", 3.0f, 0.7f, Art::Scheme::Blue));
  sheet.NewRow();
  sheet.Add(Art::Panel(4, 2.5f, Art::Scheme::Wood));
  sheet.Add(Art::Panel(4, 2.5f, Art::Scheme::Blue));
  sheet.Add(Art::BarFrame(3, 0.3f));
  sheet.Add(Art::Chest(false));
  sheet.Add(Art::Chest(true));
  sheet.NewRow();
  for (int b = 0; b < Art::kBackdrops; ++b) sheet.Add(Art::Background(static_cast<Art::Backdrop>(b)));
  sheet.Add(Art::TableFelt(12, 4.5f), 0.7f);
  return sheet.Render();
}

}  // namespace arttest
