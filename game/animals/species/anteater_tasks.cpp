// The anteater's tasks: climbing rocks and using scratching posts in its
// cage, a mother licking her baby, taking it onto her back and putting it
// down again.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/baby_carry.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_anteater.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

using species_step::order;
using AnteaterTask = SpeciesTask<UnitAnteater, &Unit::as_anteater>;

// Items of the kind on the cells of the anteater's cage, from the item
// list the kind's record names; none outside every cage.
std::vector<Item*> cage_items(UnitAnteater& a, std::int16_t kind) {
  std::vector<Item*> found;
  Zoo* zoo = a.zoo();
  Cage* cage = a.cage();
  if (!zoo || !cage) return found;
  std::vector<Item*> area;
  zoo->items_in_area(area, cage->x1, cage->y1, cage->x2, cage->y2,
                     (item_res.kind_info(kind).flags & ITEM_KIND_LIST) != 0);
  for (Item* item : area)
    if (item && item->type_codes().kind == kind && zoo->in_map(item->x1, item->z1) &&
        zoo->cell(item->x1, item->z1)->area_id() == cage->area_id)
      found.push_back(item);
  return found;
}

// "UNIT_TASK_ANTEATER_CLIMB_ROCK" (111-113) and
// "UNIT_TASK_ANTEATER_USE_SCRATCHING_POST" (114-116): an item of its cage.
class CageItemTask : public AnteaterTask {
 public:
  CageItemTask(const char* name, std::int32_t first, std::int16_t kind, const char* use_point, const char* order_name)
      : AnteaterTask(name, first, first + 2, true), kind_(kind), use_point_(use_point), order_(order_name) {}

 protected:
  void on_update(UnitAnteater& a) override { species_step::use_random_item(a, cage_items(a, kind_), use_point_, order_); }
  void on_end(UnitAnteater& a) override { a.release_use_points(); }

 private:
  std::int16_t kind_;
  const char* use_point_;
  const char* order_;
};

// "UNIT_TASK_ANTEATER_LICK_CHILD_ADULT" (117-120): the mother joins her baby
// and licks it 5 to 10 times.
class LickChildAdultTask : public AnteaterTask {
 public:
  LickChildAdultTask() : AnteaterTask("UNIT_TASK_ANTEATER_LICK_CHILD_ADULT", 117, 120, true) {}

 protected:
  void on_update(UnitAnteater& a) override {
    if (a.task.step == 118) {
      species_step::join(a, 122, a.size, 1);
      return;
    }
    Unit* baby = species_step::partner_at(a, 123);
    if (!baby) return;
    const auto n = static_cast<std::int16_t>(util.random_range(5, 10));
    order(a, "ORDER_ANTEATER_LICK_CHILD_ADULT", 0, 0, 0, n);
    order(*baby, "ORDER_ANTEATER_LICK_CHILD_BABY", 0, 0, 0, n, static_cast<std::int16_t>(a.id));
  }
};

// The baby's side of a pair task: it stays while the mother is paired
// with it, and fails once she is not.
class BabySideTask : public AnteaterTask {
 public:
  BabySideTask(const char* name, std::int32_t first) : AnteaterTask(name, first, first + 3, true) {}

 protected:
  void on_update(UnitAnteater& a) override {
    if (!species_step::valid_partner(a)) a.step_done(0);
  }
};

// "UNIT_TASK_ANTEATER_LOAD_CHILD_ADULT" (125-128): the mother stands in
// front of her baby, takes it up and hangs it on her back.
class LoadChildAdultTask : public AnteaterTask {
 public:
  LoadChildAdultTask() : AnteaterTask("UNIT_TASK_ANTEATER_LOAD_CHILD_ADULT", 125, 128, true) {}

 protected:
  void on_update(UnitAnteater& a) override {
    if (a.task.step == 126) {
      Unit* baby = species_step::partner_at(a, 130);
      if (baby) a.link_pair(*baby, 0, static_cast<std::int16_t>(-baby->size), 0, 0);
      return;
    }
    Unit* partner = species_step::valid_partner(a);
    UnitAnteater* baby = partner ? partner->as_anteater() : nullptr;
    if (!baby) {
      a.step_done(0);
      return;
    }
    if (baby->task.step != 131) return;
    baby_carry::take_up(a, *baby);
    order(a, "ORDER_ANTEATER_LOAD_CHILD_ADULT");
    order(*baby, "ORDER_ANTEATER_LOAD_CHILD_BABY", 0, 0, 0, static_cast<std::int16_t>(a.id));
  }
  void on_step_done(UnitAnteater& a, std::int16_t result) override {
    if (a.task.step == 127 && result) {
      Unit* partner = a.partner_id > 0 && !unit_array.is_free(a.partner_id) ? unit_array.get(a.partner_id) : nullptr;
      if (UnitAnteater* baby = partner ? partner->as_anteater() : nullptr)
        baby_carry::attach(*baby, a, ATTACH_BONE, Vector{8.338f, -1.361f, 33.687f}, Vector{});
    }
    AnteaterTask::on_step_done(a, result);
  }

