// What a gorilla that has left every exhibit gets up to: it robs the
// nearest banana stall and throws the bananas, wrecks a visitor facility
// near it, or climbs aboard a touring train or boat ride. Inside an exhibit
// each of these fails at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/flow/firm.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/units/task_type.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using GorillaTask = SpeciesTask<UnitGorilla, &Unit::as_gorilla>;

constexpr std::int16_t KIND_BANANA_STALL = 96;
constexpr std::int32_t BANANA_REACH = 80, DAMAGE_REACH = 20;
constexpr float DAMAGE_LIMIT = 60.0f, DAMAGE_DONE = 40.0f;
constexpr int MESSAGE_BANANAS_STOLEN = 55, MESSAGE_ITEM_WRECKED = 56;

// Outside every exhibit, in a zoo; the step failed otherwise.
Zoo* outside_zoo(UnitGorilla& g) {
  Zoo* zoo = g.cage() ? nullptr : g.zoo();
  if (!zoo) g.step_done(0);
  return zoo;
}

std::int32_t gap_to(const Unit& u, const Item& item) {
  return Util::rect_gap(item.x1, item.z1, item.x2, item.z2, u.tile_x, u.tile_z, u.tile_x2(), u.tile_z2());
}

// The item of the first use point it holds; null for none.
Item* first_reserved(const Unit& u) {
  return u.use_point_count > 0 ? item_array.get(u.use_points[0].item_id) : nullptr;
}

std::int32_t firm_of(Item& item) {
  Zoo* zoo = item.zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  return firm ? firm->id() : 0;
}

// "UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA", 482 to 485.
class StealBananaTask : public GorillaTask {
 public:
  StealBananaTask() : GorillaTask("UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA", 482, 485, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    if (g.task.step == 483) {
      steal(g);
    } else if (g.task.step == 484) {
      if (outside_zoo(g)) order(g, "ORDER_GORILLA_THROW_BANANA");
    }
  }
  void on_step_done(UnitGorilla& g, std::int16_t result) override {
    if (g.task.step == 483) {
      if (result) tell_theft(g);
      g.release_use_points();
      g.task.step = result ? 484 : 485;
    } else if (g.task.step == 484) {
      g.drop_carried_items(true);
      g.task.step = 485;
    } else {
      GorillaTask::on_step_done(g, result);
    }
  }
  void on_end(UnitGorilla& g) override {
    g.drop_carried_items(true);
    g.release_use_points();
  }

 private:
  // The nearest stall within reach with a free place for it inside the
  // zoo; of two at one distance, the first from the list's end.
  static void steal(UnitGorilla& g) {
    Zoo* zoo = outside_zoo(g);
    if (!zoo) return;
    Item* best = nullptr;
    std::int16_t best_point = 0, best_position = 0;
    std::int32_t best_gap = 0;
    for (std::int32_t n = zoo->item_count(true); n >= 1; --n) {
      Item* item = zoo->item(n, true);
      if (!item || item->type_codes().kind != KIND_BANANA_STALL) continue;
      const std::int32_t gap = gap_to(g, *item);
      if (gap > BANANA_REACH || (best && gap >= best_gap)) continue;
      std::int16_t point = 0, position = 0;
      if (!g.find_use_point(*item, &point, &position, "GORILLA_STEAL_BANANA")) continue;
      const ItemPart p = item->item_type().placed_part(point, position, item->x1, item->z1, item->direction);
      if (!g.fits_in_area(p.x, p.z, p.last_x(), p.last_y(), false)) continue;
      best = item, best_point = point, best_position = position, best_gap = gap;
    }
    if (!best) {
      g.step_done(0);
      return;
    }
    g.reserve_use_point(*best, best_point, best_position);
    order(g, "ORDER_GORILLA_STEAL_BANANA", best->x1, best->z1, best->item_id);
  }
  static void tell_theft(UnitGorilla& g) {
    Item* stall = first_reserved(g);
    if (!stall) return;
    const std::string name = g.display_name();
    post_message_to(MESSAGE_BANANAS_STOLEN, g.id, firm_of(*stall), {name.c_str(), stall->display_name()});
  }
};

