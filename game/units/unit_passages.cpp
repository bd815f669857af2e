// The fence doors a staff member passes on the way into another area: a
// breadth-first search over the areas (every cage and the land outside
// them), the doors being the edges.
#include <vector>

#include "engine/core/util.h"
#include "game/objects/item_fence_door.h"
#include "game/units/unit.h"
#include "game/zoo/zoo.h"

namespace {

struct DoorEdge {
  std::int32_t item_id;
  std::int16_t side_a, side_b;
};

struct AreaNode {
  bool visited = false;
  std::int16_t parent = -1;
  std::int32_t door = 0;
};

// A side names an area when it is the outside (0) or a cage that exists.
bool names_area(Zoo& zoo, std::int16_t area) { return area == 0 || (area > 0 && zoo.cage_array.get(area)); }

}  // namespace

std::int32_t Unit::plan_passages(std::int16_t to_x, std::int16_t to_z) {
  passage_count = 0;
  Zoo* zoo_map = zoo();
  if (!zoo_map || !zoo_map->in_map(tile_x, tile_z) || !zoo_map->in_map(to_x, to_z)) return 0;
  Zoo& map = *zoo_map;
  const std::int16_t from = static_cast<std::int16_t>(map.cell(tile_x, tile_z)->area_id());
  const std::int16_t target = static_cast<std::int16_t>(map.cell(to_x, to_z)->area_id());
  if (from == target) return 2;
  const std::int32_t door_count = map.fence_door_count();
  if (door_count <= 0) return 0;
  const std::int32_t areas = map.cage_array.size() + 1;
  if (from >= areas || target >= areas) return 0;

  // Doors joining two different areas, collected from the last to the first.
  std::vector<DoorEdge> candidates;
  candidates.reserve(static_cast<std::size_t>(door_count));
  for (std::int32_t n = door_count; n >= 1; --n) {
    const ItemFenceDoor* door = map.fence_door(n);
    if (!door) continue;
    const std::int16_t a = door->side_areas[0], b = door->side_areas[1];
    if (a == b || !names_area(map, a) || !names_area(map, b) || a >= areas || b >= areas) continue;
    candidates.push_back(DoorEdge{door->item_id, a, b});
  }

  std::vector<AreaNode> nodes(static_cast<std::size_t>(areas));
  std::vector<std::int16_t> queue;
  queue.reserve(static_cast<std::size_t>(areas));
  queue.push_back(from);
  nodes[static_cast<std::size_t>(from)].visited = true;
  bool reached = false;
  for (std::size_t head = 0; !reached && head < queue.size() && !candidates.empty(); ++head) {
    const std::int16_t here = queue[head];
    for (std::size_t i = candidates.size(); i-- > 0;) {
      const DoorEdge edge = candidates[i];
      if (edge.side_a != here && edge.side_b != here) continue;
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
      const std::int16_t there = edge.side_a == here ? edge.side_b : edge.side_a;
      AreaNode& next = nodes[static_cast<std::size_t>(there)];
      if (!next.visited) {
        next = AreaNode{true, here, edge.item_id};
        queue.push_back(there);
        if (there == target) {
          reached = true;
          break;
        }
      } else if (next.parent == here && util.random(2)) {
        next.door = edge.item_id;  // parallel doors: either will do
      }
    }
  }
  if (!reached) return 0;

  // Nearest the target first; the walker takes them from the last entry.
  std::int32_t result = 1;
  for (std::int16_t area = target; area >= 0 && area != from; area = nodes[static_cast<std::size_t>(area)].parent) {
    passages[passage_count++] = nodes[static_cast<std::size_t>(area)].door;
    if (passage_count > 9) {
      result = 3;
      break;
    }
  }
  return result;
}
