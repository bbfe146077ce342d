/*
 * Lets the player swap the faces of one party die for a proposed set. StartChangeDice clears the
 * state and lays out the dice; a press on one reaches SelectDice, which removes the others and
 * creates the proposals. SelectOption may then run many times and only previews, while ChangeDice
 * writes the preview into the roster and lets EndNode follow when its movement is done. The
 * selected references and the flags changing_ and ended_ decide which of these steps still answer
 * a press.
 */
#include "game/events/ChangeDiceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/dice/DieFaces.h"
#include "game/events/ChangeDice.h"
#include "game/events/DiceGrid.h"
#include "game/events/EventViewKit.h"
#include "game/events/LabelTyping.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "game/model/Texts.h"
#include "game/tutorial/QAmanager.h"

namespace node {

namespace {

void Show(const eng::Ref<eng::GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

eng::SpriteRenderer* SpriteOf(const eng::Ref<eng::GameObject>& obj) {
  return obj ? obj->GetComponent<eng::SpriteRenderer>() : nullptr;
}

}  // namespace

void ChangeDiceManager::Awake() { RegisterOperation("StartChangeDice", [this] { StartChangeDice(); }); }

// The word class is needed in the return type because the member function ChangeDice hides the
// type of that name in this class. The search goes through the children, since the object may be a
// holder with the die below it.
class ChangeDice* ChangeDiceManager::DieOf(const eng::GameObject* obj) {
  return obj ? obj->GetComponentInChildren<class ChangeDice>() : nullptr;
}

const std::string& ChangeDiceManager::ChangeWord() const {
  auto* game = GetComponent<GameManager>();
  return texts::Say(game ? game->lang : Lang::en, "event.modification.change_word");
}

std::string ChangeDiceManager::Summary(const eng::GameObject* obj) const {
  auto* die = DieOf(obj);
  auto* game = GetComponent<GameManager>();
  return die && die->list_diceColos ? FaceSummary(*die->list_diceColos, game ? game->lang : Lang::en) : "";
}

void ChangeDiceManager::ShowFaces(const std::array<eng::Ref<eng::SpriteRenderer>, 6>& row,
                                  const std::vector<DiceColor>* faces) const {
  for (size_t k = 0; k < row.size(); ++k) {
    if (!row[k]) continue;
    // A face without an entry in list_facePic is hidden, so the index in the next step stays in
    // range. A null list hides the whole row.
    const bool shown = faces && k < faces->size() && ToInt((*faces)[k]) < static_cast<int>(list_facePic.size());
    row[k]->gameObject().SetActive(shown);
    if (shown) row[k]->sprite = list_facePic[ToInt((*faces)[k])];
  }
}

void ChangeDiceManager::StartChangeDice() {
  list_dice.clear();
  list_opit.clear();
  selectDiceObj.reset();
  selectOptObj.reset();
  changing_ = false;
  ended_ = false;
  Show(optionBox, false);
  Show(ChangeDiceButtonObj, false);
  Show(DesObj, false);
  ClearLabel(changeDes);
  CreateDice();
  if (auto* qa = GetComponent<QAmanager>()) qa->LoadQa(ToInt(enum_QAisComplete::changeDice));
}

void ChangeDiceManager::CreateDice() {
  auto* team = GetComponent<battle::TeamManager>();
  if (!team) return;
  const eng::Vec3 s = StartPos ? StartPos->transform().position() : eng::Vec3{};
  const int n = static_cast<int>(team->list_dice.size());
  for (int i = 0; i < n; ++i) {
    const std::shared_ptr<battle::Dice>& record = team->list_dice[i];
    if (!record) continue;
    eng::GameObject& obj = scene().Instantiate(Dice, view.get(), DiceGridPosition(s, i, n, kColumnGap, kRowGap, lowestRow),
                                               eng::Quat::Identity(), "ChangeDice");
    if (auto* die = DieOf(&obj)) {
      die->list_diceColos = std::shared_ptr<std::vector<DiceColor>>(record, &record->list_diceColor);
      die->isOption = false;
      // This is the place in the roster, not in list_dice: an empty record is skipped above, which
      // shifts the later entries of list_dice. ChangeDice uses it to find the record to write to.
      die->index = i;
      if (die->tm) view::FaceTagGrowsOutward(*die->tm, i % 2);
    }
    list_dice.emplace_back(obj);
  }
}

void ChangeDiceManager::SelectDice(eng::GameObject& diceObj) {
  if (ended_ || selectDiceObj) return;  // the other dice are gone once one is chosen
  selectDiceObj = eng::Ref<eng::GameObject>(&diceObj);
  auto& tweens = scene().System<eng::TweenSystem>();
  Show(DesObj, true);
  if (auto* backdrop = SpriteOf(DesObj)) {
    backdrop->SetAlpha(0);
    tweens.Fade(*backdrop, 1, 0.3f);
  }
  if (selectPos) tweens.Move(diceObj, selectPos->transform().position(), 0.5f).SetEase(eng::Ease::OutCubic);
  if (auto* die = DieOf(&diceObj)) {
    // Must be set before the loop below, which destroys the dice that do not have this flag and
    // would otherwise take the chosen one too.
    die->isSelect = true;
    if (die->tm) die->tm->gameObject().SetActive(false);
  }
  if (changeDes) TypeLabel(*changeDes, Summary(&diceObj) + ChangeWord(), 0.7f);
  if (auto* die = DieOf(&diceObj)) ShowFaces(list_beforeFace, die->list_diceColos.get());
  ShowFaces(list_afterFace, nullptr);
  for (auto& mark : list_changedMark)
    if (mark) mark->gameObject().SetActive(false);
  for (auto& obj : list_dice) {
    auto* die = DieOf(obj.get());
    if (obj && die && !die->isSelect) scene().Destroy(*obj);
  }
  CreateOption();
}

void ChangeDiceManager::CreateOption() {
  for (int i = 0; i < kOptions; ++i) {
    // The proposals stand in one column at y 2.7, 0.6, -1.5 and -3.6.
    const eng::Vec3 at{kOptionX, kOptionTop - kOptionGap * static_cast<float>(i), 0};
    eng::GameObject& obj = scene().Instantiate(Dice, view.get(), at, eng::Quat::Identity(), "OptionDice");
    if (auto* die = DieOf(&obj)) {
      die->list_diceColos = std::make_shared<std::vector<DiceColor>>(GetRangeDice());
      die->isOption = true;
      die->index = i;
    }
    list_opit.emplace_back(obj);
  }
}

// Makes one proposal from a copy of the chosen die, so the party's die keeps its faces while
// proposals are compared. Take Red, Red, Blue, Yellow, Green, Blue with a = 0 and b = 2: Red and
// Blue drop out, and faces 0 and 2 both become Yellow or both Green. At most two of the four
// colours are removed, so the draw has at least two left. Without a chosen die of six faces the
// result is empty.
std::vector<DiceColor> ChangeDiceManager::GetRangeDice() const {
  auto* chosen = DieOf(selectDiceObj.get());
  if (!chosen || !chosen->list_diceColos || chosen->list_diceColos->size() < 6) return {};
  std::vector<DiceColor> f = *chosen->list_diceColos;
  std::vector<DiceColor> colours{DiceColor::Red, DiceColor::Blue, DiceColor::Yellow, DiceColor::Green};
  const int a = eng::Random::Range(0, 6);
  int b = eng::Random::Range(0, 6);
  while (b == a) b = eng::Random::Range(0, 6);
  std::erase(colours, f[a]);
  if (f[b] != f[a]) std::erase(colours, f[b]);
  const DiceColor c = colours[eng::Random::Range(0, static_cast<int>(colours.size()))];
  f[a] = c;
  f[b] = c;
  return f;
}

void ChangeDiceManager::SelectOption(eng::GameObject& obj) {
  if (changing_ || ended_) return;
  selectOptObj = eng::Ref<eng::GameObject>(&obj);
  auto& tweens = scene().System<eng::TweenSystem>();
  const std::string t = Summary(selectDiceObj.get()) + ChangeWord();
  if (changeDes) {
    // Starts again from the chosen die's part, so that a second pick replaces the summary of the
    // first instead of being added behind it.
    ClearLabel(changeDes);
    changeDes->SetText(t);
    tweens.ContinueText(*changeDes, t + Summary(&obj), 0.3f);
  }
  auto* chosen = DieOf(selectDiceObj.get());
  auto* option = DieOf(&obj);
  if (chosen && option && chosen->list_diceColos && option->list_diceColos) {
    ShowFaces(list_afterFace, option->list_diceColos.get());
    for (size_t k = 0; k < list_changedMark.size(); ++k)
      if (list_changedMark[k] && k < option->list_diceColos->size() && k < chosen->list_diceColos->size())
        list_changedMark[k]->gameObject().SetActive((*option->list_diceColos)[k] != (*chosen->list_diceColos)[k]);
  }
  const eng::Vec3 at = obj.transform().position();
  // An active box means that a proposal was picked before: the box then only slides to the new
  // one. On the first pick it is placed directly and fades in together with the button.
  if (optionBox && optionBox->activeSelf()) {
    tweens.Move(*optionBox, at, 0.35f);
    return;
  }
  Show(optionBox, true);
  Show(ChangeDiceButtonObj, true);
  if (auto* button = SpriteOf(ChangeDiceButtonObj)) {
    button->SetAlpha(0);
    tweens.Fade(*button, 1, 0.3f);
  }
  if (optionBox) optionBox->transform().SetPosition(at);
  if (auto* frame = SpriteOf(optionBox)) {
    frame->SetAlpha(0);
    tweens.Fade(*frame, 1, 0.5f);
  }
}

void ChangeDiceManager::ChangeDice() {
  if (changing_ || ended_ || !selectDiceObj || !selectOptObj) return;
  changing_ = true;
  auto& tweens = scene().System<eng::TweenSystem>();
  const eng::Vec3 p = selectDiceObj->transform().position();
  // The two dice trade places. This move is a little shorter than the other, whose completion
  // calls EndNode and destroys both, so it is due to finish first.
  tweens.Move(*selectDiceObj, selectOptObj->transform().position(), 0.49f);
  eng::Ref<ChangeDiceManager> self(this);
  tweens.Move(*selectOptObj, {p.x, p.y, 0}, 0.5f).OnComplete([self] {
    if (self) self->EndNode();
  });
  auto* team = GetComponent<battle::TeamManager>();
  auto* chosen = DieOf(selectDiceObj.get());
  auto* option = DieOf(selectOptObj.get());
  // The faces are written now and not when the movement ends, so leaving during the animation
  // still keeps the change. They are copied by value, because the proposal is destroyed with the
  // event.
  if (team && chosen && option && option->list_diceColos && chosen->index >= 0 &&
      chosen->index < static_cast<int>(team->list_dice.size()))
    team->list_dice[chosen->index]->list_diceColor = *option->list_diceColos;
}

void ChangeDiceManager::EndNode() {
  if (ended_) return;  // exit or a second close while the change plays: the map is asked for once
  // Set before the event is raised, so a listener that calls EndNode again is turned back at the
  // guard.
  ended_ = true;
  OnChangdeDiceEnd.Raise();
  for (auto& obj : list_dice)
    if (obj) scene().Destroy(*obj);
  for (auto& obj : list_opit)
    if (obj) scene().Destroy(*obj);
  Show(optionBox, false);
  Show(ChangeDiceButtonObj, false);
  if (auto* game = GetComponent<GameManager>()) game->StartLoadMap();
}

}  // namespace node
