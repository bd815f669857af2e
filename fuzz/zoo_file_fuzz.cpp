// The zoo map reader from the header on, for every version (the header's
// version picks the section sequence): a zoo of the header's size (any side
// a map may have, at most 160 x 160 cells in all to bound each run's memory
// and time; the shipped maps are 100 x 100) is filled from arbitrary bytes
// over small tables. Whatever the bytes, the load finishes or refuses, and
// what it placed lies on the map. The same bytes are read as a stored
// person record in both of its layouts too, and as an animal record with
// its life record's tail in each layout.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/read_stream.h"
#include "fuzz/fuzz_files.h"
#include "game/data/animal_name_res.h"
#include "game/data/disease_res.h"
#include "game/data/game_play_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/human_snapshot.h"
#include "game/units/unit_name_res.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_io.h"
#include "game/zoo/zoo_file_least.h"
#include "game/zoo/zoo_file_units.h"
#include "game/units/unit_constants.h"

namespace {

constexpr int MAX_FUZZ_CELLS = 160 * 160;

void set_up_tables() {
  (void)fuzz::game_root();
  // The settings the zoo's recalculations after a load read.
  const std::string text =
      "{UVISITOR}\r\n[SEANMDIS]2\r\n[VUPROADH]48\r\n[VLOROADH]64\r\n[UPROADH]96\r\n[LOROADH]128\r\n"
      "{TASK}\r\n[EAT]40\r\n[DRINK]40\r\n";
  game_play_res.parse(text.data(), text.size());
  unit_constants.human.sloplim = 10.0f;
  unit_constants.animal.sloplim = 16.0f;
  unit_constants.animal.min_z = 0.0f;
  unit_constants.animal.min_z_s = -100.0f;
  item_res.kinds.resize(200);
  item_res.types.resize(1);
  const struct {
    const char* name;
    std::int16_t kind, width, depth;
  } rows[] = {{"BENCH", 65, 1, 1}, {"FOODSTAL", 93, 2, 2}, {"qv_wall2-P", 100, 1, 1}, {"TRN_STATION", 88, 3, 2},
              {"TRN_TRACK", 89, 1, 1}, {"BOATRIDE", 91, 2, 2}, {"BRIDGE", 92, 1, 3}};
  for (const auto& r : rows) {
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
    std::strcpy(t.name, r.name);
    t.kind = r.kind;
    t.width = r.width;
    t.depth = r.depth;
    item_res.kinds[static_cast<std::size_t>(r.kind)].flags = ITEM_KIND_LIST;
  }
  decor_res.records.resize(2);
  decor_res.count = 2;
  std::strcpy(decor_res[1].name, "Road");
  decor_res[1].decor_class = DECOR_CLASS_ROAD;
  std::strcpy(decor_res[2].name, "WaterWave");
  decor_res[2].decor_class = DECOR_CLASS_WATER_WAVE;
}

// A stored person record of either layout: whatever it holds, the name
// fits its field, the name records lie in the table and every project has
// a subject kind the record knows.
void read_stored_person(const std::uint8_t* data, std::size_t size, bool current) {
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size));
  ZooFileIn in(stream);
  HumanSnapshot snapshot;
  snapshot.init(2, 'M', 0, 0);
  current ? snapshot.read(in) : snapshot.read_old(in);
  if (snapshot.name.size() >= HumanSnapshot::NAME_SIZE) __builtin_trap();
  if (snapshot.first_name < 0 || snapshot.first_name > unit_name_res.count()) __builtin_trap();
  if (snapshot.last_name < 0 || snapshot.last_name > unit_name_res.count()) __builtin_trap();
  if (snapshot.research.size() > size / HumanSnapshot::PROJECT_SIZE) __builtin_trap();
  for (const ResearchProject& p : snapshot.research)
    if (p.subject_kind > RESEARCH_ITEM || p.subject_id < 0) __builtin_trap();
  snapshot.release();
}

// An animal record with its life record's tail in each layout: the name is
// terminated within 32 characters, the name number within the name table,
// the age never negative and the health a known state or 0.
void read_animal_record(const std::uint8_t* data, std::size_t size, int version) {
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size));
  ZooFileIn in(stream);
  AnimalEntry entry;
  entry.read(in, version);
  const AnimalRecord& r = entry.life;
  if (r.name.size() > AnimalRecord::NAME_LENGTH || r.name.find('\0') != std::string::npos) __builtin_trap();
  if (r.name_id < 0 || r.name_id > animal_name_res.count()) __builtin_trap();
  if (r.name_number < 0 || r.name_number > AnimalRecord::MAX_NAME_NUMBER) __builtin_trap();
  if (entry.age < 0 || r.health > 5 || r.disease > disease_res.count()) __builtin_trap();
  ZooFileOut out;
  entry.write(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (set_up_tables(), true);
  (void)ready;
  read_stored_person(data, size, true);
  read_stored_person(data, size, false);
  for (int version : {24, 20, 10, 3}) read_animal_record(data, size, version);
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size));
  ZooFile header;
  header.read_header(stream);
  if (header.flag != 1 || header.width < 1 || header.height < 1 || header.width > Zoo::MAX_SIDE ||
      header.height > Zoo::MAX_SIDE || header.width * header.height > MAX_FUZZ_CELLS)
    return 0;
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, header.width, header.height, false);
  if (!zoo) __builtin_trap();
  stream.seek(0, 0);
  ZooFile("ZOO\\FUZZ.ZOO").load_bytes(stream, *zoo, true);
  for (std::int32_t n = 1; n <= zoo->item_count(true); ++n) {
    const Item* item = zoo->item(n, true);
    if (item && (!zoo->in_map(item->x1, item->z1) || !zoo->in_map(item->x2, item->z2))) __builtin_trap();
  }
  for (std::int32_t n = 1; n <= zoo->zone_count(); ++n) {
    const ZoneRecord* z = zoo->zone(n);
    if (z && (!zoo->in_map(z->x1, z->z1) || !zoo->in_map(z->x2, z->z2))) __builtin_trap();
  }
  remove_all_units(*zoo);
  zoo->remove_all_decor();
  zoo_array.release_all();
  item_array.clear();
  decor_array.clear();
  firm_array.release();
  return 0;
}
