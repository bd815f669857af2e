#pragma once
// One audio buffer of the sound device. Created and destroyed only through
// `sound_device`; callers hold plain pointers.
#include <cstddef>
#include <cstdint>
#include <string>

class SoundDevice;
namespace platform {
struct WaveData;
}

class SoundBuffer {
 public:
  std::uint32_t id = 0;
  std::int16_t queue_count = 0;  // queued on sources and not yet unqueued
  std::uint8_t loaded = 0;
  std::string file_name;  // WAVE file it came from; empty otherwise
  std::uint32_t format = 0;
  std::uint32_t size = 0;
  std::uint32_t frequency = 0;
  std::uint8_t looping = 0;       // as reported by the WAVE loader; not applied
  std::uint8_t auto_release = 0;  // released once its last unqueue is done

  // Loads a WAVE file (a game path) after the same RIFF check as images.
  // False, and the buffer untouched, when it cannot be read or is refused.
  bool load_wav_file(const std::string& path);
  // Loads a WAVE image. An image our RIFF check refuses loads as silence.
  bool load_wav_memory(const std::uint8_t* image, std::size_t size);
  // Loads the WAVE entry of a resource archive; a missing entry loads silence.
  bool load_entry(const char* archive, const char* entry_name, bool long_names);
  void set_pcm(const void* data, std::uint32_t size, int channels, std::uint32_t frequency, int bits);
  void set_auto_release(std::uint8_t on) { auto_release = on; }

 private:
  friend class SoundDevice;
  SoundBuffer() = default;
  void load_silence();
  void take_wave(const platform::WaveData& wave);
};
