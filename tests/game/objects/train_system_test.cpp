// The train of a station: where its cars stand, its trip around the path on
// a fake clock, boarding and departure with fake riders, closing, and its
// saved records.
#include "game/flow/owner_links.h"
#include "game/flow/save_sections.h"
#include "game/objects/train_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/data/model_res.h"
#include "engine/sound/sound_game_hooks.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "tests/support/temp_root.h"
#include "tests/support/bare_unit.h"
#include "tests/support/visitor_party.h"

namespace {

// The train-ride task as the test runs it: a waiting rider that boards is
// seated from now, any other ended step leaves the rider neither waiting nor
// seated. The units keep their steps and stamps themselves.
class RideTask : public TaskType {
 public:
  static constexpr std::int32_t CODE = UNIT_TASK_RTS_MOVE;  // a slot the test borrows
  struct Count {
    int succeeded = 0, failed = 0;
  };
  RideTask() : TaskType("RIDE", 0) {}
  void begin(Unit&) override {}
  void update(Unit&) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
  // Any nonzero result counts as a success. A rider that boards and is later let off therefore
  // collects two: boarding moves it from waiting to riding, and the second call finds it riding
  // and sets its step to 0.
  void step_done(Unit& u, std::int16_t result) override {
    Count& c = counts[u.id];
    ++(result ? c.succeeded : c.failed);
    const bool boards = u.task.step == Unit::STEP_WAIT_TRAIN && result;
    u.task.step = boards ? Unit::STEP_RIDE_TRAIN : 0;
    // This is the moment the longest-wait rule counts from, so it has to be stamped at boarding
    // and not when the unit began to wait.
    if (boards) u.task_clocks[1] = app.game_time_ms;
  }
  std::map<std::int16_t, Count> counts;
};

// The unit waits in the station, or is no longer on its way.
void wait_at(Unit& u, const Item& station) {
  u.task.code = RideTask::CODE;
  u.task.step = Unit::STEP_WAIT_TRAIN;
  u.inside_item = static_cast<std::int16_t>(station.item_id);
}
// Checks the station as well as the step, because a riding unit still counts as inside the
// station's item.
bool seated_at(const Unit& u, const Item& station) {
  return u.task.step == Unit::STEP_RIDE_TRAIN && u.inside_item == station.item_id;
}

// Holds one open-track world per test: a station of type 1 and a single track piece, giving a path
// of three segments. The settings, item types and ride task are global, so SetUp swaps them out
// and TearDown puts them back. Tests call open_with() to build the train, then drive it either
// through station->run(), which also boards riders and decides on departure, or through
// system->process(), which only moves it.
class TrainRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = train_track_settings;
    train_track_settings = TrainTrackSettings{};  // not the kit's values another test loaded
    // Swapping leaves the global list empty and parks the old types in the fixture; TearDown swaps
    // them back.
    saved_types.swap(item_res.types);
    item_res.types.resize(2);
    std::snprintf(item_res.types[1].name, sizeof item_res.types[1].name, "TRN_STATION");
    TrainTrackSettings& s = train_track_settings;
    s.max_step_spread = 1000.0f;
    s.car_separation = 40.0f;
    s.max_cars = 4;
    s.cruise_speed = 96.0f;
    s.acceleration = 48.0f;
    s.rider_max_wait = 30000;
    // replace() hands back the previous task, which the fixture keeps alive until TearDown. The
    // raw pointer fetched next stays usable because the task table owns the RideTask until then.
    saved_task = task_types.replace(RideTask::CODE, std::make_unique<RideTask>());
    riders = static_cast<RideTask*>(task_types.find(RideTask::CODE));
    app.game_time_ms = 1000;
    app.game_elapsed_ms = 33;
    station = new ItemTrainStation;
    station->x2 = station->z2 = 1;
    station->type = 1;
    station->direction = 6;
    station->inside = new std::int16_t[40];
    station->inside_room = 40;
    ids.push_back(item_array.add(station));
    auto* piece = new ItemTrainTrack;
    piece->x1 = piece->x2 = 4;
    piece->z1 = piece->z2 = 6;
    ids.push_back(item_array.add(piece));
    // The piece is attached by its id, so it must be in item_array first, and the path can be
    // built only after it is attached.
    station->attach_piece(piece->item_id);
    station->build_track_path();
    ASSERT_EQ(station->segment_count(), 3);
  }
  void TearDown() override {
    // Removing the station ends its riders' steps, so the items must go while the units still
    // exist and the RideTask is still installed.
    for (std::int32_t id : ids) item_array.remove(id);  // the system lets its riders go first
    // Last first, so unit_array's slots shrink back to none for the next test.
    for (auto u = units.rbegin(); u != units.rend(); ++u) unit_array.remove((*u)->id);
    task_types.replace(RideTask::CODE, std::move(saved_task));
    item_res.types.swap(saved_types);
    train_track_settings = saved;
    app.game_time_ms = 0;
    app.game_elapsed_ms = 0;
  }
  // Overwrites all station flags before opening. A test that opens a second train calls
  // destroy_system() and clears the flags first, so that open() builds the new car count. The
  // assertions here leave only this helper, not the calling test.
  void open_with(std::uint8_t cars, bool reverse = false) {
    station->car_count = cars;
    station->flags = reverse ? ItemTrainStation::FLAG_REVERSE : 0;
    ASSERT_TRUE(station->open());
    ASSERT_NE(station->system, nullptr);
  }
  // A unit inside the station, waiting there.
  Unit& waiting_unit(bool visitor = false) {
    // The reference is to the vector's element and would dangle once the vector grows. Callers get
    // the unit itself, which stays at its place on the heap.
    auto& u = visitor ? units.emplace_back(std::make_unique<UnitVisitor>())
                      : units.emplace_back(std::make_unique<BareUnit>());
    unit_array.add(u.get());
    station->add_unit(u->id);
    wait_at(*u, *station);
    // Gives every unit its own stamp, for example 503 for id 3. Seats remember id and stamp
    // together, which is how they notice that a slot holds a different unit.
    u->created_clock = 500 + static_cast<std::uint32_t>(u->id);
    return *u;
  }
  // A party of n visitors, the first leading; all but `late` of them wait.
  std::vector<Unit*> party(int n, int late = 0) {
    std::vector<Unit*> members;
    std::vector<std::int16_t> ids_in_order;
    for (int i = 0; i < n; ++i) {
      members.push_back(&waiting_unit(true));
      ids_in_order.push_back(members.back()->id);
    }
    // The party is formed only after all its members have ids.
    form_party(ids_in_order);
    // Takes the late ones from the end: party(4, 1) stops only index 3 from waiting, so the leader
    // is late only when all are.
    for (int i = n - late; i < n; ++i) members[static_cast<std::size_t>(i)]->task.step = 0;
    return members;
  }
  // Frames until the train is back; -1 when it is not back within the limit.
  int frames_to_arrival(int limit = 5000) {
    for (int frame = 1; frame <= limit; ++frame) {
      // The clock and the frame time advance together, 33 ms a frame, so 5000 frames allow 165
      // seconds.
      app.game_time_ms += static_cast<std::uint32_t>(app.game_elapsed_ms);
      if (station->system->process()) return frame;
    }
    return -1;
  }
  // Reads the seat entries directly. Asking the car through free_seats() would clear stale seats
  // and change what is being counted.
  int seated_in(const Train& car) {
    int n = 0;
    for (const Train::Seat& s : car.seats) n += s.unit != 0;
    return n;
  }

  TrainTrackSettings saved;
  std::vector<ItemType> saved_types;
  std::unique_ptr<TaskType> saved_task;
  RideTask* riders = nullptr;
  ItemTrainStation* station = nullptr;
  std::vector<std::int32_t> ids;
  std::vector<std::unique_ptr<Unit>> units;
};

}  // namespace

