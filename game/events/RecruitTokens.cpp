/*
 * Passes pointer events on a candidate or member token to the recruit manager, which holds the
 * selection. Awake finds the tagged game object first, because the manager, the language and the
 * close are all reached through it. A candidate's press waits for canMove here, while a member's
 * press and every hover go straight on.
 */
#include "game/events/RecruitTokens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/events/NewMemberManager.h"
#include "game/events/RecruitTable.h"
#include "game/flow/GameManager.h"

namespace node {

void RecruitToken::Awake() {
  gameManager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  if (NewMemberManager* m = manager()) m->OnNodeEnd.Subscribe(*this, [this] { NodeEnd(); });
}

void RecruitToken::Start() {
  const int i = ToInt(cha);
  // A character number outside the list leaves the picture as it was.
  if (chaPic && i >= 0 && i < static_cast<int>(list_chaPic.size())) chaPic->sprite = list_chaPic[i];
}

NewMemberManager* RecruitToken::manager() const {
  return gameManager ? gameManager->GetComponent<NewMemberManager>() : nullptr;
}

std::string RecruitToken::GetChaDes() const {
  auto* game = gameManager ? gameManager->GetComponent<GameManager>() : nullptr;
  // Without a game manager the text falls back to English.
  return RecruitDescription(cha, game ? game->lang : Lang::en);
}

void RecruitToken::NodeEnd() {
  // Leaves the event before the object is destroyed, so a later close cannot call this token.
  if (NewMemberManager* m = manager()) m->OnNodeEnd.Unsubscribe(static_cast<const eng::Tracked*>(this));
  scene().Destroy(gameObject());
}

void CanSelcterCha::OnPointerDown() {
  NewMemberManager* m = manager();
  if (m && m->canMove) m->SelectCha(gameObject());
}

void CanSelcterCha::OnPointerEnter() {
  if (NewMemberManager* m = manager()) m->HoverCha(gameObject(), true);
}

void CanSelcterCha::OnPointerExit() {
  if (NewMemberManager* m = manager()) m->HoverCha(gameObject(), false);
}

void TeamCharacter::OnPointerEnter() {
  if (NewMemberManager* m = manager()) m->HoverTeamCha(gameObject(), true);
}

void TeamCharacter::OnPointerExit() {
  if (NewMemberManager* m = manager()) m->HoverTeamCha(gameObject(), false);
}

void TeamCharacter::OnPointerDown() {
  if (NewMemberManager* m = manager()) m->SelectTeamCha(gameObject());
}

}  // namespace node
