#pragma once
// One car of a station's train: the locomotive (with its driver figure and
// smoke) or a passenger car with six seats. The train system places it on
// the path; riders hang on it while seated.
#include <cstdint>

#include "game/objects/game_object.h"

class ItemStandardServer;
class TrainSystem;
class Unit;
struct ActorSoundFacts;
struct ModelEntry;

class Train : public GameObject {
 public:
  static constexpr std::uint8_t LOCOMOTIVE = 1, PASSENGER_CAR = 2;
  static constexpr int SEATS = 6;
  // The car's own saved bytes after the game object's, and its model's name.
  static constexpr std::uint32_t BLOCK_SIZE = 71;
  static constexpr std::uint32_t MODEL_NAME_SIZE = 33;

  Train() = default;
  ~Train() override;
  bool write(File& file) override;
  bool read(File& file) override;
  Zoo* zoo() override;
  Train* as_train() override { return this; }
  // Takes the driver figure and the car out of the scene.
  virtual void remove_from_scene(bool fade);

  void init(TrainSystem* owner_system, std::uint8_t model_variant, std::uint8_t kind);
  // Frees the driver figure and the visuals; riders still hanging on the car
  // are let go.
  void release();

  // Seat 1..6, or 0 for the first free one; nothing happens without one.
  void sit(Unit& unit, int seat);
  // Seat 0 looks for the unit's seat.
  void unseat(Unit& unit, int seat);
  // The rider of seat 1..6 while it still sits on this train; a stale record
  // is cleared and reads as free.
  Unit* seat_unit(int seat);
  int free_seats();
  int occupied_seats() { return seat_count - free_seats(); }
  // The model entry named for the car; none when the table lacks it.
  ModelEntry* model_entry() const;

  // The car's 71-byte image. Reading refuses a variant above 2, a kind
  // other than 1 or 2, a seat count that does not match the kind, negative
  // rider ids and non-finite places, and notes whether a model name and a
  // driver follow.
  bool write_block(File& file);
  bool read_block(File& file);
  template <class Io>
  void image_fields(Io& io) {
    model_marker = model_entry();
    io.u8(variant).u8(car_kind).pointer(model_marker).pointer(system);
    vector_fields(io, position);
    io.f32(yaw).f32(pitch);
    for (Seat& s : seats) io.i16(s.unit).i32(s.stamp);
    io.u8(seat_count).pointer(driver);
  }

  struct Seat {
    std::int16_t unit = 0;
    std::int32_t stamp = 0;  // the rider's creation stamp
  };

  std::uint8_t variant = 0;
  std::uint8_t car_kind = 0;
  std::int16_t model = 0;  // model_res entry, 0 none
  char model_name[MODEL_NAME_SIZE] = {};
  TrainSystem* system = nullptr;
  Vector position;
  float yaw = 0.0f;
  float pitch = 0.0f;
  Seat seats[SEATS];
  std::uint8_t seat_count = 0;
  ItemStandardServer* driver = nullptr;  // owned; the locomotive's only
  // What the last image read named: a model's name and a driver follow it.
  bool stored_model = false;
  bool stored_driver = false;

 private:
  const ModelEntry* model_marker = nullptr;  // only while the image is written or read
  void let_go(Unit& unit);
  void make_driver();
};

// What the sound manager asks of a car: it sounds while its train runs.
void train_sound_facts(const Train& car, ActorSoundFacts& out);
