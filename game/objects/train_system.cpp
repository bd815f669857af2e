/*
 * Moves a row of cars along a station's path and seats units in them. init builds the cars and
 * sets them at rest in the station; after depart, each process call picks an acceleration by the
 * cruising or the roller-coaster rule, advances the run and places the cars again. distance
 * measures the trip and decides arrival, while segment and position say where on the path the
 * train is, so a reverse train lowers position as distance grows. The pitch that place_car leaves
 * in the cars feeds the next roller-coaster acceleration through mean_pitch, so the cars must be
 * placed before it is read.
 */
#include "game/objects/train_system.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "game/data/game_play_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/path_segment.h"
#include "game/objects/train_rider.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/people/unit_visitor.h"
#include "platform/math/vector_ops.h"

namespace {

const TrainTrackSettings& settings() { return train_track_settings; }

// A short path leaves no room to brake from cruising speed: the train then
// creeps in at this fraction of it rather than stopping short.
constexpr float CREEP_SHARE = 0.1f;
constexpr float ROLLER_COASTER_MAX_DT = 0.1f;

}  // namespace

void train_constants_load() {
  const GamePlayRes& g = game_play_res;
  TrainTrackSettings& c = train_track_settings;
  const auto f = [&](const char* key) { return g.get_float("TRAIN", key); };
  // Clamped before the cast, which would otherwise wrap: 300 becomes 255 and not 44, and -1
  // becomes 0 and not 255.
  const auto byte = [&](const char* key) {
    return static_cast<std::uint8_t>(std::clamp(g.get_int("TRAIN", key), 0, 255));
  };
  c.default_admission = f("DefAdmi$");
  c.max_admission = f("MaxAdmi$");
  c.min_admission = f("MinAdmi$");
  c.step_admission = f("StpAdmi$");
  c.max_extra_z = f("MaxExtrZ");
  c.min_extra_z = f("MinExtrZ");
  c.step_extra_z = f("StpExtrZ");
  c.station_x = f("Statio_X");
  c.station_y = f("Statio_Y");
  c.station_z = f("Statio_Z");
  c.pillar_z = f("Pillar_Z");
  c.max_step_spread = f("MxVlLn%E");
  c.max_z_step = f("MxVlZRng");
  c.min_curve_length = f("MnVlTtAL");
  c.max_curve_length = f("MxVlTtAL");
  c.track_width = f("TrackWid");
  c.track_line_width = f("TrackLWd");
  c.track_height = f("TrackHei");
  c.track_width_per_height = f("TrackW/H");
  c.track_units = g.get_int("TRAIN", "TrackUPS");
  c.curve_tangent = f("CurvTanR");
  c.car_separation = f("CarSeper");
  c.cruise_speed = f("StdSpeed");
  c.acceleration = f("StdAccel");
  c.max_cars = byte("MaxTrain");
  c.min_cars = byte("MinTrain");
  c.default_cars = byte("DefTrain");
  c.visitor_max_wait = g.get_int("TRAIN", "VisMxWTT");
  c.rider_max_wait = g.get_int("TRAIN", "VisMxOTT");
  c.seat_row_separation = f("SeatFSep");
  c.seat_row_offset = f("SeatFOff");
  c.seat_side_separation = f("SeatSSep");
  c.seat_z = f("SeatZOff");
  c.seat_animal_x = f("SeatAEXO");
  c.seat_animal_z = f("SeatAEZO");
  c.smoke[0] = f("Smoke_X");
  c.smoke[1] = f("Smoke_Y");
  c.smoke[2] = f("Smoke_Z");
  c.driver_offset[0] = f("StdSvr_X");
  c.driver_offset[1] = f("StdSvr_Y");
  c.driver_offset[2] = f("StdSvr_Z");
}

// ---- life cycle ----

void TrainSystem::init(ItemTrainStation* owner, bool reverse, std::uint8_t variant, std::uint8_t cars_wanted) {
  release();
  station = owner;
  flags = reverse ? FLAG_REVERSE : 0;
  count = cars_wanted;
  // count and the size of cars must stay equal, since place_trains indexes cars by count. The
  // locomotive is car 0, the one placed foremost in the direction of travel.
  for (int i = 0; i < count; ++i) {
    cars.push_back(std::make_unique<Train>());
    cars.back()->init(this, variant, i == 0 ? Train::LOCOMOTIVE : Train::PASSENGER_CAR);
  }
  arrive();
  place_trains(1, 0.0f);
}

