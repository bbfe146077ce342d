// The battle view at its fullest: four members (one stunned with the longest cost), six
// enemies and twelve dice resting in the row, in both languages. The pictures are written to
// the temporary folder for a person to look at; the layout rules are checked here.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/core/Time.h"
#include "game/art/Art.h"
#include "game/flow/GameSpeed.h"
#include "game/battle/Effect.h"
#include "game/battle/EnemyCost.h"
#include "game/model/EnemyCatalogue.h"
#include "game/model/PartyCatalogue.h"
#include "game/model/Texts.h"
#include "support/EnemySide.h"

namespace {

using battle::EnemyCha;

const std::vector<EnemyCha> kSixEnemies = {{enum_cha::Bruiser, 2}, {enum_cha::Boss_s_R, 4}, {enum_cha::Ninja, 1},
                                           {enum_cha::Archer, 1},  {enum_cha::Boss_L_B, 9}, {enum_cha::Templar, 3}};

struct Box {
  float l, r, b, t;
  bool Overlaps(const Box& o) const { return l < o.r && o.l < r && b < o.t && o.b < t; }
};

Box Around(eng::Vec2 c, float w, float h) { return {c.x - w / 2, c.x + w / 2, c.y - h / 2, c.y + h / 2}; }

// Where a one-line label's text lies, as the renderer sizes it at 1280 x 720: a line is
// fontSize tall and as wide as the font makes it at that height, its outline included.
Box TextBox(const eng::TextLabel& label) {
  const float ppu = 720.0f / 10.8f;
  const int pt = std::max(1, static_cast<int>(std::lround(label.fontSize * ppu / eng::Fonts::LineHeightPerPoint())));
  TTF_Font* font = eng::Fonts::Text(pt);
  int w = 0, h = 0;
  TTF_SizeUTF8(font, label.text.c_str(), &w, &h);
  const int outline = label.outline ? std::max(1, static_cast<int>(std::lround(pt / 14.0f))) : 0;
  const float width = static_cast<float>(w + 2 * outline) * label.fontSize / static_cast<float>(std::max(1, TTF_FontLineSkip(font)));
  const eng::Vec2 at = BattleScene::At(label.gameObject());
  const float left = label.align == eng::TextAlign::Left ? at.x : label.align == eng::TextAlign::Right ? at.x - width : at.x - width / 2;
  return {left, left + width, at.y - label.fontSize / 2, at.y + label.fontSize / 2};
}

class FullBattle {
 public:
  explicit FullBattle(const std::string& language)
      : lang(LangNamed(language).value_or(Lang::en)), b({{enum_cha::Elementalist, 2}, {enum_cha::Ninja, 3}, {enum_cha::SpearShielder, 2}, {enum_cha::Angel, 2}},
          std::vector<std::vector<DiceColor>>(8, Faces(DiceColor::Red)), 11, language) {
    b.Start(kSixEnemies, 60);
    b.member(0).BeStun();
    b.enemy(1).BeStun();
    b.RollAndSettle();
    // Four more dice handed back and thrown: twelve in the row.
    b.skill(1).list_skillCostDice = {b.game.team().list_dice[0]};
    for (int i = 0; i < 4; ++i) b.bm().CreateOneDice(b.game.team().list_dice[0]);
    b.RollAndSettle();
  }

  void Shoot(const std::string& name) {
    auto renderer = eng::Renderer::Offscreen(1280, 720);
    renderer->Draw(b.scene());
    auto dir = std::filesystem::temp_directory_path() / "fateroll-battle";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer->SaveScreenshot((dir / name).string()));
  }

  Lang lang;
  BattleScene b;
};

