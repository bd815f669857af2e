/*
 * Fills the ground tables: classes, types and terrains from the game data, then the player's own
 * pictures and, in a separate object, the terrain mixtures. Terrains look up classes and types by
 * code, and mixtures look up types and terrains, so each table must be read after those it refers
 * to. Rows refer to one another by number, counted from 1. Texture parts are not resolved while
 * loading but on first request, from the terrain banks.
 */
#include "game/data/terrain_res.h"

#include <cstdio>
#include <cstring>

#include "engine/app/config.h"
#include "engine/core/dbf_table.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file_list.h"
#include "engine/core/oem_text.h"
#include "engine/core/util.h"
#include "game/data/biome_res.h"
#include "game/data/terrain_banks.h"
#include "game/zoo/dynamic_grass_res.h"

TerrainRes terrain_res;
MixTerrainRes mix_terrain_res;

void TerrainRes::init() {
  release();
  load_classes(open_data_table("TERRCLAS", CLASS_LENGTH, CountWidth::bits16));
  load_types(open_data_table("TERRTYPE", TYPE_LENGTH, CountWidth::bits16));
  std::string error;
  if (!load_terrains(open_data_table("TERRAIN", TERRAIN_LENGTH, CountWidth::bits16), error))
    error_reporter.fatal("Error Loading TERRAIN: %s", error.c_str());
  // Added last, so table rows keep their row numbers and user terrains take the ones after them.
  add_user_terrains();
  loaded_ = true;
}

void TerrainRes::release() {
  classes_.clear();
  types_.clear();
  terrains_.clear();
  loaded_ = false;
}

void TerrainRes::load_classes(DbfTable& table) {
  classes_.load(table, [](const TableRecord& row, TerrainClass& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 12);
    row.shown_text(r.name, 12, 32);
    for (int k = 0; k < 8; ++k) {
      char code[9];
      row.text(code, 44 + 8 * k, 8);
      // Blank columns leave no gap: with only columns 1 and 3 filled, the codes land in biomes[0]
      // and biomes[1].
      if (code[0] != 0) r.biomes[r.biome_count++] = static_cast<std::int16_t>(biome_res.find(code));
    }
  });
}

void TerrainRes::load_types(DbfTable& table) {
  types_.load(table, [](const TableRecord& row, TerrainType& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 32);
    row.text(r.short_text, 40, 6);
  });
}

bool TerrainRes::load_terrains(DbfTable& table, std::string& error) {
  if (table.record_count() > MAX_TERRAINS) {
    error =
        std::to_string(table.record_count()) + " terrains, at most " + std::to_string(MAX_TERRAINS) + " fit";
    return false;
  }
  terrains_.load(table, [this](const TableRecord& row, Terrain& r, int n) {
    char code[33];
    row.text(code, 0, 12);
    r.terrain_class = find_class(code);
    row.text(code, 12, 8);
    r.type = find_type(code);
    r.number = static_cast<std::uint8_t>(n);
    row.text(r.code, 20, 12);
    row.text(r.texture_name, 32, 8);
    row.text(r.name, 40, 32);
    row.shown_text(r.display_name, 72, 32);
    r.text = row.long_text(104, 128);
    r.first_number = static_cast<std::int16_t>(row.integer(232, 4));
    r.value1 = static_cast<std::uint8_t>(row.integer(236, 3));
    r.value2 = static_cast<std::int16_t>(row.integer(239, 2));
    r.value3 = static_cast<std::int16_t>(row.integer(241, 2));
    const auto unless_no = [&](int at) { return Util::to_upper_char(row.character(at)) != 'N'; };
    // Bits 1 and 4 are on unless their column says N, so a blank sets them; bit 2 needs its flag
    // to be true.
    r.flags = static_cast<std::uint8_t>((unless_no(243) ? 1 : 0) | (row.flag(244) ? 2 : 0) |
                                        (unless_no(245) ? 4 : 0));
    row.text(code, 246, 32);
    r.grass_script = code[0] ? dynamic_grass_res.find_script(code) : 0;
    r.colour[0] = static_cast<std::uint8_t>(row.integer(278, 3));
    r.colour[1] = static_cast<std::uint8_t>(row.integer(281, 3));
    r.colour[2] = static_cast<std::uint8_t>(row.integer(284, 3));
    r.colour[3] = 255;
  });
  return true;
}

