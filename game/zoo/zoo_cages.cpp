// The cage rebuild: every 4-connected area of animal-walkable cells that
// does not reach the land outside the zoo becomes a cage, keeping the cage
// (and its id) its starting cell carried before.
#include <algorithm>
#include <vector>

#include "game/flow/firm.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_res.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/zoo.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo_profile.h"

namespace {

constexpr std::int16_t SUPPLY_CLASS = 15;       // items with food portions
constexpr std::int16_t ANIMAL_FOOD_CLASS = 38;  // animal food with four slots

// The cells still to be filled: an intrusive list over one node per cell,
// so adding, removing and picking the newest member take constant time.
class CandidateSet {
 public:
  explicit CandidateSet(int cells) : nodes_(std::size_t(cells)) {}
  void add(int i) {
    nodes_[i] = {-1, head_, true};
    if (head_ >= 0) nodes_[head_].prev = i;
    head_ = i;
  }
  void remove(int i) {
    Node& n = nodes_[i];
    if (!n.member) return;
    if (n.prev >= 0) nodes_[n.prev].next = n.next;
    else head_ = n.next;
    if (n.next >= 0) nodes_[n.next].prev = n.prev;
    n.member = false;
  }
  int head() const { return head_; }
  bool empty() const { return head_ < 0; }

 private:
  struct Node {
    int prev = -1, next = -1;
    bool member = false;
  };
  std::vector<Node> nodes_;
  int head_ = -1;
};

void mark_boat_tracks(Zoo& zoo) {
  for (std::int32_t n = 1; n <= zoo.boat_station_count(); ++n) {
    const Item* ride = zoo.boat_ride(n);
    if (!ride) continue;
    for (int y = std::max<int>(ride->z1, 0); y <= std::min<int>(ride->z2, zoo.height - 1); ++y)
      for (int x = std::max<int>(ride->x1, 0); x <= std::min<int>(ride->x2, zoo.width - 1); ++x)
        zoo.cell(x, y)->set_flag(CELL_PENDING, true);
  }
}

}  // namespace

void Zoo::fill_cage_areas() {
  note_walk_change();
  cell_areas_changed();
  CandidateSet candidates(width * height);
  mark_boat_tracks(*this);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      ZooCell& c = *cell(x, y);
      if (c.has(CELL_PENDING)) {
        c.set_area_id(0);
        c.set_flag(CELL_PENDING, false);
      } else if (c.has(CELL_ANIMAL) && !c.has(CELL_BARRIER) && !c.has(CELL_WALL)) {
        c.set_flag(CELL_PENDING, true);
        candidates.add(x + y * width);
      } else {
        c.set_area_id(0);
      }
    }
  for (std::int32_t i = 1; i <= cage_array.size(); ++i)
    if (Cage* cage = cage_array.get(i)) cage->flags |= Cage::UNCLAIMED;

  // Breadth first, a vector read from the front: the cells of one pass at most.
  std::vector<int> queue;
  queue.reserve(std::size_t(width) * std::size_t(height));
  for (int pass = 1; !candidates.empty(); ++pass) {
    int start = candidates.head();
    if (pass == 1 && in_map(zoo_x1, zoo_y1)) start = zoo_x1 + zoo_y1 * width;
    ZooCell& first = cells_[std::size_t(start)];
    Cage* cage = cage_array.get(first.area_id());
    if (pass > 1 && !(cage && (cage->flags & Cage::UNCLAIMED))) {
      cage = cage_array.add_cage(id);
      first.set_area_id(static_cast<std::uint16_t>(cage->area_id));
    }
    if (cage) cage->flags &= static_cast<std::uint8_t>(~Cage::UNCLAIMED);
    const std::uint16_t area = first.area_id();
    // The start cell leaves the set only when it is in it (the first pass
    // may start on a cell that is no candidate).
    first.set_flag(CELL_PENDING, false);
    candidates.remove(start);
    queue.clear();
    queue.push_back(start);
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const int i = queue[next];
      cells_[std::size_t(i)].set_area_id(area);
      const int x = i % width, y = i / width;
      // West, north, east, south: the order the cells join the pass.
      const int steps[4] = {x > 0 ? i - 1 : -1, y > 0 ? i - width : -1, x + 1 < width ? i + 1 : -1,
                            y + 1 < height ? i + width : -1};
      for (const int at : steps) {
        if (at < 0) continue;
        ZooCell& n = cells_[std::size_t(at)];
        if (!n.has(CELL_PENDING)) continue;
        n.set_flag(CELL_PENDING, false);
        candidates.remove(at);
        queue.push_back(at);
      }
    }
  }
}

