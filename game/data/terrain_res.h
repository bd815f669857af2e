#pragma once
// The ground a zoo's map is painted with: terrain classes (with their
// biomes), terrain types and the terrains themselves, plus the player's own
// terrains from USERDATA\TERRAIN\*.bmp; and named mixtures of terrains.
// Tables TERRCLAS, TERRTYPE, TERRAIN and TERRAINM of the game-data set.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/data_table.h"

struct LayoutPart;
using TerrainBankPart = LayoutPart;

struct TerrainClass {
  std::int16_t number;
  char code[13];
  char name[33];
  std::int16_t biomes[8];
  std::uint8_t biome_count;
};

struct TerrainType {
  std::int16_t number;
  char code[9];
  char name[33];
  char short_text[7];
};

struct Terrain {
  std::int16_t terrain_class;
  std::int16_t type;
  std::uint8_t number;
  char code[13];
  char texture_name[9];
  char name[33];
  char display_name[33];
  std::int16_t first_number;
  std::uint8_t value1;
  std::int16_t value2, value3;
  std::uint8_t flags;
  std::string text;  // empty when none
  std::int16_t grass_script;
  std::uint8_t colour[4];  // red, green, blue, alpha
  const TerrainBankPart* texture;
};

struct TerrainMix {
  std::int16_t type;
  std::uint8_t number;
  char code[9];
  char name[33];
  std::uint8_t terrains[3];
  std::string text;
};

class TerrainRes {
 public:
  static constexpr int CLASS_LENGTH = 108;
  static constexpr int TYPE_LENGTH = 46;
  static constexpr int TERRAIN_LENGTH = 287;
  // Terrain numbers are kept in 6 bits of a map corner.
  static constexpr int MAX_TERRAINS = 63;
  static constexpr int USER_NAME_MAX = 32;

  TerrainRes() = default;
  ~TerrainRes() { release(); }

  // Loads the three tables, then the user terrains.
  void init();
  void release();
  void load_classes(DbfTable& table);
  void load_types(DbfTable& table);
  // False (with a reason in error) when the table holds more terrains than fit.
  bool load_terrains(DbfTable& table, std::string& error);
  // Appends a terrain for a user picture named "CLASS-GRASS-CODE" (without
  // folder and extension). False when the name does not have that form, its
  // class is unknown, or no terrain number is left.
  bool add_user_terrain(const char* file_name);
  // Lists USERDATA\TERRAIN\*.bmp and adds them, last to first.
  void add_user_terrains();

  bool loaded() const { return loaded_; }
  int class_count() const { return classes_.count(); }
  int type_count() const { return types_.count(); }
  int count() const { return terrains_.count(); }
  const TerrainClass& terrain_class(std::int16_t i) const { return classes_.record(i); }
  const TerrainType& terrain_type(std::int16_t i) const { return types_.record(i); }
  Terrain& operator[](std::int16_t i) { return terrains_.record(i); }
  const Terrain& operator[](std::int16_t i) const { return terrains_.record(i); }

  std::int16_t find_class(const char* code) const {
    return static_cast<std::int16_t>(classes_.find(&TerrainClass::code, code));
  }
  std::int16_t find_type(const char* code) const {
    return static_cast<std::int16_t>(types_.find(&TerrainType::code, code));
  }
  std::int16_t find_terrain_by_code(const char* code) const {
    return static_cast<std::int16_t>(terrains_.find(&Terrain::code, code));
  }
  std::int16_t find_terrain(const char* name) const {
    return static_cast<std::int16_t>(terrains_.find(&Terrain::name, name));
  }

 private:
  DataTable<TerrainClass> classes_;
  DataTable<TerrainType> types_;
  DataTable<Terrain> terrains_;
  bool loaded_ = false;
};

// The terrain's texture part, searched in the terrain banks on first use.
const TerrainBankPart* terrain_texture_of(Terrain& terrain);

class MixTerrainRes {
 public:
  static constexpr int RECORD_LENGTH = 272;

  MixTerrainRes() = default;
  ~MixTerrainRes() { release(); }

  void init();
  void release();
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return mixes_.count(); }
  const TerrainMix& record(std::int16_t i) const { return mixes_.record(i); }

 private:
  DataTable<TerrainMix> mixes_;
  bool loaded_ = false;
};

extern TerrainRes terrain_res;
extern MixTerrainRes mix_terrain_res;
