// Seeds for the fuzz targets of the engine's readers, made from the kit's own
// files and through the engine's own writers, so every seed is a file the game
// itself would read.
#include "tools/datakit/lib/reader_seeds.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/app/config.h"
#include "engine/core/dyn_array.h"
#include "engine/core/file.h"
#include "engine/core/lzw_codec.h"
#include "engine/core/lzw_packer.h"
#include "engine/core/rle_codec.h"
#include "engine/core/slot_array.h"
#include "engine/render/display_mode_file.h"
#include "game/data/order_res.h"
#include "game/data/thought_bubble.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/message_store.h"
#include "game/flow/animal_record.h"
#include "game/flow/animal_profile.h"
#include "game/flow/player_data.h"
#include "game/flow/player_profile.h"
#include "game/flow/profile_bytes.h"
#include "game/objects/Itemres.h"
#include "game/objects/decor.h"
#include "game/objects/item_array.h"
#include "game/objects/saved_blocks.h"
#include "platform/files/path_resolver.h"
#include "platform/media/wmv_clip_writer.h"
#include "tests/support/old_zoo_file.h"
#include "tools/datakit/lib/csv_table.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/engine_scratch.h"
#include "tools/datakit/lib/generators.h"
#include "tools/datakit/lib/exhibit_designs.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/model_files.h"
#include "tools/datakit/lib/morph_files.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// One saved game-object base as the game writes it: 90 bytes, the effect's
// mode and clock when an effect is named, the owner reference when there is
// an owner.
Bytes saved_object_base(const std::string& script, std::int32_t owner_kind, std::int32_t owner_id) {
  Bytes b(90, 0);
  const auto put32 = [&b](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
  };
  if (owner_kind) put32(4, 1);
  put32(8, 2);             // bone
  put32(24, 0x3F000000u);  // first angle 0.5
  for (std::size_t i = 0; i < script.size() && i < 32; ++i) b[36 + i] = std::uint8_t(script[i]);
  if (!script.empty()) put32(81, 1);
  b[89] = 1;
  if (!script.empty()) b.insert(b.end(), {1, 0});
  if (owner_kind) {
    for (std::int32_t v : {owner_kind, owner_id, 0})
      for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
  }
  return b;
}

void put(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw KitError("cannot write " + path.string());
}

// A unit's saved record: the base, its 770-byte image with a built-in order,
// a task and one ended task, then its name and a two-cell route.
Bytes unit_record() {
  Bytes b = saved_object_base("", 0, 0);
  Bytes image(770, 0);
  image[80] = 1;   // order 1 is built in
  image[129] = 1;  // "UNIT_ORDER_IDLE"
  image[299] = 1;  // one order queued
  image[321] = 7;  // the current task
  image[594] = 5;  // one ended task
  image[690] = 1;
  image[706] = 2;  // route capacity
  image[712] = 1;  // route count
  b.insert(b.end(), image.begin(), image.end());
  for (const int v : {3, 0, int('L'), int('e'), int('o'), 4, 0, 5, 0, 6, 0, 7, 0}) b.push_back(static_cast<std::uint8_t>(v));
  // The animal's 175-byte block: a female of no subspecies, stamina 100,
  // healthy, adult, comfort factors all stale.
  Bytes animal(175, 0);
  animal[2] = 'F';
  const std::uint32_t hundred = 0x42C80000;  // 100.0f
  for (int i = 0; i < 4; ++i) animal[63 + i] = static_cast<std::uint8_t>(hundred >> (8 * i));
  animal[69] = 1;
  animal[70] = 1;
  animal[138] = 0xFF;
  b.insert(b.end(), animal.begin(), animal.end());
  return b;
}

// A boat ride's records after the item's: the 39-byte block naming two route
// points, three straight track pieces chained from the start to the end, an
// empty free list and a bridge list of one.
// A new firm's and a new group's saved records with their blocks.
Bytes firm_record() {
  Firm firm;
  firm.init(1, "Seed Zoo");
  firm.add_opinion(3);
  Bytes b(Firm::RECORD_SIZE);
  firm.write_record(b.data());
  firm.write_blocks(b);
  return b;
}

Bytes group_record() {
  Group group;
  group.init(1000.0f);
  group.add_firm(1);
  Bytes b(Group::RECORD_SIZE);
  group.write_record(b.data());
  group.write_blocks(b);
  return b;
}

