// The saved-game container: the save list of a folder, the trailer and its
// header, compression, the profile copy, the failure messages, and saves that
// fail or are killed part-way, after which the previous save still loads.
#include "game/flow/game_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/bit_buffer.h"
#include "engine/core/dates.h"
#include "engine/core/file.h"
#include "engine/core/lzw_codec.h"
#include "engine/core/saved_image.h"
#include "engine/ui/text_tables.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_saving.h"
#include "game/flow/save_sections.h"
#include "game/screens/photo/photo_collection.h"
#include "platform/files/safe_write.h"
#include "tests/support/box_recorder.h"
#include "tests/support/bytes.h"
#include "tests/support/lzw_text.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/data_kit.h"

namespace {

using platform::WriteStep;
using Bytes = std::vector<std::uint8_t>;

std::string source_text(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string header_bytes(GameHeader header) {
  std::uint8_t bytes[GameHeader::SIZE];
  header.write(bytes);
  return {reinterpret_cast<const char*>(bytes), GameHeader::SIZE};
}

// A save made by hand: the body, a header region of `length` bytes (the
// header cut, or followed by filler), the length and the magic.
std::string save_file(const std::string& body, const GameHeader& header, std::uint32_t length,
                      const std::string& magic = "QVSv") {
  std::string region = header_bytes(header);
  region.resize(length, '\x5A');
  return body + region + le32(length) + magic;
}

GameHeader timed_header(std::uint32_t high, std::uint32_t low, const char* description) {
  GameHeader h;
  h.save_time_utc_high = high;
  h.save_time_utc_low = low;
  std::strcpy(h.description, description);
  return h;
}

// The body as the sections write it, in sized blocks.
std::string plain_body(const TempRoot& root) {
  File file;
  EXPECT_TRUE(file.create("BODY.DAT", false, true, FileUse::quiet));
  EXPECT_TRUE(save_game_sections(file));
  file.close();
  return root.read("BODY.DAT");
}

// About 60 KB of codes that decode to over 500 MB: each string one byte
// longer than the one before.
std::string lzw_bomb() {
  Bytes out(80000);
  BitBuffer bits(out.data(), out.size());
  int width = LzwCodec::FIRST_WIDTH;
  bits.write_code(0, width);
  for (std::uint32_t next = LzwCodec::FIRST_STRING; next < LzwCodec::LAST_STRING; ++next) {
    if (next >= (1u << width)) bits.write_code(LzwCodec::CODE_WIDEN, width++);
    bits.write_code(next, width);
  }
  bits.write_code(LzwCodec::CODE_END, width);
  return {reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>((bits.total + 7) / 8)};
}

std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A load goes into a world its caller has emptied.
void empty_world() {
  game.world_ready = 1;
  game.end_game();
}

class GameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A still wall clock: the play time a save records must not tick between
    // the save and the body a test writes again to compare with it.
    set_real_seconds_source([] { return 1000000; });
    empty_world();
    // A game's calendar holds a date: a save without one is refused.
    calendar.set_date(2004, 4, 1);
    const std::string errors = datakit::crlf_lines(source_text("resource/t_error.txt"));
    ASSERT_TRUE(t_error.load_memory("T_ERROR", errors.data(), errors.size()));
    const std::string basic = "T_BASIC\r\n2\r\n#\r\n54||0|Quick save\r\n56||0|Auto: %1s\r\n";
    ASSERT_TRUE(t_basic.load_memory("T_BASIC", basic.data(), basic.size()));
    game_file_array.init();
  }
  void TearDown() override {
    platform::fail_next_write_step(WriteStep::none);
    game_file_array.clear();
    t_error.free();
    t_basic.free();
    game.kind = GAME_KIND_FREE;
    empty_world();
    set_real_seconds_source(nullptr);
  }
  static std::string text(const char* (TError::*id)() const) { return (t_error.*id)(); }
  static std::string message() { return game_file_array.message(); }
  // The list read again, which also clears the message.
  static void relist() { game_file_array.list_folder(".\\", true); }

