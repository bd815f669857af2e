#pragma once
// The koala's species class: it lives up the trees of its exhibit, carries
// its young on its back (also up a tree) and mates on the female's tree.
//
// koala.cpp: the class (overrides, saved block, task-rule values);
// koala_climb.cpp: climbing up and down (170, 171) and the climb-down place;
// koala_tasks.cpp: idling, eating, sleeping, stretching and the inert tasks;
// koala_suckle.cpp: feeding the young (179, 180); koala_mate.cpp: the tree
// visit and the birth (182); koala_load.cpp: a young climbs to its mother (183).
#include <cstdint>

#include "game/animals/animal_riding.h"
#include "game/units/task_type.h"

class Item;

// The koala's task codes started by number (feeding, drinking milk and
// mating are the task table's).
inline constexpr std::int32_t UNIT_TASK_KOALA_CLIMB_UP_TREE = 170, UNIT_TASK_KOALA_LOAD = 183;

class UnitKoala : public UnitRidingAnimal {
 public:
  // The saved block: the fields below in their order (on_tree and
  // waiting_for_baby sharing one byte), then the links.
  static constexpr int KOALA_BLOCK_SIZE = 12 + RIDING_BLOCK_SIZE;
  // The bone its young hangs on ("bip01 spine1").
  static constexpr std::int32_t BACK_BONE = 4;

  UnitKoala() : UnitRidingAnimal(RIDER_KOALA) {}

  UnitKoala* as_koala() override { return this; }
  std::int16_t animation_condition() override;
  // Its use points go first.
  void release() override;
  // Up a tree its height is the tree's.
  void recalc_z() override;
  void select_task() override;
  float species_value(std::uint16_t code) override;

  int own_block_size() const override { return KOALA_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;

  // --- the koala's state ---
  // It has a tree and sits up it.
  bool sits_on_tree() const { return tree_id != 0 && on_tree != 0; }
  // Its tree, when the item still exists; null otherwise.
  Item* tree();
  // The tree it counts as on: its mother's while it rides her (she may have
  // climbed another since it got on), else its own.
  std::int16_t counted_tree_id();
  // Sick enough to show the sick variants of its conditions.
  bool is_sick() const;
  // The climb-down place beside it by its compass direction (a diagonal
  // counts as the main direction below it), or as if it faced `facing`.
  void set_climb_down_place();
  void set_climb_down_place(std::uint8_t facing);
  // The climb-down place on the first side, from the one it faces away from
  // round, that is free and inside its own exhibit; false when none is (the
  // place is then the one it faces away from).
  bool find_climb_down_place();
  // It was moved off its tree (placement, the zoo's moves): it forgets it.
  void forget_tree() {
    tree_id = 0;
    on_tree = 0;
  }
  // A young on its mother's back keeps to her tile, whatever moved either:
  // a tile of its own left it too far from her for the suckling response.
  void follow_mother();
  // Takes `baby` on its back: both links, the baby off the map's occupancy
  // and hung on her bone, its actor made again there.
  void load_baby(UnitKoala& baby);
  // The same from now on the carrying clock, the baby at her place and on
  // her tree.
  void carry_baby(UnitKoala& baby);
  // Sets the young on its back down where it is: detached, links cleared.
  static void unlink_from_mother(UnitKoala& baby);

  // --- the fields, in saved order ---
  std::int16_t tree_id = 0;            // the tree it sits on or climbs; 0 none
  std::int16_t saved_tree_id = 0;      // a mating male's own tree
  std::uint8_t on_tree = 0;            // 1 while it sits up its tree
  std::uint8_t waiting_for_baby = 0;   // a mother whose young is on its way up
  std::int16_t loading_mother_id = 0;  // a young climbing to this mother
  std::int16_t climb_down_x = 0, climb_down_z = 0;
  std::uint8_t climb_down_facing = 0;
  // carry_start_clock, riding_adult_id and riding_baby_id: UnitAnimal's.
};

// The koala's tasks, 169 to 183; run by register_species_tasks.
void register_koala_tasks();
void register_koala_climb_tasks();
void register_koala_suckle_tasks();
void register_koala_mate_task();
void register_koala_load_task();

namespace koala_step {
// The animal's koala class; null for another animal.
UnitKoala* koala_of(Unit* unit);
// A random draw against UNIT "FWALKCHA": a walk around (task 7, suspending
// this task, whose step gets the walk's result), or the step fails.
void walk_around_chance(UnitKoala& koala);
}  // namespace koala_step
