/*
 * Checks how sound_man hands out voices and channels, chooses sounds for actors and places the
 * listener. The fixture loads a small sound table into sound_res before sound_man.init(), and sets
 * the app running with an effects volume of 70, on which the expected gains rest. ActorHooks
 * answers sound_man's questions about actors and the camera from fields the tests fill in. Voices
 * are numbered from 1, and 0 means that no voice was given or found.
 */
#include "engine/sound/sound_man.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/app/config.h"
#include "engine/core/util.h"
#include "engine/sound/sound_env.h"
#include "engine/sound/sound_res.h"
#include "tests/engine/sound/fake_sound.h"
#include "tests/engine/sound/sound_table_fixture.h"

namespace {

using platform::AudioParam;

// An actor is known here just by having an entry in `facts`; changing the entry changes what
// sound_man learns on its next call. The camera is reported as absent until has_view is set.
class ActorHooks : public NamedGroupsHooks {
 public:
  std::map<const Actor*, ActorSoundFacts> facts;
  CameraState camera;
  float eye_height = 0;
  bool has_view = false;

  bool actor_facts(const Actor* actor, ActorSoundFacts& out) override {
    auto it = facts.find(actor);
    if (it == facts.end()) return false;
    out = it->second;
    return true;
  }
  bool is_unit_actor(const Actor* actor) override { return facts.count(actor) != 0; }
  char unit_sex(const Actor*) override { return 'M'; }
  bool actor_centre(const Actor*, platform::Vector& out) override {
    // The same centre for any actor; the sleeping-animal test looks for its z of 30 on the source.
    out = {10, 20, 30};
    return true;
  }
  bool zoo_camera(CameraState& state, float& height) override {
    state = camera;
    height = eye_height;
    return has_view;
  }
};

// Actor pointers serve as map keys here, so the address of a local int is enough to make one. It
// must not be read through, and the int has to outlive its use.
const Actor* actor_at(int& place) { return reinterpret_cast<const Actor*>(&place); }

class SoundManTest : public FakeSoundTest {
 protected:
  void SetUp() override {
    FakeSoundTest::SetUp();
    set_sound_game_hooks(&hooks);
    app.running = 1;
    app.quit_requested = 0;
    app.real_time_ms = 100000;
    config.sound_volume = 70;
    SoundRow sleeping = anim_row("ANIMAL", "", "ELEPHANT", "SLEEPING");
    SoundRow eating = anim_row("ANIMAL", "", "ELEPHANT", "EAT");
    // The window within the action, in its own time, during which this row sounds.
    eating.start = "100";
    eating.end = "300";
    SoundRow rain = row("ENVIR", "E_RAIN1");
    rain.looping = "Y";
    rain.volume = "0.5";
    for (const SoundRow& r :
         {row("INTERFAC", "I_BUTPOP"), row("INTERFAC", "I_SELL"), rain, row("ITEM", "A_TOURTR"), sleeping,
          eating, row("ANIMAL", "ELEPHANT1"), row("ANIMAL", "ELEPHANS2")})
      set.records.push_back(sound_record(r));
    ASSERT_TRUE(sound_res.load_rows(set.rows()));
    sound_man.init();
  }
  void TearDown() override {
    sound_man.release();
    sound_res.release();
    set_sound_game_hooks(nullptr);
    FakeSoundTest::TearDown();
  }
  // Facts for an adult elephant that match the table by group 13 and action: 8 meets the SLEEPING
  // row, 20 the EAT row, and 0 is the idle state.
  ActorSoundFacts elephant(std::int32_t action) {
    ActorSoundFacts f;
    f.owner = ActorSoundFacts::Owner::unit;
    f.has_animation_set = true;
    f.action_index = 1;
    f.group = 13;
    f.action = action;
    f.action_duration = 1000;
    f.is_animal = true;
    f.adult = true;
    std::strcpy(f.species_code, "ELEPHANT");
    return f;
  }