void TrainSystem::release() {
  for (auto& c : cars) c->release();
  cars.clear();
  count = 0;
}

// ---- the run ----

void TrainSystem::reset_run() {
  speed = 0.0f;
  distance = 0.0f;
  segment = 1;
  position = 0.0f;
  launch = 1;
}

void TrainSystem::depart() {
  running = 1;
  reset_run();
}

void TrainSystem::arrive() {
  running = 0;
  reset_run();
}

void TrainSystem::restart_mode_on() {
  // The mode sits in the shared track settings and not in this object, so it holds for every train
  // that reads them.
  train_track_settings.roller_coaster = true;
  reset_run();
  place_trains(1, 0.0f);
}

void TrainSystem::restart_mode_off() {
  train_track_settings.roller_coaster = false;
  reset_run();
  place_trains(1, 0.0f);
}

float TrainSystem::normal_acceleration(float dt, float rest) const {
  const TrainTrackSettings& s = settings();
  // The distance needed to stop from cruising speed, v * v / (2 * a): a speed of 100 and an
  // acceleration of 50 give 100. Farther from the end than that, the train heads for cruising
  // speed within the acceleration limit. process calls this only with an acceleration above 0,
  // which keeps the division valid.
  const float braking = s.cruise_speed * s.cruise_speed * 0.5f / s.acceleration;
  if (braking < rest) return Util::clamp_float((s.cruise_speed - speed) / dt, -s.acceleration, s.acceleration);
  const float creep = s.cruise_speed * CREEP_SHARE;
  if (speed - s.acceleration * dt >= creep) return -s.acceleration;
  // Lands on the creep speed at the end of this frame instead of dropping below it. It also lifts
  // a standing train to that speed, so a path shorter than the braking distance is still travelled
  // to its end.
  return std::min((creep - speed) / dt, s.acceleration);
}

float TrainSystem::roller_coaster_acceleration(float dt, float rest) const {
  // Uses the present speed, so the braking weakens as the train slows and does not bring it to a
  // halt: entering the run at 100, it reaches the end at about 61.
  if (rest <= BRAKING_RUN) return -speed * speed * 0.5f / BRAKING_RUN;
  // Reaches the launch speed within one frame: from rest with dt 0.05 this gives 2000, and process
  // then adds 2000 * 0.05 = 100.
  if (launch) return (LAUNCH_SPEED - speed) / dt;
  const float g = mean_pitch();
  const float friction = std::fabs(std::cos(g)) * FRICTION;
  return std::sin(g) * SLOPE_PULL + (speed >= 0.0f ? -friction : friction);
}

bool TrainSystem::process() {
  if (running == 0 || app.game_elapsed_ms == 0 || !station) return false;
  float dt = static_cast<float>(app.game_elapsed_ms) * 0.001f;
  const float length = station->path_length;
  const float rest = length - distance;
  const bool coaster = settings().roller_coaster;
  float a;
  if (coaster) {
    // A long frame is cut short here, so 400 ms moves the train as 100 ms would and one step
    // cannot carry it far on an outdated pitch.
    dt = std::min(dt, ROLLER_COASTER_MAX_DT);
    a = roller_coaster_acceleration(dt, rest);
  } else {
    a = settings().acceleration > 0.0f ? normal_acceleration(dt, rest) : 0.0f;
  }
  // Distance under constant acceleration, taken from the speed at the start of the frame; speed
  // must therefore be raised only after the step.
  const float step = a * 0.5f * dt * dt + dt * speed;
  distance += step;
  if (distance >= length) {
    arrive();
    place_trains(1, 0.0f);
    return true;
  }
  position += is_reverse() ? -step : step;
  normalize_position(segment, position);
  place_trains(segment, position);
  speed += a * dt;
  // Read after the cars are placed, so it is the new pitch. The launch speed is held over level
  // and rising track until the middle of the train points downhill; from then on slope and
  // friction rule.
  if (coaster && launch && mean_pitch() > 0.0f) launch = 0;
  return false;
}

// ---- placing the cars ----

const PathSegment* TrainSystem::path_segment(std::int32_t n) const { return station ? station->segment(n) : nullptr; }

