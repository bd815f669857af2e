// The saved forms of the train: the system's 29 bytes followed by its cars,
// each car its game-object part, 71 bytes, its model's name and the driver
// figure. Stored pointers are written as 0 (a present driver as 1) and only
// tested for zero on reading.
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "game/data/model_res.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"

using namespace byte_order;

namespace {

bool finite(float v) { return std::isfinite(v); }

bool read_exactly(File& file, std::uint8_t* into, std::uint32_t n) { return file.read(into, n) && !file.ended_early(); }

}  // namespace

// ---- a car ----

bool Train::write_block(File& file) const {
  std::uint8_t b[BLOCK_SIZE] = {variant, car_kind};
  put_f32(b + 10, position.x);
  put_f32(b + 14, position.y);
  put_f32(b + 18, position.z);
  put_f32(b + 22, yaw);
  put_f32(b + 26, pitch);
  for (int i = 0; i < SEATS; ++i) {
    put_i16(b + 30 + 6 * i, seats[i].unit);
    put_i32(b + 32 + 6 * i, seats[i].stamp);
  }
  b[66] = seat_count;
  put_u32(b + 67, driver ? 1u : 0u);
  return file.write(b, BLOCK_SIZE);
}

bool Train::read_block(ReadStream& stream) {
  std::uint8_t b[BLOCK_SIZE];
  if (!stream.read(b, BLOCK_SIZE) || stream.ended_early()) return false;
  const std::uint8_t kind = b[1], seats_stored = b[66];
  if (b[0] > 2 || (kind != LOCOMOTIVE && kind != PASSENGER_CAR)) return false;
  if (seats_stored != (kind == LOCOMOTIVE ? 0 : SEATS)) return false;
  const Vector at{get_f32(b + 10), get_f32(b + 14), get_f32(b + 18)};
  const float stored_yaw = get_f32(b + 22), stored_pitch = get_f32(b + 26);
  if (!finite(at.x) || !finite(at.y) || !finite(at.z) || !finite(stored_yaw) || !finite(stored_pitch)) return false;
  Seat read_seats[SEATS];
  for (int i = 0; i < SEATS; ++i) {
    read_seats[i] = Seat{get_i16(b + 30 + 6 * i), get_i32(b + 32 + 6 * i)};
    if (read_seats[i].unit < 0) return false;
  }
  variant = b[0];
  car_kind = kind;
  model = 0;
  position = at;
  yaw = stored_yaw;
  pitch = stored_pitch;
  for (int i = 0; i < SEATS; ++i) seats[i] = read_seats[i];
  seat_count = seats_stored;
  // The figure itself follows the car's model name; a stale one goes.
  const bool has_driver = get_u32(b + 67) != 0;
  if (!has_driver && driver) {
    driver->release();
    delete driver;
    driver = nullptr;
  }
  if (has_driver && !driver) driver = new ItemStandardServer;
  return true;
}

bool Train::write(File& file) {
  if (!GameObject::write(file) || !write_block(file)) return false;
  char name[MODEL_NAME_SIZE] = {};
  std::memcpy(name, model_name, MODEL_NAME_SIZE - 1);
  if (!file.write(name, MODEL_NAME_SIZE)) return false;
  return !driver || driver->write(file);
}

bool Train::read(File& file) {
  if (!GameObject::read(file)) return false;
  ReadStream stream;
  if (!stream.attach_file(file) || !read_block(stream)) return false;
  char name[MODEL_NAME_SIZE];
  if (!read_exactly(file, reinterpret_cast<std::uint8_t*>(name), MODEL_NAME_SIZE)) return false;
  name[MODEL_NAME_SIZE - 1] = '\0';
  std::memcpy(model_name, name, MODEL_NAME_SIZE);
  model = model_name[0] ? model_res.find(model_name, 0) : 0;
  if (model == 0 && model_name[0]) model = model_res.find(model_name, 1);
  if (driver && !driver->read(file)) {
    delete driver;
    driver = nullptr;
    return false;
  }
  if (driver) driver->owner = this;
  return true;
}

// ---- the system ----

bool TrainSystem::write_block(File& file) const {
  std::uint8_t b[BLOCK_SIZE] = {};
  b[4] = flags;
  b[5] = reserved;
  b[10] = count;
  b[11] = running;
  put_f32(b + 12, speed);
  put_f32(b + 16, distance);
  put_i32(b + 20, segment);
  put_f32(b + 24, position);
  b[28] = launch;
  return file.write(b, BLOCK_SIZE);
}

bool TrainSystem::read_block(ReadStream& stream) {
  std::uint8_t b[BLOCK_SIZE];
  if (!stream.read(b, BLOCK_SIZE) || stream.ended_early()) return false;
  const float stored_speed = get_f32(b + 12), stored_distance = get_f32(b + 16), stored_position = get_f32(b + 24);
  const std::int32_t stored_segment = get_i32(b + 20);
  if ((b[4] & ~FLAG_REVERSE) != 0 || b[11] > 1 || b[28] > 1 || stored_segment < 0) return false;
  if (!finite(stored_speed) || !finite(stored_distance) || !finite(stored_position)) return false;
  release();
  flags = b[4];
  reserved = b[5];
  count = b[10];
  running = b[11];
  speed = stored_speed;
  distance = stored_distance;
  segment = stored_segment;
  position = stored_position;
  launch = b[28];
  return true;
}

bool TrainSystem::write(File& file) const {
  if (!write_block(file)) return false;
  for (const auto& c : cars)
    if (!c->write(file)) return false;
  return true;
}

bool TrainSystem::read(File& file) {
  ReadStream stream;
  if (!stream.attach_file(file) || !read_block(stream)) return false;
  const std::uint8_t wanted = count;
  count = 0;
  for (int i = 0; i < wanted; ++i) {
    auto c = std::make_unique<Train>();
    if (!c->read(file)) {
      release();
      return false;
    }
    c->system = this;
    cars.push_back(std::move(c));
    count = static_cast<std::uint8_t>(cars.size());
  }
  return true;
}