TEST_F(TrainRun, CarsStandCentredInTheStationCarSeperApart) {
  const struct {
    std::uint8_t cars;
    bool reverse;
    // An even count of four cannot keep a car at the station's middle and be centred too. Cars 40
    // apart stand at x 112, 72, 32 and -8, whose mean is 52, or 32 + 20; reversed they stand at
    // -48, -8, 32 and 72, with mean 12.
    float shift;  // of the train's middle from the station's, along x
  } cases[] = {{3, false, 0.0f}, {2, false, 0.0f}, {4, false, 20.0f}, {3, true, 0.0f}, {4, true, -20.0f}};
  // A station line long enough for the longest train: from the entry (x -68)
  // to the exit (x 132) at y 32, its middle at x 32.
  train_track_settings.station_x = 100.0f;
  // The path was built in SetUp with the default station length, so a changed setting takes effect
  // only after rebuilding.
  station->build_track_path();
  ASSERT_EQ(station->segment_count(), 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.cars) << (c.reverse ? " reverse" : ""));
    station->destroy_system();
    station->flags = 0;
    open_with(c.cars, c.reverse);
    const TrainSystem& system = *station->system;
    ASSERT_EQ(system.car_count(), c.cars);
    float sum = 0.0f;
    for (int i = 0; i < c.cars; ++i) {
      const Train& car = *system.car(i);
      EXPECT_NEAR(car.position.y, 32.0f, 1e-3f);
      sum += car.position.x;
      if (i > 0) {
        // Positive when the car ahead has the larger x. Going forward the locomotive is furthest
        // along +x; reversed, it is furthest along -x.
        const float step = system.car(i - 1)->position.x - car.position.x;
        EXPECT_NEAR(step, c.reverse ? -40.0f : 40.0f, 0.05f) << "the locomotive leads";
      }
      // A half turn may come out as plus or minus pi, which is the same heading, so only the size
      // is compared.
      EXPECT_NEAR(std::fabs(car.yaw), c.reverse ? 3.14159f : 0.0f, 1e-3f);
    }
    EXPECT_NEAR(sum / c.cars, 32.0f + c.shift, 0.05f);
    EXPECT_STREQ(system.car(0)->model_name, "TRN_Toll");
    EXPECT_EQ(system.car(0)->seat_count, 0);
    EXPECT_STREQ(system.car(1)->model_name, c.reverse ? "TRN_CartR" : "TRN_CartL");
    EXPECT_EQ(system.car(1)->seat_count, Train::SEATS);
  }
  station->destroy_system();
  // A model variant shows up as a suffix on the car's model name, chosen when the train is built.
  station->model_variant = 2;
  station->flags = 0;
  open_with(2);
  EXPECT_STREQ(station->system->car(1)->model_name, "TRN_CartL-2");
}

