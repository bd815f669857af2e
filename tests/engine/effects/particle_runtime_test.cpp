// Particle runtime: emission counts and rates, bursts and restarts, events
// with fades and event timers, attach modes, sharing, and what the drawing
// writes into the particle plane. Every run uses a seeded `util`.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_quad_vertex.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/view3d.h"

namespace {

// Seconds per frame, about 30 frames a second; it equals 33 whole milliseconds, so the game clock
// and the step stay equal.
constexpr float FRAME = 0.033f;

std::string system_of(const std::string& lines) {
  return "ParticleSystem \"Test\" 1.00 {\n EventSequence \"'Seq'\" {\n" + lines + "\n }\n}\n";
}

// Seeds the random numbers and zeroes both clocks before each test, so births and times repeat
// from run to run.
class ParticleRuntime : public ::testing::Test {
 protected:
  ParticleRuntime() {
    util.set_seed(12345);
    app.game_time_ms = 0;
    app.real_time_ms = 0;
    // The default camera sits 100 units behind the origin on -x, looking
    // along +x: its x axis is world -y, its y axis world -z.
    view.init();
    // The last two numbers are the last pixel, not the size: the view is 640 by 480.
    view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
    CameraState state;
    state.distance = 100;
    view.set_camera_state(state);
  }

  // Compiles before enabling the emitter. The attach mode is left alone, so a test that needs one
  // sets it after this call. A failed ASSERT leaves only this function, and the test goes on.
  void load(const std::string& script) {
    emitter.init();
    ASSERT_TRUE(emitter.compile(script.c_str())) << ParticleEmitter::result_text();
    emitter.enable();
  }
  // One frame of game time.
  void frame(float dt = FRAME, bool draw = false) {
    // Time reaches the emitter twice, as dt in seconds and through the game clock in milliseconds,
    // and the two must advance together. Without a view the particles move but nothing is written
    // to the plane.
    app.game_time_ms += std::uint32_t(std::lround(dt * 1000));
    emitter.update(dt, draw ? &view : nullptr);
  }
  // Slots are numbered from 1 and a free one yields null, so this finds the live particle in the
  // lowest slot, or null when there is none or the sequence has no run state.
  Particle* first_particle(std::int32_t sequence = 1) {
    ParticleSequenceState* state = emitter.run_state(sequence);
    for (std::int32_t i = 1; state != nullptr && i <= state->slot_count(); ++i)
      if (Particle* p = state->live(i)) return p;
    return nullptr;
  }
  // Vertices are counted from 0 across the plane, four to a quad.
  ParticleQuadVertex vertex(std::int32_t i) {
    std::uint32_t stride = 0;
    return read_quad_vertex(emitter.get_plane()->get_vertices(&stride), i);
  }

