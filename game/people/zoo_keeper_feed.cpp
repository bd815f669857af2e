// "UNIT_TASK_ZKEEPER_FEED_ANIMAL": the keeper fills a food container of the
// chosen enclosure with the foods its hungry animals like best, or puts one
// food down on the ground there, and steps back. Ordered by the player, it
// puts food down where it stands.
#include <algorithm>
#include <memory>
#include <strings.h>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/people/zoo_keeper_feed_choice.h"
#include "game/people/zoo_keeper_food_spot.h"
#include "game/people/zoo_keeper_task_parts.h"
#include "game/units/tile_search.h"
#include "game/units/unit_places.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

using namespace keeper_tasks;

// Feeds one enclosure per run, or puts down one food on the player's order. choose_feeding()
// supplies the enclosure, its hungry animals and its containers; a container with room comes
// first, and the ground is the fallback. A reserved use point tells step_done() that a container
// was filled, so the put-down step is skipped. For food on the ground, task.argument carries the
// item type from the choice to the put-down order. A failed step leads to the last step, and end()
// releases what was reserved.
constexpr std::int16_t KIND_HAY = 153;
constexpr int GROUND_TRIES = 101, HAY_GROUND_TRIES = 51;
constexpr std::int16_t STEP_BACK_DISTANCE = 6, STEP_BACK_RADIUS = 7;

std::int16_t random_type_of_kind(std::int16_t kind) {
  const ItemType* type = item_res.random_of_kind(kind);
  return type ? type->id : 0;
}

// A random food kind the animal's subspecies eats; 0 when it eats nothing.
std::int16_t liked_kind(const UnitAnimal& animal) {
  const Subspecies* s = animal.subspecies_record();
  if (!s || s->food_count == 0) return 0;
  return s->food[util.random_range(1, s->food_count) - 1].kind;
}

// An empty slot counts as not full, and so does one whose food has fewer portions than the
// setting.
bool slot_full(const ItemAnimalFood& box, int slot) {
  const Item* food = box.food(slot);
  return food && food->portion_count >= item_settings.food_portions;
}

// A free use-point group of the container, drawn at random among those
// whose slot has room and that offer "USE_ADD_FOOD" for the keeper's size.
int add_food_group(const Unit& keeper, const ItemAnimalFood& box) {
  const ItemType& type = box.item_type();
  // Holds group numbers, which count from 1, while slots count from 0; a result of 0 can therefore
  // mean that no group fits.
  int groups[ItemAnimalFood::SLOTS];
  int count = 0;
  for (int slot = 0; slot < ItemAnimalFood::SLOTS && slot < type.group_count; ++slot) {
    if (box.use_point_user(slot + 1) != 0 || slot_full(box, slot)) continue;
    for (const ItemPart& part : type.groups[slot])
      if (part.size == keeper.size && strcasecmp(part.name, "USE_ADD_FOOD") == 0) {
        groups[count++] = slot + 1;
        // One matching point is enough. Going on could enter the same group twice, which would
        // raise its chance and could run past the array.
        break;
      }
  }
  return count == 0 ? 0 : groups[util.random_range(1, count) - 1];
}

// Counts empty slots only; a partly filled one is left out here although add_food_group() accepts
// it.
std::int32_t free_slots(const ItemAnimalFood& box) {
  std::int32_t free = 0;
  for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot)
    if (!box.food(slot)) ++free;
  return free;
}