TEST_F(TrainRun, ATripOnTheFakeClockArrivesExactlyOnceAndSmoothly) {
  open_with(3);
  TrainSystem& system = *station->system;
  const Vector home = system.car(0)->position;
  system.depart();
  int arrivals = 0, frames = 0;
  float top_speed = 0.0f;
  Vector last = home;
  float longest_hop = 0.0f;
  // Ends at the first arrival, with 3000 frames as a bound so that a train that never returns
  // fails the test instead of hanging it.
  for (; frames < 3000 && arrivals == 0; ++frames) {
    if (system.process()) ++arrivals;
    top_speed = std::max(top_speed, system.speed);
    const Vector now = system.car(0)->position;
    // Keeps the largest distance the locomotive moved in one frame, which would expose a jump
    // where one segment joins the next.
    longest_hop = std::max(longest_hop, std::hypot(now.x - last.x, now.y - last.y, now.z - last.z));
    last = now;
  }
  ASSERT_EQ(arrivals, 1);
  EXPECT_TRUE(system.is_stopped());
  EXPECT_EQ(system.distance, 0.0f);
  EXPECT_NEAR(top_speed, 96.0f, 0.5f) << "cruising speed reached";
  // At 96 units a second, a 33 ms frame covers 3.168 units; the extra 0.5 is tolerance.
  EXPECT_LT(longest_hop, 96.0f * 0.033f + 0.5f) << "no jump, the wrap from the last segment included";
  EXPECT_NEAR(system.car(0)->position.x, home.x, 1e-3f);
  for (int more = 0; more < 100; ++more) EXPECT_FALSE(system.process()) << "stopped: no second arrival";
  // The path at cruising speed, plus two seconds each speeding up and braking
  // over 96 units each.
  const float expected = station->path_length / 96.0f + 2.0f;
  EXPECT_NEAR(static_cast<float>(frames) * 0.033f, expected, 0.5f);
}