bool TrainSystem::normalize_position(std::int32_t& at_segment, float& at_position) const {
  return station && path_normalize_position(station->segments(), at_segment, at_position);
}

float TrainSystem::parameter_at(std::int32_t at_segment, float at_distance) const {
  const PathSegment* s = path_segment(at_segment);
  return s ? path_parameter_at(*s, at_distance) : 0.0f;
}

void TrainSystem::place_trains(std::int32_t at_segment, float at_position) {
  const PathSegment* through_station = path_segment(1);
  if (!through_station) return;
  const TrainTrackSettings& s = settings();
  // The row is centred on the middle of segment 1. Three cars 10 apart stand at base + 10, base
  // and base - 10, the locomotive first; in reverse the signs swap, which keeps it in front.
  const float half = static_cast<float>(count - 1) * 0.5f;
  const float base = through_station->length * 0.5f;
  for (int i = 0; i < count; ++i) {
    const float index = static_cast<float>(i);
    float offset = is_reverse() ? base + (index - half) * s.car_separation : base + (half - index) * s.car_separation;
    if (count == s.max_cars) offset += is_reverse() ? -s.car_separation * 0.5f : s.car_separation * 0.5f;
    std::int32_t n = at_segment;
    float p = at_position + offset;
    if (normalize_position(n, p)) place_car(*cars[static_cast<std::size_t>(i)], n, p);
  }
}

void TrainSystem::place_car(Train& c, std::int32_t at_segment, float at_position) {
  const PathSegment* s = path_segment(at_segment);
  if (!s) return;
  const float t = path_parameter_at(*s, at_position);
  c.position = s->point_at(t);
  Vector d = s->tangent_at(t);
  const float len = platform::length(d);
  // A tangent without length gives no direction, so the car keeps its former yaw and pitch.
  if (len > 0.0f) {
    const float sign = is_reverse() ? -1.0f : 1.0f;
    d = Vector{d.x * sign / len, d.y * sign / len, d.z * sign / len};
    c.yaw = std::atan2(d.y, d.x);
    // Positive pitch means nose down along the direction of travel, which is why its sine speeds
    // the roller coaster up. The clamp keeps rounding just past 1 from making asin return NaN.
    c.pitch = -std::asin(std::clamp(d.z, -1.0f, 1.0f));
  }
  if (c.actor) {
    c.actor->set_position(c.position.x, c.position.y, c.position.z);
    c.actor->set_orientation(c.yaw, c.pitch, 0.0f);
  }
}

float TrainSystem::mean_pitch() const {
  if (count == 0 || cars.size() < static_cast<std::size_t>(count)) return 0.0f;
  const auto mid = static_cast<std::size_t>(count / 2);
  if (count % 2 == 1) return cars[mid]->pitch;
  return (cars[mid]->pitch + cars[mid - 1]->pitch) * 0.5f;
}

// ---- riders ----

bool TrainSystem::board(Unit& unit) {
  UnitVisitor* visitor = unit.as_visitor();
  const std::vector<std::int16_t> members = visitor ? visitor->party_members() : std::vector<std::int16_t>{unit.id};
  std::vector<Unit*> riders;
  for (std::int16_t id : members)
    if (Unit* u = unit_array.get(id)) riders.push_back(u);
  if (riders.empty()) return false;
  for (auto& c : cars) {
    // A party shares one car or does not board: with 2 seats free in the first car and 5 in the
    // second, a party of 4 goes whole into the second.
    if (c->free_seats() < static_cast<int>(riders.size())) continue;
    for (Unit* u : riders) {
      c->sit(*u, 0);
      u->step_done(1);
    }
    return true;
  }
  return false;
}

void TrainSystem::unseat(Unit* unit) {
  for (auto& c : cars)
    for (int n = 1; n <= c->seat_count; ++n) {
      Unit* rider = c->seat_unit(n);
      // Seats count from 1. A null unit matches every rider; a given one ends the search at its
      // first seat.
      if (!rider || (unit && rider != unit)) continue;
      c->unseat(*rider, n);
      rider->step_done(1);
      if (unit) return;
    }
}

bool TrainSystem::is_full() {
  for (auto& c : cars)
    if (c->free_seats() > 0) return false;
  return true;
}

int TrainSystem::rider_count() {
  int n = 0;
  for (auto& c : cars) n += c->occupied_seats();
  return n;
}