Bytes boat_ride_records() {
  Bytes b;
  const auto put = [&b](std::int64_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
  };
  put(0, 1), put(1, 2), put(0, 2), put(1, 1), put(0, 4), put(0x40A00000, 4);  // flags, boats, model, fleet, price 5
  put(1, 2), put(0, 2), put(0, 2), put(3, 2), put(16, 2), put(0, 2);        // start and end pieces and squares
  put(1, 1), put(1, 2), put(0, 4), put(1, 4), put(2, 2);                    // closed, number, demolition, route
  for (int v : {4, 0, 4, 8}) put(v, 2);
  put(3, 4);
  const int links[3][2] = {{2, 0}, {1, 3}, {2, 0}};
  for (int i = 0; i < 3; ++i) {
    put(1, 2);
    put(i + 1, 2), put(1, 2), put(1, 2), put(links[i][0], 2), put(links[i][1], 2);
    put(4, 2), put(8 * i, 2), put(4, 2), put(8 * i + 8, 2), put(0, 4), put(2, 2);  // waypoints
    put(0, 1), put(1, 1), put(0, 2), put(8 * i, 2), put(0, 1);
  }
  put(0, 4);                                                                  // free list
  put(1, 4), put(10, 4), put(1, 4), put(1, 4), put(4, 4), put(-1, 4), put(0, 1), put(0, 4), put(5, 4);
  return b;
}

Bytes lzw_stream(const Bytes& data) {
  LzwCodec codec;
  Bytes out(static_cast<std::size_t>((codec.compressed_size(data.data(), data.size()) + 7) / 8) + 7);
  out.resize(
      static_cast<std::size_t>((codec.compress(data.data(), data.size(), out.data(), out.size()) + 7) / 8));
  return out;
}

Bytes with_prefix(Bytes prefix, const Bytes& rest) {
  prefix.insert(prefix.end(), rest.begin(), rest.end());
  return prefix;
}

Bytes u32_le(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

void container_seeds(const fs::path& dir) {
  put(dir / "slots_and_list.bin", written_by_engine(dir / "scratch", "SEED.BIN", [] {
        SlotArray slots(4, 10);
        for (std::uint32_t v : {7u, 8u, 9u, 10u}) slots.add(&v);
        slots.remove(2);
        DynArray list(4, 10);
        for (std::uint32_t v : {1u, 2u, 3u}) list.add(&v);
        File file;
        return file.create("SEED.BIN", true, true) && slots.write(file) && list.write(file) && file.close();
      }));
}

void packer_seeds(const fs::path& dir, const Bytes& text) {
  put(dir / "stream.lzw", lzw_stream(text));
  put(dir / "folder.pak", written_by_engine(dir / "scratch", "FOLDER.PAK", [&] {
        put(dir / "scratch" / "PACK" / "A.TXT", text);
        put(dir / "scratch" / "PACK" / "SUB" / "B.TXT", bytes_of("second file"));
        LzwPacker packer;
        packer.folder = "PACK";
        return packer.pack_folder("FOLDER.PAK");
      }));
}

// The records of the items section as the fuzz target reads them, over a
// table like the target's (type n + 1 of kind ITEM_KINDS[n]): a named plain
// item with two units inside and a running order, an education centre, a
// street lamp with its light object, a food dispenser and an animal theatre,
// each after its type; then a decoration and a thought bubble. The game's
// tables are lent for the writing and given back.
constexpr std::int16_t ITEM_KINDS[] = {0, 42, 44, 51, 56, 88, 89, 90, 91, 110, 120, 122, 152, 167, 179};

int item_type_of_kind(std::int16_t kind) {
  for (std::size_t i = 0; i < std::size(ITEM_KINDS); ++i)
    if (ITEM_KINDS[i] == kind) return static_cast<int>(i) + 1;
  return 0;
}

bool write_item_records() {
  std::vector<std::int16_t> types;
  for (std::int16_t kind : {std::int16_t{0}, std::int16_t{122}, std::int16_t{110}, std::int16_t{179}, std::int16_t{90}})
    types.push_back(static_cast<std::int16_t>(item_type_of_kind(kind)));
  File file;
  if (!file.create("SEED.BIN", true, true)) return false;
  for (std::int16_t type : types) {
    std::unique_ptr<Item> item(create_item(type));
    item->place(0, type, 0, 3, 4);
    item->item_id = type;
    if (type == 1) {
      item->set_name("Kiosk");
      item->add_unit(7);
      item->add_unit(8);
      item->insert_order(1, 1, 1, 2, 3);
    }
    if (!write_i16_block(file, type) || !item->write(file)) return false;
  }
  Decor decor;
  decor.init(1, 0, 0, 2, 3, Vector{1, 2, 3}, 0.5f);
  decor.decor_id = 1;
  ThoughtBubble bubble;
  bubble.id = 1;
  bubble.unit = 3;
  bubble.picture = 2;
  return decor.write(file) && bubble.write(file) && file.close();
}

Bytes item_saved_seed(const fs::path& dir) {
  std::vector<ItemType> game_types = std::move(item_res.types);
  std::vector<ItemKind> game_kinds = std::move(item_res.kinds);
  std::vector<OrderDefinition> game_orders = std::move(order_res.definitions);
  const std::int32_t game_order_count = order_res.definition_count;
  item_res.types.clear();
  item_res.kinds.clear();
  item_res.kinds.resize(200);
  item_res.types.resize(std::size(ITEM_KINDS) + 2);
  for (std::size_t i = 1; i < item_res.types.size(); ++i) {
    ItemType& t = item_res.types[i];
    t.set_defaults();
    t.width = t.depth = 1;
    t.max_live_inside = 2;
    t.kind = i <= std::size(ITEM_KINDS) ? ITEM_KINDS[i - 1] : 0;
  }
  item_res.types.back().item_class = 31;
  OrderDefinition order;
  order.number = 1;
  order.sub_orders.resize(1);
  order.sub_order_count = 1;
  order_res.definitions.assign(1, order);
  order_res.definition_count = 1;
  const Bytes bytes = written_by_engine(dir / "scratch", "SEED.BIN", write_item_records);
  item_res.types = std::move(game_types);
  item_res.kinds = std::move(game_kinds);
  order_res.definitions = std::move(game_orders);
  order_res.definition_count = game_order_count;
  return bytes;
}

}  // namespace