TEST_F(TrainRun, PositionsWrapContinuouslyBetweenTheLastSegmentAndTheFirst) {
  for (bool reverse : {false, true}) {
    station->destroy_system();
    station->flags = 0;
    open_with(2, reverse);
    TrainSystem& system = *station->system;
    Train& car = *system.car(0);
    const std::int32_t last = station->segment_count();
    const float end = station->segment(last)->length;
    // Places the car half a unit before the end of the last segment, to compare with half a unit
    // past the start of the first.
    system.place_car(car, last, end - 0.5f);
    const Vector before = car.position;
    std::int32_t s = last;
    float p = end + 0.5f;
    // Changes both arguments: a position past the segment's end moves to the next segment with the
    // length subtracted, so end + 0.5 on the last becomes 0.5 on segment 1.
    ASSERT_TRUE(system.normalize_position(s, p));
    EXPECT_EQ(s, 1);
    EXPECT_NEAR(p, 0.5f, 1e-3f);
    system.place_car(car, s, p);
    // Half a unit on either side of the joint makes one unit of travel; the tolerance allows for
    // the curve.
    EXPECT_NEAR(std::hypot(car.position.x - before.x, car.position.y - before.y), 1.0f, 0.15f);
    s = 1;
    p = -0.5f;  // and back again
    // A negative position borrows the previous segment's length, so -0.5 on segment 1 becomes end
    // - 0.5 on the last.
    ASSERT_TRUE(system.normalize_position(s, p));
    EXPECT_EQ(s, last);
    EXPECT_NEAR(p, end - 0.5f, 1e-2f);
  }
}

TEST_F(TrainRun, AShortPathStillArrives) {
  // Stopping from 96 at 2 per second would need 96 * 96 / 4 = 2304 units.
  train_track_settings.acceleration = 2.0f;  // braking from cruising speed takes far longer than the path
  open_with(2);
  station->system->depart();
  const int frames = frames_to_arrival();
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(station->system->is_stopped());
  EXPECT_GT(station->system->car(0)->position.x, 0.0f);
}

TEST_F(TrainRun, APartyBoardsOneCarOnceAllWait) {
  open_with(3);  // locomotive and two cars of six
  const std::vector<Unit*> four = party(4, 1);
  station->run();
  // Boarding is all or nothing for a party: the three who already wait stay out as long as the
  // fourth does not.
  EXPECT_EQ(station->system->rider_count(), 0) << "one member still on the way";
  wait_at(*four[3], *station);
  station->run();
  ASSERT_EQ(station->system->rider_count(), 4);
  EXPECT_EQ(seated_in(*station->system->car(1)), 4) << "one car, not spread";
  for (Unit* u : four) {
    // The one success so far is the finished waiting step.
    EXPECT_EQ(riders->counts[u->id].succeeded, 1);
    // While seated, a unit's owner is the car and not the station or the train system.
    EXPECT_EQ(u->owner, station->system->car(1));
  }
  // Two more of a party of three do not fit beside them: the next car takes them.
  const std::vector<Unit*> three = party(3);
  // Four of the six seats in car 1 are taken, so the two left are too few for three.
  station->run();
  EXPECT_EQ(seated_in(*station->system->car(2)), 3);
}

TEST_F(TrainRun, TheTrainLeavesWhenFullOrARiderWaitedTooLong) {
  open_with(1);
  // With no passenger car the count of free seats is zero from the start, which meets the
  // full-train rule at once.
  station->run();
  EXPECT_FALSE(station->system->is_stopped()) << "a locomotive alone has no seat to fill";

  station->destroy_system();
  station->flags = 0;
  open_with(2);
  for (int frame = 0; frame < 3; ++frame) station->run();
  EXPECT_TRUE(station->system->is_stopped()) << "an empty train never leaves";
  Unit& keeper = waiting_unit();
  station->run();
  EXPECT_TRUE(seated_at(keeper, *station));
  EXPECT_TRUE(station->system->is_stopped()) << "five seats free, nobody waited long";
  // The rider boarded at the current clock, so this puts its wait at exactly the 30000 limit. The
  // comparison is strict, and only the next millisecond sends the train off.
  app.game_time_ms += 30000;
  station->run();
  EXPECT_TRUE(station->system->is_stopped()) << "exactly the longest wait";
  app.game_time_ms += 1;
  station->run();
  EXPECT_FALSE(station->system->is_stopped());

  // Six boarding at once fill the car and it leaves in the same frame.
  station->system->arrive();
  // A null unit lets everyone off. The six newcomers could not all be seated below if the keeper
  // still held a place.
  station->system->unseat(nullptr);
  for (int n = 0; n < 6; ++n) waiting_unit();
  station->run();
  EXPECT_EQ(station->system->rider_count(), 6);
  EXPECT_FALSE(station->system->is_stopped());
}

