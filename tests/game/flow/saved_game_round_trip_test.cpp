// The whole world saved and read back: the headless small zoo with one item
// of each kind the kit's table places (its train station and boat ride stand
// closed: no track is laid), an animal of each subspecies, staff of every
// kind and the player's character, a party of three, an item hung on a staff
// member, messages with and without text, opinions, a sale, applicants with
// projects and both profiles. save1 -> run on -> end the world -> load ->
// save2 -> load -> save3 with the clocks fixed: save2 equals save3 byte for
// byte; save1 equals save2 but for the bytes each record kind lists as
// changed by its reader (units, zoos and items compared record by record,
// every other section whole); ids, free slots, party records and owner
// links survive; and the loaded game, its frame counter set back, runs on
// to the checksum of the run the save never interrupted.
//
// Each section's comparisons apply once its records are built: a section
// whose writer writes nothing yet has nothing to compare.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "engine/core/lzw_codec.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/goods_sale.h"
#include "game/data/message_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/flow/game_file.h"
#include "game/flow/group_array.h"
#include "game/flow/message_store.h"
#include "game/flow/player_profile.h"
#include "game/flow/save_sections.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_system.h"
#include "game/objects/decor.h"
#include "game/objects/bus_line.h"
#include "game/zoo/road_piece_array.h"
#include "game/people/visitor_opinion.h"
#include "game/people/visitor_opinions.h"
#include "game/people/job_applicants.h"
#include "game/people/unit_human.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_cell.h"
#include "platform/files/path_resolver.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr int SECTIONS = 17;
constexpr std::int32_t FIXED_SECONDS = 1800000000;
constexpr std::uint32_t FIXED_REAL_MS = 7000;
constexpr std::int16_t PLAYER_CHARACTER = 11;
constexpr int RUN_ON = 600;  // ticks after the save
std::int32_t fixed_seconds() { return FIXED_SECONDS; }

// A file below the game root, whole.
std::string file_bytes(const char* name) {
  std::ifstream in(platform::game_root() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using SectionWriter = bool (*)(File&);
const SectionWriter WRITERS[SECTIONS] = {
    write_game_section,      write_calendar_section,       write_app_section,      write_groups_section,
    write_opinions_section,  write_firms_section,          write_units_section,    write_decorations_section,
    write_zoos_section,      write_items_section,          write_messages_section, write_message_triggers_section,
    write_bubbles_section,   write_sales_section,          write_animal_profile_section,
    write_player_profile_section, write_zoo_view_section};
enum Section { GAME = 1, APP = 3, GROUPS = 4, FIRMS = 6, UNITS = 7, ZOOS = 9, ITEMS = 10 };

// A body cut at its markers: section k runs from its marker to the next.
struct Body {
  std::string bytes;
  std::vector<std::size_t> starts;

  explicit Body(std::string b) : bytes(std::move(b)) {
    const std::string marker = std::string("\x04\x00", 2) + "\xEE\xEB\xAC\x2F";
    for (std::size_t p = bytes.find(marker); p != std::string::npos; p = bytes.find(marker, p + 1))
      starts.push_back(p);
  }
  bool framed() const { return starts.size() == SECTIONS && starts[0] == 0; }
  std::size_t begin(int k) const { return starts[static_cast<std::size_t>(k - 1)]; }
  std::size_t end(int k) const { return k == SECTIONS ? bytes.size() : begin(k + 1); }
  std::string section(int k) const { return bytes.substr(begin(k), end(k) - begin(k)); }
};

std::string hex(const std::string& s, std::size_t at, std::size_t n) {
  std::string out;
  char b[4];
  for (std::size_t i = at; i < s.size() && i < at + n; ++i) {
    std::snprintf(b, sizeof b, "%02X ", static_cast<unsigned char>(s[i]));
    out += b;
  }
  return out;
}

// Empty when equal; else where the first difference lies, readably.
std::string first_difference(const Body& a, const Body& b, const char* a_name, const char* b_name) {
  const std::size_t n = std::min(a.bytes.size(), b.bytes.size());
  std::size_t at = 0;
  while (at < n && a.bytes[at] == b.bytes[at]) ++at;
  if (at == n && a.bytes.size() == b.bytes.size()) return "";
  int k = 1;
  while (k < static_cast<int>(a.starts.size()) && a.starts[static_cast<std::size_t>(k)] <= at) ++k;
  const std::size_t from = at >= 8 ? at - 8 : 0;
  return "bodies of " + std::to_string(a.bytes.size()) + " and " + std::to_string(b.bytes.size()) +
         " bytes differ first at byte " + std::to_string(at) + ", byte " +
         std::to_string(at - (a.starts.empty() ? 0 : a.begin(k))) + " of section " + std::to_string(k) +
         "\n  " + a_name + " from " + std::to_string(from) + ": " + hex(a.bytes, from, 24) + "\n  " + b_name +
         " from " + std::to_string(from) + ": " + hex(b.bytes, from, 24);
}

// The offsets at which two equally long sections differ.
std::vector<std::size_t> differing(const std::string& a, const std::string& b) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) out.push_back(i);
  return out;
}