TEST(BattleView, AFullFieldKeepsEveryPieceApartAndInsideTheWindow) {
 for (const char* lang : {"en", "zh-Hans", "zh-Hant"}) {
  SCOPED_TRACE(lang);
  FullBattle f(lang);
  auto& bm = f.b.bm();
  ASSERT_EQ(f.b.Thrown().size(), 12u);
  for (auto* d : f.b.Thrown()) EXPECT_TRUE(d->state == DiceState::Back) << "every die found a place in the row";

  std::vector<Box> pieces;
  std::vector<std::string> what;
  auto add = [&](Box box, std::string name) {
    pieces.push_back(box);
    what.push_back(std::move(name));
  };
  const float halfW = 9.6f, halfH = 5.4f;
  auto inside = [&](const Box& x) { return x.l >= -halfW && x.r <= halfW && x.b >= -halfH && x.t <= halfH; };
  for (size_t i = 0; i < 4; ++i) {
    auto& m = f.b.member(i);
    add(Around(BattleScene::At(m.gameObject()), 1.6f, 1.6f), "member portrait");
    const auto& slots = m.list_cost;
    ASSERT_FALSE(slots.empty());
    const eng::Vec2 a = BattleScene::At(slots.front()->gameObject()), z = BattleScene::At(slots.back()->gameObject());
    add(Box{a.x - 0.3f, z.x + 0.3f, a.y - 0.3f, a.y + 0.3f}, "member slots");  // the slot row
    ASSERT_TRUE(m.nameLabel);
    EXPECT_EQ(m.nameLabel->text, texts::Say(f.lang, PartyRowOf(m.chaName)->name));
    add(TextBox(*m.nameLabel), "member name " + m.nameLabel->text);
    if (m.state == enum_state::dizz)
      add(TextBox(*m.effect->Stun->GetComponentInChildren<eng::TextLabel>()), "member stun word");
  }
  for (size_t k = 0; k < 6; ++k) {
    auto& e = f.b.enemy(k);
    add(Around(BattleScene::At(e.gameObject()), 1.6f, 1.6f), "enemy portrait");
    ASSERT_TRUE(e.nameLabel);
    EXPECT_EQ(e.nameLabel->text, enemy_catalogue::Name(e.chaName, f.lang));
    EXPECT_FALSE(e.nameLabel->text.empty());
    add(TextBox(*e.nameLabel), "enemy name " + e.nameLabel->text);
    if (!e.list_enemyCost.empty()) {
      const float half = Art::kSlotSize * 0.6f / 2;
      const eng::Vec2 a = BattleScene::At(e.list_enemyCost.front()->gameObject()), z = BattleScene::At(e.list_enemyCost.back()->gameObject());
      add(Box{a.x - half, z.x + half, a.y - half, a.y + half}, "enemy slots");
    }
  }
  const eng::Vec2 firstPlace = BattleScene::At(*bm.list_readyDicePos.front().pos);
  const eng::Vec2 lastPlace = BattleScene::At(*bm.list_readyDicePos.back().pos);
  add(Box{firstPlace.x - 0.4f, lastPlace.x + 0.4f, firstPlace.y - 0.4f, firstPlace.y + 0.4f}, "dice row");
  for (const char* button : {"RollDiceBtton", "TurnEndButton"}) add(Around(BattleScene::At(*f.b.scene().Find(button)), 2.6f, 0.85f), button);
  add(Around(BattleScene::At(*f.b.member(0).SkillDes), 7.0f, 2.0f), "description");  // the description's place
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(inside(pieces[i])) << what[i] << " is cut by the window's edge";
    for (size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(pieces[i].Overlaps(pieces[j])) << what[i] << " over " << what[j];
  }

  // A stunned slot is told apart by its picture, not only by its place.
  auto& stunned = *f.b.member(0).list_cost.front();
  EXPECT_TRUE(stunned.isDizz);
  EXPECT_NE(stunned.GetComponent<eng::SpriteRenderer>()->sprite.get(), stunned.list_elePic[ToInt(stunned.costEle)].get());
  // So is a stunned figure, by the mark on its portrait; the others wear none.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(f.b.member(i).effect->Stun->activeInHierarchy(), f.b.member(i).state == enum_state::dizz) << i;
  EXPECT_TRUE(f.b.enemy(1).effect->Stun->activeInHierarchy());
  eng::GameObject* mark = f.b.member(0).effect->Stun->FindChild("mark");
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->GetComponent<eng::SpriteRenderer>()->sprite, Art::StunMark());
  // No enemy wears a member's portrait, though both sides here hold a Ninja.
  EXPECT_NE(f.b.enemy(2).GetComponent<eng::SpriteRenderer>()->sprite, f.b.member(1).GetComponent<eng::SpriteRenderer>()->sprite);
  f.Shoot(std::string("battle-full-") + lang + ".png");
 }
}

TEST(BattleView, PointingAtAPortraitShowsItsSkillTextAndLeavingHidesIt) {
  for (const char* lang : {"en", "zh"}) {
    FullBattle f(lang);
    auto& m = f.b.member(2);
    EXPECT_FALSE(m.SkillDes->activeSelf());
    f.b.game.app().InjectNextFrame(eng::InputEvent::Move(BattleScene::At(m.gameObject())));
    f.b.game.Step();
    EXPECT_TRUE(m.SkillDes->activeInHierarchy());
    const std::string text = m.SkillDes->GetComponentInChildren<eng::TextLabel>()->text;
    // Its number follows the stunned enemy, and counts the stun of its own blow.
    EXPECT_EQ(text, std::string(lang) == "zh" ? "击晕一个敌人,造成6点伤害\n(眩晕的敌人越多伤害越高)"
                                               : "Stun an enemy, deal 6 damage (damage increases with more enemy stunned)");
    f.Shoot(std::string("battle-described-") + lang + ".png");
    f.b.game.app().InjectNextFrame(eng::InputEvent::Move({0, 0}));
    f.b.game.Step();
    EXPECT_FALSE(m.SkillDes->activeSelf());
  }
}

}  // namespace

