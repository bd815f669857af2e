// The komodo dragon: its weather reactions and its seven tasks. Its lying
// and climbing are built-in orders that take it to the reserved point of
// the item, rest there for the task's argument and bring it down again.
#include <memory>
#include <vector>

#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_komodo_dragon.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

std::int32_t UnitKomodoDragon::handle_event(std::int32_t code, std::va_list args) {
  if (code != GO_EVENT_LIGHTNING && code != GO_EVENT_START_SNOW) return UnitAnimal::handle_event(code, args);
  return start_if_allowed(*this, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_WHILE_RAIN_OR_SNOW);
}

namespace {

using DragonTask = SpeciesTask<UnitKomodoDragon, &Unit::as_komodo_dragon>;
using DragonSingleOrder = SingleOrderTask<UnitKomodoDragon, &Unit::as_komodo_dragon>;

// The ground counts as dry from this height of the lowest corner under the
// footprint: looking around takes it as dry, lying down needs it higher.
constexpr float DRY_FROM = -16.0f;
// A broken item is not lain on.
constexpr float BROKEN = 100.0f;

// The lowest corner under the dragon's footprint; false without a zoo.
bool lowest_corner(UnitKomodoDragon& d, float& z) {
  const Zoo* zoo = d.zoo();
  if (!zoo) return false;
  z = zoo->min_corner_z(d.tile_x, d.tile_z, d.tile_x2(), d.tile_z2());
  return true;
}

// 185, one step: on dry ground it looks around as long as the argument
// says; the task ends with success whatever the look gave.
class LookAround : public DragonTask {
 public:
  LookAround() : DragonTask("UNIT_TASK_KOMODO_DRAGON_LOOK_AROUND", 621, 621) {}
  void on_update(UnitKomodoDragon& d) override {
    float z = 0.0f;
    if (lowest_corner(d, z) && z >= DRY_FROM)
      order(d, "ORDER_KOMO_DRAGON_LOOK_AROUND", 0, 0, 0, static_cast<std::int16_t>(d.task.argument));
    else
      d.step_done(0);
  }
  void on_step_done(UnitKomodoDragon& d, std::int16_t) override { d.finish_task(1); }
};

// 188, steps 628-630: it lies down only where the ground stands above the
// water line (-16 itself is too wet to lie on).
class LieDown : public DragonTask {
 public:
  LieDown() : DragonTask("UNIT_TASK_KOMODO_DRAGON_LIE_DOWN", 628, 630) {}
  void on_update(UnitKomodoDragon& d) override {
    if (d.task.step != 629) return;
    float z = 0.0f;
    if (lowest_corner(d, z) && z > DRY_FROM)
      order(d, "UNIT_ORDER_KDRAGON_LIE", 0, 0, 0, static_cast<std::int16_t>(d.task.argument));
    else
      d.step_done(0);
  }
};

struct Place {
  const char* task;
  std::int32_t first;  // start; first + 1 chooses and orders; first + 2 finishes
  std::int16_t kind;
  const char* use_point;
  const char* order;
};

// The unbroken items of the kind standing in the dragon's cage, in the
// order the zoo's main list gives them over the cage's rectangle.
std::vector<Item*> sound_items_of_cage(UnitKomodoDragon& d, std::int16_t kind) {
  std::vector<Item*> found;
  for (Item* item : cage_items_of_kind(d, kind, true))
    if (item->damage < BROKEN) found.push_back(item);
  return found;
}

// 186, 187, 189, 190: the nearest suitable item of the cage, its point
// reserved and the order sent to its tile. No cage or no item: the middle
// step fails and the task ends through its last step.
class PlaceTask : public DragonTask {
 public:
  explicit PlaceTask(const Place& place)
      : DragonTask(place.task, place.first, place.first + 2), place_(place) {}
  void on_update(UnitKomodoDragon& d) override {
    if (d.task.step != first() + 1) return;
    Item* item =
        d.cage() ? reserve_nearest_item(d, sound_items_of_cage(d, place_.kind), place_.use_point) : nullptr;
    if (item)
      order(d, place_.order, item->x1, item->z1, item->item_id, static_cast<std::int16_t>(d.task.argument));
    else
      d.step_done(0);
  }
  void on_end(UnitKomodoDragon& d) override { d.release_use_points(); }

 private:
  Place place_;
};

// clang-format off
constexpr Place PLACES[] = {
    {"UNIT_TASK_KOMODO_DRAGON_LIE_ON_SUNBATHING_ROCK", 622, 141, "USE_SUNBROCK_KDRAGON_START", "UNIT_ORDER_KDRAGON_CLIMB_SB_ROCK"},
    {"UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG", 625, 147, "KDRAGON_LIE_HOLLOW_LOG", "UNIT_ORDER_KDRAGON_CLIMB_HOLLOW_LOG"},
    {"UNIT_TASK_KOMODO_DRAGON_LIE_HEAD_ON_ROCK", 631, 36, "KDRAGON_HEAD_ON_LOG", "UNIT_ORDER_KDRAGON_HEAD_ON_ROCK"},
    {"UNIT_TASK_KOMODO_DRAGON_CLIMB_ON_ROCK", 634, 32, "KDRAGON_CLIMB_ROCK", "UNIT_ORDER_KDRAGON_CLIMB_ROCK"},
};
// clang-format on

void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

}  // namespace

void register_komodo_dragon_tasks() {
  add(UNIT_TASK_KOMODO_DRAGON_IDLE_SPECIAL,
      std::make_unique<DragonSingleOrder>("UNIT_TASK_KOMODO_DRAGON_IDLE_SPECIAL", 620,
                                          "ORDER_KOMODO_DRAGON_IDLE_SP", no_loops));
  add(UNIT_TASK_KOMODO_DRAGON_LOOK_AROUND, std::make_unique<LookAround>());
  add(UNIT_TASK_KOMODO_DRAGON_LIE_ON_SUNBATHING_ROCK, std::make_unique<PlaceTask>(PLACES[0]));
  add(UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG, std::make_unique<PlaceTask>(PLACES[1]));
  add(UNIT_TASK_KOMODO_DRAGON_LIE_DOWN, std::make_unique<LieDown>());
  add(UNIT_TASK_KOMODO_DRAGON_LIE_HEAD_ON_ROCK, std::make_unique<PlaceTask>(PLACES[2]));
  add(UNIT_TASK_KOMODO_DRAGON_CLIMB_ON_ROCK, std::make_unique<PlaceTask>(PLACES[3]));
}
