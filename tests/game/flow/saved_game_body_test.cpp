// The body of a saved game: its own sections (the game record and start
// species, the calendar, the application, the zoo view) read back as the
// running program keeps them, the markers that frame every section, the
// block rule for grown and shortened images, and the owner links resolved
// after the last section.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "engine/render/main_scene.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/owner_links.h"
#include "game/flow/save_sections.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_system.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "tests/support/bare_unit.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

namespace {

// Saves a small known game as one body of 17 marked sections, then loads it whole, cut, resized or
// with single values replaced. SavedGameBody keeps the program's globals, puts a fake clock in
// place of the real one and restores both afterwards; set_up_game gives the values, save_body and
// load_body carry them through a file. Tests find their places in a body through the marker
// offsets and scramble the globals before loading, so a matching value must come from the file.
// SavedGameOwnerLinks works without a body: it queues references to owners by id and place, then
// resolves them against a small world.
constexpr int SECTIONS = 17;
// Seconds handed to the calendar in place of the real clock; tests move it forward to stand for
// time passing between a save and a load.
std::int32_t fake_seconds = 0;
std::int32_t fake_real_seconds() { return fake_seconds; }

// A load goes into an ended world: every list empty, no slot left over.
void end_world() {
  game.world_ready = 1;
  game.end_game();
}

// The offsets of the section markers (block(4) 0x2FACEBEE) in a body.
std::vector<std::size_t> marker_offsets(const std::string& body) {
  const std::string marker = le16(4) + le32(SECTION_MARKER);
  std::vector<std::size_t> at;
  // Entry k - 1 is the start of section k, and its first block begins 6 bytes later. The search
  // looks at the bytes alone, so tests compare the count with SECTIONS before relying on the
  // positions.
  for (std::size_t p = body.find(marker); p != std::string::npos; p = body.find(marker, p + 1)) at.push_back(p);
  return at;
}

// Keeps what the tests change of the program's globals and puts it back.
class SavedGameBody : public ::testing::Test {
 protected:
  void SetUp() override {
    std::uint8_t record[Game::RECORD_SIZE];
    game.write_record(record);
    saved_game.assign(record, record + Game::RECORD_SIZE);
    saved_calendar = calendar;
    // The values go in by position, so their order must match the members of the saved_app struct
    // at the end of the class; swapping two would restore the wrong global without a compile
    // error.
    saved_app = {app.game_speed, app.saved_game_speed, app.running, app.game_time_ms, app.saved_fast_run_clock,
                 app.real_time_ms};
    saved_seeds[0] = util.get_seed();
    saved_seeds[1] = util2.get_seed();
    main_view.get_camera_state(saved_camera);
    saved_view = {zoo_view.zoo_id, zoo_view.mode};
    set_real_seconds_source(fake_real_seconds);
    fake_seconds = 1100;
    // No loan-rate band, whatever settings an earlier test of the process read.
    saved_info = info_constants;
    info_constants = InfoConstants{};
    end_world();
  }
  void TearDown() override {
    // The start species are stored outside the game record, as a list of their own, so read_record
    // below does not replace them and they are emptied here.
    game.clear_start_species();
    // read_record would bring back the five state bytes as they stood before SetUp ended the
    // world. They are set aside here and written back after it, so that they keep describing the
    // program as it is now.
    const std::uint8_t running[] = {game.initialised, game.resources_loaded, game.layouts_loaded, game.world_ready,
                                    game.settings_loaded};
    game.read_record(saved_game.data());
    game.initialised = running[0], game.resources_loaded = running[1], game.layouts_loaded = running[2];
    game.world_ready = running[3], game.settings_loaded = running[4];
    calendar = saved_calendar;
    app.game_speed = saved_app.speed, app.saved_game_speed = saved_app.saved_speed, app.running = saved_app.running;
    app.game_time_ms = saved_app.clock, app.saved_fast_run_clock = saved_app.fast_run;
    app.real_time_ms = saved_app.real_time;
    util.set_seed(saved_seeds[0]);
    util2.set_seed(saved_seeds[1]);
    main_view.set_camera_state(saved_camera);
    zoo_view.zoo_id = saved_view.zoo, zoo_view.mode = saved_view.mode;
    set_real_seconds_source(nullptr);
    info_constants = saved_info;
  }

