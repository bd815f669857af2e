// The touring rides every unit can take: the train at a station and the
// boats of a boat ride. One step machine serves both; a RideKind names the
// differences (steps, use point, clocks, opinions, what pays and counts the
// ride). Boarding and the end of the trip are the ride's own work: it
// reports to the unit waiting (1284, 1292) and riding (1285, 1293).
#include <algorithm>
#include <memory>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/flow/booking.h"
#include "game/messages/post_message.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_system.h"
#include "game/people/opinion_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinions.h"
#include "game/units/leaving_watch.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_places.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr int MESSAGE_ANIMAL_TAKES_RIDE = 57;
constexpr int MAX_TRIES = 100;
constexpr int CHANCE_IN_1000 = 15;

struct RideKind {
  const char* name;
  std::int32_t start, walk, enter, pause, wait, ride, after, leave, done;  // pause 0: none
  const char* use_point;
  int wait_clock, ride_clock;  // indices into task_clocks
  int opinion_boarded, opinion_done;
  int vehicle;  // the firm's and group's ride kind: 0 train, 1 boat
};

// clang-format off
constexpr RideKind TRAIN{
    .name = "UNIT_TASK_USE_TOURING_TRAIN",
    .start = STEP_TRAIN_START, .walk = STEP_TRAIN_WALK, .enter = STEP_TRAIN_ENTER, .pause = STEP_TRAIN_PAUSE,
    .wait = STEP_TRAIN_WAIT, .ride = STEP_TRAIN_RIDE, .after = STEP_TRAIN_AFTER, .leave = STEP_TRAIN_LEAVE,
    .done = STEP_TRAIN_DONE,
    .use_point = "USE_TRAIN",
    .wait_clock = 0, .ride_clock = 1,
    .opinion_boarded = OPINION_TIME_WAIT_TRAIN, .opinion_done = OPINION_TIME_ON_TRAIN,
    .vehicle = 0};
constexpr RideKind BOAT{
    .name = "UNIT_TASK_USE_TOURING_BOAT",
    .start = STEP_BOAT_START, .walk = STEP_BOAT_WALK, .enter = STEP_BOAT_ENTER, .pause = 0,
    .wait = STEP_BOAT_WAIT, .ride = STEP_BOAT_RIDE, .after = STEP_BOAT_AFTER, .leave = STEP_BOAT_LEAVE,
    .done = STEP_BOAT_DONE,
    .use_point = "USE_BOAT",
    .wait_clock = 2, .ride_clock = 3,
    .opinion_boarded = OPINION_TIME_WAIT_BOAT, .opinion_done = OPINION_TIME_ON_BOAT,
    .vehicle = 1};
// clang-format on

bool is_train(const RideKind& k) { return k.vehicle == 0; }

bool ride_is_open(const RideKind& k, Item& item) {
  if (is_train(k)) {
    ItemTrainStation* station = item.as_train_station();
    return station && station->is_open();
  }
  ItemBoatRide* ride = item.as_boat_ride();
  return ride && ride->is_open();
}

// The task's ride while its argument still holds the item id; null when the
// item is gone or of the other kind.
Item* ride_by_argument(const RideKind& k, Unit& unit) {
  Item* item = item_array.get(unit.task.argument);
  if (!item) return nullptr;
  return (is_train(k) ? item->as_train_station() != nullptr : item->as_boat_ride() != nullptr) ? item
                                                                                               : nullptr;
}

// The units inside have reached the ride's capacity.
bool is_full(const Item& item) { return item.units_inside() >= item.capacity(); }

Item* ride_inside(Unit& unit) { return unit.inside_item ? item_array.get(unit.inside_item) : nullptr; }

float fare_of(const RideKind& k, Item& item) {
  if (ItemTrainStation* station = is_train(k) ? item.as_train_station() : nullptr) return station->admission;
  if (ItemBoatRide* ride = is_train(k) ? nullptr : item.as_boat_ride()) return ride->admission;
  return 0.0f;
}

std::uint32_t longest_wait(const RideKind& k) {
  if (is_train(k)) return static_cast<std::uint32_t>(std::max(0, train_track_settings.visitor_max_wait));
  return static_cast<std::uint32_t>(std::max(0.0f, boat_constants.visitor_max_wait));
}

// A ride the unit may use: open, in its zoo, outside every exhibit, not broken.
bool ride_usable(const RideKind& k, Unit& unit, Item& item) {
  if (!ride_is_open(k, item) || item.zoo_id != unit.zoo_index || item.damage >= 100.0f) return false;
  Zoo* zoo = unit.zoo();
  return zoo && zoo->in_map(item.x1, item.z1) && zoo->cell(item.x1, item.z1)->area_id() == 0;
}

// Counts down the argument by this tick's game time; true once it runs out.
bool count_down(Unit& unit) {
  unit.task.argument -= app.game_elapsed_ms;
  return unit.task.argument <= 0;
}

std::int32_t pause_after_ride() { return util.random_range(3, 9) * 1000; }

