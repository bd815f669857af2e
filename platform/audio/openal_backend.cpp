/*
 * Forwards each AudioBackend call to OpenAL or ALUT and translates the engine's parameters,
 * distance models and source states at that boundary. Callers reach it through audio_backend(),
 * which returns the installed replacement or, without one, a single shared OpenAL object. start()
 * has to succeed before the sound calls, since it creates the context they act on, and stop()
 * takes that context down. Methods that return nothing report no failure themselves: AL keeps an
 * error flag, which take_error() reads.
 */
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>

#include <cstdlib>

#include "platform/audio/audio_backend.h"

namespace platform {
namespace {

// buffer_data and wave_from_alut pass format values across by plain cast, so the engine's
// constants must equal AL's; a difference stops the build here.
static_assert(AUDIO_FORMAT_MONO8 == AL_FORMAT_MONO8 && AUDIO_FORMAT_MONO16 == AL_FORMAT_MONO16);
static_assert(AUDIO_FORMAT_STEREO8 == AL_FORMAT_STEREO8 && AUDIO_FORMAT_STEREO16 == AL_FORMAT_STEREO16);

// A value outside the enum ends as AL_NONE, which AL does not accept as a parameter name, so the
// call sets the error flag and changes nothing.
ALenum al_param(AudioParam param) {
  switch (param) {
    case AudioParam::pitch:
      return AL_PITCH;
    case AudioParam::gain:
      return AL_GAIN;
    case AudioParam::min_gain:
      return AL_MIN_GAIN;
    case AudioParam::max_gain:
      return AL_MAX_GAIN;
    case AudioParam::cone_outer_gain:
      return AL_CONE_OUTER_GAIN;
    case AudioParam::cone_inner_angle:
      return AL_CONE_INNER_ANGLE;
    case AudioParam::cone_outer_angle:
      return AL_CONE_OUTER_ANGLE;
    case AudioParam::max_distance:
      return AL_MAX_DISTANCE;
    case AudioParam::reference_distance:
      return AL_REFERENCE_DISTANCE;
    case AudioParam::rolloff_factor:
      return AL_ROLLOFF_FACTOR;
    case AudioParam::looping:
      return AL_LOOPING;
    case AudioParam::source_relative:
      return AL_SOURCE_RELATIVE;
    case AudioParam::position:
      return AL_POSITION;
    case AudioParam::velocity:
      return AL_VELOCITY;
    case AudioParam::direction:
      return AL_DIRECTION;
    case AudioParam::orientation:
      return AL_ORIENTATION;
    case AudioParam::buffers_processed:
      return AL_BUFFERS_PROCESSED;
    case AudioParam::buffers_queued:
      return AL_BUFFERS_QUEUED;
  }
  return AL_NONE;
}

// Takes ownership of `data`, a block ALUT allocated with malloc: the samples are copied into `out`
// and the block is freed. A null block means decoding failed, and `out` is then left untouched.
bool wave_from_alut(void* data, ALenum format, ALsizei size, ALfloat frequency, WaveData& out) {
  if (!data) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.format = static_cast<std::uint32_t>(format);
  // A negative size counts as 0, so the end pointer never lies before the start; the result is
  // then an empty sample list.
  out.samples.assign(bytes, bytes + (size > 0 ? size : 0));
  out.frequency = static_cast<std::uint32_t>(frequency);
  out.looping = false;
  std::free(data);
  return true;
}

class OpenAlBackend final : public AudioBackend {
 public:
  bool start() override {
    if (!alutInit(nullptr, nullptr)) return false;
    // Reading the error also clears it, so after a successful start take_error() reports only
    // later failures.
    return alGetError() == AL_NO_ERROR;
  }
  void stop() override { alutExit(); }
  // AL clears the flag when it is read: a second call in a row returns false unless something
  // failed in between.
  bool take_error() override { return alGetError() != AL_NO_ERROR; }

  void set_distance_model(DistanceModel model) override {
    // A model other than the two below stays AL_NONE, which turns attenuation by distance off.
    ALenum m = AL_NONE;
    if (model == DistanceModel::inverse) m = AL_INVERSE_DISTANCE;
    if (model == DistanceModel::inverse_clamped) m = AL_INVERSE_DISTANCE_CLAMPED;
    alDistanceModel(m);
  }
  void set_doppler_factor(float factor) override { alDopplerFactor(factor); }
  void set_doppler_velocity(float velocity) override { alDopplerVelocity(velocity); }

