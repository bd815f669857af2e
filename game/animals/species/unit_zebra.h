#pragma once
// The zebra's species class: a herd led by its eldest member, whose walks
// the others follow (the generic walk-around) and whose mud bath they join;
// licking heads, resting a head on another's back, a mother licking her
// foal, play fights, a scratching post, and the weather's reactions.
//
// zebra.cpp: the class (saved block, eldest, "is_leader", weather);
// zebra_tasks.cpp: the pairs, the shake, the ear and the post;
// zebra_mud.cpp: the herd's mud bath.
#include <cstdarg>
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_ZEBRA_LICK_OTHER_HEAD = 315, UNIT_TASK_ZEBRA_PUT_HEAD_ON_OTHER_BACK = 316,
                              UNIT_TASK_ZEBRA_LICK_CHILD = 317, UNIT_TASK_ZEBRA_FIGHT = 318,
                              UNIT_TASK_ZEBRA_CLEAN_IN_MUD = 319, UNIT_TASK_ZEBRA_PLAY_WITH_SCRATCHING_POST = 320,
                              UNIT_TASK_ZEBRA_SHAKE_BODY_N_HEAD = 321, UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR = 322;
// The zebra's step codes.
inline constexpr std::int32_t ZEBRA_FIRST_STEP = 1017, ZEBRA_LAST_STEP = 1041;
// Steps of the mud bath (1033-1037).
inline constexpr std::int32_t STEP_ZEBRA_MUD_START = 1033, STEP_ZEBRA_MUD_FIND = 1034, STEP_ZEBRA_MUD_BATHE = 1035,
                              STEP_ZEBRA_MUD_SHAKE_OFF = 1036, STEP_ZEBRA_MUD_DONE = 1037;

class UnitZebra : public UnitAnimal {
 public:
  // Its block: herd_target_x, herd_target_z (i16 each).
  static constexpr int ZEBRA_BLOCK_SIZE = 4;

  int own_block_size() const override { return ZEBRA_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  // Lightning points its ears, rain makes it shake, when it may; every
  // other event is the unit's.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  // "is_leader".
  float species_value(std::uint16_t code) override;
  UnitZebra* as_zebra() override { return this; }

  // The zebra of its cage with the earliest birth date (of equal dates the
  // one nearer the end of the cage's list); itself outside a cage; null
  // only when the cage's list holds no zebra.
  UnitZebra* herd_eldest();
  // The target counts as unset only when both values are negative.
  bool herd_target_set() const { return herd_target_x >= 0 || herd_target_z >= 0; }
  void set_herd_target(std::int16_t x, std::int16_t z) {
    herd_target_x = x;
    herd_target_z = z;
  }
  void clear_herd_target() { set_herd_target(-1, -1); }

  // The cell the herd heads for: the mud the bath found, or where the
  // eldest walks. A new zebra has none: a (0, 0) would send the followers
  // of a new herd to the map's corner.
  std::int16_t herd_target_x = -1;
  std::int16_t herd_target_z = -1;
};

// The zebra's task kinds in their registry slots; run by
// register_species_tasks.
void register_zebra_tasks();
void register_zebra_mud_task();