// "UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM", 498 to 500: a visitor facility
// outside the exhibits, near it and not already half broken, takes 40
// damage.
class DamageVisitorItemTask : public GorillaTask {
 public:
  DamageVisitorItemTask() : GorillaTask("UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM", 498, 500, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    Zoo* zoo = outside_zoo(g);
    if (!zoo) return;
    std::vector<Item*> near;
    for (std::int32_t n = 1; n <= zoo->interactive_item_count(); ++n) {
      Item* item = zoo->item_of_list6(n);
      if (!item || item->damage > DAMAGE_LIMIT || !zoo->in_map(item->x1, item->z1)) continue;
      if (zoo->cell(item->x1, item->z1)->area_id() != 0 || gap_to(g, *item) > DAMAGE_REACH) continue;
      near.push_back(item);
    }
    // The rules start the task with argument 0: the order's parameter.
    use_random_item(g, near, "USE_GORILLA_DAMAGE", "ORDER_GORILLA_DAMAGE_VITEM");
  }
  void on_step_done(UnitGorilla& g, std::int16_t result) override {
    if (g.task.step != 499) {
      GorillaTask::on_step_done(g, result);
      return;
    }
    if (Item* item = result ? first_reserved(g) : nullptr) {
      item->set_damage(item->damage + DAMAGE_DONE);
      post_message_to(MESSAGE_ITEM_WRECKED, g.id, firm_of(*item), {g.display_name()});
    }
    g.release_use_points();
    g.task.step = 500;
  }
  void on_end(UnitGorilla& g) override { g.release_use_points(); }
};

// "UNIT_TASK_GORILLA_USE_TOURING_TRAIN" (492 to 494) and "..._BOAT" (495 to
// 497): one of the open rides at random rides it as the visitors do.
class TouringRideTask : public GorillaTask {
 public:
  TouringRideTask(const char* name, std::int32_t first, bool boat)
      : GorillaTask(name, first, first + 2, true), boat_(boat) {}

 protected:
  void on_update(UnitGorilla& g) override {
    Zoo* zoo = outside_zoo(g);
    if (!zoo) return;
    std::vector<std::int32_t> open;  // item ids, the last ride first
    const std::int32_t count = boat_ ? zoo->boat_station_count() : zoo->train_station_count();
    for (std::int32_t n = count; n >= 1; --n) {
      if (boat_) {
        if (ItemBoatRide* ride = zoo->boat_ride(n); ride && ride->is_open()) open.push_back(ride->item_id);
      } else if (ItemTrainStation* station = zoo->train_station(n); station && station->is_open()) {
        open.push_back(station->item_id);
      }
    }
    if (open.empty()) {
      g.step_done(0);
      return;
    }
    const std::int32_t r = util.random_range(1, static_cast<std::int32_t>(open.size()));
    animal_task::sub_task(g, boat_ ? UNIT_TASK_USE_TOURING_BOAT : UNIT_TASK_USE_TOURING_TRAIN, open[r - 1]);
  }
  // Whatever the ride's result, the task ends well.
  void on_step_done(UnitGorilla& g, std::int16_t result) override {
    if (g.task.step == first() + 1) g.task.step = last();
    else GorillaTask::on_step_done(g, result);
  }

 private:
  bool boat_;
};

}  // namespace

void register_gorilla_outside_tasks() {
  task_types.replace(UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA, std::make_unique<StealBananaTask>());
  task_types.replace(UNIT_TASK_GORILLA_USE_TOURING_TRAIN,
                     std::make_unique<TouringRideTask>("UNIT_TASK_GORILLA_USE_TOURING_TRAIN", 492, false));
  task_types.replace(UNIT_TASK_GORILLA_USE_TOURING_BOAT,
                     std::make_unique<TouringRideTask>("UNIT_TASK_GORILLA_USE_TOURING_BOAT", 495, true));
  task_types.replace(UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM, std::make_unique<DamageVisitorItemTask>());
}
