/*
 * Fills a device buffer from a WAVE file, a WAVE image in memory or raw PCM, and records the
 * format, size and rate sent to the backend. Both WAVE routes run the RIFF parser, then the
 * backend's decoder, then take_wave(). They differ on failure: a refused file changes nothing,
 * while a refused memory image becomes silence. Uploads go to `id`, so it must be set before a
 * load.
 */
#include "engine/sound/sound_buffer.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/riff_wave.h"
#include "platform/files/path_resolver.h"

namespace {

// Larger WAVE files are refused rather than read into memory.
constexpr std::uintmax_t MAX_WAVE_FILE = 64u << 20;

// The bytes of a game path's file, found through the path layer.
bool read_game_file(const std::string& path, std::vector<std::uint8_t>& out) {
  const platform::ResolvedPath real = platform::resolve_path(path);
  std::error_code ec;
  if (!real.ok || !std::filesystem::is_regular_file(real.path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(real.path, ec);
  // Checked before the vector is sized, so an oversized file is never allocated for. A file of
  // exactly 67,108,864 bytes still passes.
  if (ec || size > MAX_WAVE_FILE) return false;
  std::ifstream in(real.path, std::ios::binary);
  out.resize(static_cast<std::size_t>(size));
  return in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)).good() || size == 0;
}

}  // namespace

bool SoundBuffer::load_wav_file(const std::string& path) {
  std::vector<std::uint8_t> image;
  platform::RiffWave check;
  platform::WaveData wave;
  // The steps stop at the first failure, so the decoder sees only images the parser accepted, and
  // no member is written until all three succeed.
  if (!read_game_file(path, image) || !platform::RiffWave::parse(image.data(), image.size(), check) ||
      !platform::audio_backend().decode_wave(image.data(), image.size(), wave))
    return false;
  take_wave(wave);
  file_name = path;
  loaded = 1;
  return true;
}

bool SoundBuffer::load_wav_memory(const std::uint8_t* image, std::size_t image_size) {
  platform::RiffWave check;
  platform::WaveData wave;
  // Cleared before the parse, so a refused image does not keep the name of an earlier file.
  file_name.clear();
  if (!platform::RiffWave::parse(image, image_size, check) ||
      !platform::audio_backend().decode_wave(image, image_size, wave)) {
    load_silence();
    return false;
  }
  take_wave(wave);
  loaded = 1;
  return true;
}

// Leaves `loaded` and `file_name` to the callers, because only the file route has a name to store.
void SoundBuffer::take_wave(const platform::WaveData& wave) {
  format = wave.format;
  size = static_cast<std::uint32_t>(wave.samples.size());
  frequency = wave.frequency;
  looping = wave.looping;
  platform::audio_backend().buffer_data(id, format, wave.samples.data(), size, frequency);
}

void SoundBuffer::load_silence() {
  static const std::uint8_t nothing[2] = {0, 0};
  // A buffer that held sound keeps its format and rate; a new one, with both at 0, becomes 16-bit
  // mono at 22050 Hz.
  if (format == 0) format = platform::AUDIO_FORMAT_MONO16;
  if (frequency == 0) frequency = 22050;
  size = 0;
  platform::audio_backend().buffer_data(id, format, nothing, 0, frequency);
  // Silence counts as loaded, even though the load functions that fall back to it return false.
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
