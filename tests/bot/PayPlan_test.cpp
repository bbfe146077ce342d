/*
 * Checks NextDrop, which picks the next die to put on a member's slot from the members, the
 * colours of the resting dice and the faces the rolling dice may still show. A table of cases
 * fixes who is paid first and when the answer is to wait, and a random sweep compares a drop
 * chosen while dice roll with the one chosen after they have come to rest. Drops are read as
 * indices into the vectors passed in, so the order in those vectors matters.
 */
#include "game/bot/PayPlan.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace {

using pay_plan::Member;
using pay_plan::NextDrop;
// Resting and rolling dice here take only 0 to 3; Gray appears only as a slot colour, so no die
// can match it.
constexpr int R = 0, Y = 1, G = 2, B = 3, Gray = 4;
const std::vector<int> kAll{R, Y, G, B};

// Adds no fields to Member, so slicing a Costs into a vector of Member loses nothing.
struct Costs : Member {
  explicit Costs(std::vector<int> colours, bool usable = true);
  Costs Waiting() const {
    Costs c = *this;
    c.waitsForAllDice = true;
    return c;
  }
};
Costs::Costs(std::vector<int> colours, bool usable) {
  Member& m = *this;
  for (int c : colours) m.slots.push_back({c, false});
  m.usable = usable;
}

struct Case {
  const char* name;
  std::vector<Member> members;
  std::vector<int> resting;
  // One inner list per rolling die, holding the colours it may come to rest on.
  std::vector<std::vector<int>> rolling;
  std::optional<std::size_t> member;  // who is paid next; none: wait or nothing to pay
};

TEST(PayPlan, PaysTheFirstMemberItCanAndWaitsOnlyForAHigherOneTheRollingDiceMayStillPay) {
  const Case cases[] = {
      {"the first member paid in full", {Costs({R, B}), Costs({R})}, {B, R}, {}, 0},
      {"a member it cannot pay is passed over", {Costs({R, R}), Costs({B})}, {R, B}, {}, 1},
      {"rolling dice may still pay the first: wait", {Costs({R, R}), Costs({B})}, {R, B}, {kAll}, std::nullopt},
      {"no rolling die shows the colour it lacks", {Costs({R, R}), Costs({B})}, {R, B}, {{Y, G, B}}, 1},
      {"it lacks more than the dice still rolling", {Costs({R, R, R}), Costs({B})}, {R, B}, {kAll}, 1},
      {"two rolling dice, one showing each colour it lacks", {Costs({Y, G}), Costs({B})}, {B}, {{Y}, {G}}, std::nullopt},
      {"two rolling dice, both showing only one of them", {Costs({Y, G}), Costs({B})}, {B}, {{Y}, {Y}}, 1},
      {"a stunned slot takes no die", {Costs({R, Gray}), Costs({R})}, {R}, {kAll}, 1},
      {"a member whose slots are hidden", {Costs({R}, false), Costs({R})}, {R}, {}, 1},
      {"the first is paid while others roll", {Costs({R}), Costs({B})}, {R}, {kAll, kAll}, 0},
      {"nothing to pay once all rest", {Costs({R})}, {B}, {}, std::nullopt},
      {"one whose skill acts on every thrown die waits for them", {Costs({R}).Waiting(), Costs({B})}, {R, B}, {kAll}, std::nullopt},
      {"and is paid once none rolls", {Costs({R}).Waiting(), Costs({B})}, {R, B}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drop = NextDrop(c.members, c.resting, c.rolling);
    ASSERT_EQ(drop.has_value(), c.member.has_value());
    if (!drop) continue;
    EXPECT_EQ(drop->member, *c.member);
    const auto& slot = c.members[drop->member].slots[drop->slot];
    EXPECT_FALSE(slot.filled);
    EXPECT_EQ(c.resting[drop->die], slot.colour) << "the die shows the slot's colour";
  }
}

TEST(PayPlan, APartlyPaidMemberNeedsOnlyItsOpenSlots) {
  Member m = Costs({R, B, B});
  m.slots[0].filled = true;
  m.slots[1].filled = true;
  const auto drop = NextDrop({m}, {R, B}, {});
  ASSERT_TRUE(drop);
  // Slots 0 and 1 are filled, so only slot 2 is open; it wants B, which lies at index 1 of the
  // resting dice.
  EXPECT_EQ(drop->slot, 2u);
  EXPECT_EQ(drop->die, 1u);
}

// Whatever the rolling dice come up with, a drop made while they roll is the drop the bot makes
// once they all rest: paying as dice land plays as waiting for them would.
TEST(PayPlan, ADropMadeWhileDiceRollIsTheOneMadeOnceAllRest) {
  eng::Rng rng(2027);
  auto colours = [&] {
    std::vector<int> faces;
    for (int k = 0; k < 6; ++k) faces.push_back(rng.Range(0, 4));
    return faces;
  };
  int early = 0;
  for (int table = 0; table < 3000; ++table) {
    std::vector<Member> members;
    for (int m = rng.Range(1, 5); m > 0; --m) {
      Member member;
      // Colours run 0 to 4, so some slots are Gray and cannot be paid; about one slot in four
      // starts filled.
      for (int s = rng.Range(1, 4); s > 0; --s) member.slots.push_back({rng.Range(0, 5), rng.Range(0, 4) == 0});
      member.usable = rng.Range(0, 8) != 0;
      member.waitsForAllDice = rng.Range(0, 6) == 0;
      members.push_back(member);
    }
    std::vector<int> resting;
    for (int d = rng.Range(0, 8); d > 0; --d) resting.push_back(rng.Range(0, 4));
    std::vector<std::vector<int>> rolling;
    for (int d = rng.Range(1, 6); d > 0; --d) rolling.push_back(colours());
    const auto drop = NextDrop(members, resting, rolling);
    if (!drop) continue;
    ++early;
    for (int outcome = 0; outcome < 20; ++outcome) {
      std::vector<int> all = resting;
      // Resting dice stay as they are and each rolling die lands on one of its own six faces, so
      // every outcome is one the plan was told of.
      for (const auto& faces : rolling) all.push_back(faces[static_cast<size_t>(rng.Range(0, 6))]);
      const auto later = NextDrop(members, all, {});
      ASSERT_TRUE(later) << "table " << table;
      EXPECT_EQ(later->member, drop->member) << "table " << table;
      EXPECT_EQ(later->slot, drop->slot) << "table " << table;
    }
  }
  // Without this floor, a NextDrop that never dropped while dice roll would skip every table and
  // pass.
  EXPECT_GT(early, 300) << "the tables must often allow a drop while dice roll";
}

}  // namespace
