#pragma once
// The picture catalogue: every picture the game shows, drawn in code. Pictures are asked for by
// the game's enumerations (or their plain index, as the enumerations index picture lists) and
// parameters; each is made on first request and then shared (the same Sprite comes
// back every time). Preload() makes the fixed set in one go, on a few threads, for scenes that
// never hitch on a first picture. Call all of these from the main thread only.
//
// Colour indices: 0 red, 1 yellow, 2 green, 3 blue, 4 gray. Every coloured picture carries its
// colour's symbol as well (fire, lightning, leaf, drop; a diamond for gray), so the colours can
// be told apart without seeing colour.
#include <cstddef>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

class Art {
 public:
  static constexpr int kDieColours = kDiceColorCount;   // DiceColor: can be rolled
  static constexpr int kSlotColours = kCostEleCount;    // enum_CostEle: gray included
  static constexpr int kNodeKinds = kNodeTypeCount;
  static constexpr int kPortraits = kCharacterCount;  // heroes, then small bosses, then large
  static constexpr int kBossFirst = ToInt(enum_cha::Boss_s_R);

  // World sizes, in units.
  static constexpr float kFaceSize = 0.8f;
  static constexpr float kSlotSize = 0.8f;
  static constexpr float kNodeSize = 1.0f;
  static constexpr float kMarkerSize = 0.45f;
  static constexpr float kColourMarkSize = 0.3f;
  static constexpr float kHaloSize = 1.0f;
  static constexpr float kHeartSize = 0.5f;
  static constexpr float kLevelHeight = 1.2f;
  static constexpr float kPortraitSize = 1.6f;
  static constexpr float kCompassSize = 2.0f;
  static constexpr float kNeedleLength = 1.7f;
  static constexpr float kFieldWidth = 19.2f, kFieldHeight = 10.8f;

  // The colour of an index, and the symbol (UTF-8 emoji; empty for gray, whose mark is drawn).
  static eng::Color Colour(int colour);
  // The colour-blind palette: four colours that stay apart under deuteranopia and protanopia,
  // and larger symbols on a dark ring. Chosen once at start, before any picture is drawn, since
  // pictures are cached as first drawn.
  static void UseColourBlindPalette(bool on);
  static bool colourBlind();
  static std::string_view Symbol(int colour);

  // A die face in colour 0..3; any other index gives the blank face.
  static eng::Sprite DieFace(int colour);
  static eng::Sprite DieFace(DiceColor c) { return DieFace(ToInt(c)); }
  static eng::Sprite BlankFace();

  enum class SlotState : int { Open, Filled, Stunned };
  // A cost slot in colour 0..4 (others read as gray).
  static eng::Sprite Slot(int colour, SlotState state);
  static eng::Sprite Slot(enum_CostEle c, SlotState state) { return Slot(ToInt(c), state); }

  // A round map badge for node kind 0..8: enemy, recruit, treasure, modification, training,
  // elite, start, end, none. Others give the none badge.
  static eng::Sprite NodeIcon(int kind);
  static eng::Sprite NodeIcon(ANodeType kind) { return NodeIcon(ToInt(kind)); }
  // A small road token in colour 0..3.
  static eng::Sprite RoadMarker(int colour);
  static eng::Sprite RoadMarker(DiceColor c) { return RoadMarker(ToInt(c)); }
  // The colour's symbol alone on a light halo, kColourMarkSize square: what stands beside a
  // count of that colour.
  static eng::Sprite ColourMark(int colour);
  static eng::Sprite ColourMark(DiceColor c) { return ColourMark(ToInt(c)); }
  // A soft golden glow for what can be picked up now, kHaloSize square.
  static eng::Sprite Halo();
  // A heart, kHeartSize square: the party's health.
  static eng::Sprite Heart();
  // A big numeral for a level (any n >= 0; negative draws as 0), kLevelHeight tall.
  static eng::Sprite LevelNumber(int n);
  static eng::Sprite CompassRose();
  // Points up; its centre is the pivot.
  static eng::Sprite CompassNeedle();

  // Portrait 0..21 on a round frame; any other index gives a plain fallback.
  static eng::Sprite Portrait(int index);
  static eng::Sprite Portrait(enum_cha c) { return Portrait(ToInt(c)); }
  // The same character standing with the enemies: the other side's frame and ground (a boss's
  // portrait is its own).
  static eng::Sprite EnemyPortrait(int index);
  static eng::Sprite EnemyPortrait(enum_cha c) { return EnemyPortrait(ToInt(c)); }
  // The mark a stunned member or enemy wears on its portrait, kStunMarkSize square.
  static eng::Sprite StunMark();
  static constexpr float kStunMarkSize = 0.7f;

  enum class Backdrop : int { Meadow, Desert, Night, Battle, Event, Death, Title };
  static constexpr int kBackdrops = 7;
  // Fills the whole field (kFieldWidth x kFieldHeight); drawn at a lower resolution and soft
  // enough to be scaled up.
  static eng::Sprite Background(Backdrop which);
  // Map backgrounds 0..2 (meadow, desert, night); wraps around for larger indices.
  static eng::Sprite MapBackground(int index);

  // Button and panel colours: the colour indices 0..4, then wood (the default).
  enum class Scheme : int { Red, Yellow, Green, Blue, Gray, Wood };
  // A rounded button with `text` (any UTF-8) centred, shrunk to fit if it is long.
  static eng::Sprite Button(std::string_view text, float widthUnits, float heightUnits, Scheme scheme = Scheme::Wood);
  // About the line height of a one-line caption on a button `heightUnits` tall (its text is drawn
  // at about half the button's height), for keeping it readable on a small screen.
  static constexpr float CaptionLine(float heightUnits) { return 0.6f * heightUnits; }
  // A card: rounded rectangle with a border. Wood gives light parchment (for dark text); the
  // colours give a dark card rimmed in the colour (for light text).
  static eng::Sprite Panel(float widthUnits, float heightUnits, Scheme scheme = Scheme::Wood);
  // An empty frame for a progress bar of this size; its inside is transparent.
  static eng::Sprite BarFrame(float widthUnits, float heightUnits);

  // Green felt with a wooden rail, for the area the dice roll on.
  static eng::Sprite TableFelt(float widthUnits, float heightUnits);
  static eng::Sprite Chest(bool open);
  static constexpr float kChestWidth = 2.2f;
  // A soft round glow with rays, warm white fading out; kLightSize across.
  static eng::Sprite Light();
  static constexpr float kLightSize = 4.0f;

  // The program's icon, `pixels` square (for the desktop entry and the window).
  static eng::Sprite AppIcon(int pixels);

  // A soft round glow of warm light, kGlowSize across, fading to nothing at its rim.
  static eng::Sprite Glow();
  static constexpr float kGlowSize = 6.0f;
  // The ending's picture, kEndingWidth x kEndingHeight: dawn over hills, a die at rest.
  static eng::Sprite EndingPicture();
  static constexpr float kEndingWidth = 14.4f, kEndingHeight = 8.1f;

  // Makes every fixed picture now, shared out over up to eight threads, and returns when all
  // are done (not buttons, panels, frames or felts, which depend on sizes and text the game
  // chooses). Without it each picture is made on its first request.
  static void Preload();
  // Forgets every cached picture and glyph (sprites still held elsewhere stay valid). Call
  // before Fonts::CloseAll at shutdown.
  static void Clear();
  static size_t cachedCount();
};

