// Camera moves the screens ask for: to a place, to an item or a unit seen
// from a free side, back to the default camera or straight down on the map.
#include <algorithm>
#include <cstdint>
#include <numbers>

#include "engine/render/view3d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float CELL = 32.0f;
constexpr float TUTORIAL_DISTANCE = 2000.0f, TUTORIAL_PITCH = 0.65f;
constexpr float ITEM_DISTANCE_PER_CELL = 100.0f, ITEM_MIN_DISTANCE = 1320.0f;
constexpr float UNIT_DISTANCE_PER_CELL = 300.0f;
constexpr float OVERVIEW_DISTANCE = 10000.0f;

bool tutorial_runs() { return tutorial_state.running_tutorial() != 0; }

// A cell rectangle, inclusive.
struct CellRect {
  std::int32_t x1, y1, x2, y2;
};

// Seen from behind the item's front: facings 0, 2, 4, 6; none for the others.
bool item_base_yaw(std::uint8_t facing, float& yaw) {
  // An odd facing leaves yaw untouched and returns false, on which look_at_item gives up without
  // moving the camera.
  switch (facing) {
    case 0:
      yaw = PI;
      return true;
    case 2:
      yaw = 1.5f * PI;
      return true;
    case 4:
      yaw = 0.0f;
      return true;
    case 6:
      yaw = 0.5f * PI;
      return true;
    default:
      return false;
  }
}

// The eight headings of a unit, a quarter turn apart from 0 at pi.
bool unit_base_yaw(std::uint8_t heading, float& yaw) {
  // Each entry is 45 degrees on from the one before, starting over at 0 for heading 4. The even
  // entries match item_base_yaw, so units and items facing alike are seen from the same side.
  static constexpr float YAWS[8] = {PI,   1.25f * PI, 1.5f * PI, 1.75f * PI,
                                    0.0f, 0.25f * PI, 0.5f * PI, 0.75f * PI};
  if (heading > 7) return false;
  yaw = YAWS[heading];
  return true;
}

// The footprint's centre and its four corners, each seen from the four
// diagonals; with the search, the first the limits leave as it is.
void look_at_rect(ZooView& v, CameraState s, float base_yaw, const CellRect& r, bool at_once, bool search) {
  // The rectangle is inclusive, so its far edge lies one cell further. Cells 2 to 3 span 64 to 128
  // in world units, with the centre at (2 + 3 + 1) * 32 / 2 = 96.
  const float points[5][2] = {
      {static_cast<float>(r.x1 + r.x2 + 1) * CELL / 2.0f, static_cast<float>(r.y1 + r.y2 + 1) * CELL / 2.0f},
      {static_cast<float>(r.x1) * CELL, static_cast<float>(r.y1) * CELL},
      {static_cast<float>(r.x2 + 1) * CELL, static_cast<float>(r.y2 + 1) * CELL},
      {static_cast<float>(r.x2 + 1) * CELL, static_cast<float>(r.y1) * CELL},
      {static_cast<float>(r.x1) * CELL, static_cast<float>(r.y2 + 1) * CELL}};
  const float offsets[4] = {0.25f * PI, 0.75f * PI, 1.25f * PI, 1.75f * PI};
  CameraState candidate = s;
  bool found = false;
  for (const auto& p : points) {
    for (const float offset : offsets) {
      candidate = s;
      candidate.focus.x = p[0];
      candidate.focus.y = p[1];
      candidate.heading = wrap_angle(base_yaw + offset);
      // Without the search the first try stands: the centre, seen from the base yaw plus 45
      // degrees.
      if (!search) break;
      // Clamps a copy and compares: a difference means the limits would shift this view, so the
      // next is tried, up to 20 in all. Distance and pitch are the same in each try, so changing
      // the point or side can't cure a clamp on those.
      CameraState clamped = candidate;
      v.clamp_camera(clamped);
      if ((found = camera_state_equal(clamped, candidate))) break;
    }
    if (!search || found) break;
  }
  // Reached without a search or when every try failed. In the latter case the candidate is the
  // last corner and diagonal, which the limits then correct.
  if (!found) v.clamp_camera(candidate);
  v.show_camera(candidate, at_once);
}