// A record as its own writer writes it.
template <class Write>
std::string record_bytes(Write write) {
  File f;
  EXPECT_TRUE(f.create("RECORD.BIN", false, true));
  EXPECT_TRUE(write(f));
  EXPECT_TRUE(f.close());
  return file_bytes("RECORD.BIN");
}

// A byte of a record that a reader may change: the bits of `mask`, and why.
struct ReaderChange {
  std::size_t offset;
  std::uint8_t mask;
  const char* why;
};
using ReaderChanges = std::vector<ReaderChange>;

std::uint32_t u32_at(const std::string& r, std::size_t at) {
  return at + 4 <= r.size() ? static_cast<std::uint32_t>(static_cast<unsigned char>(r[at])) |
                                  static_cast<std::uint32_t>(static_cast<unsigned char>(r[at + 1])) << 8 |
                                  static_cast<std::uint32_t>(static_cast<unsigned char>(r[at + 2])) << 16 |
                                  static_cast<std::uint32_t>(static_cast<unsigned char>(r[at + 3])) << 24
                            : 0;
}

// Where the class's own part of a game object's record begins: after the
// base's block(90), the effect's two u8 blocks when it stored an effect and
// the owner's three i32 blocks when it stored an owner.
std::size_t base_end(const std::string& r, std::size_t at = 0) {
  std::size_t end = at + 92;
  if (u32_at(r, at + 2 + 81) != 0) end += 6;  // the effect's presence
  if (u32_at(r, at + 2 + 4) != 0) end += 18;  // the owner's presence
  return end;
}

// Every stored array (block(29): capacity, grow step, cursor, count, ...)
// comes back with its cursor on its first element, as a read array stands:
// any of the cursor's four bytes.
bool is_array_cursor(const std::string& before, const std::string& after, std::size_t i) {
  for (std::size_t k = 0; k < 4 && k + 10 <= i; ++k) {
    const std::size_t cursor = i - k;
    if (before[cursor - 10] == 29 && before[cursor - 9] == 0 &&
        u32_at(after, cursor) == (u32_at(after, cursor + 4) > 0 ? 1u : 0u))
      return true;
  }
  return false;
}

// A unit: the reader shows it at once (flag bit 2: its actor is made again)
// and drops its effects, which were visuals of the moment (their presence
// values and their count).
ReaderChanges unit_changes(const std::string& r) {
  const std::size_t image = base_end(r) + 2;
  ReaderChanges out{{image + 79, 0x04, "shown at once"}, {image + 572, 0xFF, "effect count"}};
  for (std::size_t e = 0; e < 8; ++e) out.push_back({image + 508 + 8 * e, 0xFF, "an effect's presence"});
  return out;
}

// An item: the reader marks it as not placed by the player (flag bit 1)
// and starts its effect switch clock again; a service figure is an item of
// its own inside the record.
ReaderChanges item_changes(const std::string& r, std::size_t at = 0) {
  const std::size_t image = base_end(r, at) + 2;
  ReaderChanges out{{image + 40, 0x02, "not placed by the player"}};
  if (u32_at(r, image + 49) != 0) {  // the service figure
    const ReaderChanges figure = item_changes(r, image + 90);
    out.insert(out.end(), figure.begin(), figure.end());
  }
  return out;
}

