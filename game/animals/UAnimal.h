#pragma once
// The base of every animal species. So far it holds the comfort the mood
// icons compare, its hunger and the marks that say which of its judgements
// are stale; needs, happiness, health and the species behaviours join it
// with the animal behaviours. Its crown is the unit's marker.
#include "game/units/unit.h"

class UnitAnimal : public Unit {
 public:
  UnitAnimal* as_animal() override { return this; }
  char sex() override { return sex_letter; }
  // Its custom name; the generated names join with the animal's life record.
  const char* display_name() override { return custom_name ? custom_name : ""; }
  // --- task choice (animal_task_choice.cpp) ---
  // Chooses the next task from the subspecies' rules (the unit's select_task);
  // an animal inside an item only checks now and then whether it can leave.
  void select_task() override { choose_task(); }
  void choose_task();
  // Whether the animal may start the task now: every start outside the rule
  // choice asks this (events, species behaviours, sub-tasks, people).
  bool can_start_task(std::int32_t code) override;
  // The rule test the choice and the start check share.
  bool rule_allows(const struct AnimalTaskRule& rule);
  // Death tasks are barred while a developer override, scenario 1 or a
  // screen with a background zoo (main menu, demo, win-or-lose, scenario
  // path) is on.
  static bool death_allowed();
  bool is_inside_item() const { return inside_item != 0; }
  // Leaving a transport container or a kind-167 item (one frame in 16).
  void try_leave_item();
  // Life values and bits of the animal's record the choice and the task
  // variables read; the animal's data model owns them (fold into it when
  // it lands, keeping these names).
  float fierceness = 0.0f, hungry_level = 0.0f, thirsty_level = 0.0f, sleepy_level = 0.0f;
  float angry_level = 0.0f, injured_level = 0.0f, scared_level = 0.0f, mating_desire = 0.0f;
  float stamina = 100.0f;
  std::int8_t activeness = 0, playfulness = 0;
  std::uint8_t is_adult = 1;
  std::int8_t health = 1;  // 1 HEALTH_EXCELLENT to 5 HEALTH_DEATH
  // The record's `flags`: bit 0 has_eat, bit 1 sickness_check_due.
  static constexpr std::uint8_t ANIMAL_HAS_EAT = 0x01, ANIMAL_SICKNESS_CHECK_DUE = 0x02;
  std::uint8_t animal_flags = 0;
  // The animal values' operations the choice and the variables call
  // (stand-ins in animal_values_stand_in.cpp until the values land).
  bool check_sickness();
  bool is_on_tree();
  float comfort_factor_d();
  float comfort_factor_e();
  float comfort_factor_g();
  // --- end of the task-choice block ---
  // Land or water by its model, as the map's passability says.
  bool can_enter_cell(const ZooCell& cell) override;

  // How comfortable the animal is now.
  virtual float comfort() { return comfort_cache; }
  // Stores the current comfort as the reference of the mood icon.
  void remember_comfort() { comfort_reference = comfort(); }
  // "ICON_HAPPY" when the comfort rose above the reference, "ICON_UNHAPPY"
  // when it fell below it, nothing when it is equal.
  void show_mood_icon();

  float comfort_cache = 0.0f;
  float comfort_reference = 0.0f;
  float hunger = 0.0f;  // 0 to 100
  std::uint8_t comfort_stale = 0;

  // Species whose young ride on an adult's back.
  enum BabyRider : std::uint8_t { RIDER_NONE, RIDER_ANTEATER, RIDER_GORILLA, RIDER_HIPPO, RIDER_KOALA };
  // Health state 5: dead.
  static constexpr std::uint8_t HEALTH_DEATH = 5;

  std::uint8_t adult = 1;
  std::uint8_t health_state = 1;
  std::uint8_t baby_rider = RIDER_NONE;  // set by the species that carry young
  std::int16_t baby_id = 0;      // the young riding on this adult, 0 none
  std::int16_t carrier_id = 0;   // the adult this young rides on, 0 none
  std::uint8_t koala_loading = 0;
  // How much visitors like to watch it; the animal behaviours refine it.
  virtual float rating() { return rating_value; }
  float rating_value = 0.0f;
  float training = 0.0f;           // 0 to 100; 100 performs in a theater
  float reputation = 0.0f;         // 0 to 100

  // The subspecies (the unit's type); a young one is not adult.
  std::int16_t subspecies() const { return type; }
  bool is_baby() const { return adult == 0; }
  // Its subspecies' price; 0 for a number outside the subspecies table.
  float price() const;
  // What selling the animal writes off: its subspecies' price and resell
  // value weighed by its rating and health (the sale constants).
  virtual float resale_value();
  // Its advertising, at most the [UANIMAL] MAXADVER setting; a new animal
  // starts at that bound while the management screen advertises new arrivals.
  float advertising = 0.0f;
  char sex_letter = 'M';
  std::int16_t model = 0;        // model_species_res record
  std::int16_t name_record = 0;  // the generated name: animal_name_res record, 0 none
  std::int16_t name_number = 0;
  // Age in game years; the animal behaviours advance it.
  virtual float age_in_years() const { return age_years; }
  float age_years = 0.0f;
};
