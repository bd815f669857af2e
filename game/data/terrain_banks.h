#pragma once
// The interface layouts that hold the terrain textures: "TERRAIN0" to
// "TERRAIN7" (high-detail tiles) and "TERRAINA", "TERRAINB". Only what the
// terrain table needs of a layout is read here: each part's name and the
// texture it is cut from.
#include <array>
#include <string>
#include <vector>

class DbfTable;

struct TerrainBankPart {
  char name[9];
  char texture_name[33];
};

class TerrainBanks {
 public:
  static constexpr int BANK_COUNT = 10;
  static constexpr int RECORD_LENGTH = 40;
  // Bank names in the order they are searched with the high-detail setting;
  // the last two are the ones searched without it.
  static const std::array<const char*, BANK_COUNT> NAMES;

  // Reads the ten tables of the INTERFAC resource set (a missing one is fatal).
  void init();
  void release();
  // Reads one bank from a table that fits.
  void load(int bank, DbfTable& table);

  // The first part of the bank named `name` without regard to case; null when none.
  const TerrainBankPart* find_part(int bank, const char* name) const;
  int part_count(int bank) const { return static_cast<int>(banks_[static_cast<std::size_t>(bank)].size()); }

 private:
  std::array<std::vector<TerrainBankPart>, BANK_COUNT> banks_;
};

extern TerrainBanks terrain_banks;