// The size the camera backs off by: an animal's model footprint, 1 for anyone else.
float unit_size(Unit& unit) {
  if (UnitAnimal* animal = unit.as_animal()) {
    const std::int16_t m = animal->model_id;
    // Model ids count from 1. One outside the table falls through to the size of 1 instead of
    // reading a record.
    if (m >= 1 && m <= model_species_res.count()) {
      const ModelSpeciesRecord& r = model_species_res.record(m);
      return static_cast<float>(std::max(r.footprint_width, r.footprint_length));
    }
  }
  return 1.0f;
}

}  // namespace

void ZooView::move_camera_to(float x, float y, bool at_once) {
  if (!view) return;
  const bool tutorial = tutorial_runs();
  if (tutorial) tutorial_camera_busy = 1;
  CameraState s;
  view->get_camera_state(s);
  s.focus.x = x;
  s.focus.y = y;
  if (tutorial) {
    s.distance = TUTORIAL_DISTANCE;
    // 0.65 radians is about 37 degrees; other steps keep the current pitch, subject to the limits.
    if (tutorial_state.running_tutorial() == 2 && tutorial_state.step() == 7) s.pitch = TUTORIAL_PITCH;
  }
  // show_camera applies no limits itself, so they have to be applied first.
  clamp_camera(s);
  show_camera(s, at_once);
}

void ZooView::look_at_item(Item& item, bool at_once, bool search_free_view) {
  if (!view) return;
  if (tutorial_runs()) tutorial_camera_busy = 1;
  float base = 0.0f;
  if (!item_base_yaw(item.direction, base)) return;
  CameraState s;
  view->get_camera_state(s);
  s.heading = wrap_angle(s.heading);
  s.pitch = 0.25f * PI;
  const ItemType& type = item.item_type();
  // The floor of 1320 decides for items up to 13 cells on their longer side: 6 cells would give
  // 600. At 14 cells the size takes over with 1400.
  s.distance = std::max(ITEM_DISTANCE_PER_CELL * static_cast<float>(std::max(type.width, type.depth)),
                        ITEM_MIN_DISTANCE);
  // The item's z cells serve as the rectangle's y, since the camera's ground plane is x and y.
  look_at_rect(*this, s, base, {item.x1, item.z1, item.x2, item.z2}, at_once, search_free_view);
}

void ZooView::look_at_unit(Unit& unit, bool at_once, bool search_free_view) {
  if (!view) return;
  if (tutorial_runs()) tutorial_camera_busy = 1;
  float base = 0.0f;
  if (!unit_base_yaw(unit.direction(), base)) return;
  CameraState s;
  view->get_camera_state(s);
  s.heading = wrap_angle(s.heading);
  s.pitch = 0.25f * PI;
  // A footprint of 2 by 3 gives 900 and a unit that is no animal 300, before the limits are
  // applied.
  s.distance = unit_size(unit) * UNIT_DISTANCE_PER_CELL;
  const CellRect r{unit.tile_x_from_position(), unit.tile_z_from_position(), unit.last_tile_x_from_position(),
                   unit.last_tile_z_from_position()};
  look_at_rect(*this, s, base, r, at_once, search_free_view);
}

void ZooView::reset_camera(bool at_once) {
  // Does nothing if no default camera is set; the stored state is shown without clamping.
  if (default_camera) show_camera(*default_camera, at_once);
}

void ZooView::overview_camera(bool at_once) {
  Zoo* zoo = current_zoo();
  if (!view || !zoo) return;
  CameraState s;
  view->get_camera_state(s);
  s.mode = 0;
  s.focus = {static_cast<float>(zoo->width) * CELL / 2.0f, static_cast<float>(zoo->height) * CELL / 2.0f,
             0.0f};
  s.heading = PI;
  s.pitch = 0.5f * PI;
  s.roll = 0.0f;
  s.distance = OVERVIEW_DISTANCE;
  // Deliberately not passed through clamp_camera, which would hold the pitch of 90 degrees and the
  // distance of 10000 to the player's limits.
  show_camera(s, at_once);
}
