#pragma once
// Tutorial cards: the first time a topic of play comes up, its cards are shown over the game
// and clicked through. Shown topics are remembered in the save file through the card keys.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/tutorial/Topics.h"

namespace eng {
class BoxCollider;
class SpriteRenderer;
}  // namespace eng

class QAmanager : public eng::Component {
 public:
  static constexpr float kFade = 0.5f;  // card fade in / out
  // Of a fade from or to the game: the veil's part. The card shows only over the full veil, so
  // the game under it (the map the first card draws) never shows through a half-faded card.
  static constexpr float kVeilFade = 0.2f;
  static constexpr float kLock = 1.0f;  // a card cannot be passed before this long fully shown
  static constexpr int kTopicCount = tutorial::kTopicCount;
  static constexpr int kCardCount = tutorial::kCardCount;

  bool isQA = false;        // a tutorial is on screen; input is read only while true
  int nowQAindex = 0;       // card on screen
  std::vector<eng::Sprite> list_QApic = std::vector<eng::Sprite>(kCardCount);  // by card; an empty
                                                     // entry is drawn when first shown
  eng::Ref<eng::SpriteRenderer> QAspriteRenderer;    // the full-screen card; alpha = visible
  eng::Ref<eng::SpriteRenderer> QAveil;              // opaque, under the card, over the game
  std::vector<bool> list_QAisComplete = std::vector<bool>(kTopicCount, false);  // by topic
  bool canMouseUp = true;   // a click may pass the current card
  bool isMouseDown = false; // a click was noted and waits for the lock to end
  // Full-screen trigger in front of everything: swallows presses while a card is up.
  eng::Ref<eng::BoxCollider> QAblocker;

  // Registers CanMouse for Invoke and reads the shown topics from the save store.
  void Awake() override;
  // A release, Space or Enter passes the card when unlocked, or waits for the lock to end when
  // the card is fully shown; only while a card is on screen.
  void Update() override;

  // Starts topic `qaIndex` unless it was already shown.
  void LoadQa(int qaIndex);
  // Shows card `index` (fading out the visible one first) and saves its card key.
  void PlayQA(int index);
  // Advances past the card on screen, or closes after a last card.
  void NextQA();
  // The card has fully appeared: its lock starts now.
  void CardShown();
  // Ends the lock; applies a release noted during it.
  void CanMouse();
  // Closes the tutorial at once.
  void EndQa();
  // Marks topic i shown when the save store holds the card key "QA" + i.
  void LoadData();

  // Makes the full-screen card object (invisible) and its input blocker, drawn at
  // `sortingOrder`, with its veil just under it, and keeps references to them.
  void MakeCard(int sortingOrder);

  static bool IsLastCard(int index) { return tutorial::IsLastCard(index); }
  // First card of a topic; -1 for a value that is no topic.
  static int FirstCard(int qaIndex) { return tutorial::FirstCard(qaIndex); }
  // The save key of a card: "QA" and its index.
  static std::string CardKey(int index);

 private:
  // The picture of a card, drawn the first time it is shown.
  eng::Sprite Picture(int index);
  // To 1 from nothing: the veil comes first, then the card. To 0: the card goes, then the veil,
  // unless `keepVeil` (another card follows). The tween returned ends when the card is done.
  eng::Tween FadeCard(float alpha, bool keepVeil = false);
  // The blocker takes presses exactly while a tutorial is on screen.
  void SyncBlocker();

  bool cardShown_ = false;  // the card on screen has fully appeared (its lock is running or over)
  eng::Tween fade_;      // the card's running fade; a new fade replaces it
  eng::Tween veilFade_;  // and the veil's
};
