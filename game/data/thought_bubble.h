#pragma once
// A thought bubble: a picture floating above a unit for a few seconds,
// growing in, staying and shrinking out on the game clock. Bubbles live in
// `bubble_array`, a slot array whose slot is the bubble's id. The zoo view
// gives each bubble an actor showing its picture's model and calls draw.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "engine/render/math_types.h"
#include "game/objects/game_object.h"

class Actor;
class File;
class View3D;

// What bubbles ask of the units, items and advice table. Those subsystems
// register their answers at start-up; until then no unit exists.
class BubbleHooks {
 public:
  struct ItemPlace {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // cell rectangle, inclusive
    float height = 0.0f;                           // the item's height
    float model_top = 0.0f;                        // top of the item type's model extent
  };

  virtual ~BubbleHooks() = default;
  // The unit's world x, z and height; false when no unit has that id.
  virtual bool unit_place(std::int16_t /*unit*/, float& /*x*/, float& /*z*/, float& /*height*/) { return false; }
  // For a unit with an actor: the world position of its bone with bone-name
  // id 1 (x, z, height) and the top of its actor's bone box; false without an actor.
  virtual bool actor_anchor(std::int16_t /*unit*/, Vector& /*bone*/, float& /*top*/) { return false; }
  // For a unit inside an item (a ride or a building): that item's place; false when inside none.
  virtual bool item_place(std::int16_t /*unit*/, ItemPlace& /*place*/) { return false; }
  // The unit's bubble removal: removes its bubble from bubble_array and forgets it.
  virtual void remove_unit_bubble(std::int16_t /*unit*/) {}
  // The bubble type named by an ADVICE record; 0 for none.
  virtual std::uint8_t advice_bubble_type(std::int16_t /*advice*/) { return 0; }
};

void set_bubble_hooks(BubbleHooks* hooks);
BubbleHooks& bubble_hooks();

class ThoughtBubble : public GameObject {
 public:
  static constexpr int SAVED_SIZE = 23;
  // Jitter of a unit's bubble in x and z, so neighbouring units' bubbles differ.
  static float jitter_x(std::int16_t unit) { return static_cast<float>(unit & 15) * 8.0f / 15.0f; }
  static float jitter_z(std::int16_t unit) { return static_cast<float>((unit >> 4) & 15) * 8.0f / 15.0f; }
  // The drawn width and height `t` ms after the bubble appeared: the fifth
  // power of the fade makes it pop. 0 or below once its life is over.
  static float size_at(std::uint32_t t);

  // Recomputes the position; true when the bubble's life is over.
  bool update();
  // Sizes, turns and places the actor for the view; an actor of a bubble
  // whose size is 0 or below is hidden.
  void draw(View3D& view);

  ThoughtBubble* as_thought_bubble() override { return this; }
  // Saved games: the game object's record, then the 23-byte image below.
  bool write(File& file) override;
  bool read(File& file) override;
  template <class Io>
  void image_fields(Io& io) {
    io.i16(id).i16(advice).u8(picture).i16(unit).u32(start_time).f32(x).f32(z).f32(height);
  }

  std::int16_t id = 0;
  std::int16_t advice = 0;
  std::uint8_t picture = 0;  // 1 to 3
  std::int16_t unit = 0;
  std::uint32_t start_time = 0;  // game clock, ms
  float x = 0.0f, z = 0.0f, height = 0.0f;
};

class BubbleArray {
 public:
  static constexpr std::int32_t GROW_STEP = 10;

  BubbleArray() : slots_(GROW_STEP) {}
  ~BubbleArray() { clear(); }
  BubbleArray(const BubbleArray&) = delete;
  BubbleArray& operator=(const BubbleArray&) = delete;

  // A new bubble in the first free slot, appearing now on the game clock.
  ThoughtBubble* create(std::int16_t advice, std::uint8_t picture, std::int16_t unit);
  // Destroys the bubble and frees its slot; a free or unknown id is ignored.
  void remove(std::int32_t id);
  // Every bubble, last slot first; a bubble whose life is over is removed
  // through its unit.
  void update_all();
  // Removes every bubble.
  void clear();

  // The bubble of slot `id`; null for a free slot or an id out of range.
  ThoughtBubble* get(std::int32_t id) const;
  bool is_free(std::int32_t id) const { return get(id) == nullptr; }
  // Slots in use or freed (ids run from 1 to count).
  std::int32_t count() const { return slots_.size(); }
  // The slots themselves, for the saved game's list of bubbles.
  PointerSlots<ThoughtBubble>& slot_table() { return slots_; }

 private:
  PointerSlots<ThoughtBubble> slots_;
};

extern BubbleArray bubble_array;