bool TerrainRes::add_user_terrain(const char* file_name) {
  const std::size_t length = std::strlen(file_name);
  if (length == 0 || length > USER_NAME_MAX) return false;
  // Only a plain name: the picture lies in USERDATA\TERRAIN and nowhere else.
  if (std::strpbrk(file_name, "\\/:") != nullptr) return false;
  const char* first = std::strchr(file_name, '-');
  if (first == nullptr) return false;
  const char* second = std::strchr(first + 1, '-');
  if (second == nullptr) return false;
  // Only the first two hyphens split the name: "A-B-C-D" has class A, grass B and code "C-D".
  const std::string class_code(file_name, first);
  const std::string grass(first + 1, second);
  const std::int16_t terrain_class = find_class(class_code.c_str());
  if (terrain_class == 0) return false;
  if (count() >= MAX_TERRAINS) {
    std::fprintf(stderr, "terrain_res: no terrain number left for %s\n", file_name);
    return false;
  }
  Terrain& r = terrains_.append();
  // Counted after the append, so the number equals the new row's position.
  r.number = static_cast<std::uint8_t>(count());
  r.terrain_class = terrain_class;
  r.type = 1;
  // Cut to 12 characters when longer; the file name below has at most 32 and fits whole.
  std::snprintf(r.code, sizeof r.code, "%s", second + 1);
  std::snprintf(r.name, sizeof r.name, "%s", file_name);
  std::snprintf(r.display_name, sizeof r.display_name, "%s", file_name);
  oem_to_ansi(r.display_name, sizeof r.display_name);
  r.text = file_name;
  oem_to_ansi(r.text.data(), r.text.size());
  r.value1 = 80;
  r.value2 = 32;
  r.value3 = 32;
  r.flags = 1 | 4;
  r.grass_script = Util::equals_ignore_case(grass.c_str(), "NONE")
                       ? std::int16_t{0}
                       : dynamic_grass_res.find_script(grass.c_str());
  r.colour[0] = r.colour[1] = r.colour[2] = r.colour[3] = 255;
  return true;
}

void TerrainRes::add_user_terrains() {
  FileList files;
  files.scan("USERDATA\\TERRAIN\\*.bmp");
  // Numbers are handed out in this order: of the files accepted, the last one listed gets the
  // lowest.
  for (int i = files.count(); i >= 1; --i) {
    char name[sizeof files.entry(i)->name];
    std::snprintf(name, sizeof name, "%s", files.entry(i)->name);
    // The extension goes first, as it would otherwise count toward the length limit and end up in
    // the code.
    if (char* dot = std::strrchr(name, '.')) *dot = 0;
    add_user_terrain(name);
  }
}

// Banks 0 to 7 are searched only with the large-terrain setting; 8 and 9 are the fallback either
// way. A hit is kept as a pointer to the bank's part, so it relies on that bank staying loaded. A
// miss is not remembered, and the next call searches again.
const TerrainBankPart* terrain_texture_of(Terrain& terrain) {
  if (terrain.texture) return terrain.texture;
  if (config.terrain_large)
    for (int bank = 0; bank < 8; ++bank)
      if ((terrain.texture = terrain_banks.find_part(bank, terrain.texture_name))) return terrain.texture;
  for (int bank = 8; bank < TerrainBanks::BANK_COUNT; ++bank)
    if ((terrain.texture = terrain_banks.find_part(bank, terrain.texture_name))) return terrain.texture;
  return nullptr;
}

void MixTerrainRes::init() {
  release();
  load(open_data_table("TERRAINM", RECORD_LENGTH, CountWidth::bits16));
}

void MixTerrainRes::release() {
  mixes_.clear();
  loaded_ = false;
}

void MixTerrainRes::load(DbfTable& table) {
  mixes_.load(table, [](const TableRecord& row, TerrainMix& r, int n) {
    char code[33];
    row.text(code, 8, 8);
    r.type = terrain_res.find_type(code);
    r.number = static_cast<std::uint8_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 16, 32);
    for (int j = 0; j < 3; ++j) {
      // A blank column leaves its own place untouched, so the positions of the others hold, unlike
      // a class's biomes.
      row.text(code, 176 + 32 * j, 32);
      if (code[0]) r.terrains[j] = static_cast<std::uint8_t>(terrain_res.find_terrain_by_code(code));
    }
    r.text = row.long_text(48, 128);
  });
  loaded_ = true;
}