// A train rider's seat on the station's trains; 0 when it has none.
int train_seat(ItemTrainStation& station, Unit& unit) {
  TrainSystem* system = station.system;
  for (int i = 0; system && i < system->car_count(); ++i) {
    Train& car = *system->car(i);
    for (int n = 1; n <= car.seat_count; ++n)
      if (car.seat_unit(n) == &unit) return n;
  }
  return 0;
}

void ride_train(Unit& unit) {
  ItemTrainStation* station = unit.aboard_train_station();
  if (!station) return;
  if (util.random(2) != 0) {
    if (!station->system || station->system->is_stopped()) return;
    if (const int seat = train_seat(*station, unit))
      unit.issue_order(seat % 2 == 1 ? "ORDER_SIT_TAKE_PHOTO_R" : "ORDER_SIT_TAKE_PHOTO_L");
  } else {
    unit.issue_order(util.random(2) != 0 ? "ORDER_SIT_SEE_AROUND1" : "ORDER_SIT_SEE_AROUND2");
  }
}

int boat_seat(Boat& boat, Unit& unit) {
  for (int n = 1; n <= boat.seat_count(); ++n)
    if (boat.passenger(n) == &unit) return n;
  return 0;
}

void ride_boat(Unit& unit) {
  ItemBoatRide* ride = unit.aboard_boat_ride();
  Boat* boat = ride && ride->fleet ? ride->fleet->boat_of_passenger(unit) : nullptr;
  // The choice between the seat behaviour and looking around is drawn; every
  // value takes the seat behaviour.
  util.random(3);
  if (!boat) return;
  bool left = false, right = false;
  Unit* partner = nullptr;
  const int free = boat->free_seats();
  if (boat->size == Boat::SMALL) {
    if (free <= 1) {
      left = right = true;
    } else {
      const int j = boat_seat(*boat, unit);
      left = j != 0 && j % 2 == 0;
      right = j % 2 == 1;
    }
  } else if (boat->size == Boat::BIG) {
    if (free <= 2) left = right = true;
    const int k = boat->seat_count();
    if (free >= 2 && unit.has_no_orders() && k > 0) {  // a boat without seats pairs nobody
      const int j = boat_seat(*boat, unit);
      const int opposite = (j + k / 2) % k;
      Unit* other = j != 0 ? boat->passenger(opposite == 0 ? k : opposite) : nullptr;
      if (other && other != &unit && other->has_no_orders()) partner = other;
    }
  }
  if (partner && util.random(2) != 0) {
    const bool talks = util.random(2) != 0;
    unit.issue_order(talks ? "ORDER_SIT_TALK_LISTEN" : "ORDER_SIT_LISTEN_TALK");
    partner->issue_order(talks ? "ORDER_SIT_LISTEN_TALK" : "ORDER_SIT_TALK_LISTEN");
    return;
  }
  if (left && right)
    unit.issue_order(util.random(2) != 0 ? "ORDER_SIT_TAKE_PHOTO_L" : "ORDER_SIT_TAKE_PHOTO_R");
  else if (left)
    unit.issue_order("ORDER_SIT_TAKE_PHOTO_L");
  else if (right)
    unit.issue_order("ORDER_SIT_TAKE_PHOTO_R");
}

// A visitor pays the fare of the ride it is inside: the ride, the firm and
// the group count it, and it becomes one of the visitor's choices.
void pay_fare(const RideKind& k, Unit& unit) {
  UnitVisitor* visitor = unit.as_visitor();
  Item* item = ride_inside(unit);
  if (!visitor || !item) return;
  Zoo* zoo = unit.zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  ++item->use_count;
  const float fare = fare_of(k, *item);
  book_in_firm_and_group(firm, firm ? firm->group() : nullptr, [&](auto& books) {
    books.add_income(0, fare);
    books.count_ride(k.vehicle, fare);
  });
  visitor->money_spent += fare;
  // The ride goes into the visitor's diary, scored as it scores the item.
  const std::int32_t entry = visitor->add_diary_entry(unit.task, 0, nullptr, nullptr);
  visitor->set_diary_score(entry, visitor->score_target(*item, nullptr));
}

// Off the train or boat: its orders go (the task stays), it leaves its seat
// and pauses inside the ride.
void end_ride(const RideKind& k, Unit& unit, bool completed) {
  unit.drop_carried_items(true);
  if (UnitVisitor* v = unit.as_visitor()) {
    const std::int32_t code = unit.task.code;
    leaving_watch_task(unit, code, 0);
    unit.task.code = 0;
    unit.cancel_all(0);
    leaving_watch_task(unit, unit.task.code, code);
    unit.task.code = code;
    if (completed) visitor_opinions.update(k.opinion_done, *v, nullptr);
  }
  unit.remove_from_scene(false);
  unit.attach_to_owner(nullptr, 0, Vector{}, Vector{});
  unit.task.argument = pause_after_ride();
  unit.task.step = k.after;
}

class TouringTask : public TaskType {
 public:
  explicit TouringTask(const RideKind& kind) : TaskType(kind.name, 0), k_(kind) {}
  bool applies_to(Unit&) override { return true; }

  void begin(Unit& unit) override { unit.task.step = unit.task.previous_step = k_.start; }

