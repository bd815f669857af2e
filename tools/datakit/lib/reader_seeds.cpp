// Seeds for the fuzz targets of the engine's readers, made from the kit's own
// files and through the engine's own writers, so every seed is a file the game
// itself would read.
#include "tools/datakit/lib/reader_seeds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game_header.h"
#include "game/flow/group.h"
#include "game/data/goods_sale.h"
#include "game/objects/item_res.h"
#include "game/people/job_applicants.h"
#include "game/flow/message_store.h"
#include "game/flow/save_sections.h"
#include "game/messages/message_timer.h"
#include "game/people/visitor_opinion.h"
#include "game/flow/animal_record.h"
#include "game/flow/animal_profile.h"
#include "game/flow/player_data.h"
#include "game/flow/player_profile.h"
#include "game/flow/profile_bytes.h"
#include "game/flow/save_sections.h"
#include "game/animals/animal_species.h"
#include "game/units/unit_array.h"
#include "game/flow/firm_array.h"
#include "game/objects/bus_line.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/zoo.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo_array.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/objects/decor.h"
#include "game/objects/item_array.h"
#include "game/objects/saved_blocks.h"
#include "platform/files/path_resolver.h"
#include "platform/media/webm_writer.h"
#include "platform/media/wmv_clip_writer.h"
#include "tests/support/flic_builder.h"
#include "tests/support/old_zoo_file.h"
#include "tools/datakit/lib/csv_table.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/engine_scratch.h"
#include "tools/datakit/lib/generators.h"
#include "tools/datakit/lib/exhibit_designs.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/manifest.h"
#include "tools/datakit/lib/archive_writer.h"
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

// Saved units as the game writes them (sized blocks): a named animal with a
// route, a task, a built-in order and both lists; a koala with its own
// block; a units section of two people around a free slot.
void unit_seeds(const fs::path& dir) {
  const auto write = [](Unit& unit) {
    File file;
    return file.create("SEED.BIN", true, true) && unit.write(file) && file.close();
  };
  const auto fill = [](UnitAnimal& a) {
    a.init(0, 4, 5, 1);
    a.sex_letter = 'F';
    a.is_adult = 1;
    a.health = UnitAnimal::HEALTH_GOOD;
    a.stamina = 100.0f;
    a.comfort_stale = UnitAnimal::ALL_COMFORT_FACTORS;
    a.set_name("Leo");
    a.route.count = 2;
    a.task = TaskRecord{7, 1, 30.0f, 5, 4, 0};
    a.order_count = 1;
    a.orders[0].kind = OrderRecord::BUILT_IN;
    a.orders[0].built_in.init_default(100);
  };
  put(dir / "animal.bin", written_by_engine(dir / "scratch", "SEED.BIN", [&] {
        UnitAnimal a;
        fill(a);
        a.missing_items = static_cast<std::int16_t*>(std::calloc(2, sizeof(std::int16_t)));
        a.missing_items[1] = 40;
        a.missing_item_count = 2;
        return write(a);
      }));
  put(dir / "koala.bin", written_by_engine(dir / "scratch", "SEED.BIN", [&] {
        UnitKoala k;
        fill(k);
        k.tree_id = 3;
        k.on_tree = 1;
        k.climb_down_facing = 4;
        return write(k);
      }));
  put(dir / "section.bin", written_by_engine(dir / "scratch", "SEED.BIN", [] {
        for (std::int16_t category : {2, 8, 1}) {
          Unit* unit = unit_array.create_unit(category, 0);
          if (!unit || !unit_array.add(unit)) return false;
          unit->init(0, 3, 3, 1);
          unit->type = category;
        }
        unit_array.remove(2);
        File file;
        const bool written = file.create("SEED.BIN", true, true) && write_units_section(file) && file.close();
        unit_array.release_all();
        return written;
      }));
}

