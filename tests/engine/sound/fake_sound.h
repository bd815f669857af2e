#pragma once
// Opens `sound_device` on a recording backend for the length of a test.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/sound/sound_device.h"
#include "platform/audio/fake_audio_backend.h"

class FakeSoundTest : public testing::Test {
 protected:
  // The start-up probe found the media runtime, as on a full install.
  void SetUp() override {
    app.media_runtime_available = 1;
    platform::set_audio_backend(&al);
    sound_device.open();
  }
  void TearDown() override {
    sound_device.close();
    platform::set_audio_backend(nullptr);
    app.media_runtime_available = 0;
  }
  platform::FakeAudioBackend::Source& al_source(const SoundSource* s) { return al.sources.at(s->id); }

  platform::FakeAudioBackend al;
};
