// The battle view at its fullest: four members (one stunned with the longest cost), six
// enemies and twelve dice resting in the row, in both languages. The pictures are written to
// the temporary folder for a person to look at; the layout rules are checked here.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "support/BattleScene.h"

namespace {

using battle::EnemyCha;

const std::vector<EnemyCha> kSixEnemies = {{enum_cha::Bruiser, 2}, {enum_cha::Boss_s_R, 4}, {enum_cha::Ninja, 1},
                                           {enum_cha::Archer, 1},  {enum_cha::Boss_L_B, 9}, {enum_cha::Templar, 3}};

struct Box {
  float l, r, b, t;
  bool Overlaps(const Box& o) const { return l < o.r && o.l < r && b < o.t && o.b < t; }
};

Box Around(eng::Vec2 c, float w, float h) { return {c.x - w / 2, c.x + w / 2, c.y - h / 2, c.y + h / 2}; }

class FullBattle {
 public:
  explicit FullBattle(const std::string& lang)
      : b({{enum_cha::Elementalist, 2}, {enum_cha::Ninja, 3}, {enum_cha::SpearShielder, 2}, {enum_cha::Angel, 2}},
          std::vector<std::vector<DiceColor>>(8, Faces(DiceColor::Red)), 11, lang) {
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

  BattleScene b;
};

TEST(BattleView, AFullFieldKeepsEveryPieceApartAndInsideTheWindow) {
  FullBattle f("en");
  auto& bm = f.b.bm();
  ASSERT_EQ(f.b.Thrown().size(), 12u);
  for (auto* d : f.b.Thrown()) EXPECT_TRUE(d->state == DiceState::Back) << "every die found a place in the row";

  std::vector<Box> pieces;
  const float halfW = 9.6f, halfH = 5.4f;
  auto inside = [&](const Box& x) { return x.l >= -halfW && x.r <= halfW && x.b >= -halfH && x.t <= halfH; };
  for (size_t i = 0; i < 4; ++i) {
    auto& m = f.b.member(i);
    pieces.push_back(Around(BattleScene::At(m.gameObject()), 1.6f, 1.6f));
    const auto& slots = m.list_cost;
    ASSERT_FALSE(slots.empty());
    const eng::Vec2 a = BattleScene::At(slots.front()->gameObject()), z = BattleScene::At(slots.back()->gameObject());
    pieces.push_back(Box{a.x - 0.3f, z.x + 0.3f, a.y - 0.3f, a.y + 0.3f});  // the slot row
  }
  for (size_t k = 0; k < 6; ++k) pieces.push_back(Around(BattleScene::At(f.b.enemy(k).gameObject()), 1.6f, 1.6f));
  const eng::Vec2 firstPlace = BattleScene::At(*bm.list_readyDicePos.front().pos);
  const eng::Vec2 lastPlace = BattleScene::At(*bm.list_readyDicePos.back().pos);
  pieces.push_back(Box{firstPlace.x - 0.4f, lastPlace.x + 0.4f, firstPlace.y - 0.4f, firstPlace.y + 0.4f});
  for (const char* button : {"RollDiceBtton", "TurnEndButton"})
    pieces.push_back(Around(BattleScene::At(*f.b.scene().Find(button)), 2.6f, 0.85f));
  pieces.push_back(Around(BattleScene::At(*f.b.member(0).SkillDes), 7.0f, 2.0f));  // the description's place
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(inside(pieces[i])) << "piece " << i << " is cut by the window's edge";
    for (size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(pieces[i].Overlaps(pieces[j])) << i << " over " << j;
  }

  // A stunned slot is told apart by its picture, not only by its place.
  auto& stunned = *f.b.member(0).list_cost.front();
  EXPECT_TRUE(stunned.isDizz);
  EXPECT_NE(stunned.GetComponent<eng::SpriteRenderer>()->sprite.get(), stunned.list_elePic[ToInt(stunned.costEle)].get());
  f.Shoot("battle-full-en.png");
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