// A boat ride's records after the item's: the 39-byte block naming two route
// points, three straight track pieces chained from the start to the end, an
// empty free list and a bridge list of one.
// A new firm's and a new group's saved records as a saved game holds them:
// the firm with a curator applicant and its project in its pools, and an
// opinion; the group listing the firm. The sections seed holds both arrays.
void economy_records(Firm& firm, Group& group) {
  firm.init(1, "Seed Zoo");
  firm.add_opinion(3);
  // Fields that name no table entry, which the fuzz target has none of.
  JobApplicant& curator = *firm.applicant_pool(6)->get(1);
  curator = JobApplicant{};
  curator.staff_kind = 6;
  curator.salary = 900.0f;
  curator.research = {{0, 4}, {3, 2}};
  group.init(1000.0f);
  group.add_firm(1);
}

// What `write` makes of the seed firm and group.
Bytes economy_seed(const fs::path& scratch, const std::function<bool(File&, Firm&, Group&)>& write) {
  return written_by_engine(scratch, "SEED.BIN", [&] {
    Firm firm;
    Group group;
    economy_records(firm, group);
    File file;
    return file.create("SEED.BIN", true, true) && write(file, firm, group) && file.close();
  });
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

// The body of a saved game of the world as it stands (nothing loaded: the
// game record, the calendar of a new game, application and view, and every
// list empty), through the game's own writer.
void saved_game_body_seeds(const fs::path& dir) {
  put(dir / "empty_world.bin", written_by_engine(dir / "scratch", "BODY.BIN", [] {
        calendar.set_date(2004, 4, 1);
        File file;
        return file.create("BODY.BIN", true, true) && save_game_sections(file) && file.close();
      }));
}

// People's saved records as the game writes them, one after another.
Bytes saved_people(const fs::path& scratch, const std::vector<UnitHuman*>& people) {
  return written_by_engine(scratch, "SEED.BIN", [&] {
    File file;
    if (!file.create("SEED.BIN", true, true)) return false;
    for (UnitHuman* person : people)
      if (!person->write(file)) return false;
    return file.close();
  });
}

// For the person_saved target: two visitors of one party (the follower with
// a seen animal, a diary entry, a heat bucket and a name), a curator with a
// project, a zoo keeper with an assigned exhibit, the player character and
// the three other workers.
void person_seeds(const fs::path& dir) {
  UnitVisitor leader, follower;
  for (UnitVisitor* v : {&leader, &follower}) {
    v->type = 1;
    v->gender = 'F';
  }
  leader.id = 1;
  follower.id = 2;
  auto party = std::make_shared<VisitorParty>();
  party->members[0] = 1;
  party->members[1] = 2;
  party->count = 2;
  leader.party = follower.party = party;
  follower.add_seen(3);
  follower.restore_diary_entry(DiaryEntry{324, 60, 2.5f, 3, "Lion", 0});
  follower.restore_visit_record(VisitRecord{324, 3, 0, 2});
  follower.add_to_heat_buckets(4.0f, 8, 4);
  follower.set_name("Ann");
  put(dir / "party.bin", saved_people(dir / "scratch", {&leader, &follower}));
  UnitCurator curator;
  curator.type = 6;
  curator.projects.resize(1);
  curator.projects[0].active = 1;
  put(dir / "curator.bin", saved_people(dir / "scratch", {&curator}));
  UnitVisitorService service;
  service.type = 9;
  UnitEducationDirector director;
  director.type = 10;
  director.projects.resize(1);
  put(dir / "visitor_service.bin", saved_people(dir / "scratch", {&service}));
  put(dir / "education_director.bin", saved_people(dir / "scratch", {&director}));
  UnitZooKeeper keeper;
  keeper.type = 2;
  keeper.food_list_count = 1;
  keeper.assignments = {1};
  put(dir / "keeper.bin", saved_people(dir / "scratch", {&keeper}));
  UnitPlayerCharacter player;
  player.type = 11;
  put(dir / "player.bin", saved_people(dir / "scratch", {&player}));
  UnitGroundsKeeper sweeper;
  sweeper.type = 3;
  UnitMaintenance mender;
  mender.type = 4;
  mender.repeat_count = 1;
  UnitTourGuide guide;
  guide.type = 8;
  put(dir / "grounds_keeper.bin", saved_people(dir / "scratch", {&sweeper}));
  put(dir / "maintenance.bin", saved_people(dir / "scratch", {&mender}));
  put(dir / "tour_guide.bin", saved_people(dir / "scratch", {&guide}));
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

// Ten frames of a moving bar, stamped as the frame loop stamps them.
void write_recording_seed(const fs::path& path) {
  fs::create_directories(path.parent_path());
  constexpr int W = 64, H = 48;
  platform::WebmWriter writer;
  std::string error;
  if (!writer.open(path.string(), platform::FrameLayout::b8g8r8x8, W, H, &error))
    throw KitError("cannot record the video decoder's seed: " + error);
  Bytes frame(W * H * 4);
  for (int i = 0; i < 10; ++i) {
    for (int p = 0; p < W * H; ++p) frame[p * 4 + 1] = (p % W) / 8 == i % 8 ? 255 : 32;
    writer.write_frame(frame.data(), W, H, W * 4, static_cast<std::uint32_t>(i * 100 / 3));
  }
  if (!writer.close()) throw KitError("cannot record the video decoder's seed: " + writer.error());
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
// The career's animal profile as the saved game's section: one lion named Leo.
// The task archives' rules one at a time, each rule alone in an archive of
// one entry named as the kit names it: small inputs the fuzzer mutates
// quickly, where a whole archive (234 KB) costs seconds a run.
void task_rule_seeds(const fs::path& dir, const fs::path& data_dir) {
  for (const ManifestOutput& o : read_manifest(data_dir)) {
    if (!o.archive || (o.path != "RESOURCE\\ATASK.RES" && o.path != "RESOURCE\\HTASK.RES")) continue;
    for (const ManifestEntry& e : o.entries) {
      const Bytes source = make_source(e.source, data_dir);
      const std::string text(source.begin(), source.end());
      // Each rule runs from its "task_code" to the next one; two of each entry.
      int kept = 0;
      for (std::size_t at = text.find("task_code"); at != std::string::npos && kept < 2; ++kept) {
        const std::size_t next = text.find("task_code", at + 1);
        ArchiveWriter one(LONG_NAME_ARCHIVE);
        one.add(e.name, bytes_of(text.substr(at, next == std::string::npos ? std::string::npos : next - at)));
        put(dir / (e.name + "_" + std::to_string(kept + 1) + ".res"), one.build());
        at = next;
      }
    }
  }
}

Bytes animal_profile_seed() {
  AnimalRecord lion;
  lion.subspecies = 1, lion.model = 1, lion.birth_day = 730000;
  lion.set_name("Leo");
  Bytes out = {2, 0, 1, 0, AnimalRecord::RECORD_SIZE, 0};
  std::uint8_t record[AnimalRecord::RECORD_SIZE];
  lion.write_bytes(record, true);
  out.insert(out.end(), record, record + sizeof record);
  for (std::uint8_t c : Bytes{2, 0, 3, 0, 3, 0, 'L', 'e', 'o'}) out.push_back(c);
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

// The saved game's sections 5, 11, 12 and 14: two opinions (one with its own
// text), messages with and without text around an empty slot, two due
// periods and goods sales with a free slot between.
Bytes message_sections_seed(const fs::path& scratch) {
  return written_by_engine(scratch, "SEED.BIN", [] {
    for (const char* text : {"Too few benches.", static_cast<const char*>(nullptr)}) {
      auto* o = new VisitorOpinion;
      o->code = 4, o->level = 1, o->count = 2;
      if (text) o->own_text = text;
      opinion_array.add(o);
    }
    message_store.add(12, 0, "Kiki is not very happy.", 1);
    message_store.add(55, 0, nullptr, 1);
    message_store.add(13, 0, "x", 1);
    message_store.remove(2);
    message_timer.mark_due(1);
    message_timer.mark_due(7);
    for (std::int16_t goods = 1; goods <= 3; ++goods) sale_array.add(1, goods, 0);
    sale_array.remove(2);
    File file;
    const bool ok = file.create("SEED.BIN", true, true) && write_opinions_section(file) &&
                    write_messages_section(file) && write_message_triggers_section(file) &&
                    write_sales_section(file) && file.close();
    opinion_array.release();
    message_store.clear();
    sale_array.release();
    message_timer = MessageTimer{};
    return ok;
  });
}

// A saved game: a body of the 17 section markers, LZW-compressed or plain,
// then the trailer (header, its length, "QVSv").
Bytes saved_game_seed(bool compressed) {
  Bytes body;
  for (int section = 0; section < 17; ++section) body.insert(body.end(), {4, 0, 0xEE, 0xEB, 0xAC, 0x2F});
  if (compressed) body = lzw_stream(body);
  GameHeader header;
  header.compressed = compressed ? 1 : 0;
  header.save_time_utc_high = 0x01DB0000;
  header.date = 1500;
  header.start_year = 2004;
  std::strcpy(header.description, "A seed zoo");
  header.kind_of_save = GameHeader::QUICK_SAVE;
  std::uint8_t bytes[GameHeader::SIZE];
  header.write(bytes);
  body.insert(body.end(), bytes, bytes + GameHeader::SIZE);
  const Bytes length = u32_le(GameHeader::SIZE);
  body.insert(body.end(), length.begin(), length.end());
  body.insert(body.end(), {'Q', 'V', 'S', 'v'});
  return body;
}

// The zoos section of a saved game: a small zoo with two road blocks, a
// cage, a hot spot, rain to come and a bus line; then a freed slot.
Bytes zoo_section_seed() {
  return written_by_engine(unique_scratch_folder(), "ZOOS.SAV", [] {
    Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 12, 10, false);
    zoo_array.add_zoo(nullptr, 2, 4, 4, false);
    zoo_array.remove_zoo(2);
    for (const std::int16_t x : {0, 4}) {
      const std::int16_t id = zoo.road_piece_array.add_piece(zoo.id, x, 4, 1);
      for (int cy = 4; cy < 8; ++cy)
        for (int cx = x; cx < x + 4; ++cx) zoo.cell(cx, cy)->set_road_piece_id(static_cast<std::uint16_t>(id));
      zoo.road_graph->add_piece(*zoo.road_piece_array.get(id));
    }
    Cage& cage = *zoo.cage_array.add_cage(zoo.id);
    cage.x1 = 8, cage.y1 = 0, cage.x2 = 11, cage.y2 = 3;
    cage.add_view_road(2);
    HotAreaCell& cell = *zoo.hot_area_analyzer->cell(4, 4);
    cell.items.push_back({104, 3.0f});
    cell.total = 3.0f;
    zoo.hot_area_analyzer->rank_hot_areas();
    zoo.environment.weather[0].start_time = 600.0f;
    zoo.environment.weather[0].duration = 60.0f;
    zoo.bus = new BusLine;
    zoo.bus->zoo_id = zoo.id;
    File file;
    const bool ok = file.create("ZOOS.SAV", false, true) && write_zoos_section(file) && file.close();
    zoo_array.release_all();
    firm_array.release();
    return ok;
  });
}

// An empty animal profile, then a player profile with a result and a reward.
PlayerProfile seed_player_profile() {
  PlayerProfile profile;
  profile.set_name("Player");
  profile.results = {{6, RESULT_WON}};
  profile.finished_count = 1;
  profile.rewards = {{6, 1, 0, 5000.0f, 0, 0}};
  return profile;
}

Bytes career_profile_seed() {
  ProfileWriter out;
  AnimalProfile().write(out);
  seed_player_profile().write(out);
  return out.out;
}

// The same player profile as the saved game's section.
Bytes saved_player_profile_seed(const fs::path& scratch) {
  return written_by_engine(scratch, "SEED.BIN", [] {
    File file;
    return file.create("SEED.BIN", true, true) && seed_player_profile().write(file) && file.close();
  });
}

// An album folder as the photo collection's target reads it: each file is a
// name (stem, digit count, ending, the digits) and its length and bytes.
// Here a photo with its thumbnail and flags, one in lower case without a
// subject file and one whose subject file is short.
namespace {
Bytes photo_album_seed() {
  enum { PHOTO = 0, XHOTO = 1, LOWER = 2, JPG = 0, JPG_LOWER = 1, PHF = 2 };
  const auto file = [](Bytes& out, std::uint8_t stem, std::uint8_t ending, const char* digits, const Bytes& bytes) {
    out.insert(out.end(), {stem, 3, ending});
    for (int k = 0; k < 3; ++k) out.push_back(static_cast<std::uint8_t>(digits[k] - '0'));
    out.push_back(static_cast<std::uint8_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  Bytes album;
  file(album, PHOTO, JPG, "005", bytes_of("p"));
  file(album, XHOTO, JPG, "005", bytes_of("x"));
  file(album, PHOTO, PHF, "005", Bytes{1, 2, 0, 0x80});
  file(album, LOWER, JPG_LOWER, "007", bytes_of("p"));
  file(album, PHOTO, JPG, "009", bytes_of("p"));
  file(album, PHOTO, PHF, "009", Bytes{5});
  return album;
}
}  // namespace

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
  put(corpus_dir / "animal_profile" / "empty.bin", Bytes{2, 0, 0, 0});
  put(corpus_dir / "animal_profile" / "lion.bin", animal_profile_seed());
  put(corpus_dir / "message_store" / "sections.bin", message_sections_seed(corpus_dir / "message_store" / "scratch"));
  // Earlier versions, each starting a different sequence of section formats.
  for (int version : {1, 3, 6, 10, 13, 17, 21, 23})
    put(corpus_dir / "zoo_file" / ("small_v" + std::to_string(version) + ".zoo"), OldZooFile(version).bytes());
  // A visitor whose activity choices become its diary.
  OldZooFile with_choices(24);
  with_choices.choices = {{"UNIT_TASK_VISITOR_SEE_ANIMAL", 30.0f, "LION", "Leo", "UNIT_TASK_ANIMAL_EAT"},
                          "UNIT_TASK_VISITOR_LEAVE_ZOO"};
  put(corpus_dir / "zoo_file" / "visitor_choices.zoo", with_choices.bytes());
  container_seeds(corpus_dir / "container_load");
  saved_game_body_seeds(corpus_dir / "saved_game_body");
  // The saved game's play target: which stored number of its real save it
  // sets (a u32 taken modulo their count), to which value (a byte choosing
  // among extremes and the map's edges, then four raw bytes) and the camera
  // move it plays; spread over the numbers and the value choices.
  for (std::uint32_t n = 0; n < 16; ++n) {
    const std::uint32_t field = n * 2654435761u;
    put(corpus_dir / "saved_game_play" / ("field" + std::to_string(n) + ".bin"),
        Bytes{static_cast<std::uint8_t>(field), static_cast<std::uint8_t>(field >> 8),
              static_cast<std::uint8_t>(field >> 16), static_cast<std::uint8_t>(field >> 24),
              static_cast<std::uint8_t>(n), 0, 0, 0x80, 0x7F, static_cast<std::uint8_t>(n % 3)});
  }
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
  task_rule_seeds(corpus_dir / "task_res", data_dir);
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
  put(corpus_dir / "career_profile" / "saved.bin", saved_player_profile_seed(corpus_dir / "career_profile" / "scratch"));
  put(corpus_dir / "saved_game_file" / "QUICKSAV.SAV", saved_game_seed(true));
  put(corpus_dir / "saved_game_file" / "PLAIN.SAV", saved_game_seed(false));
  // Saved game-object records one after another, as a saved game holds them.
  Bytes records = saved_object_base("SMOKE", 2, 3);
  for (const Bytes& more : {saved_object_base("", 0, 0), saved_object_base("", 3, 1)})
    records.insert(records.end(), more.begin(), more.end());
  put(corpus_dir / "saved_record" / "bases.bin", records);
  put(corpus_dir / "saved_record" / "boat_ride.bin", boat_ride_records());
  unit_seeds(corpus_dir / "unit_saved");
  {
    const fs::path dir = corpus_dir / "economy_record";
    put(dir / "firm.bin",
        economy_seed(dir / "scratch", [](File& f, Firm& firm, Group&) { return firm.write(f); }));
    put(dir / "group.bin",
        economy_seed(dir / "scratch", [](File& f, Firm&, Group& group) { return group.write(f); }));
    put(dir / "pool.bin", economy_seed(dir / "scratch", [](File& f, Firm& firm, Group&) {
          return firm.applicant_pool(6)->write(f);
        }));
  }
  put(corpus_dir / "zoo_saved" / "small.bin", zoo_section_seed());
  // The zoo view's section: the camera as it stands, showing no zoo.
  put(corpus_dir / "zoo_view_section" / "camera.bin",
      written_by_engine(unique_scratch_folder(), "VIEW.SAV", [] {
        File file;
        return file.create("VIEW.SAV", false, true) && zoo_view.write(file) && file.close();
      }));
  person_seeds(corpus_dir / "person_saved");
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
  // A short recording of the game's own video writer leads the video path in.
  write_recording_seed(corpus_dir / "video_decoder" / "recording.webm");
  // The same recording for the start-up video list, every extra name on.
  {
    std::ifstream in(corpus_dir / "video_decoder" / "recording.webm", std::ios::binary);
    const Bytes recording((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put(corpus_dir / "video_list" / "recording.bin", with_prefix({0x0F}, recording));
  }
  // A save tree: a save and a load's left-over in SAVE\, a sub-folder with a
  // killed save's body and a save, one below it; then moves into SUB, Deep,
  // up twice and the current folder again (the target's own coding).
  put(corpus_dir / "save_list" / "tree.bin",
      Bytes{0, 0, 4, 'b', 'o', 'd', 'y', 0, 7, 1, 'x', 1, 0, 0, 3, 2, 'b', 'b', 0, 11, 0, 1, 3, 0, 1, 0, 2, 2, 3,
            1, 7, 0, 0, 2});
  // An animation with every chunk kind the FLIC decoder knows.
  put(corpus_dir / "flic" / "every_chunk.flc", every_chunk_flic().bytes());
  // The flock scripts and the grass scripts' archive.
  for (const char* name : {"default", "butterfly1"}) {
    std::ifstream in(data_dir / "flock" / (std::string(name) + ".txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put(corpus_dir / "flock_script" / (std::string(name) + ".txt"), bytes_of(crlf_lines(text)));
  }
  put(corpus_dir / "dynamic_grass_script" / "DYNGRASS.RES", output_bytes(data_dir, "RESOURCE\\DYNGRASS.RES"));
  put(corpus_dir / "text_table" / "T_RESEAR.TXR", output_bytes(data_dir, "RESOURCE\\T_RESEAR.TXR"));
  put(corpus_dir / "photo_collection" / "album.bin", photo_album_seed());
  // A web album's title with the characters a page must escape, and a plain one.
  put(corpus_dir / "album_name" / "escaped.txt", bytes_of("Kiki's <Zoo> & \"Friends\""));
  put(corpus_dir / "album_name" / "plain.txt", bytes_of("Summer at the zoo"));
  // The kit's own link files, and one whose address may not be opened.
  for (const char* name : {"tolvenk.url", "zoo.url"})
    put(corpus_dir / "link_file" / name, output_bytes(data_dir, std::string("WEBLINKS\\") + name));
  put(corpus_dir / "link_file" / "file.url", bytes_of("[InternetShortcut]\r\nURL=file:///etc/passwd\r\n"));
}

}  // namespace datakit
