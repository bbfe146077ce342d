#pragma once
// Typed labels of the events: a label shows one text at a time, so a new text or a clear first
// stops whatever was still being typed into it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"

namespace node {

inline void ClearLabel(eng::TextLabel& label) {
  label.scene().System<eng::TweenSystem>().KillAll(label.gameObject());
  label.SetText("");
}
inline void ClearLabel(const eng::Ref<eng::TextLabel>& label) {
  if (label) ClearLabel(*label);
}

// Types `text` into the label over `seconds`, from empty.
inline eng::Tween TypeLabel(eng::TextLabel& label, std::string text, float seconds) {
  ClearLabel(label);
  return label.scene().System<eng::TweenSystem>().TypeText(label, std::move(text), seconds);
}

}  // namespace node
