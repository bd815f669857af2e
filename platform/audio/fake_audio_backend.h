#pragma once
// An audio backend that plays nothing and remembers everything: buffers,
// sources with their queues and parameters, the listener, and each unqueue
// batch. Sources play until a test calls finish().
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

class FakeAudioBackend final : public AudioBackend {
 public:
  struct Buffer {
    std::uint32_t format = 0;
    std::uint32_t size = 0;
    std::uint32_t frequency = 0;
    int fills = 0;
  };
  struct Source {
    std::map<AudioParam, float> floats;
    std::map<AudioParam, int> ints;
    std::map<AudioParam, std::vector<float>> vectors;
    SourceState state = SourceState::initial;
    std::deque<std::uint32_t> queue;
    std::size_t processed = 0;
    int plays = 0;
  };

  bool start_ok = true;        // what start() answers
  int buffer_limit = 1 << 30;  // gen_buffer fails past this many live buffers
  int source_limit = 1 << 30;  // gen_source fails past this many live sources
  bool started = false;
  int starts = 0, stops = 0;
  std::map<std::uint32_t, Buffer> buffers;
  std::map<std::uint32_t, Source> sources;
  std::vector<int> unqueue_batches;
  int deleted_unknown_buffers = 0;  // deletes of names not alive (double frees)
  std::map<AudioParam, std::vector<float>> listener;
  DistanceModel distance_model = DistanceModel::none;
  float doppler_factor = -1, doppler_velocity = -1;

  // Every queued buffer of the source has played; the source stops.
  void finish(std::uint32_t source);

  bool start() override;
  void stop() override;
  bool take_error() override { return false; }
  void set_distance_model(DistanceModel model) override { distance_model = model; }
  void set_doppler_factor(float f) override { doppler_factor = f; }
  void set_doppler_velocity(float v) override { doppler_velocity = v; }

  std::uint32_t gen_buffer() override;
  bool is_buffer(std::uint32_t id) override { return buffers.count(id) != 0; }
  void delete_buffer(std::uint32_t id) override;
  void buffer_data(std::uint32_t id, std::uint32_t format, const void* data, std::uint32_t size,
                   std::uint32_t frequency) override;
  bool decode_wave(const std::uint8_t* image, std::size_t size, WaveData& out) override;

  std::uint32_t gen_source() override;
  bool is_source(std::uint32_t id) override { return sources.count(id) != 0; }
  void delete_source(std::uint32_t id) override { sources.erase(id); }
  void source_float(std::uint32_t id, AudioParam param, float value) override;
  void source_int(std::uint32_t id, AudioParam param, int value) override;
  void source_vec3(std::uint32_t id, AudioParam param, float x, float y, float z) override;
  int source_get_int(std::uint32_t id, AudioParam param) override;
  SourceState source_state(std::uint32_t id) override;
  void source_play(std::uint32_t id) override;
  void source_stop(std::uint32_t id) override;
  void source_pause(std::uint32_t id) override;
  void source_rewind(std::uint32_t id) override;
  void source_queue(std::uint32_t id, std::uint32_t buffer) override;
  void source_unqueue(std::uint32_t id, int count, std::uint32_t* names) override;

  void listener_float(AudioParam param, float value) override { listener[param] = {value}; }
  void listener_vec3(AudioParam param, float x, float y, float z) override { listener[param] = {x, y, z}; }
  void listener_floats(AudioParam param, const float* values, int count) override {
    listener[param].assign(values, values + count);
  }

 private:
  static std::size_t processed_of(const Source& s);
  std::uint32_t next_id_ = 100;
};

}  // namespace platform
