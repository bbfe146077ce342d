/*
 * Fits a fixed-size field into the output and converts between pixels and world units, using the
 * scale SetWindowSize derives.
 */
#include "engine/render/Camera.h"

#include <algorithm>

namespace eng {

Camera& Camera::main() {
  static Camera camera;
  return camera;
}

void Camera::SetWindowSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The smaller ratio fits the whole field: 1280 x 800 gives min(66.7, 74.1), leaving 40-pixel
  // bars above and below.
  ppu_ = std::min(width_ / kFieldWidth, height_ / kFieldHeight);
  viewport_.w = kFieldWidth * ppu_;
  viewport_.h = kFieldHeight * ppu_;
  viewport_.x = (width_ - viewport_.w) * 0.5f;
  viewport_.y = (height_ - viewport_.h) * 0.5f;
}

bool Camera::InViewport(Vec2 p) const {
  return p.x >= viewport_.x && p.x < viewport_.x + viewport_.w && p.y >= viewport_.y &&
         p.y < viewport_.y + viewport_.h;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 p) const {
  float cx = width_ * 0.5f, cy = height_ * 0.5f;
  // The subtraction is reversed for y because pixels run down and world y runs up.
  return {(p.x - cx) / ppu_, (cy - p.y) / ppu_};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
  float cx = width_ * 0.5f, cy = height_ * 0.5f;
  return {cx + w.x * ppu_, cy - w.y * ppu_};
}

}  // namespace eng