  TempRoot root;
  BoxRecorder boxes;
};

TEST_F(GameFileTest, ASaveIsTheCompressedBodyThenTheHeaderItsLengthAndTheMagic) {
  calendar.set_date(2031, 5, 1);
  game.scenario_number = 0;
  GameFile* entry = game_file_array.add_entry("SAVE\\A.SAV", false);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->save("My zoo", GameHeader::QUICK_SAVE));

  const std::string bytes = root.read("SAVE/A.SAV");
  ASSERT_GT(bytes.size(), 145u);
  EXPECT_EQ(bytes.substr(bytes.size() - 8), le32(137) + "QVSv");
  const std::string header = bytes.substr(bytes.size() - 145, 137);
  EXPECT_EQ(header[0], 1);  // compressed
  EXPECT_EQ(header.substr(19, 4), le32(static_cast<std::uint32_t>(dates.date_to_day_number(2031, 5, 1))));
  EXPECT_EQ(header.substr(27, 4), le32(2031));
  EXPECT_STREQ(header.c_str() + 31, "My zoo");
  EXPECT_EQ(header[132], 0);
  EXPECT_EQ(header[136], GameHeader::QUICK_SAVE);
  // The body decodes up to its end code; the plain trailer behind it is ignored.
  LzwCodec codec;
  const std::string body = plain_body(root);
  std::string decoded(body.size(), '\0');
  EXPECT_EQ(codec.decompress(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                             reinterpret_cast<std::uint8_t*>(decoded.data()), decoded.size()),
            static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(decoded, body);

  relist();
  GameFile* listed = game_file_array.find("save\\a.sav");
  ASSERT_NE(listed, nullptr);
  EXPECT_STREQ(listed->header.description, "My zoo");
  empty_world();
  EXPECT_TRUE(listed->load());
  EXPECT_FALSE(root.exists("SAVE/loadgame.TMP"));
  EXPECT_FALSE(root.exists("SAVE/A.SAV.BDY"));
  EXPECT_TRUE(boxes.boxes.empty());

  GameHeader h;
  h.fill(false, std::string(150, 'd').c_str(), GameHeader::AUTO_SAVE);
  EXPECT_EQ(std::strlen(h.description), 100u);
  EXPECT_EQ(image_size(h), GameHeader::SIZE);
}

TEST_F(GameFileTest, TheTrailerDecidesWhatIsReadAndWhatIsRefused) {
  const GameHeader h = timed_header(3, 4, "described");
  GameHeader flagged = h;
  std::string refused_byte = header_bytes(h);
  refused_byte[132] = 1;
  struct Case {
    const char* name;
    std::string bytes;
    const char* (TError::*message)() const;  // null: read
  };
  const Case cases[] = {
      {"LONG", save_file("body", h, 200), nullptr},
      {"SHORT", save_file("body", h, 100), nullptr},
      {"ZERO", save_file("body", h, 0), &TError::text_9},
      {"PAST", "body" + header_bytes(h) + le32(142) + "QVSv", &TError::text_9},
      {"MAGIC", save_file("body", h, 137, "QVSx"), &TError::text_13},
      {"TINY", "QV", &TError::text_13},
      {"BYTE132", "body" + refused_byte + le32(137) + "QVSv", &TError::text_15},
  };
  for (const Case& c : cases) {
    root.write(std::string("SAVE/") + c.name + ".SAV", c.bytes);
    relist();
    GameFile* entry = game_file_array.add_entry((std::string("SAVE\\") + c.name + ".SAV").c_str(), true);
    EXPECT_EQ(entry == nullptr, c.message != nullptr) << c.name;
    EXPECT_EQ(message(), c.message ? text(c.message) : "") << c.name;
  }
  relist();
  GameFile* whole = game_file_array.find("SAVE\\LONG.SAV");
  ASSERT_NE(whole, nullptr);
  EXPECT_STREQ(whole->header.description, "described");
  // 100 bytes: the description's first 69 characters, nothing after byte 100.
  flagged = timed_header(3, 4, std::string(90, 'x').c_str());
  flagged.scenario_number = 7;
  root.write("SAVE/SHORT.SAV", save_file("body", flagged, 100));
  relist();
  GameFile* cut = game_file_array.find("SAVE\\SHORT.SAV");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(std::string(cut->header.description), std::string(69, 'x'));
  EXPECT_EQ(cut->header.scenario_number, 0);
  EXPECT_EQ(game_file_array.count(), 2);  // the refused files are not listed
  EXPECT_EQ(message(), "");
}

