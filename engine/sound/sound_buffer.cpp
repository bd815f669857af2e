#include "engine/sound/sound_buffer.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/riff_wave.h"

bool SoundBuffer::load_wav_file(const std::string& path) {
  platform::WaveData wave;
  if (!platform::audio_backend().decode_wave_file(path, wave)) return false;
  format = wave.format;
  size = static_cast<std::uint32_t>(wave.samples.size());
  frequency = wave.frequency;
  looping = wave.looping;
  platform::audio_backend().buffer_data(id, format, wave.samples.data(), size, frequency);
  file_name = path;
  loaded = 1;
  return true;
}

bool SoundBuffer::load_wav_memory(const std::uint8_t* image, std::size_t image_size) {
  platform::RiffWave check;
  platform::WaveData wave;
  file_name.clear();
  if (!platform::RiffWave::parse(image, image_size, check) ||
      !platform::audio_backend().decode_wave(image, image_size, wave)) {
    load_silence();
    return false;
  }
  format = wave.format;
  size = static_cast<std::uint32_t>(wave.samples.size());
  frequency = wave.frequency;
  looping = wave.looping;
  platform::audio_backend().buffer_data(id, format, wave.samples.data(), size, frequency);
  loaded = 1;
  return true;
}

void SoundBuffer::load_silence() {
  static const std::uint8_t nothing[2] = {0, 0};
  if (format == 0) format = platform::AUDIO_FORMAT_MONO16;
  if (frequency == 0) frequency = 22050;
  size = 0;
  platform::audio_backend().buffer_data(id, format, nothing, 0, frequency);
  loaded = 1;
}

void SoundBuffer::set_pcm(const void* data, std::uint32_t bytes, int channels, std::uint32_t rate, int bits) {
  if (channels == 1 && bits == 8) format = platform::AUDIO_FORMAT_MONO8;
  if (channels == 2 && bits == 8) format = platform::AUDIO_FORMAT_STEREO8;
  if (channels == 1 && bits == 16) format = platform::AUDIO_FORMAT_MONO16;
  if (channels == 2 && bits == 16) format = platform::AUDIO_FORMAT_STEREO16;
  size = bytes;
  frequency = rate;
  platform::audio_backend().buffer_data(id, format, data, bytes, rate);
  file_name.clear();
  loaded = 1;
}
