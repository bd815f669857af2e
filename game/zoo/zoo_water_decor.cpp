// Dressing of shores and lakes after the ground changed: water plants, shore
// plants and waves along the water's edge. The plant and variant of a cell
// come from a generator seeded from the cell, so a cell is dressed alike on
// every run; only the plants' facing and the waves' jitter vary.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/byte_angle.h"
#include "engine/core/util.h"
#include "game/data/terrain_res.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/plant_variants.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int WAVE_SPACING = 3;  // no two waves within this many cells
constexpr float WAVE_HEIGHT = -15.5f;
constexpr float WAVE_OFFSET = 8.0f;  // from the cell's centre
constexpr float WAVE_TURN = 4.712389f;
constexpr float WAVE_JITTER = 0.3f;
constexpr std::int16_t SANDY_CLASSES[] = {7, 14};

// The first kind of the wave class, scanning the table from its end.
std::int16_t wave_kind() {
  for (int k = decor_res.count; k >= 1; --k)
    if (decor_res[k].decor_class == DECOR_CLASS_WATER_WAVE) return static_cast<std::int16_t>(k);
  return 0;
}

bool sandy(std::uint8_t terrain_type) {
  if (terrain_type < 1 || terrain_type > terrain_res.count()) return false;
  const std::int16_t c = terrain_res[terrain_type].terrain_class;
  return std::find(std::begin(SANDY_CLASSES), std::end(SANDY_CLASSES), c) != std::end(SANDY_CLASSES);
}

// The variant of a plant type the cell's draws pick; 0 when its name makes none.
std::int16_t pick_variant(Util& draws, std::int16_t base, char cut, std::int16_t variants, int x) {
  const int t = draws.random_range(1, 5);
  int u = 0;
  for (int i = 0; i <= t; ++i) u = draws.random_range(0, x);
  if (variants <= 0) return 0;
  const std::string name = plant_variant_name(item_res[base].name, cut, u % variants + 1);
  return name.empty() ? std::int16_t{0} : static_cast<std::int16_t>(item_res.find(name.c_str()));
}

bool blocked(const Zoo& zoo, int x, int y) { return zoo.cell(x, y)->occupancy_value() == OCCUPANCY_ITEM; }

bool wet_neighbour(const Zoo& zoo, int x, int y) {
  for (int j = y - 1; j <= y + 1; ++j)
    for (int i = x - 1; i <= x + 1; ++i)
      if ((i != x || j != y) && zoo.in_map(i, j) && zoo.min_corner_z(i, j, i, j) <= WATER_LEVEL) return true;
  return false;
}

bool wave_near(const Zoo& zoo, int x, int y) {
  for (int j = std::max(0, y - WAVE_SPACING); j <= std::min<int>(zoo.height - 1, y + WAVE_SPACING); ++j)
    for (int i = std::max(0, x - WAVE_SPACING); i <= std::min<int>(zoo.width - 1, x + WAVE_SPACING); ++i)
      if (zoo.cell(i, j)->has(CELL_DECOR)) return true;
  return false;
}

// Facing 0, 2, 4 or 6 from the program's generator; a refused place stays bare.
void place_plant(Zoo& zoo, std::int16_t type, int x, int y) {
  const int facing = util.random_range(0, 7) / 2 * 2;
  if (zoo.can_place_in_area(type, facing, x, y, false, nullptr)) zoo.add_item(type, facing, x, y, false, false);
}

// A plant of the other ground gives way; anything else keeps the cell.
void place_shore_plant(Zoo& zoo, std::int16_t type, bool on_sand, int x, int y) {
  for (std::int32_t n = zoo.item_count(false); n >= 1; --n) {
    Item* there = zoo.item(n, false);
    if (!there || x < there->x1 || x > there->x2 || y < there->z1 || y > there->z2) continue;
    const std::int16_t kind = there->type_codes().kind;
    if ((kind == KIND_SHORE_PLANT && on_sand) || (kind == KIND_SANDY_SHORE_PLANT && !on_sand)) {
      zoo.remove_item(*there, false, false, true);
      place_plant(zoo, type, x, y);
    }
    return;
  }
  place_plant(zoo, type, x, y);
}

// A wave on a shore cell with dry land beside it, facing the water, unless
// another stands within three cells.
void add_wave(Zoo& zoo, std::int16_t wave, int x, int y) {
  if (wave == 0 || !zoo.is_shore_cell(x, y)) return;
  int sx = 0, sy = 0, dry = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx == 0 && dy == 0) || !zoo.in_map(x + dx, y + dy)) continue;
      if (zoo.max_corner_z(x + dx, y + dy, x + dx, y + dy) <= WATER_LEVEL) continue;
      sx += dx;
      sy += dy;
      ++dry;
    }
  if (dry == 0 || wave_near(zoo, x, y)) return;
  ByteAngle angle;
  angle.set_radians(std::atan2(static_cast<float>(sy), static_cast<float>(sx)) + WAVE_TURN +
                    util.random_float_range(-WAVE_JITTER, WAVE_JITTER));
  const float heading = angle.radians();
  const platform::Vector at{32.0f * static_cast<float>(x) + 16.0f + WAVE_OFFSET * std::cos(heading),
                            32.0f * static_cast<float>(y) + 16.0f + WAVE_OFFSET * std::sin(heading), WAVE_HEIGHT};
  if (Decor* d = zoo.add_decor(wave, 0, x, y, at, heading)) d->set_action(0, true);
}

}  // namespace

CellPlants Zoo::plants_for_cell(int x, int y, Util& draws) const {
  CellPlants plants;
  draws.set_seed(id * 74661 + x * 13 + y * 323);
  const int m = draws.random_range(0, x % 10);
  for (int i = 0; i <= m; ++i) draws.random_range(0, y);
  if (max_corner_z(x, y, x, y) < WATER_LEVEL && draws.random_range(0, 20) == 0) {
    const std::int16_t lake = last_type_of_kind(KIND_LAKE_PLANT);
    if (lake && !blocked(*this, x, y)) plants.lake = pick_variant(draws, lake, PLANT_CUT, item_res.kind52_count, x);
  }
  if (min_corner_z(x, y, x, y) > WATER_LEVEL && wet_neighbour(*this, x, y) && draws.random_range(0, 10) == 0 &&
      !blocked(*this, x, y)) {
    plants.sandy = sandy(corner(x, y)->terrain_type());
    const std::int16_t base = last_type_of_kind(plants.sandy ? KIND_SANDY_SHORE_PLANT : KIND_SHORE_PLANT);
    if (base)
      plants.shore = pick_variant(draws, base, plants.sandy ? SANDY_PLANT_CUT : PLANT_CUT, item_res.kind53_count, x);
  }
  return plants;
}

void Zoo::update_water_decor(int x1, int y1, int x2, int y2) {
  if (!clamp_to_map(x1, y1, x2, y2)) return;
  const std::int16_t wave = wave_kind();
  // A refused place is skipped silently: the player did not ask for it.
  const bool muted = zoo_view.hints_muted;
  zoo_view.hints_muted = true;
  Util draws;  // reseeded for every cell
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      const CellPlants plants = plants_for_cell(x, y, draws);
      if (plants.lake) place_plant(*this, plants.lake, x, y);
      if (plants.shore) place_shore_plant(*this, plants.shore, plants.sandy, x, y);
      add_wave(*this, wave, x, y);
    }
  zoo_view.hints_muted = muted;
}
