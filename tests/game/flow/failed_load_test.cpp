// A save the load refuses never ends the program: 50 damaged copies of a
// real save (good headers over bodies cut short or with a broken section,
// damaged streams, damaged trailers) and the saves that once hung or
// crashed the game are each refused with the message in a box while the
// running game stays as it was and runs on; a good save still loads after
// them, and a refusal from the main menu opens the menu. A game loaded at
// the limits its saves accept runs on and saves what loads again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/file.h"
#include "engine/ui/text_tables.h"
#include "game/flow/game.h"
#include "game/flow/game_file.h"
#include "game/flow/game_file_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/money_limits.h"
#include "game/flow/save_sections.h"
#include "game/screens/main_menu.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"
#include "tests/support/box_recorder.h"
#include "tests/support/headless_sim.h"
#include "tests/support/lzw_text.h"
#include "tests/support/suite_sim.h"

namespace {

constexpr std::size_t TRAILER = GameHeader::SIZE + 8;

std::string read_file(const std::string& name) {
  std::ifstream in(platform::game_root() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(platform::game_root() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The damaged copies of one save (a packed body, then its trailer).
std::vector<std::string> damaged_copies(const std::string& save) {
  const std::string packed = save.substr(0, save.size() - TRAILER),
                    trailer = save.substr(save.size() - TRAILER);
  const std::string body = lzw_decoded(packed, GameFile::MAX_BODY_BYTES);
  std::vector<std::string> out;
  // The plain body cut short at 20 places, packed again under the good header.
  for (int i = 0; i < 20; ++i) out.push_back(lzw_stream(body.substr(0, body.size() * i / 20 + 3)) + trailer);
  // Each section's marker broken, and one byte past the last section.
  const std::string marker = std::string("\x04\x00", 2) + "\xEE\xEB\xAC\x2F";
  for (std::size_t at = body.find(marker); at != std::string::npos; at = body.find(marker, at + 1)) {
    std::string broken = body;
    broken[at + 3] = '\x00';
    out.push_back(lzw_stream(broken) + trailer);
  }
  // The stream damaged: cut before its end code, or its first bytes changed.
  for (std::size_t keep : {packed.size() / 2, packed.size() - 4, std::size_t{5}})
    out.push_back(packed.substr(0, keep) + trailer);
  std::string garbled = packed;
  for (std::size_t i = 0; i < 8 && i < garbled.size(); ++i) garbled[i] = static_cast<char>(~garbled[i]);
  out.push_back(garbled + trailer);
  // The trailer damaged: no magic, an unknown mode, a length of 0, a header
  // cut in the middle of its text, a plain header over the packed body.
  std::string no_magic = save, mode = save, length = save, text = save, plain = save;
  no_magic[save.size() - 1] = 'x';
  mode[save.size() - TRAILER + 17] = 9;
  length.replace(save.size() - 8, 4, std::string(4, '\0'));
  text[save.size() - TRAILER + 132] = 'A';
  plain[save.size() - TRAILER] = 0;
  for (const std::string* s : {&no_magic, &mode, &length, &text, &plain}) out.push_back(*s);
  // The whole file cut short.
  for (std::size_t keep : {std::size_t{0}, std::size_t{10}, save.size() / 2, save.size() - 1})
    out.push_back(save.substr(0, keep));
  return out;
}

GameStartRequest load_request(GameFile* entry) {
  GameStartRequest request;
  request.load = 1;
  request.save_file = entry;
  return request;
}

class FailedLoad : public SuiteSimTest {
 protected:
  void SetUp() override { sim.start(HEADLESS_SMALL_ZOO, 7); }
  GameFile* listed(const char* path) {
    game_file_array.list_folder(".\\", true);
    return game_file_array.find(path);
  }
  BoxRecorder boxes;
};

TEST_F(FailedLoad, FiftyDamagedCopiesOfARealSaveAreRefusedAndTheGameRunsOn) {
  sim.run(150);
  GameFile* real = game_file_array.add_entry("SAVE\\REAL.SAV", false);
  ASSERT_NE(real, nullptr);
  ASSERT_TRUE(real->save("real", GameHeader::QUICK_SAVE));
  const std::string save = read_file("SAVE/REAL.SAV");
  const std::vector<std::string> copies = damaged_copies(save);
  ASSERT_EQ(copies.size(), 50u);

  const std::uint64_t running = sim.checksum();
  const std::int32_t units = unit_array.size();
  for (std::size_t i = 0; i < copies.size(); ++i) {
    write_file("SAVE/DAMAGED.SAV", copies[i]);
    boxes.boxes.clear();
    // A copy whose trailer is refused is not even listed: nothing to start.
    if (GameFile* entry = listed("SAVE\\DAMAGED.SAV")) {
      game.start_game(load_request(entry));
      EXPECT_EQ(boxes.boxes.size(), 1u) << "copy " << i << ": the message";
    }
    EXPECT_EQ(game.world_ready, 1) << "copy " << i;
    EXPECT_EQ(unit_array.size(), units) << "copy " << i;
    EXPECT_EQ(sim.checksum(), running) << "copy " << i;
  }
  platform::FileEntry rescue;
  EXPECT_FALSE(platform::stat_game_path(RESCUE_BODY, rescue)) << "the rescue body is gone";
  sim.run(50);  // the kept game runs on
  const std::uint64_t later = sim.checksum();
  EXPECT_NE(later, running);

  // The good save still loads, in place of the running game.
  boxes.boxes.clear();
  game.start_game(load_request(listed("SAVE\\REAL.SAV")));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(sim.checksum(), running);
}

// A real save whose calendar time lies outside the month (which hung the
// game's clock or froze its date) is refused and the running game runs on.
TEST_F(FailedLoad, ASaveWhoseClockIsOutsideTheMonthIsRefused) {
  sim.run(50);
  GameFile* real = game_file_array.add_entry("SAVE\\REAL.SAV", false);
  ASSERT_TRUE(real->save("real", GameHeader::QUICK_SAVE));
  const std::string save = read_file("SAVE/REAL.SAV");
  const std::string trailer = save.substr(save.size() - TRAILER);
  const std::string body = lzw_decoded(save.substr(0, save.size() - TRAILER), GameFile::MAX_BODY_BYTES);
  // The calendar's block follows the second marker; its minutes are at 20.
  const std::string marker = std::string("\x04\x00", 2) + "\xEE\xEB\xAC\x2F";
  const std::size_t minutes_at = body.find(marker, body.find(marker) + 1) + marker.size() + 2 + 20;
  const std::uint64_t running = sim.checksum();
  const float inf = std::numeric_limits<float>::infinity();
  for (const float minutes : {1e30f, -1e30f, inf, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(minutes);
    std::string bad = body;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &minutes, 4);
    for (int k = 0; k < 4; ++k) bad[minutes_at + k] = static_cast<char>(bits >> (8 * k));
    write_file("SAVE/CLOCK.SAV", lzw_stream(bad) + trailer);
    boxes.boxes.clear();
    game.start_game(load_request(listed("SAVE\\CLOCK.SAV")));
    EXPECT_EQ(boxes.boxes.size(), 1u) << "the refusal's message";
    EXPECT_EQ(game.world_ready, 1);
    EXPECT_EQ(sim.checksum(), running);
  }
  sim.run(10);  // the kept game's clock runs on
}

// The section at which a body is refused, read as a load reads it into the
// ended world; the running game is read back after from its own body.
int refusing_section(const std::string& body) {
  File keep;
  if (!keep.create("SAVE\\KEEP.BDY", false, true) || !save_game_sections(keep) || !keep.close()) return -1;
  write_file("SAVE/REFUSED.BDY", body);
  game.world_ready = 1;
  game.end_game();
  File refused;
  const bool read = refused.open_read("SAVE\\REFUSED.BDY", false, true) && load_game_sections(refused);
  const int section = read ? 0 : load_failed_section();
  game.world_ready = 1;
  game.end_game();
  File back;
  const bool kept = back.open_read("SAVE\\KEEP.BDY", false, true) && load_game_sections(back);
  game.world_ready = 1;
  return kept ? section : -1;
}

std::string kept_fault(const char* name) {
  std::ifstream in(std::string(VANTARRA_FUZZ_DIR) + "/seeds/saved_game_play/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The saves that hung or crashed the game once (a camera heading of 1e30,
// units on tiles off the map, a unit at x = 1e30) are refused with their
// message and the running game runs on; each is refused by the section
// whose values it breaks.
TEST_F(FailedLoad, TheSavesThatOnceHungOrCrashedTheGameAreRefused) {
  sim.run(50);
  struct Case {
    const char* file;
    int section;  // where the body is refused: 7 the units, 17 the view
  };
  const Case cases[] = {
      {"camera-heading-1e30.SAV", 17}, {"unit-tile-off-map.SAV", 7}, {"unit-x-1e30.SAV", 7}};
  const std::uint64_t running = sim.checksum();
  for (const Case& c : cases) {
    const std::string save = kept_fault(c.file);
    ASSERT_GT(save.size(), TRAILER) << c.file;
    write_file("SAVE/KEPT.SAV", save);
    boxes.boxes.clear();
    GameFile* entry = listed("SAVE\\KEPT.SAV");
    ASSERT_NE(entry, nullptr) << c.file;
    game.start_game(load_request(entry));
    EXPECT_EQ(boxes.boxes.size(), 1u) << c.file;
    EXPECT_EQ(game.world_ready, 1) << c.file;
    EXPECT_EQ(sim.checksum(), running) << c.file;
  }
  sim.run(50);  // the kept game runs on
  const std::uint64_t later = sim.checksum();
  EXPECT_NE(later, running);
  for (const Case& c : cases) {
    const std::string save = kept_fault(c.file);
    EXPECT_EQ(refusing_section(lzw_decoded(save.substr(0, save.size() - TRAILER), GameFile::MAX_BODY_BYTES)),
              c.section)
        << c.file;
  }
  EXPECT_EQ(sim.checksum(), later);
}

// A unit within the largest map but off its own zoo's (its cells, its
// place, a cell it walks to) is refused once the zoos are read: the map's
// corners and cells are read there unchecked.
TEST_F(FailedLoad, AUnitOffItsZoosMapIsRefusedOnceTheZoosAreRead) {
  sim.run(20);
  std::int32_t id = 1;
  while (id <= unit_array.size() && !unit_array.get(id)) ++id;
  ASSERT_NE(unit_array.get(id), nullptr);
  const std::int16_t side = static_cast<std::int16_t>(zoo_array.get(unit_array.get(id)->zoo_index)->width);
  ASSERT_LT(side + 10, Zoo::MAX_SIDE);
  struct Case {
    const char* what;
    void (*move)(Unit&, std::int16_t side);
  };
  const Case cases[] = {
      {"cells", [](Unit& u, std::int16_t s) { u.tile_x = static_cast<std::int16_t>(s + 5); }},
      {"place", [](Unit& u, std::int16_t s) { u.x = static_cast<float>(s) * 32.0f + 40.0f; }},
      {"walk",
       [](Unit& u, std::int16_t s) {
         u.waypoints[0] = RouteNode{static_cast<std::int16_t>(s + 3), 2};
         u.waypoint_count = 1;
       }},
  };
  for (const Case& c : cases) {
    // The world is read again for each case: the unit by its id.
    Unit* unit = unit_array.get(id);
    const std::int16_t tile_x = unit->tile_x;
    const float x = unit->x;
    const RouteNode waypoint = unit->waypoints[0];
    const std::uint8_t waypoints = unit->waypoint_count;
    c.move(*unit, side);
    File off;
    ASSERT_TRUE(off.create("SAVE\\OFF.BDY", false, true) && save_game_sections(off) && off.close());
    unit->tile_x = tile_x, unit->x = x, unit->waypoints[0] = waypoint, unit->waypoint_count = waypoints;
    EXPECT_EQ(refusing_section(read_file("SAVE/OFF.BDY")), 9) << c.what;
  }
}

// One update of a loaded world as the headless zoo ticks its own.
void tick_loaded_world() {
  app.game_elapsed_ms = static_cast<std::int32_t>(HeadlessSim::TICK_MS);
  app.game_time_ms += HeadlessSim::TICK_MS;
  calendar.advance();
  for (std::int32_t id = 1; id <= zoo_array.size(); ++id)
    if (Zoo* zoo = zoo_array.get(id)) zoo->process();
  if (end_of_month_report.is_open()) end_of_month_report.hide();
}

// A game saved on the last day its saves may hold, at the highest loan rate
// the month's drift reaches, with the largest loan and the lowest cash the
// load accepts, loads; it passes a month's end (the interest booked, the
// date kept), and its own save loads back.
TEST_F(FailedLoad, AGameAtTheLimitsItsSavesAcceptPassesAMonthAndItsSaveLoadsBack) {
  sim.run(20);
  calendar.set_current_date(Calendar::LAST_YEAR, 12, 31);
  calendar.minutes = Calendar::MONTH_MINUTES - 1.0f;
  calendar.loan_rate = info_constants.default_loan_rate + info_constants.max_loan_drift;
  Group& player = *group_array.get(1);
  player.add_to_balance(ACCOUNT_LOAN, ACCOUNT_LIMIT);
  player.add_to_balance(ACCOUNT_CASH, -2.0f * ACCOUNT_LIMIT);
  ASSERT_EQ(player.loan(), ACCOUNT_LIMIT);
  ASSERT_EQ(player.cash(), -ACCOUNT_LIMIT);
  GameFile* limits = game_file_array.add_entry("SAVE\\LIMITS.SAV", false);
  ASSERT_TRUE(limits->save("limits", GameHeader::QUICK_SAVE));
  game.start_game(load_request(listed("SAVE\\LIMITS.SAV")));
  ASSERT_TRUE(boxes.boxes.empty()) << "the save at the limits loads";

  const std::int32_t last_day = calendar.date;
  int ticks = 0;
  for (const float before = calendar.minutes; calendar.minutes >= before && ticks < 1000; ++ticks)
    tick_loaded_world();
  ASSERT_LT(ticks, 1000) << "the month ended";
  EXPECT_EQ(calendar.date, last_day);
  const Group& loaded = *group_array.get(1);
  EXPECT_GT(loaded.last_month_value(MONEY_OTHER) + loaded.month_value(MONEY_OTHER), 0.0f)
      << "the interest was booked";
  EXPECT_GE(loaded.cash(), -ACCOUNT_LIMIT) << "held at the limit";

  GameFile* again = game_file_array.add_entry("SAVE\\AGAIN.SAV", false);
  ASSERT_TRUE(again->save("again", GameHeader::QUICK_SAVE));
  game.start_game(load_request(listed("SAVE\\AGAIN.SAV")));
  EXPECT_TRUE(boxes.boxes.empty()) << "its own save loads back";
  EXPECT_EQ(calendar.date, last_day);
}

// The player's display settings, unlike every one the main menu forces.
void set_player_options() {
  for (int i = 0; i < MainMenu::OPTION_COUNT; ++i)
    option_byte(MainMenu::OPTION_OFFSETS[i]) = MainMenu::FORCED_VALUES[i] == 0 ? 2 : 0;
}
std::vector<std::uint8_t> options_now() {
  std::vector<std::uint8_t> out;
  for (int offset : MainMenu::OPTION_OFFSETS) out.push_back(option_byte(offset));
  return out;
}

// A refusal from the menu opens it again, whether the load screen left it
// open or closed it before the load; the menu's forced settings then hold
// only while it shows and the player's come back when it closes.
TEST_F(FailedLoad, ARefusalFromTheMainMenuOpensTheMenuAgain) {
  GameFile* real = game_file_array.add_entry("SAVE\\REAL.SAV", false);
  ASSERT_TRUE(real->save("real", GameHeader::QUICK_SAVE));
  const std::string save = read_file("SAVE/REAL.SAV");
  const std::string packed = save.substr(0, save.size() - TRAILER), trailer = save.substr(save.size() - TRAILER);
  const std::string body = lzw_decoded(packed, GameFile::MAX_BODY_BYTES);
  write_file("SAVE/BROKEN.SAV", lzw_stream(body.substr(0, 5000)) + trailer);
  const Config kept = config;
  set_player_options();
  const std::vector<std::uint8_t> player = options_now();
  for (const bool menu_closed_first : {false, true}) {
    SCOPED_TRACE(menu_closed_first ? "menu closed by the load screen" : "menu open under the load screen");
    boxes.boxes.clear();
    game.open_main_menu(true);
    ASSERT_TRUE(main_menu.is_open());
    EXPECT_NE(options_now(), player) << "the menu's own settings while it shows";
    if (menu_closed_first) main_menu.hide();
    game.start_game(load_request(listed("SAVE\\BROKEN.SAV")));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(main_menu.is_open());
    EXPECT_EQ(game.world_ready, 1);
    main_menu.hide();
    EXPECT_EQ(options_now(), player) << "the player's settings come back";
  }
  config = kept;
}

// A good save loaded from the menu closes it first: the loaded game runs
// under the player's settings, not the menu's.
TEST_F(FailedLoad, AGameLoadedFromTheMainMenuRunsUnderThePlayersSettings) {
  GameFile* real = game_file_array.add_entry("SAVE\\REAL.SAV", false);
  ASSERT_TRUE(real->save("real", GameHeader::QUICK_SAVE));
  const Config kept = config;
  set_player_options();
  const std::vector<std::uint8_t> player = options_now();
  game.open_main_menu(true);
  ASSERT_TRUE(main_menu.is_open());
  game.start_game(load_request(listed("SAVE\\REAL.SAV")));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(main_menu.is_open());
  EXPECT_EQ(game.menu_world, 0);
  EXPECT_EQ(options_now(), player);
  config = kept;
}

// When the running game cannot be kept while a save is read (here the
// rescue body's name is taken by a folder), the load is refused before the
// game is touched: it runs on as it was.
TEST_F(FailedLoad, AGameThatCannotBeKeptIsNotEndedForALoad) {
  sim.run(50);
  GameFile* real = game_file_array.add_entry("SAVE\\REAL.SAV", false);
  ASSERT_TRUE(real->save("real", GameHeader::QUICK_SAVE));
  sim.run(50);
  const std::uint64_t running = sim.checksum();
  const std::string blocker = platform::game_root() + "/SAVE/rescue.TMP";
  std::filesystem::create_directories(blocker + "/x");
  game.start_game(load_request(listed("SAVE\\REAL.SAV")));
  std::filesystem::remove_all(blocker);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, t_error.keyed_text("LOAD", 1)) << "why the load was refused";
  EXPECT_EQ(game.world_ready, 1);
  EXPECT_EQ(sim.checksum(), running);
}

}  // namespace
