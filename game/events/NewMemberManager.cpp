/*
 * Offers two characters from outside the party and lets the player swap one of them for a member.
 * StartGetNewMemberNode resets the state, builds the pool, drops in the candidates and deals out
 * the members' tokens. Presses then set selectChaObj and selectFriendObj, and ChangeCha needs both
 * before it edits the party, plays the swap and schedules NodeEnd. canMove blocks a new candidate
 * during a slide, hasChange freezes choices after the swap, and closed_ lets the event end once
 * per visit.
 */
#include "game/events/NewMemberManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/events/LabelTyping.h"
#include "game/events/RecruitTable.h"
#include "game/events/RecruitTokens.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "game/tutorial/QAmanager.h"

namespace node {

namespace {

void Show(const eng::Ref<eng::GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Falls back to Spellsword for a null object or one without a RecruitToken, so the result alone
// doesn't tell whether there was a token. ChangeCha checks both choices before it asks.
enum_cha ChaOf(const eng::GameObject* token) {
  const auto* t = token ? token->GetComponentInChildren<RecruitToken>() : nullptr;
  return t ? t->cha : enum_cha::Spellsword;
}

}  // namespace

void NewMemberManager::Awake() {
  RegisterOperation("StartGetNewMemberNode", [this] { StartGetNewMemberNode(); });
  RegisterOperation("NodeEnd", [this] { NodeEnd(); });
}

eng::Vec2 NewMemberManager::Spot() const {
  // The other places are worked out from this point, so moving selectedChaPos moves the whole
  // layout. Without it they are laid out around the origin.
  return selectedChaPos ? selectedChaPos->transform().position().xy() : eng::Vec2{};
}
eng::Vec2 NewMemberManager::RestPlace(bool first) const {
  const eng::Vec2 s = Spot();
  return {s.x + (first ? -kSideOffset : kSideOffset), s.y};
}
eng::Vec3 NewMemberManager::RowCentre() const {
  const eng::Vec2 s = Spot();
  return {s.x, s.y - kRowBelow, 0};
}
eng::Vec3 NewMemberManager::SlotPlace(int index) const {
  const eng::Vec2 s = Spot();
  // An index outside the four slots gives the centre of the row instead of reading past the table.
  const float offset = index >= 0 && index < 4 ? kRowOffset[index] : 0;
  return {s.x + offset, s.y - kRowBelow, 0};
}
eng::Vec3 NewMemberManager::CostIconPosition(eng::Vec3 group, int i, int n) {
  // Centres n icons on the group: three stand at -1, 0 and 1 spacings, two at -0.5 and 0.5. The
  // division is done in float so that the half spacing is kept.
  return {group.x + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * kCostSpacing, group.y, 0};
}

// Compares characters, not objects. That is enough because the two candidates always differ: the
// first leaves the pool before the second is drawn.
bool NewMemberManager::IsFirst(const eng::GameObject& candidate) const { return ChaOf(&candidate) == firstCha; }

void NewMemberManager::StartGetNewMemberNode() {
  if (auto* qa = GetComponent<QAmanager>()) qa->LoadQa(ToInt(enum_QAisComplete::newMenber));
  canMove = true;
  hasChange = false;
  // Reopens the event after an earlier visit; until this is cleared, NodeEnd and the hover
  // handlers return at once.
  closed_ = false;
  selectFriendObj.reset();
  selectChaObj.reset();
  Show(leftCostObj, false);
  Show(rightCostObj, false);
  ClearLabel(leftTM);
  ClearLabel(rightTM);
  list_canRamCha.clear();
  // The pool starts with every party character and loses those already in the team, so a member is
  // never offered. It has to be complete before CreatCanSelectCha draws from it.
  for (int c = 0; c < kPartyCharacterCount; ++c) list_canRamCha.push_back(static_cast<enum_cha>(c));
  if (auto* team = GetComponent<battle::TeamManager>())
    for (const auto& member : team->list_TeamCha)
      if (member) std::erase(list_canRamCha, member->cha);
  CreatCanSelectCha();
  StartCoroutine(CreateTeamCha());
  for (auto& label : list_tm) ClearLabel(label);
}

enum_cha NewMemberManager::RandomCha() {
  // 14 is never in the pool and only makes another draw: every pooled character is as likely.
  for (;;) {
    const auto c = static_cast<enum_cha>(eng::Random::Range(0, kPartyCharacterCount + 1));
    if (std::find(list_canRamCha.begin(), list_canRamCha.end(), c) != list_canRamCha.end()) return c;
  }
}

void NewMemberManager::CreatCanSelectCha() {
  auto& tweens = scene().System<eng::TweenSystem>();
  const eng::Vec2 s = Spot();
  for (int k = 0; k < 2; ++k) {
    const bool first = k == 0;
    const enum_cha cha = RandomCha();
    (first ? firstCha : secondCha) = cha;
    eng::GameObject& token =
        scene().Instantiate(canSelectChaPre, view.get(), {s.x, s.y + kDropHeight, 0}, eng::Quat::Identity(), "candidate");
    if (auto* t = token.GetComponentInChildren<CanSelcterCha>()) t->cha = cha;
    eng::Ref<eng::GameObject> self(&token);
    const float restX = RestPlace(first).x;
    // Two legs: down to the spot in 1 s, then 0.5 s out to the candidate's own side. The resting x
    // is captured by value, and the token through a Ref, so the second leg is skipped if the token
    // has gone by then.
    tweens.MoveY(token, s.y, 1).SetEase(eng::Ease::OutCubic).OnComplete([self, restX] {
      if (self) self->scene().System<eng::TweenSystem>().MoveX(*self, restX, 0.5f).SetEase(eng::Ease::OutCubic);
    });
    // Taken out at once so the second draw can't repeat the first; IsFirst relies on this to tell
    // the two apart.
    std::erase(list_canRamCha, cha);

    const eng::Ref<eng::GameObject>& group = first ? leftCostObj : rightCostObj;
    // A character without a cost list simply gets no icons. An element with no picture in
    // list_costPic keeps the picture the icon was created with.
    if (const auto costs = SetList(cha); costs && group) {
      const int n = static_cast<int>(costs->size());
      const eng::Vec3 g = group->transform().position();
      for (int i = 0; i < n; ++i) {
        eng::GameObject& icon = scene().Instantiate(CostPre, group.get(), CostIconPosition(g, i, n), eng::Quat::Identity(), "cost");
        const int e = ToInt((*costs)[i]);
        if (auto* sprite = icon.GetComponentInChildren<eng::SpriteRenderer>();
            sprite && e >= 0 && e < static_cast<int>(list_costPic.size()))
          sprite->sprite = list_costPic[e];
      }
    }
    // The icons stay hidden until their candidate is hovered or chosen, since both groups share
    // the place under the spot.
    Show(group, false);
  }
}

std::optional<std::vector<enum_CostEle>> NewMemberManager::SetList(enum_cha cha) { return RecruitCosts(cha); }

// Creates all the tokens first and then sends them out 0.3 s apart. Each move takes 0.5 s, so they
// overlap: the fourth starts at 0.9 s and arrives at 1.4 s.
eng::Routine NewMemberManager::CreateTeamCha() {
  std::vector<eng::Ref<eng::GameObject>> tokens;
  auto* team = GetComponent<battle::TeamManager>();
  if (!team) co_return;
  for (int k = 0; k < 4 && k < static_cast<int>(team->list_TeamCha.size()); ++k) {
    eng::GameObject& token = scene().Instantiate(teamCha, view.get(), kMembersFrom, eng::Quat::Identity(), "member");
    if (auto* t = token.GetComponentInChildren<TeamCharacter>()) {
      t->cha = team->list_TeamCha[k]->cha;
      // The index stands for both the slot on screen and the entry of list_tm that holds this
      // member's text.
      t->index = k;
    }
    tokens.emplace_back(&token);
  }
  for (int k = 0; k < static_cast<int>(tokens.size()); ++k) {
    // A token can disappear during the wait between two moves; the dealing then stops.
    if (!tokens[k]) co_return;
    scene().System<eng::TweenSystem>().Move(*tokens[k], SlotPlace(k), 0.5f).SetEase(eng::Ease::OutCubic);
    co_await eng::WaitForSeconds{0.3f};
  }
}

eng::Vec2 NewMemberManager::SelectCha(eng::GameObject& obj) {
  const eng::Vec2 s = Spot();
  // The spot is returned whether or not the press is accepted, so the result doesn't tell the
  // caller if the choice changed.
  if (selectChaObj.get() == &obj || !canMove || hasChange) return s;
  canMove = false;
  ShowDes(obj);
  auto& tweens = scene().System<eng::TweenSystem>();
  // Sends the previous choice back to its own side. This has to happen before selectChaObj is
  // overwritten below.
  if (selectChaObj)
    tweens.MoveX(*selectChaObj, RestPlace(IsFirst(*selectChaObj)).x, 0.3f).SetEase(eng::Ease::OutCubic);
  eng::Ref<NewMemberManager> self(this);
  // canMove comes back only when this slide ends, so a press on the other candidate in the
  // meantime is ignored and two tokens never head for the spot together.
  tweens.MoveX(obj, s.x, kSelectSlide).SetEase(eng::Ease::OutCubic).OnComplete([self] {
    if (self) self->canMove = true;
  });
  selectChaObj = eng::Ref<eng::GameObject>(&obj);
  const bool first = IsFirst(obj);
  Show(leftCostObj, first);
  Show(rightCostObj, !first);
  return s;
}

void NewMemberManager::ShowDes(eng::GameObject& obj) {
  const auto* token = obj.GetComponentInChildren<RecruitToken>();
  const std::string des = token ? token->GetChaDes() : "";
  const bool first = IsFirst(obj);
  // Clears the other candidate's text, so only the chosen one's description remains: the first on
  // the left, the second on the right.
  ClearLabel(first ? rightTM : leftTM);
  if (const eng::Ref<eng::TextLabel>& label = first ? leftTM : rightTM)
    TypeLabel(*label, des, 0.7f);
}

void NewMemberManager::SelectTeamCha(eng::GameObject& obj) {
  if (hasChange) return;  // the tokens only wait to be removed
  auto& tweens = scene().System<eng::TweenSystem>();
  if (selectFriendObj.get() == &obj) return;
  // The earlier choice goes back to the slot given by its index, which frees the row's centre for
  // the new one.
  if (selectFriendObj) {
    const auto* old = selectFriendObj->GetComponentInChildren<TeamCharacter>();
    tweens.Move(*selectFriendObj, SlotPlace(old ? old->index : 0), 0.3f).SetEase(eng::Ease::OutCirc);
  }
  tweens.Move(obj, RowCentre(), 0.5f).SetEase(eng::Ease::OutCirc);
  selectFriendObj = eng::Ref<eng::GameObject>(&obj);
  // All the slots are cleared, not just the old choice's, because the labels are wider than the
  // gap between slots and would overlap.
  for (auto& label : list_tm) ClearLabel(label);
  const auto* member = obj.GetComponentInChildren<TeamCharacter>();
  if (member && member->index >= 0 && member->index < static_cast<int>(list_tm.size()) && list_tm[member->index])
    TypeLabel(*list_tm[member->index], member->GetChaDes(), 0.5f);
}

void NewMemberManager::HoverCha(eng::GameObject& obj, bool over) {
  if (hasChange || closed_ || selectChaObj.get() == &obj) return;  // the chosen one shows already
  const bool first = IsFirst(obj);
  const eng::Ref<eng::TextLabel>& label = first ? leftTM : rightTM;
  if (over) {
    const auto* token = obj.GetComponentInChildren<RecruitToken>();
    if (label && token) TypeLabel(*label, token->GetChaDes(), kHoverTyping);
  } else {
    ClearLabel(label);
  }
  // Both groups of icons sit under the spot: one at a time, the hovered one's while hovered.
  const bool chosenFirst = selectChaObj && IsFirst(*selectChaObj);
  // While hovered, a candidate shows its own icons; on leaving, the chosen one's return. With the
  // first chosen, hovering the second switches from left to right and back again. With no one
  // chosen, both groups end up hidden.
  Show(leftCostObj, over ? first : selectChaObj && chosenFirst);
  Show(rightCostObj, over ? !first : selectChaObj && !chosenFirst);
}

// Gives null when the object has no TeamCharacter, its index is outside list_tm or that entry is
// empty, so callers must check the result.
eng::TextLabel* NewMemberManager::MemberLabel(const eng::GameObject& obj) const {
  const auto* member = obj.GetComponentInChildren<TeamCharacter>();
  if (!member || member->index < 0 || member->index >= static_cast<int>(list_tm.size())) return nullptr;
  return list_tm[member->index].get();
}

void NewMemberManager::HoverTeamCha(eng::GameObject& obj, bool over) {
  if (hasChange || closed_ || selectFriendObj.get() == &obj) return;
  // Slots' labels are wider than the gap between slots: the chosen member's steps aside.
  eng::TextLabel* chosen = selectFriendObj ? MemberLabel(*selectFriendObj) : nullptr;
  const auto* chosenToken = selectFriendObj ? selectFriendObj->GetComponentInChildren<TeamCharacter>() : nullptr;
  eng::TextLabel* label = MemberLabel(obj);
  const auto* token = obj.GetComponentInChildren<TeamCharacter>();
  if (over) {
    // Clearing also stops any typing still going on, which would otherwise keep filling the label
    // that is meant to step aside.
    if (chosen) ClearLabel(*chosen);
    if (label && token) TypeLabel(*label, token->GetChaDes(), kHoverTyping);
  } else {
    if (label) ClearLabel(*label);
    // The chosen member's text comes back whole instead of being typed again.
    if (chosen && chosenToken) chosen->SetText(chosenToken->GetChaDes());
  }
}

void NewMemberManager::ChangeCha() {
  if (!selectFriendObj || !selectChaObj || hasChange || closed_) return;
  // The party changes at once, before any animation, so the result doesn't depend on the tokens
  // arriving. It must also come before the two references are exchanged below, or old and new
  // would be reversed.
  ChangeTeam(ChaOf(selectFriendObj.get()), ChaOf(selectChaObj.get()));
  hasChange = true;
  const auto* member = selectFriendObj->GetComponentInChildren<TeamCharacter>();
  const eng::Vec3 freed = SlotPlace(member ? member->index : 0);
  const eng::Vec2 q = RestPlace(IsFirst(*selectChaObj));
  const eng::Vec2 s = Spot();
  auto& tweens = scene().System<eng::TweenSystem>();
  eng::Ref<eng::GameObject> recruit = selectChaObj, old = selectFriendObj;
  // The tokens cross in two legs. In 0.5 s the recruit reaches the row's centre and the old member
  // the spot; then each one's arrival sends the other on, the old member to the candidate's side
  // and the recruit to the freed slot. Together that takes 0.8 s, which fits before the event
  // ends.
  tweens.Move(*recruit, RowCentre(), 0.5f).OnComplete([old, q] {
    if (old) old->scene().System<eng::TweenSystem>().Move(*old, {q.x, q.y, 0}, 0.3f).SetEase(eng::Ease::OutCirc);
  });
  tweens.Move(*old, {s.x, s.y, 0}, 0.5f).OnComplete([recruit, freed] {
    if (recruit) recruit->scene().System<eng::TweenSystem>().Move(*recruit, freed, 0.3f).SetEase(eng::Ease::OutCirc);
  });
  // The references follow the places: the old member now stands on the candidates' side and the
  // recruit in the row.
  selectChaObj = old;
  selectFriendObj = recruit;
  ClearLabel(leftTM);
  ClearLabel(rightTM);
  for (auto& label : list_tm) ClearLabel(label);
  Show(leftCostObj, false);
  Show(rightCostObj, false);
  Invoke("NodeEnd", kEndDelay);
}

void NewMemberManager::ChangeTeam(enum_cha oldCha, enum_cha newCha) {
  auto* team = GetComponent<battle::TeamManager>();
  if (!team) return;
  auto& members = team->list_TeamCha;
  size_t at = 0;
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i] && members[i]->cha == oldCha) at = i;  // the last match counts
  // The index starts at 0, so this check fails only for an empty party, and the recruit is then
  // simply added.
  if (at < members.size()) members.erase(members.begin() + static_cast<long>(at));
  // Only the character and its attack are set here; everything else keeps the defaults of
  // battle::Cha.
  auto recruit = std::make_shared<battle::Cha>();
  recruit->cha = newCha;
  recruit->Attack = GetChaAttack(newCha);
  // The recruit goes to the front, not into the freed place: A, B, C, D with C swapped for X
  // becomes X, A, B, D.
  members.insert(members.begin(), std::move(recruit));
}

int NewMemberManager::GetChaAttack(enum_cha Cha) const { return RecruitAttack(Cha); }

void NewMemberManager::NodeEnd() {
  // The leave button stays pressable through the 1.2 s after a swap: the map is asked for once.
  if (closed_) return;
  closed_ = true;
  // Drops a NodeEnd still pending from a swap when the player leaves early. closed_ would stop it
  // only until the next visit clears the flag.
  CancelInvoke();
  // The groups themselves are kept for the next visit, which adds new icons to them, so only the
  // old icons are removed.
  for (const eng::Ref<eng::GameObject>& group : {leftCostObj, rightCostObj})
    if (group)
      for (const auto& icon : group->children()) scene().Destroy(*icon);
  OnNodeEnd.Raise();
  if (auto* game = GetComponent<GameManager>()) game->StartLoadMap();
}

}  // namespace node
