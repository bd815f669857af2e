#pragma once
// A decoration: scenery of a zoo that is not an item (water waves along the
// shore, the wall and the road outside the zoo). It stands on one cell,
// follows the ground, plays an animation action, and a water wave fades in
// and out with its animation and goes when its cell stops being shore.
// Every decoration belongs to decor_array; its zoo lists its id.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "engine/render/math_types.h"
#include "game/objects/game_object.h"

class Actor;
struct ModelEntry;

class Decor : public GameObject {
 public:
  // The bytes of the decoration's own saved block after the game object's.
  static constexpr int SAVED_SIZE = 42;
  static constexpr std::uint8_t FLAG_STORED_FINISHED = 1;  // older saves: finished
  static constexpr std::uint8_t FLAG_FINISHED = 2;
  // The model's name in saves: a u16 length, then this many bytes.
  static constexpr int SAVED_MODEL_NAME_SIZE = 300;

  ~Decor() override = default;

  bool write(File& file) override;
  bool read(File& file) override;
  Zoo* zoo() override;
  std::int16_t animation_group() override;
  Decor* as_decor() override { return this; }
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;

  void init(std::int16_t zoo, std::int16_t kind, std::int16_t model_index, std::int16_t x, std::int16_t y,
            const Vector& position, float heading);
  void set_action(std::int16_t action_code, bool loop);
  // Height after the ground changed: a wave off the shore is finished, a
  // road piece keeps its height, anything else takes the cell's mean height.
  void recalc_z();
  bool check_finished() const { return (flags & FLAG_FINISHED) != 0; }
  // The tick's step: its animation runs with the view, so the step only
  // reports whether the decoration has finished (non-zero) and must go.
  std::int32_t process() const { return check_finished() ? 1 : 0; }
  // Plays the action on the decoration's actor; a wave fades with it.
  void update_animation(Actor* target);
  // The wave's alpha at `now`: 0 at a cycle's start, 255 at 70 % of it.
  static std::uint8_t wave_alpha(std::uint32_t now, std::uint32_t start, float duration);
  std::int16_t decor_class() const;
  // The model record; null when none.
  ModelEntry* model_record() const;

  std::int32_t decor_id = 0;
  std::int16_t zoo_id = 0;
  std::int16_t kind = 0;  // decor_res index, 0 none
  std::int16_t reserved = 0;
  std::int16_t cell_x = 0, cell_y = 0;
  Vector position;  // x, y on the map plane, z the height
  float heading = 0.0f;
  std::int16_t action = 0;
  std::int32_t action_start = 0;  // game clock, ms
  std::uint8_t loop = 0;
  std::uint8_t flags = 0;
  std::int16_t model = 0;  // model_res index, 0 none

  // The saved image: the model goes as a presence word, its kind and name
  // follow the image.
  template <class Io>
  void image_fields(Io& io) {
    stored_model = model_record();
    io.i32(decor_id).i16(zoo_id).i16(kind).i16(reserved).i16(cell_x).i16(cell_y);
    vector_fields(io, position);
    io.f32(heading).i16(action).i32(action_start).u8(loop).u8(flags).pointer(stored_model);
  }

 private:
  const ModelEntry* stored_model = nullptr;  // only while the image is written or read
};

class DecorArray {
 public:
  static constexpr std::int32_t GROW_STEP = 100;

  DecorArray() : slots(GROW_STEP) {}
  ~DecorArray() { clear(); }
  DecorArray(const DecorArray&) = delete;
  DecorArray& operator=(const DecorArray&) = delete;

  // A new decoration in a free slot; its id.
  std::int32_t add(std::int16_t zoo, std::int16_t kind, std::int16_t model_index, std::int16_t x, std::int16_t y,
                   const Vector& position, float heading);
  // Files a decoration made elsewhere (the saved-game loader) under its slot.
  std::int32_t add(Decor* decor);
  void remove(std::int32_t id);
  Decor* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  std::int32_t size() const { return slots.size(); }
  // The slots themselves, for the saved game's list of decorations.
  PointerSlots<Decor>& slot_table() { return slots; }
  // Every decoration, last first, then the array is emptied (end of a game).
  void clear();
  void reset() {}

 private:
  PointerSlots<Decor> slots;
};

extern DecorArray decor_array;