  std::string save_body() {
    File f;
    EXPECT_TRUE(f.create("BODY.SAV", false, true));
    EXPECT_TRUE(save_game_sections(f));
    // The file is closed before its bytes are read back, so the string holds the finished body.
    EXPECT_TRUE(f.close());
    return root.read("BODY.SAV");
  }
  bool load_body(const std::string& bytes) {
    root.write("BODY.SAV", bytes);
    File f;
    // Unlike the fixture for single sections, this does not ask that the file be used up; the test
    // with a trailer after the last section depends on that.
    return f.open_read("BODY.SAV", false, true) && load_game_sections(f);
  }

  // A running game worth saving: a scenario with its deadline and result,
  // three start species, a calendar, the speeds and clocks, a camera.
  void set_up_game() {
    game.kind = GAME_KIND_SCENARIO;
    game.scenario_number = 7;
    game.previous_scenario_number = 6;
    game.time_limit_months = 24;
    game.result = -1;
    game.auto_save_pending = 1;
    for (std::int16_t s : {4, 9, 11}) game.add_start_species(s);
    calendar.set_date(2003, 5, 1);
    calendar.minutes = 612.5f;
    // With the fake clock at 1100 this stamp leaves 100 seconds uncounted, so saving must raise
    // play_seconds from 50 to 50 + 100 = 150.
    calendar.play_clock = 1000;
    calendar.play_seconds = 50;
    app.game_speed = 2.0f;
    app.saved_game_speed = 3.0f;
    app.running = 1;
    app.game_time_ms = 123456;
    app.saved_fast_run_clock = 777;
    util.set_seed(42);
    // A negative seed shows that the sign survives the trip through a 32-bit block.
    util2.set_seed(-43);
    CameraState camera;
    camera.mode = 1;
    camera.focus = {100.0f, 200.0f, 30.0f};
    camera.heading = 0.5f, camera.pitch = 0.75f, camera.roll = 0.125f;
    camera.distance = 900.0f, camera.lens = 0.6f, camera.ortho_scale = 2.0f;
    main_view.set_camera_state(camera);
    zoo_view.zoo_id = 0;
    zoo_view.mode = 5;
  }

