#pragma once
// The recruit event's tokens: a candidate who may join (`CanSelcterCha`) and a party member who
// may be replaced (`TeamCharacter`). Both show their portrait, answer a press by telling the
// recruit manager, show their card while the pointer is over them, and remove themselves when
// the event closes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace node {

class NewMemberManager;

// What both tokens share: the portrait, the manager and the subscription to the close.
class RecruitToken : public eng::Component {
 public:
  eng::Ref<eng::GameObject> gameManager;  // the manager object, found on creation
  enum_cha cha = enum_cha::Spellsword;
  std::vector<eng::Sprite> list_chaPic;   // portrait per enum_cha
  eng::Ref<eng::SpriteRenderer> chaPic;

  void Awake() override;
  void Start() override;

  std::string GetChaDes() const;
  // Leaves the close and removes the token.
  void NodeEnd();

 protected:
  NewMemberManager* manager() const;
};

class CanSelcterCha : public RecruitToken {
 public:
  void OnPointerDown() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
};

class TeamCharacter : public RecruitToken {
 public:
  int index = 0;  // the member's slot 0..3 when the event started
  void OnPointerDown() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
};

}  // namespace node
