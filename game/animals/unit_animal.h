#pragma once
// The base of every animal species: its subspecies, sex, age, parents and
// name, ten life values from 0 to 100 with activeness and playfulness, its
// health and disease, training, the four reputation parts and the cached
// comfort of eight factors. The values move every frame (update_needs),
// every game hour (affect_nearby) and at each task choice (check_sickness).
//
// unit_animal.cpp: lifecycle, names and small queries; animal_needs.cpp: the
// per-frame values and the animation condition; animal_comfort.cpp: the
// comfort factors; animal_values.cpp: happiness, reputation, rating, value
// and mood icons; animal_sickness.cpp: contagion and the sickness check;
// animal_save.cpp: the saved block; animal_push_wake.cpp: pushes that wake
// a sleeper.
#include <cstdint>
#include <vector>

#include "game/units/unit.h"

class Cage;
class ItemAnimalTheater;
class Plane;
struct AnimalRecord;
struct Subspecies;

class UnitAnimal : public Unit {
 public:
  // Bytes of the animal's block after the unit's image in saved games.
  static constexpr int ANIMAL_IMAGE_SIZE = 175;
  static constexpr int COMFORT_FACTORS = 8;
  static constexpr std::uint8_t ALL_COMFORT_FACTORS = 0xFF;
  // Comfort factors by their stale bit.
  enum ComfortFactor : int { FACTOR_A, FACTOR_B, FACTOR_C, FACTOR_D, FACTOR_E, FACTOR_F, FACTOR_G, FACTOR_H };

  // Health states.
  static constexpr std::int8_t HEALTH_EXCELLENT = 1, HEALTH_GOOD = 2, HEALTH_SICK = 3, HEALTH_VERY_SICK = 4;
  static constexpr std::int8_t HEALTH_DEATH = 5;

  // Bits of `animal_flags`.
  static constexpr std::uint8_t FLAG_HAS_EAT = 0x01;
  static constexpr std::uint8_t FLAG_SICKNESS_CHECK_DUE = 0x02;
  static constexpr std::uint8_t FLAG_RUNNING = 0x04;
  static constexpr std::uint8_t FLAG_SCENARIO_DISEASE_GIVEN = 0x08;

  // Species whose young ride on an adult's back.
  enum BabyRider : std::uint8_t { RIDER_NONE, RIDER_ANTEATER, RIDER_GORILLA, RIDER_HIPPO, RIDER_KOALA };

  UnitAnimal() = default;
  ~UnitAnimal() override;

  // Placed in the zoo from its life record (the unit factory, after the
  // species object is made).
  void init(std::int16_t zoo, std::int16_t tile_x, std::int16_t tile_z, const AnimalRecord& record);
  // Placed with a footprint alone, no life record (tests and tools).
  using Unit::init;

  // --- virtual operations ---
  bool write(File& file) override;
  bool read(File& file) override;
  std::int16_t animation_condition() override;
  // Takes the animal's toys off the zoo's stalls and frees its lists.
  void release() override;
  char sex() override { return sex_letter; }
  // Its custom name, its name record's name, or "%s %d" of its subspecies'
  // name and number (one shared buffer); empty for none.
  const char* display_name() override;
  // --- task choice (animal_task_choice.cpp) ---
  // Chooses the next task from the subspecies' rules (the unit's select_task);
  // an animal inside an item only checks now and then whether it can leave.
  void select_task() override { choose_task(); }
  void choose_task();
  // Whether the animal may start the task now: every start outside the rule
  // choice asks this (events, species behaviours, sub-tasks, people).
  bool can_start_task(std::int32_t code) override;
  // --- pushes that wake (animal_push_wake.cpp) ---
  // Steps aside when it may start UNIT_TASK_MOVE_AWAY, or, asleep, for a
  // herd mate whose hunger or thirst is past the second level.
  bool steps_aside_for(Unit* pusher) override;
  // Its head order is the plain sleep on the ground.
  bool asleep();
  // The units of its exhibit its push would move, each with room to step
  // aside: mates awake and free to, sleepers it would wake, and keepers
  // standing there free to; none unless it is hungry or thirsty past the
  // second level.
  std::vector<Unit*> units_moved_by_walk();
  // The rule test the choice and the start check share.
  bool rule_allows(const struct AnimalTaskRule& rule);
  // The start check; with `mind_head_order` false the head order's
  // interruptibility is not asked (a push that wakes a sleeper).
  bool start_allowed(std::int32_t code, bool mind_head_order);
  // Death tasks are barred while a developer override, scenario 1 or a
  // screen with a background zoo (main menu, demo, win-or-lose, scenario
  // path) is on.
  static bool death_allowed();
  bool is_inside_item() const { return inside_item != 0; }
  // Leaving a transport container or a kind-167 item (one frame in 16).
  void try_leave_item();
  void process_derived() override { update_needs(); }
  // The crown once the reputation reaches the top.
  void post_process_derived() override;
  void process_role() override { affect_nearby(); }
  // Land or water as the map's passability for its subspecies and age says.
  bool can_enter_cell(const ZooCell& cell) override;
  UnitAnimal* as_animal() override { return this; }

