#pragma once
// Opens `sound_device` on a recording backend for the length of a test.
#include <gtest/gtest.h>

#include "engine/sound/sound_device.h"
#include "platform/audio/fake_audio_backend.h"

class FakeSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::set_audio_backend(&al);
    sound_device.open();
  }
  void TearDown() override {
    sound_device.close();
    platform::set_audio_backend(nullptr);
  }
  platform::FakeAudioBackend::Source& al_source(const SoundSource* s) { return al.sources.at(s->id); }

  platform::FakeAudioBackend al;
};