// A zoo: the load leaves the whole map as the area waiting to be drawn
// again (the pending area's flag and corners) with the ground patches the
// placed items marked queued for it (the two queues' ends, stored as
// present or not), and makes the road graph anew, so each road piece names
// a run of the new graph (its node).
ReaderChanges zoo_changes(const std::string& r) {
  ReaderChanges out;
  for (std::size_t b = 124; b <= 132; ++b) out.push_back({b, 0xFF, "the pending area"});
  for (std::size_t b = 133; b <= 148; ++b) out.push_back({b, 0x01, "the ground patches queued to be drawn"});
  const Zoo* z = zoo_array.get(static_cast<std::int16_t>(u32_at(r, 2) & 0xFFFF));
  if (!z) return out;
  // The road pieces' slot list comes before the environment and the bus line.
  const std::size_t tail = record_bytes([z](File& f) { return z->road_piece_array.write(f); }).size() +
                           record_bytes([z](File& f) { return z->environment.write(f); }).size() +
                           (z->bus ? record_bytes([z](File& f) { return z->bus->write(f); }).size() : 0);
  std::size_t at = r.size() - tail + 4;  // past the slot count's block
  for (std::int32_t i = 1; i <= z->road_piece_array.size() && at + 3 <= r.size(); ++i) {
    const bool used = r[at + 2] == 0;  // the slot's "empty" byte
    at += 3;
    if (!used) continue;
    for (std::size_t b : {12, 13}) out.push_back({at + b, 0xFF, "a road piece's graph node"});
    at += 2 + RoadPiece::SAVED_SIZE;
  }
  return out;
}

// Every record of a kind by its id, each as its own writer writes it.
using Records = std::map<std::int32_t, std::string>;

struct WorldRecords {
  Records units, zoos, items;
  static WorldRecords of_world() {
    WorldRecords r;
    for (std::int32_t id = 1; id <= unit_array.size(); ++id)
      if (Unit* u = unit_array.get(id)) r.units[id] = record_bytes([u](File& f) { return u->write(f); });
    for (std::int32_t id = 1; id <= zoo_array.size(); ++id)
      if (Zoo* z = zoo_array.get(id)) r.zoos[id] = record_bytes([z](File& f) { return z->write(f); });
    for (std::int32_t id = 1; id <= item_array.size(); ++id)
      if (Item* i = item_array.get(id)) r.items[id] = record_bytes([i](File& f) { return i->write(f); });
    return r;
  }
};

// The differences between the records of a kind before the save and after
// the load that the kind's reader changes do not explain; `changed` counts
// the bytes that differ in all.
std::string unexplained(const char* kind, const Records& before, const Records& after,
                        ReaderChanges (*changes)(const std::string&), std::size_t& changed) {
  std::string out;
  if (before.size() != after.size()) return std::string(kind) + ": record count changed\n";
  for (const auto& [id, a] : before) {
    const auto found = after.find(id);
    if (found == after.end() || found->second.size() != a.size()) {
      out += std::string(kind) + " " + std::to_string(id) + ": missing or resized\n";
      continue;
    }
    const std::string& b = found->second;
    const ReaderChanges allowed = changes(a);
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto diff = static_cast<std::uint8_t>(a[i] ^ b[i]);
      if (diff == 0) continue;
      ++changed;
      std::uint8_t explained = 0;
      for (const ReaderChange& c : allowed)
        if (c.offset == i) explained |= c.mask;
      if ((diff & ~explained) != 0 && !is_array_cursor(a, b, i))
        out += std::string(kind) + " " + std::to_string(id) + " byte " + std::to_string(i) + ": " +
               hex(a, i, 1) + "-> " + hex(b, i, 1) + "\n";
    }
  }
  return out;
}

// An owner as the saved game names it: its kind, the unit's or item's id
// (a car's station) and a car's place in its train.
std::tuple<std::int32_t, std::int32_t, std::int32_t> owner_name(GameObject& owner) {
  if (Unit* u = owner.as_unit()) return {OwnerReference::UNIT, u->id, 0};
  if (Item* i = owner.as_item()) return {OwnerReference::ITEM, i->item_id, 0};
  if (Train* car = owner.as_train(); car && car->system && car->system->station)
    for (int n = 0; n < car->system->car_count(); ++n)
      if (car->system->car(n) == car) return {OwnerReference::TRAIN, car->system->station->item_id, n};
  return {owner_kind(owner), 0, -1};
}

// What must come back: every object's id with what it is, the free slots,
// the parties and the owners.
struct WorldFacts {
  std::map<std::int32_t, std::tuple<std::int32_t, std::int16_t, std::int16_t>> units;  // serial, category, type
  std::map<std::int32_t, std::int16_t> items;                                         // type
  std::vector<bool> free_units, free_items, free_zoos, free_firms, free_groups;
  std::map<std::int16_t, std::vector<std::int16_t>> parties;  // leader: members
  std::map<std::int32_t, std::tuple<std::int32_t, std::int32_t, std::int32_t>> item_owners;  // kind, id, place

