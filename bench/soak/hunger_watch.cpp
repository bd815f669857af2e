/*
 * Follows the animals of a run from tick to tick and prints a block of lines when one begins to
 * die of hunger or thirst. look() walks the unit ids and hands each animal, with its record in
 * seen_, to follow(). That compares the animal with what the record held after the previous look,
 * so old values must be read before new ones are stored, and calls report() on the first dying
 * look. report() prints the record, then the helpers above it describe the exhibit as it stands at
 * that moment. Whatever starts and ends between two looks goes unnoticed.
 */
#include "bench/soak/hunger_watch.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_res.h"
#include "game/people/unit_staff.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr std::int32_t DIE_TOO_HUNGRY = 15, DIE_TOO_THIRSTY = 16;
// Compared with an item's kind, while the two constants below are compared with its class.
constexpr std::int16_t KIND_WATER_CONTAINER = 181;
constexpr std::int16_t CLASS_ANIMAL_FOOD = 15, CLASS_TREE = 3;

// Matches the whole name, where eats() accepts a part of it. Codes of 0 or less mean no task and
// are not looked up.
bool steps_aside(std::int32_t code) { return code > 0 && std::strcmp(task_name(code), "UNIT_TASK_MOVE_AWAY") == 0; }

// Eating tasks by their name: the common one and each species' own.
bool eats(std::int32_t code) {
  const char* name = code > 0 ? task_name(code) : nullptr;
  return name && std::strstr(name, "_EAT") != nullptr;
}

// Types count from 1; one outside the table prints as "?" instead of being looked up.
const char* subspecies_code(const UnitAnimal& a) {
  return a.type >= 1 && a.type <= species_res.subspecies_count() ? species_res.subspecies(a.type).code : "?";
}

// An item off the map gets area 0. report() stops before the exhibit listings when the animal's
// area is 0, so such an item never matches there.
std::int16_t area_of(Zoo& zoo, const Item& item) {
  return zoo.in_map(item.x1, item.z1) ? zoo.cell(item.x1, item.z1)->area_id() : 0;
}

// "u12 u0 ...": who holds each use-point group of the item.
std::string holders(const Item& item) {
  std::string out;
  for (int g = 1; g <= item.type_codes().group_count && g <= Item::USE_GROUPS; ++g)
    out += " u" + std::to_string(item.use_point_user(g));
  return out;
}

// Why a cell keeps the animal out: "x,z item", "x,z unit", "x,z barred".
std::string cell_bar(UnitAnimal& a, Zoo& zoo, int x, int z) {
  // The bounds test comes first because the cell is read right after it. The first reason found is
  // returned, and an empty string means the cell is open to the animal.
  if (!zoo.in_map(x, z)) return " " + std::to_string(x) + "," + std::to_string(z) + " off-map";
  const ZooCell& c = *zoo.cell(x, z);
  const std::uint16_t held = c.occupancy_value();
  const std::string at = " " + std::to_string(x) + "," + std::to_string(z);
  if (held == OCCUPANCY_ITEM) return at + " item";
  // Cells the animal itself covers do not count as held by a unit; they and gate cells still have
  // to pass can_enter_cell.
  if (held != OCCUPANCY_FREE && held != OCCUPANCY_GATE && !a.covers(x, z)) return at + " unit";
  if (!a.can_enter_cell(c)) return at + " barred";
  return "";
}

// The item's places of the animal's size whose name begins with `prefix`:
// free or held, and the cells that keep the animal out of each.
int print_places(UnitAnimal& a, Zoo& zoo, Item& item, const char* prefix = "USE_ANIMAL") {
  int shown = 0;
  const ItemType& type = item.item_type();
  // Groups and places are numbered from 1 in the calls and the printout but from 0 in the vectors,
  // hence the g - 1 and p + 1.
  for (int g = 1; g <= type.group_count && g <= ItemType::GROUPS; ++g)
    for (std::size_t p = 0; p < type.groups[static_cast<std::size_t>(g - 1)].size(); ++p) {
      const ItemPart& part = type.groups[static_cast<std::size_t>(g - 1)][p];
      if (part.size != a.size || std::strncmp(part.name, prefix, std::strlen(prefix)) != 0) continue;
      ++shown;
      // The type's own part gives size and name; the placed one gives map coordinates for this
      // item's position and direction.
      const ItemPart at = type.placed_part(g, static_cast<int>(p) + 1, item.x1, item.z1, item.direction);
      std::string bars;
      // The animal's footprint is a square from the place's corner: size 2 at 10,20 tests x 10 to
      // 11 and z 20 to 21.
      for (int z = at.z; z < at.z + a.size; ++z)
        for (int x = at.x; x < at.x + a.size; ++x) bars += cell_bar(a, zoo, x, z);
      std::printf("               place %d.%zu %s at %d,%d held by u%d:%s\n", g, p + 1, part.name, at.x, at.z,
                  item.use_point_user(g), bars.empty() ? " fits" : bars.c_str());
    }
  return shown;
}