  View3D view;
  ParticleEmitter emitter;
};

TEST_F(ParticleRuntime, BurstEmitsItsLimitThenFinishesAndARestartEmitsItAgain) {
  // In one frame the rate would give 1000 * 0.033 = 33 particles, so the limit of 20 is what stops
  // the burst. With a lifetime of 0.5 they are gone after about 16 of the 60 frames.
  load(system_of("LIFETIME = 0.5\nEMITRATE = 1000\nNUMPARTICLES = 20\nLOOP = 1"));
  std::int32_t most = 0;
  for (int f = 0; f < 60; ++f) {
    frame();
    most = std::max(most, emitter.particle_count());
  }
  // All 20 were born in the first frame and none after: all died by now.
  EXPECT_EQ(most, 20);
  EXPECT_EQ(emitter.particle_count(), 0);
  EXPECT_EQ(emitter.run_state(1)->emitted, 20);
  EXPECT_EQ(emitter.run_state(1)->finished, 1);

  // A finished burst stays finished until start is called, which lets it emit its full limit anew.
  emitter.start();
  frame();
  EXPECT_EQ(emitter.particle_count(), 20);
  for (int f = 0; f < 60; ++f) frame();
  EXPECT_EQ(emitter.particle_count(), 0);
}

TEST_F(ParticleRuntime, NoLimitEmitsNothing) {
  // Without NUMPARTICLES the limit is 0, which means none rather than unlimited, however high the
  // rate.
  load(system_of("LIFETIME = 5\nEMITRATE = 1000"));
  for (int f = 0; f < 10; ++f) frame();
  EXPECT_EQ(emitter.particle_count(), 0);
}

TEST_F(ParticleRuntime, HalfAParticleASecondComesAboutEveryTwoSeconds) {
  // The lifetime outlasts the 13 seconds of the run, so the count changes only by births.
  load(system_of("LIFETIME = 100\nEMITRATE = 0.5\nNUMPARTICLES = 100"));
  std::vector<int> birth_frames;
  std::int32_t last = 0;
  for (int f = 1; f <= 400; ++f) {
    frame();
    if (emitter.particle_count() != last) birth_frames.push_back(f);
    last = emitter.particle_count();
  }
  // 400 frames of 0.0165 add up to 6.6 particles, hence six births.
  ASSERT_EQ(birth_frames.size(), 6u);
  // The carry converts only when more than 1: 61 frames of 0.0165 each.
  EXPECT_EQ(birth_frames[0], 61);
  // What exceeds 1 is carried over, so gaps vary by a frame: 61 frames make 1.0065, 122 make
  // 2.013, and 182 already make 3.003, a gap of 60.
  for (std::size_t i = 1; i < birth_frames.size(); ++i) {
    const int gap = birth_frames[i] - birth_frames[i - 1];
    EXPECT_GE(gap, 60);
    EXPECT_LE(gap, 62);
  }
}

TEST_F(ParticleRuntime, EventTimerRepeatsTheEventsBetweenItsValueAndItsTime) {
  load(
      system_of("LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 1\n"
                "INITIAL SIZE = 1\nAT 0.5 SIZE = 2\nAT 1 SIZE = 3\nAT 2 EVENTTIMER = 0.5"));
  std::vector<float> rises;  // game times at which the size became 3
  float previous = 0.0f;
  float t = 0.0f;
  for (int f = 0; f < 300; ++f) {
    frame(0.01f);
    t += 0.01f;
    const float size = first_particle()->size;
    // Counts only the change to 3; the size stays there for a second, and each of those frames
    // would otherwise count.
    if (size == 3.0f && previous != 3.0f) rises.push_back(t);
    previous = size;
  }
  ASSERT_GE(rises.size(), 2u);
  EXPECT_NEAR(rises[0], 1.0f, 0.02f);
  for (std::size_t i = 1; i < rises.size(); ++i) EXPECT_NEAR(rises[i] - rises[i - 1], 1.5f, 0.02f);
}

TEST_F(ParticleRuntime, EventTimersThatJumpBackAtOnceDoNotHangAStep) {
  // The first timer jumps to its own time; the other two send the age from 1 to 2 and back to 1
  // without any time passing. Following such jumps until none is left would not end, so one step
  // must limit them.
  const char* const scripts[] = {
      "LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 5\nAT 0 EVENTTIMER = 0",
      "LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 5\nAT 1 EVENTTIMER = 2\nAT 2 EVENTTIMER = 1",
  };
  for (const char* script : scripts) {
    load(system_of(script));
    for (int f = 0; f < 100; ++f) frame();
    EXPECT_EQ(emitter.particle_count(), 5) << script;
    // The emitter is used again for the next script, whose load calls init.
    emitter.release();
  }
}

TEST_F(ParticleRuntime, EventsAtTimeZeroApplyAtBirthEvenWithLifetimeZero) {
  load(system_of("LIFETIME = 0\nEMITRATE = 30\nNUMPARTICLES = 10\nAT 0 SIZE = 7\nINITIAL COLORRED = 9"));
  frame(0.1f);
  // Born with lifetime 0 in this frame: events applied, death at the next step.
  Particle* p = first_particle();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->size, 7.0f);
  EXPECT_EQ(p->colour[0], 9);
  const std::int32_t born = emitter.particle_count();
  // Stopped first, so that new births in the next frame cannot hide the deaths.
  emitter.stop();
  frame(0.1f);
  EXPECT_EQ(emitter.particle_count(), 0) << born;
}

TEST_F(ParticleRuntime, FadeMovesAPropertyTowardTheLaterValue) {
  load(
      system_of("LIFETIME = 10\nEMITRATE = 1000\nNUMPARTICLES = 1\n"
                "INITIAL COLORALPHA = 200\nFADE SO AT 2 COLORALPHA = 0\nINITIAL VELOCITYZ = 0\nFADE SO AT 1 "
                "VELOCITYZ = 10"));
  // A very short first frame, so that the rates are read right after birth. Each is the difference
  // over the time between the events: (0 - 200) / 2 = -100 and (10 - 0) / 1 = 10.
  frame(0.001f);
  Particle* p = first_particle();
  EXPECT_FLOAT_EQ(p->colour_rates[3], -100.0f);
  EXPECT_FLOAT_EQ(p->velocity_rate.z, 10.0f);
  for (int f = 0; f < 100; ++f) frame(0.01f);
  // About one second has passed, half of the alpha fade. The tolerance allows for the steps and
  // for a channel of whole numbers.
  EXPECT_NEAR(p->colour[3], 100, 2);
  EXPECT_NEAR(p->velocity.z, 10.0f, 0.2f);
}