  // --- life values (animal_needs.cpp) ---
  // Every frame: the values move with the game minutes since the last call.
  void update_needs();
  // Years since its birth by the calendar.
  virtual float age_in_years() const;
  bool is_dying() const;
  bool is_on_tree();
  // Up a tree the stencil shadow would fall from the trunk: it casts none.
  bool in_shadowless_state() { return is_on_tree(); }
  // The shelter test of the shelter task: it may take cover in the item now.
  bool can_use_shelter(Item& item);
  // The animal's own tile search with its water requirement: mode 0 under
  // water for swimmers (a penguin only when thirsty), dry ground for the
  // rest; mode 1 anywhere under water.
  TileSearch rest_tile_search(int mode);
  // The theater it is inside; null for none.
  ItemAnimalTheater* animal_theater();
  // -1 untrainable, 1 healthy enough to train, -2 too ill.
  std::int8_t training_status() const;
  bool is_baby() const { return is_adult == 0; }
  bool in_mating_season(int month) const;

  // --- comfort (animal_comfort.cpp) ---
  // Cached; recomputes the stale factors.
  virtual float comfort();
  float comfort_factor_a();
  float comfort_factor_b();
  float comfort_factor_c();
  float comfort_factor_d();
  float comfort_factor_e();
  float comfort_factor_f();
  float comfort_factor_g();
  float comfort_factor_h();
  // Cage mates by relation; the two disliked or deadly subspecies go to `out`.
  struct Census {
    std::int16_t dislike = 0, kill = 0, killed_by = 0, same = 0, opposite = 0;
  };
  Census cage_census(std::int16_t out[2]);

  // --- happiness, reputation, rating and value (animal_values.cpp) ---
  float happiness();
  float reputation() const;
  float add_sales_reputation(std::int16_t n);
  float add_performance_reputation(std::int16_t n);
  float add_seen_reputation(float amount);
  float update_advertising();
  virtual float rating();
  virtual float resale_value();
  // Its subspecies' price; 0 for a number outside the subspecies table.
  float price() const;
  // Stores the current comfort as the reference of the mood icon.
  void remember_comfort() { comfort_reference = comfort(); }
  // "ICON_HAPPY" when the comfort rose above the reference, "ICON_UNHAPPY"
  // when it fell below it, nothing when it is equal.
  void show_mood_icon();

  // --- health (animal_sickness.cpp) ---
  // Every game hour: contagion, the sickness check's mark, advertising.
  void affect_nearby();
  // False only when the animal has just died of its illness.
  bool check_sickness();

  // --- the riding links (animal_riding.cpp) ---
  // The adult this young rides on, checked from both ends: a live adult of
  // its own species linked back to it. A stale link is cleared and gives
  // null; so does any animal of a species that carries no young.
  UnitAnimal* riding_adult();
  // The young riding on this adult, checked the same way.
  UnitAnimal* riding_baby();

  // A species state the task rules read (task variables 56 to 77: riding,
  // carrying, leading, last meal, walk and bath); 0 for a species without it.
  virtual float species_value(std::uint16_t /*code*/) { return 0.0f; }

  // --- skins ---
  void apply_skin(Plane& plane) const;

