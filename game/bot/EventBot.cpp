/*
 * Plans one move on an event or revival screen by reading the game state, running that event's
 * routine and injecting pointer input for the coming frames. Nothing is remembered between calls:
 * a job of several clicks, such as a swap, advances because each call reads from the event's
 * manager what is already selected and does the next step. The returned number is the wait before
 * the next plan. A 0 means nothing to do and lets the bot's idle time grow, while a 1 means
 * something is still arriving, which resets that time and looks again soon.
 */
#include "game/bot/EventBot.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/bot/BotClock.h"
#include "game/bot/BotView.h"
#include "game/events/BuffChaManager.h"
#include "game/events/ChangeDice.h"
#include "game/events/ChangeDiceManager.h"
#include "game/events/DiceInBuff.h"
#include "game/events/DieDice.h"
#include "game/events/EventButtons.h"
#include "game/events/GetNewDice.h"
#include "game/events/NewMemberManager.h"
#include "game/events/RecruitTable.h"
#include "game/events/RecruitTokens.h"
#include "game/flow/GameManager.h"
#include "game/model/PartyCatalogue.h"
#include "game/model/TeamManager.h"

namespace {

constexpr int kAfterClick = 12;
// With a fastest speed of 4, StepsFor turns 20 into (20 + 3) / 4 + 1 = 6 steps, and step 6 is
// where InjectFlick lets go. A shorter wait could plan new input while the die is still held.
constexpr int kAfterFlick = 20;
constexpr float kAtRest = 0.05f;

// How much the bot thinks a character helps the party, base attack aside: its row's hint.
int Worth(enum_cha cha) {
  // A character without a row counts as 0, so only its attack speaks for it.
  const PartyRow* row = PartyRowOf(cha);
  return row ? row->botWorth : 0;
}

struct Planner {
  eng::App& app;
  BotView& view;
  eng::Rng& rng;
  std::string& action;

  eng::Scene& scene() const { return app.scene(); }
  unsigned long long after(int steps) const { return bot_clock::FrameOfStep(app, steps); }

  // Press at step 1 and release at step 3; the wait of 12 comes to 4 steps at a fastest speed of
  // 4, so the release is in before the next plan.
  int Click(eng::Vec2 at, const char* what) {
    app.Inject(after(1), eng::InputEvent::Down(at));
    app.Inject(after(3), eng::InputEvent::Up(at));
    action = what;
    return kAfterClick;
  }
  int Click(const eng::GameObject& obj, const char* what) { return Click(obj.transform().position().xy(), what); }

  // Press, drag a short way, let go: the last frames' movement is the flick.
  // Up or down, so the die tumbles near its own column rather than across the view's texts.
  int Flick(const eng::GameObject& die, const char* what) {
    const eng::Vec2 from = die.transform().position().xy();
    const float up = from.y > 0 ? -1.0f : 1.0f;
    // InjectFlick doubles this step, so the die is let go 0.2 to 0.5 up or down and at most 0.1
    // sideways from where it was pressed.
    const eng::Vec2 step{rng.Range(-0.05f, 0.05f), up * rng.Range(0.1f, 0.25f)};
    InjectFlick(app, from, step);
    action = what;
    return kAfterFlick;
  }

  template <class T>
  std::vector<T*> Live() const {
    std::vector<T*> out;
    for (T* c : scene().FindComponents<T>())
      if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
  }

  // Treasure: take the die as soon as it is offered (the party's own dice lie in a row below).
  int Treasure() {
    for (node::NewDice* d : Live<node::NewDice>())
      if (d->offered) return Click(d->gameObject(), "take die");
    return 0;
  }

  // Training and revival: flick any die that may be thrown.
  template <class Die>
  int ThrowOne(const char* what) {
    std::vector<Die*> ready;
    // Only dice that lie idle are gathered, and the generator is drawn from only when there is one
    // to throw, so waiting calls leave its stream where it was.
    for (Die* d : Live<Die>())
      if (d->canRote && d->state == DiceState::Idle) ready.push_back(d);
    if (ready.empty()) return 0;
    return Flick(ready[rng.Range(0, static_cast<int>(ready.size()))]->gameObject(), what);
  }

  static bool Near(eng::Vec2 a, eng::Vec2 b) { return eng::Vec2::Distance(a, b) < kAtRest; }

  // Recruit: the best candidate for the weakest member, when that is a gain; else leave.
  int Recruit(node::NewMemberManager& m, battle::TeamManager& team) {
    // Runs once per click: pick the recruit, pick the member, then swap. Each call chooses the
    // best and the weakest afresh and compares them with the manager's selection to find the step
    // that is due.
    if (m.hasChange || m.closed()) return 0;
    std::vector<node::CanSelcterCha*> candidates = Live<node::CanSelcterCha>();
    std::vector<node::TeamCharacter*> members = Live<node::TeamCharacter>();
    if (candidates.size() < 2 || members.size() < 4) return 0;
    for (auto* c : candidates) {
      const eng::Vec2 p = c->transform().position().xy();
      // A card away from both rest places and the spot is still moving, and a click aimed at its
      // present position could miss it. Returning 1 keeps the bot patient meanwhile.
      if (!Near(p, m.RestPlace(true)) && !Near(p, m.RestPlace(false)) && !Near(p, m.Spot())) return 1;  // arriving
    }
    for (auto* t : members) {
      const eng::Vec2 p = t->transform().position().xy();
      if (!Near(p, m.SlotPlace(t->index).xy()) && !Near(p, m.RowCentre().xy())) return 1;
    }
    node::CanSelcterCha* best = *std::max_element(candidates.begin(), candidates.end(), [](auto* a, auto* b) {
      return Worth(a->cha) + node::RecruitAttack(a->cha) < Worth(b->cha) + node::RecruitAttack(b->cha);
    });
    node::TeamCharacter* weakest = nullptr;
    int weakestWorth = std::numeric_limits<int>::max();
    for (auto* t : members) {
      // An index past the end of the team list counts as attack 0 rather than reading beyond it.
      const int attack = t->index < static_cast<int>(team.list_TeamCha.size()) ? team.list_TeamCha[t->index]->Attack : 0;
      const int w = Worth(t->cha) + attack;
      if (w < weakestWorth) weakestWorth = w, weakest = t;
    }
    // A tie is no gain: a recruit worth 3 with attack 5 against a weakest member totalling 8 makes
    // the bot leave. The loop below is just a way to take the first live button, if there is one.
    if (Worth(best->cha) + node::RecruitAttack(best->cha) <= weakestWorth) {
      for (auto* b : Live<node::ExitMenButton>()) return Click(b->gameObject(), "leave recruit");
      return 0;
    }
    // While the manager does not allow moving, wait instead of clicking a card.
    if (m.selectChaObj.get() != &best->gameObject()) return m.canMove ? Click(best->gameObject(), "pick recruit") : 1;
    if (m.selectFriendObj.get() != &weakest->gameObject()) return Click(weakest->gameObject(), "pick member");
    for (auto* b : Live<node::ChangeButton>()) return Click(b->gameObject(), "swap");
    return 0;
  }

