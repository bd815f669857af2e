// Who may walk where: the human-passable bit and the animal flags of each
// cell, worked out from its four corner heights.
#include <algorithm>

#include "game/zoo/zoo.h"
#include "game/units/unit_constants.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo_profile.h"

// Trims the caller's own variables and returns false when nothing is left. On a map 100 wide, x
// from -3 to 120 becomes 0 to 99, while 100 to 105 ends as 100 to 99 and fails.
bool Zoo::clamp_to_map(int& x1, int& y1, int& x2, int& y2) const {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width - 1);
  y2 = std::min(y2, height - 1);
  return x1 <= x2 && y1 <= y2;
}

namespace {
struct CellHeights {
  float mean, spread;
};

CellHeights heights_of(const Zoo& zoo, int x, int y) {
  return {zoo.average_corner_z(x, y, x, y), zoo.max_corner_z(x, y, x, y) - zoo.min_corner_z(x, y, x, y)};
}
}  // namespace

void Zoo::recal_is_human_passable(int x1, int y1, int x2, int y2) {
  static const std::int32_t section = zoo_profile_section("Zoo::recal_is_human_passable");
  const ProfileScope scope(section);
  if (!clamp_to_map(x1, y1, x2, y2)) return;
  // Noted only after the clamp, so a rectangle wholly off the map records no change.
  note_walk_change();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const CellHeights h = heights_of(*this, x, y);
      // A mean exactly at the water level fails, but a spread exactly at the limit passes: corners
      // 0, 0, 4 and 6 have spread 6 and pass a limit of 6.
      cell(x, y)->set_human_passable(h.mean > WATER_LEVEL && h.spread <= unit_constants.human.sloplim);
    }
}

void Zoo::recal_is_animal_passable(int x1, int y1, int x2, int y2) {
  static const std::int32_t section = zoo_profile_section("Zoo::recal_is_animal_passable");
  const ProfileScope scope(section);
  if (!clamp_to_map(x1, y1, x2, y2)) return;
  const AnimalSettings& k = unit_constants.animal;
  note_walk_change();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const CellHeights h = heights_of(*this, x, y);
      const bool walkable = h.spread <= k.sloplim;
      ZooCell& c = *cell(x, y);
      // The two flags share the slope test and differ in minimum height, which is counted from the
      // water level, so a cell may carry both, one or neither.
      c.set_flag(CELL_ANIMAL, walkable && h.mean > k.min_z + WATER_LEVEL);
      c.set_flag(CELL_SWIMMER, walkable && h.mean > k.min_z_s + WATER_LEVEL);
    }
}

void Zoo::recal_is_unit_passable(int x1, int y1, int x2, int y2) {
  static const std::int32_t section = zoo_profile_section("Zoo::recal_is_unit_passable");
  const ProfileScope scope(section);
  recal_is_human_passable(x1, y1, x2, y2);
  recal_is_animal_passable(x1, y1, x2, y2);
}
