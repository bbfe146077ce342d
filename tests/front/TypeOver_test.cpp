/*
 * Checks the effect that types a new text over an old one, first as the pure function TypedOver at
 * fixed progress values, then as a tween on a real label. The tween case changes the label between
 * building the sequence and the start of typing, which shows when the old text is read.
 */
#include "game/front/TypeOver.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "support/HeadlessApp.h"

namespace {

// At progress p the new text shows its first p share, and the old one fills in from there up to 1
// - p of its own length. For "abcdefgh" and "WXYZ" at 0.5 that is "WX", then old characters 2 and
// 3, "cd".
TEST(TypedOver, NewCharactersTakeTheOldOnesPlacesAndTheRestShrinksAway) {
  struct Case {
    const char* name;
    std::string old, next;
    float progress;
    std::string shown;
  };
  const Case cases[] = {
      {"start shows the old text", "abcdefgh", "WXYZ", 0, "abcdefgh"},
      {"half: half the new, the old from there to half its length", "abcdefgh", "WXYZ", 0.5f, "WXcd"},
      {"the end is the new text alone", "abcdefgh", "WXYZ", 1, "WXYZ"},
      {"a longer new text", "ab", "WXYZ", 0.25f, "Wb"},
      {"from an empty label it is plain typing", "", "WXYZ", 0.5f, "WX"},
      // Whole characters only: a cut never falls inside a multi-byte one.
      {"wide characters", "一二三四", "……", 0.5f, "…二"},
      {"past the end", "abc", "WX", 2, "WX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TypedOver(c.old, c.next, c.progress), c.shown);
  }
}

TEST(TypeOver, ReadsTheOldTextWhenItBeginsAndEndsOnTheNewOne) {
  HeadlessApp app;
  eng::GameObject& obj = app->scene().CreateObject("label");
  auto& label = obj.AddComponent<eng::TextLabel>();
  label.text = "before";
  auto& tweens = app->scene().System<eng::TweenSystem>();
  eng::Sequence s = tweens.NewSequence(obj);
  s.Insert(1, TypeOver(tweens, label, "NEW", 0.5f));
  app->StepSeconds(0.5f);
  label.text = "abcdef";  // what the label shows when the typing begins is what it types over
  // The clock now stands at 1.25 s, halfway through typing that began at 1 s and lasts 0.5 s. Half
  // of "NEW" is 1.5 characters, cut to "N", and "abcdef" shows up to its third character, which
  // gives "Nbc".
  app->StepSeconds(0.75f);
  EXPECT_EQ(label.text, "Nbc");
  app->StepSeconds(0.3f);
  EXPECT_EQ(label.text, "NEW");
}

}  // namespace
