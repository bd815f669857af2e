#pragma once
// Which skinned model shows an animal of each subspecies, gender and age
// group ('A' adult, 'B' baby), with its footprint, a few numbers the animal
// code reads and the player's own skins from USERDATA\ANIMAL\. Table MSPECIES
// of the game-data set. At start-up it also writes the model files of the
// rare animal variants (see rare_models.h).
#include <cstdint>
#include <vector>

#include "game/data/data_table.h"
#include "game/data/user_skins.h"

class Model;

struct ModelSpeciesRecord {
  static constexpr int NAME_LENGTH = 32;

  // The record's model from the model table, its materials made opaque
  // (and alpha-tested for the subspecies that need it); null without one.
  Model* model() const;
  std::int16_t skin_count() const { return static_cast<std::int16_t>(skins.size()); }

  std::int16_t number = 0;
  std::int16_t species = 0;
  std::int16_t subspecies = 0;
  char gender = 0;
  char age_group = 0;
  std::int16_t footprint_width = 0, footprint_length = 0;  // map cells
  float value = 0;  // copied into each new animal's life record
  float point_x = 0, point_y = 0, point_z = 0;  // model space
  std::uint8_t swimmer = 0;  // walks on deep water instead of land
  float preview_distance = 0;  // the adoption preview's camera distance; 0 fits it to the model
  std::int16_t model_number = 0;  // entry of model_res, 0 for none
  char model_name[NAME_LENGTH + 1] = {};
  std::vector<SkinName> skins;  // the player's skins; a new animal picks 0..skin_count
};

class ModelSpeciesRes {
 public:
  static constexpr int RECORD_LENGTH = 74;
  static constexpr const char* USER_FOLDER = "USERDATA\\ANIMAL\\";

  ~ModelSpeciesRes() { release(); }

  // Reads MSPECIES, then the player's skins.
  void init();
  void release() { rows_.clear(); }
  // Reads the rows of a table that fits (subspecies and models are looked up
  // in species_res and model_res as they are).
  void load(DbfTable& table);
  void add_user_skins();
  // Gives one skin name (a file name without extension) to every record whose
  // model name it starts with.
  void add_user_skin(const char* name);
  // Writes the rare variants' model files into MODEL\ANIMAL\; runs before the
  // model table lists the folder.
  void create_rare_models();

  int count() const { return rows_.count(); }
  ModelSpeciesRecord& record(int i) { return rows_.record(i); }
  const ModelSpeciesRecord& record(int i) const { return rows_.record(i); }
  // First record of the subspecies with that gender letter and exactly that
  // age group; 0 when none.
  std::int16_t find(std::int16_t subspecies, char gender, char age_group) const;
  // First record with that model name (without case) and gender letter.
  std::int16_t find_by_name(const char* model_name, char gender) const;

 private:
  DataTable<ModelSpeciesRecord> rows_;
};

extern ModelSpeciesRes model_species_res;
