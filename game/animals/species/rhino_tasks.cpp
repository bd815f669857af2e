// The rhino: lying idle and stomping, browsing the zoo's leaf plants, the
// charge at a visitor it meets, and the registration of its fifteen task
// kinds.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/rhino_task.h"
#include "game/animals/species/species_machine.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/units/unit_array.h"

using namespace species_step;

namespace {

constexpr std::int16_t KIND_LEAF_PLANT = 22;

using RhinoOneOrderTask = OneOrderTask<UnitRhino, &Unit::as_rhino>;

// 298, steps 970-972: a free browsing place on any leaf plant of the zoo;
// a meal that ends well leaves it not hungry at all, a failed one as
// hungry as before.
class EatLeaf : public RhinoTask {
 public:
  EatLeaf() : RhinoTask("UNIT_TASK_RHINO_EAT_LEAF", 970, 972) {}
  void on_update(UnitRhino& r) override {
    if (r.task.step != 971) return;
    const std::vector<Item*> plants = main_list_items(r, -1, KIND_LEAF_PLANT, ItemPlace::ANYWHERE);
    Item* plant = reserve_random_item(r, plants, "USE_EATLEAF_RHINO");
    if (!plant) {
      r.step_done(0);
      return;
    }
    // Drawn after the plant: the draws keep the order of the choice.
    const auto mouthfuls = static_cast<std::int16_t>(util.random_range(2, 4));
    order(r, "ORDER_RHINO_EAT_LEAF", plant->x1, plant->z1, plant->item_id, mouthfuls);
  }
  void on_step_done(UnitRhino& r, std::int16_t result) override {
    if (result && r.task.step == 971) {
      give_back_first_place(r);
      r.hungry_level = 0.0f;
      r.task.step = 972;
      return;
    }
    RhinoTask::on_step_done(r, result);
  }
  void on_end(UnitRhino& r) override { r.release_use_points(); }

 private:
  static void give_back_first_place(UnitRhino& r) {
    if (r.use_point_count <= 0) return;
    const std::int32_t id = r.use_points[0].item_id;
    if (item_array.is_free(id)) return;
    if (Item* plant = item_array.get(id)) r.release_use_point(*plant);
  }
};

// 300, steps 976-978: a run at the visitor the encounter named, to a free
// tile of dry ground next to it. The visitor need not name the rhino back;
// one that has gone (left the zoo) leaves nothing to run at.
class Charge : public RhinoTask {
 public:
  Charge() : RhinoTask("UNIT_TASK_RHINO_CHARGE", 976, 978) {}
  void on_update(UnitRhino& r) override {
    if (r.task.step != 977) return;
    Unit* visitor = r.partner_id > 0 && !unit_array.is_free(r.partner_id) ? unit_array.get(r.partner_id) : nullptr;
    if (!visitor || !visitor->as_visitor()) {
      r.step_done(0);
      return;
    }
    TileSearch search;
    search.from_unit(r);
    search.x = visitor->tile_x;
    search.z = visitor->tile_z;
    search.water = 1;
    animal_task::move_to_found_tile(r, search);
  }
};

void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

}  // namespace

void register_rhino_tasks() {
  add(UNIT_TASK_RHINO_IDLE_LIE,
      std::make_unique<RhinoOneOrderTask>("UNIT_TASK_RHINO_IDLE_LIE", 956, "ORDER_RHINO_IDLE_LIE", argument_loops));
  add(UNIT_TASK_RHINO_STOMP_GROUND, std::make_unique<RhinoOneOrderTask>("UNIT_TASK_RHINO_STOMP_GROUND", 994,
                                                                        "ORDER_RHINO_STOMP_GROUND", random_loops<5, 10>));
  add(UNIT_TASK_RHINO_EAT_LEAF, std::make_unique<EatLeaf>());
  add(UNIT_TASK_RHINO_CHARGE, std::make_unique<Charge>());
  register_rhino_ground_tasks();
  register_rhino_pair_tasks();
  register_rhino_toy_tasks();
}
