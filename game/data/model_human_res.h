#pragma once
// The person models: for each kind of person (visitor, staff kinds, the
// player's character), gender and age group a skinned model with head and
// body texture variants, from which each person gets a random look. Table
// MHUMAN of the game-data set, with the player's own variants from
// USERDATA\STAFF\ and USERDATA\VISITOR\.
#include <cstdint>
#include <vector>

#include "game/data/data_table.h"
#include "game/data/user_skins.h"

class Model;

struct HumanModelRecord {
  static constexpr int NAME_LENGTH = 32;

  // The record's model from the model table; null without one.
  Model* model() const;
  std::int16_t head_count() const { return static_cast<std::int16_t>(heads.size()); }
  std::int16_t body_count() const { return static_cast<std::int16_t>(bodies.size()); }
  // Variant texture names, 1-based; entry 1 is the one the model shows.
  const char* head(int i) const { return heads[static_cast<std::size_t>(i - 1)].name; }
  const char* body(int i) const { return bodies[static_cast<std::size_t>(i - 1)].name; }

  std::int16_t number = 0;
  std::int16_t person_type = 0;  // record of human_res, 0 for none
  char gender = 0;
  std::int16_t model_number = 0;  // entry of model_res, 0 for none
  char model_name[NAME_LENGTH + 1] = {};
  char age_group = 0;     // visitors: 'K' kid, 'S' senior, 'A' adult
  std::uint8_t flag = 0;  // a visitor of the model may get up to mischief
  float size_min = 0, size_max = 0;
  std::int16_t value_min = 0, value_max = 0;  // the age range of its people
  std::vector<SkinName> heads;
  std::vector<SkinName> bodies;
};

class ModelHumanRes {
 public:
  static constexpr int RECORD_LENGTH = 247;
  static constexpr int BODY_COLUMNS = 5;
  static constexpr const char* USER_FOLDERS[2] = {"USERDATA\\STAFF\\", "USERDATA\\VISITOR\\"};

  ~ModelHumanRes() { release(); }

  // Reads MHUMAN, then the player's variants.
  void init();
  void release() { rows_.clear(); }
  // Reads the rows of a table that fits (person types and models are looked
  // up in human_res and model_res as they are).
  void load(DbfTable& table);
  void add_user_skins();
  // One file name without extension: "<model name>-HEAD-..." joins the heads
  // and "<model name>-BODY-..." the bodies of the last record whose model
  // name it starts with, when that list has an entry already. False when the
  // name is not taken.
  bool add_user_skin(const char* name);

  int count() const { return rows_.count(); }
  HumanModelRecord& record(int i) { return rows_.record(i); }
  const HumanModelRecord& record(int i) const { return rows_.record(i); }
  // First record with that model name, without case; 0 when none.
  std::int16_t find(const char* model_name) const;
  // Looks at `count` positions from `start` in steps of `step` (wrapping
  // round) for a record of that person type, gender and age group (0 for
  // any). Without `collect` the first match; with it a random one of all
  // matches. Null when nothing matches.
  HumanModelRecord* pick(std::int16_t person_type, char gender, char age_group, bool collect, int start,
                         int step);

 private:
  DataTable<HumanModelRecord> rows_;
};

extern ModelHumanRes model_human_res;
