/*
 * Turns the six marker objects of a die into the face it shows, and a die's colour list into
 * pictures and count text. The up face is read off world positions, so it follows however the die
 * is turned at that moment. Faces are numbered 1 to 6 for callers but indexed 0 to 5 in the
 * arrays, and the functions here convert between the two. Nothing is kept between calls.
 */
#include "game/dice/DieFaces.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/Texts.h"

int UpFaceMarker(const std::array<eng::Ref<eng::GameObject>, 6>& checkPoints) {
  int index = 0;
  float best = checkPoints[0] ? checkPoints[0]->transform().position().z : 0;
  for (int k = 1; k < 6; ++k) {
    if (!checkPoints[k]) continue;
    float z = checkPoints[k]->transform().position().z;
    if (z < best) {
      best = z;
      index = k;
    }
  }
  return index;
}

void ReadUpFace(const std::array<eng::Ref<eng::GameObject>, 6>& checkPoints, const std::vector<DiceColor>* faces,
                DiceColor& upFace, int& upFaceIndex) {
  const int index = UpFaceMarker(checkPoints);
  upFaceIndex = index + 1;
  // With no list, or one too short, the colour keeps its earlier value although the face number
  // has already changed: marker 4 with four faces gives number 5 and leaves upFace alone.
  if (faces && index < static_cast<int>(faces->size())) upFace = (*faces)[index];
}

eng::Vec3 FaceUpEuler(int upFaceIndex) {
  // Fits the die template's markers: face k at local -z, -x, +y, -y, +x, +z for k = 1..6.
  static const eng::Vec3 rows[6] = {{0, 0, 270}, {0, 90, -180}, {0, 90, -90},
                                    {180, 90, 90}, {90, 180, 90}, {0, -180, 270}};
  if (upFaceIndex < 1 || upFaceIndex > 6) upFaceIndex = 6;
  return rows[upFaceIndex - 1];
}

void ShowFacePictures(const std::vector<DiceColor>& faces, const std::array<eng::Ref<eng::SpriteRenderer>, 6>& renderers,
                      const std::vector<eng::Sprite>& pictures) {
  // Renderers past the end of a short list keep the picture they had.
  for (size_t k = 0; k < 6 && k < faces.size(); ++k) {
    int colour = ToInt(faces[k]);
    if (renderers[k] && colour >= 0 && colour < static_cast<int>(pictures.size()))
      renderers[k]->sprite = pictures[colour];
  }
}

std::vector<FaceSummaryPart> FaceSummaryParts(const std::vector<DiceColor>& faces, Lang lang) {
  static const DiceColor order[] = {DiceColor::Red, DiceColor::Green, DiceColor::Blue, DiceColor::Yellow};
  std::vector<FaceSummaryPart> parts;
  for (DiceColor colour : order) {
    int n = 0;
    // The comparison adds 1 for a match, so red, red, blue counts 2, 0, 1, 0 and yields two parts.
    for (DiceColor f : faces) n += f == colour;
    if (n > 0) parts.push_back({colour, std::to_string(n) + texts::Say(lang, "face." + std::string(Name(colour)))});
  }
  return parts;
}

std::string FaceSummary(const std::vector<DiceColor>& faces, Lang lang) {
  std::string text;
  for (const FaceSummaryPart& part : FaceSummaryParts(faces, lang)) text += part.text;
  return text;
}
