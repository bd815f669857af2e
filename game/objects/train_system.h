#pragma once
// The train of an open station: its cars, and its run around the station's
// closed path, from standing in the station through the trip and back.
// Motion follows the cruising rule, or gravity in roller-coaster mode.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/objects/train.h"

class File;
class ItemTrainStation;
class PathSegment;
class Unit;

class TrainSystem {
 public:
  static constexpr std::uint32_t BLOCK_SIZE = 29;
  static constexpr std::uint8_t FLAG_REVERSE = 1;
  // Roller-coaster rule: the launch speed, the braking run at the end and
  // the pull of the slope and of friction.
  static constexpr float LAUNCH_SPEED = 100.0f;
  static constexpr float BRAKING_RUN = 450.0f;
  static constexpr float SLOPE_PULL = 1444.4f;
  static constexpr float FRICTION = 72.22f;

  TrainSystem() = default;
  TrainSystem(const TrainSystem&) = delete;
  TrainSystem& operator=(const TrainSystem&) = delete;
  ~TrainSystem() { release(); }

  void init(ItemTrainStation* owner, bool reverse, std::uint8_t variant, std::uint8_t cars);
  void release();

  // One frame's motion; true when the train arrived in this update.
  bool process();
  bool is_stopped() const { return running == 0; }
  bool is_reverse() const { return (flags & FLAG_REVERSE) != 0; }
  void depart();
  void arrive();
  // The roller-coaster switch on or off; the trip starts again from the
  // station (a running train stays running) and the cars are placed anew.
  void restart_mode_on();
  void restart_mode_off();

  void place_trains(std::int32_t at_segment, float at_position);
  void place_car(Train& car, std::int32_t at_segment, float at_position);
  // False, with nothing changed, when the path has no length.
  bool normalize_position(std::int32_t& at_segment, float& at_position) const;
  float parameter_at(std::int32_t at_segment, float at_distance) const;
  // Pitch of the middle car (the mean of the middle two for an even count).
  float mean_pitch() const;

  bool board(Unit& unit);
  // Lets the unit off, or every rider when none.
  void unseat(Unit* unit);
  bool is_full();
  int rider_count();

  int car_count() const { return count; }
  Train* car(int i) const {
    return i >= 0 && i < static_cast<int>(cars.size()) ? cars[static_cast<std::size_t>(i)].get() : nullptr;
  }

  // The 29-byte image; then, when it has cars, each car.
  bool write(File& file);
  bool read(File& file);
  bool write_block(File& file);
  // Refuses flags other than the reverse bit, a running or launch byte above
  // 1, a segment below 0, more than MAX_CARS cars and non-finite motion values.
  bool read_block(File& file);
  template <class Io>
  void image_fields(Io& io) {
    list_marker = cars.empty() ? nullptr : this;
    io.pointer(station).u8(flags).u8(reserved).pointer(list_marker).u8(count).u8(running);
    io.f32(speed).f32(distance).i32(segment).f32(position).u8(launch);
  }
  static constexpr std::uint8_t MAX_CARS = 127;  // the count is an i8

  ItemTrainStation* station = nullptr;
  std::uint8_t flags = 0;
  std::uint8_t reserved = 0;
  std::vector<std::unique_ptr<Train>> cars;
  std::uint8_t count = 0;
  std::uint8_t running = 0;
  float speed = 0.0f;
  float distance = 0.0f;
  std::int32_t segment = 0;
  float position = 0.0f;
  std::uint8_t launch = 0;
  bool stored_cars = false;  // the last image read named a list of cars

 private:
  const TrainSystem* list_marker = nullptr;  // only while the image is written or read
  const PathSegment* path_segment(std::int32_t n) const;
  float normal_acceleration(float dt, float rest) const;
  float roller_coaster_acceleration(float dt, float rest) const;
  void reset_run();
};
