// The leopard eats where its food lies when it is alone; with a cage-mate
// near by it picks the food up and carries it to a free spot of its cage
// first. Its food is drawn by weight from the liked food of its cage.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_leopard.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/task_type.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

constexpr const char* EAT_POINT = "USE_ANIMAL_EAT";
constexpr std::int32_t HUNGER_PER_LOOP = 10, COMPANY_GAP = 5, SPOT_TRIES = 100;

std::int16_t hunger_loops(const UnitLeopard& l) {
  return static_cast<std::int16_t>(static_cast<std::int32_t>(l.hungry_level) / HUNGER_PER_LOOP);
}

// The item of its reserved point; null when it holds none or it is gone.
Item* reserved_item(UnitLeopard& l) {
  if (l.use_point_count <= 0 || item_array.is_free(l.use_points[0].item_id)) return nullptr;
  return item_array.get(l.use_points[0].item_id);
}

// Another animal of its cage stands within COMPANY_GAP tiles.
bool has_company(UnitLeopard& l, Cage& cage) {
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n) {
    const UnitAnimal* other = cage.animal(n);
    if (!other || other == &l) continue;
    if (Util::rect_gap(l.tile_x, l.tile_z, l.tile_x2(), l.tile_z2(), other->tile_x, other->tile_z, other->tile_x2(),
                       other->tile_z2()) <= COMPANY_GAP)
      return true;
  }
  return false;
}

void fed(UnitLeopard& l) {
  l.hungry_level = 0.0f;
  l.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
}

// "UNIT_TASK_LEOPARD_EAT", 640-646.
class EatTask : public SpeciesTask<UnitLeopard, &Unit::as_leopard> {
 public:
  EatTask() : SpeciesTask("UNIT_TASK_LEOPARD_EAT", STEP_LEOPARD_EAT_START, STEP_LEOPARD_EAT_DONE) {}

 protected:
  void on_update(UnitLeopard& l) override {
    switch (l.task.step) {
      case STEP_LEOPARD_EAT_CHOOSE: choose_food(l); break;
      case STEP_LEOPARD_EAT_DECIDE: l.step_done(1); break;
      case STEP_LEOPARD_EAT_PICK_UP: at_food(l, "ORDER_LEOPARD_PICK_UP_FOOD", 0); break;
      case STEP_LEOPARD_EAT_CARRY: carry_away(l); break;
      case STEP_LEOPARD_EAT_HERE: at_food(l, "ORDER_EAT", hunger_loops(l)); break;
      default: break;
    }
  }
  void on_step_done(UnitLeopard& l, std::int16_t result) override {
    std::int32_t& step = l.task.step;
    if (step == STEP_LEOPARD_EAT_START) l.carrying_food = 0;
    if (!result) {
      SpeciesTask::on_step_done(l, result);
      return;
    }
    switch (step) {
      case STEP_LEOPARD_EAT_DECIDE: step = where_to_eat(l); break;
      case STEP_LEOPARD_EAT_PICK_UP:
        take_portion(l);
        l.carrying_food = 1;
        step = STEP_LEOPARD_EAT_CARRY;
        break;
      case STEP_LEOPARD_EAT_CARRY:
        l.carrying_food = 0;
        fed(l);
        step = STEP_LEOPARD_EAT_DONE;
        break;
      case STEP_LEOPARD_EAT_HERE:
        take_portion(l);
        fed(l);
        step = STEP_LEOPARD_EAT_DONE;
        break;
      default: SpeciesTask::on_step_done(l, result); break;
    }
  }
  // What it held is let go, so its mouth is empty again.
  void on_end(UnitLeopard& l) override {
    l.release_use_points();
    l.drop_carried_items(false);
    l.carrying_food = 0;
  }

 private:
  static void choose_food(UnitLeopard& l) {
    const std::vector<needs_step::PointCandidate> candidates = liked_food(l, EAT_POINT);
    const needs_step::PointCandidate* pick = draw_food(candidates);
    if (!pick) {
      l.step_done(0);
      return;
    }
    needs_step::reserve(l, *pick);
    const auto loops = static_cast<std::int16_t>(util.random_range(2, 4));
    order(l, "ORDER_LOOK_AROUND", pick->item->x1, pick->item->z1, pick->item->item_id, loops);
  }
  static std::int32_t where_to_eat(UnitLeopard& l) {
    Zoo* zoo = l.zoo();
    if (!zoo || !zoo->in_map(l.tile_x, l.tile_z) || zoo->cell(l.tile_x, l.tile_z)->area_id() == 0)
      return STEP_LEOPARD_EAT_DONE;
    Cage* cage = l.cage();
    return cage && has_company(l, *cage) ? STEP_LEOPARD_EAT_PICK_UP : STEP_LEOPARD_EAT_HERE;
  }
  static void at_food(UnitLeopard& l, const char* order_name, std::int16_t loops) {
    Item* item = reserved_item(l);
    if (item) order(l, order_name, item->x1, item->z1, item->item_id, loops);
    else l.step_done(0);
  }
  // A free spot of its cage, d wide and 3 x size - d deep.
  static void carry_away(UnitLeopard& l) {
    Cage* cage = l.cage();
    if (!cage) {
      l.step_done(0);
      return;
    }
    const auto d = static_cast<std::int16_t>(l.size * util.random_range(1, 2));
    TileSearch spot;
    spot.from_unit(l);
    spot.x = spot.z = -1;
    spot.size_x = d;
    spot.size_z = static_cast<std::int16_t>(3 * l.size - d);
    spot.area = cage->area_id;
    spot.random = 1;
    spot.tries = SPOT_TRIES;
    std::int16_t x = 0, z = 0;
    if (l.find_free_tile(x, z, &spot)) order(l, "ORDER_LEOPARD_RELEASE_FOOD", x, z, 0, hunger_loops(l));
    else l.step_done(0);
  }
};

}  // namespace

void register_leopard_eat_task() { task_types.replace(UNIT_TASK_LEOPARD_EAT, std::make_unique<EatTask>()); }
