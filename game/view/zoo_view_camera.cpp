// The player's hold on the camera: scrolling at the screen edges, with the
// arrow keys or a two-button drag, zooming with the wheel or an Alt drag,
// turning and tilting with a drag. Every change is kept within the limits
// and glides there over the settings' short move time.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/view3d.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/screens.h"
#include "game/view/camera_pose.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float EDGE_STEP = 49.0f;
// Pixels times milliseconds to world units, before the speed.
constexpr float SCROLL_SCALE = 0.000017f;
constexpr float TURN_RATE = 0.027f;
constexpr float MAX_YAW_STEP = 2.9670596f;  // 170 degrees
constexpr float ZOOM_STEP = 0.2f;
constexpr float CELL = 32.0f;

bool tutorial_one() { return tutorial_state.running_tutorial() == 1; }

float between(float v, float low, float high) { return std::max(low, std::min(v, high)); }

// The button of two held ones that went down last.
int last_pressed(int a, int b) {
  const std::uint32_t ta = input.buttons[a - 1].press_time, tb = input.buttons[b - 1].press_time;
  return static_cast<std::int32_t>(tb - ta) > 0 ? b : a;
}

// A glide of the controls to `state`, unless the running one already goes there.
void glide_to(ZooView& v, const CameraState& state) {
  if (!v.view || !v.transition || camera_state_equal(state, v.transition->target)) return;
  CameraState from;
  v.view->get_camera_state(from);
  v.transition->start(from, state);
  const CameraSettings::Glide& glide = v.camera_settings.glide();
  v.transition->duration = glide.duration;
  v.transition->decel_share = glide.decel_share;
}

// Moves the look-at point so that the eye, too, stays over the bounds.
void keep_eye_within(CameraState& s, float low_x, float high_x, float low_y, float high_y) {
  const CameraPose pose = CameraPose::from_state(s);
  if (pose.eye.x < low_x) s.focus.x += low_x - pose.eye.x;
  if (pose.eye.x > high_x) s.focus.x -= pose.eye.x - high_x;
  if (pose.eye.y < low_y) s.focus.y += low_y - pose.eye.y;
  if (pose.eye.y > high_y) s.focus.y -= pose.eye.y - high_y;
}

// The scroll of this frame in pixels and which speed it takes.
void scroll_offset(std::int8_t mode, float& dx, float& dy, int& index) {
  if (input.button_held(1) && input.button_held(2)) {
    const int reference = last_pressed(1, 2);
    dx = static_cast<float>(input.mouse_x - input.press_x(reference));
    dy = static_cast<float>(input.mouse_y - input.press_y(reference));
    index = CameraSettings::DRAG;
    return;
  }
  index = CameraSettings::EDGE;
  bool any = false;
  auto step = [&](bool on, float& d, float amount) {
    if (!on) return;
    d += amount;
    any = true;
  };
  step(input.mouse_x <= 1, dx, -EDGE_STEP);
  step(input.mouse_y <= 1, dy, -EDGE_STEP);
  step(input.mouse_x >= screen_layout.width() - 2, dx, EDGE_STEP);
  step(input.mouse_y >= screen_layout.height() - 2, dy, EDGE_STEP);
  if (mode != ZOOVIEW_MODE_SKY_TUNER) {
    step((input.arrows & Input::ARROW_LEFT) != 0, dx, -EDGE_STEP);
    step((input.arrows & Input::ARROW_UP) != 0, dy, -EDGE_STEP);
    step((input.arrows & Input::ARROW_RIGHT) != 0, dx, EDGE_STEP);
    step((input.arrows & Input::ARROW_DOWN) != 0, dy, EDGE_STEP);
  }
  if (any && tutorial_one()) tutorial_panel.action_flags |= TutorialPanel::SCROLLED;
}

// A float truncated to 16 bits, held to the range first.
float truncate_16(float v) {
  if (!std::isfinite(v)) return 0.0f;
  return std::trunc(between(v, -32768.0f, 32767.0f));
}

}  // namespace