// A version-24 zoo map of 8 x 8 cells: two terrains, a zone, a bench, an
// animal, a party of two visitors, a road block, a decoration and no rides.
Bytes zoo_map_seed() {
  Bytes b;
  const auto le = [&b](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto name = [&b](const std::string& text, std::size_t width) {
    Bytes field(width, 0);
    std::copy_n(text.begin(), std::min(text.size(), width - 1), field.begin());
    b.insert(b.end(), field.begin(), field.end());
  };
  constexpr int SIDE = 8;
  for (std::uint32_t v : {1u, 24u, std::uint32_t(SIDE), std::uint32_t(SIDE), 1u}) le(v, 2);
  le(2, 2);
  name("Grass", 33);
  name("Sand", 33);
  for (int i = 0; i < (SIDE + 1) * (SIDE + 1); ++i) {
    b.push_back(static_cast<std::uint8_t>(1 + i % 2));
    le(0, 4);
    b.push_back(1);
  }
  for (std::uint32_t v : {0u, 0u, 3u, 3u, 20u}) le(v, 2);
  le(1, 2);
  for (std::uint32_t v : {4u, 4u, 7u, 7u}) le(v, 2);
  b.push_back(0);
  b.push_back(1);  // an item
  name("Rest Stop", 33);
  name("BENCH", 33);
  b.push_back(2);
  le(2, 2);
  le(5, 2);
  le(0x41200000, 4);  // damage 10
  le(0, 4);
  le(0, 2);
  b.push_back(0);
  b.push_back(0);
  le(1, 2);  // an animal
  le(6, 2);
  le(6, 2);
  name("LION", 9);
  b.push_back('F');
  b.push_back(1);
  le(300, 4);
  le(0, 2);
  b.push_back(3);
  le(0xFFFF, 2);
  le(0xFFFF, 2);
  b.insert(b.end(), 170, 0);
  le(0, 2);  // no staff
  for (int member = 1; member <= 2; ++member) {
    le(static_cast<std::uint32_t>(member), 2);
    le(static_cast<std::uint32_t>(member), 2);
    le(1, 2);
    b.push_back('M');
    name("", 33);
    le(0, 2);
    le(0, 2);
    name("", 33);
    le(0, 2);
    le(0, 2);
    b.push_back(0);
    b.insert(b.end(), 7 * 4, 0);
    b.push_back(0);
    le(0xFFFF, 2);
    le(0xFFFF, 2);
    le(member == 1 ? 1 : 0, 2);
    if (member == 1) {
      const std::string task = "UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE";
      le(static_cast<std::uint32_t>(task.size() + 1), 2);
      name(task, task.size() + 1);
      le(0x40000000, 4);
      name("", 9);
      name("", 33);
      le(0, 2);
    }
    le(0, 2);
  }
  le(0, 2);
  le(1, 2);  // roads
  name("ROAD_PLAIN", 25);
  for (int x = 0; x < SIDE; ++x)
    for (int y = 0; y < SIDE; ++y) le(x < 4 && y < 4 ? 1 : 0, 2);
  for (int v : {int(' '), 40, int('I'), 1, int(' '), 23}) b.push_back(static_cast<std::uint8_t>(v));
  for (int v : {0, 60, 1, 4}) b.push_back(static_cast<std::uint8_t>(v));
  name("Grass", 33);
  le(1, 4);  // a decoration
  b.push_back(1);
  name("Road", 33);
  le(0, 4);
  le(1, 2);
  le(7, 2);
  for (std::uint32_t v : {0x42400000u, 0x43700000u, 0u}) le(v, 4);
  le(0, 4);
  le(0, 4);
  return b;
}

// PLAYER.DAT: 50 % of the item types, one species code and two names.
// The career's animal profile: one lion named Leo.
Bytes animal_profile_seed() {
  AnimalRecord lion;
  lion.subspecies = 1, lion.model = 1, lion.birth_day = 730000;
  lion.set_name("Leo");
  Bytes out = {1, 0};
  std::uint8_t record[AnimalRecord::RECORD_SIZE];
  lion.write_bytes(record);
  out.insert(out.end(), record, record + sizeof record);
  out.push_back(static_cast<std::uint8_t>(lion.name.size()));
  out.push_back(0);
  out.insert(out.end(), lion.name.begin(), lion.name.end());
  return out;
}

Bytes player_data_seed() {
  Bytes b(PlayerData::HEADER_SIZE, 0);
  const std::uint32_t half = 0x42480000u;  // 50.0f
  for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(half >> (8 * i));
  b[14] = 1;  // species
  b[16] = 1;  // names follow
  b[20] = 2;  // names
  const char code[PlayerData::CODE_SIZE] = "ZEBRA";
  b.insert(b.end(), code, code + sizeof code);
  for (const char* name : {"Kiki", "Bruno"}) {
    char field[PlayerData::NAME_SIZE] = {};
    std::strncpy(field, name, sizeof field - 1);
    b.insert(b.end(), field, field + sizeof field);
  }
  return b;
}

// Saved messages: one with a text, then one without.
Bytes message_seed() {
  Bytes b;
  const auto block = [&b](const std::uint8_t* data, std::uint16_t n) {
    b.push_back(static_cast<std::uint8_t>(n));
    b.push_back(static_cast<std::uint8_t>(n >> 8));
    b.insert(b.end(), data, data + n);
  };
  MessageRecord m;
  m.number = 1, m.kind = 12, m.owner = 1, m.date = 730, m.minutes = 480;
  m.set_text("Kiki is not very happy.");
  std::uint8_t image[MessageRecord::SIZE];
  m.write(image);
  block(image, MessageRecord::SIZE);
  const auto length = static_cast<std::uint16_t>(std::strlen(m.text()) + 1);
  const std::uint8_t size[4] = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0, 0};
  block(size, 4);
  block(reinterpret_cast<const std::uint8_t*>(m.text()), length);
  m.number = 2, m.kind = 55;
  m.set_text(nullptr);
  m.write(image);
  block(image, MessageRecord::SIZE);
  return b;
}

