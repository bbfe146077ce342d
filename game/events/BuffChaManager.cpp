/*
 * Runs the training event on the party held by TeamManager. StartBuffCha resets the labels, starts
 * the coroutine that deals the cards and lays out the dice in the same call. From then on the dice
 * drive it: DiceInBuff calls RoteDice when one is thrown and BuffCha with its colour when it
 * settles. BuffCha looks for the card of that colour, trains the member and schedules EndNode,
 * which removes cards and dice and asks GameManager for the map. Card i in list_chaObj stands for
 * member i in list_TeamCha, and the training relies on that match.
 */
#include "game/events/BuffChaManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/events/CanBuffCha.h"
#include "game/events/DiceGrid.h"
#include "game/events/EventViewKit.h"
#include "game/events/DiceInBuff.h"
#include "game/events/LabelTyping.h"
#include "game/events/TrainingTable.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "game/model/Texts.h"
#include "game/tutorial/QAmanager.h"

namespace node {

namespace {

// What a member's training adds, as a line under its card.
std::string EffectLine(enum_cha cha, int attack, Lang lang) {
  const TrainingEffect e = TrainingEffectOf(cha);
  // Attack comes first, so an effect with both parts would show the attack line only. With attack
  // 5 and an effect of 3 the line goes from 5 to 8; an effect with neither part gives an empty
  // string, which blanks the label.
  if (e.attack > 0)
    return texts::Say(lang, "event.training.attack",
                      {{"from", std::to_string(attack)}, {"to", std::to_string(attack + e.attack)}});
  if (e.teamHp > 0) return texts::Say(lang, "event.training.team_hp", {{"hp", std::to_string(e.teamHp)}});
  return "";
}

}  // namespace

void BuffChaManager::Awake() {
  RegisterOperation("StartBuffCha", [this] { StartBuffCha(); });
  // BuffCha invokes EndNode by this string, so the two spellings must stay the same.
  RegisterOperation("EndNode", [this] { EndNode(); });
}

Lang BuffChaManager::lang() const {
  auto* game = GetComponent<GameManager>();
  return game ? game->lang : Lang::en;
}

void BuffChaManager::StartBuffCha() {
  list_Dice.clear();
  list_chaObj.clear();
  for (auto& label : list_chaDes) ClearLabel(label);
  for (auto& label : list_effectDes)
    if (label) label->SetText("");
  if (gainDes) gainDes->gameObject().SetActive(false);
  for (auto& marker : list_spriteRenderer)
    if (marker) marker->SetAlpha(0);  // no colour is dealt yet
  StartCoroutine(CreateTeamCha());
  CreateBuffDice();
  if (auto* qa = GetComponent<QAmanager>()) qa->LoadQa(ToInt(enum_QAisComplete::buff));
}

eng::Routine BuffChaManager::CreateTeamCha() {
  std::vector<DiceColor> colours{DiceColor::Red, DiceColor::Green, DiceColor::Yellow, DiceColor::Blue};
  auto* team = GetComponent<battle::TeamManager>();
  if (!team) co_return;
  // Deals four cards at most, because each round takes one colour out of the list.
  for (size_t i = 0; i < team->list_TeamCha.size() && !colours.empty(); ++i) {
    const battle::Cha& member = *team->list_TeamCha[i];
    eng::GameObject& card = scene().Instantiate(chaPre, view.get(), kCardsFrom, eng::Quat::Identity(), "buffCard");
    if (i < list_cardPos.size() && list_cardPos[i]) {
      const eng::Vec3 p = list_cardPos[i]->transform().position();
      scene().System<eng::TweenSystem>().Move(card, {p.x, p.y + kCardLift, 0}, kCardMove).SetEase(eng::Ease::OutCirc);
    }
    auto* buff = card.GetComponentInChildren<CanBuffCha>();
    const int k = eng::Random::Range(0, static_cast<int>(colours.size()));
    if (buff) {
      // CanBuffCha picks its portrait from cha in Start, so the member is set as soon as the card
      // exists. BuffCha later compares buffColor with the settled die.
      buff->cha = member.cha;
      buff->buffColor = colours[k];
    }
    if (i < list_spriteRenderer.size() && list_spriteRenderer[i]) {
      list_spriteRenderer[i]->sprite = list_elePic[ToInt(colours[k])];
      list_spriteRenderer[i]->SetAlpha(1);
    }
    // Removed only after the card and the marker have used index k. If k is 1 in the first round,
    // Green is dealt and the next draw is among Red, Yellow and Blue, so no colour comes twice.
    colours.erase(colours.begin() + k);
    if (i < list_chaDes.size() && list_chaDes[i])
      TypeLabel(*list_chaDes[i], GetChaDes(member.cha), 0.2f);
    if (i < list_effectDes.size() && list_effectDes[i])
      list_effectDes[i]->SetText(EffectLine(member.cha, member.Attack, lang()));
    list_chaObj.emplace_back(card);
    co_await eng::WaitForSeconds{kCardInterval};
  }
}

eng::Vec3 BuffChaManager::DicePosition(int i, int n) const {
  const eng::Vec3 d = DiceStartPos ? DiceStartPos->transform().position() : eng::Vec3{};
  // With 7 dice there are 4 rows. From a start at y -1.3 the gap is the smaller of 1.3 and 3.3 / 3
  // = 1.1, so die 5 lies in the right column at y -3.5 and the last row at -4.6.
  return DiceGridPosition(d, i, n, kColumnGap, kRowGap, lowestRow);
}

void BuffChaManager::CreateBuffDice() {
  list_Dice.clear();
  auto* team = GetComponent<battle::TeamManager>();
  if (!team) return;
  const int n = static_cast<int>(team->list_dice.size());
  for (int i = 0; i < n; ++i) {
    const std::shared_ptr<battle::Dice>& record = team->list_dice[i];
    if (!record) continue;
    eng::GameObject& obj = scene().Instantiate(DicePre, view.get(), DicePosition(i, n), eng::Quat::Identity(), "BuffDice");
    if (auto* die = obj.GetComponentInChildren<DiceInBuff>()) {
      // Points at the face list inside the record while sharing ownership of the whole record.
      // Nothing is copied, and the record lives at least as long as the die holds this pointer.
      die->list_diceFaces = std::shared_ptr<std::vector<DiceColor>>(record, &record->list_diceColor);
      die->canRote = true;
      if (die->diceDes) view::FaceTagGrowsOutward(*die->diceDes, i % 2);
    }
    list_Dice.emplace_back(obj);
  }
}

void BuffChaManager::RoteDice() {
  for (auto& obj : list_Dice)
    if (obj)
      if (auto* die = obj->GetComponentInChildren<DiceInBuff>()) die->canRote = false;
}

void BuffChaManager::BuffCha(DiceColor diceColor) {
  for (size_t i = 0; i < list_chaObj.size(); ++i) {
    if (!list_chaObj[i]) continue;
    auto* card = list_chaObj[i]->GetComponentInChildren<CanBuffCha>();
    if (!card || card->buffColor != diceColor) continue;
    const eng::Vec3 c = list_chaObj[i]->transform().position();
    if (BuffEffect) scene().Instantiate(BuffEffect, view.get(), {c.x, c.y - 1, 0}, eng::Quat::Identity(), "BuffEffect");
    BuffTeamCha(static_cast<int>(i));
    ShowGain(c, card->cha);
    break;
  }
  // Stands outside the loop so that the event also ends when no card has the colour, as can happen
  // with fewer than four members.
  Invoke("EndNode", kEndDelay);
}

void BuffChaManager::BuffTeamCha(int index) {
  auto* team = GetComponent<battle::TeamManager>();
  if (!team || index < 0 || index >= static_cast<int>(team->list_TeamCha.size())) return;
  battle::Cha& member = *team->list_TeamCha[index];
  const TrainingEffect e = TrainingEffectOf(member.cha);
  // Both parts are added without a test, since a zero changes nothing. The sums go into the roster
  // itself and so outlast the event.
  member.Attack += e.attack;
  team->teamHp += e.teamHp;
}

std::string BuffChaManager::GainText(enum_cha cha) const {
  const TrainingEffect e = TrainingEffectOf(cha);
  const std::string name = texts::Say(lang(), "name." + std::string(Name(cha)));
  if (e.attack > 0) return texts::Say(lang(), "event.training.gain_attack", {{"name", name}, {"n", std::to_string(e.attack)}});
  if (e.teamHp > 0) return texts::Say(lang(), "event.training.gain_hp", {{"name", name}, {"hp", std::to_string(e.teamHp)}});
  return "";
}

void BuffChaManager::ShowGain(eng::Vec3 card, enum_cha cha) {
  if (!gainDes) return;
  const std::string text = GainText(cha);
  if (text.empty()) return;
  eng::GameObject& obj = gainDes->gameObject();
  gainDes->SetText(text);
  obj.SetActive(true);
  obj.transform().SetPosition({card.x, card.y + kGainAbove, obj.transform().position().z});
  obj.transform().SetLocalScale({0.3f, 0.3f, 1});
  scene().System<eng::TweenSystem>().Scale(obj, {1, 1, 1}, kGainPop).SetEase(eng::Ease::OutBack);
}

std::string BuffChaManager::GetChaDes(enum_cha cha) const {
  const auto* game = GetComponent<GameManager>();
  return TrainingText(cha, game ? game->lang : Lang::en);
}

void BuffChaManager::EndNode() {
  for (auto& obj : list_Dice)
    if (obj) scene().Destroy(*obj);
  list_Dice.clear();
  for (auto& obj : list_chaObj)
    if (obj) scene().Destroy(*obj);
  list_chaObj.clear();
  if (auto* game = GetComponent<GameManager>()) game->StartLoadMap();
}

}  // namespace node
