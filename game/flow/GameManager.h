#pragma once
// Conducts the game scene: the game state and its view group, the fade through black, dispatch
// of every map node to its event, the return to the map, death, revival, game over and the
// hand-over to the ending. Lives on the manager object ("Tag_gameManager").
//
// Seam with code that lands later. Event managers on the manager object are started by name
// (gameObject().SendMessage("StartGetNewMemberNode"), "StartGetNewDice", "StartChangeDice",
// "StartBuffCha", "StartDie"), so each event plugs in by registering its start operation. The
// map side lives on other objects and is reached through `mapLink`, whose hooks the scene
// builder fills with the map's (`mapController`) and the token's (`chaInMap`) operations; an
// empty hook is skipped.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/model/GameData.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"
#include "game/flow/MapLink.h"

class MusicManager;

class GameManager : public eng::Component {
 public:
  static constexpr float kFadeIn = 0.3f;   // to black
  static constexpr float kFadeOut = 0.7f;  // back from black
  static constexpr float kVolumeFade = 1.5f;
  static constexpr int kEndingMapLevel = 9;
  static constexpr int kEndingScene = 2;

  eng::Ref<MusicManager> musicManager;     // from this object, when the manager is created
  Lang lang = Lang::en;                    // the language every text of the game is shown in
  bool isChinese = false;                  // IsChinese(lang): either Chinese script
  enum_gameState gameState = enum_gameState::map;
  std::vector<eng::Ref<eng::GameObject>> list_NodeObj;  // view group per enum_gameState
  MapLink mapLink;                         // the map and the party token, filled by the scene
  int mapLevel = 0;
  eng::Ref<eng::GameObject> BlackBroad;    // full-screen black sprite faded for transitions
  int DeadDiceAmount = Data().deadDiceAmount;
  bool isBoss = false;

  // Subscribes SaveData and reads the save file; the roster's starting dice exist already.
  void Awake() override;
  void Start() override;

  void StartLoadNextNode(ANodeType nextNode);
  void LoadNode(ANodeType nextNode);
  void StartLoadMap();
  void StartLoadMap(int a);  // the value has no effect
  void MapLoad();
  void MoveNext();
  void StartLoadDead();
  void Die();
  void Revive();
  void GameOver();
  void SetNodeActive(enum_gameState state);

  // The save file; see SaveData.cpp.
  void SaveData();
  // The save was written as the last map was won, and the ending that deletes it never opened
  // (the game was killed or lost power in between): continuing opens the ending, not a map.
  bool ContinuesIntoEnding() const { return continuesIntoEnding_; }
  void LoadData();
  // A node of this map was entered since the map began and was saved: leaving now drops what
  // happened since, so quitting asks first. Walking to the first node loses nothing a new map
  // of the same number would not give back.
  bool MapUnderWay() const { return nodesEntered_ > nodesEnteredAtSave_; }

 private:
  eng::Connection saveConnection_;  // SaveData on SaveManager.OnSaveData, while this manager lives
  // Nodes entered so far, and the one whose return to the map was asked for: a node hands
  // back once, however many times its screen asks.
  long long nodesEntered_ = 0;
  long long returnAskedFor_ = -1;
  long long nodesEnteredAtSave_ = 0;
  bool continuesIntoEnding_ = false;

  // Black in over kFadeIn, `inTheDark`, black out over kFadeOut.
  void FadeThroughBlack(std::function<void()> inTheDark);
  void FadeMusicVolume(float volume);
  void PlayMusic(enum_Music music);
};
