/*
 * Checks the sound device with its sources, buffers and listener against what the fake backend
 * records. Sources and buffers come from the device, which finds buffers by their backend id.
 * Buffers are queued on sources and count their queue entries; one marked for auto-release is
 * freed when it leaves its last queue. Further tests cover the listener placed from a camera, the
 * checks on wave data, and closing the device with buffers still queued.
 */
#include "engine/sound/sound_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/engine/sound/fake_sound.h"
#include "tests/support/temp_root.h"
#include "tests/support/wave_image.h"

namespace {

using platform::AudioParam;
using SoundDeviceTest = FakeSoundTest;

TEST_F(SoundDeviceTest, OpenSetsUpListenerAndDistanceModel) {
  ASSERT_TRUE(sound_device.is_open());
  EXPECT_EQ(al.distance_model, platform::DistanceModel::inverse_clamped);
  // A factor of 0 switches the Doppler effect off, whatever the velocity.
  EXPECT_EQ(al.doppler_factor, 0.0f);
  EXPECT_EQ(al.doppler_velocity, 343.0f);
  // Three floats for the facing direction, then three for up: the listener faces +x with +z
  // upwards.
  EXPECT_EQ(al.listener[AudioParam::orientation], (std::vector<float>{1, 0, 0, 0, 0, 1}));
}

// The fixture is not used here because start_ok must be false before open(). A backend that did
// not start must not be stopped either, so `stops` stays 0.
TEST(SoundDeviceFailedOpen, EveryOperationDoesNothing) {
  platform::FakeAudioBackend al;
  al.start_ok = false;
  platform::set_audio_backend(&al);
  sound_device.open();
  EXPECT_FALSE(sound_device.is_open());
  EXPECT_EQ(sound_device.get_source(), nullptr);
  EXPECT_EQ(sound_device.get_buffer(), nullptr);
  sound_device.close();
  EXPECT_EQ(al.stops, 0);
  platform::set_audio_backend(nullptr);
}

TEST_F(SoundDeviceTest, RegistryStaysSortedAndGrowsInStepsOf32) {
  std::vector<SoundBuffer*> made;
  for (int i = 0; i < 33; ++i) made.push_back(sound_device.get_buffer());
  // The 33rd buffer no longer fits in 32 places, so the registry grows to 64. After two releases
  // 31 remain and it shrinks back to 32.
  EXPECT_EQ(sound_device.buffer_capacity(), 64);
  for (SoundBuffer* b : made) EXPECT_EQ(sound_device.find_buffer(b->id), b);
  EXPECT_EQ(sound_device.find_buffer(99999), nullptr);
  sound_device.release_buffer(made[0]);
  sound_device.release_buffer(made[1]);
  EXPECT_EQ(sound_device.buffer_capacity(), 32);
  EXPECT_EQ(sound_device.buffer_count(), 31);
}

TEST_F(SoundDeviceTest, PcmFormatFollowsChannelsAndBits) {
  SoundBuffer* b = sound_device.get_buffer();
  const char pcm[4] = {};
  struct Case {
    int channels, bits;
    std::uint32_t format;
  };
  // The last two cases have no format of their own, three channels and 12 bits, and fall back to
  // the one for 16-bit stereo.
  for (Case c : {Case{2, 8, 0x1102}, Case{1, 8, 0x1100}, Case{1, 16, 0x1101}, Case{2, 16, 0x1103},
                 Case{3, 16, 0x1103}, Case{1, 12, 0x1103}}) {
    b->set_pcm(pcm, 4, c.channels, 22050, c.bits);
    EXPECT_EQ(b->format, c.format) << c.channels << " channels, " << c.bits << " bits";
  }
  EXPECT_EQ(b->loaded, 1);
  EXPECT_EQ(al.buffers[b->id].size, 4u);
}

TEST_F(SoundDeviceTest, MutedSourceSendsZeroGainUntilUnmuted) {
  SoundSource* s = sound_device.get_source();
  s->set_muted(1);
  // While muted, the new gain is stored but the backend keeps getting 0; unmuting sends the stored
  // 0.7.
  s->set_gain(0.7f);
  EXPECT_EQ(al_source(s).floats[AudioParam::gain], 0.0f);
  s->set_muted(0);
  EXPECT_FLOAT_EQ(al_source(s).floats[AudioParam::gain], 0.7f);
  EXPECT_NEAR(al_source(s).floats[AudioParam::cone_inner_angle], 360.0f, 1e-3f);
}

TEST_F(SoundDeviceTest, UnqueuesInBatchesOf128) {
  SoundSource* s = sound_device.get_source();
  for (int i = 0; i < 300; ++i) {
    SoundBuffer* b = sound_device.get_buffer();
    b->set_auto_release(1);
    s->queue_buffer(b);
  }
  // OpenAL counts queued buffers as processed, and so lets them be unqueued, once a playing source
  // is stopped. On a source that never played they would stay pending.
  s->play();
  s->stop();
  s->unqueue_buffers(300);
  // 300 splits into 128 + 128 + 44.
  EXPECT_EQ(al.unqueue_batches, (std::vector<int>{128, 128, 44}));
  EXPECT_EQ(sound_device.buffer_count(), 0);
  EXPECT_EQ(al.buffers.size(), 0u);
}

TEST_F(SoundDeviceTest, SharedBufferIsReleasedAfterItsLastUnqueueOnlyWhenAutoRelease) {
  for (std::uint8_t auto_release : {0, 1}) {
    SoundSource* a = sound_device.get_source();
    SoundSource* b = sound_device.get_source();
    SoundBuffer* buffer = sound_device.get_buffer();
    buffer->set_auto_release(auto_release);
    a->queue_buffer(buffer);
    b->queue_buffer(buffer);
    // The id is saved because `buffer` may no longer exist after the second reset; the lookup by
    // id then compares against null without touching it.
    const std::uint32_t id = buffer->id;
    a->reset();
    EXPECT_EQ(sound_device.find_buffer(id), buffer);
    // Queued on two sources, the count was 2, and resetting one of them takes off one entry.
    EXPECT_EQ(buffer->queue_count, 1);
    b->reset();
    EXPECT_EQ(sound_device.find_buffer(id) == nullptr, auto_release == 1);
    sound_device.release_source(a);
    sound_device.release_source(b);
  }
}

TEST_F(SoundDeviceTest, ResetOfAnInitialSourceTakesItsQueueOff) {
  // This source never plays, so its buffers are not processed in OpenAL's sense; reset() must
  // clear the queue all the same.
  SoundSource* s = sound_device.get_source();
  s->queue_buffer(sound_device.get_buffer());
  s->queue_buffer(sound_device.get_buffer());
  s->reset();
  EXPECT_EQ(s->queued_count(), 0);
}

TEST_F(SoundDeviceTest, ListenerFollowsTheCamera) {
  SoundListener* l = sound_device.listener();
  CameraState level;
  level.focus = {100, 200, 0};
  level.distance = 50;
  l->set_from_camera(level);
  EXPECT_FLOAT_EQ(l->at.x, 1);
  EXPECT_FLOAT_EQ(l->up.z, 1);
  // Facing +x without pitch, the camera stands its distance of 50 behind the focus: 100 - 50.
  EXPECT_FLOAT_EQ(l->position.x, 50);
  EXPECT_FLOAT_EQ(l->position.y, 200);

  CameraState steep;
  steep.pitch = std::numbers::pi_v<float> / 4;
  steep.heading = std::numbers::pi_v<float> / 2;
  steep.distance = 100;
  l->set_from_camera(steep);
  // A heading of 90 degrees faces +y. The 45-degree pitch splits the distance of 100 into about
  // 70.7 back along y and 70.7 up.
  EXPECT_NEAR(l->position.y, -100 * std::cos(steep.pitch), 1e-3);
  EXPECT_NEAR(l->position.z, 100 * std::sin(steep.pitch), 1e-3);
  EXPECT_EQ(al.listener[AudioParam::position][2], l->position.z);
}

TEST_F(SoundDeviceTest, WaveImagesAreCheckedBeforeDecoding) {
  SoundBuffer* good = sound_device.get_buffer();
  std::string image = tone_wave(100);
  EXPECT_TRUE(good->load_wav_memory(reinterpret_cast<const std::uint8_t*>(image.data()), image.size()));
  // 100 samples of two bytes each.
  EXPECT_EQ(al.buffers[good->id].size, 200u);
  EXPECT_EQ(good->format, platform::AUDIO_FORMAT_MONO16);

  SoundBuffer* bad = sound_device.get_buffer();
  // Bytes 40 to 43 of the header hold the data length, lowest byte first, so this raises it to
  // about 2.1 billion.
  image[43] = '\x7f';  // data length past the end
  EXPECT_FALSE(bad->load_wav_memory(reinterpret_cast<const std::uint8_t*>(image.data()), image.size()));
  // A refused memory image still marks its buffer as loaded, with no samples in it. A refused
  // file, in the next test, leaves `loaded` at 0.
  EXPECT_EQ(bad->loaded, 1);
  EXPECT_EQ(al.buffers[bad->id].size, 0u);
}

TEST_F(SoundDeviceTest, WaveFilesAreFoundThroughTheGamePathAndChecked) {
  TempRoot root;
  std::string image = tone_wave(100);
  root.write("sound/tone.wav", image);
  image[43] = '\x7f';  // data length past the end
  root.write("sound/cut.wav", image);
  SoundBuffer* b = sound_device.get_buffer();
  // The file was written as sound/tone.wav, so the lookup has to ignore case and accept
  // backslashes. file_name keeps the spelling that was asked for.
  ASSERT_TRUE(b->load_wav_file("SOUND\\TONE.WAV"));
  EXPECT_EQ(al.buffers[b->id].size, 200u);
  EXPECT_EQ(b->file_name, "SOUND\\TONE.WAV");
  // In order: a length past the end, a missing file, a path that climbs out of the root, and a
  // folder.
  for (const char* refused : {"SOUND\\CUT.WAV", "SOUND\\NONE.WAV", "..\\SOUND\\TONE.WAV", "SOUND"}) {
    SoundBuffer* r = sound_device.get_buffer();
    EXPECT_FALSE(r->load_wav_file(refused)) << refused;
    EXPECT_EQ(r->loaded, 0) << refused;
  }
}

struct ClosingWatcher : SoundDeviceObserver {
  int calls = 0;
  void sound_device_closing() override { ++calls; }
};

TEST_F(SoundDeviceTest, CloseFreesEachBufferOnceAndLaterReleasesAreHarmless) {
  ClosingWatcher watcher;
  sound_device.add_observer(&watcher);
  SoundSource* s = sound_device.get_source();
  SoundBuffer* streamed = sound_device.get_buffer();
  streamed->set_auto_release(1);
  // One buffer is queued with auto-release and one without, because close() has to free both kinds
  // once.
  s->queue_buffer(streamed);
  SoundBuffer* kept = sound_device.get_buffer();
  s->queue_buffer(kept);
  s->play();
  sound_device.close();
  EXPECT_EQ(watcher.calls, 1);
  EXPECT_TRUE(al.buffers.empty());
  EXPECT_TRUE(al.sources.empty());
  sound_device.release_buffer(kept);  // stale pointers from before the close
  sound_device.release_source(s);
  EXPECT_EQ(al.deleted_unknown_buffers, 0);
  // The watcher is a local object, so the device must let go of it before the test returns.
  sound_device.remove_observer(&watcher);
}

}  // namespace
