// The end of a unit's tick and its head: which thought bubble it shows and
// when, the water effects and splash of a unit in water, and the head turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_sequence.h"
#include "engine/model/actor.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_res.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/thought_bubble.h"
#include "game/data/thought_bubble_res.h"
#include "game/objects/item.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"
#include "tests/engine/sound/fake_sound.h"
#include "tests/engine/sound/sound_table_fixture.h"
#include "tests/support/bare_unit.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/unit_map_fixture.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

// Header line of an advice table, giving each column's name, type and width. Test rows are
// appended straight after it, so the newline at its end must stay or the first row would run into
// the header.
constexpr const char* ADVICE_FIELDS =
    "TARGET:C:8,KEY:C:8,PRIORITY:N:2,BUBBLE:C:16,TEXT1:C:250,TEXT2:C:250,COND1:C:100,COND2:C:100,COND3:C:100\n";

// A visitor with a visible actor; the actor is the test's, not the pool's.
struct Watched : UnitVisitor {
  // The id is set by hand because the bubble check hangs on it: id % 16 picks the tick on which
  // the unit is checked, and id mod 40 sets how many seconds it waits.
  explicit Watched(std::int16_t unit_id) {
    id = unit_id;
    shown.visible = 1;
    actor = &shown;
  }
  // The member `shown` is destroyed after this body but before the base destructor runs, so the
  // pointer is cleared here to keep the base from reaching a dead actor. The bubble goes first,
  // while the visitor is still whole.
  ~Watched() override {
    remove_bubble();
    actor = nullptr;
  }
  Actor shown;
};

// Runs the bubble check against small tables loaded by each test. The tables, tick count, clock
// and timings are globals, so SetUp and TearDown put them into a known state around each test.
class UnitBubbles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_tick = app.tick_count;
    saved_clock = app.game_time_ms;
    // The one bubble type on file. The advice rows in this fixture's tests all name it, so the
    // tests tell bubbles apart by the number of the advice shown, not by the picture.
    TableImage types("TARGET:C:1,NAME:C:16,PICTURE:C:32,TEXT:C:8\nV,TB-V-HUNGRY,TBVHUNGY,HUNGRY\n");
    thought_bubble_res.load(types.table, 3);
    // Back to the defaults, because the timing test writes its own values into this global.
    thought_bubble_settings = ThoughtBubbleSettings{};
  }
  void TearDown() override {
    // Bubbles go before the advice and bubble types they were made from.
    bubble_array.clear();
    advice_res.release();
    thought_bubble_res.release();
    app.tick_count = saved_tick;
    app.game_time_ms = saved_clock;
  }
  // Records are numbered from 1 in the order of the rows, and these numbers are what the tests
  // compare with bubble_advice. A test may load again: the numbers then start over at 1.
  void load_advice(const std::string& rows) {
    TableImage table(ADVICE_FIELDS + rows);
    advice_res.load(table.table);
  }
  // The unit's bubble check at game time `clock` on its tick; the advice
  // shown (0 none), the bubble taken away again.
  std::int16_t bubble_at(Unit& u, std::uint32_t clock) {
    app.game_time_ms = clock;
    // The check runs when the tick count matches the unit's id modulo 16; unit 41, for example,
    // has its turn on tick 9.
    app.tick_count = u.id % 16;
    // With the unit's clock at 0, the whole of `clock` counts as time waited, so calls do not
    // depend on each other.
    u.bubble_clock = 0;
    u.post_process();
    // Read before the bubble is removed. bubble_advice counts only while bubble_id is not 0, so
    // the id is tested first.
    const std::int16_t shown = u.bubble_id != 0 ? u.bubble_advice : 0;
    u.remove_bubble();
    return shown;
  }
  std::int32_t saved_tick = 0;
  std::uint32_t saved_clock = 0;
};