TEST_F(GameFileTest, TheListIsNewestFirstAndWalksSubFoldersBelowSave) {
  root.write("SAVE/NEW.SAV", save_file("b", timed_header(2, 0, "new"), 137));
  root.write("SAVE/OLD.SAV", save_file("b", timed_header(1, 0xFFFFFFFF, "old"), 137));
  root.write("SAVE/SAME_A.SAV", save_file("b", timed_header(0, 7, "a"), 137));
  root.write("SAVE/SAME_B.SAV", save_file("b", timed_header(0, 7, "b"), 137));
  root.write("SAVE/JUNK.SAV", "no magic at the end");
  root.write("SAVE/NOTES.TXT", save_file("b", timed_header(9, 0, "txt"), 137));
  root.write("SAVE/SUB/IN.SAV", save_file("b", timed_header(1, 1, "in"), 137));
  game_file_array.list_folder("SAVE\\", false);
  ASSERT_EQ(game_file_array.count(), 4);
  const char* order[] = {"new", "old", "b", "a"};  // equal times keep the listing's order
  for (int i = 1; i <= 4; ++i) {
    EXPECT_STREQ(game_file_array.entry(i)->header.description, order[i - 1]) << i;
    EXPECT_EQ(game_file_array.entry(i)->id, i);
  }
  EXPECT_EQ(game_file_array.entry(0), nullptr);
  EXPECT_EQ(game_file_array.entry(5), nullptr);
  EXPECT_EQ(message(), "");  // JUNK.SAV is skipped without a word

  game_file_array.list_folder("SUB\\", true);
  EXPECT_STREQ(game_file_array.current_folder, "SAVE\\SUB\\");
  ASSERT_EQ(game_file_array.count(), 1);
  EXPECT_STREQ(game_file_array.entry(1)->path, "SAVE\\SUB\\IN.SAV");
  game_file_array.list_folder("..\\", true);
  EXPECT_STREQ(game_file_array.current_folder, "SAVE\\");
  EXPECT_EQ(game_file_array.count(), 4);
  game_file_array.list_folder("..\\", true);  // never above SAVE\ .
  EXPECT_STREQ(game_file_array.current_folder, "SAVE\\");
  for (const char* outside : {"..\\..\\", "SUB", "\\", "SUB\\..\\..\\"}) {
    game_file_array.list_folder(outside, true);
    EXPECT_STREQ(game_file_array.current_folder, "SAVE\\") << outside;
  }
}

TEST_F(GameFileTest, FreeNamesAreCountedInTheListAndTheLastOneIsKeptWhenAllAreTaken) {
  char name[GameFile::PATH_CHARS + 1] = "QV";
  game_file_array.free_name(name);
  EXPECT_STREQ(name, "SAVE\\QV0000.SAV");
  for (int n : {0, 1, 3}) game_file_array.add_entry(("SAVE\\qv000" + std::to_string(n) + ".sav").c_str(), false);
  std::strcpy(name, "QV");
  game_file_array.free_name(name);
  EXPECT_STREQ(name, "SAVE\\QV0002.SAV");
  // A prefix is text, never a format.
  std::strcpy(name, "Q%s%d");
  game_file_array.free_name(name);
  EXPECT_STREQ(name, "SAVE\\Q%s%d0000.SAV");
  game_file_array.clear();
  for (int n = 0; n < 10000; ++n) {
    std::string digits = std::to_string(n);
    game_file_array.add_entry(("SAVE\\QV" + std::string(4 - digits.size(), '0') + digits + ".SAV").c_str(), false);
  }
  std::strcpy(name, "QV");
  game_file_array.free_name(name);
  EXPECT_STREQ(name, "SAVE\\QV9999.SAV");
}

