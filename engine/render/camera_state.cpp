#include "engine/render/camera_state.h"

#include <cmath>
#include <cstring>
#include <numbers>

void CameraState::move(float a, float b) {
  const float c = std::cos(std::numbers::pi_v<float> - heading);
  const float s = std::sin(std::numbers::pi_v<float> - heading);
  focus.x += c * b + s * a;
  focus.y += c * a - s * b;
}

// The record holds no padding, so its bytes are its fields.
static_assert(sizeof(CameraState) == sizeof(std::int32_t) + sizeof(platform::Vector) + 6 * sizeof(float));

bool camera_state_equal(const CameraState& a, const CameraState& b) {
  return std::memcmp(&a, &b, sizeof(CameraState)) == 0;
}
