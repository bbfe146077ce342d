// The developers' tools every scene carries: the frame-rate counter, and the drag probe when its
// log is being written.
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"
#include "game/front/FrontScenes.h"
#include "game/front/SceneParts.h"
#include "game/front/ShowFps.h"
#include "game/front/test.h"
#include "game/model/Language.h"

void AddDiagnostics(eng::Scene& scene, bool withProbe) {
  scene.CreateObject("ShowFps").AddComponent<ShowFps>().lang = LangFromOptions();
  if (!withProbe) return;
  // Top left, out of the way of the buttons.
  auto& probe = front::AddPicture(scene, "drag probe", Art::RoadMarker(DiceColor::Green), {0.6f, 0.6f}, {-8.6f, 4.6f, 0}, 20);
  probe.gameObject().AddComponent<eng::BoxCollider>().SetSize({0.6f, 0.6f, 0.2f});
  probe.gameObject().AddComponent<test>();
}