// A typed prefix loses its control characters and separators and gives way
// to the number and ".SAV"; names without a stem or with a control
// character are no save's names.
TEST_F(GameFileTest, TypedNamesMakeWholeSavePathsOrAreRefused) {
  char name[GameFile::PATH_CHARS + 1] = {};
  // 246 letters and a two-byte character: the path's last byte would fall inside it.
  const std::string long_prefix = std::string(246, 'z') + "\xC3\xA9";
  std::strcpy(name, long_prefix.c_str());
  game_file_array.free_name(name);
  EXPECT_EQ(std::string(name), "SAVE\\" + std::string(246, 'z') + "0000.SAV");
  std::strcpy(name, "A\tB\\..\\C\x7F");
  game_file_array.free_name(name);
  EXPECT_STREQ(name, "SAVE\\AB..C0000.SAV");
  char small[16] = "Zoo";
  game_file_array.free_name(small);
  EXPECT_STREQ(small, "SAVE\\Zo0000.SAV") << "the prefix gives way to the buffer too";

  for (const char* refused : {"SAVE\\.SAV", "SAVE\\", "SAVE\\A\x01B.SAV", "SAVE\\\n.SAV"}) {
    GameFile entry;
    EXPECT_FALSE(entry.open_header(refused, false)) << refused;
    EXPECT_EQ(save_game_as(refused, "x", 1), nullptr) << refused;
  }
  EXPECT_TRUE(names_in(root.path() / "SAVE").empty());
  EXPECT_NE(save_game_as("SAVE\\Zoo \xC3\xA9t\xC3\xA9.SAV", "x", 1), nullptr);
}

TEST_F(GameFileTest, TheFirstFailureIsKeptUntilTheNextListing) {
  game_file_array.set_message("");
  EXPECT_EQ(message(), "");
  game_file_array.suppress_messages = 1;
  game_file_array.set_message("hidden");
  game_file_array.suppress_messages = 0;
  EXPECT_EQ(message(), "");
  // A save whose folder is missing cannot be created, and a second failure keeps the first text.
  GameFile* lost = game_file_array.add_entry("MISSING\\X.SAV", false);
  ASSERT_NE(lost, nullptr);
  EXPECT_FALSE(lost->save("x", 0));
  EXPECT_EQ(message(), text(&TError::text_11));
  GameFile* other = game_file_array.add_entry("SAVE\\Y.SAV", false);
  platform::fail_next_write_step(WriteStep::write);
  EXPECT_FALSE(other->save("y", 0));
  EXPECT_EQ(message(), text(&TError::text_11));
  relist();
  EXPECT_EQ(message(), "");
  EXPECT_FALSE(game_file_array.add_entry(std::string(261, 'p').c_str(), false));
  EXPECT_EQ(message(), text(&TError::text_12));
  EXPECT_TRUE(boxes.boxes.empty());  // the file layer tells nothing itself
}

TEST_F(GameFileTest, APlainBodyIsReadFromTheSaveAndItsTrailerIsNeverBody) {
  root.write("SAVE/PLAIN.SAV", save_file(plain_body(root), timed_header(1, 1, "plain"), 137));
  relist();
  GameFile* entry = game_file_array.find("SAVE\\PLAIN.SAV");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->header.compressed, 0);
  empty_world();
  EXPECT_TRUE(entry->load());
  EXPECT_FALSE(root.exists("SAVE/loadgame.TMP"));
}

