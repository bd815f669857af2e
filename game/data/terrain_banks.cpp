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
  for (auto& bank : banks_) {
    bank.clear();
    bank.shrink_to_fit();
  }
}

void TerrainBanks::load(int bank, DbfTable& table) {
  DataTable<TerrainBankPart> parts;
  parts.load(table, [](const TableRecord& row, TerrainBankPart& part, int) {
    row.text(part.name, 0, 8);
    row.text(part.texture_name, 8, 32);
  });
  banks_[static_cast<std::size_t>(bank)].assign(parts.all().begin(), parts.all().end());
}

const TerrainBankPart* TerrainBanks::find_part(int bank, const char* name) const {
  for (const TerrainBankPart& part : banks_[static_cast<std::size_t>(bank)])
    if (table_codes_equal(part.name, name)) return &part;
  return nullptr;
}
