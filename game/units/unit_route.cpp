// Planning a unit's walk: the grid search for animals, and for people up to
// three legs (onto the road, along the road network, off the road to the
// target), joined into the unit's route.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/path_finder.h"
#include "game/zoo/road_finder.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/route_point.h"
#include "game/zoo/zoo.h"

void UnitRoute::join(UnitRoute& other) {
  if (other.is_empty()) return;
  if (is_empty()) {
    std::swap(nodes, other.nodes);
    std::swap(capacity, other.capacity);
    cursor = other.cursor;
    count = other.count;
    return;
  }
  if (cursor < 0 || other.cursor < 0 || !nodes || !other.nodes) return;
  const std::int32_t needed = cursor + other.cursor + 1;
  if (needed > ROUTE_MAX_POINTS) return;  // a 16-bit capacity holds no more: the walk ends short
  if (capacity < needed) {
    auto* grown = static_cast<RouteNode*>(std::realloc(nodes, sizeof(RouteNode) * static_cast<std::size_t>(needed)));
    if (!grown) return;
    nodes = grown;
    capacity = static_cast<std::int16_t>(needed);
  }
  // This route's nodes after its end move up; the other's whole route takes
  // their place, its start standing on this route's end cell.
  std::memmove(nodes + other.cursor + 1, nodes + 1, sizeof(RouteNode) * static_cast<std::size_t>(cursor));
  std::memcpy(nodes, other.nodes, sizeof(RouteNode) * static_cast<std::size_t>(other.cursor + 1));
  cursor += other.cursor;
  count += other.count;
}

namespace {

constexpr std::int16_t SUBSPECIES_KOALA = 19;
constexpr std::int16_t MOVE_FLAG_OFF_ROAD = 0x2;

// The finders write into one shared point buffer; routes keep their own.
RoutePoint* found_points = nullptr;
std::int16_t found_capacity = 0;
UnitRoute scratch_route;

// The finder's result into the route (its end first, its start at
// `cursor`); false, the route emptied, when there is none.
template <class Finder>
bool take_route(Finder& finder, UnitRoute& into) {
  into.clear();
  std::int32_t n = 0, length = 0;
  if (!finder.retrieve(n, length, found_points, found_capacity) || n < 0) return false;
  if (!into.has_buffer()) into.init();
  if (into.capacity < n + 1) {
    auto* grown = static_cast<RouteNode*>(std::realloc(into.nodes, sizeof(RouteNode) * static_cast<std::size_t>(n + 1)));
    if (!grown) return false;
    into.nodes = grown;
    into.capacity = static_cast<std::int16_t>(n + 1);
  }
  for (std::int32_t i = 0; i <= n; ++i) into.nodes[i] = RouteNode{found_points[i].x, found_points[i].y};
  into.cursor = n;
  into.count = length;
  return true;
}

bool is_road_stop(Zoo& zoo, int x1, int z1, int x2, int z2) {
  return zoo.area_all_road(x1, z1, x2, z2) && !zoo.cell(x1, z1)->has(CELL_ROAD_EDGE);
}

bool footprint_held_by_unit(Zoo& zoo, const Unit& unit) {
  for (int cz = unit.tile_z; cz <= unit.tile_z2(); ++cz)
    for (int cx = unit.tile_x; cx <= unit.tile_x2(); ++cx) {
      if (!zoo.in_map(cx, cz)) return false;
      const std::uint16_t held = zoo.cell(cx, cz)->occupancy_value();
      if (held != OCCUPANCY_UNIT && held != OCCUPANCY_GATE_UNIT) return false;
    }
  return true;
}

// Takes the unit's own footprint out of the occupancy map while a person's
// route is planned, and puts it back on every way out.
class FootprintLift {
 public:
  FootprintLift(Zoo& zoo, Unit& unit) : zoo_(zoo), unit_(unit), lifted_(unit.flags & Unit::FLAG_OCCUPANCY_MARKED) {
    if (lifted_) zoo_.mark_unit_footprint(unit_.tile_x, unit_.tile_z, unit_.tile_x2(), unit_.tile_z2(), false);
  }
  ~FootprintLift() {
    if (lifted_) zoo_.mark_unit_footprint(unit_.tile_x, unit_.tile_z, unit_.tile_x2(), unit_.tile_z2(), true);
  }
  FootprintLift(const FootprintLift&) = delete;
  FootprintLift& operator=(const FootprintLift&) = delete;

 private:
  Zoo& zoo_;
  Unit& unit_;
  bool lifted_;
};

}  // namespace

