// The crocodile's three tasks: eating what it carried to a dry place, the
// fight of two, and rising or sinking.
#include <memory>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_crocodile.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/tile_search.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_sub_events.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using CrocodileTask = SpeciesTask<UnitCrocodile, &Unit::as_crocodile>;

constexpr std::int16_t KIND_MOUTHFUL = 178;
constexpr std::int16_t COND_SWIM = 21;

// 83, steps 297-302: 298 finds food and picks it up, 299 carries it to a
// dry tile, 300 eats, 301 walks around after a search without food.
class Eat : public CrocodileTask {
 public:
  Eat() : CrocodileTask("UNIT_TASK_CROCODILE_EAT", 297, 302, true) {}
  void on_update(UnitCrocodile& c) override {
    switch (c.task.step) {
      case 298: find_food(c); break;
      case 299: carry_away(c); break;
      case 300: order(c, "ORDER_CROCO_EAT", 0, 0, 0, static_cast<std::int16_t>(util.random_range(2, 4))); break;
      case 301: animal_task::sub_task(c, UNIT_TASK_ANIMAL_WALK_AROUND, 0); break;
      default: break;
    }
  }
  void on_step_done(UnitCrocodile& c, std::int16_t result) override {
    std::int32_t& step = c.task.step;
    switch (step) {
      case 297: if (result) step = 298; break;
      case 298:
        if (result) picked_up(c), step = 299;
        else step = util.random_float_range(0.0f, 100.0f) > unit_constants.unit.fwalkcha ? 302 : 301;
        break;
      case 299:
        if (!result) c.drop_carried_items(false);
        step = 300;
        break;
      case 300:
        if (result) {
          c.hungry_level = 0.0f;
          c.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
        }
        step = 302;
        break;
      case 301: step = 302; break;
      case 302: if (result) c.finish_task(1); break;
      default: break;
    }
  }
  void on_end(UnitCrocodile& c) override {
    c.release_use_points();
    c.drop_carried_items(false);
  }

 private:
  static void find_food(UnitCrocodile& c) {
    const Subspecies* s = c.subspecies_record();
    const auto candidates = s ? needs_step::food_candidates(c, *s, "USE_ANIMAL_EAT") : std::vector<needs_step::PointCandidate>{};
    if (candidates.empty()) {
      c.step_done(0);
      return;
    }
    const needs_step::PointCandidate& pick = needs_step::draw_by_weight(candidates);
    needs_step::reserve(c, pick);
    order(c, "ORDER_CROCO_PICK_UP_FOOD", pick.item->x1, pick.item->z1, pick.item->item_id, 0);
  }
  // The meal's portion goes now; the hunger only when it has eaten.
  static void picked_up(UnitCrocodile& c) {
    if (c.use_point_count > 0) {
      const UsePointReservation r = c.use_points[0];
      if (Item* item = item_array.get(r.item_id)) {
        c.release_use_point(*item);
        eat_food_portion(c, *item, r.use_point);
      }
    }
    if (const ItemType* mouthful = item_res.random_of_kind(KIND_MOUTHFUL))
      c.carry_new_item(mouthful->id, CarryItem::BOX01, true, Vector{}, Vector{});
  }
  static void carry_away(UnitCrocodile& c) {
    TileSearch dry;
    dry.from_unit(c);
    dry.x = dry.z = -1;
    dry.water = 1;
    animal_task::move_to_found_tile(c, dry);
  }
};

// 84, steps 303-306, on both: the one that linked the pair plays the first
// fight order, whichever of the two issues them.
class Fight : public CrocodileTask {
 public:
  Fight() : CrocodileTask("UNIT_TASK_CROCODILE_FIGHT_WITH_OTHER", 303, 306, true) {}
  void on_update(UnitCrocodile& c) override {
    if (c.task.step == 304) {
      if (Unit* other = partner_at(c, 304)) c.link_pair(*other, 0, c.size, 0, 0);
    } else if (c.task.step == 305) {
      if (Unit* other = partner_at(c, 305)) fight(c, *other);
    }
  }
  // The walk to the other ends 1 for the linking one, 2 for the linked.
  void on_step_done(UnitCrocodile& c, std::int16_t result) override {
    if (c.task.step == 304 && result) c.task.argument = result;
    CrocodileTask::on_step_done(c, result);
  }

 private:
  static void fight(UnitCrocodile& c, Unit& other) {
    const auto n = static_cast<std::int16_t>(util.random_range(1, 3));
    const bool linked_it = c.task.argument == 1;
    c.issue_order(linked_it ? "ORDER_CROCO_FIGHT_WITH_OTHER1" : "ORDER_CROCO_FIGHT_WITH_OTHER2", 0, 0, 0, n,
                  static_cast<std::int16_t>(other.id));
    other.issue_order(linked_it ? "ORDER_CROCO_FIGHT_WITH_OTHER2" : "ORDER_CROCO_FIGHT_WITH_OTHER1", 0, 0, 0, n,
                      static_cast<std::int16_t>(c.id));
  }
};

// 85, steps 307-309: 308 moves it by the frame's time until it reaches the
// bottom or the surface; out of the water (or carrying food) it fails.
class FloatOrSink : public CrocodileTask {
 public:
  FloatOrSink() : CrocodileTask("UNIT_TASK_CROCODILE_FLOAT_OR_SINK", 307, 309, true) {}
  void on_update(UnitCrocodile& c) override {
    if (c.task.step != 308) return;
    if (c.animation_condition() != COND_SWIM) {
      c.step_done(0);
      return;
    }
    const float move = static_cast<float>(app.game_elapsed_ms) * UnitCrocodile::RISE_SPEED;
    if (c.floating) sink(c, move);
    else rise(c, move);
  }

 private:
  static void sink(UnitCrocodile& c, float move) {
    c.y -= move;
    const Zoo* zoo = c.zoo();
    const float ground = zoo ? zoo->ground_height(c.x, c.z) : c.y;
    if (c.y >= ground) return;
    c.y = ground;
    c.floating = 0;
    c.step_done(1);
  }
  static void rise(UnitCrocodile& c, float move) {
    c.y += move;
    if (c.y <= UnitCrocodile::SURFACE_HEIGHT) return;
    c.y = UnitCrocodile::SURFACE_HEIGHT;
    c.floating = 1;
    c.step_done(1);
  }
};

}  // namespace

void register_crocodile_tasks() {
  task_types.replace(UNIT_TASK_CROCODILE_EAT, std::make_unique<Eat>());
  task_types.replace(UNIT_TASK_CROCODILE_FIGHT_WITH_OTHER, std::make_unique<Fight>());
  task_types.replace(UNIT_TASK_CROCODILE_FLOAT_OR_SINK, std::make_unique<FloatOrSink>());
}
