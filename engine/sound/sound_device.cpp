/*
 * Runs the audio backend and manages the buffers and sources made through it. open() starts the
 * backend and sets up the listener; the get calls create an object and file it under its backend
 * id, and the release calls unregister it before destroying it. While the device is closed, the
 * get calls return null and the setters and releases do nothing. close() tells the observers
 * first, then destroys what is left.
 */
#include "engine/sound/sound_device.h"

#include <algorithm>
#include <limits>

#include "platform/audio/audio_backend.h"

SoundDevice sound_device;

namespace {

// Registries count in i16, as the rest of the sound code does.
constexpr std::size_t REGISTRY_LIMIT = std::numeric_limits<std::int16_t>::max();

// Keeps ids ascending, which the binary search in find_buffer() relies on. `capacity` is a
// separate tally that grows in steps: the 33rd item raises it from 32 to 64.
template <typename T>
void insert_sorted(std::vector<T*>& registry, int& capacity, T* item) {
  if (static_cast<int>(registry.size()) == capacity) capacity += SoundDevice::REGISTRY_STEP;
  auto at = std::lower_bound(registry.begin(), registry.end(), item->id,
                             [](const T* held, std::uint32_t id) { return held->id < id; });
  registry.insert(at, item);
}

// Looks the pointer up by value, so a pointer the device no longer holds is
// never read; false when it is not held.
template <typename T>
bool remove_held(std::vector<T*>& registry, int& capacity, T* item) {
  auto it = std::find(registry.begin(), registry.end(), item);
  if (it == registry.end()) return false;
  registry.erase(it);
  // Gives a step back once a whole one is free: at capacity 64, dropping to 32 items lowers it to
  // 32.
  if (capacity - static_cast<int>(registry.size()) >= SoundDevice::REGISTRY_STEP)
    capacity -= SoundDevice::REGISTRY_STEP;
  return true;
}

}  // namespace

void SoundDevice::open() {
  if (open_) return;
  // Set early because the setters called below return at once while it is false; both failure
  // paths clear it again.
  open_ = true;
  platform::AudioBackend& al = platform::audio_backend();
  if (!al.start()) {
    open_ = false;
    return;
  }
  // A backend that started but reports an error is stopped again, so a failed open does not leave
  // it running.
  if (al.take_error()) {
    al.stop();
    open_ = false;
    return;
  }
  listener_ = std::make_unique<SoundListener>();
  listener_->init();
  set_distance_model(2);
  set_doppler_factor(0.0f);
  set_doppler_velocity(343.0f);
}

void SoundDevice::close() {
  if (!open_) return;
  // Walks a copy, so an observer may remove itself from the list while it is being told.
  for (SoundDeviceObserver* observer : std::vector<SoundDeviceObserver*>(observers_))
    observer->sound_device_closing();
  // Sources are released before the buffers that may be queued on them. `open_` stays true until
  // the end, since the release calls check it and the loops would otherwise never empty the
  // registries.
  listener_.reset();
  while (!sources_.empty()) release_source(sources_.back());
  while (!buffers_.empty()) release_buffer(buffers_.back());
  platform::audio_backend().stop();
  open_ = false;
}

void SoundDevice::set_distance_model(std::uint8_t m) {
  if (!open_) return;
  distance_model = m;
  // A value above 2 is sent as 0 although the member keeps it: 5 is stored as 5 and reaches the
  // backend as 0.
  platform::audio_backend().set_distance_model(static_cast<platform::DistanceModel>(m <= 2 ? m : 0));
}

void SoundDevice::set_doppler_factor(float f) {
  if (!open_) return;
  doppler_factor = f;
  platform::audio_backend().set_doppler_factor(f);
}

void SoundDevice::set_doppler_velocity(float v) {
  if (!open_) return;
  doppler_velocity = v;
  platform::audio_backend().set_doppler_velocity(v);
}

SoundBuffer* SoundDevice::get_buffer() {
  if (!open_ || buffers_.size() >= REGISTRY_LIMIT) return nullptr;
  const std::uint32_t id = platform::audio_backend().gen_buffer();
  if (id == 0) return nullptr;
  auto* buffer = new SoundBuffer();
  // Must be set before the insertion, which sorts by it.
  buffer->id = id;
  insert_sorted(buffers_, buffer_capacity_, buffer);
  return buffer;
}

SoundBuffer* SoundDevice::find_buffer(std::uint32_t id) const {
  if (!open_) return nullptr;
  auto at = std::lower_bound(buffers_.begin(), buffers_.end(), id,
                             [](const SoundBuffer* held, std::uint32_t key) { return held->id < key; });
  // The search stops at the first id not below the key: with 3 and 7 held, asking for 5 lands on
  // 7, and the equality test turns that into null.
  return at != buffers_.end() && (*at)->id == id ? *at : nullptr;
}

void SoundDevice::release_buffer(SoundBuffer* buffer) {
  // A buffer the registry does not hold was released already (or is not
  // ours): freeing it again would be a double free.
  if (!open_ || !buffer || !remove_held(buffers_, buffer_capacity_, buffer)) return;
  platform::audio_backend().delete_buffer(buffer->id);
  delete buffer;
}

SoundSource* SoundDevice::get_source() {
  if (!open_ || sources_.size() >= REGISTRY_LIMIT) return nullptr;
  const std::uint32_t id = platform::audio_backend().gen_source();
  if (id == 0) return nullptr;
  auto* source = new SoundSource();
  source->id = id;
  insert_sorted(sources_, source_capacity_, source);
  source->set_defaults();
  return source;
}

void SoundDevice::release_source(SoundSource* source) {
  if (!open_ || !source || !remove_held(sources_, source_capacity_, source)) return;
  // Runs while the backend source still exists; its id is deleted afterwards.
  source->reset();
  platform::audio_backend().delete_source(source->id);
  delete source;
}

// Adding an observer twice has no effect, so it is told once per close.
void SoundDevice::add_observer(SoundDeviceObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void SoundDevice::remove_observer(SoundDeviceObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}