TEST_F(TrainRun, ClosingFailsTheWaitersAndTheRunningTrainFinishesItsTrip) {
  open_with(2);
  Unit& rider = waiting_unit();
  // Together with the first rider these fill all six seats, so the next run() departs at once.
  for (int n = 0; n < 5; ++n) waiting_unit();
  station->run();
  ASSERT_FALSE(station->system->is_stopped());
  // Arrives after the departure, so it is waiting, not seated, when the station closes.
  Unit& late = waiting_unit();
  station->close();
  EXPECT_EQ(riders->counts[late.id].failed, 1);
  EXPECT_EQ(riders->counts[rider.id].failed, 0) << "on its way: rides on";
  ASSERT_NE(station->system, nullptr) << "units are inside";
  int frames = 0;
  // The frame counter is a bound against a train that never stops. run() keeps carrying the trip
  // on although the station is closed.
  while (!station->system->is_stopped() && frames++ < 3000) {
    app.game_time_ms += 33;
    station->run();
  }
  // The first success is boarding, the second the end of the ride.
  EXPECT_EQ(riders->counts[rider.id].succeeded, 2) << "seated, then let off";
  EXPECT_EQ(rider.owner, nullptr);
  EXPECT_EQ(station->system->rider_count(), 0);
  while (station->units_inside() > 0) station->remove_unit(station->unit_inside(1));
  // Emptying the station does not destroy the system by itself; the next run() finds it closed and
  // empty and does so.
  station->run();
  EXPECT_EQ(station->system, nullptr) << "destroyed once the station is empty";
  EXPECT_FALSE(station->is_open());
}

TEST_F(TrainRun, StaleSeatsReadFreeAndReleasingLetsRidersGo) {
  open_with(2);
  Unit& a = waiting_unit();
  Unit& b = waiting_unit();
  station->run();
  Train& car = *station->system->car(1);
  ASSERT_EQ(car.occupied_seats(), 2);
  // The seat still holds the old stamp, so the same id no longer matches.
  a.created_clock += 1;  // its slot now holds another unit
  b.task.step = 0;       // its step ended elsewhere
  // Counting is also the clean-up: each seat whose unit no longer matches or no longer rides is
  // cleared here. The checks below depend on this call having run first.
  EXPECT_EQ(car.free_seats(), 6);
  EXPECT_EQ(car.seats[0].unit, 0);
  EXPECT_EQ(b.owner, nullptr) << "no longer riding: let go of the car";
  Unit& c = waiting_unit();
  station->run();
  ASSERT_EQ(c.owner, &car);
  // Releasing a station with a seated rider must clear the rider's owner, which would otherwise
  // point into a destroyed car.
  station->release();
  EXPECT_EQ(station->system, nullptr);
  EXPECT_EQ(c.owner, nullptr);
}

TEST_F(TrainRun, RollerCoasterLaunchesThenFollowsTheSlope) {
  ItemTrainTrack& piece = *station->track_piece(1);
  piece.x1 = piece.x2 = 8;  // a loop longer than the braking run at its end
  piece.z1 = piece.z2 = 12;
  train_track_settings.max_curve_length = 2000.0f;
  // The segments are derived from the piece's position, so moving it has no effect until the path
  // is rebuilt.
  station->build_track_path();
  // Leaves at least 100 units outside the braking run, so the launch is not mixed up with braking.
  ASSERT_GT(station->path_length, TrainSystem::BRAKING_RUN + 100.0f);
  open_with(3);
  TrainSystem& system = *station->system;
  // Switches the shared setting on and restarts the trip; a train that was standing stays
  // standing.
  system.restart_mode_on();
  EXPECT_TRUE(train_track_settings.roller_coaster);
  EXPECT_TRUE(system.is_stopped());
  system.depart();
  system.process();
  // A single frame is enough: the launch speed is reached at once, not by the ordinary
  // acceleration.
  EXPECT_NEAR(system.speed, TrainSystem::LAUNCH_SPEED, 1e-2f) << "pushed to launch speed";
  system.restart_mode_off();
  EXPECT_FALSE(train_track_settings.roller_coaster);
  EXPECT_FALSE(system.is_stopped()) << "a running train restarts its trip";
  EXPECT_EQ(system.distance, 0.0f);
}

