#pragma once
// The interface layouts that hold the terrain textures: "TERRAIN0" to
// "TERRAIN7" (high-detail tiles) and "TERRAINA", "TERRAINB", loaded with the
// other interface layouts. A part names the texture (or atlas) a terrain's
// tile is cut from and where.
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

  // The bank's global layout.
  static InterfaceLayout& layout(int bank);
  // Reads one bank's layout from an open table (its descriptors read); an
  // unfit table leaves the bank without parts.
  void load(int bank, DbfTable& table);
  // Frees the ten layouts.
  void release();

  // The first part of the bank named `name` without regard to case; null when none.
  const TerrainBankPart* find_part(int bank, const char* name) const { return layout(bank).find_part(name); }
  int part_count(int bank) const { return layout(bank).part_count(); }
};

extern TerrainBanks terrain_banks;