  static WorldFacts of_world() {
    WorldFacts f;
    for (std::int32_t id = 1; id <= unit_array.size(); ++id) {
      Unit* u = unit_array.get(id);
      f.free_units.push_back(u == nullptr);
      if (!u) continue;
      UnitHuman* h = u->as_human();
      f.units[id] = {u->serial, h ? h->human_type() : std::int16_t{0}, h ? std::int16_t{0} : u->type};
      if (UnitVisitor* v = u->as_visitor(); v && v->party && v->party->count > 1 && v->is_party_leader())
        f.parties[u->id] = v->party_members();
    }
    for (std::int32_t id = 1; id <= item_array.size(); ++id) {
      Item* item = item_array.get(id);
      f.free_items.push_back(item == nullptr);
      if (!item) continue;
      f.items[id] = item->type;
      if (item->owner) f.item_owners[id] = owner_name(*item->owner);
    }
    for (std::int32_t id = 1; id <= zoo_array.size(); ++id) f.free_zoos.push_back(zoo_array.is_free(id));
    for (std::int32_t id = 1; id <= firm_array.size(); ++id) f.free_firms.push_back(firm_array.is_free(id));
    for (std::int32_t id = 1; id <= group_array.size(); ++id) f.free_groups.push_back(group_array.is_free(id));
    return f;
  }
};

class SavedGameRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    set_real_seconds_source(fixed_seconds);
    saved_real_ms = app.real_time_ms;
    app.real_time_ms = FIXED_REAL_MS;
    sim.start(HEADLESS_SMALL_ZOO, 91);
    ASSERT_NE(sim.zoo(), nullptr);
  }
  void TearDown() override {
    set_real_seconds_source(nullptr);
    app.real_time_ms = saved_real_ms;
    app.saved_fast_run_clock = 0;
    zoo_view.zoo_id = 0;
    game.clear_start_species();
    clear_career_profiles();
  }

  // Whether a section's writer writes anything yet (a stand-in writes nothing).
  bool built(int k) {
    File f;
    EXPECT_TRUE(f.create("PROBE.BIN", false, true));
    EXPECT_TRUE(WRITERS[k - 1](f));
    EXPECT_TRUE(f.close());
    return !file_bytes("PROBE.BIN").empty();
  }
  Body save(const char* name) {
    File f;
    EXPECT_TRUE(f.create(name, false, true));
    EXPECT_TRUE(save_game_sections(f));
    EXPECT_TRUE(f.close());
    return Body(file_bytes(name));
  }
  // The old world ended and a new one made ready, as a load does.
  bool load(const char* name) {
    game.end_game();
    clear_career_profiles();
    game.clear_world();
    File f;
    return f.open_read(name, false, true) && load_game_sections(f);
  }

  void complete_world();
  std::pair<int, int> free_cell(bool road);

  HeadlessSim sim;  // its game root holds the saves too
  std::uint32_t saved_real_ms = 0;
  std::set<std::pair<int, int>> used_cells;
};

// A cell inside the walls not yet handed out: on a road, or off the roads
// and outside every exhibit.
std::pair<int, int> SavedGameRoundTrip::free_cell(bool road) {
  Zoo& zoo = *sim.zoo();
  for (int y = 2; y < zoo.height - 2; ++y)
    for (int x = 2; x < zoo.width - 2; ++x) {
      const ZooCell& c = *zoo.cell(x, y);
      if (c.has(CELL_OUTSIDE) || !c.human_passable() || (c.road_piece_id() != 0) != road || c.area_id() != 0) continue;
      if (!used_cells.insert({x, y}).second) continue;
      return {x, y};
    }
  return {-1, -1};
}

