// Timed camera moves: the eased progress, the long-frame cap, the short way
// round for the yaw, angles of any size brought round at once, and the
// eye-and-look-at description of a camera.
#include "game/view/camera_transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/app/app.h"
#include "game/view/camera_pose.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct Clock {
  Clock() : saved_time(app.real_time_ms), saved_elapsed(app.frame_elapsed_ms) {
    app.real_time_ms = 10000;
    app.frame_elapsed_ms = 33;
  }
  ~Clock() {
    app.real_time_ms = saved_time;
    app.frame_elapsed_ms = saved_elapsed;
  }
  // Real time passes; the frame that ends it lasts `frame_ms` (a normal frame unless given).
  void pass(std::uint32_t ms, std::uint32_t frame_ms = 33) {
    app.real_time_ms += ms;
    app.frame_elapsed_ms = frame_ms;
  }
  std::uint32_t saved_time, saved_elapsed;
};

CameraState state(float x, float yaw, float distance) {
  CameraState s;
  s.focus = {x, 2.0f * x, 10.0f};
  s.heading = yaw;
  s.pitch = 0.5f;
  s.distance = distance;
  return s;
}

TEST(CameraTransition, DefaultCurveEasesOutAndEndsOnTheTarget) {
  Clock clock;
  CameraTransition t;
  t.init();
  EXPECT_FALSE(t.is_running());
  t.start(state(0.0f, 0.0f, 100.0f), state(1000.0f, 0.0f, 500.0f));
  const struct {
    std::uint32_t at_ms;
    float progress;
  } cases[] = {
      {500, 500.0f * 2.0f / 1.72f / 2500.0f},
      {1800, 1800.0f * 2.0f / 1.72f / 2500.0f},  // the last instant of the cruise
      {2400, 1.0f - 100.0f * 100.0f * (2.0f / 1.72f / 2500.0f) / 2.0f / 0.28f / 2500.0f},
  };
  std::uint32_t now = 0;
  for (const auto& c : cases) {
    clock.pass(c.at_ms - now);
    now = c.at_ms;
    ASSERT_TRUE(t.advance()) << c.at_ms;
    EXPECT_NEAR(t.progress, c.progress, 1e-5f) << c.at_ms;
    EXPECT_NEAR(t.current.focus.x, 1000.0f * c.progress, 0.05f) << c.at_ms;
  }
  clock.pass(100);
  ASSERT_TRUE(t.advance());
  EXPECT_EQ(t.progress, 1.0f);
  EXPECT_EQ(t.current.focus.x, 1000.0f);
  EXPECT_EQ(t.current.distance, 500.0f);
  const CameraState before = t.current;
  EXPECT_FALSE(t.advance());
  EXPECT_EQ(t.current.focus.x, before.focus.x);
}

TEST(CameraTransition, LongFrameAdvancesTwoHundredMillisecondsAtMost) {
  Clock clock;
  CameraTransition t;
  t.init();
  t.start(state(0.0f, 0.0f, 100.0f), state(2500.0f, 0.0f, 100.0f));
  t.curve = CameraTransition::CURVE_LINEAR;
  clock.pass(1000, 1000);
  ASSERT_TRUE(t.advance());
  EXPECT_NEAR(t.progress, 200.0f / 2500.0f, 1e-6f);
  EXPECT_NEAR(t.current.focus.x, 200.0f, 1e-3f);
}

TEST(CameraTransition, YawTurnsTheShortWayRound) {
  Clock clock;
  CameraTransition t;
  t.init();
  // 3.0 and -3.0 lie 0.28 apart across +-pi, 6.0 apart through 0.
  t.start(state(0.0f, 3.0f, 100.0f), state(0.0f, -3.0f + 4.0f * PI, 100.0f));
  t.curve = CameraTransition::CURVE_LINEAR;
  for (int ms = 250; ms < 2500; ms += 250) {
    clock.pass(250);
    ASSERT_TRUE(t.advance());
    EXPECT_GT(std::fabs(t.current.heading), 3.0f - 1e-4f) << ms;
    EXPECT_LE(std::fabs(t.current.heading), PI) << ms;
  }
  clock.pass(250);
  t.advance();
  EXPECT_NEAR(t.current.heading, -3.0f, 1e-5f);
}