TEST_F(TrainRun, SavedRecordsKeepTheirLayoutAndReadBack) {
  open_with(3, true);
  Unit& keeper = waiting_unit();
  // Seats the keeper, so the car's record has an occupied seat to read back. One rider does not
  // fill the train, hence the explicit departure next.
  station->run();
  TrainSystem& system = *station->system;
  system.depart();
  for (int n = 0; n < 40; ++n) system.process();
  ActorSoundFacts facts;
  train_sound_facts(*system.car(1), facts);
  EXPECT_EQ(facts.owner, ActorSoundFacts::Owner::train);
  EXPECT_FALSE(facts.train_stopped);

  // The passenger cars' model is in the table, the locomotive's is not.
  ModelEntry& cart = model_res.entries.emplace_back();
  std::snprintf(cart.name, sizeof cart.name, "TRN_CartR");
  model_res.static_count = 1;
  // Model numbers start at 1, with 0 meaning no model. The loop starts at car 1 and leaves the
  // locomotive without one.
  for (int i = 1; i < system.car_count(); ++i) system.car(i)->model = 1;
  TempRoot root;
  {
    File f;
    ASSERT_TRUE(f.create("TRAIN.BIN", false, true));
    ASSERT_TRUE(system.write_block(f));
    ASSERT_TRUE(system.car(1)->write_block(f));
    ASSERT_TRUE(system.write(f));
  }
  EXPECT_EQ(image_size(system), std::size_t(TrainSystem::BLOCK_SIZE));
  EXPECT_EQ(image_size(*system.car(1)), std::size_t(Train::BLOCK_SIZE));
  const std::string bytes = root.read("TRAIN.BIN");
  ASSERT_GE(bytes.size(), 104u);
  // Each block has a 2-byte length before it: the system's 29 bytes start at 2, the car's 71 at 2
  // + 29 + 2 = 33, and both end at 104.
  const std::string sys = bytes.substr(2, 29), car_image = bytes.substr(33, 71);
  EXPECT_EQ(sys[4], 1) << "reverse";
  EXPECT_EQ(sys[6], 1) << "a list of cars follows";
  EXPECT_EQ(sys[10], 3) << "cars";
  EXPECT_EQ(sys[11], 1) << "running";
  EXPECT_EQ(car_image[1], Train::PASSENGER_CAR);
  EXPECT_EQ(car_image[2], 1) << "a model name follows";
  EXPECT_EQ(static_cast<std::uint8_t>(car_image[66]), Train::SEATS);

  File in;
  ASSERT_TRUE(in.open_read("TRAIN.BIN", false, true));
  TrainSystem block;
  // The reads follow the order of the writes: the system's block alone, one car's block alone,
  // then the whole train with its list of cars.
  ASSERT_TRUE(block.read_block(in));
  EXPECT_EQ(block.segment, system.segment);
  EXPECT_FLOAT_EQ(block.distance, system.distance);
  Train car;
  ASSERT_TRUE(car.read_block(in));
  EXPECT_EQ(car.seats[0].unit, keeper.id);
  EXPECT_EQ(car.seats[0].stamp, static_cast<std::int32_t>(keeper.created_clock));
  EXPECT_FLOAT_EQ(car.yaw, system.car(1)->yaw);
  TrainSystem whole;
  ASSERT_TRUE(whole.read(in));
  ASSERT_EQ(whole.car_count(), 3);
  EXPECT_STREQ(whole.car(2)->model_name, "TRN_CartR");
  // The file stores the model's name; the number is found again by looking it up in the table.
  EXPECT_EQ(whole.car(2)->model, 1);
  EXPECT_STREQ(whole.car(0)->model_name, "") << "a car without model stores no name and keeps none";
  EXPECT_EQ(whole.car(0)->model, 0);
  EXPECT_EQ(whole.car(0)->driver != nullptr, system.car(0)->driver != nullptr);
  // The back pointer must lead to the newly read system, not to the one that was saved.
  EXPECT_EQ(whole.car(1)->system, &whole);
  model_res.entries.clear();
  model_res.static_count = 0;

  // Bytes the records refuse.
  const std::string bad = bytes.substr(0, 2 + 29 + 2 + 71);
  const struct {
    std::size_t at;
    char value;
  } refusals[] = {{2 + 11, 2}, {2 + 28, 5}, {2 + 4, 2}, {2 + 10, char(200)}, {33, 3}, {33 + 1, 3}, {33 + 66, 5}};
  auto refused = [&](const std::string& b) {
    root.write("BAD.BIN", b);
    File f;
    TrainSystem s;
    Train t;
    // The file must open, so a failed open is not mistaken for a refused record.
    return f.open_read("BAD.BIN", false, true) && !(s.read_block(f) && t.read_block(f));
  };
  for (const auto& r : refusals) {
    std::string b = bad;
    b[r.at] = r.value;
    EXPECT_TRUE(refused(b)) << r.at;
  }
  // Motion and places no track or map gives: the speed, distance and
  // position of the system, the car's place and yaw, each at 1e30.
  for (const std::size_t at : {2 + 12, 2 + 16, 2 + 24, 33 + 10, 33 + 22}) {
    std::string b = bad;
    b.replace(at, 4, std::string("\xCA\xF2\x49\x71", 4));
    EXPECT_TRUE(refused(b)) << at;
  }
  // The system's block ends at byte 31, so 30 bytes leave it one short.
  EXPECT_TRUE(refused(bad.substr(0, 30))) << "short";
}

