/*
 * Moves a camera state from a start to a target over time. start copies both ends and notes the
 * clock; advance then turns the time passed into progress through the chosen curve and blends the
 * two states into current. Because start resets curve, duration and interpolation to the defaults,
 * a caller that wants others must set them after it.
 */
#include "game/view/camera_transition.h"

#include <cmath>
#include <numbers>

#include "engine/app/app.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

float lerp(float a, float b, float p) { return a + (b - a) * p; }

}  // namespace

// A decision: past a turn and a half either way the angle is first reduced
// exactly by fmod, so the steps below run at most once for any value (one
// turn at a time, 1e30 never moved and 1e8 took 16 million steps). Within
// it the steps alone give what they always gave, bit for bit.
float wrap_angle(float a) {
  if (std::fabs(a) > 3.0f * PI) a = std::fmod(a, 2.0f * PI);
  while (a > PI) a -= 2.0f * PI;
  while (a < -PI) a += 2.0f * PI;
  return a;
}

float half_open_angle(float a) {
  if (!std::isfinite(a)) return 0.0f;
  a = wrap_angle(a);
  // wrap_angle lets -pi stand; moving it to pi leaves one value for each direction.
  return a <= -PI ? a + 2.0f * PI : a;
}

void CameraTransition::init() {
  set_defaults();
  // Leaves the transition idle, so advance does nothing until start is called.
  progress = 1.0f;
}

void CameraTransition::set_defaults() {
  curve = CURVE_EASED;
  duration = 2500;
  accel_share = 0.0f;
  decel_share = 0.28f;
  interpolation = INTERPOLATE_BUILT_IN;
}

void CameraTransition::start(const CameraState& from, const CameraState& to) {
  set_defaults();
  start_state = from;
  current = from;
  target = to;
  progress = 0.0f;
  start_time = app.real_time_ms;
  // The headings are wrapped first because lerp_angle corrects by one turn at most.
  current.heading = wrap_angle(current.heading);
  start_state.heading = wrap_angle(start_state.heading);
  target.heading = wrap_angle(target.heading);
}

float CameraTransition::progress_at(std::uint32_t t) {
  // A custom curve decides for itself when the move ends, as duration is not consulted; without a
  // function the move ends at once.
  if (curve == CURVE_FUNCTION) return progress_fn ? progress_fn(t, &progress_fn) : 1.0f;
  const float d = static_cast<float>(duration);
  if (t >= duration) return 1.0f;
  const float tf = static_cast<float>(t);
  if (curve == CURVE_LINEAR) return tf / d;
  // The peak speed that makes speed-up, cruise and braking add up to 1. With the defaults it is 2
  // / 1.72 / 2500, about 0.000465 per ms, so braking starts at 1800 ms with progress near 0.837.
  const float v = 2.0f / (2.0f - accel_share - decel_share) / d;
  // With an accel_share of 0 this test fails for every t, so the division by it is not reached.
  if (tf < accel_share * d) return tf * tf * v / 2.0f / accel_share / d;
  if (tf < (1.0f - decel_share) * d) return (tf - accel_share * d / 2.0f) * v;
  return 1.0f - (d - tf) * (d - tf) * v / 2.0f / decel_share / d;
}

void CameraTransition::interpolate(float p) {
  if (interpolation == INTERPOLATE_FUNCTION) {
    if (interpolate_fn) interpolate_fn(current, *this, target, p, &interpolate_fn);
    return;
  }
  // Saved so that the move leaves the mode alone, even when the whole target is copied.
  const std::int32_t mode = current.mode;
  if (p >= 1.0f) {
    // The last step lands on the target exactly, not within rounding of it.
    current = target;
  } else {
    current.focus = {lerp(start_state.focus.x, target.focus.x, p),
                     lerp(start_state.focus.y, target.focus.y, p),
                     lerp(start_state.focus.z, target.focus.z, p)};
    current.heading = lerp_angle(start_state.heading, target.heading, p, -PI, PI);
    current.pitch = lerp(start_state.pitch, target.pitch, p);
    current.roll = lerp(start_state.roll, target.roll, p);
    current.distance = lerp(start_state.distance, target.distance, p);
    current.lens = lerp(start_state.lens, target.lens, p);
    current.ortho_scale = lerp(start_state.ortho_scale, target.ortho_scale, p);
  }
  current.mode = mode;
}

bool CameraTransition::advance() {
  if (progress == 1.0f) return false;
  const std::uint32_t elapsed = app.frame_elapsed_ms;
  // The excess is added to the start time: a 500 ms frame shifts it by 300, so the move sees only
  // 200.
  if (elapsed > MAX_FRAME_STEP_MS) start_time += elapsed - MAX_FRAME_STEP_MS;
  const std::uint32_t now = app.real_time_ms;
  // The shifted start can lie ahead of now; the unsigned difference would then wrap, so 0 is used.
  const std::uint32_t t = now > start_time ? now - start_time : 0;
  progress = progress_at(t);
  interpolate(progress);
  if (camera_state_equal(current, target)) progress = 1.0f;
  return true;
}

// From 3.0 to -3.0 on [-pi, pi) the difference of -6 is more than half a turn, so the path becomes
// +0.283. At p = 0.75 that gives 3.212, which passes the upper end and wraps to -3.071.
float CameraTransition::lerp_angle(float a, float b, float p, float low, float high) {
  const float range = high - low;
  const float half = range / 2.0f;
  const float diff = b - a;
  if (diff > half) {
    float r = a + p * (diff - range);
    if (r < low) r += range;
    return r;
  }
  if (-diff > half) {
    float r = a + p * (diff + range);
    if (r >= high) r -= range;
    return r;
  }
  return a + p * diff;
}