// The foods for the container: the hungry animals vote, drawn at random as
// often as there are of them, for every kind their subspecies eats.
void choose_food_list(UnitZooKeeper& keeper, const FeedChoice& choice, std::int32_t room) {
  struct Vote {
    std::int16_t kind;
    std::int32_t votes;
  };
  std::vector<Vote> votes;
  // Animals are drawn with replacement, so one may vote twice and another not at all. Say three
  // are hungry and the draw is A, A, B: if A eats kinds 1 and 2 and B eats kind 2, kind 1 gets 2
  // votes and kind 2 gets 3.
  for (std::size_t i = 0; i < choice.hungry.size(); ++i) {
    const UnitAnimal* animal =
        choice.hungry[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(choice.hungry.size())) - 1)];
    const Subspecies* s = animal->subspecies_record();
    for (int f = 0; s && f < s->food_count; ++f) {
      auto at = std::find_if(votes.begin(), votes.end(), [&](const Vote& v) { return v.kind == s->food[f].kind; });
      if (at == votes.end()) votes.push_back({s->food[f].kind, 1});
      else ++at->votes;
    }
  }
  // The stable sort keeps kinds with equal votes in the order they were first voted for.
  std::stable_sort(votes.begin(), votes.end(), [](const Vote& a, const Vote& b) { return a.votes > b.votes; });
  // Room below zero is raised to 0 before the cast, which would otherwise turn it into a huge
  // number. The list takes at most 4 foods.
  const std::size_t n = std::min<std::size_t>({votes.size(), static_cast<std::size_t>(std::max(room, 0)), 4});
  keeper.food_list_count = 0;
  // A kind without an item type is skipped, so the list may end up shorter than n but has no gaps.
  for (std::size_t i = 0; i < n; ++i)
    if (const std::int16_t type = random_type_of_kind(votes[i].kind)) keeper.food_list[keeper.food_list_count++] = type;
}

// To the container with the fewest missing portions that has a free
// "USE_ADD_FOOD" point; false when none has.
bool fill_container(UnitZooKeeper& keeper, const FeedChoice& choice) {
  ItemAnimalFood* best = nullptr;
  int best_group = 0;
  std::int32_t best_missing = 0;
  for (const FeedChoice::Container& c : choice.containers) {
    const int group = add_food_group(keeper, *c.item);
    if (group == 0) continue;
    // Only a strictly smaller number replaces the best, so the first container wins a tie.
    if (!best || c.missing < best_missing) best = c.item, best_group = group, best_missing = c.missing;
  }
  if (!best) return false;
  choose_food_list(keeper, choice, free_slots(*best));
  std::int16_t point = static_cast<std::int16_t>(best_group), position = 1;
  const ItemType& type = best->item_type();
  // Positions count from 1. The loop runs to the end, so the last matching point of the group is
  // the one reserved.
  for (std::size_t p = 0; p < type.groups[best_group - 1].size(); ++p)
    if (type.groups[best_group - 1][p].size == keeper.size &&
        strcasecmp(type.groups[best_group - 1][p].name, "USE_ADD_FOOD") == 0)
      position = static_cast<std::int16_t>(p + 1);
  // Reserved before the order is issued, because step_done() reads use_point_count to tell this
  // case from food on the ground.
  keeper.reserve_use_point(*best, point, position);
  keeper.feeding_cage = choice.enclosure->area_id;
  if (keeper.issue_order("UNIT_ORDER_ADD_FOOD_TO_SHELTER", 0, 0, best->item_id) == 0) keeper.step_done(0);
  // True even when the order was refused: step_done(0) has then already moved the task on, and
  // choose() must not try the ground as well.
  return true;
}

bool corners_are(const Zoo& map, int x, int z, std::int16_t terrain) {
  // A tile has four corners, from (x, z) to (x + 1, z + 1), and all must match. The limits are
  // checked before a corner is read.
  for (int j = z; j <= z + 1; ++j)
    for (int i = x; i <= x + 1; ++i)
      if (i > map.width || j > map.height || map.corner(i, j)->terrain_type() != (terrain & CORNER_TERRAIN_MASK))
        return false;
  return true;
}