  void update(Unit& unit) override {
    const std::int32_t step = unit.task.step;
    if (step == k_.start || step == k_.done) {
      unit.step_done(1);
    } else if (step == k_.walk) {
      walk(unit);
    } else if (step == k_.enter) {
      enter(unit);
    } else if (k_.pause != 0 && step == k_.pause) {
      if (count_down(unit)) unit.step_done(1);
    } else if (step == k_.wait) {
      // Boarding is the ride's: it reports 1 to the waiting unit.
      if (unit_hooks().game_clock() - unit.task_clocks[k_.wait_clock] > longest_wait(k_)) unit.step_done(0);
    } else if (step == k_.ride) {
      if (!unit.as_visitor() || util.random_range(0, 1000) > CHANCE_IN_1000) return;
      if (is_train(k_))
        ride_train(unit);
      else
        ride_boat(unit);
    } else if (step == k_.after) {
      Item* item = ride_inside(unit);
      if (!item || !ride_is_open(k_, *item) || count_down(unit)) unit.step_done(1);
    } else if (step == k_.leave) {
      if (unit.leave_item(-1, -1)) unit.step_done(1);
    }
  }

  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    const bool ok = result != 0;
    if (step == k_.start) {
      if (ok) step = k_.walk;
    } else if (step == k_.walk) {
      // Arrived at the use point, or a try without a free one.
      if (!ok) {
        step = k_.done;
      } else if (unit.use_point_count > 0) {
        unit.task.counter = 0;
        step = k_.enter;
      } else {
        count_try(unit);
      }
    } else if (step == k_.enter) {
      if (!ok) {
        count_try(unit);
      } else if (k_.pause != 0) {
        unit.task.argument = pause_after_ride();
        step = k_.pause;
      } else {
        start_waiting(unit);
      }
    } else if (k_.pause != 0 && step == k_.pause) {
      if (ok) start_waiting(unit);
    } else if (step == k_.wait) {
      if (ok) {
        if (UnitVisitor* v = unit.as_visitor()) visitor_opinions.update(k_.opinion_boarded, *v, nullptr);
        unit.task_clocks[k_.ride_clock] = unit_hooks().game_clock();
        step = k_.ride;
      } else {
        unit.task.argument = pause_after_ride();
        step = k_.after;
      }
    } else if (step == k_.ride) {
      end_ride(k_, unit, ok);
      if (ok) pay_fare(k_, unit);
    } else if (step == k_.after) {
      if (ok) step = k_.leave;
    } else if (step == k_.leave) {
      step = k_.done;
    } else if (step == k_.done) {
      if (ok) unit.finish_task(1);
    }
  }

  void end(Unit& unit) override {
    unit.drop_carried_items(true);
    unit.release_use_points();
    unit.leave_item(-1, -1);
    if (unit.owner) {  // still seated on a train or boat
      unit.remove_from_scene(false);
      unit.attach_to_owner(nullptr, 0, Vector{}, Vector{});
    }
  }

 private:
  // The walk to a free use point of the ride; without one the try is
  // reported and counted.
  void walk(Unit& unit) {
    Item* item = ride_by_argument(k_, unit);
    if (!item || !ride_usable(k_, unit, *item)) {
      unit.step_done(0);
      return;
    }
    std::int16_t point = 0, position = 0;
    if (!unit.find_use_point(*item, &point, &position, k_.use_point)) {
      unit.step_done(1);
      return;
    }
    unit.reserve_use_point(*item, point, position);
    std::int16_t x = 0, z = 0;
    std::uint8_t direction = 0;
    if (!reserved_place(unit, item->item_id, x, z, direction)) {
      unit.step_done(0);
      return;
    }
    unit.issue_order("UNIT_ORDER_MOVE", x, z, 0, 0, direction);
  }

  void enter(Unit& unit) {
    Item* item = ride_by_argument(k_, unit);
    if (!item || is_full(*item) || !ride_is_open(k_, *item)) {
      unit.step_done(0);
      return;
    }
    unit.release_use_points();
    unit.enter_item(*item);
    if (unit.as_animal()) {
      Zoo* zoo = unit.zoo();
      if (Firm* firm = zoo ? zoo->firm() : nullptr)
        post_message_to(MESSAGE_ANIMAL_TAKES_RIDE, unit.id, firm->id(),
                        {unit.display_name(), item->display_name()});
    }
    unit.step_done(1);
  }

  void start_waiting(Unit& unit) {
    unit.task_clocks[k_.wait_clock] = unit_hooks().game_clock();
    unit.task.step = k_.wait;
  }

  // A failed try; the hundredth gives the ride up.
  void count_try(Unit& unit) {
    unit.task.counter = static_cast<std::int8_t>(unit.task.counter + 1);
    if (unit.task.counter >= MAX_TRIES) unit.task.step = k_.done;
  }

  const RideKind& k_;
};

}  // namespace

void register_touring_tasks() {
  task_types.replace(UNIT_TASK_USE_TOURING_TRAIN, std::make_unique<TouringTask>(TRAIN));
  task_types.replace(UNIT_TASK_USE_TOURING_BOAT, std::make_unique<TouringTask>(BOAT));
}
