#include "game/data/terrain_banks.h"

#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"
#include "game/data/data_table.h"

TerrainBanks terrain_banks;

const std::array<const char*, TerrainBanks::BANK_COUNT> TerrainBanks::NAMES = {
    "TERRAIN0", "TERRAIN1", "TERRAIN2", "TERRAIN3", "TERRAIN4",
    "TERRAIN5", "TERRAIN6", "TERRAIN7", "TERRAINA", "TERRAINB",
};

void TerrainBanks::init() {
  release();
  const int set = resource_sets.find_set("INTERFAC");
  if (set == 0 || !resource_sets.select(set)) error_reporter.fatal("Error Loading RESOURCE\\INTERFAC.SET");
  for (int bank = 0; bank < BANK_COUNT; ++bank)
    load(bank, open_data_table(NAMES[static_cast<std::size_t>(bank)], RECORD_LENGTH, CountWidth::bits32));
  resource_sets.close_set();
}

void TerrainBanks::release() {
  for (auto& bank : banks_) bank.free();
}

void TerrainBanks::load(int bank, DbfTable& table) {
  InterfaceLayout& layout = banks_[static_cast<std::size_t>(bank)];
  layout.free();
  if (layout.read_table(table)) layout.loaded = 1;
}
