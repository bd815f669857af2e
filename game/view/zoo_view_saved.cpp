// The saved game's last section: the zoo view's camera and the zoo it shows.
// Read back, the view shows that zoo from that camera in interaction mode 0.
#include <cstdint>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
#include "engine/render/main_scene.h"
#include "game/flow/save_sections.h"
#include "game/view/zoo_view.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

using namespace byte_order;

constexpr std::uint32_t CAMERA_STATE_SIZE = 40;

// The camera as the section stores it, and the sides of the map it shows
// (world units), which its rules measure it by.
struct StoredCamera {
  CameraState c;
  float width = 0.0f, height = 0.0f;
  template <class Io>
  void image_fields(Io& io) {
    io.i32(c.mode).f32(c.focus.x).f32(c.focus.y).f32(c.focus.z).f32(c.heading).f32(c.pitch).f32(c.roll);
    io.f32(c.distance).f32(c.lens).f32(c.ortho_scale);
  }
  // Over the map, or off its edges by at most the reach (a free camera's).
  bool over_map() const {
    return saved_range::within(c.focus.x, -MAP_REACH, width + MAP_REACH) &&
           saved_range::within(c.focus.y, -MAP_REACH, height + MAP_REACH) &&
           saved_range::within(c.focus.z, -MAP_REACH, MAP_REACH);
  }
};

// What a running view's camera holds, and why each value is checked. The
// floats are finite already (the image is refused otherwise).
const SavedRule<StoredCamera> CAMERA_RULES[] = {
    {"projection", [](const StoredCamera& s) { return s.c.mode == 0 || s.c.mode == 1; },
     "the views have a perspective and an orthographic projection"},
    {"look-at point", [](const StoredCamera& s) { return s.over_map(); },
     "picking turns it into map cells, and the eye is kept over the map from it"},
    {"heading, pitch and roll",
     [](const StoredCamera& s) {
       return saved_range::angle(s.c.heading) && saved_range::angle(s.c.pitch) &&
              saved_range::angle(s.c.roll);
     },
     "every camera move brings the angles round by turns; the view keeps them within one"},
    {"distance",
     [](const StoredCamera& s) { return saved_range::within(s.c.distance, 0.0f, 100.0f * MAP_REACH); },
     "the eye stands that far back, and the scroll and zoom speeds are powers of it"},
    {"lens",
     [](const StoredCamera& s) {
       return saved_range::within(s.c.lens, 0.0f, 1.0e3f) &&
              saved_range::within(s.c.ortho_scale, 0.0f, 1.0e6f);
     },
     "the projection divides by them"},
};

}  // namespace

// The zoo view draws through the engine's main view: its camera is the one saved.
bool ZooView::write(File& file) const {
  StoredCamera camera;
  main_view.get_camera_state(camera.c);
  std::uint8_t id[2];
  put_i16(id, zoo_id);
  return write_image(file, camera, CAMERA_STATE_SIZE) && file.write(id, 2);
}

bool ZooView::read(File& file) {
  StoredCamera stored;
  StoredImage image;
  std::uint8_t id[2];
  if (!image.read(file, stored, CAMERA_STATE_SIZE) || !file.read(id, 2) || file.ended_early()) return false;
  // A zoo the body did not bring back (a free slot, or past the slots) is no zoo.
  std::int16_t shown = get_i16(id);
  if (shown < 1 || !zoo_array.get(shown)) shown = 0;
  // The shown zoo's map; none measures the camera by the largest.
  const Zoo* zoo = zoo_array.get(shown);
  stored.width = zoo ? static_cast<float>(zoo->width) * CELL_SPAN : MAP_REACH;
  stored.height = zoo ? static_cast<float>(zoo->height) * CELL_SPAN : MAP_REACH;
  if (broken_rule(stored, CAMERA_RULES)) return false;
  const CameraState& camera = stored.c;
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
