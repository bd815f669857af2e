// The saved game's last section: the zoo view's camera and the zoo it shows.
// Read back, the view shows that zoo from that camera in interaction mode 0.
#include <cmath>
#include <cstdint>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/render/main_scene.h"
#include "game/flow/save_sections.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo_array.h"

namespace {

using namespace byte_order;

constexpr std::uint32_t CAMERA_STATE_SIZE = 40;

void put_camera_state(std::uint8_t* b, const CameraState& c) {
  put_i32(b, c.mode);
  const float values[] = {c.focus.x, c.focus.y,  c.focus.z, c.heading,    c.pitch,
                          c.roll,    c.distance, c.lens,    c.ortho_scale};
  for (int i = 0; i < 9; ++i) put_f32(b + 4 + 4 * i, values[i]);
}

// False for a projection mode the views do not have or a value that is no
// number: either would leave every later frame's matrices without meaning.
bool get_camera_state(const std::uint8_t* b, CameraState& c) {
  c.mode = get_i32(b);
  float* values[] = {&c.focus.x, &c.focus.y,  &c.focus.z, &c.heading,    &c.pitch,
                     &c.roll,    &c.distance, &c.lens,    &c.ortho_scale};
  for (int i = 0; i < 9; ++i) {
    *values[i] = get_f32(b + 4 + 4 * i);
    if (!std::isfinite(*values[i])) return false;
  }
  return c.mode == 0 || c.mode == 1;
}

}  // namespace

// The zoo view draws through the engine's main view: its camera is the one saved.
bool ZooView::write(File& file) const {
  CameraState camera;
  main_view.get_camera_state(camera);
  std::uint8_t b[CAMERA_STATE_SIZE];
  put_camera_state(b, camera);
  std::uint8_t id[2];
  put_i16(id, zoo_id);
  return file.write(b, CAMERA_STATE_SIZE) && file.write(id, 2);
}

bool ZooView::read(File& file) {
  std::uint8_t b[CAMERA_STATE_SIZE], id[2];
  if (!file.read(b, CAMERA_STATE_SIZE) || !file.read(id, 2) || file.ended_early()) return false;
  CameraState camera;
  if (!get_camera_state(b, camera)) return false;
  // A zoo the body did not bring back (a free slot, or past the slots) is no zoo.
  std::int16_t shown = get_i16(id);
  if (shown < 1 || !zoo_array.get(shown)) shown = 0;
  // A move still running would carry the camera away from the loaded one.
  if (transition) transition->stop();
  // Nor may the end of a close view put its saved camera back over it.
  close_view_unit = 0;
  main_view.set_camera_state(camera);
  main_view.invalidate();
  set_zoo(shown);
  set_mode(ZOOVIEW_MODE_SELECT, true);
  return true;
}

bool write_zoo_view_section(File& file) { return zoo_view.write(file); }
bool read_zoo_view_section(File& file) { return zoo_view.read(file); }
