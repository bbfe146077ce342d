// Every enemy identity's skill played through the real enemy turn: its slots filled by reported
// dice, the skill fired by the attack animation's own events, the effect read off the battle.
#include <gtest/gtest.h>

#include "game/battle/Character.h"
#include "game/model/EnemyCatalogue.h"
#include "support/EnemySide.h"

namespace {

using battle::Cha;
using battle::EnemyCha;
using C = enum_CostEle;

std::vector<std::vector<DiceColor>> RedDice(int n) { return std::vector<std::vector<DiceColor>>(n, Faces(DiceColor::Red)); }
// Four members, so that even the largest stunPicks in the table, 4, can land on four different
// ones.
std::vector<Cha> FourMembers() {
  return {{enum_cha::Bruiser, 1}, {enum_cha::Bruiser, 1}, {enum_cha::Bruiser, 1}, {enum_cha::Bruiser, 1}};
}
// Turns slot colours into the dice that pay them, one die per slot. The cast goes through the
// number, so it holds only while both enums give a colour the same value.
std::vector<DiceColor> Dice(const std::vector<C>& cost) {
  std::vector<DiceColor> out;
  for (C c : cost) out.push_back(static_cast<DiceColor>(ToInt(c)));
  if (out.empty()) out.push_back(DiceColor::Red);  // a die must still come for the turn to end
  return out;
}

// One enemy skill and the state expected after a single enemy turn. partyLoss and enemyGain are
// differences from the starting health of 40 and 50, not totals.
struct SkillRow {
  enum_cha cha;
  int attack;
  // Listed in slot order: the test compares it with the slots as a whole, so {Blue, Red} and {Red,
  // Blue} are different rows.
  std::vector<C> cost;
  const char* en;  // description as shown
  const char* zh;
  int partyLoss;
  int stunPicks;             // StunFriend's picks among four idle members
  // The two Stargazers tell apart who a buff reaches. After the Minstrel's +2 they read 0 and 3,
  // as the one without damage is passed over; after the Elementalist's they read 2 and 3.
  std::vector<int> attacks;  // after the skill: it, a Stargazer of attack 0, one of attack 1
  int enemyGain;             // enemy side's health gained
};

// Texts carry the number already filled in, so they depend on the row's attack. Boss_L_R with
// attack 4 shows and deals 9, five more than its attack, while the attack itself stays 4. The
// Elementalist has a second row at attack 0, where the stuns and the buff must still happen.
const std::vector<SkillRow> kRows = {
    {enum_cha::Spellsword, 3, {C::Red}, "Deal 3 damage", "造成3点伤害", 3, 0, {3, 0, 1}, 0},
    {enum_cha::Archer, 3, {C::Green}, "Deal 3 damage to your party, then its damage +2", "造成3点伤害,增加2点伤害", 3, 0,
     {5, 0, 1}, 0},
    {enum_cha::Shielder, 3, {C::Blue}, "Stun 2 random members of your party", "随机击晕我方2名角色", 0, 2, {3, 0, 1}, 0},
    {enum_cha::SpearShielder, 3, {C::Blue, C::Red}, "Stun 1 member of your party, deal 3 damage", "击晕我方1名角色,造成3点伤害", 3, 1, {3, 0, 1}, 0},
    {enum_cha::Bruiser, 3, {C::Blue, C::Green}, "Does nothing to your party", "对我方没有任何作用", 0, 0, {3, 0, 1}, 0},
    {enum_cha::Minstrel, 3, {C::Blue, C::Yellow}, "Every enemy that deals damage gets +2 damage", "所有会造成伤害的敌人伤害+2", 0, 0, {5, 0, 3}, 0},
    {enum_cha::Templar, 3, {C::Green}, "Does nothing to your party", "对我方没有任何作用", 0, 0, {3, 0, 1}, 0},
    {enum_cha::Ninja, 3, {C::Green}, "Does nothing to your party", "对我方没有任何作用", 0, 0, {3, 0, 1}, 0},
    {enum_cha::Stalker, 3, {C::Green}, "Deal 3 damage, increase the cost, double the damage for the rest of the game",
     "造成3点伤害,消耗增加,伤害翻倍", 3, 0, {6, 0, 1}, 0},
    {enum_cha::Conjurer, 3, {C::Blue, C::Yellow}, "Your party rolls 2 dice fewer next turn", "下回合我方骰子-2", 0, 0, {3, 0, 1}, 0},
    {enum_cha::Berserker, 3, {C::Red, C::Red}, "Deal 3 damage\n(only when every enemy die is red)", "造成3点伤害\n(全部骰子为红时才可攻击)", 3, 0, {3, 0, 1}, 0},
    {enum_cha::Stargazer, 3, {}, "Does nothing to your party", "对我方没有任何作用", 0, 0, {3, 0, 1}, 0},
    {enum_cha::Angel, 3, {C::Yellow}, "Heal the enemies by 3 health", "敌方回复3点生命值", 0, 0, {3, 0, 1}, 3},
    {enum_cha::Elementalist, 3, {C::Yellow, C::Red, C::Green, C::Blue},
     "Stun 4 members of your party, deal 3 damage, then every enemy gets +2 damage", "击晕我方4名角色,造成3点伤害,所有敌人伤害+2", 3, 4, {5, 2, 3}, 0},
    {enum_cha::Elementalist, 0, {C::Yellow, C::Red, C::Green, C::Blue},
     "Stun 4 members of your party, deal 0 damage, then every enemy gets +2 damage", "击晕我方4名角色,造成0点伤害,所有敌人伤害+2", 0, 4, {2, 2, 3}, 0},
    {enum_cha::Boss_s_R, 3, {C::Red}, "Deal 3 damage\n(gain power from used red dices)\n(Fickling)",
     "造成3点伤害\n(从红色骰子中吸取力量)\n(变化不定！)", 3, 0, {3, 0, 1}, 0},
    {enum_cha::Boss_s_B, 3, {C::Blue}, "Deal 3 damage\n(gain power from used blue dices)\n(Fickling)",
     "造成3点伤害\n(从蓝色骰子中吸取力量)\n(变化不定！)", 3, 0, {3, 0, 1}, 0},
    {enum_cha::Boss_s_G, 3, {C::Green}, "Deal 3 damage\n(gain power from used green dices)\n(Fickling)",
     "造成3点伤害\n(从绿色骰子中吸取力量)\n(变化不定！)", 3, 0, {3, 0, 1}, 0},
    {enum_cha::Boss_s_Y, 3, {C::Yellow}, "Deal 3 damage\n(gain power from used yellow dices)\n(Fickling)",
     "造成3点伤害\n(从黄色骰子中吸取力量)\n(变化不定！)", 3, 0, {3, 0, 1}, 0},
    {enum_cha::Boss_L_R, 4, {C::Red, C::Red}, "Deal 9 damage\n(gain power from used red dices)",
     "造成9点伤害\n(从红色骰子中吸取力量)", 9, 0, {4, 0, 1}, 0},
    {enum_cha::Boss_L_B, 3, {C::Blue, C::Blue}, "Stun 2 members of your party, deal 3 damage\n(gain power from used blue dices)",
     "击晕我方2名角色,造成3点伤害\n(从蓝色骰子中吸取力量)", 3, 2, {3, 0, 1}, 0},
    {enum_cha::Boss_L_G, 3, {C::Green, C::Green}, "Deal 3 damage, increase 2 damage\n(gain power from used green dices)",
     "造成3点伤害,伤害增加2点\n(从绿色骰子中吸取力量)", 3, 0, {5, 0, 1}, 0},
    {enum_cha::Boss_L_Y, 3, {C::Yellow, C::Yellow},
     "Deal 3 damage,roll an additional dice next round\n(gain power from used yellow dices)",
     "造成3点伤害,下回合额外扔出1个骰子\n(从黄色骰子中吸取力量)", 3, 0, {3, 0, 1}, 0},
};

// Each row gets a new battle per language, so no stun, buff or lost health carries over from one
// case to the next.
TEST(EnemySkills, EveryIdentityAsAnEnemy) {
  for (const SkillRow& row : kRows) {
    for (const bool zh : {false, true}) {
      SCOPED_TRACE(std::string(Name(row.cha)) + (zh ? " zh" : " en") + " attack " + std::to_string(row.attack));
      BattleScene b(FourMembers(), RedDice(1), 7, zh ? "zh" : "en", 40);
      // The Berserker asks for as many red dice as the level throws.
      const int levelDice = std::max(1, static_cast<int>(row.cost.size()));
      // The Stargazers do nothing to the party, so all health lost or gained comes from enemy 0.
      // An empty cost still gives a level of one die.
      b.Start({{row.cha, row.attack}, {enum_cha::Stargazer, 0}, {enum_cha::Stargazer, 1}}, 50, levelDice);
      // The thrown dice must not report colours of their own; the test hands in exactly the ones
      // it wants.
      SilentEnemyDice(b);
      battle::Enemy& e = b.enemy(0);
      // Slots, text and badge are read before the turn is played, because the skill may change the
      // attack and the cost they are drawn from.
      EXPECT_EQ(SlotColours(e), row.cost);
      EXPECT_EQ(DescriptionOf(e), zh ? row.zh : row.en);
      // The badge goes by the number shown, not by the raw attack; an identity that shows no
      // number counts as 0 and has its badge hidden.
      EXPECT_EQ(e.attackPic->activeSelf(), enemy_catalogue::Shown(row.cha, row.attack).value_or(0) > 0);

      PlayEnemyTurn(b, Dice(row.cost));
      EXPECT_EQ(b.bm().friendHP, 40 - row.partyLoss);
      // The Angel's row expects 53, so the heal is not cut off at the 50 the side started with.
      EXPECT_EQ(b.bm().enemyHP, 50 + row.enemyGain);
      // Picks may repeat, so n picks stun between 1 and n members.
      const int stunned = b.bm().DizzFriendCount();
      if (row.stunPicks == 0) EXPECT_EQ(stunned, 0);
      else {
        EXPECT_GE(stunned, 1);
        EXPECT_LE(stunned, row.stunPicks);
      }
      std::vector<int> attacks;
      for (size_t i = 0; i < 3; ++i) attacks.push_back(b.enemy(i).attack);
      EXPECT_EQ(attacks, row.attacks);
      EXPECT_TRUE(e.elseObj->activeSelf()) << "slots and badge come back once the skill has played";
    }
  }
}

// Plays the skill three times in one battle, since both the doubled damage and the added slot must
// last from turn to turn.
TEST(EnemySkills, TheStalkerDoublesItsBlowAndNeedsOneMoreGreenEachTime) {
  BattleScene b(FourMembers(), RedDice(1), 7, "en", 100);
  b.Start({{enum_cha::Stalker, 3}}, 50, 1);
  SilentEnemyDice(b);
  std::vector<int> blows;
  // Heals and blows on the enemy side raise the same event, so only the party's changes are kept,
  // in the order they come.
  b.bm().OnUnderdamage.Subscribe(&blows, [&](bool isEnemy, int d) {
    if (!isEnemy) blows.push_back(d);
  });
  for (int use = 1; use <= 3; ++use) {
    // Use n finds n green slots and is paid with exactly n green dice, so a slot too many would
    // stop the blow.
    EXPECT_EQ(SlotColours(b.enemy(0)), std::vector<C>(static_cast<size_t>(use), C::Green)) << "use " << use;
    PlayEnemyTurn(b, std::vector<DiceColor>(static_cast<size_t>(use), DiceColor::Green));
  }
  // From attack 3 each blow doubles the next: 3, 6, 12. The third use leaves 24 on the card and
  // four slots to fill.
  EXPECT_EQ(blows, (std::vector<int>{3, 6, 12}));
  EXPECT_EQ(SlotColours(b.enemy(0)), std::vector<C>(4, C::Green));
  EXPECT_EQ(DescriptionOf(b.enemy(0)), "Deal 24 damage, increase the cost, double the damage for the rest of the game");
  // Three greens are no longer enough.
  PlayEnemyTurn(b, std::vector<DiceColor>(3, DiceColor::Green));
  // Still three entries: the turn passed without a fourth blow.
  EXPECT_EQ(blows.size(), 3u);
}

// Two battles: one with more party dice than the Conjurer takes, one with fewer, where skillVal
// holds what could not be taken.
TEST(EnemySkills, TheConjurerTakesTwoUnthrownDiceAndOwesTheRestWhenThereAreFewer) {
  BattleScene six(FourMembers(), RedDice(6));
  six.Start({{enum_cha::Conjurer, 1}}, 50, 2);
  SilentEnemyDice(six);
  ASSERT_EQ(six.Waiting().size(), 6u);
  PlayEnemyTurn(six, {DiceColor::Blue, DiceColor::Yellow});
  EXPECT_EQ(six.Waiting().size(), 4u) << "taken on the first frame of the party's main phase";
  // The waiting list is already down to four here; the dice objects in the scene are counted one
  // frame later.
  six.game.Step();
  EXPECT_EQ(six.DiceObjects(), 4);
  EXPECT_EQ(six.game.team().list_dice.size(), 6u) << "the records stay: the dice come back next turn";

  BattleScene one(FourMembers(), RedDice(1));
  one.Start({{enum_cha::Conjurer, 1}}, 50, 2);
  SilentEnemyDice(one);
  PlayEnemyTurn(one, {DiceColor::Blue, DiceColor::Yellow});
  EXPECT_TRUE(one.Waiting().empty());
  // Two were to be taken and one die was there, so 2 - 1 = 1 is left.
  EXPECT_EQ(one.enemy(0).GetComponent<battle::EnemySkillControl>()->skillVal, 1) << "one removal still owed";
  // A Conjurer acting again owes two, not three.
  PlayEnemyTurn(one, {DiceColor::Blue, DiceColor::Yellow});
  EXPECT_TRUE(one.Waiting().empty());
  // The debt is set anew, not added up: 2 - 1 = 1 again. Adding the old one would give 1 + 2 - 1 =
  // 2.
  EXPECT_EQ(one.enemy(0).GetComponent<battle::EnemySkillControl>()->skillVal, 1);
}

TEST(EnemySkills, TheLargeYellowBossAddsADieToTheNextEnemyTurnWhateverItTurnsInto) {
  for (const enum_cha becomes : {enum_cha::Boss_L_Y, enum_cha::Boss_L_R}) {
    SCOPED_TRACE(Name(becomes));
    BattleScene b(FourMembers(), RedDice(1), 7, "en", 100);
    b.Start({{enum_cha::Boss_L_Y, 1}}, 50, 3);
    SilentEnemyDice(b);
    PlayEnemyTurn(b, {DiceColor::Yellow, DiceColor::Yellow});
    // Large bosses change identity at the end of an enemy turn, so the test sets it by hand to
    // cover both staying yellow and turning red, with the attack kept.
    b.enemy(0).SetCha(becomes, b.enemy(0).attack);  // whatever it changed into, it stays a large boss
    // The count runs on through the battle, so each turn's throw is the difference from a reading
    // taken just before it.
    const int before = SilentDiceThrown(b);
    EndPartyTurn(b);
    // The level's three dice and the one extra.
    EXPECT_EQ(SilentDiceThrown(b) - before, 4);
    ASSERT_TRUE(BackToParty(b, 11));  // nothing reports: the time limit ends it
    const int later = SilentDiceThrown(b);
    EndPartyTurn(b);
    // With no die reported in the turn before, the boss could not act and earn another, so the
    // count is back to the level's three.
    EXPECT_EQ(SilentDiceThrown(b) - later, 3) << "paid once";
  }
}

// Four level dice give four red slots. Three reds and a green leave one slot open and the party
// keeps its 40; four reds let the blow of 5 through, leaving 35.
TEST(EnemySkills, TheBerserkerNeedsEveryDieOfTheLevelRed) {
  for (const bool allRed : {false, true}) {
    BattleScene b(FourMembers(), RedDice(1), 7, "en", 40);
    b.Start({{enum_cha::Berserker, 5}}, 50, 4);
    SilentEnemyDice(b);
    EXPECT_EQ(SlotColours(b.enemy(0)), std::vector<C>(4, C::Red));
    PlayEnemyTurn(b, {DiceColor::Red, DiceColor::Red, DiceColor::Red, allRed ? DiceColor::Red : DiceColor::Green});
    EXPECT_EQ(b.bm().friendHP, allRed ? 35 : 40);
  }
}

}  // namespace
