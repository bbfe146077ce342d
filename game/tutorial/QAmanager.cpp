#include "game/tutorial/QAmanager.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSpeed.h"
#include "game/tutorial/QACards.h"

namespace {
// In front of the lid of the dice table and anything lifted under it, so the blocker is always
// the nearest collider under the pointer.
constexpr float kBlockerZ = -11.0f;
constexpr float kVisible = 0.1f;  // below this alpha no card counts as shown
}  // namespace

void QAmanager::Awake() {
  RegisterOperation("CardShown", [this] { CardShown(); });
  RegisterOperation("CanMouse", [this] { CanMouse(); });
  LoadData();
}

void QAmanager::Update() {
  SyncBlocker();
  if (!isQA || game_speed::Paused()) return;
  const bool goOn = eng::Input::GetPointerUp() || eng::Input::GetKeyDown(SDLK_SPACE) || eng::Input::GetKeyDown(SDLK_RETURN) ||
                    eng::Input::GetKeyDown(SDLK_KP_ENTER);
  if (!goOn) return;
  // A release is spent on one card: the one that passes a card is not kept for the next, which
  // waits for a release of its own.
  if (canMouseUp) {
    NextQA();
    return;
  }
  // During the lock of a card the player can read, the release waits for the lock to end; while
  // a card is still coming in, nothing of it is shown yet, so there is nothing to pass.
  if (cardShown_) isMouseDown = true;
}

void QAmanager::LoadQa(int qaIndex) {
  // A value that is no topic would mark past the list, or raise an invisible tutorial that
  // swallows every press: it does nothing.
  const int first = FirstCard(qaIndex);
  if (first < 0 || qaIndex >= static_cast<int>(list_QAisComplete.size())) return;
  if (list_QAisComplete[qaIndex]) return;
  isQA = true;
  isMouseDown = false;
  list_QAisComplete[qaIndex] = true;
  PlayQA(first);
  nowQAindex = first;
  SyncBlocker();
}

void QAmanager::PlayQA(int index) {
  if (index < 0 || index >= kCardCount) return;
  nowQAindex = index;
  isQA = true;
  isMouseDown = false;
  canMouseUp = false;
  cardShown_ = false;
  CancelInvoke();  // a lock still running belongs to a card that is gone
  SyncBlocker();
  if (QAspriteRenderer) {
    eng::SpriteRenderer& card = *QAspriteRenderer;
    if (card.alpha() < kVisible) {
      card.sprite = Picture(index);
      FadeCard(1);
      Invoke("CardShown", kFade);
    } else {
      eng::Ref<QAmanager> self(this);
      FadeCard(0, true).OnComplete([self, index] {
        if (!self || !self->QAspriteRenderer) return;
        self->QAspriteRenderer->sprite = self->Picture(index);
        self->FadeCard(1);
        self->Invoke("CardShown", kFade);
      });
    }
  } else {
    CardShown();  // no picture to show, but the lock still runs and ends
  }
  // The key carries the card index, not the topic; LoadData reads a topic's first card back.
  eng::App::current().save().SaveBool(CardKey(nowQAindex), true);
}

void QAmanager::NextQA() {
  isMouseDown = false;
  if (IsLastCard(nowQAindex)) {
    FadeCard(0);
    isQA = false;
    SyncBlocker();
  } else {
    nowQAindex += 1;
    PlayQA(nowQAindex);
  }
}

void QAmanager::CardShown() {
  cardShown_ = true;
  Invoke("CanMouse", kLock);
}

void QAmanager::CanMouse() {
  canMouseUp = true;
  if (isMouseDown) {
    NextQA();
    isMouseDown = false;
  }
}

void QAmanager::EndQa() {
  isMouseDown = false;
  CancelInvoke();
  FadeCard(0);
  isQA = false;
  SyncBlocker();
}

void QAmanager::LoadData() {
  const eng::SaveStore& save = eng::App::current().save();
  // The keys carry card indices: a topic was shown when the key of its first card was saved.
  for (size_t i = 0; i < list_QAisComplete.size(); ++i)
    if (int first = FirstCard(static_cast<int>(i)); first >= 0 && save.HasKey(CardKey(first))) list_QAisComplete[i] = true;
}

void QAmanager::MakeCard(int sortingOrder) {
  eng::GameObject& obj = scene().CreateObject("QA");
  obj.transform().SetLocalPosition({0, 0, kBlockerZ});
  auto& card = obj.AddComponent<eng::SpriteRenderer>();
  card.size = {eng::Camera::kFieldWidth, eng::Camera::kFieldHeight};
  card.color.a = 0;
  card.sortingOrder = sortingOrder;
  auto& blocker = obj.AddComponent<eng::BoxCollider>();
  blocker.SetTrigger(true);
  blocker.SetSize({eng::Camera::kFieldWidth, eng::Camera::kFieldHeight, 0.1f});
  blocker.sortingOrder = sortingOrder;
  QAspriteRenderer = card;
  QAblocker = blocker;
  eng::GameObject& veilObj = scene().CreateObject("QAveil");
  veilObj.transform().SetLocalPosition({0, 0, kBlockerZ});
  auto& veil = veilObj.AddComponent<eng::SpriteRenderer>();  // no picture: a plain quad of its colour
  veil.size = card.size;
  veil.color = {0.07f, 0.06f, 0.08f, 0};
  veil.sortingOrder = sortingOrder - 1;
  QAveil = veil;
  SyncBlocker();
}

std::string QAmanager::CardKey(int index) { return "QA" + std::to_string(index); }

eng::Sprite QAmanager::Picture(int index) {
  if (list_QApic.size() < static_cast<size_t>(kCardCount)) list_QApic.resize(kCardCount);
  eng::Sprite& pic = list_QApic[index];
  if (!pic) {
    const GameManager* game = gameObject().GetComponent<GameManager>();
    pic = QACards::Card(index, game ? game->lang : Lang::en);
  }
  return pic;
}

eng::Tween QAmanager::FadeCard(float alpha, bool keepVeil) {
  // One fade at a time: a fade left running would fight the new one, and a pending card change
  // is superseded by the newer call.
  fade_.Kill();
  veilFade_.Kill();
  if (!QAspriteRenderer) return fade_ = eng::Tween{};
  auto& tweens = scene().System<eng::TweenSystem>();
  const bool veilUp = QAveil && QAveil->alpha() >= 1;
  if (alpha > 0) {
    // Over a veil already up (a card change) the card takes the whole fade.
    const float veilPart = veilUp || !QAveil ? 0 : kVeilFade;
    if (QAveil && !veilUp) veilFade_ = tweens.Fade(*QAveil, 1, veilPart);
    fade_ = tweens.Fade(*QAspriteRenderer, alpha, kFade - veilPart);
    fade_.SetDelay(veilPart);
    return fade_;
  }
  if (keepVeil || !QAveil) return fade_ = tweens.Fade(*QAspriteRenderer, alpha, kFade);
  fade_ = tweens.Fade(*QAspriteRenderer, alpha, kFade - kVeilFade);
  veilFade_ = tweens.Fade(*QAveil, 0, kVeilFade);
  veilFade_.SetDelay(kFade - kVeilFade);
  return fade_;
}

void QAmanager::SyncBlocker() {
  if (QAblocker) QAblocker->enabled = isQA;
}