void ZooView::update_scroll() {
  if (!view) return;
  float dx = 0.0f, dy = 0.0f;
  int index = CameraSettings::EDGE;
  scroll_offset(mode, dx, dy, index);
  if (dx == 0.0f && dy == 0.0f) {
    scroll_start_time = 0;
    return;
  }
  const CameraSettings::Scroll& k = camera_settings.scroll();
  const std::uint32_t now = Util::time_ms();
  const float age = scroll_start_time != 0
                        ? std::pow(static_cast<float>(now - scroll_start_time), k.age_power[index])
                        : 1.0f;
  CameraState state;
  view->get_camera_state(state);
  const float speed =
      std::pow(std::max(state.distance, 0.0f), k.distance_power[index]) * age * k.factor[index] +
      k.term[index];
  const float scale = speed * static_cast<float>(app.frame_elapsed_ms) * SCROLL_SCALE;
  state.move(dx * scale, dy * scale);
  clamp_camera(state);
  glide_to(*this, state);
  if (scroll_start_time == 0) scroll_start_time = now;
}

void ZooView::update_zoom() {
  if (!view || (input.modifiers & (MOD_SHIFT | MOD_CTRL)) != 0) return;
  const bool alt = (input.modifiers & MOD_ALT) != 0;
  float delta = 0.0f;
  const std::int64_t wheel = input.movement_wheel;
  // A turn against the previous frame's is the wheel settling back: no zoom.
  if (wheel != 0 && wheel * input.last_movement_wheel >= 0 && !alt)
    delta = -static_cast<float>(wheel) * static_cast<float>(input.wheel_step) / 120.0f *
            camera_settings.zoom().wheel;
  if (input.button_held(2) && alt)
    delta = static_cast<float>(input.mouse_y - input.press_y(2)) * camera_settings.zoom().drag;
  if (delta == 0.0f) return;
  CameraState state;
  view->get_camera_state(state);
  state.distance += truncate_16(static_cast<float>(config.zoom_speed) * ZOOM_STEP * delta);
  clamp_camera(state);
  follow_distance = state.distance;
  glide_to(*this, state);
}

void ZooView::update_rotate() {
  if (!view || (input.modifiers & (MOD_SHIFT | MOD_CTRL | MOD_ALT)) != 0) return;
  // Where the right button lowers the ground, the middle one turns the camera.
  const bool right_lowers =
      in_terrain_brush_mode() && terrain_editor.lower_button == TerrainEditor::LOWER_RIGHT;
  const int drive = right_lowers ? 3 : 2;
  if (!input.button_held(drive) || input.button_held(1)) return;
  const CameraSettings::Turn& k = camera_settings.turn();
  const float dx = static_cast<float>(input.mouse_x - input.press_x(drive)) * k.yaw;
  const float dy = static_cast<float>(input.mouse_y - input.press_y(drive)) * k.pitch;
  if (dx == 0.0f && dy == 0.0f) return;
  const float ms = static_cast<float>(app.frame_elapsed_ms);
  const float yaw_step = between(ms * dx * TURN_RATE, -MAX_YAW_STEP, MAX_YAW_STEP);
  const float pitch_step = ms * dy * TURN_RATE;
  CameraState state;
  view->get_camera_state(state);
  state.heading += yaw_step;
  state.pitch -= pitch_step;
  clamp_camera(state);
  glide_to(*this, state);
}

void ZooView::clamp_camera(CameraState& s) {
  Zoo* zoo = current_zoo();
  if (!zoo || close_view_target()) return;
  const CameraSettings::Limits& k = camera_settings.limits();
  s.mode = 0;
  s.lens = s.ortho_scale = k.lens;
  s.roll = 0.0f;
  s.heading = half_open_angle(s.heading);
  s.pitch = half_open_angle(s.pitch);
  if (camera_unlimited()) return;
  s.pitch = between(s.pitch, k.min_pitch, k.max_pitch);
  s.distance = between(s.distance, k.min_distance, k.max_distance);
  if (followed_target()) return;
  const float low = -k.edge_offset;
  const float high_x = static_cast<float>(zoo->width + 1) * CELL + k.edge_offset;
  const float high_y = static_cast<float>(zoo->height + 1) * CELL + k.edge_offset;
  s.focus.x = between(s.focus.x, low, high_x);
  s.focus.y = between(s.focus.y, low, high_y);
  if (k.bound_eye) keep_eye_within(s, low, high_x, low, high_y);
  s.focus.z = 0.0f;
}

bool ZooView::camera_unlimited() const {
  return mode == ZOOVIEW_MODE_SKY_TUNER || zoo_edit_menu.free_building != 0;
}

void ZooView::show_camera(const CameraState& state, bool at_once) {
  if (!view || !transition) return;
  if (at_once) {
    transition->stop();
    view->set_camera_state(state);
    return;
  }
  CameraState from;
  view->get_camera_state(from);
  transition->start(from, state);
}