TEST_F(ParticleRuntime, StoppedParticlesDieOut) {
  load(system_of("LIFETIME = 1\nEMITRATE = 100\nNUMPARTICLES = 50"));
  // 20 frames are 0.66 seconds, less than the lifetime, so none has died of age yet. The 40 frames
  // after the stop are 1.32 seconds, enough for the youngest to die.
  for (int f = 0; f < 20; ++f) frame();
  const std::int32_t alive = emitter.particle_count();
  EXPECT_GT(alive, 0);
  emitter.stop();
  std::int32_t previous = alive;
  for (int f = 0; f < 40; ++f) {
    frame();
    EXPECT_LE(emitter.particle_count(), previous);
    previous = emitter.particle_count();
  }
  EXPECT_EQ(previous, 0);
}

TEST_F(ParticleRuntime, AFailedScriptUpdatesToAnEmptyPlane) {
  emitter.init();
  EXPECT_FALSE(emitter.compile("ParticleSystem"));
  // A failed compile leaves no sequences, but the emitter can still be enabled, updated and drawn;
  // the plane must then come out empty.
  emitter.enable();
  frame(FRAME, true);
  EXPECT_EQ(emitter.particle_count(), 0);
  EXPECT_EQ(emitter.get_plane()->vertex_count, 0);
  EXPECT_EQ(emitter.get_plane()->material_count, 0);
}

TEST_F(ParticleRuntime, TrailingParticlesTakeATenthOfAUnitOfTheMotion) {
  load(system_of("LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 3"));
  emitter.attach_mode = ParticleEmitter::ATTACH_TRAIL;
  emitter.set_position({0, 0, 0});
  emitter.set_position({0, 0, 0});
  frame();
  std::vector<Vector> before;
  for (std::int32_t i = 1; i <= 3; ++i) before.push_back(emitter.run_state(1)->live(i)->offset);
  emitter.set_position({3, 0, 0});
  frame();
  for (std::int32_t i = 1; i <= 3; ++i) {
    const Vector& now = emitter.run_state(1)->live(i)->offset;
    // The emitter moves 3 units along +x, yet each offset shifts by only 0.1, and against the
    // motion. The script sets no SPAWNDIR, so no velocity of the particles' own adds to it.
    EXPECT_NEAR(now.x - before[std::size_t(i - 1)].x, -0.1f, 1e-5f);
  }
}

TEST_F(ParticleRuntime, WorldParticlesMoveByTheirVelocity) {
  load(system_of("LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 1\nSPAWNDIR = XYZ(0, 0, 10)"));
  emitter.attach_mode = ParticleEmitter::ATTACH_WORLD;
  emitter.set_position({5, 6, 7});
  frame(0.1f);
  frame(0.1f);  // the first step also takes the birth's head start
  const Particle* p = first_particle();
  const float z = p->position.z;
  frame(0.1f);
  EXPECT_FLOAT_EQ(p->position.x, 5.0f);
  // Velocity 10 for 0.1 seconds is 1 unit. In world mode x stays at the 5 where the particle was
  // born.
  EXPECT_NEAR(p->position.z - z, 1.0f, 1e-4f);
}

TEST_F(ParticleRuntime, TextureFrameTwoOfFourTakesTheThirdQuarter) {
  load(
      system_of("LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 1\nTEXTURENUMBER = 4\nTEXTUREPERIOD = 100"));
  frame();
  // The frame is set by hand, and the long period keeps it from advancing before the draw. Frames
  // count from 0, so frame 2 of 4 covers u from 2/4 to 3/4, with corners 0 and 1 on the left edge.
  first_particle()->frame = 2;
  frame(FRAME, true);
  ASSERT_EQ(emitter.get_plane()->vertex_count, 4);
  EXPECT_FLOAT_EQ(vertex(0).u, 0.5f);
  EXPECT_FLOAT_EQ(vertex(1).u, 0.5f);
  EXPECT_FLOAT_EQ(vertex(2).u, 0.75f);
  EXPECT_FLOAT_EQ(vertex(3).u, 0.75f);
  EXPECT_EQ(vertex(1).v, 1.0f);
}

// The camera looks along +x, so the first particle's velocity lies on its line of sight and gives
// the quad no direction across the screen; the second crosses the view and is drawn.
TEST_F(ParticleRuntime, AParticleMovingStraightAtTheCameraGetsNoQuad) {
  load(
      "ParticleSystem \"T\" 1.00 {\n"
      " EventSequence \"'Head on'\" { LIFETIME = 100 EMITRATE = 1000 NUMPARTICLES = 1\n"
      "   SPAWNDIR = XYZ(-10, 0, 0) FOLLOWCAMERA = 3 }\n"
      " EventSequence \"'Across'\" { LIFETIME = 100 EMITRATE = 1000 NUMPARTICLES = 1\n"
      "   SPAWNDIR = XYZ(0, 10, 0) FOLLOWCAMERA = 3 }\n"
      "}\n");
  frame(FRAME, true);
  const Plane& plane = *emitter.get_plane();
  EXPECT_EQ(emitter.particle_count(), 2);
  // Both sequences get a material, even the one without a quad. The element count is in triangles,
  // two for the one quad.
  EXPECT_EQ(plane.material_count, 2);
  EXPECT_EQ(plane.vertex_count, 4);
  EXPECT_EQ(plane.element_count, 2);
}