  ActorHooks hooks;
  SoundRowSet set;
};

TEST_F(SoundManTest, PlayTakesEveryVoiceOnceThenDrops) {
  ASSERT_EQ(sound_man.voice_count, SoundMan::MAX_VOICES);
  // One sound may hold many voices at once. The calls fill voices 1 to 26 in order, and the 27th
  // gets none.
  for (int n = 1; n <= 26; ++n) EXPECT_EQ(sound_man.play("i_butpop", nullptr), n);
  EXPECT_EQ(sound_man.play("I_BUTPOP", nullptr), 0);
  EXPECT_EQ(sound_man.play("NOSUCH", nullptr), 0);
  SoundSource* first = sound_man.voice(1).source;
  // Without an actor the sound is placed relative to the listener.
  EXPECT_EQ(first->relative, 1);
  EXPECT_FLOAT_EQ(first->gain, 0.7f);
  EXPECT_FLOAT_EQ(first->rolloff_factor, 10.0f);
  al.finish(first->id);  // a one-shot ends; the upkeep frees its voice
  sound_man.update_listener();
  EXPECT_EQ(sound_man.play("I_SELL", nullptr), 1);
}

TEST_F(SoundManTest, ClosedDeviceMeansSilence) {
  sound_device.close();
  // The voices were set up before the device closed, so these calls must notice the closing by
  // themselves.
  EXPECT_EQ(sound_man.play("I_BUTPOP", nullptr), 0);
  EXPECT_EQ(sound_man.play_channel(1, "E_RAIN1"), 0);
  sound_man.update_listener();
}

TEST_F(SoundManTest, HighCameraKeepsTheListenerWithin2400Units) {
  hooks.has_view = true;
  hooks.camera.pitch = std::numbers::pi_v<float> / 4;
  hooks.camera.focus = {1000, 1000, 0};
  for (float height : {5000.0f, 2000.0f}) {
    hooks.eye_height = height;
    hooks.camera.distance = height / std::sin(hooks.camera.pitch);
    sound_man.update_listener();
    const platform::Vector& p = sound_device.listener()->position;
    const float d = std::hypot(p.x - 1000, p.y - 1000, p.z);
    // The cap is on the height, not the distance. At 45 degrees a height of 2400 is 2400 / 0.7071
    // = 3394.1 from the focus. A height of 2000 stays as it is, at about 2828.4.
    EXPECT_NEAR(d, height > 2400 ? 3394.1f : hooks.camera.distance, 0.5f) << height;
  }
}

TEST_F(SoundManTest, ChannelsLoopAtHalfTheRowVolume) {
  EXPECT_EQ(sound_man.play_channel(1, "E_RAIN1"), 1);
  SoundSource* s = sound_man.channel_sources[0];
  EXPECT_EQ(s->looping, 1);
  // Effects volume 70 times row volume 0.5, as a fraction, then halved for a channel: 0.175.
  EXPECT_FLOAT_EQ(s->gain, 70 * 0.5f * 0.01f * 0.5f);
  EXPECT_EQ(sound_man.play_channel(4, "E_RAIN1"), 0);
  // play_channel() counts from 1, with channel 1 on channel_sources[0]; passing 0 here empties
  // that source too.
  sound_man.stop_channel(0);
  EXPECT_EQ(s->queued_count(), 0);
}

TEST_F(SoundManTest, StopKindsChooseBoundOrFreeVoices) {
  int place = 0;
  const Actor* elephant_actor = actor_at(place);
  hooks.facts[elephant_actor] = elephant(8);
  sound_man.update_unit_voice(elephant_actor);
  const std::int16_t unit = sound_man.find_unit_voice(elephant_actor);
  ASSERT_NE(unit, 0);
  const std::int16_t button = sound_man.play("I_BUTPOP", nullptr);
  // Kind 2 stops voices without an actor and leaves the elephant's running; kind 3 below does the
  // opposite.
  sound_man.stop(2);
  EXPECT_EQ(sound_man.voice(button).source->queued_count(), 0);
  EXPECT_EQ(sound_man.find_unit_voice(elephant_actor), unit);
  // The freed voice is the one taken again, so `button` still names the right source.
  sound_man.play("I_BUTPOP", nullptr);
  sound_man.stop(3);
  EXPECT_EQ(sound_man.find_unit_voice(elephant_actor), 0);
  EXPECT_EQ(sound_man.voice(button).source->queued_count(), 1);
}

TEST_F(SoundManTest, SleepingAnimalPlaysAtFourTenthsOfTheEffectsVolume) {
  int place = 0;
  const Actor* a = actor_at(place);
  hooks.facts[a] = elephant(8);
  sound_man.update_unit_voice(a);
  SoundSource* s = sound_man.voice(sound_man.find_unit_voice(a)).source;
  // 70 percent times 0.4 gives 0.28.
  EXPECT_FLOAT_EQ(s->gain, 70 * 0.4f * 0.01f);
  EXPECT_EQ(s->relative, 0);
  EXPECT_FLOAT_EQ(s->position.z, 30);
}

TEST_F(SoundManTest, UnitSoundLastsWhileTheActionTimeIsInItsWindow) {
  int place = 0;
  const Actor* a = actor_at(place);
  ActorSoundFacts f = elephant(20);
  // The clock wraps at the action's duration of 1000, giving 50, 150, 250 and 350. With a window
  // of 100 to 300 the voice is absent, starts, continues, and is given up again.
  for (std::uint32_t clock : {1050u, 1150u, 2250u, 2350u}) {
    f.actor_clock = clock;
    hooks.facts[a] = f;
    sound_man.update_unit_voice(a);
    const bool inside = (clock % 1000) >= 100 && (clock % 1000) <= 300;
    EXPECT_EQ(sound_man.find_unit_voice(a) != 0, inside) << clock;
  }
  app.running = 0;  // paused: no unit sounds
  EXPECT_EQ(sound_man.actor_sound_id(a), 0);
}

TEST_F(SoundManTest, TrainsSoundOnlyWhileTheirSystemRuns) {
  int place = 0;
  const Actor* a = actor_at(place);
  ActorSoundFacts train;
  train.owner = ActorSoundFacts::Owner::train;
  hooks.facts[a] = train;
  // No animation facts are filled in: being a train is enough to select this sound.
  EXPECT_EQ(sound_man.actor_sound_id(a), sound_res.find("A_TOURTR"));
  hooks.facts[a].train_stopped = true;
  EXPECT_EQ(sound_man.actor_sound_id(a), 0);
}

TEST_F(SoundManTest, IdleAnimalCallNeedsTwoPasses) {
  int place = 0;
  const Actor* a = actor_at(place);
  hooks.facts[a] = elephant(0);
  // The first pass only sets the time of the next call; no voice is taken yet.
  EXPECT_EQ(sound_man.actor_sound_id(a), 0);
  ASSERT_NE(sound_man.next_idle_call, 0u);
  EXPECT_EQ(sound_man.free_voice(), 1);
  app.real_time_ms = sound_man.next_idle_call + 1;
  util.set_seed(0);  // the call's digit: ELEPHANT1 is in the table
  // A digit may lead to an id that is not in the table, so up to eight tries are made. Each puts
  // the due time back into the past, since a pass may move it on.
  for (int i = 0; i < 8 && sound_man.free_voice() == 1; ++i) {
    sound_man.next_idle_call = app.real_time_ms - 1;
    sound_man.actor_sound_id(a);
  }
  EXPECT_NE(sound_man.free_voice(), 1);  // a free-standing call started
  // The call is not bound to the animal, so a search by actor will not find it.
  EXPECT_EQ(sound_man.voice(1).actor, nullptr);
}

}  // namespace
