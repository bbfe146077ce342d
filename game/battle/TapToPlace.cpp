#include "game/battle/TapToPlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/BattleManager.h"
#include "game/battle/DiceController.h"
#include "game/dice/DieTemplate.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSpeed.h"

namespace battle {

namespace {
constexpr eng::Color kOutlineColor{1.0f, 0.92f, 0.45f, 1};
}

bool TapToPlace::OverTheBattle(const eng::GameObject* hit) const {
  // Nothing under the pointer, or a part of the battle itself: nothing lies over it.
  if (!hit) return true;
  const eng::GameObject* view = battle ? battle->view.get() : nullptr;
  for (const eng::GameObject* o = hit; o; o = o->parent())
    if (o == view) return true;
  return false;
}

void TapToPlace::Update() {
  BattleManager* bm = battle.get();
  auto* gm = bm ? bm->GetComponent<GameManager>() : nullptr;
  const bool playing = gm && gm->gameState == enum_gameState::battle && bm->turnState == enum_TurnState::friendMain;
  if (!playing) {
    selected_.reset();
    pressed_ = false;
  } else if (game_speed::Paused()) {
    pressed_ = false;  // the menu's presses are not taps on the battle; the selection waits
  } else {
    if (eng::Input::GetPointerDown()) {
      pressed_ = true;
      pressedAt_ = eng::Input::pointerWorld();
      pressedOn_ = eng::Ref<eng::GameObject>(eng::PointerRouter::HitTest(scene(), pressedAt_));
    }
    if (eng::Input::GetPointerUp() && pressed_) {
      pressed_ = false;
      const eng::Vec2 at = eng::Input::pointerWorld();
      if (eng::Vec2::Distance(at, pressedAt_) <= kTapSlop) Tap(at, pressedOn_.get());
    }
    // Thrown again, spent or gone: nothing is selected any more.
    if (selected_ && selected_->state != DiceState::Back) selected_.reset();
  }
  DrawOutline();
}

void TapToPlace::Tap(eng::Vec2 at, eng::GameObject* pressed) {
  if (auto* die = pressed ? pressed->GetComponent<DiceController>() : nullptr) {
    if (die->state != DiceState::Back) return;
    if (selected_.get() == die)
      selected_.reset();
    else
      selected_ = eng::Ref<DiceController>(die);
    return;
  }
  if (!OverTheBattle(pressed) || !selected_) return;
  DiceController& die = *selected_;
  selected_.reset();
  // As a drag would: off its place, then released at the tap. Away from every slot this is a
  // release in the open, and the die goes back to the row.
  die.PickUp();
  die.DropAt(at);
}

void TapToPlace::DrawOutline() {
  DiceController* die = selected_.get();
  for (const auto& side : outline)
    if (side) side->gameObject().SetActive(die != nullptr);
  if (!die) return;
  const eng::Vec3 c = die->transform().position();
  const float h = die->transform().lossyScale().x * kDieSize * 0.5f + kOutlineMargin;
  const eng::Vec3 corners[4] = {{c.x - h, c.y - h, c.z}, {c.x + h, c.y - h, c.z}, {c.x + h, c.y + h, c.z}, {c.x - h, c.y + h, c.z}};
  for (int i = 0; i < 4; ++i) {
    if (!outline[i]) continue;
    outline[i]->SetPosition(0, corners[i]);
    outline[i]->SetPosition(1, corners[(i + 1) % 4]);
  }
}

void AddTapToPlace(eng::Scene& scene, BattleManager& battle) {
  eng::GameObject& obj = scene.CreateObject("TapToPlace");
  auto& tap = obj.AddComponent<TapToPlace>();
  tap.battle = eng::Ref<BattleManager>(&battle);
  for (auto& side : tap.outline) {
    auto& line = scene.CreateObject("tap outline", &obj).AddComponent<eng::LineRenderer>();
    line.width = TapToPlace::kOutlineWidth;
    line.color = kOutlineColor;
    line.sortingOrder = TapToPlace::kOutlineOrder;
    line.gameObject().SetActive(false);
    side = eng::Ref<eng::LineRenderer>(&line);
  }
}

}  // namespace battle
