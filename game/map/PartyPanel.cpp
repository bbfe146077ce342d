/*
 * Builds the party panel once and then keeps it current by polling the team each frame. Update
 * compares the roster and health with the values last shown and changes a sprite or the text only
 * where they differ.
 */
#include "game/map/PartyPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/art/Art.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"

namespace {
constexpr float kPortrait = 0.78f;
constexpr float kPortraitStep = 0.86f;
constexpr float kHealthFont = 0.42f;
constexpr eng::Vec2 kPanelSize{5.1f, 1.0f};
constexpr eng::Color kInk{0.2f, 0.13f, 0.06f, 1};
}  // namespace

void PartyPanel::Update() {
  if (!team) return;
  for (int k = 0; k < kMembers; ++k) {
    // The roster may be shorter than the panel or hold empty seats; both count as -1, which clears
    // the portrait.
    const bool here = k < static_cast<int>(team->list_TeamCha.size()) && team->list_TeamCha[k];
    const int cha = here ? ToInt(team->list_TeamCha[k]->cha) : -1;
    // A slot without a renderer is left before shown_ is written, so its portrait is still set
    // once a renderer is there.
    if (cha == shown_[k] || !portraits[k]) continue;
    shown_[k] = cha;
    portraits[k]->sprite = here ? Art::Portrait(cha) : eng::Sprite{};
  }
  // hpShown_ forces the first write, as a health of 0 would otherwise match the initial shownHp_
  // and leave the label unset.
  if (health && (!hpShown_ || team->teamHp != shownHp_)) {
    shownHp_ = team->teamHp;
    hpShown_ = true;
    health->SetText(std::to_string(shownHp_));
  }
}

PartyPanel& BuildPartyPanel(eng::GameObject& parent, GameManager& game, eng::Vec3 at, int sortingOrder) {
  eng::Scene& scene = parent.scene();
  eng::GameObject& root = scene.CreateObject("party", &parent);
  root.transform().SetLocalPosition(at);
  auto& back = root.AddComponent<eng::SpriteRenderer>();
  back.sprite = Art::Panel(kPanelSize.x, kPanelSize.y);
  back.size = kPanelSize;
  back.sortingOrder = sortingOrder;

  auto& panel = root.AddComponent<PartyPanel>();
  panel.team = game.GetComponent<battle::TeamManager>();
  // Centre of the first portrait: -2.55 + 0.15 + 0.39 = -2.01, a margin of 0.15 from the panel's
  // left edge. The next ones follow at -1.15, -0.29 and 0.57.
  const float left = -kPanelSize.x * 0.5f + 0.15f + kPortrait * 0.5f;
  for (int k = 0; k < PartyPanel::kMembers; ++k) {
    eng::GameObject& obj = scene.CreateObject("member" + std::to_string(k + 1), &root);
    obj.transform().SetLocalPosition({left + kPortraitStep * static_cast<float>(k), 0, 0});
    auto& sprite = obj.AddComponent<eng::SpriteRenderer>();
    sprite.size = {kPortrait, kPortrait};
    sprite.sortingOrder = sortingOrder + 1;
    panel.portraits[k] = sprite;
  }
  // One step past the last portrait plus a small gap: -2.01 + 3.44 + 0.1 = 1.53.
  const float heartX = left + kPortraitStep * PartyPanel::kMembers + 0.1f;
  eng::GameObject& heart = scene.CreateObject("heart", &root);
  heart.transform().SetLocalPosition({heartX, 0, 0});
  auto& heartSprite = heart.AddComponent<eng::SpriteRenderer>();
  heartSprite.sprite = Art::Heart();
  heartSprite.size = {Art::kHeartSize, Art::kHeartSize};
  heartSprite.sortingOrder = sortingOrder + 1;
  eng::GameObject& hp = scene.CreateObject("teamHP", &root);
  hp.transform().SetLocalPosition({heartX + Art::kHeartSize * 0.5f + 0.08f, 0, 0});
  auto& label = hp.AddComponent<eng::TextLabel>();
  label.fontSize = kHealthFont;
  label.color = kInk;
  label.align = eng::TextAlign::Left;
  label.sortingOrder = sortingOrder + 1;
  panel.health = label;
  return panel;
}