// The exhibit's trees with places of the animal's size to eat at (a
// giraffe's browsing places): the food of a kind its keepers do not feed.
int print_trees(UnitAnimal& a, Zoo& zoo, std::int16_t area) {
  int trees = 0;
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n) {
    Item* item = zoo.item(n, true);
    if (!item || area_of(zoo, *item) != area || item->type_codes().item_class != CLASS_TREE) continue;
    std::printf("             tree #%d %s at %d,%d places%s\n", item->item_id, item->item_type().name, item->x1, item->z1,
                holders(*item).c_str());
    // Adds 1 for a tree with at least one fitting place, however many it has. Trees without one
    // are printed but not counted.
    trees += print_places(a, zoo, *item, "USE_TREE") > 0;
  }
  return trees;
}

// The food in the exhibit: loose food and the containers' slots.
void print_food(UnitAnimal& a, Zoo& zoo, std::int16_t area) {
  // Counts containers and loose food only. Troughs and other items with portions are printed
  // without raising it.
  int shown = 0;
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n) {
    Item* item = zoo.item(n, true);
    if (!item || area_of(zoo, *item) != area) continue;
    // The first matching branch wins, so a container is listed with its slots whatever its class
    // or kind.
    if (ItemAnimalFood* box = item->as_animal_food()) {
      std::printf("             container #%d %s at %d,%d places%s:", item->item_id, item->item_type().name, item->x1,
                  item->z1, holders(*item).c_str());
      for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot)
        if (const Item* food = box->food(slot)) std::printf(" %s %d", food->item_type().name, food->portion_count);
      std::printf("\n");
      print_places(a, zoo, *item);
      ++shown;
    } else if (item->type_codes().item_class == CLASS_ANIMAL_FOOD) {
      std::printf("             food #%d %s at %d,%d portions %d places%s\n", item->item_id, item->item_type().name,
                  item->x1, item->z1, item->portion_count, holders(*item).c_str());
      print_places(a, zoo, *item);
      ++shown;
    } else if (item->type_codes().kind == KIND_WATER_CONTAINER) {
      std::printf("             trough #%d at %d,%d places%s\n", item->item_id, item->x1, item->z1, holders(*item).c_str());
      print_places(a, zoo, *item);
    } else if (item->portion_count > 0) {
      std::printf("             item #%d %s (class %d kind %d) at %d,%d portions %d, eaten by it %s\n", item->item_id,
                  item->item_type().name, item->type_codes().item_class, item->type_codes().kind, item->x1, item->z1,
                  item->portion_count, a.subspecies_record() && a.subspecies_record()->food_index(item->type) ? "yes" : "no");
    }
  }
  // Trees are listed only when no container or loose food was found, as print_trees is then called
  // for its count and prints as it goes.
  if (shown == 0 && print_trees(a, zoo, area) == 0) std::printf("             no food in the exhibit\n");
}

// The exhibit's animals: how hungry each is and what it does.
void print_herd(const Cage& cage) {
  std::printf("             herd of %d:", cage.animal_count());
  // Empty entries are skipped, so fewer animals may follow than the heading's number.
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n)
    if (const UnitAnimal* a = cage.animal(n))
      std::printf(" u%d%s %.0f %s/%d;", a->id, a->is_baby() ? "(young)" : "", static_cast<double>(a->hungry_level),
                  a->task.code > 0 ? task_name(a->task.code) : "none", static_cast<int>(a->task.step));
  std::printf("\n");
}

