// The open station's day: opening and closing, and each frame letting the
// riders off, boarding whoever waits and sending the train away.
#include "engine/app/app.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_rider.h"
#include "game/objects/train_system.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/people/unit_visitor.h"

bool ItemTrainStation::open() {
  if (segment_count() < 2 || !(path_length > 0.0f)) return false;
  if (!system) create_system();
  flags |= FLAG_OPEN;
  return true;
}

void ItemTrainStation::create_system() {
  destroy_system();
  system = new TrainSystem;
  system->init(this, (flags & FLAG_REVERSE) != 0, model_variant, car_count);
}

void ItemTrainStation::destroy_system() {
  if (!system) return;
  system->release();
  delete system;
  system = nullptr;
}

void ItemTrainStation::close() {
  flags &= static_cast<std::uint8_t>(~FLAG_OPEN);
  if (!system) return;
  if (units_inside() == 0) {
    destroy_system();
    return;
  }
  for (int i = 1; i <= units_inside(); ++i) {
    Unit* u = unit_array.get(unit_inside(i));
    if (!u) continue;
    if (waiting_station(*u) == item_id)
      u->step_done(0);
    else if (seated_station(*u) == item_id && system->is_stopped())
      u->step_done(0);
  }
}

void ItemTrainStation::process() {
  Item::process();
  run();
}

namespace {

// A unit boards when it waits here; a visitor only as the leader of a party
// whose members all wait here.
bool ready_to_board(Unit& unit, std::int32_t station) {
  UnitVisitor* visitor = unit.as_visitor();
  if (!visitor) return waiting_station(unit) == station;
  if (!visitor->is_party_leader()) return false;
  for (std::int16_t id : visitor->party_members()) {
    Unit* member = unit_array.get(id);
    if (!member || waiting_station(*member) != station) return false;
  }
  return true;
}

// The stopped train leaves with no seat free, or once a rider has sat
// longer than the longest wait.
bool ready_to_leave(TrainSystem& system) {
  const auto now = static_cast<std::int32_t>(app.game_time_ms);
  bool seat_free = false;
  for (int i = 0; i < system.car_count(); ++i) {
    Train& car = *system.car(i);
    for (int n = 1; n <= car.seat_count; ++n) {
      Unit* rider = car.seat_unit(n);
      if (!rider)
        seat_free = true;
      else if (now - seat_time(*rider) > train_track_settings.rider_max_wait)
        return true;
    }
  }
  return !seat_free;
}

}  // namespace

void ItemTrainStation::run() {
  if (!is_open()) close();
  if (!system) return;
  if (system->process()) system->unseat(nullptr);
  // A closed station boards nobody and sends no train out again.
  if (!system || !system->is_stopped() || !is_open()) return;
  for (int i = 1; i <= units_inside(); ++i) {
    Unit* u = unit_array.get(unit_inside(i));
    if (u && ready_to_board(*u, item_id) && system->board(*u) && system->is_full()) break;
  }
  if (!ready_to_leave(*system)) return;
  system->depart();
  if (server_figure) server_figure->issue_order("ORDER_STDSVR_TRAIN_START", 0, 0, 0);
}
