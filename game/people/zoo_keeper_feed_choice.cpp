// The keeper's choice of the enclosure to feed. Each enclosure's hungry
// animals first eat, on paper, what already lies there; what is left to
// feed is compared over the enclosures.
#include "game/people/zoo_keeper_feed_choice.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_settings.h"
#include "game/people/zoo_keeper_task_parts.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

using namespace keeper_tasks;

constexpr int NEED_HUNGER = 1;
constexpr std::int32_t EATING_TASKS[] = {5, 58, 83, 88, 108, 115, 117, 147, 172, 192, 235, 245, 298, 308};

bool eating(UnitAnimal& animal) {
  if (animal.carried_count == 0) return false;
  for (const std::int32_t code : EATING_TASKS)
    if (animal.task.code == code) return true;
  return false;
}

enum class Need : std::uint8_t { NO, YES, UNKNOWN };

Need needs_food(UnitAnimal& animal, float threshold) {
  const Subspecies* s = animal.subspecies_record();
  if (!s || s->food_count == 0 || animal.hungry_level < threshold || eating(animal)) return Need::NO;
  switch (need_message_type(animal.subspecies(), animal.is_adult != 0, NEED_HUNGER)) {
    case 19:
    case 44: return Need::YES;
    case 45:
    case 46:
    case 47: return Need::NO;
    default: return Need::UNKNOWN;
  }
}

struct Food {
  std::int16_t type;
  std::int32_t portions;
};

// What lies in one enclosure: containers with room, and food with portions.
struct Larder {
  std::vector<FeedChoice::Container> containers;
  std::vector<Food> food;
};

void stock_container(ItemAnimalFood& box, Larder& larder) {
  const std::int32_t full = item_settings.food_portions;
  std::int32_t missing = 0;
  for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot) {
    const Item* food = box.food(slot);
    if (!food) {
      missing += full;
      continue;
    }
    missing += std::max(0, full - food->portion_count);
    if (food->portion_count > 0) larder.food.push_back({food->type, food->portion_count});
  }
  if (missing > 0) larder.containers.push_back({&box, missing});
}

// The interactive items of the zoo by the enclosure they stand in.
std::unordered_map<std::int16_t, Larder> stock_larders(Zoo& map) {
  std::unordered_map<std::int16_t, Larder> larders;
  for (std::int32_t n = 1; n <= map.interactive_item_count(); ++n) {
    Item* item = map.item_of_list6(n);
    if (!item || !map.in_map(item->x1, item->z1)) continue;
    const std::int16_t area = map.cell(item->x1, item->z1)->area_id();
    if (area == 0) continue;
    if (ItemAnimalFood* box = item->as_animal_food()) {
      if (box->use_point_users_count() == 0) stock_container(*box, larders[area]);
    } else if (item->portion_count > 0) {
      larders[area].food.push_back({item->type, item->portion_count});
    }
  }
  return larders;
}

