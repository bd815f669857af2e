#pragma once
// The sound output service: the few OpenAL calls the engine makes, behind an
// interface so that the engine never includes the library's headers and tests
// can record what was sent. One backend is current at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// PCM formats, numbered as the audio library numbers them (they are stored).
constexpr std::uint32_t AUDIO_FORMAT_MONO8 = 0x1100;
constexpr std::uint32_t AUDIO_FORMAT_MONO16 = 0x1101;
constexpr std::uint32_t AUDIO_FORMAT_STEREO8 = 0x1102;
constexpr std::uint32_t AUDIO_FORMAT_STEREO16 = 0x1103;

// Source and listener parameters.
enum class AudioParam {
  pitch,
  gain,
  min_gain,
  max_gain,
  cone_outer_gain,
  cone_inner_angle,
  cone_outer_angle,
  max_distance,
  reference_distance,
  rolloff_factor,
  looping,
  source_relative,
  position,
  velocity,
  direction,
  orientation,
  buffers_processed,
  buffers_queued,
};

// Source play state: 1 initial, 2 playing, 3 paused, 4 stopped, 0 other.
enum class SourceState : std::uint8_t { other = 0, initial = 1, playing = 2, paused = 3, stopped = 4 };

// 0 none, 1 inverse distance, 2 inverse distance clamped.
enum class DistanceModel : std::uint8_t { none = 0, inverse = 1, inverse_clamped = 2 };

// Decoded WAVE data ready for a buffer.
struct WaveData {
  std::uint32_t format = 0;
  std::vector<std::uint8_t> samples;
  std::uint32_t frequency = 0;
  bool looping = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Opens the output device and makes a context current; false on failure.
  virtual bool start() = 0;
  // Releases the context and closes the device.
  virtual void stop() = 0;
  // True when the library reports a pending error (and clears it).
  virtual bool take_error() = 0;

  virtual void set_distance_model(DistanceModel model) = 0;
  virtual void set_doppler_factor(float factor) = 0;
  virtual void set_doppler_velocity(float velocity) = 0;

  // Buffer names; 0 when none could be made.
  virtual std::uint32_t gen_buffer() = 0;
  virtual bool is_buffer(std::uint32_t id) = 0;
  virtual void delete_buffer(std::uint32_t id) = 0;
  virtual void buffer_data(std::uint32_t id, std::uint32_t format, const void* data, std::uint32_t size,
                           std::uint32_t frequency) = 0;
  // Decodes a WAVE image (already checked by RiffWave).
  virtual bool decode_wave(const std::uint8_t* image, std::size_t size, WaveData& out) = 0;

  virtual std::uint32_t gen_source() = 0;
  virtual bool is_source(std::uint32_t id) = 0;
  virtual void delete_source(std::uint32_t id) = 0;
  virtual void source_float(std::uint32_t id, AudioParam param, float value) = 0;
  virtual void source_int(std::uint32_t id, AudioParam param, int value) = 0;
  virtual void source_vec3(std::uint32_t id, AudioParam param, float x, float y, float z) = 0;
  virtual int source_get_int(std::uint32_t id, AudioParam param) = 0;
  virtual SourceState source_state(std::uint32_t id) = 0;
  virtual void source_play(std::uint32_t id) = 0;
  virtual void source_stop(std::uint32_t id) = 0;
  virtual void source_pause(std::uint32_t id) = 0;
  virtual void source_rewind(std::uint32_t id) = 0;
  virtual void source_queue(std::uint32_t id, std::uint32_t buffer) = 0;
  // Takes `count` processed buffers off the source into `names`.
  virtual void source_unqueue(std::uint32_t id, int count, std::uint32_t* names) = 0;

  virtual void listener_float(AudioParam param, float value) = 0;
  virtual void listener_vec3(AudioParam param, float x, float y, float z) = 0;
  virtual void listener_floats(AudioParam param, const float* values, int count) = 0;
};

// The OpenAL backend, used unless a test installs another.
AudioBackend& openal_backend();
AudioBackend& audio_backend();
// nullptr restores the OpenAL backend.
void set_audio_backend(AudioBackend* backend);

}  // namespace platform