TEST_F(GameFileTest, AFailedLoadLeavesTheTemporaryBodyAndNamesText9) {
  GameHeader packed = timed_header(1, 1, "damaged");
  packed.compressed = 1;
  struct Case {
    const char* name;
    std::string body;
    bool temporary_left;
  };
  const Case cases[] = {
      {"SECTIONS", lzw_stream("this is no body"), true},  // decodes, but the first marker is wrong
      {"STREAM", "\xFF\xFF\xFF\xFF", false},               // no LZW stream at all
      {"BOMB", lzw_bomb(), false},                         // would decode to 500 MB
  };
  for (const Case& c : cases) {
    delete_file("SAVE\\loadgame.TMP");
    root.write(std::string("SAVE/") + c.name + ".SAV", save_file(c.body, packed, 137));
    relist();
    GameFile* entry = game_file_array.find((std::string("SAVE\\") + c.name + ".SAV").c_str());
    ASSERT_NE(entry, nullptr) << c.name;
    empty_world();
    EXPECT_FALSE(entry->load()) << c.name;
    EXPECT_EQ(message(), text(&TError::text_9)) << c.name;
    if (c.temporary_left) {
      EXPECT_TRUE(root.exists("SAVE/loadgame.TMP")) << c.name;
    }
  }
  // A header the load cannot act on is refused before anything is touched.
  GameHeader odd = timed_header(1, 1, "odd mode");
  odd.app_mode = 7;
  root.write("SAVE/ODD.SAV", save_file(plain_body(root), odd, 137));
  relist();
  EXPECT_FALSE(game_file_array.find("SAVE\\ODD.SAV")->load());
  EXPECT_EQ(message(), text(&TError::text_9));
}

TEST_F(GameFileTest, CompressionRefusesWhatIsNoFileAndDecompressionRestoresIt) {
  root.write("SAVE/EMPTY.DAT", "");
  root.write("SAVE/DATA.lzw", "abc");
  root.write("SAVE/compress.exe", "abc");
  std::filesystem::create_directories(root.path() / "SAVE/FOLDER");
  GameFile f;
  for (const char* refused : {"SAVE\\MISSING.DAT", "SAVE\\EMPTY.DAT", "SAVE\\DATA.lzw", "SAVE\\compress.exe",
                              "SAVE\\FOLDER"})
    EXPECT_FALSE(f.compress(refused)) << refused;
  EXPECT_EQ(root.read("SAVE/DATA.lzw"), "abc");
  const std::string data = "the same words, the same words, the same words";
  root.write("SAVE/BODY.DAT", data);
  ASSERT_TRUE(f.compress("SAVE\\BODY.DAT"));
  EXPECT_EQ(root.read("SAVE/BODY.DAT"), lzw_stream(data));
  EXPECT_FALSE(root.exists("SAVE/BODY.DAT.LZW"));
  root.write("SAVE/BODY.DAT", lzw_stream(data) + "trailing bytes");
  ASSERT_TRUE(f.decompress("SAVE\\BODY.DAT"));
  EXPECT_EQ(root.read("SAVE/BODY.DAT"), data);
}

TEST_F(GameFileTest, ScenarioSavesCarryTheCareerProfileBothWays) {
  root.write("SAVE/CURRENT.PRF", "career at the start");
  game.kind = GAME_KIND_SCENARIO;
  GameFile* scenario = game_file_array.add_entry("SAVE\\S.SAV", false);
  ASSERT_TRUE(scenario->save("s", 0));
  EXPECT_EQ(root.read("SAVE/S.PRF"), "career at the start");
  game.kind = GAME_KIND_FREE;
  ASSERT_TRUE(game_file_array.add_entry("SAVE\\F.SAV", false)->save("f", 0));
  EXPECT_FALSE(root.exists("SAVE/F.PRF"));
  delete_file("SAVE\\CURRENT.PRF");
  game.kind = GAME_KIND_SCENARIO;
  EXPECT_TRUE(game_file_array.add_entry("SAVE\\T.SAV", false)->save("t", 0));
  EXPECT_FALSE(root.exists("SAVE/T.PRF"));

  root.write("SAVE/CURRENT.PRF", "a later career");
  relist();
  empty_world();
  ASSERT_TRUE(game_file_array.find("SAVE\\S.SAV")->load());
  EXPECT_EQ(root.read("SAVE/CURRENT.PRF"), "career at the start");

  GameFile names;
  ASSERT_TRUE(names.open_header("SAVE\\A.B.SAV", false));
  char buffer[GameFile::PATH_CHARS + 1];
  EXPECT_STREQ(names.picture_name(buffer), "SAVE\\A.B.JPG");
  EXPECT_STREQ(names.profile_name(buffer), "SAVE\\A.PRF");
}