// Records 2 and 3 tie at priority 5 and the earlier one wins. Records 4 and 5 carry a higher 9 but
// drop out, one for its ANIMAL target and one because its condition is 0. Record 2's conditions
// are 1, 1, 0, so the level reached is 2.
TEST_F(UnitBubbles, TheHighestPriorityWinsAndEqualOnesShowTheFirst) {
  load_advice(
      "VISITOR,VTired,3,TB-V-HUNGRY,low,,1,,\n"
      "VISITOR,VHungry,5,TB-V-HUNGRY,first,,1,1,0\n"
      "VISITOR,VThirsty,5,TB-V-HUNGRY,second,,1,,\n"
      "ANIMAL,VTired,9,TB-V-HUNGRY,not for visitors,,1,,\n"
      "VISITOR,VNeedRes,9,TB-V-HUNGRY,never holds,,0,,\n");
  Watched v(3);
  // 100000 ms is far beyond the few seconds that unit 3 has to wait, so priority alone decides
  // here.
  app.game_time_ms = 100000;
  app.tick_count = 3;
  v.post_process();
  EXPECT_EQ(v.bubble_advice, 2);
  EXPECT_EQ(v.bubble_level, 2) << "the last condition that holds";
  EXPECT_EQ(v.bubble_clock, 100000u);
  ASSERT_NE(bubble_array.get(v.bubble_id), nullptr);
  EXPECT_EQ(bubble_array.get(v.bubble_id)->unit, 3);
}

TEST_F(UnitBubbles, ATargetOfNoKindEndsTheChoice) {
  // The second record's target: none or an unknown kind stops at the first
  // record; staff (no visitor's) lets the choice go on to the third.
  for (const auto& [target, shown] : {std::pair{0, 1}, std::pair{4, 1}, std::pair{3, 3}}) {
    load_advice(
        "VISITOR,VTired,1,TB-V-HUNGRY,a,,1,,\n"
        "STAFF,VTired,2,TB-V-HUNGRY,b,,1,,\n"
        "VISITOR,VHungry,5,TB-V-HUNGRY,c,,1,,\n");
    // The target is overwritten after loading, so STAFF in the row is only a starting value. With
    // 0 or 4 the choice stops and record 1 is shown, although record 3 has the higher priority 5;
    // with 3 the second record is passed over and record 3 wins.
    advice_res.record(2).target = target;
    Watched v(3);
    EXPECT_EQ(bubble_at(v, 100000), shown) << target;
  }
}

// The four timings add up to 100 + 200 + 300 + 400 = 1000 ms, and the wait must be exceeded, not
// just reached: 1000 shows nothing and 1001 does. For unit 41, 41 mod 40 adds one second, which
// moves the limit to 2000.
TEST_F(UnitBubbles, EachUnitWaitsASecondLongerThanTheIdBefore) {
  load_advice("VISITOR,VHungry,5,TB-V-HUNGRY,a,,1,,\n");
  thought_bubble_settings.fade_in = 100;
  thought_bubble_settings.stay = 200;
  thought_bubble_settings.fade_out = 300;
  thought_bubble_settings.disappear = 400;
  Watched forty(40), forty_one(41);
  // 40 mod 40 is 0: 1000 ms of bubble timings; unit 41 waits 1000 ms more.
  EXPECT_EQ(bubble_at(forty, 1000), 0);
  EXPECT_EQ(bubble_at(forty, 1001), 1);
  EXPECT_EQ(bubble_at(forty_one, 2000), 0);
  EXPECT_EQ(bubble_at(forty_one, 2001), 1);
  // 42 % 16 is 10 while unit 41 needs 9. Since its bubble at 2001 ms, 2999 ms have passed, more
  // than the 2000 it waits, so the tick alone holds the bubble back.
  app.tick_count = 42;  // not unit 41's tick of 16
  app.game_time_ms = 5000;
  forty_one.post_process();
  EXPECT_EQ(forty_one.bubble_id, 0);
}

// The ticks 5, 21 and 37 lie 16 apart, so each post_process is a real check for unit 5. The game
// time stays the same, which leaves the condition as the one thing that changes.
TEST_F(UnitBubbles, ABubbleGoesWhenItsConditionNoLongerHolds) {
  load_advice("VISITOR,VHungry,5,TB-V-HUNGRY,a,,1,,\n");
  Watched v(5);
  app.game_time_ms = 100000;
  app.tick_count = 5;
  v.post_process();
  ASSERT_NE(v.bubble_id, 0);
  // Kept because bubble_id is 0 once the bubble is gone, and the last line still has to ask for
  // that slot.
  const std::int16_t bubble = v.bubble_id;
  app.tick_count = 21;
  v.post_process();
  EXPECT_EQ(v.bubble_id, bubble) << "its condition still holds";
  // The condition is swapped inside the loaded record, so the bubble on show still refers to
  // advice 1 and merely finds that it no longer holds.
  advice_res.record(1).conditions[0] = std::make_unique<MathExpressionAdvice>();
  ASSERT_TRUE(advice_res.record(1).conditions[0]->compile("0"));
  app.tick_count = 37;
  v.post_process();
  EXPECT_EQ(v.bubble_id, 0);
  EXPECT_TRUE(bubble_array.is_free(bubble));
}