// The keepers in the exhibit or feeding it, then what all the keepers do.
void print_keepers(Zoo& zoo, std::int16_t area) {
  // Filled in the same pass that prints the keepers here, and printed after it in order of name.
  std::map<std::string, int> doing;
  std::printf("             keepers here:");
  for (std::int32_t n = 1; n <= zoo.staff_count(); ++n) {
    UnitStaff* s = zoo.staff(n);
    UnitZooKeeper* k = s ? s->as_zoo_keeper() : nullptr;
    if (!k) continue;
    const char* task = k->task.code > 0 ? task_name(k->task.code) : "none";
    // A keeper feeding an exhibit is tallied under the task and the exhibit's number, so one task
    // done for two exhibits gives two entries.
    ++doing[k->feeding_cage ? std::string(task) + " (exhibit " + std::to_string(k->feeding_cage) + ")" : task];
    if (k->area() == area || k->feeding_cage == area)
      std::printf(" u%d %s/%d%s;", k->id, task, static_cast<int>(k->task.step),
                  k->feeding_cage == area ? " feeding it" : "");
  }
  std::printf("\n             all keepers:");
  for (const auto& [task, n] : doing) std::printf(" %s %d", task.c_str(), n);
  std::printf("\n");
}

}  // namespace

void HungerWatch::look(double minutes) {
  // Sized so that an id is its own index, with slot 0 unused. It must happen before the loop,
  // which holds references into the vector.
  seen_.resize(static_cast<std::size_t>(unit_array.size()) + 1);
  for (std::int32_t id = 1; id <= unit_array.size(); ++id) {
    Unit* u = unit_array.get(id);
    UnitAnimal* a = u ? u->as_animal() : nullptr;
    Seen& s = seen_[static_cast<std::size_t>(id)];
    if (!a) {
      // Clearing the slot keeps the next animal with this id from inheriting the old record.
      s = Seen{};
      continue;
    }
    // Another serial under the same id is another animal. Its last meal starts at the current
    // minute, so for one that never eats the report gives the minute it was first seen.
    if (s.serial != a->serial) s = Seen{a->serial, 0, -1, false, minutes, 0, 0, minutes, a->hungry_level, 0, {}, {}};
    follow(*a, s, minutes);
  }
}

void HungerWatch::follow(UnitAnimal& a, Seen& s, double minutes) {
  // A meal is seen as a fall in hunger, so this has to run before the new level is stored: 60 to
  // 45 counts, 45 to 46 does not.
  if (a.hungry_level < s.hunger) s.last_meal = minutes;
  s.hunger = a.hungry_level;
  if (a.riding_adult_id > 0) s.last_carrier = a.riding_adult_id;
  // Tries and tasks begin on a change of code, so a task followed at once by another of the same
  // code is recorded as one.
  if (a.task.code != s.code) {
    // A negative hunger_after marks a try still open. It is closed with the hunger and tile seen
    // on the first look at the next task.
    if (!s.tries.empty() && s.tries.back().hunger_after < 0.0f) {
      EatTry& t = s.tries.back();
      t.hunger_after = a.hungry_level;
      t.to_x = a.tile_x, t.to_z = a.tile_z;
    }
    // s.code still holds the task that just ended, which is why it is overwritten only at the end
    // of this block.
    pushed_off_ += eats(s.code) && steps_aside(a.task.code);
    if (eats(a.task.code)) {
      ++tries_;
      s.tries.push_back({minutes, a.task.code, "", a.hungry_level, -1.0f, 0, a.tile_x, a.tile_z});
      if (s.tries.size() > TRIES_KEPT) s.tries.pop_front();
    }
    if (a.task.code > 0) {
      s.tasks.push_back({minutes, a.task.code, a.hungry_level, ""});
      if (s.tasks.size() > TASKS_KEPT) s.tasks.pop_front();
    }
    s.code = a.task.code;
    // No real step is expected to equal -1, so a new task's first step is recorded even when the
    // old task stood at the same number.
    s.step = -1;
  }
  // A task that loops over its steps for long keeps its first ones.
  constexpr std::size_t STEPS_KEPT = 120;
  // The limit is on the text's length in characters, not on the number of steps: "17 18 19"
  // already takes 8.
  if (a.task.code > 0 && a.task.step != s.step && !s.tasks.empty() && s.tasks.back().steps.size() < STEPS_KEPT) {
    std::string& steps = s.tasks.back().steps;
    steps += (steps.empty() ? "" : " ") + std::to_string(a.task.step);
  }
  if (eats(a.task.code) && !s.tries.empty()) {
    EatTry& t = s.tries.back();
    if (a.task.step != s.step) t.steps += (t.steps.empty() ? "" : " ") + std::to_string(a.task.step);
    // Overwritten while a use point is held and left alone afterwards, so the try keeps the last
    // item it reserved.
    if (a.use_point_count > 0) t.item = a.use_points[0].item_id;
  }
  const bool dying = a.task.code == DIE_TOO_HUNGRY || a.task.code == DIE_TOO_THIRSTY;
  // What it did before it began to die.
  if (!dying && a.task.code > 0) {
    // Compared before the next line stores the new pair. Once the animal is dying neither is
    // touched, so report() still finds the last task and step before it.
    if (a.task.code != s.before_code || a.task.step != s.before_step) s.since = minutes;
    s.before_code = a.task.code, s.before_step = a.task.step;
  }
  s.step = a.task.step;
  // The flag stays set for as long as the record lives, which gives one report per animal although
  // the dying task lasts many ticks.
  if (dying && !s.dying) {
    s.dying = true;
    report(a, s, minutes);
  }
}