  TempRoot root;
  std::vector<std::uint8_t> saved_game;
  Calendar saved_calendar;
  InfoConstants saved_info;
  struct {
    float speed, saved_speed;
    std::uint8_t running;
    std::uint32_t clock, fast_run, real_time;
  } saved_app{};
  std::int32_t saved_seeds[2] = {};
  CameraState saved_camera;
  struct {
    std::int16_t zoo;
    std::int8_t mode;
  } saved_view{};
};

TEST_F(SavedGameBody, TheGameCalendarApplicationAndViewComeBackAsTheRunningProgramKeepsThem) {
  set_up_game();
  // Stored as 0 and set to 1 before the load, so the check afterwards can tell the running value
  // from the stored one.
  game.layouts_loaded = 0;
  const std::string body = save_body();
  EXPECT_EQ(calendar.play_seconds, 150) << "the seconds since the stamp are counted before writing";
  EXPECT_EQ(calendar.play_clock, 1100);

  // The first three sections, block by block.
  const std::string marker = le16(4) + le32(SECTION_MARKER);
  ASSERT_EQ(body.substr(0, 6), marker);
  EXPECT_EQ(body.substr(6, 2), le16(Game::RECORD_SIZE));
  EXPECT_EQ(body[8], char(GAME_KIND_SCENARIO));
  EXPECT_EQ(body.substr(26, 2), le16(DYN_ARRAY_HEADER_SIZE)) << "the start species as a DynArray image";
  // The record takes bytes 8 to 25 and the list's 29-byte header 28 to 56, so the elements' block
  // starts at 57: length 6 for three 16-bit species in the order they were added.
  EXPECT_EQ(body.substr(57, 8), le16(6) + le16(4) + le16(9) + le16(11));
  ASSERT_EQ(body.substr(65, 6), marker);
  EXPECT_EQ(body.substr(71, 2), le16(Calendar::RECORD_SIZE));
  ASSERT_EQ(body.substr(129, 6), marker);
  // Seven blocks make 39 bytes: two speeds of 2 + 4 (2.0 and 3.0 as float bits), the running byte
  // of 2 + 1, then two clocks and two seeds of 2 + 4 each.
  EXPECT_EQ(body.substr(135, 39),
            le16(4) + le32(0x40000000) + le16(4) + le32(0x40400000) + le16(1) + "\x01" + le16(4) + le32(123456) +
                le16(4) + le32(777) + le16(4) + le32(42) + le16(4) + le32(std::uint32_t(-43)));
  const std::vector<std::size_t> markers = marker_offsets(body);
  ASSERT_EQ(markers.size(), std::size_t(SECTIONS));
  EXPECT_EQ(body.size() - markers.back(), 6u + 42u + 4u) << "the zoo view: block(40) camera, block(2) zoo id";

  // Everything scrambled, the running program's own state bytes among them.
  game.kind = 0, game.scenario_number = 0, game.time_limit_months = 0, game.result = 0;
  game.layouts_loaded = 1;
  game.clear_start_species();
  calendar = Calendar{};
  app.game_speed = app.saved_game_speed = 0.0f;
  app.game_time_ms = 0;
  util.set_seed(1), util2.set_seed(1);
  main_view.set_camera_state(CameraState{});
  // The clock jumps from 1100 to 5000. Loading must move the stamp to 5000 and leave play_seconds
  // at 150; keeping the old stamp would count 3900 seconds that nobody played.
  fake_seconds = 5000;
  // The stored fast-run clock is 777. As it is not zero, loading replaces it with this current
  // time, so the expected value is 9999.
  app.real_time_ms = 9999;

  ASSERT_TRUE(load_body(body));
  EXPECT_EQ(game.kind, GAME_KIND_SCENARIO);
  EXPECT_EQ(game.scenario_number, 7);
  EXPECT_EQ(game.previous_scenario_number, 6);
  EXPECT_EQ(game.time_limit_months, 24);
  EXPECT_EQ(game.result, -1);
  EXPECT_EQ(game.auto_save_pending, 1);
  EXPECT_EQ(game.layouts_loaded, 1) << "the running value, not the stored one";
  EXPECT_EQ(game.loading, 0);
  ASSERT_EQ(game.start_species_count(), 3);
  EXPECT_EQ(game.start_species(3), 11);
  EXPECT_EQ(game.start_species_list().grow_step(), Game::START_SPECIES_GROW_STEP);
  EXPECT_EQ(calendar.year, 2003);
  EXPECT_EQ(calendar.minutes, 612.5f);
  EXPECT_EQ(calendar.play_seconds, 150);
  EXPECT_EQ(calendar.play_clock, 5000) << "the time between saving and loading was not played";
  EXPECT_EQ(app.game_speed, 2.0f);
  EXPECT_EQ(app.saved_game_speed, 3.0f);
  EXPECT_EQ(app.running, 1);
  EXPECT_EQ(app.game_time_ms, 123456u);
  EXPECT_EQ(app.saved_fast_run_clock, 9999u) << "a kept fast run goes on from now";
  EXPECT_EQ(util.get_seed(), 42);
  EXPECT_EQ(util2.get_seed(), -43);
  CameraState camera;
  main_view.get_camera_state(camera);
  EXPECT_EQ(camera.mode, 1);
  EXPECT_EQ(camera.focus.y, 200.0f);
  EXPECT_EQ(camera.ortho_scale, 2.0f);
  EXPECT_EQ(zoo_view.zoo_id, 0);
  EXPECT_EQ(zoo_view.mode, 0) << "the loaded game starts in interaction mode 0";

  // Saved again, the first sections differ only in the running state byte
  // and the start species' cursor, which reading puts on the first element.
  app.saved_fast_run_clock = 0;
  // The clock and the stamp go back to equal values, so the second save adds 0 seconds and the
  // calendar's bytes can match the first save.
  fake_seconds = 1100;
  calendar.play_clock = 1100;
  calendar.play_seconds = 150;
  const std::string again = save_body();
  // The comparison stops at 129, where the third section starts; that section differs on purpose,
  // because the fast-run clock was set to 0 for the last check.
  std::string expected = body.substr(0, 129);
  // Byte 15 is byte 7 of the game record, layouts_loaded, stored as 0 the first time and 1 now.
  expected[15] = 1;
  // The list's header starts at 28 and its cursor lies 8 bytes in, at 36.
  expected.replace(36, 4, le32(1));
  EXPECT_EQ(again.substr(0, 129), expected);
  // No kept fast run stays none.
  ASSERT_TRUE(load_body(again));
  EXPECT_EQ(app.saved_fast_run_clock, 0u);
}

TEST_F(SavedGameBody, ABodyCutShortFailsAtTheFirstMissingMarker) {
  set_up_game();
  const std::string body = save_body();
  const std::vector<std::size_t> markers = marker_offsets(body);
  ASSERT_EQ(markers.size(), std::size_t(SECTIONS));
  for (int k = 1; k <= SECTIONS; ++k) {
    // Reset on each pass, so a year of 2003 can come only from the body just read and not from the
    // pass before.
    calendar = Calendar{};
    // Keeps sections 1 to k - 1 whole. For k = 1 the body is empty; for k = 3 it ends after the
    // calendar, the first cut at which the year is expected.
    const std::string cut = body.substr(0, markers[static_cast<std::size_t>(k - 1)]);
    EXPECT_FALSE(load_body(cut)) << "cut before section " << k;
    EXPECT_EQ(game.loading, 0) << k;
    EXPECT_EQ(pending_owner_link_count(), 0) << k;
    // The sections before the cut were read.
    EXPECT_EQ(calendar.year, k > 2 ? 2003 : 0) << "cut before section " << k;
  }
  EXPECT_FALSE(load_body(body.substr(0, body.size() - 1))) << "the last block cut short";
  EXPECT_TRUE(load_body(body + "trailer")) << "nothing after the 17th section is read";

  std::string wrong = body;
  // The marker's value starts after its 2-byte length, low byte first, so this turns EE into EF.
  // The sections before it are intact, which is why the calendar is still read.
  wrong[markers[4] + 2] = char(0xEF);  // the fifth section's marker
  calendar = Calendar{};
  EXPECT_FALSE(load_body(wrong));
  EXPECT_EQ(calendar.year, 2003);
}

TEST_F(SavedGameBody, AGrownImageReadsWithItsSurplusSkippedAndAShorterOneZeroFills) {
  set_up_game();
  // Not zero, so that a field really read can be told from one filled with zero. It sits in the
  // record's last 4 bytes, the part that the shorter image below leaves out.
  calendar.loan_rate = 7.5f;
  const std::string body = save_body();
  const std::size_t at = marker_offsets(body)[1] + 6;  // the calendar's block
  ASSERT_EQ(body.substr(at, 2), le16(Calendar::RECORD_SIZE));
  const std::string record = body.substr(at + 2, Calendar::RECORD_SIZE);

  // The length says 60, the 56 known bytes are followed by 4 extra, and the rest of the body
  // starts at the next marker. A reader that took 56 and ignored the length would look for that
  // marker 4 bytes too early.
  const std::string grown = body.substr(0, at) + le16(60) + record + "more" + body.substr(at + 2 + 56);
  calendar = Calendar{};
  ASSERT_TRUE(load_body(grown));
  EXPECT_EQ(calendar.loan_rate, 7.5f);
  EXPECT_EQ(app.game_time_ms, 123456u) << "the next section follows the surplus";

  // The length says 52 and the record is cut to match, so the block itself is well formed; just
  // the field in its last 4 bytes is missing.
  const std::string shorter = body.substr(0, at) + le16(52) + record.substr(0, 52) + body.substr(at + 2 + 56);
  calendar = Calendar{};
  ASSERT_TRUE(load_body(shorter));
  EXPECT_EQ(calendar.loan_rate, 0.0f) << "the missing field reads as zero";
  EXPECT_EQ(calendar.play_seconds, 150);
  EXPECT_EQ(app.game_time_ms, 123456u);
}

TEST_F(SavedGameBody, ValuesNoRunningGameCanHoldAreRefused) {
  set_up_game();
  const std::string body = save_body();
  const std::vector<std::size_t> markers = marker_offsets(body);
  // Both offsets point at the length of a section's first block. In the application section the
  // two speeds lie at +2 and +8; in the view section the camera mode lies at +2, the focus at +6,
  // heading at +18, pitch at +22 and distance at +30.
  const std::size_t app_at = markers[2] + 6, view_at = markers[16] + 6;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::uint8_t bits[4];
  byte_order::put_f32(bits, nan);
  const std::string nan_bytes(reinterpret_cast<const char*>(bits), 4);
  struct Case {
    const char* what;
    std::size_t at;
    std::string bytes;
  };
  // Each entry overwrites one stored value with another of the same size, so lengths and markers
  // stay right and the load can fail on the value alone. For the pitch, four turns are about 25.13
  // radians, so 32 is past the limit.
  const Case cases[] = {
      {"game speed 5", app_at + 2, le32(0x40A00000)},
      {"paused speed not a number", app_at + 8, nan_bytes},
      {"camera mode 2", view_at + 2, le32(2)},
      {"camera focus not a number", view_at + 6, nan_bytes},
      {"camera focus far off the map", view_at + 6, le32(0x7149F2CA)},  // 1e30
      {"camera heading 1e30", view_at + 18, le32(0x7149F2CA)},
      {"camera pitch past four turns", view_at + 22, le32(0x42000000)},  // 32
      {"camera distance -1", view_at + 30, le32(0xBF800000)},
      {"game kind 2", 8, std::string("\x02", 1)},
      {"game result 2", 8 + 14, std::string("\x02", 1)},
  };
  for (const Case& c : cases) {
    std::string bad = body;
    bad.replace(c.at, c.bytes.size(), c.bytes);
    EXPECT_FALSE(load_body(bad)) << c.what;
    EXPECT_EQ(game.loading, 0) << c.what;
  }
  // The unchanged body must still load after all the refused ones, which shows that the refusals
  // came from the replaced values and left nothing behind that blocks a load.
  EXPECT_TRUE(load_body(body));
}

// A fuzzed body whose calendar time was about 6e29 minutes: refused at the
// calendar, before a message's time stamp could overflow its integer.
TEST_F(SavedGameBody, AFuzzedBodyWithItsClockFarOutsideTheMonthIsRefused) {
  std::ifstream in(std::string(VANTARRA_FUZZ_DIR) + "/seeds/saved_game_body/float-overflow.bin", std::ios::binary);
  const std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened gives an empty string, and the load would then fail for the wrong
  // reason; the size check rules that out.
  ASSERT_EQ(body.size(), 463u);
  EXPECT_FALSE(load_body(body));
  EXPECT_EQ(load_failed_section(), 2) << "the calendar";
  EXPECT_EQ(game.loading, 0);
}

// The zoo view's section that hung the first camera move (its heading at
// 1e30; kept with its two blocks' lengths) is refused, and the running
// camera kept.
TEST_F(SavedGameBody, TheViewSectionWithItsHeadingAt1e30IsRefused) {
  std::ifstream in(std::string(VANTARRA_FUZZ_DIR) + "/seeds/zoo_view_section/heading-1e30.bin",
                   std::ios::binary);
  const std::string section{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // 46 bytes are the camera's block (2 + 40) and the zoo id's block (2 + 2). The section marker is
  // not among them, so the view's own reader is called directly below.
  ASSERT_EQ(section.size(), 46u);
  set_up_game();
  CameraState before;
  main_view.get_camera_state(before);
  root.write("VIEW.BIN", section);
  File f;
  ASSERT_TRUE(f.open_read("VIEW.BIN", false, true));
  EXPECT_FALSE(zoo_view.read(f));
  CameraState after;
  main_view.get_camera_state(after);
  // The whole state is compared, not the heading alone: values read before the bad one must not
  // reach the running camera either.
  EXPECT_TRUE(camera_state_equal(before, after));
}

// A zoo id the body did not bring back (a free slot, past the slots or
// negative) shows no zoo; the rest of the game loads.
TEST_F(SavedGameBody, AZooIdNamingNoZooShowsNone) {
  set_up_game();
  const std::string body = save_body();
  const std::size_t view_at = marker_offsets(body)[16] + 6;
  // As signed 16-bit ids these are 3, -1 and 32767.
  for (const std::string& id : {le16(3), le16(0xFFFF), le16(0x7FFF)}) {
    std::string bad = body;
    // The id's value lies past the camera's block (2 + 40) and its own length (2).
    bad.replace(view_at + 44, 2, id);
    // Starts at 1, so the 0 expected below must have been set by the load.
    zoo_view.zoo_id = 1;
    EXPECT_TRUE(load_body(bad));
    EXPECT_EQ(zoo_view.zoo_id, 0);
    EXPECT_EQ(zoo_view.current_zoo(), nullptr);
  }
}

// Owners looked up after the last section: a unit, an item, a car of a
// station's train and a boat of a ride, each by id and place in its list.
class SavedGameOwnerLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    unit_id = unit_array.add(&unit);
    plain_id = item_array.add(new Item);
    auto* station = new ItemTrainStation;
    station->system = new TrainSystem;
    // The train system points back to its station, as the fleet below does to its ride. The second
    // station is added without a system and stands for one whose train does not exist.
    station->system->station = station;
    for (int i = 0; i < 3; ++i) station->system->cars.push_back(std::make_unique<Train>());
    station->system->count = 3;
    station_id = item_array.add(station);
    closed_station_id = item_array.add(new ItemTrainStation);
    auto* ride = new ItemBoatRide;
    ride->fleet = new BoatFleet;
    ride->fleet->ride = ride;
    for (int i = 0; i < 2; ++i) ride->fleet->boats.push_back(std::make_unique<Boat>());
    ride_id = item_array.add(ride);
    begin_owner_links();
  }
  void TearDown() override {
    end_owner_links();
    for (std::int32_t id : {ride_id, closed_station_id, station_id, plain_id}) item_array.remove(id);
    // The unit is a member of the fixture and not a heap object like the items, so it is taken out
    // of the list before end_world empties the world.
    unit_array.remove(unit_id);
    end_world();
  }
  ItemTrainStation& station() { return *item_array.get(station_id)->as_train_station(); }
  BoatFleet& fleet() { return *item_array.get(ride_id)->as_boat_ride()->fleet; }