// Angles are in radians and signed. The time is a float like the rest and is cast to whole
// milliseconds when used.
struct HeadCase {
  float target, elapsed_ms, reached;
};

// The largest step is pi/2 times the elapsed seconds: 500 ms gives an eighth of a turn. A target
// of 0.3 lies within the 1.57 that one second allows, so the head stops at 0.3.
TEST(UnitHead, TurnsAQuarterTurnASecondWithoutOvershoot) {
  const std::int32_t saved = app.game_elapsed_ms;
  const float quarter = 1.5707964f;
  for (const HeadCase& c : {HeadCase{quarter, 1000, quarter}, HeadCase{-quarter, 1000, -quarter},
                            HeadCase{quarter, 500, quarter / 2}, HeadCase{0.3f, 1000, 0.3f}}) {
    BareUnit u;
    u.set_head_turn(0.0f, c.target, c.target);
    app.game_elapsed_ms = static_cast<std::int32_t>(c.elapsed_ms);
    u.process_head_rotate();
    EXPECT_FLOAT_EQ(u.head_angles[1], c.reached) << c.target << " in " << c.elapsed_ms;
    EXPECT_FLOAT_EQ(u.head_angles[2], c.reached);
    EXPECT_EQ(u.head_angles[0], 0.0f);
    Vector turn;
    EXPECT_TRUE(u.apply_head_rotation(turn));
    EXPECT_FLOAT_EQ(turn.z, c.reached);
  }
  // A head that looks straight ahead needs no rotation, which the false result tells the caller.
  BareUnit straight;
  Vector turn;
  EXPECT_FALSE(straight.apply_head_rotation(turn));
  app.game_elapsed_ms = saved;
}

// Unit and item share the same x, so the item lies straight along +z at whatever distance. The
// head target is that bearing less the facing: pi/2 - 0 first, then pi/2 - pi = -pi/2 once the raw
// facing is 128, half of the 256 steps of a full turn.
TEST(UnitHead, LooksAtAnItemsCentreFromItsOwnFacing) {
  BareUnit u;
  u.init(0, 0, 0, 1);  // centre (16, 16)
  Item item;
  item.x1 = item.x2 = 0;
  item.z1 = 4, item.z2 = 5;  // centre (16, 96): a quarter turn from +x
  u.facing.set_raw(0);
  u.look_at_item(item);
  EXPECT_FLOAT_EQ(u.head_target[2], 1.5707964f);
  u.facing.set_raw(128);  // facing -x: the item lies a quarter turn the other way
  u.look_at_item(item);
  // A tolerance is used because this angle comes out of a float subtraction.
  EXPECT_NEAR(u.head_target[2], -1.5707964f, 1e-5f);
  EXPECT_EQ(u.head_target[0], 0.0f);
}

// The codes include both sides of two limits: 11 rests and 12 does not, 662 rests and 663 does
// not.
TEST(UnitRest, SleepingOrShelteredUnitsRest) {
  for (const auto& [action, rests] :
       {std::pair{0, false}, std::pair{5, true}, std::pair{8, true}, std::pair{11, true}, std::pair{12, false},
        std::pair{660, true}, std::pair{662, true}, std::pair{663, false}}) {
    BareUnit u;
    u.action.code = static_cast<std::int16_t>(action);
    EXPECT_EQ(u.is_resting(), rests) << action;
  }
}

