// The enemy turn as a person sees it: six enemies (one stunned, bosses among them), the enemy
// dice settled and laid out face up between the sides, the slots they filled, the acting boss
// marked with its description shown, in every language. The pictures are written to the
// temporary folder for a person to look at; the layout rules are checked here.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EnemySide.h"

namespace {

using battle::EnemyCha;

struct Box {
  float l, r, b, t;
  bool Overlaps(const Box& o) const { return l < o.r && o.l < r && b < o.t && o.b < t; }
};
Box Around(eng::Vec2 c, float w, float h) { return {c.x - w / 2, c.x + w / 2, c.y - h / 2, c.y + h / 2}; }

TEST(EnemyView, AnEnemyTurnShowsTheDiceTheFilledSlotsAndTheActingBoss) {
  for (const char* lang : {"en", "zh", "zh-Hant"}) {
    SCOPED_TRACE(lang);
    BattleScene b({{enum_cha::Spellsword, 3}, {enum_cha::Archer, 1}, {enum_cha::Shielder, 1}, {enum_cha::Angel, 2}},
                  std::vector<std::vector<DiceColor>>(4, Faces(DiceColor::Red)), 5, lang, 30);
    // The large red boss first, so it acts first; the Berserker asks for five reds, its stun slot one more.
    b.Start({{enum_cha::Boss_L_R, 4}, {enum_cha::Archer, 1}, {enum_cha::Spellsword, 2},
             {enum_cha::Boss_s_B, 3}, {enum_cha::Berserker, 2}, {enum_cha::Shielder, 1}},
            60, 5);
    b.enemy(4).BeStun();
    EnemyDiceShow(b, DiceColor::Red);
    EndPartyTurn(b);
    ASSERT_TRUE(b.StepUntil([&] { return b.enemies().ActingEnemy() != nullptr; }, 12)) << "nobody acted";
    battle::Enemy& boss = *b.enemies().ActingEnemy();
    ASSERT_EQ(&boss, &b.enemy(0));
    b.game.StepSeconds(battle::EnemyDice::kBackSeconds + 0.05f);  // the last die has reached its place

    std::vector<battle::EnemyDice*> dice = b.scene().FindComponents<battle::EnemyDice>();
    ASSERT_EQ(dice.size(), 5u);
    std::vector<Box> pieces;
    for (auto* d : dice) {
      EXPECT_EQ(d->state, DiceState::Back);
      pieces.push_back(Around(BattleScene::At(d->gameObject()), 0.8f, 0.8f));
    }
    EXPECT_EQ(FilledSlots(b.enemy(0)), 2) << "both red slots of the boss";
    EXPECT_EQ(FilledSlots(b.enemy(2)), 1);
    EXPECT_EQ(b.enemy(4).list_enemyCost.size(), 6u);
    EXPECT_TRUE(boss.actingMark->activeSelf());
    EXPECT_TRUE(boss.SkillDes->activeSelf());
    EXPECT_FALSE(b.enemy(1).SkillDes->activeSelf()) << "only the acting enemy's description shows";
    EXPECT_FALSE(boss.elseObj->activeSelf()) << "its slots and badge step aside while it strikes";

    for (size_t i = 0; i < 4; ++i) pieces.push_back(Around(BattleScene::At(b.member(i).gameObject()), 1.6f, 1.6f));
    for (size_t k = 0; k < 6; ++k) {
      const battle::Enemy& e = b.enemy(k);
      pieces.push_back(Around(BattleScene::At(e.gameObject()), 1.6f, 1.6f));
      const eng::Vec2 a = BattleScene::At(e.list_enemyCost.front()->gameObject());
      const eng::Vec2 z = BattleScene::At(e.list_enemyCost.back()->gameObject());
      pieces.push_back(Box{a.x - 0.24f, z.x + 0.24f, a.y - 0.24f, a.y + 0.24f});  // the slot row
    }
    for (const char* button : {"RollDiceBtton", "TurnEndButton"})
      pieces.push_back(Around(BattleScene::At(*b.scene().Find(button)), 2.6f, 0.85f));
    pieces.push_back(Around(BattleScene::At(*boss.SkillDes), 7.0f, 2.0f));
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_TRUE(pieces[i].l >= -9.6f && pieces[i].r <= 9.6f && pieces[i].b >= -5.4f && pieces[i].t <= 5.4f)
          << "piece " << i << " is cut by the window's edge";
      for (size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(pieces[i].Overlaps(pieces[j])) << i << " over " << j;
    }

    auto renderer = eng::Renderer::Offscreen(1280, 720);
    renderer->Draw(b.scene());
    auto dir = std::filesystem::temp_directory_path() / "fateroll-battle";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer->SaveScreenshot((dir / (std::string("enemy-turn-") + lang + ".png")).string()));
  }
}

TEST(EnemyView, PointingAtAnEnemyShowsItsDescriptionAndLeavingHidesIt) {
  BattleScene b({{enum_cha::Spellsword, 3}}, std::vector<std::vector<DiceColor>>(1, Faces(DiceColor::Red)), 7, "zh");
  b.Start({{enum_cha::Boss_s_Y, 3}, {enum_cha::Archer, 1}});
  battle::Enemy& e = b.enemy(0);
  const eng::Vec2 at = BattleScene::At(e.gameObject());
  EXPECT_FALSE(e.SkillDes->activeSelf());
  b.game.app().InjectNextFrame(eng::InputEvent::Move(at));
  b.game.Step();
  EXPECT_TRUE(e.SkillDes->activeSelf());
  EXPECT_EQ(DescriptionOf(e), "造成3点伤害\n(从黄色骰子中吸取力量)\n(变化不定！)");
  b.game.app().InjectNextFrame(eng::InputEvent::Move({0, -4.5f}));
  b.game.Step();
  EXPECT_FALSE(e.SkillDes->activeSelf());
}

}  // namespace