void SavedGameRoundTrip::complete_world() {
  Zoo& zoo = *sim.zoo();
  // Visitors choose, buy, judge and think for a while.
  sim.run(600);

  // An item of each kind the kit's table has, where one can stand.
  std::set<std::int16_t> kinds;
  for (std::int32_t id = 1; id <= item_array.size(); ++id)
    if (Item* item = item_array.get(id)) kinds.insert(item->item_type().kind);
  for (int t = 1; t <= item_res.count(); ++t) {
    const auto type = static_cast<std::int16_t>(t);
    if (kinds.count(item_res[t].kind)) continue;
    for (int tries = 0; tries < 40; ++tries) {
      const auto [x, y] = free_cell(false);
      if (x < 0) break;
      if (!zoo.can_place_in_area(type, 0, x, y, false, nullptr)) continue;
      if (zoo.add_item(type, 0, x, y, false, false)) {
        kinds.insert(item_res[t].kind);
        break;
      }
    }
  }
  // An animal of every subspecies, grown.
  for (int s = 1; s <= species_res.subspecies_count(); ++s) {
    const auto [x, y] = free_cell(false);
    if (x < 0) break;
    AnimalRecord record;
    record.init(model_species_res.find(static_cast<std::int16_t>(s), s % 2 ? 'M' : 'F', 'A'), -1,
                calendar.date - 3 * 365, nullptr, nullptr);
    zoo.add_animal(x, y, record, false);
  }
  // Staff of every kind and the player's character, dressed.
  for (std::int16_t type = 2; type <= PLAYER_CHARACTER; ++type) {
    const auto [x, y] = free_cell(true);
    if (Unit* u = x >= 0 ? zoo.add_staff(x, y, 0, type, nullptr) : nullptr)
      if (UnitHuman* h = u->as_human()) h->pick_look(0);
  }
  // A party of three.
  UnitVisitor* leader = nullptr;
  for (int i = 0; i < 3; ++i) {
    const auto [x, y] = free_cell(true);
    Unit* u = zoo.add_visitor(x, y, 0, nullptr, leader);
    ASSERT_NE(u, nullptr);
    u->as_human()->pick_look(0);
    if (!leader) leader = u->as_visitor();
  }
  ASSERT_EQ(leader->party_size(), 3);
  // The last item that is no part of a ride.
  const auto last_plain_item = [] {
    for (std::int32_t id = item_array.size(); id >= 1; --id)
      if (Item* item = item_array.get(id);
          item && !item->as_train_station() && !item->as_train_track() && !item->as_boat_ride())
        return item;
    return static_cast<Item*>(nullptr);
  };
  // Free slots: a visitor and an item taken away again.
  const auto [gx, gy] = free_cell(true);
  if (Unit* gone = zoo.add_visitor(gx, gy, 0, nullptr, nullptr)) zoo.remove_unit(*gone, false, false);
  if (Item* gone = last_plain_item()) zoo.remove_item(*gone, false, false, false);
  // An item hung on a staff member: its owner link.
  Item* hung = last_plain_item();
  Unit* holder = nullptr;
  for (std::int32_t id = unit_array.size(); id >= 1 && !holder; --id)
    if (Unit* u = unit_array.get(id); u && u->as_staff()) holder = u;
  ASSERT_NE(hung, nullptr);
  ASSERT_NE(holder, nullptr);
  hung->attach_to_owner(holder, 0, Vector{0.0f, 0.0f, 40.0f}, Vector{});
  // Messages with and without text, a sale, applicants, both profiles.
  const auto kind = static_cast<std::int16_t>(message_res.count() >= 2 ? 2 : 1);
  message_store.add(kind, leader->id, "The party of three arrived.", 1);
  message_store.add(1, 0, nullptr, 1);
  if (Item* any = item_array.get(1)) sale_array.add(any->item_id, 1, 0);
  if (Firm* firm = firm_array.get(1))
    for (int type = 2; type <= 10; ++type)
      if (JobApplicants* pool = firm->applicant_pool(type)) pool->refresh();
  for (std::int32_t id = 1; id <= unit_array.size(); ++id)
    if (Unit* u = unit_array.get(id); u && u->as_animal()) {
      animal_profile.add(u->id);
      break;
    }
  player_profile.set_name("Round Trip");
  for (std::int16_t s : {3, 1, 2}) game.add_start_species(s);
  // Opinions the visitors form where a level holds.
  for (std::int32_t id = 1; id <= unit_array.size(); ++id)
    if (Unit* u = unit_array.get(id); u && u->as_visitor())
      for (int code = 1; code <= 40; ++code) visitor_opinions.update(code, *u->as_visitor(), nullptr);
  // The additions live a while before the save.
  sim.run(100);
  std::map<int, int> categories;
  for (std::int32_t id = 1; id <= unit_array.size(); ++id)
    if (Unit* u = unit_array.get(id)) ++categories[u->as_human() ? u->as_human()->human_type() : 0];
  EXPECT_EQ(categories.size(), 12u) << "animals and the eleven person types";
  EXPECT_GT(kinds.size(), 50u) << "item kinds placed";
  EXPECT_GT(opinion_array.used_count(), 0);
  // A fast run kept by a pause; a camera on the zoo.
  app.saved_fast_run_clock = 5000;
  if (built(ZOOS)) zoo_view.set_zoo(zoo.id);
}

