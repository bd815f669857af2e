/*
 * Maps bank numbers 0 to 9 onto ten global interface layouts, so loading and freeing act on those
 * shared objects.
 */
#include "game/data/terrain_banks.h"

#include "engine/ui/interface_layouts.h"

TerrainBanks terrain_banks;

const std::array<const char*, TerrainBanks::BANK_COUNT> TerrainBanks::NAMES = {
    "TERRAIN0", "TERRAIN1", "TERRAIN2", "TERRAIN3", "TERRAIN4",
    "TERRAIN5", "TERRAIN6", "TERRAIN7", "TERRAINA", "TERRAINB",
};

InterfaceLayout& TerrainBanks::layout(int bank) {
  // Must keep the order of NAMES: index 8 is TERRAINA in both.
  static InterfaceLayout* const LAYOUTS[BANK_COUNT] = {
      &layout_terrain0, &layout_terrain1, &layout_terrain2, &layout_terrain3, &layout_terrain4,
      &layout_terrain5, &layout_terrain6, &layout_terrain7, &layout_terraina, &layout_terrainb,
  };
  return *LAYOUTS[static_cast<std::size_t>(bank)];
}

void TerrainBanks::load(int bank, DbfTable& table) {
  InterfaceLayout& bank_layout = layout(bank);
  // Freed first, so a failed read doesn't leave the old parts behind.
  bank_layout.free();
  if (bank_layout.read_table(table)) bank_layout.loaded = 1;
}

void TerrainBanks::release() {
  for (int bank = 0; bank < BANK_COUNT; ++bank) layout(bank).free();
}