// Each write, flush, sync, close and rename of a save fails in turn: a save
// that fails leaves the previous file byte for byte, no temporary file stays,
// and whatever is on the disk loads.
TEST_F(GameFileTest, AFailureAtAnyWriteOrRenameKeepsThePreviousSave) {
  root.write("SAVE/CURRENT.PRF", "career");
  game.kind = GAME_KIND_SCENARIO;
  ASSERT_TRUE(game_file_array.add_entry("SAVE\\Q.SAV", false)->save("first", 1));
  std::string previous = root.read("SAVE/Q.SAV");
  int failed_saves = 0;
  for (const WriteStep step : {WriteStep::write, WriteStep::flush, WriteStep::sync, WriteStep::close,
                               WriteStep::rename}) {
    for (int skip = 0;; ++skip) {
      relist();
      GameFile* entry = game_file_array.find("SAVE\\Q.SAV");
      ASSERT_NE(entry, nullptr);
      platform::fail_next_write_step(step, skip);
      const bool saved = entry->save("again", 1);
      const bool fell = !platform::write_failure_pending();
      platform::fail_next_write_step(WriteStep::none);
      if (!fell) {  // every step of the kind passed
        EXPECT_TRUE(saved);
        previous = root.read("SAVE/Q.SAV");
        break;
      }
      if (!saved) {
        ++failed_saves;
        EXPECT_EQ(root.read("SAVE/Q.SAV"), previous) << int(step) << " " << skip;
        EXPECT_NE(message(), "");
      }
      EXPECT_EQ(root.read("SAVE/Q.PRF"), "career");
      EXPECT_EQ(names_in(root.path() / "SAVE"), (std::set<std::string>{"CURRENT.PRF", "Q.PRF", "Q.SAV"}))
          << int(step) << " " << skip;
      GameFile check;
      ASSERT_TRUE(check.open_header("SAVE\\Q.SAV", true));
      empty_world();
      EXPECT_TRUE(check.load()) << int(step) << " " << skip;
      previous = root.read("SAVE/Q.SAV");
    }
  }
  EXPECT_GE(failed_saves, 10);
}

TEST_F(GameFileTest, ASaveKilledPartWayLeavesALoadableSave) {
  GameFile* entry = game_file_array.add_entry("SAVE\\K.SAV", false);
  ASSERT_TRUE(entry->save("before", 1));
  for (int round = 0; round < 6; ++round) {
    const pid_t child = fork();
    if (child == 0) {
      for (;;) entry->save("again", 1);
    }
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2 + 9 * round));
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    EXPECT_TRUE(WIFSIGNALED(status));
    GameFile check;
    ASSERT_TRUE(check.open_header("SAVE\\K.SAV", true)) << round;
    empty_world();
    EXPECT_TRUE(check.load()) << round;
  }
}

TEST_F(GameFileTest, QuickSaveAndQuickLoadGoThroughTheGame) {
  EXPECT_FALSE(quick_load());  // nothing saved yet
  ASSERT_TRUE(quick_save());
  GameFile* entry = game_file_array.find(QUICK_SAVE_PATH);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->header.description, "Quick save");
  EXPECT_EQ(entry->header.kind_of_save, GameHeader::QUICK_SAVE);
  // The save's photo folder becomes the game's album.
  root.write("PHOTO/QUICKSAV/PHOTO002.JPG", "photo");
  root.write("PHOTO/QUICKSAV/PHOTO002.PHF", std::string("\x08\0\0\0", 4));
  root.write("PHOTO/CURRENT/PHOTO000.JPG", "the running game's");
  game.world_ready = 0;
  EXPECT_TRUE(quick_load());
  EXPECT_EQ(game.world_ready, 1);
  ASSERT_EQ(current_photo_collection.count(), 1);
  EXPECT_STREQ(current_photo_collection.photo(1)->photo_path, "PHOTO\\CURRENT\\PHOTO002.JPG");
  EXPECT_TRUE(current_photo_collection.has_subject(8));
  EXPECT_FALSE(root.exists("PHOTO/CURRENT/PHOTO000.JPG"));
  current_photo_collection.clear();
}

