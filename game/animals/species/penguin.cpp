// The penguin's class: its height and look in the water, the eldest of its
// exhibit, and the steps its tasks share.
#include "engine/core/util.h"
#include "game/animals/species/penguin_task.h"
#include "game/units/tile_search.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {
constexpr std::int16_t COND_PENGUIN_SLIDE = 17, COND_SWIM = 21;
// "is_leader"'s code among the task rules' variables.
constexpr std::uint16_t TASK_VAR_IS_LEADER = 62;
// Only a height from this range can have been a real one: a new unit's
// starting height never switches its look.
constexpr float LOWEST_REAL_HEIGHT = -40.0f, HIGHEST_REAL_HEIGHT = 448.0f;
constexpr std::int16_t ICE_CLASS = 14, SNOW_ICE_CLASS = 7;
// The group gathers within this many cells of the eldest.
constexpr std::int16_t GROUP_REACH = 20;
}  // namespace

// The slide is tested before the height, so a penguin sliding in its two slide steps keeps the
// slide look even in the water. A height of exactly SWIM_DEPTH already counts as swimming.
std::int16_t UnitPenguin::animation_condition() {
  if (task.code == UNIT_TASK_PENGUIN_SLIDE &&
      (task.step == STEP_PENGUIN_SLIDE || task.step == STEP_PENGUIN_SLIDE_TURN))
    return COND_PENGUIN_SLIDE;
  if (y > SWIM_DEPTH) return UnitAnimal::animation_condition();
  return COND_SWIM;
}

void UnitPenguin::recalc_z() {
  // The base goes first because the tests below read the height it leaves in y.
  UnitAnimal::recalc_z();
  if (y < WATER_LINE) thirsty_level = 0.0f;
  const bool was_real = previous_y >= LOWEST_REAL_HEIGHT && previous_y <= HIGHEST_REAL_HEIGHT;
  // This uses the same comparison as animation_condition, so the action entry is refreshed only
  // when the swim look begins or ends, not on each change of height.
  if (was_real && (previous_y > SWIM_DEPTH) != (y > SWIM_DEPTH)) refresh_action_entry();
}

float UnitPenguin::species_value(std::uint16_t code) {
  if (code == TASK_VAR_IS_LEADER) return group_eldest() == this ? 1.0f : 0.0f;
  return UnitAnimal::species_value(code);
}

// Subspecies is not looked at, so penguins of mixed subspecies in one cage share one eldest. The
// result is never null, which tile_near_eldest relies on.
UnitPenguin* UnitPenguin::group_eldest() {
  Cage* home = cage();
  if (!home) return this;
  UnitPenguin* eldest = nullptr;
  for (std::int32_t n = home->animal_count(); n >= 1; --n) {
    UnitAnimal* other = home->animal(n);
    UnitPenguin* penguin = other ? other->as_penguin() : nullptr;
    // With equal birth dates the strict comparison keeps the first one met, the later in the
    // cage's list, so the whole cage agrees on one leader.
    if (penguin && (!eldest || penguin->birth_date < eldest->birth_date)) eldest = penguin;
  }
  // A cage whose list has lost its penguins still leaves this one to follow.
  return eldest ? eldest : this;
}

