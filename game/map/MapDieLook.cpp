/*
 * Derives the die's look from its state each frame, but touches tint, alpha and glow only when
 * that look changes; the breathing alone runs on every frame.
 */
#include "game/map/MapDieLook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DieMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "game/dice/FaceSummaryLabel.h"
#include "game/map/DiceInMap.h"

void MapDieLook::Update() {
  if (!die) return;

  // canRote is asked first, so an idle die counts as locked only when it may not be thrown.
  const Look now = die->canRote                     ? Look::Throwable
                   : die->state == DiceState::Idle ? Look::Locked
                                                    : Look::Thrown;
  // look_ starts as Throwable, so without applied_ a die throwable from the start would never be
  // set up.
  if (!applied_ || now != look_) {
    look_ = now;
    applied_ = true;
    const float shade = now == Look::Locked ? kLockedShade : 1.0f;
    if (mesh) mesh->tint = {shade, shade, shade, 1};
    if (summary) summary->SetAlpha(now == Look::Locked ? kLockedShade : 1.0f);
    if (halo) halo->SetAlpha(now == Look::Throwable ? 1.0f : 0.0f);
  }
  if (halo && now == Look::Throwable) {
    // Follows the die while it is dragged; swells by time, not by frames.
    const eng::Vec3 p = die->transform().position();
    halo->transform().SetPosition({p.x, p.y, halo->transform().position().z});
    const float s = 1.0f + kBreathDepth * static_cast<float>(std::sin(2.0 * 3.14159265358979 * kBreathHz * eng::Time::time()));
    halo->scale = {s, s};
  }
}
