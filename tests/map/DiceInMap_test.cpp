/*
 * Plays pointer input on the map's dice, frame by frame, and checks how a throw starts, travels
 * and ends, and what a die displays. The tests wait for the dice to be laid out before touching
 * one. A throw takes a die from Idle through Rolling to Back, and only then is the token expected
 * on the next layer. The label test throws nothing and compares the die's text, marks and pictures
 * with the party's face list.
 */
#include "game/map/DiceInMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/art/Art.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Fonts.h"
#include "engine/art/Glyphs.h"
#include "game/dice/FaceSummaryLabel.h"
#include "map/TravelScene.h"

namespace {

// Bounds the wait for a thrown die, so one that never comes back fails the test instead of
// stepping forever.
constexpr float kSettleLimit = 20;

// Compares node identity, and only with the first node of the layer: standing on another node of
// that layer gives false.
bool Reached(TravelScene& t, int layer) {
  return t.token().nowNode.get() == t.Node(layer, 0).GetComponent<ANode>();
}

TEST(MapDie, AFlickWithoutPointerMovementStillThrows) {
  TravelScene t;
  ASSERT_TRUE(t.WaitForDice());
  t.game.StepSeconds(0.3f);
  eng::Ref<DiceInMap> die(t.Dice()[2]);
  const eng::Vec2 start = die->StartPos;
  t.Tap(*die);
  ASSERT_EQ(die->state, DiceState::Rolling);
  EXPECT_TRUE(die->diceRigidbody->useGravity);
  EXPECT_EQ(die->gameObject().GetComponent<eng::BoxCollider>()->layer(), "rollingDice");
  // One throw locks the whole set, the thrown die included.
  for (DiceInMap* d : t.Dice()) EXPECT_FALSE(d->canRote);
  ASSERT_TRUE(t.StepUntil([&] { return die->state == DiceState::Back; }, kSettleLimit));
  // No flick: it tumbles where it lay instead of flying across the map.
  EXPECT_LT(eng::Vec2::Distance(TravelScene::At(*die), start), 3.0f);
  EXPECT_TRUE(t.StepUntil([&] { return Reached(t, 1); }, 2));
}

TEST(MapDie, ADragMovesTheDieAndTheReleaseFlicksIt) {
  TravelScene t;
  ASSERT_TRUE(t.WaitForDice());
  eng::Ref<DiceInMap> die(t.Dice()[0]);
  const eng::Vec2 p = TravelScene::At(*die);
  // Pressing at the die's own position makes the pointer's offset from p the die's expected offset
  // too.
  t.game.app().InjectNextFrame(eng::InputEvent::Down(p));
  t.game.Step();
  t.game.app().InjectNextFrame(eng::InputEvent::Move(p + eng::Vec2{0.4f, -0.1f}));
  t.game.Step();
  EXPECT_NEAR(TravelScene::At(*die).x, p.x + 0.4f, 1e-4f) << "the die follows the pointer";
  EXPECT_EQ(die->state, DiceState::Idle);
  t.game.app().InjectNextFrame(eng::InputEvent::Move(p + eng::Vec2{0.8f, -0.2f}));
  t.game.Step();
  // The release is at the last move's point, so the flick's speed has to come from the movement
  // before it.
  t.game.app().InjectNextFrame(eng::InputEvent::Up(p + eng::Vec2{0.8f, -0.2f}));
  t.game.Step();
  ASSERT_EQ(die->state, DiceState::Rolling);
  EXPECT_FALSE(die->IsOnDrag);
  // (0.4, -0.1) x 80 in the plane, before the table and the air slow it.
  const eng::Vec3 v = die->diceRigidbody->velocity();
  // The flick starts at 32 across and -8 down; the loose bounds leave room for the slowing.
  EXPECT_GT(v.x, 20);
  EXPECT_LT(v.y, 0);
}

// The walls hold a die up to the engine's throw speed; a wild flick is held to it.
TEST(MapDie, AWildFlickIsHeldToTheThrowSpeedAndStaysOnTheField) {
  TravelScene t;
  ASSERT_TRUE(t.WaitForDice());
  eng::Ref<DiceInMap> die(t.Dice()[0]);
  t.Flick(*die, {9.0f, -4.0f});  // 360, -160 per second
  ASSERT_EQ(die->state, DiceState::Rolling);
  const eng::Vec3 v = die->diceRigidbody->velocity();
  // The limit applies to the combined speed in the plane, about 394 for this flick before it is
  // held, not to each axis alone.
  EXPECT_LE(std::hypot(v.x, v.y), eng::PhysicsWorld::kMaxThrowSpeed + 0.01f);
  float farthest = 0;
  ASSERT_TRUE(t.StepUntil(
      [&] {
        const eng::Vec3 p = die->transform().position();
        // Distances are shares of the half field, 9.6 by 5.4, so x = 4.8 gives 0.5 and 1.0 is the
        // edge. Sampling inside the condition catches a die that leaves and comes back.
        farthest = std::max({farthest, std::abs(p.x) / 9.6f, std::abs(p.y) / 5.4f});
        return die->state == DiceState::Back;
      },
      kSettleLimit));
  EXPECT_LT(farthest, 1.0f) << "left the field";
  EXPECT_TRUE(t.StepUntil([&] { return Reached(t, 1); }, 2));
}

TEST(MapDie, PressAndDragOnAnotherDieAfterAThrowDoNothing) {
  TravelScene t;
  ASSERT_TRUE(t.WaitForDice());
  std::vector<DiceInMap*> dice = t.Dice();
  eng::Ref<DiceInMap> other(dice[1]);
  t.Flick(*dice[0], {1.0f, -0.5f});
  const eng::Vec2 p = TravelScene::At(*other);
  t.game.app().InjectNextFrame(eng::InputEvent::Down(p));
  t.game.Step();
  EXPECT_FALSE(other->IsOnDrag);
  // Six moves of 0.5 end 3 units away, so an accepted drag would show clearly in the position
  // checks below.
  for (int f = 1; f <= 6; ++f) {
    t.game.app().InjectNextFrame(eng::InputEvent::Move(p + eng::Vec2{0.5f * f, 0}));
    t.game.Step();
  }
  t.game.app().InjectNextFrame(eng::InputEvent::Up(p + eng::Vec2{3, 0}));
  t.game.Step();
  EXPECT_EQ(other->state, DiceState::Idle);
  EXPECT_NEAR(TravelScene::At(*other).x, other->StartPos.x, 1e-4f);
  EXPECT_NEAR(TravelScene::At(*other).y, other->StartPos.y, 1e-4f);
  EXPECT_FALSE(other->diceRigidbody->useGravity);
}

// Faces red, red, green, yellow, yellow, blue: the label, each count beside its colour's mark,
// and the face pictures.
TEST(MapDie, LabelAndFacesShowThePartyDie) {
  struct Case {
    const char* lang;
    const char* text;
    std::vector<std::string> counts;
  };
  for (const Case& c : {Case{"en", "2R1G1B2Y", {"2R", "1G", "1B", "2Y"}},
                        Case{"zh", "2红1绿1蓝2黄", {"2红", "1绿", "1蓝", "2黄"}},
                        Case{"zh-Hant", "2紅1綠1藍2黃", {"2紅", "1綠", "1藍", "2黃"}}}) {
    SCOPED_TRACE(c.lang);
    TravelScene t(7, std::nullopt, c.lang);
    // Yellow comes before blue here but after it in the label, so the counts must follow the fixed
    // colour order, not the order of the faces.
    const std::vector<DiceColor> faces = {DiceColor::Red,    DiceColor::Red,    DiceColor::Green,
                                          DiceColor::Yellow, DiceColor::Yellow, DiceColor::Blue};
    // Set before the wait, so the die is laid out with these faces.
    t.game.team().list_dice[0]->list_diceColor = faces;
    ASSERT_TRUE(t.WaitForDice());
    t.game.Step();
    DiceInMap& die = *t.Dice()[0];
    ASSERT_TRUE(die.diceDes);
    EXPECT_EQ(die.diceDes->text, c.text);
    const auto& counts = die.diceDes->counts();
    const auto& marks = die.diceDes->marks();
    // The loop below indexes all three lists with one counter, so their sizes must agree first.
    ASSERT_EQ(counts.size(), c.counts.size());
    ASSERT_EQ(marks.size(), c.counts.size());
    const DiceColor order[] = {DiceColor::Red, DiceColor::Green, DiceColor::Blue, DiceColor::Yellow};
    for (size_t p = 0; p < counts.size(); ++p) {
      EXPECT_EQ(counts[p]->text, c.counts[p]);
      EXPECT_EQ(marks[p]->sprite, Art::ColourMark(order[p])) << "the mark of " << c.counts[p];
      // The mark stands just before its count, on the same line.
      const eng::Vec3 mark = marks[p]->transform().position(), count = counts[p]->transform().position();
      EXPECT_NEAR(mark.y, count.y, 1e-4f);
      EXPECT_LT(mark.x, count.x);
      EXPECT_LT(count.x - mark.x, FaceSummaryLabel::kMarkSize);
      // 16 px to the em at 720p at the least, and the drawn text fits its slot.
      const float ppu = 720 / 10.8f;
      // 720 pixels over 10.8 units is about 66.7 pixels a unit, so the 16 pixel minimum is 0.24
      // units.
      const float em = counts[p]->fontSize * ppu / eng::Fonts::LineHeightPerPoint();
      EXPECT_GE(em, 16.0f);
      const float width = eng::art::TextWidth(counts[p]->text, static_cast<int>(em)) / ppu;
      // The count gets what the mark and gap leave of the slot. Building a std::string makes this
      // compare the language's text rather than pointers.
      EXPECT_LE(width, FaceSummaryLabel::SlotWidth(c.lang != std::string("en")) - FaceSummaryLabel::kMarkSize -
                           FaceSummaryLabel::kMarkGap)
          << counts[p]->text;
    }
    // Pictures keep the list's own order: the fourth is yellow and the sixth blue.
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(die.list_planSpriteRender[k]->sprite, Art::DieFace(ToInt(faces[k]))) << "face " << k + 1;
  }
}

}  // namespace