namespace penguin_step {

// Tile (3, 5) packs to 196613, and the two functions below give back 3 and 5. The row must lie in
// 0 to 32767: row -1 would borrow from the column, and (3, -1) would come back as (2, -1). Tile
// (0, 0) packs to 0, which the group tasks read as no target.
std::int32_t pack_tile(std::int32_t x, std::int32_t z) { return x * 65536 + z; }
std::int16_t packed_x(std::int32_t packed) { return static_cast<std::int16_t>(packed >> 16); }
std::int16_t packed_z(std::int32_t packed) { return static_cast<std::int16_t>(packed & 0xFFFF); }

bool on_dry_ground(UnitPenguin& p) {
  Zoo* zoo = p.zoo();
  // Both ends of the footprint must be on the map before its corners are read; off the map counts
  // as not dry.
  if (!zoo || !zoo->in_map(p.tile_x, p.tile_z) || !zoo->in_map(p.tile_x2(), p.tile_z2())) return false;
  return zoo->min_corner_z(p.tile_x, p.tile_z, p.tile_x2(), p.tile_z2()) >= UnitPenguin::WATER_LINE;
}

bool corner_is_ice(UnitPenguin& p, std::int32_t x, std::int32_t z) {
  const std::int16_t c = species_step::corner_terrain_class(p, x, z);
  return c == ICE_CLASS || c == SNOW_ICE_CLASS;
}

bool corners_all_ice(UnitPenguin& p, std::int32_t x1, std::int32_t z1, std::int32_t x2, std::int32_t z2) {
  for (std::int32_t z = z1; z <= z2; ++z)
    for (std::int32_t x = x1; x <= x2; ++x)
      if (!corner_is_ice(p, x, z)) return false;
  return true;
}

bool stands_on_ice(UnitPenguin& p) {
  // A row of n tiles has n + 1 corners, hence the added one: a single tile at (10, 10) needs ice
  // at corners 10 and 11 both ways.
  return corners_all_ice(p, p.tile_x, p.tile_z, p.tile_x2() + 1, p.tile_z2() + 1);
}

// For a single tile at (10, 10), direction 0 tests corners (10, 10) and (11, 10), and direction 4
// tests (9, 10) and (10, 10).
bool ice_ahead(UnitPenguin& p, std::int32_t d) {
  std::int32_t x1 = p.tile_x, z1 = p.tile_z, x2 = p.tile_x2(), z2 = p.tile_z2();
  switch (d) {
    case 0:
      ++x2;
      break;
    case 2:
      ++z2;
      break;
    case 4:
      --x1;
      break;
    case 6:
      --z1;
      break;
    default:
      return false;  // a diagonal has no side
  }
  return corners_all_ice(p, x1, z1, x2, z2);
}

namespace {
// The argument comes as a callable, called once for each penguin started, so that gather_random
// draws anew each time while gather repeats one value.
template <class Argument>
void gather_with(UnitPenguin& p, std::int32_t code, Argument argument) {
  Cage* home = p.cage();
  if (!home) return;
  const std::int32_t n = home->animal_count();
  // The count includes this penguin and those that may not start, so k is only a ceiling: fewer
  // may start, and a draw of 0 starts none.
  const std::int32_t k = util.random_range(0, n);
  std::int32_t started = 0;
  for (std::int32_t i = n; i >= 1 && started < k; --i) {
    UnitAnimal* other = home->animal(i);
    if (!other || other == &p || other->subspecies() != p.subspecies() || !other->can_start_task(code))
      continue;
    other->start_task(code, argument());
    ++started;
  }
}
}  // namespace

void gather(UnitPenguin& p, std::int32_t code, std::int32_t argument) {
  gather_with(p, code, [argument] { return argument; });
}

void gather_random(UnitPenguin& p, std::int32_t code, std::int32_t lo, std::int32_t hi) {
  gather_with(p, code, [lo, hi] { return util.random_range(lo, hi); });
}

bool tile_near_eldest(UnitPenguin& p, std::int16_t& x, std::int16_t& z) {
  UnitPenguin* eldest = p.group_eldest();
  TileSearch near;
  near.from_unit(p);
  // The centre is moved only after from_unit has filled the search from this penguin. Outside a
  // cage the eldest is the penguin itself, so it searches around its own place.
  near.x = static_cast<std::int16_t>(eldest->tile_x_from_position());
  near.z = static_cast<std::int16_t>(eldest->tile_z_from_position());
  near.radius = GROUP_REACH;
  return p.find_free_tile(x, z, &near);
}

void reach_ice(UnitPenguin& p) {
  if (stands_on_ice(p)) {
    p.step_done(1);
    return;
  }
  std::int16_t x = 0, z = 0;
  const auto ice = [&p](std::int32_t cx, std::int32_t cz) { return corner_is_ice(p, cx, cz); };
  if (species_step::random_corner_tile(p, ice, x, z))
    species_step::order(p, "UNIT_ORDER_MOVE", x, z);
  else
    p.step_done(0);
}

void lie_down_ahead(UnitPenguin& p, const char* order_name, std::int16_t parameter) {
  const std::int32_t d = p.facing.direction8();
  std::int16_t dx = 0, dz = 0;
  Unit::direction_offset(d, dx, dz);
  const auto x = static_cast<std::int16_t>(p.tile_x + dx), z = static_cast<std::int16_t>(p.tile_z + dz);
  // Both tests come before the move, so a failed step leaves the penguin where it was. Diagonal
  // facings fail here too, as ice_ahead refuses them.
  if (!ice_ahead(p, d) || !p.can_move_to_tile(x, z)) {
    p.step_done(0);
    return;
  }
  // The order below carries no tile, so the penguin must already be on its new one when it is
  // given.
  p.set_position(x, z);
  species_step::order(p, order_name, 0, 0, 0, parameter);
}

}  // namespace penguin_step

void register_penguin_tasks() {
  register_penguin_group_tasks();
  register_penguin_ice_tasks();
  register_penguin_act_tasks();
}