 private:
  static constexpr std::int32_t ATTACH_BONE = 7;  // "bip01"
};

// Beside the mother on `side`, an even compass direction; false for an odd one.
bool unload_place(const Unit& adult, std::uint8_t side, std::int16_t s, std::int16_t& x, std::int16_t& z,
                  std::uint8_t& facing) {
  const std::int16_t ax = adult.tile_x, az = adult.tile_z, x2 = adult.tile_x2(), z2 = adult.tile_z2();
  switch (side) {
    case 0: x = ax, z = static_cast<std::int16_t>(az - s), facing = 4; return true;
    case 2: x = static_cast<std::int16_t>(x2 + 1), z = az, facing = 6; return true;
    case 4: x = static_cast<std::int16_t>(x2 - s + 1), z = static_cast<std::int16_t>(z2 + 1), facing = 0; return true;
    case 6: x = static_cast<std::int16_t>(ax - s), z = static_cast<std::int16_t>(az + 1), facing = 2; return true;
    default: return false;
  }
}

// "UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT" (133-136): turned to a side with
// room, the mother puts her baby down there (baby_carry.h: with room on no
// side she walks on and tries again).
class UnloadChildAdultTask : public AnteaterTask {
 public:
  UnloadChildAdultTask() : AnteaterTask("UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT", 133, 136, true) {}

 protected:
  void on_update(UnitAnteater& a) override {
    if (a.task.step == 134) {
      baby_carry::turn_to_room(a, unload_place);
      return;
    }
    std::int16_t x = 0, z = 0;
    std::uint8_t facing = 0;
    UnitAnimal* baby = baby_carry::young_to_set_down(a, unload_place, x, z, facing);
    if (!baby) return;
    baby_carry::put_down(a, *baby, x, z, facing, false);
    baby->start_task(UNIT_TASK_ANTEATER_UNLOAD_CHILD_BABY, 0);
    order(a, "ORDER_ANTEATER_UNLOAD_CHILD_AD");
    order(*baby, "ORDER_ANTEATER_UNLOAD_CHILD_BB", 0, 0, 0, static_cast<std::int16_t>(a.id));
  }
  void on_step_done(UnitAnteater& a, std::int16_t result) override {
    if (!baby_carry::turn_again_after_walk(a, 135)) AnteaterTask::on_step_done(a, result);
  }
};

// "UNIT_TASK_ANTEATER_UNLOAD_CHILD_BABY" (137): the baby's side of
// unloading, ended by its order.
class UnloadChildBabyTask : public AnteaterTask {
 public:
  UnloadChildBabyTask() : AnteaterTask("UNIT_TASK_ANTEATER_UNLOAD_CHILD_BABY", 137, 137, true) {}

 protected:
  void on_update(UnitAnteater& /*a*/) override {}
  void on_step_done(UnitAnteater& a, std::int16_t result) override { a.finish_task(result ? 1 : 0); }
};

}  // namespace

void register_anteater_tasks() {
  task_types.replace(UNIT_TASK_ANTEATER_CLIMB_ROCK,
                     std::make_unique<CageItemTask>("UNIT_TASK_ANTEATER_CLIMB_ROCK", 111, UnitAnteater::ROCK_KIND,
                                                    "CLIMB_ROCK_ANTEATER", "ORDER_ANTEATER_CLIMB_ROCK"));
  task_types.replace(UNIT_TASK_ANTEATER_USE_SCRATCHING_POST,
                     std::make_unique<CageItemTask>("UNIT_TASK_ANTEATER_USE_SCRATCHING_POST", 114,
                                                    UnitAnteater::SCRATCHING_POST_KIND, "USE_SCRATCHP_ANTEATER",
                                                    "ORDER_ANTEATER_USE_SCPOST"));
  task_types.replace(UNIT_TASK_ANTEATER_LICK_CHILD_ADULT, std::make_unique<LickChildAdultTask>());
  task_types.replace(UNIT_TASK_ANTEATER_LICK_CHILD_BABY,
                     std::make_unique<BabySideTask>("UNIT_TASK_ANTEATER_LICK_CHILD_BABY", 121));
  task_types.replace(UNIT_TASK_ANTEATER_LOAD_CHILD_ADULT, std::make_unique<LoadChildAdultTask>());
  task_types.replace(UNIT_TASK_ANTEATER_LOAD_CHILD_BABY,
                     std::make_unique<BabySideTask>("UNIT_TASK_ANTEATER_LOAD_CHILD_BABY", 129));
  task_types.replace(UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT, std::make_unique<UnloadChildAdultTask>());
  task_types.replace(UNIT_TASK_ANTEATER_UNLOAD_CHILD_BABY, std::make_unique<UnloadChildBabyTask>());
}
