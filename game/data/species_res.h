#pragma once
// What the game knows of its animals: species types, species, subspecies (the
// unit of adoption) with their keyword scripts and science texts, and the
// attitude of every subspecies to every other. Tables SPECTYPE, SPECIES,
// SUBSPEC and SUBSPECR of the game-data set; RESOURCE\SUBSPEC.RES and
// RESOURCE\SCISPEC.RES.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/data_table.h"

class ResArchive;

struct SpeciesType {
  std::uint8_t number;
  char code[9];
  char name[33];
};

struct Species {
  std::int16_t number;
  std::uint8_t species_type;
  char code[9];
  char name[33];
};

struct FoodEntry {
  std::int16_t kind;
  std::uint8_t amount;
};

struct LikedItem {
  std::uint16_t kind_and_flag;  // bit 0 by count, bits 1-15 the item kind
  float weight;
  float second;
  std::int16_t kind() const { return static_cast<std::int16_t>(kind_and_flag >> 1); }
  bool by_count() const { return (kind_and_flag & 1) != 0; }
};

struct LikedTerrain {
  std::int16_t terrain_class;
  float share;
};

struct Subspecies {
  static constexpr int FOOD_SLOTS = 7;
  static constexpr int LIKE_ITEM_SLOTS = 20;
  static constexpr int LIKE_TERRAIN_SLOTS = 8;
  static constexpr int SHELTER_SLOTS = 3;
  static constexpr int SCIENCE_SIZE = 3072;

  std::int16_t number;
  std::int16_t species;
  char code[9];
  char name[33];
  char description[129];
  float price;
  float resell_value;
  std::uint8_t min_strength, max_strength;
  float adult_age;
  float max_age;
  std::uint8_t rarity;
  std::uint8_t min_fierceness, max_fierceness;
  std::uint8_t shyness;
  std::uint8_t best_companion;
  std::uint8_t mating_start, mating_end;
  float research_speed;
  float research_cost_min, research_cost_max;
  std::int16_t recommended_fence;
  std::uint8_t min_activeness, max_activeness, min_playfulness, max_playfulness;
  FoodEntry food[FOOD_SLOTS];
  std::uint8_t food_count;
  LikedItem like_item[LIKE_ITEM_SLOTS];
  std::uint8_t like_item_count;
  LikedTerrain like_terrain[LIKE_TERRAIN_SLOTS];
  std::uint8_t like_terrain_count;
  std::int16_t shelter[SHELTER_SLOTS];
  std::uint8_t shelter_count;
  float best_stiffness;
  std::int16_t best_space;
  float best_water_perc;
  float hungry_health_multiplier, thirsty_health_multiplier, sick_resist_power;
  std::int16_t sick_factor;
  float sleep_gain_rate, sleep_loss_rate;
  float angry_attacked_fierceness, angry_attacked_attacker_fierceness, angry_attacking_fierceness;
  std::int32_t angry_decrease_max_decrement, angry_decrease_denominator;
  float angry_decrease_multiplier;
  float injured_attacked_attacker_strength, injured_attacked_strength;
  float injured_max_increment_multiplier;
  float scared_attacked_fierceness, scared_attacked_attacker_fierceness;
  float scared_max_decrement;
  float stamina_increment_multiplier, stamina_decrement_multiplier;
  float feeding_rate, drinking_rate, mating_rate;
  float min_training_potential, max_training_potential;
  std::uint8_t flags;  // bit 0 rare
  // Script keys "POPULARITY" (default 1) and "HIDDEN" (Y/N, default N):
  // the visitors' choice of a favourite weighs the first and skips the
  // hidden ones.
  std::int8_t popularity;
  std::uint8_t hidden;  // bit 0 hidden
  char second_code[9];
  char display_text1[33], display_text2[33], display_text3[33];
  char display_text4[65];
  std::uint8_t yes_no_flags1, yes_no_flags2;  // eleven yes/no flags: bits 0-7, then 0-2
  char display_text5[65];
  char display_text6[33];
  char science[SCIENCE_SIZE + 1];

  bool rare() const { return (flags & 1) != 0; }
  // 1-based position in the food list of the entry of that definition's kind; 0 for none.
  int food_index(int item_definition) const;
  int like_item_index(int item_kind) const;
  int shelter_index(int item_kind) const;
  // Seasons over the new year (end before start) wrap round.
  bool in_mating_season(int month) const;
  // From this age on an animal counts as old.
  float old_age() const { return 0.8f * max_age; }
  // What keeping one costs is measured against: the purchase price.
  float upkeep_value() const { return price; }
};

