#pragma once
// What every die shares about its faces: which face looks at the camera, the turn that shows a
// face, the pictures on the faces and the short text that counts their colours.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

// Index (0..5) of the face marker nearest the camera: the smallest world z; equal depths keep
// the lower face.
int UpFaceMarker(const std::array<eng::Ref<eng::GameObject>, 6>& checkPoints);

// Reads the up face off the markers: `upFaceIndex` (1..6) and, when the face list has that
// face, its colour in `upFace`.
void ReadUpFace(const std::array<eng::Ref<eng::GameObject>, 6>& checkPoints, const std::vector<DiceColor>* faces,
                DiceColor& upFace, int& upFaceIndex);

// Euler angles (degrees) that turn face `upFaceIndex` (1..6) toward the camera; rows outside
// 1..6 give face 6's row.
eng::Vec3 FaceUpEuler(int upFaceIndex);

// Face k's renderer shows pictures[faces[k]].
void ShowFacePictures(const std::vector<DiceColor>& faces, const std::array<eng::Ref<eng::SpriteRenderer>, 6>& renderers,
                      const std::vector<eng::Sprite>& pictures);

// For each colour present, in the order red, green, blue, yellow: its count and its letter.
std::string FaceSummary(const std::vector<DiceColor>& faces, Lang lang);
// The same text cut at each colour, for drawing each count beside its colour's symbol; the
// parts' texts joined are FaceSummary.
struct FaceSummaryPart {
  DiceColor colour;
  std::string text;  // "2R", "2红" or "2紅"
};
std::vector<FaceSummaryPart> FaceSummaryParts(const std::vector<DiceColor>& faces, Lang lang);