TEST_F(TrainRun, AStationReadsBackItsTrainPathAndPieces) {
  // Driver figures of both kinds, so the locomotive has one.
  for (const std::int16_t kind : {ITEM_KIND_SERVER_A, ITEM_KIND_SERVER_B}) {
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    t.width = t.depth = 1;
    t.kind = kind;
  }
  // The train is opened after the figures are in the item table, because the locomotive's driver
  // is picked when the train is built.
  open_with(3);
  ASSERT_NE(station->system->car(0)->driver, nullptr);
  station->system->depart();
  for (int n = 0; n < 20; ++n) station->system->process();
  TempRoot root;
  {
    File f;
    ASSERT_TRUE(f.create("STATION.BIN", false, true));
    ASSERT_TRUE(station->write(f));
  }
  // The owner links the objects leave: a driver names its car by the
  // station's id and the car's place in the train.
  begin_owner_links();
  ItemTrainStation copy;
  {
    File f;
    ASSERT_TRUE(f.open_read("STATION.BIN", false, true));
    ASSERT_TRUE(copy.read(f));
  }
  ASSERT_NE(copy.system, nullptr);
  // Only the locomotive has a driver, and nobody is seated, so there is exactly one link.
  ASSERT_EQ(pending_owner_link_count(), 1);
  GameObject* linked = nullptr;
  const OwnerReference ref = pending_owner_link(0, &linked);
  end_owner_links();
  EXPECT_EQ(linked, static_cast<GameObject*>(copy.system->car(0)->driver));
  EXPECT_EQ(ref.kind, OwnerReference::TRAIN);
  EXPECT_EQ(ref.id, station->item_id);
  // Car places count from 0 here, so this is the locomotive.
  EXPECT_EQ(ref.element, 0);
  EXPECT_EQ(copy.system->station, &copy);
  EXPECT_EQ(copy.system->car_count(), 3);
  EXPECT_FLOAT_EQ(copy.system->distance, station->system->distance);
  ASSERT_EQ(copy.segment_count(), 3);
  EXPECT_FLOAT_EQ(copy.path_length, station->path_length);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(copy.segment(n)->kind, station->segment(n)->kind);
    // Sampling the same place on both segments compares the restored geometry and not just the
    // kind.
    const Vector a = copy.segment(n)->point_at(0.3f), b = station->segment(n)->point_at(0.3f);
    EXPECT_FLOAT_EQ(a.x, b.x) << n;
    EXPECT_FLOAT_EQ(a.y, b.y) << n;
  }
  ASSERT_EQ(copy.piece_count(), 1);
  EXPECT_EQ(copy.piece(1), station->piece(1));

  // Cut short anywhere in the path: refused, with no path left.
  const std::string bytes = root.read("STATION.BIN");
  root.write("CUT.BIN", bytes.substr(0, bytes.size() - 50));
  ItemTrainStation cut;
  File f;
  ASSERT_TRUE(f.open_read("CUT.BIN", false, true));
  EXPECT_FALSE(cut.read(f));
  // A failed read must leave no half-read path, neither segments nor a length, that later code
  // could follow.
  EXPECT_EQ(cut.segment_count(), 0);
  EXPECT_EQ(cut.path_length, 0.0f);
}