std::int32_t Unit::find_route(std::int16_t to_x, std::int16_t to_z, bool near_ok) {
  route.clear();
  if (to_x == tile_x && to_z == tile_z) {
    if (!route.has_buffer()) route.init();
    if (!route.has_buffer()) return -1;
    route.nodes[0] = RouteNode{to_x, to_z};
    route.cursor = 0;
    route.count = 1;
    return 1;
  }
  Zoo* zoo_map = zoo();
  if (!zoo_map || !zoo_map->in_map(tile_x, tile_z) || !zoo_map->in_map(to_x, to_z)) return -1;
  Zoo& map = *zoo_map;
  const std::int32_t budget = unit_constants.unit.pfindmax;
  const std::int32_t tolerance = near_ok ? arrival_tolerance() : 0;
  const int goal_x2 = to_x + size - 1, goal_z2 = to_z + size - 1;
  const std::int16_t own_area = static_cast<std::int16_t>(map.cell(tile_x, tile_z)->area_id());
  std::int32_t mode = PATH_INSIDE_ONLY;
  if (as_visitor()) {
    const bool here_outside = map.cell(tile_x, tile_z)->has(CELL_OUTSIDE);
    const bool there_outside = map.cell(to_x, to_z)->has(CELL_OUTSIDE);
    mode = here_outside && there_outside ? PATH_OUTSIDE_ONLY : !here_outside && !there_outside ? PATH_INSIDE_ONLY : 0;
  }

  if (UnitAnimal* animal = as_animal()) {
    const bool swims = animal->model_id >= 1 && animal->model_id <= model_species_res.count() &&
                       model_species_res.record(animal->model_id).swimmer != 0;
    mode |= swims ? PATH_CLASS_SWIMMER : PATH_CLASS_ANIMAL;
    path_finder.set_mover(size, size, mode, 0, own_area, nullptr);
    if (animal->subspecies() == SUBSPECIES_KOALA && !footprint_held_by_unit(map, *this)) {
      Unit* baby = animal->riding_baby_id != 0 ? unit_array.get(animal->riding_baby_id) : nullptr;
      (baby ? baby : this)->is_on_free_tile();
    }
    // Units of the exhibit that its push moves (mates awake or woken,
    // keepers free to step aside) do not bar the plan (a route around them
    // ended short, and the walk gave up with nobody pushed); their cells
    // are lifted for the search only.
    const std::vector<Unit*> moved = animal->units_moved_by_walk();
    for (Unit* mate : moved) mate->unmark_occupancy();
    // The finder lifts and puts back the footprint at the start only where
    // it is marked: putting back one that was not left a stray mark.
    const bool found = path_finder.find_path(map, tile_x, tile_z, to_x, to_z, to_x, to_z, goal_x2, goal_z2,
                                             is_outside_item() && (flags & FLAG_OCCUPANCY_MARKED), true, budget,
                                             tolerance);
    for (Unit* mate : moved) mate->set_tile(mate->tile_x, mate->tile_z);
    if (!take_route(path_finder, route)) return -1;
    return found ? 1 : 2;
  }

  const std::int32_t mask = as_zoo_keeper() ? PATH_CLASS_ANIMAL : PATH_CLASS_HUMAN;
  // The person's footprint is off the map for the whole planning, so no leg
  // asks the finder to lift one: a leg starts on a road node, and the
  // finder put the lifted footprint back there, a unit's mark on a cell
  // nobody stood on that blocked every walker after (keepers gave up their
  // cures on the way).
  FootprintLift lift(map, *this);
  // First leg: onto the road, unless the unit stands wholly on it: toward
  // the road under part of its footprint, else toward the target, stopping
  // at the first road it reaches.
  std::int32_t on_road = 0;
  const RoadPiece* first_piece = nullptr;
  for (int cz = tile_z; cz <= tile_z2(); ++cz)
    for (int cx = tile_x; cx <= tile_x2(); ++cx) {
      if (!map.in_map(cx, cz)) continue;
      const std::uint16_t piece_id = map.cell(cx, cz)->road_piece_id();
      if (piece_id == 0) continue;
      ++on_road;
      if (!first_piece) first_piece = map.road_piece_array.get(piece_id);
    }
  int start_x = tile_x, start_z = tile_z;
  if (on_road < size * size) {
    const bool to_road = on_road > 0 && first_piece;
    const int gx = to_road ? first_piece->x : to_x, gz = to_road ? first_piece->y : to_z;
    path_finder.set_mover(size, size, mask | mode, 0, own_area, is_road_stop);
    path_finder.find_path(map, tile_x, tile_z, gx, gz, gx, gz, gx + size - 1, gz + size - 1, false, true, budget / 4,
                          0);
    if (!take_route(path_finder, route)) return -1;
    start_x = route.nodes[0].x;
    start_z = route.nodes[0].z;
  }
  if (start_x == to_x && start_z == to_z) return 1;
  if (!map.area_all_road(start_x, start_z, start_x + size - 1, start_z + size - 1)) return route.is_empty() ? -1 : 2;

  // Middle leg: along the road network, or over the grid when the unit was
  // blocked or its order asks to leave the roads.
  const bool road_walk = blocked_count <= 0 && !(order_count > 0 && orders[0].kind == OrderRecord::BUILT_IN &&
                                                 (orders[0].built_in.move_flags & MOVE_FLAG_OFF_ROAD));
  if (road_walk) {
    road_finder.find_path(map, start_x, start_z, to_x, to_z, mode);
    take_route(road_finder, scratch_route);
  } else {
    path_finder.set_mover(size, size, mode | PATH_NO_ROAD_EDGE | PATH_TEST_ROAD, 1, own_area, nullptr);
    path_finder.find_path(map, start_x, start_z, to_x, to_z, to_x, to_z, goal_x2, goal_z2, false, true, budget, 0);
    take_route(path_finder, scratch_route);
  }
  route.join(scratch_route);
  if (!route.is_empty()) {
    start_x = route.nodes[0].x;
    start_z = route.nodes[0].z;
    if (start_x == to_x && start_z == to_z) return 1;
  }

  // Last leg: off the road to the target.
  path_finder.set_mover(size, size, mask | mode, 0, own_area, nullptr);
  const bool found = path_finder.find_path(map, start_x, start_z, to_x, to_z, to_x, to_z, goal_x2, goal_z2, false, true,
                                           8 * budget, tolerance);
  take_route(path_finder, scratch_route);
  route.join(scratch_route);
  if (route.is_empty()) return -1;
  return found ? 1 : 2;
}