TEST(CameraTransition, AngleInterpolationWrapsOnBothSides) {
  const float gap = 2.0f * PI - 6.0f;  // 3.0 to -3.0 across +-pi
  const struct {
    float a, b, p, expected;
  } cases[] = {
      {3.0f, -3.0f, 0.25f, 3.0f + 0.25f * gap},
      {-3.0f, 3.0f, 0.25f, -3.0f - 0.25f * gap},
      {3.0f, -3.0f, 0.75f, -3.0f - 0.25f * gap},  // past +pi, wrapped to the far side
      {-3.0f, 3.0f, 0.75f, 3.0f + 0.25f * gap},
      {1.0f, 2.0f, 0.25f, 1.25f},
      {0.0f, 0.0f, 0.7f, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CameraTransition::lerp_angle(c.a, c.b, c.p, -PI, PI), c.expected, 1e-5f) << c.a << " " << c.p;
}

TEST(CameraTransition, ZeroDurationReachesTheTargetAtOnceAndStopHolds) {
  Clock clock;
  CameraTransition t;
  t.init();
  t.start(state(0.0f, 0.0f, 100.0f), state(300.0f, 1.0f, 200.0f));
  t.duration = 0;
  ASSERT_TRUE(t.advance());
  EXPECT_EQ(t.current.focus.x, 300.0f);
  EXPECT_FALSE(t.is_running());

  t.start(state(0.0f, 0.0f, 100.0f), state(300.0f, 1.0f, 200.0f));
  t.stop();
  clock.pass(100);
  EXPECT_FALSE(t.advance());
  EXPECT_EQ(t.current.focus.x, 0.0f);
}

// Any finite angle comes into [-pi, pi] in the same few steps (one exact
// reduction past a turn and a half), so no stored heading can hang a move
// (a heading of 1e30 never changed by a turn at a time); within a turn and a
// half the steps give what they always gave.
TEST(CameraTransition, AnyFiniteAngleIsWrappedAtOnce) {
  const auto one_turn_steps = [](float a) {
    while (a > PI) a -= 2.0f * PI;
    while (a < -PI) a += 2.0f * PI;
    return a;
  };
  for (const float a : {3.5f, -3.5f, 9.0f, -9.0f, PI, -PI, 0.25f})
    EXPECT_EQ(wrap_angle(a), one_turn_steps(a)) << a;
  for (const float a : {1e30f, -1e30f, 3.4e38f, -3.4e38f, 1e8f, -1e8f, 100.0f}) {
    const float w = wrap_angle(a);
    EXPECT_GE(w, -PI) << a;
    EXPECT_LE(w, PI) << a;
    EXPECT_EQ(w, one_turn_steps(std::fmod(a, 2.0f * PI))) << a;
    const float h = half_open_angle(a);
    EXPECT_GT(h, -PI) << a;
    EXPECT_LE(h, PI) << a;
  }
  EXPECT_TRUE(std::isnan(wrap_angle(std::numeric_limits<float>::infinity())));
  EXPECT_EQ(half_open_angle(-PI), PI);
  EXPECT_EQ(half_open_angle(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  // A move from a camera turned 1e30 radians starts on a heading of one turn.
  Clock clock;
  CameraTransition t;
  t.init();
  t.start(state(0.0f, 1e30f, 100.0f), state(5.0f, 0.5f, 100.0f));
  EXPECT_LE(std::fabs(t.current.heading), PI);
}

TEST(CameraPose, EyeLiesBehindTheLookAtPointAndConvertsBack) {
  const struct {
    float yaw, pitch, distance;
  } cases[] = {{0.0f, 0.0f, 0.0f}, {0.3f, 0.7f, 250.0f}, {-2.5f, 1.2f, 40.0f}, {PI / 2.0f, 0.1f, 1000.0f}};
  for (const auto& c : cases) {
    CameraState s = state(64.0f, c.yaw, c.distance);
    s.pitch = c.pitch;
    s.roll = 0.25f;
    s.lens = 0.8f;
    const CameraPose pose = CameraPose::from_state(s);
    const float d = c.distance == 0.0f ? 1.0f : c.distance;
    const float dx = pose.look.x - pose.eye.x, dy = pose.look.y - pose.eye.y, dz = pose.eye.z - pose.look.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), d, d * 1e-5f);
    EXPECT_GE(dz, 0.0f);
    const CameraState back = pose.to_state();
    EXPECT_NEAR(back.distance, d, d * 1e-5f);
    EXPECT_NEAR(back.heading, c.yaw, 1e-4f);
    EXPECT_NEAR(back.pitch, c.pitch, 1e-4f);
    EXPECT_EQ(back.focus.x, s.focus.x);
    EXPECT_EQ(back.roll, 0.25f);
    EXPECT_EQ(back.lens, 0.8f);
  }
  // Distance 0: one unit straight back along the yaw.
  const CameraPose pose = CameraPose::from_state(state(0.0f, 0.0f, 0.0f));
  EXPECT_NEAR(pose.eye.x, -std::cos(0.5f), 1e-6f);
}

}  // namespace