// Relation of a row subspecies to a column subspecies.
enum SpeciesRelation : std::int32_t {
  RELATION_NONE = 0,
  RELATION_OK = 1,
  RELATION_DONT_LIKE = 2,
  RELATION_KILL = 3,
  RELATION_KILL_BY = 4,
};

// The settings the loader folds in ([UANIMAL] ages, [TASK] rates), read once
// per load so tests can give their own.
struct SpeciesSettings {
  float min_growth_months = 0, max_growth_months = 0;
  float min_max_age = 0, max_max_age = 0;
  float short_life = 0, mid_life = 0, long_life = 0;
  float inc_sleep = 1, dec_sleep = 1, inc_hunger = 1, inc_thirst = 1, inc_mate = 1;
  static SpeciesSettings from_game_play();
};

class SpeciesRes {
 public:
  static constexpr int SPECTYPE_LENGTH = 40;
  static constexpr int SPECIES_LENGTH = 48;
  static constexpr int SUBSPEC_LENGTH = 452;
  static constexpr int RELATION_START = 20;
  static constexpr int RELATION_WIDTH = 10;

  SpeciesRes() = default;
  ~SpeciesRes() { release(); }

  void init();
  void release();

  // The steps of init, each on a table that fits (tests and the fuzz target
  // call them directly). Archives may be null (no scripts, no science texts).
  void load_types(DbfTable& table);
  void load_species(DbfTable& table);
  void load_subspecies(DbfTable& table, ResArchive* scripts, ResArchive* science,
                       const SpeciesSettings& settings);
  void load_relations(DbfTable& table);
  // Reads one subspecies script into a record (fields it names only).
  static void read_script(Subspecies& s, const char* text, std::size_t length,
                          const SpeciesSettings& settings, std::vector<std::string>* warnings = nullptr);

  int species_type_count() const { return types_.count(); }
  int species_count() const { return species_.count(); }
  int subspecies_count() const { return subspecies_.count(); }
  const SpeciesType& species_type(std::uint8_t i) const { return types_.record(i); }
  const Species& species(std::int16_t i) const { return species_.record(i); }
  const Subspecies& subspecies(std::int16_t i) const { return subspecies_.record(i); }
  Subspecies& subspecies(std::int16_t i) { return subspecies_.record(i); }

  std::uint8_t find_species_type(const char* code) const {
    return static_cast<std::uint8_t>(types_.find(&SpeciesType::code, code));
  }
  std::int16_t find_species(const char* code) const {
    return static_cast<std::int16_t>(species_.find(&Species::code, code));
  }
  std::int16_t find_subspecies(const char* code) const {
    return static_cast<std::int16_t>(subspecies_.find(&Subspecies::code, code));
  }

  std::int32_t* relation(int a, int b) {
    return &relations_[static_cast<std::size_t>((a - 1) * subspecies_count() + (b - 1))];
  }
  // RELATION_NONE for a subspecies outside the table or before the matrix is loaded.
  std::int32_t relation_of(int a, int b) const {
    const int n = subspecies_count();
    if (a < 1 || b < 1 || a > n || b > n) return RELATION_NONE;
    const auto at = static_cast<std::size_t>((a - 1) * n + (b - 1));
    return at < relations_.size() ? relations_[at] : RELATION_NONE;
  }
  bool kills(int a, int b) const { return a != b && relation_of(a, b) == RELATION_KILL; }
  bool is_researchable(int i) const { return subspecies(static_cast<std::int16_t>(i)).research_speed > 0; }

  float short_life_mark() const { return short_life_; }
  float mid_life_mark() const { return mid_life_; }
  float long_life_mark() const { return long_life_; }

  // Warnings of the last load (skipped relation codes, cut script lists).
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  void finish_subspecies(Subspecies& s);
  void rescale_ages(const SpeciesSettings& settings);

  DataTable<SpeciesType> types_;
  DataTable<Species> species_;
  DataTable<Subspecies> subspecies_;
  std::vector<std::int32_t> relations_;
  float short_life_ = 0, mid_life_ = 0, long_life_ = 0;
  std::vector<std::string> warnings_;
};

extern SpeciesRes species_res;
