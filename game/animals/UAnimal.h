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
  // Task choice comes with the animal behaviours; until then it waits.
  void select_task() override {}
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
  float sleepy_level = 0.0f;  // 0 to 100; a sleep order lasts while above 0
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
  // How happy it is, 0 to 100, as the firm's ratings read it; the animal
  // values work it out.
  float happiness() const { return happiness_value; }
  float happiness_value = 0.0f;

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
