#pragma once
// A timed camera move from one state to another: the look-at point, angles,
// distance and lens values ease from the start to the target, the yaw the
// shorter way round. The zoo view holds one and makes its current state the
// camera each frame while it runs.
#include <cstdint>

#include "engine/render/camera_state.h"

class CameraTransition {
 public:
  // Progress curves.
  static constexpr std::int32_t CURVE_LINEAR = 1, CURVE_EASED = 2, CURVE_FUNCTION = 3;
  // Interpolations.
  static constexpr std::int32_t INTERPOLATE_BUILT_IN = 1, INTERPOLATE_FUNCTION = 2;
  // A long frame moves a running transition on by this much at most.
  static constexpr std::uint32_t MAX_FRAME_STEP_MS = 200;

  // Curve 3 keeps its progress function where the duration would be.
  using ProgressFn = float (*)(std::uint32_t t, void* slot);
  using InterpolateFn = void (*)(CameraState& current, CameraTransition& transition,
                                 const CameraState& target, float progress, void* slot);

  CameraTransition() = default;
  ~CameraTransition() { release(); }
  CameraTransition(const CameraTransition&) = delete;
  CameraTransition& operator=(const CameraTransition&) = delete;

  void init();
  void release() {}
  void set_defaults();
  void start(const CameraState& from, const CameraState& to);
  // This frame's state into `current`; false when no move runs.
  bool advance();
  bool is_running() const { return progress < 1.0f; }
  // Ends the move where it is, so that a camera jump is not overwritten.
  void stop() { progress = 1.0f; }

  // `a` towards `b` by `p` on the circle [low, high), the short way.
  static float lerp_angle(float a, float b, float p, float low, float high);

  CameraState start_state;
  CameraState target;
  CameraState current;
  std::int32_t curve = 0;
  std::uint32_t duration = 0;
  ProgressFn progress_fn = nullptr;
  float accel_share = 0.0f;
  float decel_share = 0.0f;
  std::int32_t interpolation = 0;
  InterpolateFn interpolate_fn = nullptr;
  float progress = 0.0f;  // 1.0 exactly: idle
  std::uint32_t start_time = 0;

 private:
  float progress_at(std::uint32_t t);
  void interpolate(float p);
};

// Brings an angle into [-pi, pi] in the same few steps for any finite value
// (not a number for a NaN or an infinity).
float wrap_angle(float a);
// Brings an angle into (-pi, pi]; a value no camera can hold becomes 0.
float half_open_angle(float a);
