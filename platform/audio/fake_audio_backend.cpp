/*
 * Simulates buffers and sources in maps keyed by id, so that calls leave state to inspect instead
 * of making sound. Time does not pass by itself: a playing source's buffers become processed only
 * through finish() or a stop. Queued ids move from gen_buffer through source_queue into a source's
 * queue, and leave at its front through source_unqueue. Calls naming an unknown source change
 * nothing, and queries on one answer 0 or `other`.
 */
#include "platform/audio/fake_audio_backend.h"

#include <iterator>

#include "platform/audio/riff_wave.h"

namespace platform {

// `processed` alone is not enough for a stopped source: a buffer queued after the stop counts as
// processed too. With 3 buffers queued, stopped, then 1 more added, this gives 4 while the field
// still says 3.
std::size_t FakeAudioBackend::processed_of(const Source& s) {
  return s.state == SourceState::stopped ? s.queue.size() : s.processed;
}

void FakeAudioBackend::finish(std::uint32_t source) {
  auto it = sources.find(source);
  if (it == sources.end()) return;
  it->second.processed = it->second.queue.size();
  it->second.state = SourceState::stopped;
}

// A refused start is counted too, so `starts` tells attempts, not successes.
bool FakeAudioBackend::start() {
  ++starts;
  started = start_ok;
  return start_ok;
}

void FakeAudioBackend::stop() {
  ++stops;
  started = false;
}

// The limit applies to live buffers, so deleting one makes room again. Ids come from a counter
// shared with sources and are not handed out again after a delete, which lets a second delete of
// the same id be noticed.
std::uint32_t FakeAudioBackend::gen_buffer() {
  if (static_cast<int>(buffers.size()) >= buffer_limit) return 0;
  std::uint32_t id = next_id_++;
  buffers[id] = Buffer{};
  return id;
}

void FakeAudioBackend::delete_buffer(std::uint32_t id) {
  if (buffers.erase(id) == 0) ++deleted_unknown_buffers;
}

// Keeps the size and format but not the samples; `fills` shows how often a buffer was reused.
void FakeAudioBackend::buffer_data(std::uint32_t id, std::uint32_t format, const void*, std::uint32_t size,
                                   std::uint32_t frequency) {
  auto it = buffers.find(id);
  if (it == buffers.end()) return;
  it->second.format = format;
  it->second.size = size;
  it->second.frequency = frequency;
  ++it->second.fills;
}

bool FakeAudioBackend::decode_wave(const std::uint8_t* image, std::size_t size, WaveData& out) {
  RiffWave wave;
  if (!RiffWave::parse(image, size, wave)) return false;
  out.format = wave.format;
  out.frequency = wave.frequency;
  // Copied out, so the result does not depend on `image` staying alive.
  out.samples.assign(image + wave.data_offset, image + wave.data_offset + wave.data_size);
  out.looping = false;
  return true;
}

std::uint32_t FakeAudioBackend::gen_source() {
  if (static_cast<int>(sources.size()) >= source_limit) return 0;
  std::uint32_t id = next_id_++;
  sources[id] = Source{};
  return id;
}

void FakeAudioBackend::source_float(std::uint32_t id, AudioParam param, float value) {
  // Uses find rather than operator[], which would create a source for an unknown id.
  if (auto it = sources.find(id); it != sources.end()) it->second.floats[param] = value;
}

void FakeAudioBackend::source_int(std::uint32_t id, AudioParam param, int value) {
  if (auto it = sources.find(id); it != sources.end()) it->second.ints[param] = value;
}

void FakeAudioBackend::source_vec3(std::uint32_t id, AudioParam param, float x, float y, float z) {
  if (auto it = sources.find(id); it != sources.end()) it->second.vectors[param] = {x, y, z};
}

int FakeAudioBackend::source_get_int(std::uint32_t id, AudioParam param) {
  auto it = sources.find(id);
  if (it == sources.end()) return 0;
  // As the library does, a stopped source counts its whole queue as processed.
  if (param == AudioParam::buffers_processed) return static_cast<int>(processed_of(it->second));
  if (param == AudioParam::buffers_queued) return static_cast<int>(it->second.queue.size());
  auto v = it->second.ints.find(param);
  // A parameter that was never set reads as 0.
  return v == it->second.ints.end() ? 0 : v->second;
}

SourceState FakeAudioBackend::source_state(std::uint32_t id) {
  auto it = sources.find(id);
  return it == sources.end() ? SourceState::other : it->second.state;
}

// Playing a paused source resumes it with its processed count kept.
void FakeAudioBackend::source_play(std::uint32_t id) {
  auto it = sources.find(id);
  if (it == sources.end()) return;
  ++it->second.plays;
  // A stopped source starts its queue over; an empty queue ends at once.
  if (it->second.state == SourceState::stopped) it->second.processed = 0;
  it->second.state = it->second.queue.empty() ? SourceState::stopped : SourceState::playing;
}

void FakeAudioBackend::source_stop(std::uint32_t id) {
  auto it = sources.find(id);
  if (it == sources.end()) return;
  // A source still in its initial state stays there, its queue unprocessed. This line must come
  // before the state change, since both test the old state.
  if (it->second.state != SourceState::initial) it->second.processed = it->second.queue.size();
  if (it->second.state != SourceState::initial) it->second.state = SourceState::stopped;
}

// Has an effect only while playing; initial and stopped sources keep their state.
void FakeAudioBackend::source_pause(std::uint32_t id) {
  auto it = sources.find(id);
  if (it != sources.end() && it->second.state == SourceState::playing) it->second.state = SourceState::paused;
}

void FakeAudioBackend::source_rewind(std::uint32_t id) {
  auto it = sources.find(id);
  if (it != sources.end()) it->second.state = SourceState::initial;
}

void FakeAudioBackend::source_queue(std::uint32_t id, std::uint32_t buffer) {
  auto it = sources.find(id);
  // An id without a live buffer is dropped silently, so the queue length does not grow.
  if (it != sources.end() && buffers.count(buffer)) it->second.queue.push_back(buffer);
}

// All or nothing: asking for more than is processed takes no buffer, leaves `names` untouched and
// records no batch.
void FakeAudioBackend::source_unqueue(std::uint32_t id, int count, std::uint32_t* names) {
  auto it = sources.find(id);
  if (it == sources.end() || count < 0 || static_cast<std::size_t>(count) > processed_of(it->second)) return;
  // Stores the effective count before subtracting. A stopped source with 4 queued but `processed`
  // at 3 becomes 4; unqueuing all 4 then ends at 0, where 3 - 4 would wrap around as unsigned.
  it->second.processed = processed_of(it->second);
  unqueue_batches.push_back(count);
  for (int i = 0; i < count; ++i) {
    names[i] = it->second.queue.front();
    it->second.queue.pop_front();
  }
  it->second.processed -= static_cast<std::size_t>(count);
}

}  // namespace platform