// An effect hung on the unit ends once its bursts are spent and its last
// particle gone; one that keeps emitting stays.
TEST(UnitEffects, FinishedEffectsAreTakenOff) {
  // Builds an effect that emits 2 particles at 100 a second, each living 0.1 s, so one burst is
  // over after roughly 0.12 s. The `loop` text is spliced into the sequence; without a Loop line
  // the effect goes on emitting.
  const auto effect = [](const char* loop) {
    auto* object = new GameObject;
    object->effect = new ParticleEmitter;
    object->effect->init();
    const std::string script = std::string("ParticleSystem \"S\" 1.00\r\n{\r\n  EventSequence \"'A'\"\r\n  {\r\n") +
                               "    Lifetime = 0.1\r\n    EmitRate = 100\r\n    NumParticles = 2\r\n" + loop +
                               "  }\r\n}\r\n";
    EXPECT_TRUE(object->effect->compile(script.c_str()));
    object->effect->enable();
    return object;
  };
  BareUnit u;
  u.effects[0] = UnitEffect{effect("    Loop = 1\r\n"), 0};
  u.effects[1] = UnitEffect{effect(""), 0};
  u.effect_count = 2;
  // An enabled effect that has not been updated has no particles either, so having none must not
  // be enough to count as finished.
  u.remove_finished_effects();
  EXPECT_EQ(u.effect_count, 2) << "not yet started";
  // 30 frames of 0.05 s make 1.5 s, well past the end of the single burst.
  for (int frame = 0; frame < 30; ++frame)
    for (int i = 0; i < u.effect_count; ++i) u.effects[i].object->effect->update(0.05f, nullptr);
  u.remove_finished_effects();
  ASSERT_EQ(u.effect_count, 1);
  // The array closes up on removal: the endless effect moved from index 1 to 0. Its burst value of
  // 0 marks a sequence without a limit.
  EXPECT_EQ(u.effects[0].object->effect->sequence(1)->burst, 0) << "the endless one stays";
}

// A unit with an actor; the actor is the test's, not the pool's.
struct Wader : BareUnit {
  Wader() { actor = &shown; }
  // Cleared before the base destructor runs, since `shown` is gone by then.
  ~Wader() override { actor = nullptr; }
  Actor shown;
};

class UnitWater : public FakeSoundTest {
 protected:
  void SetUp() override {
    FakeSoundTest::SetUp();
    // The application is made to look as if it were running, with sound turned up, so that playing
    // a sound really takes a voice.
    app.running = 1;
    app.quit_requested = 0;
    config.sound_volume = 70;
    // The only sound on file, so a voice in use can only be the splash.
    set.records.push_back(sound_record(row("ENVIR", "SPLASH")));
    ASSERT_TRUE(sound_res.load_rows(set.rows()));
    sound_man.init();
  }
  void TearDown() override {
    // The reverse of SetUp: the sound manager goes before the sound table.
    sound_man.release();
    sound_res.release();
    FakeSoundTest::TearDown();
  }
  SoundRowSet set;
};

// free_voice gives the first voice not in use, so a step from 1 to 2 means that one sound started.
// The drop is from -15.9 to -16.0, so for the splash -16 already counts as water, unlike for the
// effects in the next test.
TEST_F(UnitWater, ADropIntoWaterSplashesOnce) {
  // The unit steps onto a raft floating at the surface, -16.
  BareUnit raft;
  raft.y = -16.0f;
  const std::int16_t raft_id = unit_array.add(&raft);
  Wader u;
  u.y = -15.9f;
  ASSERT_EQ(sound_man.free_voice(), 1);
  u.stand_on_unit(raft);
  EXPECT_EQ(u.y, -16.0f);
  EXPECT_EQ(sound_man.free_voice(), 2) << "SPLASH plays";
  u.recalc_z();
  EXPECT_EQ(sound_man.free_voice(), 2) << "standing in the water plays nothing more";
  // The raft lives on this function's stack, so it must leave the global array before the test
  // ends.
  unit_array.remove(raft_id);
}

// The scripts are empty particle systems under the names a unit in water asks for; being found and
// loaded is enough here. Both units take 2000 ticks, and the fixed seed makes the run repeat
// exactly. At -20 the second unit is below the surface at -16 and fills all of its effect places.
TEST(UnitWaterEffects, OnlyAUnitBelowTheSurfaceThrowsUpWater) {
  TempRoot root;
  datakit::ArchiveWriter scripts(LONG_NAME_ARCHIVE);
  const std::string script = "ParticleSystem \"S\" 1.00\r\n{\r\n}\r\n";
  for (const char* name : {"WATERSPLASH", "SHALLOW_SMALL", "SHALLOW_BIG"})
    scripts.add(name, {script.begin(), script.end()});
  const std::vector<std::uint8_t> image = scripts.build();
  root.write("RESOURCE/PSCRIPT.RES", std::string(image.begin(), image.end()));
  // The random generator is shared by the whole program, so its seed is put back after the last
  // tick.
  const std::int32_t saved_seed = util.get_seed();
  util.set_seed(57);
  Wader standing;
  standing.y = -16.0f;
  for (int i = 0; i < 2000; ++i) standing.post_process();
  EXPECT_EQ(standing.effect_count, 0) << "at -16 exactly the unit is not in water";
  Wader wading;
  wading.x = 100.0f;
  wading.z = 200.0f;
  wading.size = 2;
  wading.y = -20.0f;
  for (int i = 0; i < 2000; ++i) wading.post_process();
  util.set_seed(saved_seed);
  EXPECT_EQ(wading.effect_count, Unit::MAX_EFFECTS) << "never more than eight";
  for (int i = 0; i < wading.effect_count; ++i) {
    const GameObject& e = *wading.effects[i].object;
    const bool splash = std::strcmp(e.effect_script, "WATERSPLASH") == 0;
    EXPECT_TRUE(splash || std::strncmp(e.effect_script, "SHALLOW_", 8) == 0) << e.effect_script;
    EXPECT_EQ(e.owner, nullptr) << "placed in the world";
    // The offset has its axes in another order than the unit: its y is compared with the unit's z
    // of 200, and its z is the height. Splashes sit at the surface, the shallow effects 2 above
    // it.
    EXPECT_EQ(e.attach_offset.z, splash ? -16.0f : -14.0f);
    EXPECT_LE(std::fabs(e.attach_offset.x - 100.0f), splash ? 32.0f : 8.0f);
    EXPECT_LE(std::fabs(e.attach_offset.y - 200.0f), splash ? 32.0f : 8.0f);
  }
}

}  // namespace