TEST_F(SavedGameRoundTrip, TheWholeWorldComesBackAndRunsOn) {
  complete_world();
  if (HasFatalFailure()) return;
  const WorldFacts before = WorldFacts::of_world();
  bool section_built[SECTIONS + 1] = {};
  for (int k = 1; k <= SECTIONS; ++k) section_built[k] = built(k);

  const Body save1 = save("SAVE1.BIN");
  ASSERT_TRUE(save1.framed()) << save1.starts.size() << " markers";
  const WorldRecords records_saved = WorldRecords::of_world();

  // The run the save never interrupted; the frame counter is no part of the file.
  const std::int32_t frame_at_save = app.tick_count;
  sim.run(RUN_ON);
  const std::uint64_t never_saved = sim.checksum();

  ASSERT_TRUE(load("SAVE1.BIN")) << "section " << load_failed_section();
  app.tick_count = frame_at_save;
  const WorldFacts loaded = WorldFacts::of_world();
  const WorldRecords records_loaded = WorldRecords::of_world();
  const Body save2 = save("SAVE2.BIN");
  ASSERT_TRUE(save2.framed());
  ASSERT_TRUE(load("SAVE2.BIN")) << "section " << load_failed_section();
  const Body save3 = save("SAVE3.BIN");

  // Read twice, nothing changes any more.
  EXPECT_EQ(first_difference(save2, save3, "save2", "save3"), "");

  // Units, zoos and items: record by record, only what the list explains.
  std::size_t record_changes[SECTIONS + 1] = {};
  EXPECT_EQ(
      unexplained("unit", records_saved.units, records_loaded.units, unit_changes, record_changes[UNITS]),
      "");
  EXPECT_EQ(unexplained("zoo", records_saved.zoos, records_loaded.zoos, zoo_changes, record_changes[ZOOS]),
            "");
  EXPECT_EQ(
      unexplained("item", records_saved.items, records_loaded.items, [](const std::string& r) { return item_changes(r); }, record_changes[ITEMS]),
      "");

  // From the first save to the second only what the readers change.
  for (int k = 1; k <= SECTIONS; ++k) {
    const std::string a = save1.section(k), b = save2.section(k);
    ASSERT_EQ(a.size(), b.size()) << "section " << k << "\n" << first_difference(save1, save2, "save1", "save2");
    const std::vector<std::size_t> diff = differing(a, b);
    std::set<std::size_t> allowed;
    switch (k) {
      case GAME:  // the start species' cursor: a read array stands on its first element
        for (std::size_t i = 36; i < 40; ++i) allowed.insert(i);
        break;
      case APP:  // the fast-run start kept by the pause is now
        for (std::size_t i = 29; i < 33; ++i) allowed.insert(i);
        EXPECT_EQ(b.substr(29, 4), std::string("\x58\x1B\x00\x00", 4)) << "7000 ms";
        break;
      case UNITS:
      case ZOOS:
      case ITEMS:
        // The records were compared above; the section adds only framing.
        EXPECT_EQ(diff.size(), record_changes[k]) << "section " << k << ": bytes outside the records changed";
        continue;
      default:
        break;
    }
    for (std::size_t at : diff)
      EXPECT_TRUE(allowed.count(at)) << "section " << k << " byte " << at << "\n"
                                     << first_difference(save1, save2, "save1", "save2");
  }

  // Ids, free slots, parties and owners.
  if (section_built[UNITS]) {
    EXPECT_EQ(loaded.units, before.units);
    EXPECT_EQ(loaded.free_units, before.free_units);
    EXPECT_EQ(loaded.parties, before.parties);
    for (const auto& [leader_id, members] : loaded.parties) {
      const UnitVisitor* leader = unit_array.get(leader_id)->as_visitor();
      for (std::int16_t m : members)
        EXPECT_EQ(unit_array.get(m)->as_visitor()->party, leader->party) << "member " << m << " shares the record";
    }
  }
  if (section_built[ITEMS]) {
    EXPECT_EQ(loaded.items, before.items);
    EXPECT_EQ(loaded.free_items, before.free_items);
    EXPECT_EQ(loaded.item_owners, before.item_owners);
    EXPECT_FALSE(before.item_owners.empty());
  }
  if (section_built[ZOOS]) {
    EXPECT_EQ(loaded.free_zoos, before.free_zoos);
  }
  if (section_built[FIRMS]) {
    EXPECT_EQ(loaded.free_firms, before.free_firms);
  }
  if (section_built[GROUPS]) {
    EXPECT_EQ(loaded.free_groups, before.free_groups);
  }
  EXPECT_EQ(game.start_species_count(), 3);
  EXPECT_EQ(game.loading, 0);

  // The loaded game runs on as the one never saved.
  sim.run(RUN_ON);
  EXPECT_EQ(checksum_text(sim.checksum()), checksum_text(never_saved));
  EXPECT_EQ(app.tick_count, frame_at_save + RUN_ON);
}

}  // namespace