  std::uint32_t gen_buffer() override {
    ALuint id = 0;
    alGenBuffers(1, &id);
    // AL leaves `id` at 0 when it cannot create a buffer, so callers can take 0 as failure.
    return alIsBuffer(id) ? id : 0;
  }
  bool is_buffer(std::uint32_t id) override { return alIsBuffer(id); }
  void delete_buffer(std::uint32_t id) override {
    ALuint name = id;
    alDeleteBuffers(1, &name);
  }
  // AL copies the samples during the call, so the caller may release `data` afterwards. `size` and
  // `frequency` become signed here and must fit in 31 bits.
  void buffer_data(std::uint32_t id, std::uint32_t format, const void* data, std::uint32_t size,
                   std::uint32_t frequency) override {
    alBufferData(id, static_cast<ALenum>(format), data, static_cast<ALsizei>(size),
                 static_cast<ALsizei>(frequency));
  }
  bool decode_wave(const std::uint8_t* image, std::size_t size, WaveData& out) override {
    ALenum format = 0;
    ALsizei bytes = 0;
    ALfloat frequency = 0;
    void* data = alutLoadMemoryFromFileImage(image, static_cast<ALsizei>(size), &format, &bytes, &frequency);
    return wave_from_alut(data, format, bytes, frequency, out);
  }
  std::uint32_t gen_source() override {
    ALuint id = 0;
    alGenSources(1, &id);
    return alIsSource(id) ? id : 0;
  }
  bool is_source(std::uint32_t id) override { return alIsSource(id); }
  void delete_source(std::uint32_t id) override {
    ALuint name = id;
    alDeleteSources(1, &name);
  }
  void source_float(std::uint32_t id, AudioParam param, float value) override {
    alSourcef(id, al_param(param), value);
  }
  void source_int(std::uint32_t id, AudioParam param, int value) override {
    alSourcei(id, al_param(param), value);
  }
  void source_vec3(std::uint32_t id, AudioParam param, float x, float y, float z) override {
    alSource3f(id, al_param(param), x, y, z);
  }
  int source_get_int(std::uint32_t id, AudioParam param) override {
    // A failed query leaves the variable alone, so the caller gets 0 and must ask take_error() to
    // tell that from a real 0.
    ALint value = 0;
    alGetSourcei(id, al_param(param), &value);
    return value;
  }
  SourceState source_state(std::uint32_t id) override {
    // The state has no AudioParam of its own, hence the raw query. If it fails the value is 0,
    // which matches none of the AL states and gives `other`.
    switch (source_get_int_raw(id, AL_SOURCE_STATE)) {
      case AL_INITIAL:
        return SourceState::initial;
      case AL_PLAYING:
        return SourceState::playing;
      case AL_PAUSED:
        return SourceState::paused;
      case AL_STOPPED:
        return SourceState::stopped;
      default:
        return SourceState::other;
    }
  }
  void source_play(std::uint32_t id) override { alSourcePlay(id); }
  void source_stop(std::uint32_t id) override { alSourceStop(id); }
  void source_pause(std::uint32_t id) override { alSourcePause(id); }
  void source_rewind(std::uint32_t id) override { alSourceRewind(id); }
  void source_queue(std::uint32_t id, std::uint32_t buffer) override {
    ALuint name = buffer;
    alSourceQueueBuffers(id, 1, &name);
  }
  // `names` needs room for `count` entries. AL releases only buffers it has finished playing, so
  // `count` must not exceed buffers_processed.
  void source_unqueue(std::uint32_t id, int count, std::uint32_t* names) override {
    static_assert(sizeof(ALuint) == sizeof(std::uint32_t));
    alSourceUnqueueBuffers(id, count, reinterpret_cast<ALuint*>(names));
  }

  void listener_float(AudioParam param, float value) override { alListenerf(al_param(param), value); }
  void listener_vec3(AudioParam param, float x, float y, float z) override {
    alListener3f(al_param(param), x, y, z);
  }
  // The count goes unused because AL derives it from the parameter: orientation reads six floats
  // (forward, then up), position three.
  void listener_floats(AudioParam param, const float* values, int) override {
    alListenerfv(al_param(param), values);
  }

 private:
  static ALint source_get_int_raw(std::uint32_t id, ALenum param) {
    ALint value = 0;
    alGetSourcei(id, param, &value);
    return value;
  }
};

// Not owned; null selects the OpenAL backend.
AudioBackend* current = nullptr;

}  // namespace

AudioBackend& openal_backend() {
  static OpenAlBackend backend;
  return backend;
}

AudioBackend& audio_backend() { return current ? *current : openal_backend(); }

// The backend must outlive its use here. References obtained earlier from audio_backend() still
// point to the previous one.
void set_audio_backend(AudioBackend* backend) { current = backend; }

}  // namespace platform
