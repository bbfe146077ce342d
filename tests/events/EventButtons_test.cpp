#include "game/events/EventButtons.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "support/EventScene.h"

namespace {

// Over a button it dims to 0.8 in 0.15 s and back when the pointer leaves; its alpha, which
// says whether it can be used now, is left alone.
TEST(EventButtons, HoverDimsTheShadeAndKeepsTheAlpha) {
  EventScene e;
  e.Enter(ANodeType::队员);
  e.game.StepSeconds(0.5f);
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swap, unavailable" : "leave");
    eng::GameObject& button = swap ? e.All<node::ChangeButton>().front()->gameObject()
                                   : e.All<node::ExitMenButton>().front()->gameObject();
    const auto& sprite = *button.GetComponent<eng::SpriteRenderer>();
    const float alpha = sprite.alpha();
    e.game.app().InjectNextFrame(eng::InputEvent::Move(EventScene::At(button)));
    e.game.StepSeconds(node::HoverButton::kHoverSeconds + 0.05f);
    EXPECT_NEAR(sprite.color.r, node::HoverButton::kHoverShade, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.alpha(), alpha);
    e.game.app().InjectNextFrame(eng::InputEvent::Move({0, -5}));
    e.game.StepSeconds(node::HoverButton::kHoverSeconds + 0.05f);
    EXPECT_NEAR(sprite.color.r, 1, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.alpha(), alpha);
  }
}

}  // namespace