// A spot on the enclosure's ground where the food fits in front of the
// keeper and its eaters reach it (zoo_keeper_food_spot.h); hay first looks
// for ground already of the hay terrain.
void feed_on_ground(UnitZooKeeper& keeper, const FeedChoice& choice) {
  // Expects a keeper with a zoo and at least one hungry animal in the choice, since one is drawn
  // by index on each try.
  Zoo& map = *keeper.zoo();
  const Cage& cage = *choice.enclosure;
  const std::int16_t hay_ground = terrain_res.find_terrain_by_code("10");
  for (int attempt = 0; attempt < GROUND_TRIES; ++attempt) {
    const int x = util.random_range(cage.x1, cage.x2), z = util.random_range(cage.y1, cage.y2);
    // The draw covers the enclosure's bounding rectangle, which can include tiles of other areas.
    if (!map.in_map(x, z) || map.cell(x, z)->area_id() != cage.area_id) continue;
    const UnitAnimal* animal =
        choice.hungry[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(choice.hungry.size())) - 1)];
    // Animal and food are drawn anew on each try, so a food that fits nowhere does not use up all
    // the tries.
    const std::int16_t kind = liked_kind(*animal);
    const std::int16_t type = kind ? random_type_of_kind(kind) : 0;
    if (type == 0 || !food_spot(map, type, x, z).reachable) continue;
    const int side = util.random_range(0, 3) * 2;
    std::int16_t dx = 0, dz = 0;
    Unit::direction_offset(side, dx, dz);
    // The keeper stands its own size back from the food and faces it: for food at x 10, offset 1
    // and size 1, it stands at 9.
    const auto sx = static_cast<std::int16_t>(x - dx * keeper.size), sz = static_cast<std::int16_t>(z - dz * keeper.size);
    if (!map.in_map(sx, sz) || !keeper.fits_in_area(sx, sz, sx + keeper.size - 1, sz + keeper.size - 1, false)) continue;
    // Attempts 0 to 50 insist on the hay terrain; from 51 on any fitting ground will do. If the
    // terrain is not found, hay has to wait for those later tries.
    if (kind == KIND_HAY && attempt < HAY_GROUND_TRIES && (hay_ground <= 0 || !corners_are(map, x, z, hay_ground)))
      continue;
    keeper.feeding_cage = cage.area_id;
    keeper.task.argument = type;
    if (keeper.issue_order("UNIT_ORDER_MOVE", sx, sz, 0, 0, static_cast<std::int16_t>(side)) == 0) keeper.step_done(0);
    return;
  }
  // All 101 tries failed, so the task ends without putting food down.
  keeper.step_done(0);
}

// The player's order: a food for the spot the keeper stands on, put down in
// the first main direction, from its own, where it fits.
void aim_ordered_food(UnitZooKeeper& keeper) {
  Zoo* map = keeper.zoo();
  Cage* cage = keeper.cage();
  // Inside an enclosure its own animals are asked; elsewhere, those of the whole zoo.
  const std::int32_t count = cage ? cage->animal_count() : (map ? map->animal_count() : 0);
  UnitAnimal* animal = nullptr;
  if (count > 0) {
    const std::int32_t n = util.random_range(1, count);
    animal = cage ? cage->animal(n) : map->animal(n);
  }
  std::int16_t kind = animal ? liked_kind(*animal) : 0;
  // Every subspecies drawn once, in a random order, until one eats something.
  if (kind == 0 && species_res.subspecies_count() > 0) {
    std::vector<int> order(static_cast<std::size_t>(species_res.subspecies_count()));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i) + 1;
    // Shuffles by swapping each place, from the last down, with a random one at or before it, so
    // no subspecies comes up twice.
    for (std::size_t i = order.size(); i > 1; --i)
      std::swap(order[i - 1], order[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(i)) - 1)]);
    for (const int number : order) {
      const Subspecies& s = species_res.subspecies(number);
      if (s.food_count == 0) continue;
      kind = s.food[util.random_range(1, s.food_count) - 1].kind;
      break;
    }
  }
  const std::int16_t type = kind ? random_type_of_kind(kind) : 0;
  if (!map || type == 0) {
    keeper.step_done(0);
    return;
  }
  // Starts from the keeper's direction rounded down to a main one: facing 7, it tries 6, 0, 2 and
  // 4.
  const int own = keeper.direction() / 2 * 2;
  for (int quarter = 0; quarter < 4; ++quarter) {
    const int d = (own + quarter * 2) % 8;
    std::int16_t dx = 0, dz = 0;
    Unit::direction_offset(d, dx, dz);
    if (!map->can_place_in_area(type, d, keeper.tile_x + dx, keeper.tile_z + dz, false, nullptr)) continue;
    keeper.task.argument = type;
    // The target is the tile the keeper already stands on, so the move serves only to turn it
    // toward the food's place.
    if (keeper.issue_order("UNIT_ORDER_MOVE", keeper.tile_x, keeper.tile_z, 0, 0, static_cast<std::int16_t>(d)) == 0)
      keeper.step_done(0);
    return;
  }
  keeper.step_done(0);
}

