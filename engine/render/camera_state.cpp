#include "engine/render/camera_state.h"

#include <cmath>
#include <numbers>

void CameraState::move(float a, float b) {
  const float c = std::cos(std::numbers::pi_v<float> - heading);
  const float s = std::sin(std::numbers::pi_v<float> - heading);
  focus.x += c * b + s * a;
  focus.y += c * a - s * b;
}
