// The numbers that rise where health changes: what each says, in which colour, that numbers up
// at once never cover each other, and that they are gone in their time at every speed.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextLabel.h"
#include "game/battle/HitNumbers.h"
#include "game/flow/GameSpeed.h"
#include "support/BattleScene.h"

namespace {

using battle::HitNumbers;

struct AtSpeed {
  explicit AtSpeed(int speed) { game_speed::Set(speed); }
  ~AtSpeed() { game_speed::Set(1); }
};

HitNumbers& Numbers(BattleScene& b) { return *b.scene().Find("HitNumbers")->GetComponent<HitNumbers>(); }

// No two numbers of one side closer than a line, and every number inside the window.
void ExpectApartAndInside(const HitNumbers& numbers) {
  const auto& shown = numbers.shown();
  for (size_t i = 0; i < shown.size(); ++i) {
    ASSERT_TRUE(shown[i].label);
    const eng::Vec2 a = BattleScene::At(shown[i].label->gameObject());
    EXPECT_LT(std::fabs(a.x), 9.6f - 1.0f);
    EXPECT_LT(a.y + HitNumbers::kSize / 2, 5.4f) << "a number rose out of the window";
    for (size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i].enemySide != shown[j].enemySide) continue;
      const eng::Vec2 c = BattleScene::At(shown[j].label->gameObject());
      EXPECT_GE(std::fabs(a.y - c.y), HitNumbers::kSize) << "numbers " << i << " and " << j << " cover each other";
    }
  }
}

TEST(HitNumbers, SaysTheChangeSignedInItsSidesColourAHealInGreen) {
  struct Case {
    bool isEnemy;
    int damage;
    const char* text;
    bool green;
  };
  const Case cases[] = {{true, 6, "\u22126", false}, {false, 6, "\u22126", false}, {false, -2, "+2", true},
                        {true, -3, "+3", true},      {false, 12, "\u221212", false}};
  BattleScene b({{enum_cha::Spellsword, 3}}, {Faces(DiceColor::Red)});
  b.Start({{enum_cha::Archer, 1}}, 50);
  for (const Case& c : cases) {
    b.bm().UnderDamage(c.isEnemy, c.damage);
    const HitNumbers::Shown& last = Numbers(b).shown().back();
    EXPECT_EQ(last.label->text, c.text);
    EXPECT_EQ(last.enemySide, c.isEnemy);
    const eng::Color col = last.label->color;
    EXPECT_EQ(col.g > col.r + 0.3f, c.green) << c.text;
  }
  EXPECT_GT(std::fabs(HitNumbers::ColourOf(false, 3).g - HitNumbers::ColourOf(true, 3).g), 0.3f) << "the two sides' losses look alike";
  // The font draws the minus sign the numbers use.
  EXPECT_TRUE(TTF_GlyphIsProvided32(eng::Fonts::Text(32), 0x2212));
  // Nothing moved, nothing shown.
  const size_t before = Numbers(b).shown().size();
  Numbers(b).Show(true, 0);
  EXPECT_EQ(Numbers(b).shown().size(), before);
}

// Five changes in one frame on the enemies, then more while those rise, and two on the party:
// at every frame no two of one side cover each other, and all are gone within their time.
TEST(HitNumbers, NumbersUpAtOnceStackApartAndAreGoneInTheirTimeAtOneAndFourTimes) {
  for (int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    BattleScene b({{enum_cha::Spellsword, 3}}, {Faces(DiceColor::Red)});
    b.Start({{enum_cha::Archer, 1}}, 200);
    AtSpeed fast(speed);
    HitNumbers& numbers = Numbers(b);
    for (int d : {6, 3, 1, 9, 2}) b.bm().UnderDamage(true, d);
    b.bm().UnderDamage(false, 4);
    b.bm().UnderDamage(false, -2);
    ExpectApartAndInside(numbers);
    int frames = 0;
    bool more = false;
    double started = eng::Time::time(), lastBorn = started;
    while (!numbers.shown().empty() && frames < 600) {
      b.game.Step();
      ++frames;
      // Halfway up, a second wave: the old ones must make room.
      if (!more && eng::Time::time() - started >= 0.4) {
        more = true;
        lastBorn = eng::Time::time();
        b.bm().UnderDamage(true, 5);
        b.bm().UnderDamage(true, 7);
      }
      ExpectApartAndInside(numbers);
    }
    EXPECT_TRUE(numbers.shown().empty());
    // Measured in game time: a number lives its time, give or take a frame of it.
    EXPECT_NEAR(eng::Time::time() - lastBorn, HitNumbers::kSeconds, speed / 60.0 + 1e-3);
    b.game.Step();
    EXPECT_EQ(b.scene().Find("hitNumber"), nullptr) << "a number left behind";
  }
}

TEST(HitNumbers, ANewBattleStartsWithNoneShown) {
  BattleScene b({{enum_cha::Spellsword, 3}}, {Faces(DiceColor::Red)});
  b.Start({{enum_cha::Archer, 1}}, 50);
  b.bm().UnderDamage(true, 4);
  ASSERT_FALSE(Numbers(b).shown().empty());
  b.Start({{enum_cha::Archer, 1}}, 50);
  EXPECT_TRUE(Numbers(b).shown().empty());
}

}  // namespace