void step_back(UnitZooKeeper& keeper) {
  std::int16_t dx = 0, dz = 0;
  Unit::direction_offset(keeper.direction(), dx, dz);
  TileSearch search;
  search.from_unit(keeper);
  // Six tiles opposite to the facing direction: at x 20 with offset 1, the search centres on 14.
  // Any free tile the search finds around there will do.
  search.x = static_cast<std::int16_t>(keeper.tile_x - dx * STEP_BACK_DISTANCE);
  search.z = static_cast<std::int16_t>(keeper.tile_z - dz * STEP_BACK_DISTANCE);
  search.radius = STEP_BACK_RADIUS;
  std::int16_t x = 0, z = 0;
  if (!keeper.find_free_tile(x, z, &search) || keeper.issue_order("UNIT_ORDER_MOVE", x, z) == 0) keeper.step_done(0);
}

class FeedTask : public KeeperTask {
 public:
  FeedTask() : KeeperTask("UNIT_TASK_ZKEEPER_FEED_ANIMAL") {}
  void begin(Unit& unit) override { first_step(unit, STEP_FEED_START); }
  void update(Unit& unit) override {
    UnitZooKeeper& keeper = *unit.as_zoo_keeper();
    switch (unit.task.step) {
      case STEP_FEED_START: unit.step_done(1); break;
      case STEP_FEED_CHOOSE: choose(keeper); break;
      case STEP_FEED_PUT_DOWN: {
        const Cage* cage = unit.cage();
        // The animals may have left while the keeper was walking, so the enclosure is checked
        // again before food is put down.
        if (!cage || cage->animal_count() == 0 ||
            unit.issue_order("UNIT_ORDER_ADD_FOOD", 0, 0, 0, static_cast<std::int16_t>(unit.task.argument)) == 0)
          unit.step_done(0);
        break;
      }
      case STEP_FEED_STEP_BACK: step_back(keeper); break;
      case STEP_FEED_DONE: unit.finish_task(1); break;
      case STEP_FEED_ORDERED_AIM: aim_ordered_food(keeper); break;
      // An ordered feeding does not ask for an enclosure or animals here, as the player chose the
      // place.
      case STEP_FEED_ORDERED_PUT_DOWN:
        if (unit.issue_order("UNIT_ORDER_ADD_FOOD", 0, 0, 0, static_cast<std::int16_t>(unit.task.argument)) == 0)
          unit.step_done(0);
        break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    if (step == STEP_FEED_START) {
      step = unit.as_zoo_keeper()->player_ordered ? STEP_FEED_ORDERED_AIM : STEP_FEED_CHOOSE;
    } else if (result == 0) {
      // Failure also passes through the last step, which finishes with 1; the task finishes with 0
      // only when choose() finds nothing to feed.
      step = STEP_FEED_DONE;
    } else if (step == STEP_FEED_CHOOSE) {
      // The points are released before stepping back, so others can use the container while the
      // keeper walks away.
      if (unit.use_point_count > 0) {
        unit.release_use_points();
        step = STEP_FEED_STEP_BACK;
      } else {
        step = STEP_FEED_PUT_DOWN;
      }
    } else if (step == STEP_FEED_ORDERED_AIM) {
      step = STEP_FEED_ORDERED_PUT_DOWN;
    } else if (step != STEP_FEED_DONE) {
      // An ordered put-down ends the task at once, without the step back.
      step = step == STEP_FEED_ORDERED_PUT_DOWN ? STEP_FEED_DONE : step + 1;
    }
  }
  void end(Unit& unit) override {
    UnitZooKeeper& keeper = *unit.as_zoo_keeper();
    // Covers a task that ends before step_done() has released the points, such as one cut off on
    // the way to the container.
    unit.release_use_points();
    keeper.feeding_cage = 0;
    end_job(keeper);
  }

 private:
  static void choose(UnitZooKeeper& keeper) {
    FeedChoice choice;
    switch (choose_feeding(keeper, choice)) {
      case FeedDecision::NONE: keeper.finish_task(0); return;
      // The step stays as it is, so the choice is made again on the next update.
      case FeedDecision::WAIT: return;
      case FeedDecision::CHOSEN: break;
    }
    if (!fill_container(keeper, choice)) feed_on_ground(keeper, choice);
  }
};

}  // namespace

void register_zoo_keeper_feed_task() {
  task_types.replace(UNIT_TASK_ZKEEPER_FEED_ANIMAL, std::make_unique<FeedTask>());
}