  BareUnit unit;
  std::int32_t unit_id = 0, plain_id = 0, station_id = 0, closed_station_id = 0, ride_id = 0;
};

TEST_F(SavedGameOwnerLinks, EachKindFindsItsOwnerAndAnythingElseFailsTheLoad) {
  enum Which { UNIT, PLAIN, STATION, CLOSED, RIDE, NO_UNIT, NO_ITEM };
  struct Case {
    const char* what;
    std::int32_t kind;
    Which which;
    std::int32_t element;
    bool resolves;
  };
  // The fixture has three cars and two boats, so the places 2 and 1 are the last valid ones and 3
  // and 2 the first past the end. Other entries pair a kind with an id of the wrong sort of
  // object.
  const Case cases[] = {
      {"a unit", OwnerReference::UNIT, UNIT, 0, true},
      {"an item", OwnerReference::ITEM, PLAIN, 0, true},
      {"the last car of the train", OwnerReference::TRAIN, STATION, 2, true},
      {"the second boat", OwnerReference::BOAT, RIDE, 1, true},
      {"car index -1", OwnerReference::TRAIN, STATION, -1, false},
      {"a car past the train", OwnerReference::TRAIN, STATION, 3, false},
      {"a station without its train", OwnerReference::TRAIN, CLOSED, 0, false},
      {"an item that is no station", OwnerReference::TRAIN, PLAIN, 0, false},
      {"a boat past the fleet", OwnerReference::BOAT, RIDE, 2, false},
      {"a boat of a station", OwnerReference::BOAT, STATION, 0, false},
      {"an empty unit slot", OwnerReference::UNIT, NO_UNIT, 0, false},
      {"an item id past the list", OwnerReference::ITEM, NO_ITEM, 0, false},
      {"owner kind 5", 5, UNIT, 0, false},
      {"owner kind 0", 0, PLAIN, 0, false},
  };
  const auto id_of = [this](Which w) {
    // The order must follow the enum Which, whose value is the index. The last two entries are one
    // past the end of their lists, so no object has these ids.
    const std::int32_t ids[] = {unit_id, plain_id, station_id, closed_station_id, ride_id, unit_array.size() + 1,
                                item_array.size() + 1};
    return ids[w];
  };
  for (const Case& c : cases) {
    // Ending and beginning again starts each case with an empty queue; a link that failed in one
    // case would otherwise be tried again in the next.
    end_owner_links();
    begin_owner_links();
    GameObject rider;
    rider.attach_bone = 4;
    rider.attach_offset = Vector{1, 2, 3};
    queue_owner_link(rider, OwnerReference{c.kind, id_of(c.which), c.element});
    EXPECT_EQ(resolve_owner_links(), c.resolves) << c.what;
    if (!c.resolves) continue;
    // A reference counts places from 0. car() does too, but boat() counts from 1, hence the + 1:
    // element 1 is boat(2).
    GameObject* expected = c.kind == OwnerReference::UNIT   ? static_cast<GameObject*>(&unit)
                           : c.kind == OwnerReference::ITEM ? item_array.get(plain_id)
                           : c.kind == OwnerReference::TRAIN
                               ? static_cast<GameObject*>(station().system->car(c.element))
                               : &fleet().boat(c.element + 1);
    EXPECT_EQ(rider.owner, expected) << c.what;
    EXPECT_EQ(rider.attach_bone, 4) << c.what;
    EXPECT_EQ(rider.attach_offset.z, 3.0f) << c.what;
    rider.owner = nullptr;
  }
}

