#pragma once
// The buttons of the recruit and modification events. Each dims a little while the pointer is
// over it and calls its event's manager on the manager object when pressed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace node {

class HoverButton : public eng::Component {
 public:
  static constexpr float kHoverShade = 0.8f;
  static constexpr float kHoverSeconds = 0.15f;

  void OnPointerEnter() override { Shade(kHoverShade); }
  void OnPointerExit() override { Shade(1); }
  void OnPointerUp() override { Shade(1); }

 protected:
  eng::GameObject* managers() const;  // the object tagged "Tag_gameManager"

 private:
  void Shade(float v);
};

class NewMemberManager;

// Recruit: makes the swap. Shown faded until a newcomer and a member are both chosen.
class ChangeButton : public HoverButton {
 public:
  static constexpr float kUnavailableAlpha = 0.45f;
  void Start() override;
  void Update() override;
  void OnPointerDown() override;

 private:
  eng::Ref<NewMemberManager> manager_;
};

// Recruit: leaves without a swap.
class ExitMenButton : public HoverButton {
 public:
  void OnPointerDown() override;
};

// Modification: applies the chosen proposal.
class ChangeDiceButton : public HoverButton {
 public:
  void OnPointerDown() override;
};

// Modification: leaves without a change.
class ExitChangeDiceButton : public HoverButton {
 public:
  eng::Ref<eng::GameObject> gm;  // the manager object, set by the scene
  void OnPointerDown() override;
};

}  // namespace node
