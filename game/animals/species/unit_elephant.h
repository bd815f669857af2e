#pragma once
// The elephant's species class: a herd led by the oldest elephant of the
// exhibit that walks, bathes and plays in mud and sand together, pair play,
// and mischief outside the fence (street lamps, a water spray at visitors).
//
// elephant.cpp: the leader, the spot, the saved block and the weather
// reaction; elephant_herd_tasks.cpp: the walk and the herd places;
// elephant_pair_tasks.cpp: the pair plays; elephant_item_tasks.cpp: the
// single animations, eating, the toys, the lamps and the spray.
#include <cstdint>

#include "game/animals/unit_animal.h"
#include "game/people/visitor_choice_tasks.h"

// The elephant's task codes.
inline constexpr std::int32_t UNIT_TASK_ELEPHANT_WALK_AROUND = 100, UNIT_TASK_ELEPHANT_BATHING = 101,
                              UNIT_TASK_ELEPHANT_PLAY_WITH_MUD = 102, UNIT_TASK_ELEPHANT_TOUCH_OTHER_HEAD = 103,
                              UNIT_TASK_ELEPHANT_IDLE_MOVE_TRUNK_N_EAR = 104,
                              UNIT_TASK_ELEPHANT_CHILD_PLAY_FIGHT = 105, UNIT_TASK_ELEPHANT_PLAY_WITH_CHILD = 106,
                              UNIT_TASK_ELEPHANT_PLAY_WITH_MOTHER = 107, UNIT_TASK_ELEPHANT_EAT_WITH_MOUTH = 108,
                              UNIT_TASK_ELEPHANT_FILL_BODY_WITH_SAND = 109,
                              UNIT_TASK_ELEPHANT_PLAY_WITH_SWINGING_LOG = 110,
                              UNIT_TASK_ELEPHANT_PLAY_WITH_SWINGING_TIRE = 111,
                              UNIT_TASK_ELEPHANT_FLAP_EAR_N_RAISE_TRUNK = 112,
                              UNIT_TASK_ELEPHANT_PICK_UP_VISITOR_ITEM = 113,
                              UNIT_TASK_ELEPHANT_SHOT_WATER_AT_VISITOR = 114;
// The visitors' task the spray starts (the one it reads, watching an
// animal, is in visitor_choice_tasks.h).
inline constexpr std::int32_t UNIT_TASK_VISITOR_RUN_AWAY_FROM_ELEPHANT_SHOT = 326;

class UnitElephant : public UnitAnimal {
 public:
  // Its block: spot_x, spot_z (i16 each).
  static constexpr int ELEPHANT_BLOCK_SIZE = 4;
  int own_block_size() const override { return ELEPHANT_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  // Lightning and the start of snow: ears and trunk (task 112) when it may.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  // "is_leader".
  float species_value(std::uint16_t code) override;
  UnitElephant* as_elephant() override { return this; }

  // The oldest elephant of its cage (of equal birth days, the one nearer
  // the end of the cage's list); itself outside a cage; null only when the
  // cage's list holds no elephant.
  UnitElephant* herd_leader();
  bool is_leader() { return herd_leader() == this; }
  // A spot counts as unset only when both values are negative.
  bool spot_set() const { return spot_x >= 0 || spot_z >= 0; }
  void set_spot(std::int16_t x, std::int16_t z) {
    spot_x = x;
    spot_z = z;
  }
  void clear_spot() { set_spot(-1, -1); }

  // Where it last went as herd leader; a new elephant's (0, 0) counts as set.
  std::int16_t spot_x = 0;
  std::int16_t spot_z = 0;
};

// The herd walk of the walk-arounds (tasks 7 and 100): a follower walks
// near its leader's spot (anywhere in its area with argument 0), a leader
// anywhere, remembering where. No tile: the step fails.
void elephant_herd_walk(UnitElephant& elephant);

// The elephant's task kinds in their registry slots; run by
// register_species_tasks.
void register_elephant_tasks();
void register_elephant_herd_tasks();
void register_elephant_pair_tasks();
void register_elephant_item_tasks();