TEST_F(ParticleRuntime, AFacingQuadSpansItsSizeAlongTheCameraAxes) {
  load(system_of("LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 1\nFOLLOWCAMERA = 1\nINITIAL SIZE = 10"));
  emitter.attach_mode = ParticleEmitter::ATTACH_WORLD;
  frame(FRAME, true);
  ASSERT_EQ(emitter.get_plane()->vertex_count, 4);
  const ParticleQuadVertex a = vertex(0), d = vertex(3);
  // Camera x is world -y and camera y is world -z: corner 0 is -R - U.
  EXPECT_NEAR(d.y - a.y, -10.0f, 1e-4f);
  EXPECT_NEAR(d.z - a.z, -10.0f, 1e-4f);
  EXPECT_NEAR(d.x - a.x, 0.0f, 1e-4f);
  const std::uint16_t* t = emitter.get_plane()->elements.data();
  // Two triangles that share the edge from corner 1 to corner 2.
  EXPECT_EQ(std::vector<std::uint16_t>(t, t + 6), (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3}));
  const Material& m = emitter.get_plane()->materials[0];
  EXPECT_EQ(m.alpha_mode, 2u);
  EXPECT_EQ(mode_value(m.stage_mode), 0x10000);
  EXPECT_EQ(mode_value(m.blend_mode), 0x20011);  // no texture: the vertex colour and alpha alone
}

TEST_F(ParticleRuntime, UprightOrientationLeavesModeZeroQuadsUnturned) {
  load(system_of(
      "LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 1\nORIENTATION = XYZ(0, 0, -1)\nINITIAL SIZE = 2"));
  emitter.attach_mode = ParticleEmitter::ATTACH_WORLD;
  frame(FRAME, true);
  const Vector at = first_particle()->position;
  // Without FOLLOWCAMERA the quad ignores the camera: it lies flat in the world's xy plane, and
  // corner 0 is half of size 2 away on each axis.
  EXPECT_FLOAT_EQ(vertex(0).x - at.x, -1.0f);
  EXPECT_FLOAT_EQ(vertex(0).y - at.y, 1.0f);
  EXPECT_FLOAT_EQ(vertex(0).z - at.z, 0.0f);
}

TEST_F(ParticleRuntime, ModelParticlesFaceTheirOrientation) {
  load(system_of("LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 1\nISSMO = 1\nORIENTATION = XYZ(1, 1, 0)"));
  frame();
  const Particle* p = first_particle();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->actor, nullptr);
  // The heading comes from the x and y of the orientation: (1, 1) is an eighth of a turn, pi / 4.
  EXPECT_NEAR(p->actor->angles[0], std::numbers::pi_v<float> / 4, 1e-5f);
  EXPECT_EQ(p->actor->angles[1], 0.0f);
  EXPECT_EQ(p->actor->translucent, 0) << "a bare actor has no plane to turn translucent";
  emitter.release();  // deletes the particle's actor (checked by the sanitizers)
}

TEST_F(ParticleRuntime, ANoLongerLendingEmitterHandsItsSequencesToABorrower) {
  // Only this emitter compiles a script; the two others get their sequences by sharing alone.
  load(system_of("LIFETIME = 100\nEMITRATE = 1000\nNUMPARTICLES = 4"));
  ParticleEmitter first, second;
  first.share_sequences(emitter);
  second.share_sequences(first);  // borrows from the lender, not from `first`
  EXPECT_EQ(emitter.share_count, 2);
  EXPECT_EQ(second.sequence_source, &emitter);
  ParticleSequence* shared = emitter.sequence(1);
  // The lender goes first. Ownership passes to the first borrower, the other is pointed at it and
  // counted there, and the sequences stay at the same address.
  emitter.release();
  EXPECT_EQ(first.owns_sequences, 1);
  EXPECT_EQ(first.share_count, 1);
  EXPECT_EQ(second.sequence_source, &first);
  EXPECT_EQ(second.sequence(1), shared);
  second.enable();
  second.update(FRAME, nullptr);
  // The borrower keeps particles of its own and still emits after the original lender is gone.
  EXPECT_EQ(second.particle_count(), 4);
  second.release();
  EXPECT_EQ(first.share_count, 0);
}

}  // namespace