  // How much the party's costs ask for each colour: a die with more of those faces pays more.
  static std::array<int, kDiceColorCount> Demand(const battle::TeamManager& team) {
    std::array<int, kDiceColorCount> want{};
    for (const auto& member : team.list_TeamCha)
      if (member)
        if (auto costs = node::RecruitCosts(member->cha))
          for (enum_CostEle e : *costs)
            if (ToInt(e) < kDiceColorCount) ++want[ToInt(e)];
    return want;
  }
  // Adds up the demand for each face. With a demand of 3 for one colour and 1 for another, a die
  // with four faces of the first and two of the second is worth 4 * 3 + 2 * 1 = 14. Cost and die
  // colours must share their numbering, as both index the same array.
  static int Value(const std::vector<DiceColor>& faces, const std::array<int, kDiceColorCount>& want) {
    int v = 0;
    for (DiceColor f : faces) v += want[ToInt(f)];
    return v;
  }

  // Modification: the die that pays the party's costs worst, and its best proposal if it helps.
  int Modification(node::ChangeDiceManager& m, battle::TeamManager& team) {
    if (m.ended()) return 0;
    const auto want = Demand(team);
    std::vector<node::ChangeDice*> party, options;
    for (node::ChangeDice* d : Live<node::ChangeDice>()) (d->isOption ? options : party).push_back(d);
    // Nothing selected yet: click the party die with the lowest value, the first listed on a tie.
    // Later calls find it selected and go on to the proposals.
    if (!m.selectDiceObj) {
      node::ChangeDice* worst = nullptr;
      int worstValue = std::numeric_limits<int>::max();
      for (auto* d : party)
        if (d->list_diceColos && Value(*d->list_diceColos, want) < worstValue)
          worstValue = Value(*d->list_diceColos, want), worst = d;
      return worst ? Click(worst->gameObject(), "pick die") : 0;
    }
    if (options.size() < node::ChangeDiceManager::kOptions) return 1;
    auto* chosen = m.selectDiceObj->GetComponentInChildren<node::ChangeDice>();
    node::ChangeDice* best = nullptr;
    // The selected die's own value is the bar, and a proposal must beat it strictly; an equal one
    // makes the bot leave.
    int bestValue = chosen && chosen->list_diceColos ? Value(*chosen->list_diceColos, want) : 0;
    for (auto* o : options)
      if (o->list_diceColos && Value(*o->list_diceColos, want) > bestValue)
        bestValue = Value(*o->list_diceColos, want), best = o;
    if (!best) {
      for (auto* b : Live<node::ExitChangeDiceButton>()) return Click(b->gameObject(), "leave modification");
      return 0;
    }
    // The manager may record a proposal by its holder, so the comparison uses the holder when
    // there is one. Comparing the die itself would never match then, and the bot would click the
    // same proposal again and again.
    const eng::GameObject& bestObj = best->holder ? *best->holder : best->gameObject();
    if (m.selectOptObj.get() != &bestObj) return Click(best->gameObject(), "pick proposal");
    for (auto* b : Live<node::ChangeDiceButton>()) return Click(b->gameObject(), "change die");
    return 0;
  }

  int Play() {
    eng::GameObject* managers = view.managers();
    GameManager* gm = view.game();
    battle::TeamManager* team = view.team();
    // game() is null whenever managers() is, so this check also covers the uses of managers below.
    if (!gm || !team) return 0;
    switch (gm->gameState) {
      case enum_gameState::newDice: return Treasure();
      case enum_gameState::buffCha: return ThrowOne<node::DiceInBuff>("flick training die");
      case enum_gameState::dead: return ThrowOne<node::DieDice>("throw revival die");
      case enum_gameState::newMember:
        if (auto* m = managers->GetComponent<node::NewMemberManager>()) return Recruit(*m, *team);
        return 0;
      case enum_gameState::changeDice:
        if (auto* m = managers->GetComponent<node::ChangeDiceManager>()) return Modification(*m, *team);
        return 0;
      case enum_gameState::map:
      case enum_gameState::battle:
      case enum_gameState::bossBattle:
      case enum_gameState::default_state: break;
    }
    return 0;
  }
};

}  // namespace

int PlayEvents(eng::App& app, BotView& view, eng::Rng& rng, std::string& action) {
  return Planner{app, view, rng, action}.Play();
}