// The automatic save pauses while it writes and gives the speed back: 4 as a
// fast run, 1 to 3 as a normal one, a paused game stays paused.
TEST_F(GameFileTest, TheAutomaticSaveRestoresTheSpeedItFound) {
  const float speed = app.game_speed;
  const std::uint32_t fast = app.fast_run_clock, clock = app.real_time_ms;
  app.real_time_ms = 1000;  // a fast run is told by its start on this clock
  for (const int level : {0, 1, 3, 4}) {
    app.set_speed(1, false);
    app.set_speed(static_cast<std::int16_t>(level), level == 4);
    game.auto_save_pending = 1;
    game.auto_save();
    EXPECT_EQ(game.auto_save_pending, 0);
    EXPECT_EQ(app.game_speed, static_cast<float>(level)) << level;
    EXPECT_EQ(app.in_fast_run(), level == 4) << level;
    if (level == 4) EXPECT_EQ(app.fast_run_speed, 1.0f) << "the fast run still ends at the speed before it";
    GameFile* entry = game_file_array.find(AUTO_SAVE_PATH);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->header.kind_of_save, GameHeader::AUTO_SAVE);
    EXPECT_STREQ(entry->header.description, "Auto: ");  // no scenario and no zoo on view
  }
  app.game_speed = speed;
  app.fast_run_clock = fast;
  app.real_time_ms = clock;
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GameFileTest, AFailedLoadShowsTheRecordedMessageAndReturns) {
  GameHeader packed = timed_header(1, 1, "damaged");
  packed.compressed = 1;
  root.write("SAVE/BAD.SAV", save_file(lzw_stream("no body"), packed, 137));
  relist();
  GameStartRequest request;
  request.load = 1;
  request.save_file = game_file_array.find("SAVE\\BAD.SAV");
  ASSERT_NE(request.save_file, nullptr);
  game.start_game(request);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("could not be read"), std::string::npos) << boxes.boxes[0].text;
}

// What killed saves leave (bodies, their packed copies, unfinished final
// files) and the body a refused load decoded go at the next start, in SAVE\
// and below, and at the next save in its own folder; other files stay.
TEST_F(GameFileTest, TheBodiesOfInterruptedSavesAreRemoved) {
  const char* const left[] = {"SAVE/A.SAV.BDY", "SAVE/A.SAV.BDY.LZW", "SAVE/B.SAV.TMP", "SAVE/SUB/C.SAV.BDY",
                              "SAVE/loadgame.TMP"};
  for (const char* name : left) root.write(name, std::string(64, 'b'));
  root.write("SAVE/NOTES.BDY", "kept");
  game_file_array.init();
  for (const char* name : left) EXPECT_FALSE(root.exists(name)) << name;
  EXPECT_TRUE(root.exists("SAVE/NOTES.BDY"));

  root.write("SAVE/K.SAV.BDY", std::string(64, 'b'));
  root.write("SAVE/SUB/D.SAV.BDY", std::string(64, 'b'));
  ASSERT_TRUE(game_file_array.add_entry("SAVE\\E.SAV", false)->save("later", 1));
  EXPECT_FALSE(root.exists("SAVE/K.SAV.BDY"));
  EXPECT_FALSE(root.exists("SAVE/E.SAV.BDY"));
  EXPECT_TRUE(root.exists("SAVE/SUB/D.SAV.BDY")) << "another folder waits for the next start";
}

}  // namespace
