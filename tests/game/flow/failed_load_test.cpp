// A save the load refuses never ends the program: 50 damaged copies of a
// real save (good headers over bodies cut short or with a broken section,
// damaged streams, damaged trailers) are each refused with the message in
// a box while the running game stays as it was and runs on; a good save
// still loads after them, and a refusal from the main menu opens the menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/core/file.h"
#include "engine/ui/text_tables.h"
#include "game/flow/game.h"
#include "game/flow/game_file.h"
#include "game/flow/game_file_array.h"
#include "game/flow/save_sections.h"
#include "game/screens/main_menu.h"
#include "game/units/unit_array.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"
#include "tests/support/box_recorder.h"
#include "tests/support/headless_sim.h"
#include "tests/support/suite_sim.h"
#include "tests/support/lzw_text.h"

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