void HungerWatch::print_summary() const {
  std::printf("tries to eat %d, broken off by stepping aside %d\n", tries_, pushed_off_);
}

void HungerWatch::print_tasks(const char* whose, const Seen& s) const {
  std::printf("             %s last tasks (minute, hunger, steps):\n", whose);
  for (const TaskSeen& t : s.tasks)
    std::printf("               %6.0f %3.0f %s steps %s\n", t.begun, static_cast<double>(t.hunger), task_name(t.code),
                t.steps.c_str());
  if (s.tasks.empty()) std::printf("               none seen\n");
}

void HungerWatch::report(UnitAnimal& a, const Seen& s, double minutes) {
  Zoo* zoo = a.zoo();
  // Without a zoo or off the map the area is 0, and the report ends after the animal's own lines.
  const std::int16_t area = zoo && zoo->in_map(a.tile_x, a.tile_z) ? zoo->cell(a.tile_x, a.tile_z)->area_id() : 0;
  std::printf("  %s death at minute %.0f: u%d %s%s at %d,%d in exhibit %d, last meal at minute %.0f\n",
              a.task.code == DIE_TOO_HUNGRY ? "hunger" : "thirst", minutes, a.id, subspecies_code(a), a.is_baby() ? " (young)" : "", a.tile_x, a.tile_z, area,
              s.last_meal);
  std::printf("             before dying: %s step %d since minute %.0f; riding u%d, inside item #%d\n",
              s.before_code > 0 ? task_name(s.before_code) : "none", static_cast<int>(s.before_step), s.since,
              a.riding_adult_id, static_cast<int>(a.inside_item));
  for (const EatTry& t : s.tries)
    std::printf("             tried at minute %.0f %s steps %s hunger %.0f -> %.0f item #%d, from %d,%d to %d,%d\n",
                t.begun, task_name(t.code), t.steps.c_str(), static_cast<double>(t.hunger_before),
                static_cast<double>(t.hunger_after), t.item, t.from_x, t.from_z, t.to_x, t.to_z);
  if (s.tries.empty()) std::printf("             no try to eat seen\n");
  std::printf("             tasks begun last:");
  for (int i = 0; i < a.history_count; ++i)
    std::printf(" %s@%.0f", task_name(a.history[i].code), static_cast<double>(a.history[i].start_time));
  std::printf("\n");
  print_tasks("its", s);
  // A young set down just before it dies still names the adult it rode.
  const std::size_t carrier = static_cast<std::size_t>(s.last_carrier);
  // The carrier's record is read as it stands: a slot cleared since then prints as none seen, and
  // a carrier with a higher id has not been looked at yet this tick.
  if (s.last_carrier > 0 && carrier < seen_.size())
    print_tasks(("its last carrier u" + std::to_string(s.last_carrier) + "'s").c_str(), seen_[carrier]);
  if (!zoo || area == 0) return;
  // A missing cage drops only the herd line; food and keepers are found by area number.
  if (const Cage* cage = zoo->cage_array.get(area)) print_herd(*cage);
  print_food(a, *zoo, area);
  print_keepers(*zoo, area);
}
