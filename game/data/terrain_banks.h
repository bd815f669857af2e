#pragma once
// The interface layouts that hold the terrain textures: "TERRAIN0" to
// "TERRAIN7" (high-detail tiles) and "TERRAINA", "TERRAINB". A part names
// the texture (or atlas) a terrain's tile is cut from and where.
#include <array>

#include "engine/ui/interface_layout.h"

class DbfTable;

using TerrainBankPart = LayoutPart;

class TerrainBanks {
 public:
  static constexpr int BANK_COUNT = 10;
  static constexpr int RECORD_LENGTH = InterfaceLayout::RECORD_LENGTH;
  // Bank names in the order they are searched with the high-detail setting;
  // the last two are the ones searched without it.
  static const std::array<const char*, BANK_COUNT> NAMES;

  // Reads the ten tables of the INTERFAC resource set (a missing one is fatal).
  void init();
  void release();
  // Reads one bank from a table that fits.
  void load(int bank, DbfTable& table);

  // The first part of the bank named `name` without regard to case; null when none.
  const TerrainBankPart* find_part(int bank, const char* name) const {
    return banks_[static_cast<std::size_t>(bank)].find_part(name);
  }
  int part_count(int bank) const { return banks_[static_cast<std::size_t>(bank)].part_count(); }

 private:
  std::array<InterfaceLayout, BANK_COUNT> banks_;
};

extern TerrainBanks terrain_banks;