TEST_F(SavedGameOwnerLinks, AFreedObjectLeavesTheListAndOwnersMayNotComeRound) {
  {
    GameObject gone;
    // The inner scope destroys gone while its link is still waiting. The link has to leave the
    // queue with it, or resolving would write an owner into an object that no longer exists.
    queue_owner_link(gone, OwnerReference{OwnerReference::UNIT, 1, 0});
    EXPECT_EQ(pending_owner_link_count(), 1);
  }
  EXPECT_EQ(pending_owner_link_count(), 0) << "nothing is attached to a freed object";
  EXPECT_TRUE(resolve_owner_links());

  // An item hung on itself, and two items hung on each other.
  Item* plain = item_array.get(plain_id);
  // The id is valid and names an existing item, so a lookup alone would accept it; the refusal
  // comes from the chain of owners leading back to the item itself.
  queue_owner_link(*plain, OwnerReference{OwnerReference::ITEM, plain_id, 0});
  EXPECT_FALSE(resolve_owner_links());
  // The owner is cleared and the queue started afresh, so that nothing of the first loop can cause
  // the failure expected of the second.
  plain->owner = nullptr;
  end_owner_links();
  begin_owner_links();
  Item* station_item = item_array.get(station_id);
  queue_owner_link(*plain, OwnerReference{OwnerReference::ITEM, station_id, 0});
  // Each link is fine when taken alone. The loop exists just when both are considered, from the
  // plain item to the station and back.
  queue_owner_link(*station_item, OwnerReference{OwnerReference::ITEM, plain_id, 0});
  EXPECT_FALSE(resolve_owner_links());
  plain->owner = station_item->owner = nullptr;

  // Outside a load nothing is kept.
  end_owner_links();
  GameObject stray;
  queue_owner_link(stray, OwnerReference{OwnerReference::UNIT, 1, 0});
  EXPECT_EQ(pending_owner_link_count(), 0);
  // Opens the queue again, so that the end_owner_links call in TearDown has a begin to match.
  begin_owner_links();
}

}  // namespace