// An empty animal profile, then a player profile with a result and a reward.
Bytes career_profile_seed() {
  ProfileWriter out;
  AnimalProfile().write(out);
  PlayerProfile profile;
  profile.set_name("Player");
  profile.results = {{6, RESULT_WON}};
  profile.finished_count = 1;
  profile.rewards = {{6, 1, 0, 5000.0f, 0, 0}};
  profile.write(out);
  return out.out;
}

void write_reader_seeds(const fs::path& corpus_dir, const fs::path& data_dir) {
  const Bytes code_page = output_bytes(data_dir, "RESOURCE\\CODEPAGE.RES");
  const Bytes palette = output_bytes(data_dir, "RESOURCE\\PAL_STD.RES");
  const Bytes cursor_table = output_bytes(data_dir, "RESOURCE\\CURSOR.RES");
  const Bytes texteff = output_bytes(data_dir, "RESOURCE\\TEXTEFF.RES");
  const Bytes pscript = output_bytes(data_dir, "RESOURCE\\PSCRIPT.RES");

  // The four targets that had no seeds.
  const auto n = static_cast<std::uint16_t>(cursor_table.size());
  put(corpus_dir / "cursor" / "cursor.bin",
      with_prefix({static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)},
                  with_prefix(cursor_table, output_bytes(data_dir, "RESOURCE\\I_CURSOR.RES"))));
  const DisplayModeRecord mode{1024, 768, 32, 60, 1};
  const auto mode_bytes = mode.to_bytes();
  put(corpus_dir / "display_mode_file" / "VIDEO.DAT", Bytes(mode_bytes.begin(), mode_bytes.end()));
  put(corpus_dir / "lzw_decode" / "codepage.lzw", lzw_stream(code_page));
  put(corpus_dir / "lzw_decode" / "palette.lzw", lzw_stream(palette));
  put(corpus_dir / "text_entry_file" / "entries.txt",
      bytes_of(crlf_lines("[1]\nThe zoo opens at nine.~\n[2M]\nA keeper~Two keepers~\n[30]\n~\n")));

  // The readers that had no target.
  put(corpus_dir / "item_saved" / "records.bin", item_saved_seed(corpus_dir / "item_saved"));
  put(corpus_dir / "zoo_file" / "small.zoo", zoo_map_seed());
  put(corpus_dir / "player_data" / "PLAYER.DAT", player_data_seed());
  put(corpus_dir / "animal_profile" / "empty.prf", Bytes{0, 0});
  put(corpus_dir / "animal_profile" / "lion.prf", animal_profile_seed());
  put(corpus_dir / "message_store" / "two.bin", message_seed());
  // Earlier versions, each starting a different sequence of section formats.
  for (int version : {1, 3, 6, 10, 13, 17, 21, 23})
    put(corpus_dir / "zoo_file" / ("small_v" + std::to_string(version) + ".zoo"), OldZooFile(version).bytes());
  container_seeds(corpus_dir / "container_load");
  const Bytes rle_input = with_prefix(palette, Bytes(300, 0));
  Bytes rle(RleCodec::encoded_size(rle_input.data(), rle_input.size(), 0xFF));
  RleCodec::encode(rle_input.data(), rle_input.size(), rle.data(), 0xFF);
  put(corpus_dir / "rle_decode" / "palette.rle", with_prefix({0xFF, 0xFF}, rle));
  packer_seeds(corpus_dir / "lzw_packer", code_page);
  put(corpus_dir / "code_page" / "CODEPAGE.RES", code_page);
  put(corpus_dir / "code_page" / "lead_table.res", bytes_of(crlf_lines("C\n936\n3\n0x81-0xFE, 0xA1\n")));
  put(corpus_dir / "code_page" / "wide.res", bytes_of(crlf_lines("C\n1200\n2\n")));
  for (std::uint8_t text_mode = 0; text_mode < 4; ++text_mode)
    put(corpus_dir / "text_reader" / ("mode" + std::to_string(text_mode) + ".txt"),
        with_prefix({text_mode}, code_page));
  put(corpus_dir / "text_reader" / "texteff.txt",
      with_prefix(
          {0}, bytes_of("n: 1 levels: 1 name: water\r\nmat: 1 stages: 1 tint: 200 value: 1.0\r\n~block~")));
  put(corpus_dir / "resource_sets" / "STD.SET", output_bytes(data_dir, "RESOURCE\\STD.SET"));
  put(corpus_dir / "texteff_archive" / "TEXTEFF.RES", texteff);
  put(corpus_dir / "shader_archive" / "VS2_0.RES", output_bytes(data_dir, "RESOURCE\\VS2_0.RES"));
  put(corpus_dir / "shader_archive" / "VS1_1.RES", output_bytes(data_dir, "RESOURCE\\VS1_1.RES"));
  put(corpus_dir / "particle_archive" / "PSCRIPT.RES", pscript);
  Config defaults;
  defaults.set_defaults();
  std::uint8_t config_bytes[CONFIG_SIZE];
  defaults.to_bytes(config_bytes);
  put(corpus_dir / "config" / "CONFIG.DAT", Bytes(config_bytes, config_bytes + CONFIG_SIZE));
  put(corpus_dir / "palette" / "PAL_STD.RES", palette);
  put(corpus_dir / "offset_file" / "blocks.dat",
      with_prefix(with_prefix(u32_le(5), bytes_of("first")),
                  with_prefix(u32_le(0), with_prefix(u32_le(3), bytes_of("end")))));
  // Model bodies: the first byte picks skinned (bit 0) and hardware skinning (bit 1).
  for (std::uint32_t version : {0u, 50u, 100u, 500u})
    for (std::uint8_t mode : {0, 1, 3}) {
      ModelBody body = quad_model(version, mode & 1);
      if (version == 500) {
        body.tag1 = {{0, -1}};
        body.tag2 = {{-1, 1}};
        if (!(mode & 1)) body.tag3 = 1;
      }
      put(corpus_dir / "model_body" / ("v" + std::to_string(version) + "_" + std::to_string(mode) + ".bin"),
          with_prefix({mode}, model_bytes(body)));
    }
  // Skinned models naming the textures the rare variants patch.
  for (const char* texture : {"bear_black.bmp", "TIGERBABY.BMP", "zebra.bmp"}) {
    ModelBody body = quad_model(500, true);
    body.textures.push_back({texture, {}, {}});
    put(corpus_dir / "rare_model_patch" / (std::string(texture) + ".AM1"), model_bytes(body));
  }
  put(corpus_dir / "model_settings" / "MODEL.RES", output_bytes(data_dir, "RESOURCE\\MODEL.RES"));
  put(corpus_dir / "order_res" / "ORDER.RES", output_bytes(data_dir, "RESOURCE\\ORDER.RES"));
  put(corpus_dir / "task_res" / "ATASK.RES", output_bytes(data_dir, "RESOURCE\\ATASK.RES"));
  put(corpus_dir / "task_res" / "HTASK.RES", output_bytes(data_dir, "RESOURCE\\HTASK.RES"));
  put(corpus_dir / "light_settings" / "LIGHTSTG.RES", output_bytes(data_dir, "RESOURCE\\LIGHTSTG.RES"));
  put(corpus_dir / "environment_settings" / "ENVIR.RES", output_bytes(data_dir, "RESOURCE\\ENVIR.RES"));
  put(corpus_dir / "decor_res" / "DECOR.RES", output_bytes(data_dir, "RESOURCE\\DECOR.RES"));
  put(corpus_dir / "exhibit_file" / "00HIPPO.XBT", exhibit_design_file({"Hippo_Pond", "Grass", "Mud"}));
  put(corpus_dir / "exhibit_design" / "00HIPPO.XBT", exhibit_design_file({"Hippo_Pond", "Grass", "Mud"}));
  // Pictures made into textures; the first byte picks the decoder and the options
  // (bit 0 cube, 1 forced 32 bits, 2 the adapter samples DXT, 3-5 levels, 6-7 by
  // signature or as DDS, TGA, JPG).
  const struct {
    std::uint8_t pick;
    const char* kind;
    std::uint32_t width, height, levels;
  } pictures[] = {{0x04, "dds-dxt1", 8, 8, 1},  {0x44, "dds-dxt5", 8, 4, 1}, {0x02, "dds-dxt3", 8, 8, 4},
                  {0x80, "tga32rle", 20, 6, 1}, {0x01, "bmp24", 8, 8, 1},    {0xD0, "jpg", 16, 8, 1},
                  {0x45, "dds-cube", 4, 4, 3},  {0x18, "dds-argb8", 8, 8, 1}};
  for (const auto& p : pictures)
    put(corpus_dir / "texture_decode" / (std::string(p.kind) + "_" + std::to_string(p.pick) + ".bin"),
        with_prefix({p.pick}, test_picture(p.kind, p.width, p.height, p.levels)));
  const char* const scales[] = {"2.0 ignored\r\n", "1.0", "  0.25e1\r\n", "-3", "none"};
  for (std::size_t i = 0; i < std::size(scales); ++i)
    put(corpus_dir / "animation_scale" / ("factor" + std::to_string(i + 1) + ".scale"), bytes_of(scales[i]));
  put(corpus_dir / "morph_data" / "sample.MDA", mda_bytes(sample_morph(4)));
  put(corpus_dir / "morph_animation" / "sample.MA",
      with_prefix(mda_bytes(sample_morph(4)),
                  ma_bytes(2000.0f, {{"Up", {{0.0f, 0.0f}, {1000.0f, 1.0f}}}, {"Gone", {{5.0f, 1.0f}}}})));
  // Item definitions of each shape: servers, groups, masks, effects, lamps.
  for (const char* name : {"foodstal", "dispensr", "theater", "sprinklr", "lamp", "fnc_d"}) {
    std::ifstream in(data_dir / "item" / (std::string(name) + ".txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put(corpus_dir / "item_definition" / (std::string(name) + ".txt"), bytes_of(crlf_lines(text)));
  }
  // The scenario scripts, the availability table and a career profile file.
  for (const char* name : {"scenario1", "scenario6", "scenario8"}) {
    std::ifstream in(data_dir / "scenario" / (std::string(name) + ".txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put(corpus_dir / "scenario_script" / (std::string(name) + ".txt"), bytes_of(crlf_lines(text)));
  }
  {
    std::ifstream in(data_dir / "sets" / "std" / "avail.csv", std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put(corpus_dir / "availability_table" / "AVAIL.DBF", dbf_from_csv(csv));
  }
  put(corpus_dir / "career_profile" / "CURRENT.PRF", career_profile_seed());
  // Saved game-object records one after another, as a saved game holds them.
  Bytes records = saved_object_base("SMOKE", 2, 3);
  for (const Bytes& more : {saved_object_base("", 0, 0), saved_object_base("", 3, 1)})
    records.insert(records.end(), more.begin(), more.end());
  put(corpus_dir / "saved_record" / "bases.bin", records);
  put(corpus_dir / "saved_record" / "boat_ride.bin", boat_ride_records());
  put(corpus_dir / "saved_record" / "unit.bin", unit_record());
  put(corpus_dir / "economy_record" / "firm.bin", firm_record());
  put(corpus_dir / "economy_record" / "group.bin", group_record());
  // Rectangle lists: the cells of a ring cut round its middle, and an empty list.
  {
    Bytes ring = u32_le(4);
    for (const std::int16_t v : {0, 0, 0, 2, 2, 0, 2, 2, 1, 0, 1, 0, 1, 2, 1, 2})
      ring.insert(ring.end(), {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)});
    put(corpus_dir / "rect_list" / "ring.bin", ring);
    put(corpus_dir / "rect_list" / "empty.bin", u32_le(0));
  }
  // A short piece keeps the decoder's runs quick.
  put(corpus_dir / "media_decoder" / "piece.ogg", run_generator("ogg_piece", {"1", "220", "1"}));
  // Two tiny frames lead the video decoder in.
  if (!platform::write_wmv_clip((corpus_dir / "media_decoder" / "clip.wmv").string(), 16, 16, 10,
                                {0xFF0000, 0x00FF00}))
    throw KitError("cannot write the media decoder's video seed");
  // The flock scripts and the grass scripts' archive.
  for (const char* name : {"default", "butterfly1"}) {
    std::ifstream in(data_dir / "flock" / (std::string(name) + ".txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put(corpus_dir / "flock_script" / (std::string(name) + ".txt"), bytes_of(crlf_lines(text)));
  }
  put(corpus_dir / "dynamic_grass_script" / "DYNGRASS.RES", output_bytes(data_dir, "RESOURCE\\DYNGRASS.RES"));
  put(corpus_dir / "text_table" / "T_RESEAR.TXR", output_bytes(data_dir, "RESOURCE\\T_RESEAR.TXR"));
}

}  // namespace datakit