namespace {

struct AtSpeed {
  explicit AtSpeed(int speed) { game_speed::Set(speed); }
  ~AtSpeed() { game_speed::Set(1); }
};

// A skill's blow pulses the portrait of who struck, member or enemy, and the glow is gone in
// its time at every speed.
TEST(BattleView, TheBlowOfASkillPulsesItsPortraitForItsTimeOnly) {
  for (int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    BattleScene b({{enum_cha::Spellsword, 3}, {enum_cha::Archer, 1}}, {Faces(DiceColor::Red), Faces(DiceColor::Red)});
    b.Start({{enum_cha::Spellsword, 2}, {enum_cha::Archer, 1}}, 50, 1);
    const AtSpeed fast(speed);
    eng::GameObject* glow = b.member(0).pulse ? &b.member(0).pulse->gameObject() : nullptr;
    ASSERT_TRUE(glow);
    EXPECT_FALSE(glow->activeSelf());
    bool pulsingAtTheBlow = false;
    b.bm().OnUnderdamage.Subscribe(&pulsingAtTheBlow, [&](bool isEnemy, int) {
      if (isEnemy) pulsingAtTheBlow = glow->activeSelf();
    });
    b.RollAndSettle();
    b.PayCost(0, 0);
    ASSERT_TRUE(b.StepUntil([&] { return glow->activeSelf(); }, 3)) << "no pulse";
    const double from = eng::Time::time();
    ASSERT_TRUE(b.StepUntil([&] { return !glow->activeSelf(); }, 3));
    EXPECT_LE(eng::Time::time() - from, battle::kPulseSeconds + speed / 60.0 + 1e-3);
    EXPECT_TRUE(pulsingAtTheBlow);
    EXPECT_FALSE(b.member(1).pulse->gameObject().activeSelf()) << "only who struck";

    // The first enemy wants one red: a red die lets it act, the Archer behind it waits.
    eng::GameObject& foeGlow = b.enemy(0).pulse->gameObject();
    SilentEnemyDice(b);
    EndPartyTurn(b);
    b.enemies().DiceAmount = 1;
    b.enemies().CheckDice(DiceColor::Red);
    ASSERT_TRUE(b.StepUntil([&] { return foeGlow.activeSelf(); }, 3)) << "no pulse on the enemy";
    EXPECT_FALSE(b.enemy(1).pulse->gameObject().activeSelf());
    const double foeFrom = eng::Time::time();
    ASSERT_TRUE(b.StepUntil([&] { return !foeGlow.activeSelf(); }, 3));
    EXPECT_LE(eng::Time::time() - foeFrom, battle::kPulseSeconds + speed / 60.0 + 1e-3);
  }
}

}  // namespace

namespace {

// A stun lands as a mark on the stunned portrait, member or enemy: it pops in, settles within
// its time at every speed, and goes with the stun.
TEST(BattleView, AStunLandsAsAMarkOnTheStunnedPortraitAndGoesWithIt) {
  for (int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    BattleScene b({{enum_cha::Spellsword, 3}}, {Faces(DiceColor::Red), Faces(DiceColor::Red)});
    b.Start({{enum_cha::Spellsword, 2}}, 50, 1);
    const AtSpeed fast(speed);
    for (bool enemySide : {false, true}) {
      SCOPED_TRACE(enemySide ? "enemy" : "member");
      battle::Effect& effect = enemySide ? *b.enemy(0).effect : *b.member(0).effect;
      eng::GameObject& mark = *effect.Stun->FindChild("mark");
      EXPECT_FALSE(mark.activeInHierarchy());
      if (enemySide) b.enemies().StunEnemy(1);
      else b.bm().StunFriend(1);
      ASSERT_TRUE(mark.activeInHierarchy());
      EXPECT_GT(mark.transform().localScale().x, 1.2f) << "it pops in";
      const double from = eng::Time::time();
      ASSERT_TRUE(b.StepUntil([&] { return std::fabs(mark.transform().localScale().x - 1) < 1e-3f; }, 2));
      EXPECT_LE(eng::Time::time() - from, battle::kStunPopSeconds + speed / 60.0 + 1e-3);
    }
    // The member's stun ends with the party's turn, the enemy's with the enemy turn after.
    SilentEnemyDice(b);
    PlayEnemyTurn(b, {});
    EXPECT_FALSE(b.member(0).effect->Stun->activeInHierarchy());
    EXPECT_FALSE(b.enemy(0).effect->Stun->activeInHierarchy());
  }
}

}  // namespace
