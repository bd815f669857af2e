// The saved forms of the train: the system's 29-byte image followed, when it
// has cars, by each car: its game-object record, its 71-byte image, its
// model's name when it has a model and the driver figure's record when it
// has one.
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
#include "game/data/model_res.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"

namespace {

// Trains name static models, else skinned ones, as their cars are made.
std::int16_t find_car_model(const char* name) {
  const std::int16_t found = model_res.find(name, 0);
  return found != 0 ? found : model_res.find(name, 1);
}

// No track runs longer than every cell of the largest map end to end.
constexpr float TRACK_REACH = MAP_REACH * static_cast<float>(Zoo::MAX_SIDE);
// World units a second: a hundred cells, far past any train's run.
constexpr float TRAIN_TOP_SPEED = 100.0f * CELL_SPAN;

// What a stored car holds, and why (its floats are finite already).
const SavedRule<Train> CAR_RULES[] = {
    {"kind and variant",
     [](const Train& c) {
       return c.variant <= 2 && (c.car_kind == Train::LOCOMOTIVE || c.car_kind == Train::PASSENGER_CAR) &&
              c.seat_count == (c.car_kind == Train::LOCOMOTIVE ? 0 : Train::SEATS);
     },
     "models and seats are chosen by them"},
    {"place",
     [](const Train& c) {
       return near_a_map(c.position.x, c.position.y, c.position.z) && saved_range::angle(c.yaw) &&
              saved_range::angle(c.pitch);
     },
     "the car's actor stands there, in the map's sector under it"},
    {"seats",
     [](const Train& c) {
       for (const Train::Seat& s : c.seats)
         if (s.unit < 0) return false;
       return true;
     },
     "they hold unit ids"},
};

// What a stored train system holds, and why (its floats are finite already).
const SavedRule<TrainSystem> SYSTEM_RULES[] = {
    {"flags and counts",
     [](const TrainSystem& r) {
       return (r.flags & ~TrainSystem::FLAG_REVERSE) == 0 && r.running <= 1 && r.launch <= 1 &&
              r.segment >= 0 && r.count <= TrainSystem::MAX_CARS;
     },
     "the cars and the track's segments are indexed by them"},
    {"motion",
     [](const TrainSystem& r) {
       return saved_range::within(r.speed, -TRAIN_TOP_SPEED, TRAIN_TOP_SPEED) &&
              saved_range::within(r.distance, -TRACK_REACH, TRACK_REACH) &&
              saved_range::within(r.position, -TRACK_REACH, TRACK_REACH);
     },
     "each tick moves the train by the speed and its square; the cars are placed along the track by them"},
};

}  // namespace

// ---- a car ----

bool Train::write_block(File& file) { return write_image(file, *this, BLOCK_SIZE); }

bool Train::read_block(File& file) {
  StoredImage image;
  Train read_car;
  if (!image.read(file, read_car, BLOCK_SIZE)) return false;
  if (broken_rule(read_car, CAR_RULES)) return false;
  const std::uint8_t kind = read_car.car_kind;
  const Vector& at = read_car.position;
  variant = read_car.variant;
  car_kind = kind;
  position = at;
  yaw = read_car.yaw;
  pitch = read_car.pitch;
  std::copy(std::begin(read_car.seats), std::end(read_car.seats), std::begin(seats));
  seat_count = read_car.seat_count;
  stored_model = image.had(&read_car.model_marker);
  stored_driver = image.had(&read_car.driver);
  return true;
}

bool Train::write(File& file) {
  if (!GameObject::write(file) || !write_block(file)) return false;
  if (model_entry()) {
    char name[MODEL_NAME_SIZE] = {};
    std::memcpy(name, model_name, MODEL_NAME_SIZE - 1);
    if (!file.write(name, MODEL_NAME_SIZE)) return false;
  }
  return !driver || driver->write(file);
}

bool Train::read(File& file) {
  if (!GameObject::read(file) || !read_block(file)) return false;
  if (driver) {
    driver->release();
    delete driver;
    driver = nullptr;
  }
  model = 0;
  std::memset(model_name, 0, MODEL_NAME_SIZE);
  if (stored_model) {
    char name[MODEL_NAME_SIZE];
    if (!file.read(name, MODEL_NAME_SIZE) || file.ended_early()) return false;
    name[MODEL_NAME_SIZE - 1] = '\0';
    std::memcpy(model_name, name, MODEL_NAME_SIZE);
    model = find_car_model(model_name);
  }
  if (!stored_driver) return true;
  driver = new ItemStandardServer;
  return driver->read(file);
}

// ---- the system ----

bool TrainSystem::write_block(File& file) { return write_image(file, *this, BLOCK_SIZE); }

bool TrainSystem::read_block(File& file) {
  StoredImage image;
  TrainSystem read_system;
  if (!image.read(file, read_system, BLOCK_SIZE)) return false;
  const TrainSystem& r = read_system;
  if (broken_rule(r, SYSTEM_RULES)) return false;
  release();
  flags = r.flags;
  reserved = r.reserved;
  count = r.count;
  running = r.running;
  speed = r.speed;
  distance = r.distance;
  segment = r.segment;
  position = r.position;
  launch = r.launch;
  stored_cars = image.had(&read_system.list_marker);
  return true;
}

bool TrainSystem::write(File& file) {
  if (!write_block(file)) return false;
  for (const auto& c : cars)
    if (!c->write(file)) return false;
  return true;
}

bool TrainSystem::read(File& file) {
  if (!read_block(file)) return false;
  const std::uint8_t wanted = stored_cars ? count : 0;
  count = 0;
  for (int i = 0; i < wanted; ++i) {
    cars.push_back(std::make_unique<Train>());
    Train& c = *cars.back();
    c.system = this;
    count = static_cast<std::uint8_t>(cars.size());
    if (!c.read(file)) return false;
  }
  return true;
}