  // --- the saved part (animal_save.cpp) ---
  // A species' own fields, saved after the animal's image as one block of
  // own_block_size bytes (0 still stores its empty block).
  virtual int own_block_size() const { return 0; }
  virtual void write_own_block(std::uint8_t* /*out*/) const {}
  // False, leaving the fields as they were, when a value is out of range.
  virtual bool read_own_block(const std::uint8_t* /*in*/) { return true; }
  // The 175-byte image: the fields below in file order (saved_image.h).
  template <class Io>
  void animal_image_fields(Io& io);
  // Null when the values read back are in range, else the first bad one's name.
  const char* saved_animal_fault();

  // The subspecies record (the unit's type); null outside the table.
  const Subspecies* subspecies_record() const;
  std::int16_t subspecies() const { return type; }

  // --- the record, in saved order (the subspecies is the unit's type) ---
  char sex_letter = 'M';
  std::uint32_t birth_date = 0;
  std::int16_t name_id = 0;
  std::int16_t name_number = 0;
  std::int16_t father_id = 0;
  std::int32_t father_serial = 0;
  std::int16_t mother_id = 0;
  std::int32_t mother_serial = 0;
  float model_value = 0.0f;
  float strength = 0.0f;
  float fierceness = 0.0f;
  float hungry_level = 0.0f;
  float thirsty_level = 0.0f;
  float sleepy_level = 0.0f;
  float angry_level = 0.0f;
  float injured_level = 0.0f;
  float scared_level = 0.0f;
  float mating_desire = 0.0f;
  float stamina = 0.0f;
  std::int8_t activeness = 0;
  std::int8_t playfulness = 0;
  std::uint8_t is_adult = 0;
  std::int8_t health = 0;
  std::int8_t disease = 0;
  std::int16_t model_id = 0;
  std::int16_t skin = 0;
  std::int32_t shelter_id = 0;
  std::uint32_t shelter_entry_clock = 0;
  std::uint8_t animal_flags = 0;
  float comfort_reference = 0.0f;
  std::int16_t* missing_items = nullptr;  // owned
  std::int16_t missing_item_count = 0;
  std::int16_t* missing_terrains = nullptr;  // owned
  std::int16_t missing_terrain_count = 0;
  std::int16_t incompatible_subspecies[2] = {};
  float training_potential = 0.0f;
  float training_level = 0.0f;
  float advertising_reputation = 0.0f;
  float advertising_budget = 0.0f;
  float sales_reputation = 0.0f;
  float performance_reputation = 0.0f;
  float seen_reputation = 0.0f;
  float last_update_time = 0.0f;
  std::uint8_t offered_at_stalls = 0;
  std::uint8_t comfort_stale = 0;
  float comfort_cache = 0.0f;
  float comfort_factor[COMFORT_FACTORS] = {};

  // When its last cure was given up before it was cured (no ground for its
  // box, its keeper gone), in the calendar's running minutes: keepers leave
  // it to its meals a while, as taking it again at once cancelled every
  // meal and drink until it starved. Not saved.
  double cure_given_up_at = -1.0e9;

  // The links of a young riding an adult (animal_riding.h). Only the four
  // species that carry young set `baby_rider` and save the links, in their
  // own block; every other animal keeps them 0.
  std::uint8_t baby_rider = RIDER_NONE;
  std::uint32_t carry_start_clock = 0;  // on an adult: game clock when it took its young up
  std::int16_t riding_adult_id = 0;     // on a young: the adult it rides on, 0 none
  std::int16_t riding_baby_id = 0;      // on an adult: the young riding on it, 0 none

 private:
  // Drops the lists of a refused saved part; false, for return.
  bool refuse_animal_record();
  float recompute_comfort_factor(int factor);
  void set_missing_items(const std::int16_t* items, int count);
  void set_missing_terrains(const std::int16_t* terrains, int count);
  void free_missing_lists();
  void give_contagion(UnitAnimal& other, const struct DiseaseEntry& disease, float strength);
};

// The animal's subspecies record; null outside the table.
const Subspecies* subspecies_of(std::int16_t number);
// The skin `skin` (1-based in the model record's list) on the plane and its
// four coarser levels; skin 0 or less changes nothing.
void apply_species_skin(Plane& plane, std::int16_t model_id, std::int16_t skin);
// bias(v, b): scores below b count as 0, the rest stretched to 0..100.
float comfort_bias(float value, float bias);