// Each hungry animal takes a portion of a food it likes, if any lies there.
void eat_what_lies_there(std::vector<UnitAnimal*>& hungry, std::vector<Food>& food) {
  for (std::size_t i = hungry.size(); i-- > 0;) {
    const Subspecies* s = hungry[i]->subspecies_record();
    for (std::size_t f = 0; f < food.size(); ++f) {
      if (s->food_index(food[f].type) == 0) continue;
      if (--food[f].portions <= 0) food.erase(food.begin() + static_cast<std::ptrdiff_t>(f));
      hungry.erase(hungry.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

struct Others {
  bool feeding = false;   // another keeper feeds the enclosure
  bool standing = false;  // another keeper stands in it, free to feed it
  std::int32_t feeders = 0;  // keepers feeding it
};

// A keeper in the enclosure at another job (droppings, a cure, a capture)
// is not there to feed it, and one at feeding is counted with its food
// (feed_what_comes). Counted as standing there, the keepers cleaning the
// big zoo's exhibits (two to an exhibit by its sixth month) kept every
// other keeper from feeding any of them, and whole herds starved beside
// keepers picking up their droppings. Beyond the rule, which counts every
// keeper standing there.
bool at_other_job(const UnitZooKeeper& other) {
  const std::int32_t code = other.task.code;
  return code == UNIT_TASK_ZKEEPER_PICK_UP_C || code == UNIT_TASK_ZKEEPER_CURE_ANIMAL ||
         code == UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL;
}

Others others_at(UnitZooKeeper& keeper, Zoo& map, std::int16_t area) {
  Others o;
  for (std::int32_t n = 1; n <= map.staff_count(); ++n) {
    UnitStaff* staff = map.staff(n);
    UnitZooKeeper* other = staff ? staff->as_zoo_keeper() : nullptr;
    if (!other || other == &keeper) continue;
    if (other->feeding_cage == area) o.feeding = true, ++o.feeders;
    if (other->area() == area && !at_other_job(*other) && other->feeding_cage == 0) o.standing = true;
  }
  return o;
}

// The food the keepers feeding the enclosure bring (a food item's portions
// each) feeds as many of its hungry on paper. One keeper's three portions
// fed a herd of fifteen giraffes, the only keeper the rule lets feed an
// enclosure at once: from the sixth month, when the starting stores ran
// out, big herds starved in their exhibits while the others cleaned. Beyond
// the rule, which lets no second keeper feed an enclosure another feeds: a
// second one comes while the hungry outnumber what is on its way.
void feed_what_comes(std::vector<UnitAnimal*>& hungry, Others& others) {
  const std::size_t coming = static_cast<std::size_t>(std::max(0, others.feeders * item_settings.food_portions));
  hungry.resize(hungry.size() > coming ? hungry.size() - coming : 0);
  if (!hungry.empty()) others.feeding = false;
}

struct Candidate {
  FeedChoice choice;
  Others others;
  bool own = false;
  bool free() const { return !others.standing || choice.sick; }
};

// The new candidate beats the best so far.
bool better(const Candidate& c, const Candidate& best) {
  if (c.others.feeding != best.others.feeding) return !c.others.feeding;
  if (c.free() != best.free()) return c.free();
  if (best.own) return false;
  if (c.own) return true;
  if (c.choice.hungry.size() != best.choice.hungry.size()) return c.choice.hungry.size() > best.choice.hungry.size();
  return util.random_range(1, 2) == 1;
}

}  // namespace

float hunger_threshold(const UnitZooKeeper& keeper) {
  const WorkerSettings& w = unit_constants.worker;
  return w.zkfmaxhl - keeper.feeding / 100.0f * (w.zkfmaxhl - w.zkfminhl);
}

FeedDecision choose_feeding(UnitZooKeeper& keeper, FeedChoice& out) {
  Zoo* map = keeper.zoo();
  if (!map || map->cage_array.size() == 0 || map->animal_count() == 0) return FeedDecision::NONE;
  const float threshold = hunger_threshold(keeper);
  const std::int16_t own = keeper.area();
  std::unordered_map<std::int16_t, Larder> larders;
  bool stocked = false;
  Candidate best;
  bool found = false;
  for (std::int32_t i = map->cage_array.size(); i >= 1; --i) {
    Cage* cage = map->cage_array.get(i);
    if (!cage || cage->animal_count() == 0 || !works_in(keeper, cage)) continue;
    Candidate c;
    c.choice.enclosure = cage;
    for (std::int32_t n = 1; n <= cage->animal_count(); ++n) {
      UnitAnimal* animal = cage->animal(n);
      if (!animal || animal->inside_item != 0) continue;
      if (looks_sick(*animal)) c.choice.sick = true;
      const Need need = needs_food(*animal, threshold);
      if (need == Need::UNKNOWN) return FeedDecision::WAIT;
      if (need == Need::YES) c.choice.hungry.push_back(animal);
    }
    if (c.choice.hungry.empty()) continue;
    if (!stocked) larders = stock_larders(*map), stocked = true;
    Larder& larder = larders[cage->area_id];
    std::vector<Food> food = larder.food;
    eat_what_lies_there(c.choice.hungry, food);
    if (c.choice.hungry.empty()) continue;
    c.choice.containers = larder.containers;
    c.others = others_at(keeper, *map, cage->area_id);
    c.own = cage->area_id == own;
    if (!c.own) {
      feed_what_comes(c.choice.hungry, c.others);
      if (c.choice.hungry.empty()) continue;
    }
    if (!found || better(c, best)) best = std::move(c), found = true;
  }
  if (!found || (!best.own && (best.others.feeding || !best.free()))) return FeedDecision::NONE;
  out = std::move(best.choice);
  return FeedDecision::CHOSEN;
}