namespace {

// The stream the codec's sizing pass and fixed buffer make, as saves did
// before the body stayed in memory.
std::string two_pass_stream(const std::string& body) {
  LzwCodec codec;
  const auto* data = reinterpret_cast<const std::uint8_t*>(body.data());
  const std::uint64_t bits = codec.compressed_size(data, body.size());
  std::vector<std::uint8_t> stream(static_cast<std::size_t>((bits + 7) / 8) + 7);
  codec.compress(data, body.size(), stream.data(), stream.size());
  return std::string(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>((bits + 7) / 8));
}

constexpr std::size_t SAVE_TRAILER_BYTES = GameHeader::SIZE + 8;

// A save file of the body as it stands, plain, with its trailer.
bool write_plain_save(GameFile& save, const std::string& body) {
  File out;
  save.header.fill(false, "plain", GameHeader::SAVED_FROM_SCREEN);
  return out.create_replacing(save.path, false, false, FileUse::quiet) &&
         out.write(body.data(), static_cast<std::uint32_t>(body.size())) && save.write_trailer(out) && out.commit();
}

}  // namespace

// A save keeps its bytes while its body is packed and unpacked in memory: the
// file holds the body the sections write, packed as the codec's sizing pass
// and fixed block pack it, and the game loaded from it, packed or plain,
// saves again what the same body read straight from the disk gives.
TEST_F(SavedGameRoundTrip, TheSaveFileHoldsTheWrittenBodyAndReadsBackAlike) {
  complete_world();
  if (HasFatalFailure()) return;
  const Body on_disk = save("DISK1.BIN");
  ASSERT_TRUE(on_disk.framed());
  Util::create_folder("SAVE");
  GameFile packed;
  ASSERT_TRUE(packed.open_header("SAVE\\ROUND.SAV", false));
  ASSERT_TRUE(packed.save("round", GameHeader::SAVED_FROM_SCREEN));
  const std::string file = file_bytes("SAVE/ROUND.SAV");
  ASSERT_GT(file.size(), SAVE_TRAILER_BYTES);
  EXPECT_EQ(packed.header.compressed, 1);
  EXPECT_TRUE(file.substr(0, file.size() - SAVE_TRAILER_BYTES) == two_pass_stream(on_disk.bytes))
      << "the packed body differs from the sections' bytes packed in two passes";

  ASSERT_TRUE(load("DISK1.BIN")) << "section " << load_failed_section();
  const Body from_disk = save("DISK2.BIN");
  for (const bool compressed : {true, false}) {
    const char* name = compressed ? "SAVE\\ROUND.SAV" : "SAVE\\PLAIN.SAV";
    GameFile entry;
    ASSERT_TRUE(entry.open_header(name, false));
    if (!compressed) {
      ASSERT_TRUE(write_plain_save(entry, on_disk.bytes));
    }
    ASSERT_TRUE(entry.open_header(name, true));
    game.end_game();
    clear_career_profiles();
    game.clear_world();
    ASSERT_TRUE(entry.load()) << "section " << load_failed_section();
    const Body from_memory = save("MEMORY.BIN");
    EXPECT_EQ(first_difference(from_disk, from_memory, "read from the disk", "read in memory"), "")
        << (compressed ? "packed" : "plain");
  }
  EXPECT_FALSE(std::ifstream(platform::game_root() + "/SAVE/loadgame.TMP").good());
}