void Zoo::measure_cages() {
  for (std::int32_t i = 1; i <= cage_array.size(); ++i) {
    Cage* cage = cage_array.get(i);
    if (!cage) continue;
    cage->x1 = width, cage->y1 = height, cage->x2 = -1, cage->y2 = -1;
    cage->min_z = 448.0f, cage->max_z = -40.0f;
    cage->cell_count = 0, cage->water_cell_count = 0, cage->food_count = 0;
  }
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const ZooCell& c = *cell(x, y);
      Cage* cage = c.area_id() ? cage_array.get(c.area_id()) : nullptr;
      if (!cage) continue;
      cage->x1 = std::min<std::int16_t>(cage->x1, std::int16_t(x));
      cage->y1 = std::min<std::int16_t>(cage->y1, std::int16_t(y));
      cage->x2 = std::max<std::int16_t>(cage->x2, std::int16_t(x));
      cage->y2 = std::max<std::int16_t>(cage->y2, std::int16_t(y));
      const float low = min_corner_z(x, y, x, y);
      cage->min_z = std::min(cage->min_z, low);
      cage->max_z = std::max(cage->max_z, max_corner_z(x, y, x, y));
      ++cage->cell_count;
      if (low < WATER_LEVEL) ++cage->water_cell_count;
      if (c.has(CELL_OUTSIDE)) cage->flags |= Cage::TOUCHES_OUTSIDE;
    }
}

void Zoo::recal_all_cages() {
  static const std::int32_t section = zoo_profile_section("Zoo::recal_all_cages");
  const ProfileScope scope(section);
  fill_cage_areas();
  measure_cages();
  note_walk_change();
  for (std::int32_t i = 1; i <= cage_array.size(); ++i) {
    Cage* cage = cage_array.get(i);
    if (!cage) continue;
    if (cage->cell_count <= 0) {
      cage_array.remove_cage(i);
    } else if (cage->flags & Cage::TOUCHES_OUTSIDE) {
      for (int y = cage->y1; y <= cage->y2; ++y)
        for (int x = cage->x1; x <= cage->x2; ++x)
          if (cell(x, y)->area_id() == i) cell(x, y)->set_area_id(0);
      cell_areas_changed();
      cage_array.remove_cage(i);
    } else {
      cage->collect_animals(*this);
      cage->recal_view_roads(*this);
      cage->recal_items(*this);
      cage->count_terrain(*this);
    }
  }
  for (std::int32_t n = 1; n <= fence_door_count(); ++n)
    if (ItemFenceDoor* door = fence_door(n)) door->read_side_areas();
  // Every list is worked out afresh: a refresh held back is done.
  cage_items_due_ = false;
  count_cage_supplies();
  mark_all_animals();
  if (Firm* f = firm()) f->mark_decor_dirty();
}

// The food on offer in each cage, counted under each item's first cell.
void Zoo::count_cage_supplies() {
  for (std::int32_t n = 1; n <= item_count(true); ++n) {
    Item* i = item(n, true);
    if (!i || !in_map(i->x1, i->z1)) continue;
    Cage* cage = cage_array.get(cell(i->x1, i->z1)->area_id());
    if (!cage) continue;
    const std::int16_t item_class = i->item_type().item_class;
    int portions = 0;
    if (item_class == SUPPLY_CLASS && i->portion_count != 0) portions = 1;
    if (item_class == ANIMAL_FOOD_CLASS)
      if (const ItemAnimalFood* dispenser = i->as_animal_food()) portions = dispenser->filled_slots();
    cage->food_count = static_cast<std::uint8_t>(std::min(255, cage->food_count + portions));
  }
}