namespace {

// The three rows share priority and have conditions that hold, so only their keys, ShelRain,
// ShelSnow and ShelSlep, can tell them apart.
class ShelterBubbles : public UnitMapFixture {
 protected:
  void SetUp() override {
    UnitMapFixture::SetUp();
    item_res.types[T_THEATER].item_class = 6;  // the theater serves as a shelter here
    TableImage types("TARGET:C:1,NAME:C:16,PICTURE:C:32,TEXT:C:8\nA,TB-A-TIRED,TBATIRED,TIRED\n");
    thought_bubble_res.load(types.table, 3);
    TableImage table(std::string(ADVICE_FIELDS) +
                     "ANIMAL,ShelRain,2,TB-A-TIRED,rain,,1,,\n"
                     "ANIMAL,ShelSnow,2,TB-A-TIRED,snow,,1,,\n"
                     "ANIMAL,ShelSlep,2,TB-A-TIRED,sleep,,1,,\n");
    advice_res.load(table.table);
    saved_tick = app.tick_count;
    saved_clock = app.game_time_ms;
  }
  void TearDown() override {
    app.tick_count = saved_tick;
    app.game_time_ms = saved_clock;
    zoo->environment.weather[0].flags = zoo->environment.weather[1].flags = 0;
    bubble_array.clear();
    // clear() empties the array without going through the units, so their ids are zeroed by hand
    // before the base fixture takes the units down.
    for (auto& u : units) u->bubble_id = 0;
    advice_res.release();
    thought_bubble_res.release();
    UnitMapFixture::TearDown();
  }
  std::int32_t saved_tick = 0;
  std::uint32_t saved_clock = 0;
};

// Argument -1 makes the weather decide: rain shows advice 1, snow 2, dry weather none. Argument -2
// shows the sleep advice 3 even while it rains, and 5 shows none.
TEST_F(ShelterBubbles, AnAnimalInsideSaysWhyItShelters) {
  UnitAnimal& a = add<UnitAnimal>(3, 3, 1);
  a.inside_item = item_array.create(zoo->id, T_THEATER, 0, 8, 8);
  a.task.code = 28;  // UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER
  const auto shown = [&](std::int32_t argument, bool rain, bool snow) -> std::int16_t {
    a.task.argument = argument;
    zoo->environment.weather[0].flags = rain ? WeatherSlot::RUNNING : 0;
    zoo->environment.weather[1].flags = snow ? WeatherSlot::RUNNING : 0;
    app.tick_count = a.id % 16;
    app.game_time_ms = 1000000;
    // The clock restarts from 0 for each call, so the 1000000 ms of game time always outlast the
    // wait.
    a.bubble_clock = 0;
    a.post_process();
    const std::int16_t advice = a.bubble_id != 0 ? a.bubble_advice : 0;
    a.remove_bubble();
    return advice;
  };
  EXPECT_EQ(shown(-1, false, false), 0) << "dry weather";
  EXPECT_EQ(shown(-1, true, false), 1);
  EXPECT_EQ(shown(-1, false, true), 2);
  EXPECT_EQ(shown(-2, true, false), 3);
  EXPECT_EQ(shown(5, true, false), 0);
}

}  // namespace
