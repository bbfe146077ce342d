/*
 * Builds the object tree of a die and later finds its parts again by child name. BuildDie and
 * FindDieParts both form the names "checkPoint1" to "checkPoint6" and "face1" to "face6", so a
 * change of name in one must be made in the other. A single table of normals places the markers,
 * orients the mesh faces and answers FaceNormal, which keeps the three in agreement.
 */
#include "game/dice/DieTemplate.h"

#include <string>

#include "game/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DieMesh.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Opposite faces sit at k and 5 - k: entries 1 and 4 are -x and +x.
const eng::Vec3 kNormals[6] = {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
}

// An index outside 0..5 gives face 0's normal instead of reading past the table.
eng::Vec3 FaceNormal(int k) { return kNormals[k < 0 || k > 5 ? 0 : k]; }

void BuildDie(eng::GameObject& root) {
  eng::Scene& scene = root.scene();
  auto& mesh = root.AddComponent<eng::DieMesh>();
  mesh.size = kDieSize;
  mesh.sortingOrder = 20;
  for (int k = 0; k < 6; ++k) {
    std::string n = std::to_string(k + 1);
    auto& marker = scene.CreateObject("checkPoint" + n, &root);
    // Half the edge puts the marker on the surface: marker 1 lies at (0, 0, -0.4).
    marker.transform().SetLocalPosition(kNormals[k] * (kDieSize * 0.5f));
    auto& face = scene.CreateObject("face" + n, &root);
    auto& sprite = face.AddComponent<eng::SpriteRenderer>();
    sprite.sprite = Art::BlankFace();
    mesh.faces[k] = eng::Ref<eng::SpriteRenderer>(sprite);
    mesh.faceNormals[k] = kNormals[k];
  }
  auto& box = root.AddComponent<eng::BoxCollider>();
  box.SetSize({kDieSize, kDieSize, kDieSize});
  box.SetTrigger(true);
  box.SetLayer("dice");
  box.sortingOrder = 20;
  auto& body = root.AddComponent<eng::Rigidbody>();
  body.useGravity = false;
  auto& audio = root.AddComponent<eng::AudioSource>();
  audio.clip = eng::Clips::Roll();
  audio.volume = 0.6f;
}

DieParts FindDieParts(eng::GameObject& die) {
  DieParts p;
  for (int k = 0; k < 6; ++k) {
    std::string n = std::to_string(k + 1);
    p.checkPoints[k] = eng::Ref<eng::GameObject>(die.FindChild("checkPoint" + n));
    if (auto* face = die.FindChild("face" + n)) p.faces[k] = eng::Ref<eng::SpriteRenderer>(face->GetComponent<eng::SpriteRenderer>());
  }
  p.body = eng::Ref<eng::Rigidbody>(die.GetComponent<eng::Rigidbody>());
  p.collider = eng::Ref<eng::BoxCollider>(die.GetComponent<eng::BoxCollider>());
  p.audio = eng::Ref<eng::AudioSource>(die.GetComponent<eng::AudioSource>());
  p.mesh = eng::Ref<eng::DieMesh>(die.GetComponent<eng::DieMesh>());
  return p;
}
